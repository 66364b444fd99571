// The end of an attack played headless from the wall stage: two wall rounds,
// the verdict and the aftermath; and a close during a wall round, opened again
// at the wall with Battle armed. In English, Japanese and Chinese.
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_support.hpp"
#include "flow/save_test_support.hpp"
#include "support/game_fixture.hpp"
#include "support/temp_dir.hpp"

using e2e::bound;
using e2e::on_screen;

namespace {

double wall(const nlohmann::json& state) {
  return state["po_wall_a"][48].get<double>() - state["po_wall_b"][48].get<double>();
}

}  // namespace

TEST(BattleOutcomeScript, TheWallFallsTheVerdictShowsAndTheCityIsTakenInEachLanguage) {
  const nlohmann::json saved = save_test::store_from_fixture(save_test::fixture("battle_wall_stage.json"));
  for (const char* lang : e2e::languages) {
    SCOPED_TRACE(lang);
    const game_texts texts = e2e::texts_in(lang);
    const std::string city_wall = texts.text_city_wall;
    const std::string verdict = texts.text_city_wall + "  0  " + texts.text_victory;
    test_support::temp_dir run;
    const std::string saves = e2e::saves_holding(run.path(), saved);
    ASSERT_TRUE(e2e::played(run.path(), "battle_outcome.script", saves, lang));
    e2e::expect_screens(run.path(), {"wall.png", "round.png", "verdict.png", "after.png"});

    // The wall as the save left it, Battle armed for a wall round, no Retreat.
    const auto wall_tree = e2e::read_json(run.path() + "/wall.json");
    EXPECT_TRUE(on_screen(wall_tree, "wall_pic0"));
    EXPECT_TRUE(on_screen(wall_tree, "wall_num_pic0"));
    EXPECT_EQ(e2e::text_of(wall_tree, "wall_label_text"), city_wall);
    EXPECT_EQ(e2e::text_of(wall_tree, "wall_value_text"), "7");
    EXPECT_TRUE(bound(wall_tree, "btn_battle_cover_mc1", "tap:wall_atk_2"));
    EXPECT_FALSE(on_screen(wall_tree, "btn_battle_mc0"));

    // One round: the wall at 1 to 3, a round used, the leaders' morale 4 to 6 lower, Battle armed again.
    const auto round = e2e::read_json(run.path() + "/round.json.state");
    EXPECT_GE(wall(round), 1);
    EXPECT_LE(wall(round), 3);
    EXPECT_EQ(round["turn_num_now"], 10);
    const double morale = e2e::pair_of(round, "morale_a", "morale_b");
    EXPECT_GE(morale, 54);
    EXPECT_LE(morale, 56);
    EXPECT_EQ(e2e::pair_of(round, "morale_enemy_a", "morale_enemy_b"), 0);
    const auto round_tree = e2e::read_json(run.path() + "/round.json");
    EXPECT_EQ(e2e::text_of(round_tree, "wall_value_text"), std::to_string(static_cast<int>(wall(round))));
    EXPECT_TRUE(bound(round_tree, "btn_battle_cover_mc1", "tap:wall_atk_2"));

    // The second round brings it down: the verdict, nothing applied yet.
    const auto verdict_tree = e2e::read_json(run.path() + "/verdict.json");
    EXPECT_EQ(e2e::text_of(verdict_tree, "message_text6"), verdict);
    EXPECT_TRUE(on_screen(verdict_tree, "btn_ok_mc1"));
    const auto at_verdict = e2e::read_json(run.path() + "/verdict.json.state");
    EXPECT_EQ(wall(at_verdict), 0);
    EXPECT_EQ(at_verdict["po_stat"][48], 2);

    // The aftermath: the city the player's with a wall of 1, the guards gone,
    // the leaders moved in without orders, the injury lasting; phase five next.
    const auto after = e2e::read_json(run.path() + "/after.json.state");
    EXPECT_EQ(after["po_stat"][48], 1);
    EXPECT_EQ(wall(after), 1);
    EXPECT_EQ(after["po_domi_a"][48].get<double>() - after["po_domi_b"][48].get<double>(), 20);
    EXPECT_EQ(after["employees"].size(), 4u);  // entry 0 and the three leaders
    EXPECT_EQ(after["employees"][1]["po"], 48);
    EXPECT_EQ(after["employees"][1]["action"], 0);
    EXPECT_EQ(after["employees"][2]["po"], 48);
    EXPECT_EQ(after["employees"][2]["org_abi_2"], 30);
    EXPECT_EQ(after["employees"][2]["injured_yn"], 0);
    EXPECT_EQ(after["employees"][3]["po"], 0);  // the third leader did not fight
    EXPECT_EQ(after["battle_stop"], 0);
    EXPECT_EQ(after["battle_now"], 0);
    EXPECT_EQ(after["phase_num"], 5);
    EXPECT_TRUE(on_screen(e2e::read_json(run.path() + "/after.json"), "phase_bar_text0"));
  }
}

TEST(BattleOutcomeScript, ClosedInAWallRoundItOpensAtTheWallAsTheRoundsSaveLeftItInEachLanguage) {
  const nlohmann::json saved = save_test::store_from_fixture(save_test::fixture("battle_wall_stage.json"));
  for (const char* lang : e2e::languages) {
    SCOPED_TRACE(lang);
    test_support::temp_dir first, second;
    const std::string saves = e2e::saves_holding(first.path(), saved);
    ASSERT_TRUE(e2e::played(first.path(), "battle_outcome_quit.script", saves, lang));
    const auto on_disk = e2e::read_json(save_test::store_file(saves));
    EXPECT_EQ(on_disk["turn_num_now"], 11);  // saved before anything of the round changed
    EXPECT_EQ(wall(on_disk), 7);
    EXPECT_EQ(on_disk["battle_stop"], 4);

    ASSERT_TRUE(e2e::played(second.path(), "battle_outcome_reload.script", saves, lang));
    // The banner's save writes the store unchanged.
    EXPECT_EQ(e2e::read_json(second.path() + "/banner.json.state"), on_disk);
    e2e::expect_screens(second.path(), {"wall.png"});
    const auto tree = e2e::read_json(second.path() + "/wall.json");
    EXPECT_EQ(e2e::text_of(tree, "wall_value_text"), "7");
    EXPECT_TRUE(bound(tree, "btn_battle_cover_mc1", "tap:wall_atk_2"));
  }
}
