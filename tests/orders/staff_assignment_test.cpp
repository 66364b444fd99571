#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orders/orders_test_support.hpp"

using namespace orders_test;
using phase_test::on_disk;
using phase_test::orders_menu_shown;
using phase_test::shown_on;

namespace {

// A game whose castle holds the three leaders and `extra` staff of 300
// troops, with city 12 the player's and far from 48, holding a talent-150
// holder and one staff member without it; the battle board of 48 opened.
game_root& at_battle_board(game_fixture& g, int extra, double target = 48) {
  auto& r = at_menu(g, [extra](game_root& r) {
    for (int i = 0; i < extra; ++i) add_staff(r, 0, 300);
    r.po_stat[12] = 1;
    add_staff(r, 12, 300, 150).namee = "Far strider";
    add_staff(r, 12, 300).namee = "Stays home";
  });
  choose_order(g, 3);
  pick(r, static_cast<std::size_t>(target));
  g.touch("btn_ok_mc3");
  return r;
}

// The page row that shows staff member `no` on the battle board, after
// turning to its page; 0 when it is not a candidate.
std::size_t show_row_of(game_root& r, double no) {
  for (std::size_t e = 1; e <= static_cast<std::size_t>(r.battle_no_one_num); ++e) {
    if (r.battle_no_one_arr[e] != no) continue;
    const double page = std::floor((static_cast<double>(e) - 1) / 7) + 1;
    if (page != r.page_num) {
      r.c_c = page;
      r.page_change_act();
    }
    return e - static_cast<std::size_t>((page - 1) * 7);
  }
  return 0;
}

bool on_board(const game_root& r, double no) {
  for (std::size_t e = 1; e <= static_cast<std::size_t>(r.battle_no_one_num); ++e)
    if (r.battle_no_one_arr[e] == no) return true;
  return false;
}

}  // namespace

TEST(StaffAssignment, TheOrderTextsAndTheEmptyCell) {
  game_fixture g;
  auto& r = at_menu(g);
  EXPECT_EQ(r.get_battle_act_text(0), "");
  EXPECT_EQ(r.get_battle_act_text(1), r.text_move);
  EXPECT_EQ(r.get_battle_act_text(2), r.text_scout);
  EXPECT_EQ(r.get_battle_act_text(3), r.text_battle);
  EXPECT_EQ(r.get_battle_act_text(4), "");
}

TEST(StaffAssignment, BattleRowsFollowTheEventTableOfTheCountAndTheWeeksTarget) {
  game_fixture g;
  auto& r = at_battle_board(g, 9);  // 12 in the castle
  ASSERT_EQ(r.phase_num_2, 430);
  // The candidates: the castle's twelve and the talent-150 holder, not the one beside it.
  EXPECT_TRUE(on_board(r, 13));
  EXPECT_FALSE(on_board(r, 14));
  EXPECT_EQ(r.battle_no_one_num, 13);

  struct step {
    const char* what;
    double no;
    const char* hint_code;  // "" for none
    double count, target;
  };
  // Staff 1 to 12 stand in the castle, 13 in city 12.
  const std::vector<step> steps = {
      {"give", 1, "", 1, 48},
      {"take back", 1, "", 0, 48},
      {"give again", 1, "", 1, 48},
      {"the far talent holder", 13, "", 2, 48},
      {"three", 2, "", 3, 48},   {"four", 3, "", 4, 48},   {"five", 4, "", 5, 48},
      {"six", 5, "", 6, 48},     {"seven", 6, "", 7, 48},  {"eight", 7, "", 8, 48},
      {"nine", 8, "", 9, 48},
      {"ten", 9, "", 10, 48},
      {"an eleventh", 10, "st05", 10, 48},
      {"take one back at ten", 9, "", 9, 48},
      {"another gets in", 10, "", 10, 48},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    const std::size_t k = show_row_of(r, s.no);
    ASSERT_NE(k, 0u);
    touch_row(r, k);
    EXPECT_EQ(hint(r), std::string(s.hint_code).empty() ? "" : r.message_text_of(s.hint_code));
    r.remove_message();
    EXPECT_EQ(r.count_num, s.count);
    EXPECT_EQ(r.choose_battle_city_num_old, s.target);
    EXPECT_EQ(battle_orders(r, 48), static_cast<std::size_t>(s.count));
    // The row's order and target cells follow the record.
    const auto& m = r.employees[static_cast<std::size_t>(s.no)];
    EXPECT_EQ(r.board_cell_arr[k][2]->text(), r.get_battle_act_text(m.battle_action));
    EXPECT_EQ(r.board_cell_arr[k][3]->text(), m.battle_action == 3 ? r.city_name(48) : "");
    EXPECT_EQ(r.board_cell_arr[k][2]->format(), r.textfo24_whi);
  }
  // At ten, "st05" comes first, also for a staff member without troops.
  auto& broke = r.employees[11];
  broke.army_num_b = broke.army_num_a;
  touch_row(r, show_row_of(r, 11));
  EXPECT_EQ(hint(r), r.text_too_many_staff);
  r.remove_message();
  // Below ten, 0 troops is "st06".
  touch_row(r, show_row_of(r, 10));
  EXPECT_EQ(r.count_num, 9);
  touch_row(r, show_row_of(r, 11));
  EXPECT_EQ(hint(r), r.text_army_0);
  r.remove_message();
  EXPECT_EQ(r.count_num, 9);
  // A row touch saves nothing; a page change saves the orders with the board's code.
  const json before = on_disk(g);
  touch_row(r, show_row_of(r, 10));
  EXPECT_EQ(on_disk(g), before);
  r.c_c = r.page_num == 1 ? 2 : 1;
  r.page_change_act();
  EXPECT_EQ(on_disk(g)["phase_num_2"], 430);
  EXPECT_EQ(on_disk(g)["employees"][10]["battle_action"], 3);
}

