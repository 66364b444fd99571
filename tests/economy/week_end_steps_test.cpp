#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "economy/report_test_support.hpp"
#include "economy/week_end_test_support.hpp"

using namespace report_test;
using week_end_test::week_end_game;
using texts = std::vector<std::string>;

namespace {

// The end of week 6 with something for every step: city 2 of low domination
// and disaster prevention, city 3 at full domination and prevention 100, a
// mover into city 3, a mover into the enemy's city 50, a scout of the empty
// city 51 and a staff member the DC cannot pay.
struct week_six : week_end_game {
  week_six() {
    enemy_everywhere();
    own(2, {10, 10, 40, 50, 10});
    own(3, {100, 5, 0, 100, 0});
    set(0, {100, 0, 0, 100, 0});
    r.week_num = 6;
    mover = add_staff(0, 1, 0, 100, 10, "Mover");
    refused = add_staff(0, 1, 0, 100, 10, "Refused");
    scout = add_staff(0, 1, 0, 100, 10, "Scout");
    costly = add_staff(0, 1, 0, 100, 5000, "Costly");
    staff(mover).battle_action = 1;
    staff(mover).targett = 3;
    staff(refused).battle_action = 1;
    staff(refused).targett = 50;
    staff(scout).battle_action = 2;
    staff(scout).targett = 51;
    staff(scout).dna_times = 2;
    staff(scout).dna_control = 1;
    pair_set(r.devilcoin_num_a, r.devilcoin_num_b, 1000, 100);
  }
  // Weekly roll 1 and centre 1 (cities 1 to 6): both cities are hit; city 2
  // riots on 1; the scout succeeds on 1.
  void give_the_weeks_rolls() { r.random.give_rolls({1, 1, 1, 1, 1, 1}); }

  double mover = 0, refused = 0, scout = 0, costly = 0;
};

const std::string arrow = " \u2192 ";

// The right sideways arrow offered.
bool scroll_arrow_offered(const game_root& r) { return shown_on(*r.sp_a5, r.move_arrow_r_mc); }

}  // namespace

TEST(WeekEnd, FromSixHundredEachReportShowsWhatItsStepDidSavesTheNextStepAndOkLeadsOn) {
  week_six w;
  auto& r = w.r;
  w.give_the_weeks_rolls();
  open(r, 6, 600);
  w.g.rt.advance(2000);

  // Disasters: both cities listed, the bad-event sound, 620 saved.
  EXPECT_EQ(texts_on(*r.sp_a3), (texts{r.text_disaster_app, (*r.po_name)[2]->text(), (*r.po_name)[3]->text()}));
  EXPECT_EQ(plays_of(w.g, "surprise_mp3"), 1);
  EXPECT_EQ(on_disk(w.g)["phase_num_2"], 620);
  EXPECT_EQ(week_end_test::prevention(r, 3), 99);
  EXPECT_TRUE(shown_on(*r.sp_a10, r.btn_ok_mc1));
  EXPECT_TRUE(shown_on(*r.sp_a10, r.next_page_mc0));
  EXPECT_TRUE(scroll_arrow_offered(r));
  EXPECT_EQ(r.sp_a3->y(), 0);
  w.g.touch("btn_ok_mc1");

  // Riots: city 2, the sound again, 630 saved.
  EXPECT_EQ(texts_on(*r.sp_a3), (texts{r.text_riots_app, (*r.po_name)[2]->text()}));
  EXPECT_EQ(plays_of(w.g, "surprise_mp3"), 2);
  EXPECT_EQ(on_disk(w.g)["phase_num_2"], 630);
  w.g.touch("btn_ok_mc1");

  // Moves and scouting: one row per order in list order, no sound, 640 saved.
  const std::string city3 = (*r.po_name)[3]->text(), city50 = (*r.po_name)[50]->text(),
                    city51 = (*r.po_name)[51]->text();
  EXPECT_EQ(texts_on(*r.sp_a3),
            (texts{r.text_move_and_scout, "Mover" + arrow + city3,
                   "Refused" + arrow + city50 + "  " + r.text_not_devil_po,
                   "Scout  " + city51 + "  " + r.text_scout + "  " + r.text_succeed}));
  EXPECT_EQ(plays_of(w.g, "surprise_mp3"), 2);
  EXPECT_EQ(on_disk(w.g)["phase_num_2"], 640);
  EXPECT_EQ(w.staff(w.mover).po, 3);
  // The scouted empty city has its garrison, counted in the city at once.
  EXPECT_EQ(r.po_man[51], r.po_staff_num[51]);
  EXPECT_EQ(r.employees.back().po, 51);
  EXPECT_EQ(r.employees.back().who, 2);
  w.g.touch("btn_ok_mc1");

  // Tax and salaries: the costly one leaves, phase 1 of the next week saved
  // with the locks counted down; no sound.
  const double tax = r.po_tax_total;
  EXPECT_EQ(texts_on(*r.sp_a3), (texts{r.text_tax, report_number(tax), r.text_salary, "5030",
                                       r.text_salary_is_not_enough, "Costly  " + r.text_leave}));
  EXPECT_FALSE(shown_on(*r.sp_a5, r.move_arrow_r_mc));
  const json saved = on_disk(w.g);
  EXPECT_EQ(saved["phase_num"], 1);
  EXPECT_EQ(saved["phase_num_2"], 100);
  EXPECT_EQ(saved["week_num"], 6);
  EXPECT_EQ(saved["employees_num"], 6 + r.po_staff_num[51]);  // the garrison of 51 stays
  EXPECT_EQ(week_end_test::dc(r), 1000 + tax - 30);
  EXPECT_EQ(r.employees[6].dna_times, 1);  // the scout, renumbered after the leaver
  EXPECT_EQ(r.employees[6].dna_control, 1);
  const int oks = plays_of(w.g, "ok_mp3");
  w.g.touch("btn_ok_mc1");

  // OK: the next week's banner, once; the locks are not counted again.
  EXPECT_EQ(plays_of(w.g, "ok_mp3"), oks + 1);
  EXPECT_EQ(r.week_num, 7);
  EXPECT_EQ(r.phase_bar_text0->text(), r.phase_text_mining);
  EXPECT_EQ(r.employees[6].dna_times, 1);
  EXPECT_EQ(r.employees[6].battle_action, 0);  // the week start clears the orders
  EXPECT_TRUE(r.sp_a3->children().empty());
  EXPECT_TRUE(r.sp_a5->children().empty());
  EXPECT_FALSE(controls_bound(r));
  EXPECT_EQ(on_disk(w.g)["week_num"], 7);
  EXPECT_EQ(r.random.given_left(), 0u);
}

