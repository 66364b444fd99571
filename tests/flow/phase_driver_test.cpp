#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/load_game.hpp"
#include "flow/phase_test_support.hpp"
#include "support/staff_records.hpp"

using namespace phase_test;

namespace {

// The command phase's result steps and the key their report's OK is bound
// under. With these orders given (research, business, forced conscription and
// recruiting, one staff member each) every step has something to report.
struct report_step {
  double code;
  const char* ok_key;
};
const report_step report_steps[] = {
    {220, "equ_tech_check_ok"}, {230, "city_grow_check_ok"}, {240, "army_grow_check_ok"}, {250, "summ_check_ok"}};

void give_report_orders(game_root& r) {
  r.employees[1].action = 4;
  r.employees[2].action = 1;
  r.employees[3].action = 8;
  varden_monster m = r.employees[3];
  m.action = 3;
  test_support::join_staff(r, m);
  r.employees_count();
}

const char* report_ok_key(double phase, double code) {
  // The week's end with only the castle held and no orders: every step
  // passes on to the tax report.
  if (phase == 6) return "tax_salary_check_ok";
  for (const auto& s : report_steps) {
    if (phase == 2 && s.code == code) return s.ok_key;
  }
  return nullptr;
}

}  // namespace

TEST(PhaseDriver, TheFirstRunOfANewGameStartsWeekOneAndSavesPhaseOneCode100) {
  game_fixture g;
  g.to_new_game_map();  // START, the intro pages and the 4 s pause: the driver runs
  auto& r = *g.root;
  EXPECT_EQ(r.week_num, 1);
  const json saved = on_disk(g);
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["week_num"], 1);
  EXPECT_EQ(saved["phase_num"], 1);
  EXPECT_EQ(saved["phase_num_2"], 100);
  EXPECT_EQ(r.phase_bar_text0->text(), "Mining Phase");
  EXPECT_EQ(r.week_text0->text(), "1");
  EXPECT_EQ(r.devilpower_text0->text(), "20");
  g.rt.advance(2000);
  EXPECT_EQ(r.week_num, 1);
}

