// DNA breeding on screen: the parent picks, the pair's save, the stake across
// a reload, the roll with its newborn and the reveal of candidate 3.
#include <gtest/gtest.h>

#include "flow/phase_test_support.hpp"
#include "staff/phase_five_support.hpp"

namespace {

using namespace five_test;
using platform::event_kind;

// The staff of rows 1 and 2 made the race and talent of leaders 1 and 2
// (race 1 of rank 5 with talent 71, race 2 of rank 2 with talent 72).
void leaders_on_rows_1_and_2(game_root& r) {
  // A row number is not a staff number: no_one_arr turns the row into the index used in employees,
  // so the change lands on whoever stands in that row.
  auto& a = r.employees[static_cast<std::size_t>(r.no_one_arr[1])];
  auto& b = r.employees[static_cast<std::size_t>(r.no_one_arr[2])];
  a.sortt = 1;
  a.talent_1 = 71;
  b.sortt = 2;
  b.talent_1 = 72;
}

// From the menu: breeding, its hint closed, the staff of rows 1 and 2 picked as parents.
void pick_pair(game_fixture& g) {
  auto& r = *g.root;
  leaders_on_rows_1_and_2(r);
  g.touch("da01");
  r.remove_message();
  // The order of the touches sets the roles: the first row becomes parent 1 and the second parent
  // 2.
  touch_left(g, "emp[1]");
  touch_left(g, "emp[2]");
}

TEST(Breeding, AParentIsPickedOnceAndASecondTouchOnItShowsTheBreedingHint) {
  game_fixture g;
  auto& r = at_menu(g);
  const double locked = r.no_one_arr[4];
  // The staff in row 4 must have a number above 3, so that the lock set next does not fall on
  // employees 0 to 3.
  ASSERT_GT(locked, 3);
  r.employees[static_cast<std::size_t>(locked)].dna_control = 1;  // its row does not answer
  g.touch("da01");
  r.remove_message();
  touch_left(g, "emp[4]");
  // inchoose counts the parents picked so far: a locked row leaves it at 0, and a repeated touch
  // on a picked row leaves it at 1.
  EXPECT_EQ(r.inchoose, 0);
  const double first = r.no_one_arr[1], second = r.no_one_arr[2];
  touch_left(g, "emp[1]");
  EXPECT_EQ(r.inchoose, 1);
  EXPECT_EQ(scratch_at(r.game_array4, 1), first);
  EXPECT_EQ(r.wood_pan_red_mc0->parent(), r.sp_a3.get());
  touch_left(g, "emp[1]");
  ASSERT_TRUE(r.sp_hint);
  EXPECT_EQ(r.hint_text->text(), r.message_text_of("da01"));
  r.remove_message();
  EXPECT_EQ(r.inchoose, 1);
  touch_left(g, "emp[2]");
  // Slots 1 and 2 of game_array4 hold the staff numbers of the parents in the order picked, not
  // their rows.
  EXPECT_EQ(scratch_at(r.game_array4, 2), second);
  EXPECT_EQ(r.message_text2->text(), r.text_dna_control_dsc);
  EXPECT_FALSE(shown_on(*r.sp_a10, r.btn_cancel_mc1));
  // CANCEL of the pair: the list again, nothing locked or spent.
  g.touch("btn_cancel_mc0");
  EXPECT_EQ(r.phase_num_2, 511);
  EXPECT_EQ(r.inchoose, 0);
  // Picking alone changes nothing on the staff: the lock and the use of breeding are written when
  // the pair is confirmed with btn_ok_mc3.
  EXPECT_EQ(r.employees[static_cast<std::size_t>(first)].dna_control, 0);
  EXPECT_EQ(r.phase_5_times[1], 0);
  EXPECT_TRUE(shown_on(*r.sp_a10, r.btn_cancel_mc1));
}

TEST(Breeding, ThePairIsSavedWithTheParentsLockedAndAStakeIsNeverSaved) {
  game_fixture g;
  auto& r = at_menu(g, 10, 40);
  pick_pair(g);
  g.touch("btn_ok_mc3");
  EXPECT_EQ(r.phase_num_2, 512);
  EXPECT_EQ(r.board_cell_arr[1][1]->text(), "3%");
  EXPECT_EQ(r.board_cell_arr[2][1]->text(), "3%");
  EXPECT_EQ(r.board_cell_arr[3][1]->text(), "15%");
  EXPECT_EQ(r.board_cell_arr[3][6]->text(), "?");
  // The save is written on entering 512, before any DP can be staked, which is why the reload
  // below finds the full 40 DP.
  EXPECT_EQ(phase_test::on_disk(g)["phase_num_2"], 512);
  // Each touch stakes 1 DP and adds 3 points to the rate: five of them leave 40 - 5 = 35 DP and
  // lift candidate 1 from 3 to 18 %.
  for (int i = 0; i < 5; ++i) g.touch("arrow_u_mc0");
  EXPECT_EQ(dp(r), 35);
  EXPECT_EQ(r.board_cell_arr[1][1]->text(), "18%");

  auto again = phase_test::opened_again(g);
  again->rt.advance(2000);
  auto& a = *again->root;
  // A game saved in 512 resumes at the menu, so the pair stays locked and breeding stays used
  // although no roll was made.
  EXPECT_EQ(a.phase_num_2, 500);
  EXPECT_EQ(dp(a), 40);
  EXPECT_EQ(a.employees[static_cast<std::size_t>(r.no_one_arr[1])].dna_control, 1);
  EXPECT_EQ(a.employees[static_cast<std::size_t>(r.no_one_arr[2])].dna_times, 2);
  EXPECT_EQ(a.phase_5_times[1], 1);
  EXPECT_EQ(std::static_pointer_cast<platform::clip>(on_menu(a, "da01"))->asset(), "wood_pan_300_cover1");
}

TEST(Breeding, ASuccessfulRollMakesTheNewbornLastAtTheCastleAndRevealsCandidate3) {
  game_fixture g;
  auto& r = at_menu(g, 10, 40);
  // The counts are taken before the pair is picked, so that the newborn shows as exactly one more
  // at the castle and on the staff.
  const double castle = r.po_man[0];
  const double staff = r.employees_num;
  pick_pair(g);
  g.touch("btn_ok_mc3");
  // 29 DP: candidate 3 at 15 + 87 = 102 %.
  for (int i = 0; i < 2; ++i) g.touch("arrow_uu_mc0");
  // Two touches of 10 DP and nine of 1 DP make the 29; the rate shown is not capped at 100.
  for (int i = 0; i < 9; ++i) g.touch("arrow_u_mc0");
  EXPECT_EQ(r.board_cell_arr[3][1]->text(), "102%");
  touch_left(g, "dna[3]");
  EXPECT_EQ(r.lock_num_1, 3);
  // The arrow loses its handler while the roll awaits confirmation, so the stake cannot change
  // under the chosen candidate; cancelling binds it again.
  EXPECT_FALSE(r.arrow_u_mc0->bound(event_kind::tap, "dp_add_1"));
  // Cancel keeps the stake; then the same candidate again.
  g.touch("btn_cancel_mc0");
  EXPECT_EQ(dp(r), 11);
  EXPECT_EQ(r.dp_used_text->text(), "29");
  EXPECT_EQ(r.board_cell_arr[3][1]->text(), "102%");
  EXPECT_TRUE(r.arrow_u_mc0->bound(event_kind::tap, "dp_add_1"));
  touch_left(g, "dna[3]");
  // The roll has to be queued before OK, which draws it; 100 succeeds because it does not exceed
  // 102.
  r.random.give_rolls({100});
  g.touch("btn_ok_mc3");
  EXPECT_EQ(r.employees_num, staff + 1);
  const varden_monster& m = r.employees[static_cast<std::size_t>(r.employees_num)];
  EXPECT_EQ(m.namee, "Unknow");
  EXPECT_EQ(m.po, 0);
  EXPECT_EQ(m.army_num_a - m.army_num_b, 0);
  EXPECT_EQ(m.who, 1);
  // The newborn already has the race held in slot 6 of game_array7, though the board still shows
  // it as a question mark.
  EXPECT_EQ(m.sortt, scratch_at(r.game_array7, 6));
  EXPECT_EQ(r.no_one_arr[static_cast<std::size_t>(r.no_one_num)], m.no);
  EXPECT_EQ(r.po_man[0], castle + 1);
  EXPECT_EQ(effects_played(g, "happen_mp3"), 1);
  EXPECT_EQ(r.message_text2->text(), r.text_dna_combine_succeed);
  // Saved with the newborn before its box: a reload keeps it as "Unknow".
  const auto saved = phase_test::on_disk(g);
  EXPECT_EQ(saved["devilpower_num_b"], r.devilpower_num_b);

  g.touch("btn_ok_mc1");
  EXPECT_EQ(r.reveal_cells.at(1)->text(), "?");
  // The reveal runs on the clock: still hidden after 1400 ms, shown by 1600 ms.
  g.rt.advance(1400);
  EXPECT_EQ(r.reveal_cells.at(1)->text(), "?");
  // Counted just before the reveal because happen_mp3 has already played for the successful roll;
  // only the difference belongs to the reveal.
  const int happen = effects_played(g, "happen_mp3"), many = effects_played(g, "manyhappen_mp3");
  g.rt.advance(200);
  EXPECT_EQ(r.reveal_cells.at(1)->text(), r.get_sortt_text(m.sortt));
  EXPECT_EQ(r.reveal_cells.at(2)->text(), r.get_talent_text(m.talent_1));
  // Candidate 3 may take either parent's race or another one, so the expected sound follows from
  // the race it got.
  const bool parents = m.sortt == 1 || m.sortt == 2;
  EXPECT_EQ(effects_played(g, "happen_mp3") - happen, parents ? 1 : 0);
  EXPECT_EQ(effects_played(g, "manyhappen_mp3") - many, parents ? 0 : 1);
  EXPECT_FALSE(r.timer15->running());
  // The handler must be gone as well as the timer stopped, or a later start of timer15 would run
  // the reveal again.
  EXPECT_FALSE(r.timer15->bound("talent_race_change_2"));
  g.touch("btn_ok_mc1");
  EXPECT_TRUE(r.rename_open);  // the name box of the newborn
  EXPECT_TRUE(shown_on(*r.sp_a4, r.wood_name_mc0));

  auto again = phase_test::opened_again(g);
  again->rt.advance(2000);
  auto& a = *again->root;
  EXPECT_EQ(a.employees[static_cast<std::size_t>(a.employees_num)].namee, "Unknow");
  // Once rolled, the stake is spent for good: 40 - 29 = 11 DP after the reload, unlike a stake
  // left before the roll.
  EXPECT_EQ(dp(a), 11);
  EXPECT_EQ(a.phase_num_2, 500);
}

TEST(Breeding, AFailedRollLeadsBackToTheMenuWithBreedingGreyed) {
  game_fixture g;
  auto& r = at_menu(g, 10, 40);
  const double staff = r.employees_num;
  pick_pair(g);
  g.touch("btn_ok_mc3");
  touch_left(g, "dna[1]");
  r.random.give_rolls({4});  // 3 % succeeds on 1 to 3 only
  g.touch("btn_ok_mc3");
  EXPECT_EQ(r.employees_num, staff);
  EXPECT_EQ(effects_played(g, "surprise_mp3"), 1);
  EXPECT_EQ(r.message_text2->text(), r.text_dna_combine_fail);
  g.touch("btn_ok_mc1");
  // A failure skips both the reveal and the name box.
  EXPECT_EQ(r.phase_num_2, 500);
  EXPECT_EQ(std::static_pointer_cast<platform::clip>(on_menu(r, "da01"))->asset(), "wood_pan_300_cover1");
}

TEST(Breeding, ThreePercentSucceedsOnTheHighestRollOf3AndCandidate1GoesStraightToItsName) {
  game_fixture g;
  auto& r = at_menu(g, 10, 40);
  const double staff = r.employees_num;
  pick_pair(g);
  g.touch("btn_ok_mc3");
  ASSERT_EQ(r.board_cell_arr[1][1]->text(), "3%");
  touch_left(g, "dna[1]");
  // The roll succeeds when it is at most the rate, so 3 is the last winning roll at 3 %.
  r.random.give_rolls({3});
  g.touch("btn_ok_mc3");
  EXPECT_EQ(r.employees_num, staff + 1);
  EXPECT_EQ(r.message_text2->text(), r.text_dna_combine_succeed);
  g.touch("btn_ok_mc1");
  EXPECT_TRUE(r.rename_open);  // no reveal for candidate 1
  EXPECT_FALSE(r.timer15->running());
}

}  // namespace