TEST(WeekEnd, StepsWithNothingToReportPassStraightOnToTheTaxReportWithoutASound) {
  week_end_game w;
  auto& r = w.r;
  w.enemy_everywhere();
  w.own(4, {100, 10, 0, 100, 0});  // full domination: never at risk
  w.set(0, {100, 0, 0, 100, 0});
  r.random.give_rolls({11});  // no disaster: no centre drawn
  open(r, 6, 600);
  w.g.rt.advance(2000);
  EXPECT_EQ(texts_on(*r.sp_a3), (texts{r.text_tax, "200", r.text_salary, "0"}));
  EXPECT_TRUE(w.g.be.sounds.empty() || plays_of(w.g, "surprise_mp3") == 0);
  EXPECT_EQ(r.random.given_left(), 0u);
  EXPECT_EQ(r.phase_num, 1);
  EXPECT_EQ(on_disk(w.g)["phase_num_2"], 100);
  EXPECT_TRUE(shown_on(*r.sp_a10, r.next_page_mc0));
  EXPECT_FALSE(scroll_arrow_offered(r));
}

TEST(WeekEnd, AGameClosedAtAReportGoesOnWithTheNextStepAndNothingIsRolledMovedOrPaidTwice) {
  struct row {
    const char* closed_at;
    int oks;  // reports confirmed before the game is closed
    double phase, code;
  };
  const row rows[] = {
      {"the disaster report", 0, 6, 620},
      {"the riot report", 1, 6, 630},
      {"the moves report", 2, 6, 640},
      {"the tax report", 3, 1, 100},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.closed_at);
    week_six w;
    w.give_the_weeks_rolls();
    open(w.r, 6, 600);
    w.g.rt.advance(2000);
    for (int i = 0; i < row.oks; ++i) w.g.touch("btn_ok_mc1");
    const json closed = on_disk(w.g);
    ASSERT_EQ(closed["phase_num"], row.phase);
    ASSERT_EQ(closed["phase_num_2"], row.code);

    auto again = opened_again(w.g);
    auto& r = *again->root;
    r.random.give_rolls({1, 1, 1, 1, 1, 1});
    again->rt.advance(2000);
    const texts shown = texts_on(*r.sp_a3);
    // Prevention 100 is hit once (99); the mover moves once, at the moves step.
    EXPECT_EQ(week_end_test::prevention(r, 3), 99);
    EXPECT_EQ(r.employees[4].po, row.code == 620 ? 0 : 3);
    EXPECT_EQ(r.po_man[3], row.code == 620 ? 0 : 1);
    if (row.code == 620) {
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(shown.front(), r.text_riots_app);
      EXPECT_EQ(r.random.given_left(), 5u);  // the riot's roll only
    } else if (row.code == 630) {
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(shown.front(), r.text_move_and_scout);
      // The scout's roll, then the garrison of 51 made once from the draws that follow.
      EXPECT_EQ(r.po_man[51], r.po_staff_num[51]);
    } else if (row.code == 640) {
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(shown.front(), r.text_tax);
      EXPECT_EQ(r.random.given_left(), 6u);
      EXPECT_EQ(r.po_man[51], r.po_staff_num[51]);  // the saved garrison, not a second one
    } else {
      // The next week, with the DC, the leavers and the locks as saved.
      EXPECT_EQ(r.week_num, 7);
      EXPECT_EQ(r.devilcoin_num_b, closed["devilcoin_num_b"]);
      EXPECT_EQ(r.employees_num, 6 + r.po_staff_num[51]);
      EXPECT_EQ(r.employees[6].dna_times, 1);
      EXPECT_FALSE(contains(shown, r.text_tax));
    }
  }
}

