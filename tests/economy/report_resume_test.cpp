#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "economy/report_test_support.hpp"

using namespace report_test;

namespace {

// The player's staff with one order of each report: research, business,
// forced conscription and recruiting, all in the castle.
void every_report(game_fixture& g) {
  auto& r = report_game(g);
  add_player_staff(r, 0, 4, 10, 40, 10);   // 4: research, +2
  add_player_staff(r, 0, 1, 10, 10, 60);   // 5: business, +3
  add_player_staff(r, 0, 8, 30, 40, 50);   // 6: conscription
  add_player_staff(r, 0, 3, 10, 10, 10);   // 7: recruiting
  pair_set(r.po_domi_a[0], r.po_domi_b[0], 50, 1);
  r.random.give_rolls({1});
  r.random.give_fractions({1.5 / 25});
}

// What a step applies once.
struct applied {
  double technology, business, domination, troops, staff;
  bool operator==(const applied&) const = default;
};

applied applied_of(const game_root& r) {
  return {pair_value(r.equ_tech_a, r.equ_tech_b), city_value(r.po_busi_a, r.po_busi_b, 0),
          city_value(r.po_domi_a, r.po_domi_b, 0), troops_of(r.employees[6]), r.employees_num};
}

std::ostream& operator<<(std::ostream& os, const applied& a) {
  return os << "technology " << a.technology << ", business " << a.business << ", domination " << a.domination
            << ", troops " << a.troops << ", staff " << a.staff;
}

}  // namespace

TEST(ReportResume, AGameClosedWhileAReportIsUpGoesOnWithTheNextStepAndAppliesNothingTwice) {
  struct row {
    const char* closed_at;
    int oks;  // reports confirmed after the research report, before closing
    double phase, code;
    const char* next_ok_key;  // the report shown after the reload, or none for the orders menu
  };
  const row rows[] = {
      {"research report, 230 saved", 0, 2, 230, "city_grow_check_ok"},
      {"growth report, 240 saved", 1, 2, 240, "army_grow_check_ok"},
      {"conscription report, 250 saved", 2, 2, 250, "summ_check_ok"},
      {"recruiting list, 4/400 saved", 3, 4, 400, nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.closed_at);
    game_fixture g;
    every_report(g);
    auto& c = *g.root;
    open(c, 2, 220);  // the driver's banner, then the research step
    g.rt.advance(2000);
    for (int i = 0; i < row.oks; ++i) g.touch("btn_ok_mc1");
    ASSERT_EQ(c.phase_num, row.phase);
    ASSERT_EQ(c.phase_num_2, row.code);
    const applied before = applied_of(c);
    const json closed = dump_saved_state(c);
    EXPECT_EQ(json(on_disk(g)), closed);

    auto again = opened_again(g);
    auto& r = *again->root;
    EXPECT_EQ(applied_of(r), before);
    // The saved state, but for the phase the driver has opened again (phase 4
    // for a game closed at the recruiting list).
    json expected = closed;
    expected["backup2"] = row.phase;
    EXPECT_EQ(dump_saved_state(r), expected);
    again->rt.advance(2000);
    if (row.next_ok_key) {
      EXPECT_TRUE(r.btn_ok_mc1->bound(platform::event_kind::tap, row.next_ok_key));
    } else {
      EXPECT_TRUE(phase_test::orders_menu_shown(r));
      EXPECT_EQ(r.employees_num, before.staff);  // the candidates are lost, nobody joined
    }
    // Only the step after the one closed has acted.
    const applied now = applied_of(r);
    EXPECT_EQ(now.technology, before.technology);
    if (row.oks >= 1) EXPECT_EQ(now.business, before.business);
    if (row.oks >= 2) EXPECT_EQ(now.troops, before.troops);
    if (row.oks == 0) EXPECT_EQ(now.business, before.business + 3);
    if (row.oks == 1) EXPECT_EQ(now.troops, before.troops + 185);
  }
}