TEST(PhaseDriver, EachScreenCodeShowsItsBannerAndTwoSecondsLaterCallsExactlyItsHandler) {
  struct row {
    double phase, battle_now;
    std::vector<double> codes;
    const char* banner;
    const char* handler;
    bool wmap_button, tool_bar;
  };
  const row rows[] = {
      {1, 0, {100}, "Mining Phase", "phase_one_1", false, true},
      {2, 0, {200, 210}, "Command Phase", "phase_two_1", true, true},
      // The reports: their handler shows the report with its OK (report_steps).
      {2, 0, {220}, "Command Phase", "phase_two_2", false, true},
      {2, 0, {230}, "Command Phase", "phase_two_3", false, true},
      {2, 0, {240}, "Command Phase", "phase_two_4", false, true},
      {2, 0, {250}, "Command Phase", "phase_two_5", false, true},
      {4, 0, {400, 410, 420, 430, 440, 450}, "Orders Phase", "phase_four_1", true, true},
      {4, 0, {460}, "Battle Phase", "phase_four_battle_1", false, false},
      {4, 1, {431, 432, 433, 434, 435, 436, 4370, 4371, 43721, 43722, 4373, 439}, "Battle Phase",
       "phase_four_battle_1", false, false},
      {5, 0, {500, 511, 512, 521, 522, 531, 533, 541, 551, 552, 561, 571, 580, 591}, "Development Phase",
       "phase_five_1", true, true},
      {6, 0, {600}, "End of the Week", "phase_six_1", false, true},
      {6, 0, {620}, "End of the Week", "phase_six_2", false, true},
      {6, 0, {630}, "End of the Week", "phase_six_3", false, true},
      {6, 0, {640}, "End of the Week", "phase_six_4", false, true},
  };
  for (const auto& row : rows) {
    for (double code : row.codes) {
      SCOPED_TRACE(std::to_string(static_cast<int>(row.phase)) + "/" + std::to_string(static_cast<int>(code)) +
                   " battle_now " + std::to_string(static_cast<int>(row.battle_now)));
      game_fixture g;
      ready(g);
      auto& r = *g.root;
      const char* ok_key = report_ok_key(row.phase, code);
      if (ok_key) give_report_orders(r);
      const bool battle = std::string(row.handler) == "phase_four_battle_1";
      if (battle) give_battle(r);
      open(r, row.phase, code, row.battle_now);
      EXPECT_EQ(r.phase_bar_text0->text(), row.banner);
      EXPECT_TRUE(shown_on(*r.sp_a10, r.phase_bar_mc));
      EXPECT_TRUE(shown_on(*r.sp_a10, r.phase_bar_text0));
      EXPECT_TRUE(tool_bar_shown(r));
      const json saved = on_disk(g);
      ASSERT_TRUE(saved.is_object());
      EXPECT_EQ(saved["phase_num"], row.phase);
      EXPECT_EQ(saved["phase_num_2"], code);
      g.rt.advance(1999);
      EXPECT_EQ(r.btn_ok_mc1->parent(), nullptr);
      g.rt.advance(1);
      if (ok_key) {
        EXPECT_TRUE(shown_on(*r.sp_a10, r.btn_ok_mc1));
        EXPECT_TRUE(r.btn_ok_mc1->bound(platform::event_kind::tap, ok_key));
      } else {
        expect_handler_ran(r, row.handler);
      }
      EXPECT_EQ(r.phase_bar_mc->parent(), nullptr);
      EXPECT_EQ(r.phase_bar_text0->parent(), nullptr);
      EXPECT_EQ(wmap_button_shown(r), row.wmap_button);
      if (row.tool_bar) EXPECT_TRUE(tool_bar_shown(r));
      else EXPECT_TRUE(tool_bar_gone(r));
      EXPECT_FALSE(r.timer20->bound("phase_ready_3"));
      // The battle board stands 2 s on timer20 before the formation choice.
      EXPECT_EQ(r.timer20->running(), battle);
      g.rt.advance(10000);
      if (ok_key) EXPECT_TRUE(r.btn_ok_mc1->bound(platform::event_kind::tap, ok_key));
    }
  }
}

TEST(PhaseDriver, AStepWithoutAHandlerLeavesTheTopBarAloneAndSavesNothing) {
  struct row {
    double phase, code, battle_now;
    const char* banner;
  };
  const row rows[] = {
      {3, 300, 0, "Diplomacy Phase"},  // never entered in play
      {6, 610, 0, "End of the Week"},  // disasters being worked out, never saved
      {2, 260, 0, "Command Phase"},    // no such code
      {4, 4370, 0, "Battle Phase"},    // a battle step while no battle is on
      {6, 100, 0, "End of the Week"},  // a code of another phase
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.phase) + "/" + std::to_string(row.code));
    game_fixture g;
    ready(g);
    auto& r = *g.root;
    open(r, row.phase, row.code, row.battle_now);
    EXPECT_EQ(r.phase_bar_text0->text(), row.banner);
    // A change after the driver's save reaches the store only with another save.
    r.devilpower_num_b -= 5;
    g.rt.advance(2000);
    EXPECT_TRUE(tool_bar_shown(r));
    EXPECT_EQ(r.phase_bar_mc->parent(), nullptr);
    EXPECT_EQ(r.phase_bar_text0->parent(), nullptr);
    EXPECT_FALSE(wmap_button_shown(r));
    // A step the load would refuse is never written over the last save.
    const json disk = on_disk(g);
    if (is_saved_step(row.phase, row.code)) EXPECT_EQ(disk["devilpower_num_b"], 0);
    else EXPECT_TRUE(disk.is_null());
  }
}

