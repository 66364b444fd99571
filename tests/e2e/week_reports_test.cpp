/*
 * Plays two scripts in turn on one save folder, filled from a stored save, for each language. The
 * second run opens what the first left behind, so their order matters: its reloaded state must
 * equal the first run's final state before the recruits are checked. The helpers gather report
 * cells from a tree dump by node name, so the checks rest on texts and not on positions.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/e2e_support.hpp"
#include "flow/save_test_support.hpp"
#include "support/temp_dir.hpp"

namespace {

using e2e::on_screen;

// The texts of the report cells in a tree dump, in order.
void collect_cells(const nlohmann::json& tree, std::vector<std::string>& out) {
  // A node without a name counts as "" and is passed over. The node is taken before its children,
  // so cells come out in the dump's own order.
  if (tree.value("name", "") == "report_text" && tree.contains("text")) out.push_back(tree["text"].get<std::string>());
  if (tree.contains("children"))
    for (const auto& c : tree["children"]) collect_cells(c, out);
}

std::vector<std::string> cells_of(const nlohmann::json& tree) {
  std::vector<std::string> out;
  collect_cells(tree, out);
  return out;
}

bool has_arrow_value(const std::vector<std::string>& cells) {
  for (const auto& c : cells)
    if (c.find("\u2192") != std::string::npos) return true;
  return false;
}

}  // namespace

TEST(WeekReportsScript, TheCommandPhasesReportsInEachLanguageAndARecruitAfterTheReload) {
  const nlohmann::json saved = save_test::store_from_fixture(save_test::fixture("week_reports_orders.json"));
  const double staff_saved = saved["employees_num"].get<double>();
  for (const char* lang : e2e::languages) {
    SCOPED_TRACE(lang);
    test_support::temp_dir first, second;
    const std::string saves = e2e::saves_holding(first.path(), saved);  // one save folder for both runs

    ASSERT_TRUE(e2e::played(first.path(), "week_reports.script", saves, lang));
    e2e::expect_screens(first.path(), {"research.png", "growth.png", "troops.png"});
    for (const char* dump : {"research.json", "growth.json", "troops.json"}) {
      SCOPED_TRACE(dump);
      const auto tree = e2e::read_json(first.path() + "/" + dump);
      // An OK button with no END button tells a report from the command board, which shows END.
      EXPECT_TRUE(on_screen(tree, "btn_ok_mc1"));
      EXPECT_FALSE(on_screen(tree, "btn_end_mc0"));
      const auto cells = cells_of(tree);
      EXPECT_GE(cells.size(), 2u);
      EXPECT_TRUE(has_arrow_value(cells));
    }
    // Research shows its one row; growth and conscription page their rows.
    EXPECT_EQ(cells_of(e2e::read_json(first.path() + "/research.json")).size(), 2u);
    EXPECT_TRUE(on_screen(e2e::read_json(first.path() + "/growth.json"), "next_page_mc0"));
    EXPECT_TRUE(on_screen(e2e::read_json(first.path() + "/troops.json"), "pre_page_mc0"));
    const auto state_1 = e2e::read_json(first.path() + "/state.json");
    EXPECT_EQ(state_1["phase_num"], 2);
    EXPECT_EQ(state_1["phase_num_2"], 250);
    // The saved value is the baseline, so an unchanged value fails too; how far it drops is left
    // open.
    EXPECT_LT(state_1["equ_tech_b"].get<double>(), saved["equ_tech_b"].get<double>());  // researched once

    ASSERT_TRUE(e2e::played(second.path(), "week_reports_recruits.script", saves, lang));
    EXPECT_EQ(e2e::read_json(second.path() + "/reloaded.json"), state_1);
    e2e::expect_screens(second.path(), {"recruits.png", "accepted.png", "orders_banner.png"});
    const auto recruits = e2e::read_json(second.path() + "/recruits.json");
    EXPECT_TRUE(on_screen(recruits, "summok[001]"));
    EXPECT_TRUE(on_screen(recruits, "summca[001]"));
    EXPECT_TRUE(on_screen(recruits, "btn_ok_mc1"));
    EXPECT_TRUE(on_screen(recruits, "move_arrow_r_mc"));

    const auto banner = e2e::read_json(second.path() + "/orders_banner.json");
    EXPECT_TRUE(on_screen(banner, "phase_bar_text0"));
    EXPECT_FALSE(on_screen(banner, "summok[001]"));
    const auto state_2 = e2e::read_json(second.path() + "/orders_state.json");
    EXPECT_EQ(state_2["phase_num"], 4);
    EXPECT_EQ(state_2["phase_num_2"], 400);
    // Stops here on a wrong count, since indexing a const JSON array past its end is not checked.
    ASSERT_EQ(state_2["employees_num"], staff_saved + 1);
    // Staff records count from index 1, so the newest sits at the new count itself: with 3 staff
    // saved, the count becomes 4 and the recruit is at index 4.
    const auto& recruit = state_2["employees"][static_cast<std::size_t>(staff_saved) + 1];
    EXPECT_EQ(recruit["po"], 0);
    EXPECT_EQ(recruit["who"], 1);
    EXPECT_EQ(recruit["action"], 0);
    EXPECT_EQ(recruit["army_num_a"], 0);
    EXPECT_EQ(recruit["army_num_b"], 0);
    EXPECT_FALSE(recruit["namee"].get<std::string>().empty());
  }
}
