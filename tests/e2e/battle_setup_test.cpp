// The battle set-up from the 460 save, played headless: the formation choice,
// the deployment and its confirmation, and a quit in the middle of it.
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_support.hpp"
#include "flow/save_test_support.hpp"
#include "support/game_fixture.hpp"
#include "support/temp_dir.hpp"

namespace {

using e2e::on_screen;

// The posts of the first two staff records (the two leaders who attack).
std::pair<double, double> leader_posts(const nlohmann::json& state) {
  return {state["employees"][1]["battle_post"].get<double>(), state["employees"][2]["battle_post"].get<double>()};
}

}  // namespace

TEST(BattleSetupScript, TheFormationAndTheDeploymentOfTheWeeksBattleAndAQuitBeforeTheConfirmationInEachLanguage) {
  const nlohmann::json saved = save_test::store_from_fixture(save_test::fixture("battles_due_460.json"));
  for (const char* lang : e2e::languages) {
    SCOPED_TRACE(lang);
    const game_texts texts = e2e::texts_in(lang);
    const std::string choose_format = texts.text_choose_format;
    const std::string no_commander = texts.text_no_choose_commander;
    const std::string adjutant = texts.text_choose_adjutant;
    const std::string confirm = texts.text_confirm_deployment;
    test_support::temp_dir first, second, third;

    // The whole deployment, confirmed.
    ASSERT_TRUE(e2e::played(first.path(), "battle_setup.script", e2e::saves_holding(first.path(), saved), lang));
    e2e::expect_screens(first.path(), {"board.png", "prompt.png", "grid.png", "no_commander.png", "adjutant.png",
                                       "covers.png", "confirm.png", "confirmed.png"});
    const auto banner = e2e::read_json(first.path() + "/banner.json.state");
    EXPECT_EQ(banner["phase_num_2"], 460);
    const auto prompt = e2e::read_json(first.path() + "/prompt.json");
    EXPECT_TRUE(on_screen(prompt, "message_box_mc2"));
    EXPECT_EQ(e2e::text_of(prompt, "message_text5"), choose_format);
    // Two leaders: the triangle and the circle open, the other seven dark.
    const auto grid = e2e::read_json(first.path() + "/grid.json");
    for (int k = 1; k <= 9; ++k)
      EXPECT_EQ(on_screen(grid, "boar[" + std::to_string(k) + "]"), k == 2 || k == 3) << k;
    const auto notice = e2e::read_json(first.path() + "/no_commander.json");
    EXPECT_EQ(e2e::text_of(notice, "message_text1"), no_commander);
    EXPECT_TRUE(on_screen(notice, "battle_me[2][1]"));     // the player's table
    EXPECT_FALSE(on_screen(notice, "battle_enemy[0][1]"));  // the enemy's waits for the opening
    EXPECT_EQ(e2e::text_of(e2e::read_json(first.path() + "/adjutant.json"), "message_text1"), adjutant);
    const auto covers = e2e::read_json(first.path() + "/covers.json");
    // The second leader stands first in the side list; the first commands.
    EXPECT_TRUE(on_screen(covers, "bat[1]"));
    EXPECT_FALSE(on_screen(covers, "bat[2]"));
    EXPECT_EQ(e2e::text_of(e2e::read_json(first.path() + "/confirm.json"), "message_text1"), confirm);
    const auto posted = e2e::read_json(first.path() + "/confirmed.json.state");
    EXPECT_EQ(posted["phase_num_2"], 4370);  // the opening follows the confirmation
    EXPECT_EQ(leader_posts(posted), (std::pair<double, double>{1, 3}));
    EXPECT_EQ(posted["boss"], 1);
    EXPECT_EQ(posted["format_man_arr"], nlohmann::json::array({2}));
    const double enemy_boss = posted["boss_enemy"].get<double>();
    ASSERT_GE(enemy_boss, 4);
    EXPECT_EQ(posted["employees"][static_cast<std::size_t>(enemy_boss)]["battle_post"], 1);
    const auto& a = posted["game_array1"];
    EXPECT_EQ(a[11], 2);
    EXPECT_TRUE(a[12].is_string());
    EXPECT_EQ(a[13], 1);
    EXPECT_EQ(a[14], 140);
    EXPECT_EQ(a[18], 100);
    EXPECT_GE(a[1].get<double>(), 1);
    EXPECT_LE(a[1].get<double>(), 9);
    EXPECT_TRUE(a[2].is_string());
    EXPECT_EQ(a[8], 100);

    // Quit after the adjutant's pick, then open the game again.
    const std::string saves = e2e::saves_holding(second.path(), saved);
    ASSERT_TRUE(e2e::played(second.path(), "battle_setup_quit.script", saves, lang));
    const auto picked = e2e::read_json(second.path() + "/picked.json.state");
    EXPECT_EQ(leader_posts(picked), (std::pair<double, double>{1, 3}));
    ASSERT_TRUE(e2e::played(third.path(), "battle_setup_reload.script", saves, lang));
    e2e::expect_screens(third.path(), {"prompt.png"});
    // The banner shows the last save, the 460 one; nothing of the deployment survives.
    EXPECT_TRUE(e2e::read_json(third.path() + "/banner.json.state") == banner);
    const auto again = e2e::read_json(third.path() + "/prompt.json");
    EXPECT_TRUE(on_screen(again, "message_box_mc2"));
    EXPECT_EQ(e2e::text_of(again, "message_text5"), choose_format);
    const auto fresh = e2e::read_json(third.path() + "/prompt.json.state");
    for (const auto& m : fresh["employees"])
      if (m.is_object()) {
        EXPECT_EQ(m["battle_post"], 0);
      }
    EXPECT_EQ(fresh["boss"], 0);
    EXPECT_TRUE(fresh["format_man_arr"].empty());
  }
}
