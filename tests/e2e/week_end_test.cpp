#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/roster.hpp"
#include "core/value_pair.hpp"
#include "e2e/e2e_support.hpp"
#include "flow/phase_test_support.hpp"
#include "support/staff_records.hpp"
#include "support/temp_dir.hpp"

namespace fs = std::filesystem;

namespace {

// The seed of the runs: with it a disaster and a riot strike this week.
constexpr std::uint64_t week_end_seed = 43;

// The texts a run is checked against, in its language.
struct language_texts {
  std::string disaster, riots, moves, tax, leave, not_own, mining, orders, business, castle;
  std::vector<std::string> names;  // the staff of the save, by record
};

// Every text of a tree dump.
void texts_in(const nlohmann::json& tree, std::vector<std::string>& out) {
  if (tree.contains("text")) out.push_back(tree["text"].get<std::string>());
  if (tree.contains("children"))
    for (const auto& c : tree["children"]) texts_in(c, out);
}
bool shows(const nlohmann::json& tree, const std::string& text) {
  std::vector<std::string> all;
  texts_in(tree, all);
  for (const auto& t : all)
    if (t.find(text) != std::string::npos) return true;
  return false;
}

// The save of the end of week 6 at 6/600, written by the game in `lang` into
// `saves`: cities 1 to 40 the player's at domination 10 and disaster
// prevention 5; at the castle a mover into city 12, a mover into the enemy's
// city 60, a scout of the empty city 61 and a staff member whose salary the DC
// cannot pay; the movers stand on business orders, the scout on forced conscription.
language_texts write_week_end_save(const std::string& lang, const std::string& saves) {
  test_support::game_fixture g(lang);
  phase_test::ready(g);
  game_root& r = *g.root;
  for (int c = 1; c <= 40; ++c) {
    r.po_stat[c] = 1;
    pair_set(r.po_domi_a[c], r.po_domi_b[c], 10, 1);
    pair_set(r.po_d_p_a[c], r.po_d_p_b[c], 5, 1);
    pair_set(r.po_busi_a[c], r.po_busi_b[c], 20, 1);
    pair_set(r.po_mini_a[c], r.po_mini_b[c], 20, 1);
    pair_set(r.po_wall_a[c], r.po_wall_b[c], 5, 1);
  }
  r.own_city_num = 40;
  // Every scene of the story told, so that no dialogue comes between the reports.
  for (std::size_t n = 1; n < r.story_readme_arr.size(); ++n) r.story_readme_arr[n] = 1;
  struct staff {
    int name;
    double order, target, salary, standing_order;
  };
  // The refused mover keeps its business order and the scout its forced
  // conscription, so the next week's command phase has reports to show.
  const staff added[] = {{10, 1, 12, 20, 1}, {20, 1, 60, 20, 1}, {30, 2, 61, 20, 8}, {40, 0, -1, 90000, 0}};
  for (const auto& s : added) {
    varden_monster m = test_support::staff_record(1, 0);
    m.namee = (*r.name_arr)[s.name];
    m.org_abi_1 = m.abi_1 = m.org_abi_2 = m.abi_2 = m.org_abi_3 = m.abi_3 = 20;
    pair_set(m.army_num_a, m.army_num_b, 300, 100);
    m.battle_action = s.order;
    m.targett = s.target;
    m.salary = s.salary;
    m.action = s.standing_order;
    test_support::join_staff(r, m);
  }
  r.employees_count();
  pair_set(r.devilcoin_num_a, r.devilcoin_num_b, 1000, 100);
  r.week_num = 6;
  r.phase_num = 6;
  r.phase_num_2 = 600;
  opened_phase(r) = 6;
  r.save_game();
  fs::create_directories(saves);
  fs::copy_file(phase_test::store_path(g), saves + "/quellmar_save.json", fs::copy_options::overwrite_existing);

  language_texts t{r.text_disaster_app, r.text_riots_app,    r.text_move_and_scout, r.text_tax,
                   r.text_leave,        r.text_not_devil_po, r.phase_text_mining,   r.phase_text_battle,
                   r.city_business,     (*r.po_name)[0]->text(), {}};
  for (const auto& m : r.employees) t.names.push_back(m.namee);
  return t;
}


}  // namespace