TEST(WeekEnd, TenWeeksInARowMoveTheWeekOnOnceEachAndLeaveTheScreenAsTheyFoundIt) {
  week_end_game w(true);
  auto& r = w.r;
  w.enemy_everywhere();
  w.own(4, {100, 50, 0, 100, 0});  // 1,000 tax a week
  w.set(0, {100, 0, 0, 100, 0});
  w.add_staff(0, 1, 0, 100, 3000, "Dear");
  w.add_staff(0, 1, 0, 100, 100, "Cheap");
  pair_set(r.devilcoin_num_a, r.devilcoin_num_b, 5000, 100);
  r.week_num = 6;

  double dc = 5000;
  bool dear_stays = true;
  std::size_t nodes_at_banner = 0, bound_at_banner = 0;
  for (int week = 7; week <= 16; ++week) {
    SCOPED_TRACE(week);
    r.random.give_rolls({50});  // no disaster; nothing is at risk and nobody has an order
    open(r, 6, 600);
    w.g.rt.advance(2000);
    ASSERT_EQ(r.phase_num, 1);
    w.g.touch("btn_ok_mc1");

    // From the end of the list: the cheap one first, then the dear one while the DC reaches.
    dc += 1000;
    dc -= 100;
    if (dear_stays && dc < 3000) dear_stays = false;
    if (dear_stays) dc -= 3000;
    EXPECT_EQ(r.week_num, week);
    EXPECT_EQ(week_end_test::dc(r), dc);
    EXPECT_EQ(r.no_one_num, dear_stays ? 5 : 4);
    EXPECT_EQ(r.phase_bar_text0->text(), r.phase_text_mining);
    std::size_t nodes = 0;
    platform::walk(r.shared_from_this(), [&](platform::display_object&) { ++nodes; });
    const std::size_t bound = bound_nodes(r).size();
    if (week == 7) {
      nodes_at_banner = nodes;
      bound_at_banner = bound;
    } else {
      EXPECT_EQ(nodes, nodes_at_banner);
      EXPECT_EQ(bound, bound_at_banner);
    }
    EXPECT_EQ(r.random.given_left(), 0u);
  }
  EXPECT_FALSE(dear_stays);
}

TEST(WeekEnd, AScoutOfAnEmptyCityAsksForItsGarrisonAndASecondScoutThereFindsItManned) {
  week_end_game w;
  auto& r = w.r;
  w.enemy_everywhere();
  w.set(0, {100, 0, 0, 100, 0});
  for (int i = 0; i < 2; ++i) {
    const double scout = w.add_staff(0, 1, 0, 100, 0, "Scout " + std::to_string(i));
    w.staff(scout).battle_action = 2;
    w.staff(scout).targett = 70;
  }
  // The first scout's roll, then the garrison's draws (name, troops, a spread
  // and an add per ability, a talent of the city's lowest rank), then the
  // second scout's roll.
  const std::array<double, 17> lowest_rank = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5};
  double talent = 0;
  for (const auto& t : r.talent_list) {
    if (talent_open_to_enemy_draw(t) && t.rank == lowest_rank[static_cast<std::size_t>(r.po_battle_lv[70])]) {
      talent = t.no;
      break;
    }
  }
  ASSERT_NE(talent, 0);
  r.random.give_rolls({11, 1});
  for (double k = 1; k <= r.po_staff_num[70]; ++k) {
    r.random.give_rolls({1, 1, 1, 1, 1, 1, 1, 1});
    r.random.give_fractions({(talent - 0.5) / 150});
  }
  r.random.give_rolls({1});
  open(r, 6, 600);
  w.g.rt.advance(2000);
  EXPECT_EQ(r.random.given_left(), 0u);
  EXPECT_EQ(r.po_man[70], r.po_staff_num[70]);  // one garrison
  EXPECT_EQ(r.po_scout[70], 3);
  const std::string city = (*r.po_name)[70]->text();
  const std::string succeeded = "  " + city + "  " + r.text_scout + "  " + r.text_succeed;
  EXPECT_EQ(texts_on(*r.sp_a3), (texts{r.text_move_and_scout, "Scout 0" + succeeded, "Scout 1" + succeeded}));
}