TEST(PhaseDriver, AHandlerThatMovesTheStepOnIsNotFollowedByASecondHandler) {
  // Each report sets the step that would call another handler and waits for
  // its OK: the driver does not go on to the next step's handler.
  struct row {
    double phase, code;
    double next_phase, next_code;
    const char* handler;
  };
  const row rows[] = {
      {2, 220, 2, 230, "phase_two_2"}, {2, 230, 2, 240, "phase_two_3"}, {2, 240, 2, 250, "phase_two_4"},
      {2, 250, 4, 400, "phase_two_5"}, {6, 600, 1, 100, "phase_six_1"}, {6, 620, 1, 100, "phase_six_2"},
      {6, 630, 1, 100, "phase_six_3"}, {6, 640, 1, 100, "phase_six_4"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.handler);
    game_fixture g;
    ready(g);
    auto& r = *g.root;
    const char* ok_key = report_ok_key(row.phase, row.code);
    ASSERT_TRUE(ok_key);
    give_report_orders(r);
    open(r, row.phase, row.code);
    g.rt.advance(2000);
    EXPECT_TRUE(r.btn_ok_mc1->bound(platform::event_kind::tap, ok_key));
    EXPECT_EQ(r.phase_num, row.next_phase);
    EXPECT_EQ(r.phase_num_2, row.next_code);
    g.rt.advance(10000);
    EXPECT_TRUE(r.btn_ok_mc1->bound(platform::event_kind::tap, ok_key));
    EXPECT_EQ(r.phase_num, row.next_phase);
    EXPECT_EQ(r.phase_num_2, row.next_code);
    EXPECT_FALSE(orders_menu_shown(r));
  }
}

TEST(PhaseDriver, AHandlerMayOpenTheNextPhaseAtOnceWithItsOwnBannerAndPause) {
  game_fixture g;
  ready(g);
  auto& r = *g.root;
  // A recruiting step with nobody recruiting sets 4/400 and opens phase 4 at once.
  open(r, 2, 250);
  g.rt.advance(2000);
  EXPECT_EQ(r.phase_bar_text0->text(), "Orders Phase");
  EXPECT_TRUE(shown_on(*r.sp_a10, r.phase_bar_mc));
  EXPECT_EQ(on_disk(g)["phase_num"], 4);
  EXPECT_EQ(on_disk(g)["phase_num_2"], 400);
  g.rt.advance(2000);
  expect_handler_ran(r, "phase_four_1");
}

TEST(PhaseDriver, TheWorldMapButtonAddedWhenAlreadyThereIsThereOnceAndBoundOnce) {
  game_fixture g;
  ready(g);
  auto& r = *g.root;
  r.show_wmap_btn();
  const std::size_t children = r.sp_wmap_1->num_children();
  open(r, 2, 200);
  g.rt.advance(2000);
  EXPECT_EQ(r.sp_wmap_1->num_children(), children);
  EXPECT_TRUE(wmap_button_shown(r));
  EXPECT_EQ(r.btn_wmap_mc0->x(), 10);
  EXPECT_EQ(r.btn_wmap_mc0->y(), 430);
}

TEST(PhaseDriver, TheBannerLiesAcrossTheMiddleAboveTheTopBar) {
  game_fixture g;
  ready(g);
  auto& r = *g.root;
  open(r, 5, 500);
  EXPECT_EQ(r.phase_bar_mc->x(), 0);
  EXPECT_EQ(r.phase_bar_mc->y() + r.phase_bar_mc->height() / 2, 240);
  EXPECT_GT(r.sp_a10->child_index(r.phase_bar_mc.get()), r.sp_a10->child_index(r.devilpower_text0.get()));
  EXPECT_GT(r.sp_a10->child_index(r.phase_bar_text0.get()), r.sp_a10->child_index(r.phase_bar_mc.get()));
  const auto& f = r.phase_bar_text0->format();
  EXPECT_EQ(f.size, 40);
  EXPECT_TRUE(f.bold);
  EXPECT_EQ(f.color, 0x000000u);
  EXPECT_EQ(r.phase_bar_text0->effective_alignment(), platform::align::center);
  EXPECT_FALSE(r.phase_bar_text0->selectable());
}
