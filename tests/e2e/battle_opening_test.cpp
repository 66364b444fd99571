#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_support.hpp"
#include "flow/save_test_support.hpp"
#include "support/game_fixture.hpp"
#include "support/temp_dir.hpp"

namespace {

using e2e::on_screen;

}  // namespace

// The opening from its save with the commander's round talent: the first run
// shows the banner and the talent's notice, whose save a second run on the
// same folder opens; there the talent does not act again, the rounds stay 19
// and the duel notice and its result follow.
TEST(BattleOpeningScript, AReloadedOpeningShowsItsBannerAgainAndATalentActsOnceInEachLanguage) {
  const nlohmann::json saved = save_test::store_from_fixture(save_test::fixture("battle_opening_talent.json"));
  for (const char* lang : e2e::languages) {
    SCOPED_TRACE(lang);
    std::string banner_text, duel_title, no_pioneer, talent_line;
    {
      test_support::game_fixture texts(lang);
      texts.start_and_load();
      banner_text = texts.root->text_battle_start;
      duel_title = "<" + texts.root->text_pionier_battle + ">";
      no_pioneer = texts.root->text_none;
      talent_line = "  " + texts.root->text_act;
    }
    test_support::temp_dir first, second;
    const std::string saves = e2e::saves_holding(first.path(), saved);  // one save folder for both runs

    ASSERT_TRUE(e2e::played(first.path(), "battle_opening.script", saves, lang));
    e2e::expect_screens(first.path(), {"banner.png", "notice.png", "duel.png", "result.png"});
    const auto banner = e2e::read_json(first.path() + "/banner.json");
    EXPECT_TRUE(on_screen(banner, "message_box_mc2"));
    EXPECT_EQ(e2e::text_of(banner, "message_text3"), banner_text);
    const auto notice = e2e::read_json(first.path() + "/notice.json");
    EXPECT_TRUE(on_screen(notice, "talent_act_text_box"));
    const std::string line = e2e::text_of(notice, "talent_act_text");
    // The holder, the talent's name as the save's catalogue holds it, and the language's word.
    EXPECT_EQ(line, saved["employees"][1]["namee"].get<std::string>() + "  " +
                        saved["talent_list"][9]["namee"].get<std::string>() + talent_line);
    EXPECT_TRUE(on_screen(notice, "battle_bar_mc0"));
    EXPECT_EQ(e2e::text_of(notice, "turn_num_now_text"), "19");
    EXPECT_EQ(e2e::text_of(notice, "turn_num_max_text"), "19");
    const auto before = e2e::read_json(first.path() + "/notice.json.state");
    EXPECT_EQ(before["battle_stop"], 2);
    EXPECT_EQ(before["phase_num_2"], 4370);
    EXPECT_EQ(before["turn_num_max"], 19);
    EXPECT_EQ(before["employees"][1]["talent_yn"], 1);
    const auto duel = e2e::read_json(first.path() + "/duel.json");
    EXPECT_EQ(e2e::text_of(duel, "message_text5"), duel_title + "   " + no_pioneer);

    ASSERT_TRUE(e2e::played(second.path(), "battle_opening.script", saves, lang));
    e2e::expect_screens(second.path(), {"banner.png", "notice.png", "duel.png", "result.png"});
    const auto again = e2e::read_json(second.path() + "/banner.json");
    EXPECT_EQ(e2e::text_of(again, "message_text3"), banner_text);
    const auto at_banner = e2e::read_json(second.path() + "/banner.json.state");
    EXPECT_TRUE(at_banner == before) << at_banner.dump() << "\n" << before.dump();
    // The talent acted once: no notice, the duel at once, the rounds stay 19.
    const auto next = e2e::read_json(second.path() + "/notice.json");
    EXPECT_FALSE(on_screen(next, "talent_act_text_box"));
    EXPECT_EQ(e2e::text_of(next, "message_text5"), duel_title + "   " + no_pioneer);
    EXPECT_EQ(e2e::text_of(next, "turn_num_now_text"), "19");
    const auto result = e2e::read_json(second.path() + "/result.json");
    EXPECT_EQ(e2e::text_of(result, "message_text5"), no_pioneer);
    const auto end = e2e::read_json(second.path() + "/result.json.state");
    EXPECT_EQ(end["turn_num_max"], 19);
    EXPECT_EQ(end["phase_num_2"], 4371);
  }
}
