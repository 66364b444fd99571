/*
 * Runs the conscription step on a game fixture and checks the troops gained, the report drawn and
 * the step that follows. A test sets a city's domination, adds player staff with an order and
 * abilities, then calls phase_two_4, or phase_two_3 and a tap on OK where the domination step has
 * to run first. Added staff are numbered from 4 in the order they are added, so employees[4] is
 * the first of them. The report is read back as a flat list of texts, in which a city heading has
 * an empty second text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/report_test_support.hpp"

using namespace report_test;

namespace {

// The table fills this by position, so the field order matters: {8, 0, 6, 1, 0, 0, 0} is order 8,
// c 0, f 6, d 1, no troops, no talent, and a last 0 that replaces the default base of 100.
struct conscript {
  double order, c, f, d, troops, own_talent;
  double base = 100;  // the first half the troops are written on
};

void set_domination(game_root& r, int city, double v) {
  pair_set(r.po_domi_a[static_cast<std::size_t>(city)], r.po_domi_b[static_cast<std::size_t>(city)], v, 1);
}

}  // namespace

TEST(Conscription, TroopsGrowByTheAbilitiesRoundedDownUpToTheStaffMembersOwnCap) {
  struct row {
    const char* what;
    double domination;
    conscript staff;
    double after;
  };
  // The figures fit a weighting of 0.5 c + 0.3 f + 0.2 d: 15 + 12 + 10 = 37, times 5 is 185, and
  // order 83 makes it 185 x 1.5 = 277.5. For c0 f6 d1 the sum 1.8 + 0.2 falls just short of 2 in
  // doubles, so rounding down gives 9. The cap comes after the gain: 10,400 + 185 = 10,585 is held
  // at 10,500.
  const row rows[] = {
      {"c30 f40 d50: 37 x 5", 50, {8, 30, 40, 50, 0, 0}, 185},
      {"stronger order of magnitude 50: 277.5 rounded down", 50, {83, 30, 40, 50, 0, 0}, 277},
      {"c0 f6 d1 comes out just below 10 (on halves 0 and 0, as a recruit's)", 50, {8, 0, 6, 1, 0, 0, 0}, 9},
      {"domination 0 yields one soldier", 0, {8, 30, 40, 50, 0, 0}, 1},
      {"domination 0 with the bonus: one soldier", 0, {53, 30, 40, 50, 0, 0}, 1},
      {"50 below the cap: held at 10,000", 50, {8, 30, 40, 50, 9950, 0}, 10000},
      {"cap talent 500, 50 below 10,000: the full gain", 50, {8, 30, 40, 50, 9950, 135}, 10135},
      {"cap talent 500, 400 above: 10,500", 50, {8, 30, 40, 50, 10400, 135}, 10500},
      {"cap talent 500, domination 0, 300 above: + 1", 0, {8, 30, 40, 50, 10300, 135}, 10301},
      {"above 10,000 without a cap talent: cut down", 50, {8, 0, 0, 0, 12000, 0}, 10000},
      {"the cap is the holder's own talent, not its order's", 50, {53, 30, 40, 50, 9950, 0}, 10000},
      {"abilities below 0 after injuries gain nothing", 50, {8, 0, 0, -100, 500, 0}, 500},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    game_fixture g;
    auto& r = report_game(g);
    set_domination(r, 5, row.domination);
    auto& m = add_player_staff(r, 5, row.staff.order, row.staff.c, row.staff.f, row.staff.d);
    m.abi_2 = row.staff.f;
    pair_set(m.army_num_a, m.army_num_b, row.staff.troops, row.staff.base);
    m.talent_1 = row.staff.own_talent;
    // Read before the step, which overwrites the troops; the report line needs both numbers.
    const double before = troops_of(m);
    r.phase_two_4();
    EXPECT_EQ(troops_of(r.employees[4]), row.after);
    // Only the row with base 0 can tell a kept first half from one rewritten to 100, since the
    // other rows start on 100 anyway.
    EXPECT_EQ(r.employees[4].army_num_a, row.after > 10000 || row.staff.troops > 10000 ? 100 : row.staff.base);
    EXPECT_EQ(report_texts(r),
              (std::vector<std::string>{(*r.po_name)[5]->text(), "", "Staff 4", report_before_after(before, row.after)}));
    EXPECT_EQ(r.employees[4].action, row.staff.order);  // conscription never ends an order
    // Step 250 is already on disk while the report still waits for OK.
    EXPECT_EQ(on_disk(g)["phase_num_2"], 250);
  }
}

TEST(Conscription, TheReportGroupsStaffUnderTheirCityInTheOrderCitiesFirstAppear) {
  game_fixture g;
  auto& r = report_game(g);
  set_domination(r, 5, 50);
  set_domination(r, 7, 50);
  add_player_staff(r, 5, 8, 10, 10, 10).namee = "A first";
  add_player_staff(r, 7, 8, 10, 10, 10).namee = "B";
  add_player_staff(r, 5, 53, 10, 10, 10).namee = "A second";
  add_player_staff(r, 5, 1, 10, 10, 10).namee = "Not conscripting";
  r.phase_two_4();
  const std::string a = (*r.po_name)[5]->text(), b = (*r.po_name)[7]->text();
  EXPECT_EQ(report_texts(r), (std::vector<std::string>{a, "", "A first", "0 \u2192 50", "A second", "0 \u2192 100", b,
                                                       "", "B", "0 \u2192 50"}));
  // Two city headings and three staff rows; the member with order 1 adds no row.
  EXPECT_EQ(r.data_wood_pan_num, 5);
  EXPECT_EQ(r.report_no_one_num, 3);
  // Headings: the label 500 wide; a staff row's name ends at the separator; rows from y 70.
  const auto& kids = r.sp_a3->children();
  // Five rows of four children each, so kids[4 * n] starts row n, counted from 0: kids[5] is the
  // name in the first staff row and kids[16] starts the row of B.
  ASSERT_EQ(kids.size(), 20u);
  EXPECT_EQ(std::dynamic_pointer_cast<platform::text_field>(kids[1])->width(), 500);
  EXPECT_EQ(std::dynamic_pointer_cast<platform::text_field>(kids[5])->width(), 290);
  EXPECT_EQ(kids[0]->y(), 70);
  EXPECT_EQ(kids[16]->y(), 70 + 33 * 4);
  EXPECT_TRUE(shown_on(*r.sp_a10, r.pre_page_mc0));
  EXPECT_TRUE(shown_on(*r.sp_a10, r.next_page_mc0));
  EXPECT_TRUE(r.btn_ok_mc1->bound(platform::event_kind::tap, "army_grow_check_ok"));
}

TEST(Conscription, AfterGrowthTheCastlesEmptyDominationYieldsOneAndAnEndedOrderNothing) {
  game_fixture g;
  auto& r = report_game(g);
  // The castle of a new game holds 1 of every value: conscription takes it to 0.
  ASSERT_EQ(city_value(r.po_domi_a, r.po_domi_b, 0), 1);
  add_player_staff(r, 0, 8, 30, 40, 50);
  // City 5: a domination order takes it past 100, which ends the conscription there.
  set_domination(r, 5, 95);
  add_player_staff(r, 5, 51, 100, 40, 100);
  add_player_staff(r, 5, 51, 100, 40, 100);
  add_player_staff(r, 5, 8, 30, 40, 50);
  r.phase_two_3();
  // Checked between the two steps: the castle is already at 0 before the tap on OK brings the
  // conscription, so the single soldier below comes from the minimum and not from a domination of
  // 1.
  EXPECT_EQ(city_value(r.po_domi_a, r.po_domi_b, 0), 0);
  EXPECT_EQ(r.employees[7].action, 0);
  g.touch("btn_ok_mc1");
  EXPECT_EQ(troops_of(r.employees[4]), 1);
  EXPECT_EQ(troops_of(r.employees[7]), 0);
  // City 5 gets no heading either, because its one conscript lost the order in the step before.
  EXPECT_EQ(report_texts(r), (std::vector<std::string>{(*r.po_name)[0]->text(), "", "Staff 4", "0 \u2192 1"}));
}

TEST(Conscription, WithoutAConscriptRecruitingFollowsAtOnceAndOkHandsOnToIt) {
  {
    game_fixture g;
    auto& r = report_game(g);
    add_player_staff(r, 0, 3, 10, 10, 10);
    r.random.give_rolls({100});  // the recruiter finds nobody
    r.phase_two_4();
    EXPECT_TRUE(r.btn_ok_mc1->bound(platform::event_kind::tap, "summ_check_ok"));
    EXPECT_EQ(report_texts(r), std::vector<std::string>{r.no_staff});
  }
  {
    game_fixture g;
    auto& r = report_game(g);
    set_domination(r, 0, 50);
    add_player_staff(r, 0, 8, 10, 10, 10);
    add_player_staff(r, 0, 3, 10, 10, 10);
    // One roll is enough: it is meant for the recruiter, and the conscript's gain is worked out
    // from abilities and domination.
    r.random.give_rolls({100});
    r.phase_two_4();
    g.touch("btn_ok_mc1");
    EXPECT_EQ(plays_of(g, "ok_mp3"), 1);
    EXPECT_TRUE(r.btn_ok_mc1->bound(platform::event_kind::tap, "summ_check_ok"));
    EXPECT_EQ(report_texts(r), std::vector<std::string>{r.no_staff});
    // Still the single gain of 10 x 5, so going on to recruiting does not add the troops again.
    EXPECT_EQ(troops_of(r.employees[4]), 50);
  }
}
