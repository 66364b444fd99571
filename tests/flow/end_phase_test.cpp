/*
 * Presses END on the screens of phases 2, 4 and 5 and checks what is taken down, which step comes
 * next and what the store then holds. A test builds its own game_fixture, brings it to a screen
 * with at_screen, sets the fields the case depends on and then touches btn_end_mc0. Checks made
 * straight after the touch see what END did by itself; those after advance(2000) see the screen
 * that follows. Two tests differ: one calls end_phase directly where it must change nothing, and
 * one opens the saved game in a second fixture and compares the two states.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "flow/phase_test_support.hpp"
#include "platform/random.hpp"

using namespace phase_test;

namespace {

using calls = std::vector<std::string>;
constexpr platform::event_kind touch_kinds[] = {platform::event_kind::press, platform::event_kind::release,
                                               platform::event_kind::tap};

// One bound kind is enough for true, so EXPECT_FALSE(answers(...)) demands that press, release and
// tap are all unbound, whatever their keys.
bool answers(const platform::display_object& n) {
  return std::any_of(std::begin(touch_kinds), std::end(touch_kinds), [&](auto k) { return n.has_handlers(k); });
}

// A menu entry as the menus of phases 4 and 5 lay it: a cover named by its
// code on sp_a3, its handler bound on a tap.
clip_ptr menu_cover(game_root& r, const std::string& name, const std::string& key) {
  auto c = platform::clip::create_empty(name);
  // The handler is empty because the tests only look at whether it is still bound, never at what a
  // tap does.
  c->bind(platform::event_kind::tap, key, [](const platform::event&) {});
  r.sp_a3->add_child(c);
  return c;
}

// The game at a phase's screen once the driver has opened it: the top bar,
// the world-map button and the screen code's tool buttons (END among them).
void at_screen(game_fixture& g, double phase, double code) {
  opened_at(g, phase, code);
  g.root->add_tool_btn();
}

// Searches the whole sound log of the fixture, so a sound played before END counts too.
bool played(const game_fixture& g, const std::string& asset) {
  return std::any_of(g.be.sounds.begin(), g.be.sounds.end(),
                     [&](const platform::sound_log_entry& e) { return e.op == "play" && e.asset == asset; });
}

// The four tool buttons must have no parent at all and answer no touch; the world-map button is
// only checked to be off sp_wmap_1 and without a tap handler.
void tool_buttons_gone(const game_root& r) {
  for (const auto& b : {r.btn_end_mc0, r.btn_menu_mc0, r.btn_map_mc0, r.btn_staff_mc0}) {
    EXPECT_EQ(b->parent(), nullptr) << b->name();
    EXPECT_FALSE(answers(*b)) << b->name();
  }
  EXPECT_FALSE(shown_on(*r.sp_wmap_1, r.btn_wmap_mc0));
  EXPECT_FALSE(r.btn_wmap_mc0->has_handlers(platform::event_kind::tap));
}

// sp_a10 is left out on purpose: it carries the phase banner, which is up right after END in the
// cases that use this check.
void layers_empty(const game_root& r) {
  for (const auto& l : {r.sp_a2, r.sp_a3, r.sp_a4, r.sp_a5}) EXPECT_EQ(l->num_children(), 0u);
}

}  // namespace

TEST(EndPhase, OnTheCommandBoardItStartsTheResearchReportAtOnceWithoutABannerAndSaves) {
  game_fixture g;
  at_screen(g, 2, 200);
  auto& r = *g.root;
  r.employees[1].action = 4;  // a researcher: the research report shows
  ASSERT_TRUE(shown_on(*r.sp_a10, r.btn_end_mc0));
  // The board's covers: headers, rows and talent cells.
  std::vector<clip_ptr> covers;
  // The covers are collected before END, so the same objects can still be checked once the board
  // has been taken down. Empty slots in the lists are skipped.
  for (const auto* list : {&r.board_cover, &r.wood_pan_cover_mc_arr, &r.talent_cover_arr})
    for (const auto& c : *list)
      if (c) covers.push_back(c);
  // Guards the loop after the touch: if no cover answered beforehand, finding them silent
  // afterwards would prove nothing.
  ASSERT_TRUE(std::any_of(covers.begin(), covers.end(), [](const clip_ptr& c) { return answers(*c); }));
  g.touch("btn_end_mc0");
  for (const auto& c : covers) EXPECT_FALSE(answers(*c)) << c->name();
  // The research report is up and has saved the next step's code.
  EXPECT_EQ(r.phase_num, 2);
  EXPECT_EQ(r.phase_num_2, 230);
  EXPECT_TRUE(r.btn_ok_mc1->bound(platform::event_kind::tap, "equ_tech_check_ok"));
  // Stops the test before children()[2] could read past the end; the cast after it gives null if
  // the third child is not a text field.
  ASSERT_GE(r.sp_a3->num_children(), 3u);
  auto heading = std::dynamic_pointer_cast<platform::text_field>(r.sp_a3->children()[2]);
  ASSERT_TRUE(heading);
  EXPECT_EQ(heading->text(), r.city_armed_technology);
  EXPECT_FALSE(shown_on(*r.sp_a10, r.phase_bar_mc));
  EXPECT_TRUE(played(g, r.battle_outcome_sound->asset()));
  EXPECT_EQ(r.sp_sc->asset(), r.battle_outcome_sound->asset());
  tool_buttons_gone(r);
  // sp_a3 is missing here because the report itself stands on it, which is also why layers_empty
  // is not used.
  for (const auto& l : {r.sp_a2, r.sp_a4, r.sp_a5}) EXPECT_EQ(l->num_children(), 0u);
  const json saved = on_disk(g);
  EXPECT_EQ(saved["phase_num"], 2);
  EXPECT_EQ(saved["phase_num_2"], 230);
  // No pause follows: the report waits for its OK.
  g.rt.advance(2000);
  EXPECT_TRUE(r.btn_ok_mc1->bound(platform::event_kind::tap, "equ_tech_check_ok"));
}

TEST(EndPhase, OnTheOrdersMenuWithoutBattlesItOpensPhaseFiveWithItsBanner) {
  game_fixture g;
  at_screen(g, 4, 400);
  auto& r = *g.root;
  std::vector<clip_ptr> entries;
  for (const char* n : {"ba01", "ba02", "ba03", "ba04"}) entries.push_back(menu_cover(r, n, "order_decide"));
  r.enemy_atk_time = 2;  // an assault scheduled: no random attack
  g.touch("btn_end_mc0");
  for (const auto& e : entries) EXPECT_FALSE(answers(*e)) << e->name();
  tool_buttons_gone(r);
  layers_empty(r);
  EXPECT_EQ(r.battle_report_city_num, 0);
  EXPECT_EQ(r.phase_num, 5);
  EXPECT_EQ(r.phase_num_2, 500);
  EXPECT_EQ(r.phase_bar_text0->text(), r.phase_text_dna);
  EXPECT_TRUE(shown_on(*r.sp_a10, r.phase_bar_mc));
  const json saved = on_disk(g);
  EXPECT_EQ(saved["phase_num"], 5);
  EXPECT_EQ(saved["phase_num_2"], 500);
  // The banner goes up at once, but the menu is looked for only after the clock has moved on.
  g.rt.advance(2000);
  EXPECT_TRUE(platform::find_shown(g.root, "da01"));  // the menu
}

TEST(EndPhase, OnTheOrdersMenuWithABattleOrderTheBattlesAreDueAndTheListIsSaved) {
  game_fixture g;
  at_screen(g, 4, 400);
  auto& r = *g.root;
  r.enemy_atk_time = 1;
  // Entries of no_one_arr are positions in employees, so the order is given to the staff member
  // found there.
  auto& m = r.employees[static_cast<std::size_t>(r.no_one_arr[2])];
  m.battle_action = 3;
  m.targett = 48;
  g.touch("btn_end_mc0");
  EXPECT_EQ(r.phase_num, 4);
  EXPECT_EQ(r.phase_num_2, 460);
  // The list of battle cities counts from 1: one order against city 48 gives a count of 1 and the
  // city in battle_po[1], not in battle_po[0].
  EXPECT_EQ(r.battle_report_city_num, 1);
  EXPECT_EQ(r.battle_po.at(1), 48);
  EXPECT_EQ(r.phase_bar_text0->text(), r.phase_text_battle_start);
  const json saved = on_disk(g);
  EXPECT_EQ(saved["phase_num_2"], 460);
  EXPECT_EQ(saved["battle_report_city_num"], 1);
  EXPECT_EQ(saved["battle_po"][1], 48);
  g.rt.advance(2000);
  EXPECT_TRUE(battle_board_shown(r, 48));
  EXPECT_EQ(r.message_text7->text(), r.text_invade_battle);
  EXPECT_TRUE(tool_bar_gone(r));
}

// Counts the draws without a counter: a second source with the same seed is moved on by the
// expected number, and then the next value of both must agree. For -1 both have made 100 draws and
// the 101st is compared; for 0 and 1 END may draw nothing, so the very first values are compared.
TEST(EndPhase, ASeededEndOfTheOrdersPhaseWithoutAnAssaultDrawsExactlyOneHundredRolls) {
  for (double atk_time : {-1.0, 0.0, 1.0}) {
    SCOPED_TRACE(atk_time);
    game_fixture g;
    at_screen(g, 4, 400);
    auto& r = *g.root;
    r.enemy_atk_time = atk_time;
    // Seeded after at_screen, so that draws made while the screen opens do not count, and the
    // clock is not advanced afterwards for the same reason.
    r.random.seed(2024);
    g.touch("btn_end_mc0");
    platform::random_source same(2024);
    if (atk_time == -1) {
      for (int i = 0; i < 100; ++i) same.fraction();
    }
    EXPECT_EQ(r.random.fraction(), same.fraction());
  }
}

TEST(EndPhase, OnThePhaseFiveMenuItTakesTheMenuDownAndOpensTheEndOfTheWeek) {
  for (double rank_yn : {0.0, 1.0}) {
    SCOPED_TRACE(rank_yn);
    game_fixture g;
    at_screen(g, 5, 500);
    auto& r = *g.root;
    r.rank_yn = rank_yn;
    std::vector<clip_ptr> entries;
    for (int k = 1; k <= 7; ++k) entries.push_back(menu_cover(r, "da0" + std::to_string(k), "order_decide_dna"));
    // Only with rank_yn 0 are da08, the rank board and its text laid out. With 1 they are never
    // added here, and the checks below must hold all the same.
    if (rank_yn == 0) {
      entries.push_back(menu_cover(r, "da08", "rank_game_act"));
      r.sp_a3->add_child(r.rank_board_mc0);
      r.sp_a3->add_child(r.rank_text1);
    }
    for (const auto& [block, key] : {std::pair{r.race_block_mc0, "show_race"}, {r.talent_block_mc0, "show_talent"}}) {
      block->bind(platform::event_kind::tap, key, [](const platform::event&) {});
      r.sp_a3->add_child(block);
    }
    g.touch("btn_end_mc0");
    for (const auto& e : entries) EXPECT_FALSE(answers(*e)) << e->name();
    for (const auto& b : {r.race_block_mc0, r.talent_block_mc0, r.rank_board_mc0}) {
      EXPECT_FALSE(answers(*b)) << b->name();
      EXPECT_EQ(b->parent(), nullptr) << b->name();
    }
    EXPECT_EQ(r.rank_text1->parent(), nullptr);
    tool_buttons_gone(r);
    layers_empty(r);
    EXPECT_EQ(r.phase_num, 6);
    EXPECT_EQ(r.phase_num_2, 600);
    EXPECT_EQ(r.phase_bar_text0->text(), r.phase_text_end);
    EXPECT_EQ(on_disk(g)["phase_num_2"], 600);
    g.rt.advance(2000);
    // The week's end runs: with only the castle held its steps pass on to the tax report.
    EXPECT_TRUE(r.btn_ok_mc1->bound(platform::event_kind::tap, "tax_salary_check_ok"));
    // END saved 6 and 600, yet the phase is already 1 while the tax report still waits for its OK.
    EXPECT_EQ(r.phase_num, 1);
  }
}

TEST(EndPhase, OutsideTheThreePhasesThatShowEndItDoesNothing) {
  game_fixture g;
  at_screen(g, 6, 600);  // the week's end, at its tax report
  auto& r = *g.root;
  const json before = on_disk(g);
  const double code = r.phase_num_2;
  const std::size_t sounds = g.be.sounds.size();
  // Called directly rather than through the button, so the phase check inside end_phase is what is
  // tested. Code, sound log and store must all stay as they were.
  r.end_phase();
  EXPECT_EQ(r.phase_num_2, code);
  EXPECT_EQ(g.be.sounds.size(), sounds);
  EXPECT_EQ(on_disk(g), before);
}

TEST(EndPhase, AGameClosedRightAfterEndOpensAgainAtTheStepEndSaved) {
  struct row {
    const char* what;
    double phase, code;
    bool battle_order;
    double next_phase, next_code;
    // Called by the driver when the game opens again; for the week's end, the
    // key its report's OK is bound under (with only the castle held its steps
    // pass on to the tax report).
    const char* handler;
    // Where true, the OK button is expected to be bound under handler once the clock has run.
    bool report;
  };
  const row rows[] = {
      {"the orders phase with a battle order", 4, 400, true, 4, 460, "phase_four_battle_1", false},
      {"the orders phase without battles", 4, 400, false, 5, 500, "phase_five_1", false},
      {"the phase-five menu", 5, 500, false, 6, 600, "tax_salary_check_ok", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    game_fixture g;
    at_screen(g, row.phase, row.code);
    auto& r = *g.root;
    // With 1 END draws no random numbers, as the seeded test shows, so chance cannot change the
    // next step of a row.
    r.enemy_atk_time = 1;
    if (row.battle_order) {
      auto& m = r.employees[static_cast<std::size_t>(r.no_one_arr[1])];
      m.battle_action = 3;
      m.targett = 48;
    }
    g.touch("btn_end_mc0");
    // Taken from memory before the clock moves, so equality with the reopened game shows that
    // END's save held every field the dump covers.
    const json closed = dump_saved_state(r);
    auto again = opened_again(g);
    auto& a = *again->root;
    // Compared before the clock runs, because the opened step may move on: the row that ends at 6
    // and 600 goes on to phase 1.
    EXPECT_EQ(a.phase_num, row.next_phase);
    EXPECT_EQ(a.phase_num_2, row.next_code);
    EXPECT_EQ(dump_saved_state(a), closed);
    again->rt.advance(2000);
    if (row.report) EXPECT_TRUE(a.btn_ok_mc1->bound(platform::event_kind::tap, row.handler));
    if (row.battle_order) {
      EXPECT_TRUE(battle_board_shown(a, 48));
      EXPECT_EQ(a.battle_report_city_num, 1);
      EXPECT_EQ(a.battle_po.at(1), 48);
    }
  }
}
