/*
 * Plays one battle round by script from a saved game, checks the texts and boxes of each step,
 * then opens the same store again to see that the round's end was kept. The checks read two kinds
 * of JSON from a run's folder: a .json tree of the screen, queried through on_screen and text_of,
 * and a .json.state with the game's fields. The reload depends on the first run, because it starts
 * from whatever that run saved.
 */
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_support.hpp"
#include "flow/save_test_support.hpp"
#include "support/game_fixture.hpp"
#include "support/temp_dir.hpp"

namespace {

using e2e::on_screen;
using e2e::text_of;

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(BattleRoundScript, ARoundFromTheHubToItsEndAndAReloadBackToTheHubInEachLanguage) {
  const nlohmann::json saved = save_test::store_from_fixture(save_test::fixture("battle_attack_hub.json"));
  for (const char* lang : e2e::languages) {
    SCOPED_TRACE(lang);
    const game_texts t = e2e::texts_in(lang);
    test_support::temp_dir first, second;
    // Made with first's path and used by the reload as well, so first has to outlive both runs.
    const std::string saves = e2e::saves_holding(first.path(), saved);
    // A failed ASSERT leaves the whole test, so the later languages are not played and no output
    // of a failed run is read.
    ASSERT_TRUE(e2e::played(first.path(), "battle_round.script", saves, lang));
    e2e::expect_screens(first.path(), {"hub.png", "talent.png", "enemy_found.png", "enemy_vs.png", "enemy_result.png",
                                       "found.png", "vs.png", "result.png", "report.png", "bars.png", "broken.png",
                                       "ambush.png", "round_end.png"});
    auto tree = [&](const char* name) { return e2e::read_json(first.path() + "/" + name); };

    const auto hub = tree("hub.json");
    EXPECT_EQ(text_of(hub, "message_text7"), t.text_battle);
    EXPECT_EQ(text_of(hub, "message_text3"), t.text_battle_retreat);
    EXPECT_FALSE(on_screen(hub, "message_box_mc2"));

    // The talent's name and description come from the saved catalogue.
    const auto talent = tree("talent.json");
    // Only text_act changes with the language here; the name is read from entry 14 of the store
    // the run began with, which the fixture must therefore keep.
    EXPECT_EQ(text_of(talent, "talent_act_text"),
              "Devil King  " + saved["talent_list"][14]["namee"].get<std::string>() + "  " + t.text_act);
    EXPECT_EQ(text_of(talent, "talent_act_text_2"), saved["talent_list"][14]["dsc"].get<std::string>());

    EXPECT_TRUE(holds(text_of(tree("enemy_found.json"), "message_text5"), t.text_was_found));
    const std::string enemy_vs = text_of(tree("enemy_vs.json"), "message_text5");
    // rfind with position 0 can match only at the start, so this is a prefix test: the captain and
    // the power of 40 are fixed, while the opponent after VS is left open.
    EXPECT_EQ(enemy_vs.rfind(t.text_enemy + " Ghoul Captain (" + t.text_fight_power + " 40)  VS  ", 0), 0u) << enemy_vs;
    EXPECT_FALSE(on_screen(tree("enemy_vs.json"), "btn_cancel_mc0"));
    const std::string enemy_result = text_of(tree("enemy_result.json"), "message_text5");
    // Either outcome passes, since the test fixes the form of the message and not who wins.
    EXPECT_TRUE(holds(enemy_result, t.text_victory) || holds(enemy_result, t.text_lose)) << enemy_result;

    EXPECT_EQ(text_of(tree("found.json"), "message_text5").rfind(t.text_enemy + " Ghoul ", 0), 0u);
    const auto vs = tree("vs.json");
    EXPECT_EQ(text_of(vs, "message_text5").rfind("Devil King (" + t.text_fight_power + " 10)  VS  ", 0), 0u);
    EXPECT_TRUE(on_screen(vs, "btn_cancel_mc0"));
    const std::string result = text_of(tree("result.json"), "message_text5");
    EXPECT_EQ(result.rfind("Devil King ", 0), 0u) << result;

    EXPECT_EQ(text_of(tree("report.json"), "message_text5"),
              t.text_enemy + "  Ghoul Aide  " + t.text_escape_battlefield);
    EXPECT_FALSE(on_screen(tree("bars.json"), "message_box_mc2"));
    EXPECT_EQ(text_of(tree("broken.json"), "message_text5"), t.text_enemy + "  " + t.text_format_broken);
    EXPECT_EQ(text_of(tree("ambush.json"), "message_text5"), t.text_ambush_happen + "  " + t.text_morale + " ++");
    EXPECT_FALSE(on_screen(tree("round_end.json"), "message_box_mc2"));

    const auto end = e2e::read_json(first.path() + "/round_end.json.state");
    EXPECT_EQ(end["turn_num_now"], 14);
    EXPECT_EQ(end["battle_stop"], 3);
    EXPECT_EQ(end["phase_num_2"], 43722);
    EXPECT_EQ(end["ambush_yn"], 1);
    EXPECT_EQ(end["game_array1"][1], 0);  // army 2's formation broke
    EXPECT_EQ(end["employees"][6]["battle_post"], 6);

    // Opened again, the game is the one saved at the round end, and the hub follows.
    ASSERT_TRUE(e2e::played(second.path(), "battle_round_reload.script", saves, lang));
    e2e::expect_screens(second.path(), {"hub.png"});
    // Whole states are compared, so a single field lost or altered between the round's end and the
    // reopening fails here.
    EXPECT_TRUE(e2e::read_json(second.path() + "/banner.json.state") == end);
    const auto again = e2e::read_json(second.path() + "/hub.json.state");
    // The step moves from 43722 at the round's end to 431 at the hub, while the turn number stays
    // 14: reopening uses up no round.
    EXPECT_EQ(again["phase_num_2"], 431);
    EXPECT_EQ(again["turn_num_now"], 14);
    EXPECT_EQ(text_of(e2e::read_json(second.path() + "/hub.json"), "message_text7"), t.text_battle);
  }
}