TEST(StaffAssignment, CancelAndReopeningKeepTheOrdersAndTheCountAndOkSavesThenTheMenu) {
  game_fixture g;
  auto& r = at_battle_board(g, 0);
  touch_row(r, show_row_of(r, 1));
  touch_row(r, show_row_of(r, 2));
  ASSERT_EQ(r.count_num, 2);
  const json before = on_disk(g);
  g.touch("btn_cancel_mc0");
  EXPECT_EQ(on_disk(g), before);  // Cancel saves nothing
  EXPECT_EQ(r.phase_num_2, 430);
  EXPECT_TRUE(r.btn_cancel_mc0->bound(platform::event_kind::tap, "city_cancel"));
  EXPECT_EQ(r.sp_a3->num_children() + r.sp_a4->num_children() + r.sp_a5->num_children(), 0u);
  EXPECT_EQ(r.count_num, 2);
  pick(r, 48);
  g.touch("btn_ok_mc3");
  EXPECT_EQ(r.board_cell_arr[show_row_of(r, 1)][2]->text(), r.text_battle);
  EXPECT_EQ(r.count_num, 2);
  // Taken back after reopening: the count still counts it.
  touch_row(r, show_row_of(r, 2));
  EXPECT_EQ(r.count_num, 1);

  g.touch("btn_ok_mc3");
  EXPECT_TRUE(orders_menu_shown(r));
  EXPECT_EQ(r.choose_city_num, 0);
  EXPECT_FALSE(r.btn_ok_mc3->bound(platform::event_kind::tap, "choose_ok"));
  const json saved = on_disk(g);
  EXPECT_EQ(saved["phase_num_2"], 400);
  EXPECT_EQ(saved["employees"][1]["battle_action"], 3);
  EXPECT_EQ(saved["employees"][1]["targett"], 48);
  EXPECT_EQ(saved["employees"][2]["battle_action"], 0);
}

TEST(StaffAssignment, MoveAndScoutRowsGiveReplaceAndTakeBack) {
  game_fixture g;
  auto& r = at_menu(g, [](game_root& r) {
    r.po_stat[48] = 1;
    add_staff(r, 48, 200);  // 4, standing in 48
  });
  auto& leader = r.employees[1];
  leader.battle_action = 3;
  leader.targett = 47;
  r.count_num = 1;
  auto row_of = [&](double no) {
    for (std::size_t e = 1; e <= static_cast<std::size_t>(r.no_one_num); ++e)
      if (r.no_one_arr[e] == no) return e;
    return std::size_t{0};
  };

  // The move board of 48: the battle order gives way, and the count falls.
  choose_order(g, 1);
  pick(r, 48);
  g.touch("btn_ok_mc3");
  ASSERT_EQ(r.phase_num_2, 410);
  touch_row(r, row_of(1));
  EXPECT_EQ(leader.battle_action, 1);
  EXPECT_EQ(leader.targett, 48);
  EXPECT_EQ(r.count_num, 0);
  EXPECT_EQ(r.board_cell_arr[row_of(1)][2]->text(), r.text_move);
  EXPECT_EQ(r.board_cell_arr[row_of(1)][3]->text(), r.city_name(48));
  // One standing in 48 gets nothing, and no hint.
  touch_row(r, row_of(4));
  EXPECT_EQ(r.employees[4].battle_action, 0);
  EXPECT_FALSE(r.sp_hint);
  touch_row(r, row_of(1));  // taken back
  EXPECT_EQ(leader.battle_action, 0);
  EXPECT_EQ(leader.targett, -1);
  EXPECT_EQ(r.board_cell_arr[row_of(1)][2]->text(), "");
  g.touch("btn_ok_mc3");

  // Scouting 47, then the board of another city sends the scout there instead.
  choose_order(g, 2);
  const auto scout_targets = marked(r);
  ASSERT_GE(scout_targets.size(), 2u);
  const std::size_t first = *scout_targets.begin(), second = *std::next(scout_targets.begin());
  pick(r, first);
  g.touch("btn_ok_mc3");
  ASSERT_EQ(r.phase_num_2, 420);
  touch_row(r, row_of(1));
  EXPECT_EQ(leader.battle_action, 2);
  EXPECT_EQ(leader.targett, static_cast<double>(first));
  g.touch("btn_cancel_mc0");
  pick(r, second);
  g.touch("btn_ok_mc3");
  touch_row(r, row_of(1));
  EXPECT_EQ(leader.battle_action, 2);
  EXPECT_EQ(leader.targett, static_cast<double>(second));
  touch_row(r, row_of(1));
  EXPECT_EQ(leader.battle_action, 0);
}

TEST(StaffAssignment, ABoardWithoutCandidatesShowsItsHeaderAndStillClosesWithOkAndCancel) {
  game_fixture g;
  auto& r = at_menu(g, [](game_root& r) {
    for (std::size_t i = 1; i <= 3; ++i) r.employees[i].po = 5;  // far from 48, no talent 150
  });
  choose_order(g, 3);
  pick(r, 48);
  g.touch("btn_ok_mc3");
  EXPECT_EQ(r.battle_no_one_num, 0);
  EXPECT_EQ(r.board_cover.size(), 12u);
  g.touch("btn_cancel_mc0");
  pick(r, 48);
  g.touch("btn_ok_mc3");
  g.touch("btn_ok_mc3");
  EXPECT_TRUE(orders_menu_shown(r));
}
