// Hiring and firing on screen: the hire's record, its price and its save
// before the reveal; CANCEL back to page 1; leaders kept; a fired holder's
// post left vacant; the fire list in record order on its page.
#include <gtest/gtest.h>

#include "flow/phase_test_support.hpp"
#include "staff/phase_five_support.hpp"
#include "staff/staff_rows.hpp"

namespace {

using namespace five_test;
using platform::event_kind;

TEST(Hiring, Race9ForOneDpIsAHireOf20_5_19AtTheCastleAndNoDpKeepsTheBoxOpen) {
  struct hire_case {
    double dp;
    bool hired;
  };
  // The same touches run with exactly the price and with nothing, each on its own fixture, so the
  // refused hire starts from an unchanged game.
  for (const auto& c : {hire_case{1, true}, hire_case{0, false}}) {
    SCOPED_TRACE(c.dp);
    game_fixture g;
    auto& r = at_menu(g, 10, c.dp);
    // Taken before the hire, because the checks below compare against these counts plus one.
    const double staff = r.employees_num, castle = r.po_man[0];
    open_entry(g, "da02");
    ASSERT_EQ(r.phase_num_2, 521);
    // Races 2, 4, 5, 6 and 9 open the list: row 5 is race 9.
    ASSERT_EQ(r.hire_sortt_data[5], 9);
    touch_left(g, "hir[5]");
    EXPECT_EQ(r.message_text2->text(), r.text_ok_not + "  " + r.text_need_1_dp);
    EXPECT_EQ(r.wood_pan_red_mc0->parent(), r.sp_a3.get());
    // While the box is open the list's own CANCEL handler is off; closing the box has to bind it
    // again, as the next test checks.
    EXPECT_FALSE(r.btn_cancel_mc1->bound(event_kind::tap, "phase_dna_cancel"));
    // The rolls are queued before OK so that the hire's random draws are fixed.
    r.random.give_rolls({50, 1});
    g.touch("btn_ok_mc3");
    // A refusal leaves everything ready for another try: the staff count and phase stand, OK still
    // carries hire_ok and the box stays on its layer. The rest of the loop body needs a hired
    // newcomer, so this case ends here.
    if (!c.hired) {
      EXPECT_EQ(r.hint_text->text(), r.text_need_1_dp);
      EXPECT_EQ(r.employees_num, staff);
      EXPECT_EQ(r.phase_num_2, 521);
      EXPECT_TRUE(r.btn_ok_mc3->bound(event_kind::tap, "hire_ok"));
      EXPECT_EQ(r.message_box_mc4->parent(), r.sp_a5.get());
      continue;
    }
    EXPECT_EQ(dp(r), 0);
    EXPECT_EQ(r.phase_num_2, 522);
    ASSERT_EQ(r.employees_num, staff + 1);
    // Records count from 1, so the newest one sits at index employees_num itself, not one below.
    // The count is a double, hence the cast.
    const varden_monster& m = r.employees[static_cast<std::size_t>(r.employees_num)];
    EXPECT_EQ(m.namee, r.get_sortt_text(9));
    EXPECT_EQ(m.sortt, 9);
    EXPECT_EQ(m.abi_1, 20);
    EXPECT_EQ(m.org_abi_2, 5);
    EXPECT_EQ(m.abi_3, 19);
    EXPECT_EQ(m.salary, 15);
    EXPECT_EQ(m.army_num_a - m.army_num_b, 0);
    EXPECT_EQ(m.po, 0);
    // The newcomer's chances come from its race's row, columns 11 and 16 of sortt_data[9].
    EXPECT_EQ(m.find_rate, r.sortt_data[9][11]);
    EXPECT_EQ(m.org_anti_injured_rate, r.sortt_data[9][16]);
    EXPECT_GE(m.talent_1, 1);
    // Receiving the talent also marks it in the talent list, by the same yn flag the talent book's
    // test sets for a seen talent.
    EXPECT_EQ(r.talent_list[static_cast<std::size_t>(m.talent_1)].yn, 1);
    EXPECT_EQ(r.sortt_data[9][9], 1);
    EXPECT_EQ(r.no_one_arr[static_cast<std::size_t>(r.no_one_num)], m.no);
    EXPECT_EQ(r.po_man[0], castle + 1);
    // Slot 2 belongs to menu entry da02 and marks the hire as used, which is why that entry is
    // drawn greyed after the restart below.
    EXPECT_EQ(r.phase_5_times[2], 1);
    // Saved at 522 before the reveal, which shows the race at once.
    const auto saved = phase_test::on_disk(g);
    EXPECT_EQ(saved["phase_num_2"], 522);
    // The talent is in the file while its cell still shows "?", so closing the program during the
    // reveal cannot change what was drawn.
    EXPECT_EQ(saved["employees"].back()["talent_1"], m.talent_1);
    EXPECT_EQ(r.reveal_cells.at(1)->text(), r.get_sortt_text(9));
    EXPECT_EQ(r.reveal_cells.at(2)->text(), "?");

    // Closed before the naming: the menu, the newcomer kept under its race's name.
    auto again = phase_test::opened_again(g);
    again->rt.advance(2000);
    auto& a = *again->root;
    EXPECT_EQ(a.phase_num_2, 500);
    const varden_monster& kept = a.employees[static_cast<std::size_t>(a.employees_num)];
    EXPECT_EQ(kept.namee, r.get_sortt_text(9));
    EXPECT_EQ(kept.talent_1, m.talent_1);
    // The greyed cover shows that the used hire survives the restart; a second newcomer cannot be
    // had by reopening.
    EXPECT_EQ(std::static_pointer_cast<platform::clip>(on_menu(a, "da02"))->asset(), "wood_pan_300_cover1");
  }
}

TEST(Hiring, CancelOfTheBoxShowsPage1OfTheHireListAndSpendsNothing) {
  game_fixture g;
  auto& r = at_menu(g, 10, 5);
  open_entry(g, "da02");
  g.touch("page[02]");
  ASSERT_EQ(r.page_num, 2);
  // Row names start again at 1 on each page. Seven rows fill page 1, so hir[1] on page 2 is entry
  // 7 + 1 = 8.
  touch_left(g, "hir[1]");  // race 10, the eighth
  g.touch("btn_cancel_mc0");
  EXPECT_EQ(r.phase_num_2, 521);
  EXPECT_EQ(r.page_num, 1);
  EXPECT_EQ(r.board_cell_arr[1][1]->text(), r.get_sortt_text(2));
  EXPECT_EQ(dp(r), 5);
  EXPECT_EQ(r.board_row_handler, "hire_act_1");
  EXPECT_TRUE(r.btn_cancel_mc1->bound(event_kind::tap, "phase_dna_cancel"));
  // With the box gone OK must carry no handler, or a touch could still hire the race chosen
  // before.
  EXPECT_FALSE(r.btn_ok_mc3->has_handlers(event_kind::tap));
}

TEST(Firing, ALeaderIsRefusedAndTheListStaysUsable) {
  game_fixture g;
  auto& r = at_menu(g);
  open_entry(g, "da03");
  ASSERT_EQ(r.phase_num_2, 531);
  // With nine staff in descending order, row 7 is 9 - 7 + 1 = 3.
  touch_left(g, "emp[7]");  // staff 3: the list starts with the highest number
  EXPECT_EQ(r.hint_text->text(), r.text_can_not_fire);
  r.remove_message();
  EXPECT_EQ(r.board_row_handler, "employees_fire_act");
  EXPECT_EQ(r.employees_num, 9);
  EXPECT_NE(r.message_box_mc4->parent(), r.sp_a5.get());
}

TEST(Firing, AFiredHolderLeavesItsPostVacantAndAnAppointmentThereTakesNothingFromAnyone) {
  game_fixture g;
  auto& r = at_menu(g);
  r.appoint_open_yn = 4;
  auto& holder = r.employees[5];
  // A post is recorded twice, in the holder's now_position and in position_who_arr. Both are set
  // here because a holder missing from either side would not count as one.
  holder.now_position = 4;
  holder.namee = "\u2605Staff 5";
  r.position_who_arr[4] = 5;
  const std::string sixth = r.employees[6].namee;
  open_entry(g, "da03");
  touch_left(g, "emp[5]");
  EXPECT_EQ(r.message_text2->text(), r.text_fire_dsc);
  g.touch("btn_ok_mc3");
  EXPECT_EQ(r.employees_num, 8);
  // `holder` refers to slot 5, which now contains the former staff 6, so the check goes by index
  // and saved name.
  EXPECT_EQ(r.employees[5].namee, sixth);  // the records behind moved up
  EXPECT_EQ(r.position_who_arr[4], 0);
  // Eight staff make nine saved entries because slot 0 is kept as a placeholder.
  EXPECT_EQ(phase_test::on_disk(g)["employees"].size(), 9u);
  EXPECT_EQ(r.phase_num_2, 531);
  EXPECT_EQ(r.board_row_handler, "employees_fire_act");
  EXPECT_FALSE(r.btn_ok_mc3->has_handlers(event_kind::tap));

  // The positions screen: post 4 vacant; an appointment there changes only the newcomer.
  g.touch("btn_cancel_mc1");
  // The balance is the difference of the pair, here 60000, enough for one appointment at 50000.
  r.devilcoin_num_b = r.devilcoin_num_a - 60000;
  open_entry(g, "da07");
  ASSERT_EQ(r.phase_num_2, 533);
  EXPECT_EQ(r.position_who_text4->text(), "---");
  g.touch("position04");
  // A copy, not a reference: the appointment changes the live records it is compared with.
  const auto before = r.employees;
  touch_left(g, "emp[4]");
  g.touch("appoint_ok_mc");
  // no_one_arr turns a list row into a record number, so the test need not know the sort order in
  // force.
  const double chosen = r.no_one_arr[4];
  for (std::size_t i = 1; i < r.employees.size(); ++i)
    if (static_cast<double>(i) != chosen) EXPECT_EQ(r.employees[i].namee, before[i].namee);
  EXPECT_EQ(r.position_who_arr[4], chosen);
  EXPECT_EQ(r.position_who_text4->text(), r.employees[static_cast<std::size_t>(chosen)].namee);
}

TEST(Firing, TheOnlyStaffMemberOfTheLastPageFiredLeavesThatPageEmptyInRecordOrder) {
  game_fixture g;
  auto& r = at_menu(g);
  open_entry(g, "da03");
  // The highest number first: staff 9 on row 1; fired, the list is in record order.
  ASSERT_EQ(staff_rows::staff_no_of_row(r, 1, 1), 9);
  touch_left(g, "emp[1]");
  g.touch("btn_ok_mc3");
  // After the first firing row number and record number agree, which the page arithmetic below
  // relies on.
  for (int e = 1; e <= 8; ++e) EXPECT_EQ(r.no_one_arr[static_cast<std::size_t>(e)], e);
  // Page 2 holds staff 8 alone.
  g.touch("page[02]");
  ASSERT_EQ(r.page_num, 2);
  EXPECT_EQ(staff_rows::staff_no_of_row(r, 2, 1), 8);
  // 0 stands for a row without a staff member.
  EXPECT_EQ(staff_rows::staff_no_of_row(r, 2, 2), 0);
  touch_left(g, "emp[1]");
  g.touch("btn_ok_mc3");
  EXPECT_EQ(r.employees_num, 7);
  // Seven staff fit on page 1, yet the list stays on page 2 and shows it empty instead of jumping
  // back.
  EXPECT_EQ(r.page_num, 2);
  EXPECT_EQ(staff_rows::staff_no_of_row(r, 2, 1), 0);
  // No row of the empty page may still answer a touch with a firing; slots without a cover are
  // skipped.
  for (const auto& c : r.wood_pan_cover_mc_arr)
    if (c) EXPECT_FALSE(c->bound(event_kind::tap, "employees_fire_act"));
}

}  // namespace
