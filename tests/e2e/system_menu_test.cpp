/*
 * Plays the system menu in three consecutive runs per language: an exchange, the help and the
 * volumes, then the website and the restart. All three share one save folder, and the later two
 * first dump the state they loaded, which must equal the last state dumped by the run before. The
 * order of the runs is therefore part of the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/e2e_support.hpp"
#include "flow/save_test_support.hpp"
#include "support/temp_dir.hpp"

using e2e::on_screen;
using e2e::text_of;

TEST(SystemMenuScript, ExchangeHelpVolumesWebsiteAndRestartInEachLanguageWithEveryReloadAsSaved) {
  const std::string scripts = std::string(QUELLMAR_TEST_FIXTURES) + "/../e2e/";
  // The campaign just won, every scene seen, at the command board of week 80, with 7 DP.
  auto doc = save_test::store_from_fixture(save_test::fixture("ending_shown.json"));
  // Sets all 46 story flags to 1, so no scene opens in front of the menu.
  doc["story_readme_arr"] = nlohmann::ordered_json(std::vector<double>(46, 1));
  doc["phase_num"] = 2;
  doc["phase_num_2"] = 200;
  // The amount is the difference of the pair: 100 - 93 = 7.
  doc["devilpower_num_a"] = 100;
  doc["devilpower_num_b"] = 93;
  for (const char* lang : {"en", "ja", "zh-TW"}) {
    SCOPED_TRACE(lang);
    test_support::temp_dir first, second, third;
    // The folder belongs to the first run's directory but is handed to all three, while each run
    // writes its dumps and pictures to its own.
    const std::string saves = first.path() + "/saves";
    std::filesystem::create_directories(saves);
    save_test::write_bytes(save_test::store_file(saves), doc.dump());
    // A run counts as played when the program exits with 0; otherwise its log is added to the
    // failure message.
    auto run = [&](const test_support::temp_dir& dir, const char* script) {
      ASSERT_EQ(e2e::run_game(dir.path(), scripts + script, saves, lang), 0)
          << std::ifstream(dir.path() + "/run.log").rdbuf();
    };
    // Checks that each picture exists at the full stage size of 800 by 480, not what it shows.
    auto shots = [](const test_support::temp_dir& dir, std::initializer_list<const char*> names) {
      for (const char* shot : names)
        EXPECT_EQ(e2e::png_size(dir.path() + "/" + shot), (std::pair<std::uint32_t, std::uint32_t>{800, 480})) << shot;
    };

    // The exchange of 1 DP, saved; the game quits there.
    run(first, "system_menu.script");
    shots(first, {"menu.png", "question.png", "exchanged.png"});
    const auto menu = e2e::read_json(first.path() + "/menu.json");
    // With the system menu open its six entries are on the screen, and the button checked below is
    // not.
    for (const char* entry : {"btn_return_mc0", "menu_block_shop_mc0", "menu_block_dsc_mc0", "menu_block_music_mc0",
                              "menu_block_website_mc0", "menu_block_restart_mc0"})
      EXPECT_TRUE(on_screen(menu, entry)) << entry;
    EXPECT_FALSE(on_screen(menu, "btn_menu_mc0"));
    const auto exchanged = e2e::read_json(first.path() + "/exchanged_state.json");
    // One of the 7 was exchanged: 7 - 1 = 6.
    EXPECT_EQ(e2e::pair_of(exchanged, "devilpower_num_a", "devilpower_num_b"), 6);
    EXPECT_EQ(e2e::pair_of(exchanged, "devilcoin_num_a", "devilcoin_num_b"), 63000);
    const auto exchanged_tree = e2e::read_json(first.path() + "/exchanged.json");
    // The texts on the screen must agree with the state, so a stale display fails even when the
    // sum is right.
    EXPECT_EQ(text_of(exchanged_tree, "menu_shop_dc_text1"), "63000");
    EXPECT_EQ(text_of(exchanged_tree, "devilpower_text0"), "6");
    EXPECT_FALSE(text_of(exchanged_tree, "menu_message_text").empty());

    // Opened again: the state saved; the help's page 3 and the volumes, saved by OK.
    run(second, "system_menu_volumes.script");
    // Compares the whole state, so any field lost or altered by saving and loading fails here.
    EXPECT_EQ(e2e::read_json(second.path() + "/reloaded_state.json"), exchanged);
    shots(second, {"help.png", "volumes.png"});
    const auto help = e2e::read_json(second.path() + "/help.json");
    // A result of 0 from rfind with start 0 means that the text begins with the bullet.
    EXPECT_EQ(text_of(help, "readme_text1").rfind("\u25cf", 0), 0u);
    EXPECT_FALSE(on_screen(help, "readme_dp_mc0"));
    const auto volumes = e2e::read_json(second.path() + "/volumes.json");
    // The display counts in tenths of the stored volume: 6 stands for 0.6 and 3 for 0.3.
    EXPECT_EQ(text_of(volumes, "vocontrol_music_show"), "6");
    EXPECT_EQ(text_of(volumes, "vocontrol_sound_show"), "3");
    const auto volumes_state = e2e::read_json(second.path() + "/volumes_state.json");
    EXPECT_EQ(volumes_state["vocontrol_music"], 0.6);
    EXPECT_EQ(volumes_state["vocontrol_sound"], 0.3);

    // Opened again: the volumes kept; the website, then the restart to week 1's banner.
    run(third, "system_menu_restart.script");
    EXPECT_EQ(e2e::read_json(third.path() + "/reloaded_state.json"), volumes_state);
    shots(third, {"website.png", "restart.png", "intro.png", "banner.png"});
    const std::string invitation = text_of(e2e::read_json(third.path() + "/website.json"), "menu_message_text");
    EXPECT_NE(invitation.find("https://"), std::string::npos);
    const auto after_website = e2e::read_json(third.path() + "/after_website.json");
    EXPECT_TRUE(on_screen(after_website, "menu_block_shop_mc0"));
    // The message box must be gone and the menu back before the restart is chosen.
    EXPECT_FALSE(on_screen(after_website, "menu_message_box_mc1"));
    const auto banner = e2e::read_json(third.path() + "/banner_state.json");
    // The restart resets week, phase, both currencies and staff, but game_end and the volumes
    // carry over.
    EXPECT_EQ(banner["week_num"], 1);
    EXPECT_EQ(banner["phase_num"], 1);
    EXPECT_EQ(banner["game_end"], 1);
    EXPECT_EQ(e2e::pair_of(banner, "devilpower_num_a", "devilpower_num_b"), 20);
    EXPECT_EQ(e2e::pair_of(banner, "devilcoin_num_a", "devilcoin_num_b"), 30000);
    EXPECT_EQ(banner["employees"].size(), 4u);
    EXPECT_EQ(banner["vocontrol_music"], 0.6);
    EXPECT_TRUE(on_screen(e2e::read_json(third.path() + "/banner.json"), "phase_bar_text0"));
  }
}
