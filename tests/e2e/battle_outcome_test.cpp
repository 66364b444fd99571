// The end of an attack played headless from the wall stage: a close during a
// wall round, opened again at the wall with Battle armed. In English,
// Japanese and Chinese.
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_support.hpp"
#include "flow/save_test_support.hpp"
#include "support/temp_dir.hpp"

using e2e::on_screen;

namespace {

double wall(const nlohmann::json& state) {
  return state["po_wall_a"][48].get<double>() - state["po_wall_b"][48].get<double>();
}

bool bound(const nlohmann::json& tree, const std::string& node, const std::string& event) {
  const auto* n = e2e::find_node(tree, node);
  if (!n || !n->contains("events")) return false;
  for (const auto& e : (*n)["events"])
    if (e == event) return true;
  return false;
}

}  // namespace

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
