/*
 * Touching a column header sorts the player's staff anew and rebuilds the board, and these tests
 * check the key, the direction and the resulting order. The touch reaches get_sorting_num, which
 * reads the column code from the header's name and sets sorting_num and ranking_rule. Touching the
 * same column again flips the rule, while moving to another column keeps it. The page, the scroll,
 * the store and the picked parent must come through the sort.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boards/board_test_support.hpp"
#include "core/roster.hpp"

using namespace board_test;

namespace {

using numbers = std::vector<double>;

// Touches the header cover of a column code on the board shown.
void touch_header(game_fixture& g, const std::string& code) { g.touch(code); }

}  // namespace

TEST(Sorting, HeaderTouchesChooseTheKeyAndDirection) {
  struct sort_case {
    const char* what;
    std::vector<std::string> touches;
    double key, rule;
    numbers order;
  };
  // The rule has no fixed direction: 1 means fewest troops or lowest salary first, but highest
  // talent and race first, and 0 means lowest city first. The city row shows the rule carried
  // over: two touches on troops leave 0, and the first touch on city keeps it.
  const sort_case cases[] = {
      {"start: newest first", {}, 0, 1, {9, 8, 7, 6, 5, 4, 3, 2, 1}},
      {"troops once: fewest first", {"re04"}, 1, 1, {9, 5, 7, 1, 2, 3, 6, 4, 8}},
      {"troops twice: most first", {"re04", "re04"}, 1, 0, {8, 4, 6, 3, 2, 1, 7, 5, 9}},
      {"troops three times: fewest first", {"re04", "re04", "re04"}, 1, 1, {9, 5, 7, 1, 2, 3, 6, 4, 8}},
      {"city after most troops first: lowest city first", {"re04", "re04", "re09"}, 6, 0, {1, 2, 3, 7, 9, 5, 8, 4, 6}},
      {"command sorts by the base ability", {"re05"}, 2, 1, {6, 3, 2, 7, 1, 9, 4, 8, 5}},
      {"talent: highest first, no talent last", {"re11"}, 7, 1, {6, 9, 3, 2, 1, 7, 4, 8, 5}},
      {"race: highest first", {"re10"}, 8, 1, {7, 9, 6, 5, 4, 3, 8, 2, 1}},
      {"salary: lowest first", {"re08"}, 5, 1, {1, 2, 3, 5, 7, 4, 8, 6, 9}},
      {"name, order and cost change nothing", {"re04", "re01", "re02", "re03"}, 1, 1, {9, 5, 7, 1, 2, 3, 6, 4, 8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game_fixture g;
    nine_staff(g);
    auto& r = *g.root;
    show_board(r, 200);
    for (const auto& code : c.touches) touch_header(g, code);
    EXPECT_EQ(r.sorting_num, c.key);
    EXPECT_EQ(r.ranking_rule, c.rule);
    EXPECT_EQ(board_order(r), c.order);
    // The board shows the new order on the same page.
    EXPECT_EQ(cell(r, 1, 1), r.employees[static_cast<std::size_t>(c.order[0])].namee);
  }
}

TEST(Sorting, ShownCellsAreTheCurrentAbilitiesWhileTheOrderIsByBase) {
  game_fixture g;
  nine_staff(g);
  auto& r = *g.root;
  show_board(r, 200);
  touch_header(g, "re05");
  touch_header(g, "re05");  // highest base command first: staff 5 (80, shown 40)
  EXPECT_EQ(board_order(r).front(), 5);
  EXPECT_EQ(cell(r, 1, 5), "40");
}

TEST(Sorting, NameHeaderRestoresTheBoardOrderAfterRecordOrder) {
  game_fixture g;
  nine_staff(g);
  auto& r = *g.root;
  show_board(r, 200);
  touch_header(g, "re04");
  // re_no puts the list in record order but leaves the chosen key and rule, so the name header can
  // bring back fewest troops first without a column being picked again.
  re_no(r);
  EXPECT_EQ(board_order(r), (numbers{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  r.tear_down_board();
  show_board(r, 200);
  touch_header(g, "re01");
  EXPECT_EQ(board_order(r), (numbers{9, 5, 7, 1, 2, 3, 6, 4, 8}));
}

TEST(Sorting, KeepsThePageTheScrollAndTheStoreAndRebuildsOnce) {
  game_fixture g;
  nine_staff(g);
  auto& r = *g.root;
  r.save_game();
  const std::string before = save_test::read_bytes(phase_test::store_path(g));
  r.page_num = 2;
  r.sp_a3->set_position(-300, 0);
  show_board(r, 200);
  touch_header(g, "re04");
  EXPECT_EQ(r.page_num, 2);
  EXPECT_EQ(r.sp_a3->x(), -300);
  // Row 0 is the header, so three rows mean two staff. Page 2 starts at entry 8, and the order by
  // fewest troops ends in staff 4 and 8.
  ASSERT_EQ(r.board_cell_arr.size(), 3u);  // entries 8 and 9 of the new order
  EXPECT_EQ(cell(r, 1, 1), r.employees[4].namee);
  EXPECT_EQ(cell(r, 2, 1), r.employees[8].namee);
  // A single header cover and a single row cover show that the old board was taken away and the
  // new one laid once.
  EXPECT_EQ(named(*r.sp_a3, "re04").size(), 1u);
  EXPECT_EQ(named(*r.sp_a3, "emp[1]").size(), 1u);
  EXPECT_EQ(save_test::read_bytes(phase_test::store_path(g)), before);
}

TEST(Sorting, BattleBoardKeepsItsMembersAndTheOtherListsTheirRecordOrder) {
  game_fixture g;
  nine_staff(g);
  auto& r = *g.root;
  // Two enemy staff and one marked to leave, between the player's.
  add_staff(r, {900, 5, 5, 48, 3, 0, 0}, 2);
  add_staff(r, {100, 5, 5, 48, 3, 0, 0}, 0);
  add_staff(r, {500, 5, 5, 48, 3, 0, 0}, 2);
  r.employees_count();
  // Candidates for city 48: the leaders (the castle's road) and staff 6 (talent 150).
  r.choose_battle_city_num = 48;
  show_board(r, 430);
  EXPECT_EQ(r.battle_no_one_num, 4);
  touch_header(g, "re04");
  EXPECT_EQ(r.battle_no_one_num, 4);
  // Entry 0 is left out, so the four members are entries 1 to 4. They follow the order of the
  // whole staff with the others dropped: 9, 5, 7, 1, 2, 3, 6, 4, 8 becomes 1, 2, 3, 6.
  EXPECT_EQ(numbers(r.battle_no_one_arr.begin() + 1, r.battle_no_one_arr.begin() + 5), (numbers{1, 2, 3, 6}));
  touch_header(g, "re04");
  EXPECT_EQ(numbers(r.battle_no_one_arr.begin() + 1, r.battle_no_one_arr.begin() + 5), (numbers{6, 3, 2, 1}));
  EXPECT_EQ(numbers(r.no_two_arr.begin() + 1, r.no_two_arr.end()), (numbers{10, 12}));
  EXPECT_EQ(numbers(r.no_zero_arr.begin() + 1, r.no_zero_arr.end()), (numbers{11}));
}

TEST(Sorting, BreedingBoardMarksTheFirstParentWhereTheNewOrderPutsIt) {
  for (const double page : {1.0, 2.0}) {
    SCOPED_TRACE(page);
    game_fixture g;
    nine_staff(g);
    auto& r = *g.root;
    r.phase_num = 5;
    r.phase_num_2 = 511;
    r.page_num = page;
    r.game_array4 = {0.0, 8.0};  // staff 8 picked as the first parent
    // The handler is called directly with no board built before it, so the sort itself has to lay
    // the board and its mark. The event holds a bare pointer, so header must live through the
    // call.
    auto header = r.rt.make_clip("cover_100", "re04");
    platform::event e{platform::event_kind::tap};
    e.current = header.get();
    r.get_sorting_num(e);  // fewest troops first: staff 8 is entry 9, row 2 of page 2
    EXPECT_EQ(board_order(r).back(), 8);
    if (page == 2) {
      EXPECT_EQ(r.wood_pan_red_mc0->parent(), r.sp_a3.get());
      // Entry 9 less the seven of page 1 is row 2, at 36 + 33 * 2 = 102.
      EXPECT_EQ(r.wood_pan_red_mc0->y(), 36 + 33 * 2);
    } else {
      EXPECT_EQ(r.wood_pan_red_mc0->parent(), nullptr);
    }
  }
}