TEST(WeekEnd, TheWeeksEndRunsThroughItsReportsAndResumesAtEachOfThemInEachLanguage) {
  for (const std::string lang : e2e::languages) {
    SCOPED_TRACE(lang);
    // Run 1: through every report to the next week.
    test_support::temp_dir run1;
    const language_texts t = write_week_end_save(lang, run1.path() + "/saves");
    ASSERT_TRUE(e2e::played(run1.path(), "week_end.script", run1.path() + "/saves", lang, week_end_seed));
    e2e::expect_screens(run1.path(), {"disasters.png", "riots.png", "moves.png", "tax.png"});
    const auto disasters = e2e::read_json(run1.path() + "/disasters.json");
    const auto riots = e2e::read_json(run1.path() + "/riots.json");
    const auto moves = e2e::read_json(run1.path() + "/moves.json");
    const auto tax = e2e::read_json(run1.path() + "/tax.json");
    EXPECT_TRUE(shows(disasters, t.disaster));
    EXPECT_TRUE(shows(riots, t.riots));
    EXPECT_TRUE(shows(moves, t.moves));
    EXPECT_TRUE(shows(moves, t.names[4] + " \u2192 "));
    EXPECT_TRUE(shows(moves, t.not_own));
    EXPECT_TRUE(shows(moves, t.names[6] + "  "));
    EXPECT_TRUE(shows(tax, t.tax));
    EXPECT_TRUE(shows(tax, t.names[7] + "  " + t.leave));
    const auto banner = e2e::read_json(run1.path() + "/mining_banner.json");
    EXPECT_TRUE(shows(banner, t.mining));
    const auto at_mining = e2e::read_json(run1.path() + "/mining_banner.json.state");
    EXPECT_EQ(at_mining["week_num"], 7);
    EXPECT_EQ(at_mining["phase_num"], 1);
    EXPECT_EQ(at_mining["employees_num"], 6);
    // The week goes on: the card, the command board, END and its reports.
    e2e::expect_screens(run1.path(), {"board.png", "growth.png", "troops.png"});
    EXPECT_TRUE(e2e::find_node(e2e::read_json(run1.path() + "/board.json"), "btn_end_mc0"));
    const auto growth = e2e::read_json(run1.path() + "/growth.json");
    EXPECT_TRUE(shows(growth, t.castle));
    EXPECT_TRUE(shows(growth, t.business));
    EXPECT_TRUE(shows(e2e::read_json(run1.path() + "/orders_banner.json"), t.orders));
    const auto at_orders = e2e::read_json(run1.path() + "/orders_banner.json.state");
    EXPECT_EQ(at_orders["week_num"], 7);
    EXPECT_EQ(at_orders["phase_num"], 4);
    EXPECT_EQ(at_orders["phase_num_2"], 400);

    // Run 2: closed at the moves report.
    test_support::temp_dir run2, run3, run4;
    const std::string saves = run2.path() + "/saves";
    write_week_end_save(lang, saves);
    ASSERT_TRUE(e2e::played(run2.path(), "week_end_to_moves.script", saves, lang, week_end_seed));
    EXPECT_TRUE(shows(e2e::read_json(run2.path() + "/moves.json"), t.moves));
    const auto closed_at_moves = e2e::read_json(run2.path() + "/state.json");
    EXPECT_EQ(closed_at_moves["phase_num_2"], 640);

    // Run 3: opened again as it was left; closed at the tax report.
    ASSERT_TRUE(e2e::played(run3.path(), "week_end_to_tax.script", saves, lang, week_end_seed));
    EXPECT_EQ(e2e::read_json(run3.path() + "/loaded.json"), closed_at_moves);
    EXPECT_TRUE(shows(e2e::read_json(run3.path() + "/tax.json"), t.tax));
    EXPECT_FALSE(shows(e2e::read_json(run3.path() + "/tax.json"), t.moves));

    // Run 4: opened again in the next week, as run 1 reached it.
    ASSERT_TRUE(e2e::played(run4.path(), "week_end_to_mining.script", saves, lang, week_end_seed));
    EXPECT_TRUE(shows(e2e::read_json(run4.path() + "/mining_banner.json"), t.mining));
    EXPECT_EQ(e2e::read_json(run4.path() + "/state.json"), at_mining);
  }
}
