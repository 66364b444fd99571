/*
 * Builds staff boards on a fixture of nine staff and compares the resulting nodes with fixed
 * expectations: column edges, header codes, cell texts, touch covers and the handlers bound to
 * them. A test first sets the state that the build reads, such as page_num or scout_mode, then
 * calls show_board and inspects the arrays and layers it filled. The column edges in data_x tie
 * the checks together, since headers and column lines are compared with them. Where a test builds
 * again on the same fixture, it clears the previous board first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boards/board_test_support.hpp"

using namespace board_test;
using platform::event_kind;

namespace {

using codes = std::vector<std::string>;
using numbers = std::vector<double>;

// Every node under sp_a3 to sp_a5 with a tap handler.
std::size_t bound_nodes(const game_root& r) {
  std::vector<std::shared_ptr<platform::display_object>> out;
  // The three layers append to one vector, so the result is a total and does not tell which layer
  // a leftover handler hangs in.
  for (const auto& layer : {r.sp_a3, r.sp_a4, r.sp_a5}) platform::collect_listeners(*layer, event_kind::tap, out);
  return out.size();
}

}  // namespace

TEST(Board, CommandBoardHasLayoutAsColumnsCoversAndLines) {
  game_fixture g;
  nine_staff(g);
  auto& r = *g.root;
  show_board(r, 200);
  EXPECT_EQ(r.data_num, 11);
  // A header's code does not give its column: re08 stands in column 11, and column 8 carries re09.
  EXPECT_EQ(header_codes(r), (codes{"re01", "re02", "re03", "re04", "re05", "re06", "re07", "re09", "re10", "re11",
                                    "re08"}));
  EXPECT_EQ(widths(r), (numbers{180, 150, 100, 100, 65, 65, 65, 100, 100, 150, 100}));
  // data_x is a running sum of the widths starting at 0, so its last entry is the full board
  // width: 180 + 150 + 100 + 100 + 3 * 65 + 100 + 100 + 150 + 100 = 1175.
  EXPECT_EQ(r.data_x.back(), 1175);
  // Columns count from 1 while data_x starts with the left edge 0, so column k runs from data_x[k
  // - 1] to data_x[k]. Column 2, for example, runs from 180 to 330.
  for (std::size_t k = 1; k <= 11; ++k) {
    const auto& cover = r.board_cover[k];
    EXPECT_EQ(cover->x(), r.data_x[k - 1]);
    EXPECT_EQ(cover->y(), 37);
    EXPECT_EQ(cover->width(), r.data_x[k] - r.data_x[k - 1]) << cover->name();
    EXPECT_TRUE(cover->bound(event_kind::tap, "get_sorting_num"));
    EXPECT_EQ(r.data_board_arr[k]->text(), cover->name());
    EXPECT_EQ(r.org_line_mc_arr[k]->x(), r.data_x[k]);
    EXPECT_EQ(r.green_line_mc_arr[k]->asset(), "green_line_pic0");
    EXPECT_EQ(r.green_line_mc_arr[k]->y(), 70);
  }
  // Titles, and the first row: the newest staff member first.
  EXPECT_EQ(cell(r, 0, 1), r.employees_name);
  EXPECT_EQ(cell(r, 0, 11), r.employees_salary);
  EXPECT_EQ(cell(r, 1, 1), "Staff 9");
  EXPECT_EQ(cell(r, 1, 4), "50");
  EXPECT_EQ(cell(r, 1, 10), r.get_talent_text(100));
  EXPECT_EQ(cell(r, 1, 8), r.po_name_en[7]->text());
  // Name, city and race are left-aligned and cut; the others centred.
  for (std::size_t k = 1; k <= 11; ++k) {
    // With this layout column 8 is the city and column 9 the race; a layout with other columns
    // would need other numbers here.
    const bool left = k == 1 || k == 8 || k == 9;
    const auto& t = r.board_cell_arr[1][k];
    EXPECT_EQ(t->effective_alignment(), left ? platform::align::left : platform::align::center) << k;
    EXPECT_EQ(t->cut(), left) << k;
    EXPECT_EQ(t->height(), 40);
    EXPECT_EQ(t->y(), 70);
    EXPECT_EQ(r.board_cell_arr[0][k]->effective_alignment(), platform::align::center);
  }
}

TEST(Board, TheCellsOfAColumnKeepTheSizeOfThePagesLongestEntry) {
  game_fixture g;
  nine_staff(g);
  auto& r = *g.root;
  // Page 1 holds staff 9 to 3 (talents 100, none, 42, 150, none, 7 and 73), page 2 staff 2 and 1 (72, 71).
  r.talent_list[100].namee = "Bloodlust";
  r.talent_list[42].namee = "Mocking Laugh";
  r.talent_list[150].namee = "Barked Orders Twice";
  r.talent_list[7].namee = "Sly";
  r.talent_list[73].namee = "Devil Lord";
  r.talent_list[72].namee = "Fury";
  r.talent_list[71].namee = "Calm";
  // What each would be drawn at alone in the 150-unit talent column.
  auto alone = [&r](const std::string& text) {
    // Measures a text by itself with the same format, lower size limit and 150 by 40 box, so the
    // expected sizes come from the font in use and not from fixed figures.
    auto f = platform::text_field::create();
    f->set_format(r.textfo24_whi);
    f->set_shrink_to_width(game_root::narrowest_text_size);
    f->set_size(150, 40);
    f->set_text(text);
    return f->drawn_size();
  };
  // These two conditions give the page 1 check its meaning. The longest name must shrink further
  // than another name that already shrinks; otherwise a column sized by the wrong entry could
  // still match.
  ASSERT_LT(alone("Barked Orders Twice"), alone("Mocking Laugh"));
  ASSERT_LT(alone("Mocking Laugh"), r.textfo24_whi.size);
  const std::size_t talent = 10;
  // Page 2 is built after page 1 on the same game. Its short names must come back at the full
  // format size, which shows that the shrunken size of page 1 is not carried over.
  for (const double page : {1.0, 2.0}) {
    SCOPED_TRACE(page);
    r.page_num = page;
    r.sp_a3->remove_all_children();
    show_board(r, 200);
    const double want = page == 1 ? alone("Barked Orders Twice") : r.textfo24_whi.size;
    // Starts at row 1 because row 0 is the header, which is checked separately below.
    for (std::size_t row = 1; row < r.board_cell_arr.size(); ++row) {
      const auto& c = r.board_cell_arr[row][talent];
      EXPECT_EQ(c->drawn_size(), want) << row << " " << c->text();
    }
    // The header and the other columns are sized by their own texts.
    EXPECT_EQ(r.board_cell_arr[0][talent]->drawn_size(), alone(r.employees_talent));
    EXPECT_EQ(r.board_cell_arr[1][4]->drawn_size(), r.textfo24_whi.size);
  }
}

TEST(Board, HeaderCoverAssetFollowsTheColumnWidth) {
  game_fixture g;
  nine_staff(g);
  auto& r = *g.root;
  const numbers w{65, 75, 95, 100, 150, 155, 180, 400, 700, 800};
  // set_board is called directly here, so the test supplies both inputs itself: the column count
  // and one more edge than columns. The edges begin 0, 65, 140, 235.
  r.data_num = static_cast<double>(w.size());
  r.data_x.assign(1, 0);
  for (double x : w) r.data_x.push_back(r.data_x.back() + x);
  r.set_board(0);
  ASSERT_EQ(r.board_cover.size(), w.size() + 1);
  for (std::size_t k = 1; k <= w.size(); ++k) {
    // The width is cast to int because std::to_string on a double would add decimals, giving
    // "cover_65.000000" instead of "cover_65".
    EXPECT_EQ(r.board_cover[k]->asset(), "cover_" + std::to_string(static_cast<int>(w[k - 1])));
    EXPECT_TRUE(r.data_board_arr[k]->text().empty());
  }
}

TEST(Board, RowsAreBoundOnlyWhereTheyHoldAnEntry) {
  struct page_case {
    double page;
    int filled;
    numbers first_rows;  // staff numbers of rows 1 and on, as shown
  };
  // Seven rows fit on a page and the newest come first: nine staff fill page 1 with 9 to 3, leave
  // 2 and 1 for page 2 and nothing for page 3.
  for (const page_case& c : {page_case{1, 7, {9, 8, 7, 6, 5, 4, 3}}, page_case{2, 2, {2, 1}},
                             page_case{3, 0, {}}}) {
    SCOPED_TRACE(c.page);
    game_fixture g;
    nine_staff(g);
    auto& r = *g.root;
    r.page_num = c.page;
    show_board(r, 200);
    for (int row = 1; row <= 7; ++row) {
      const auto covers = named(*r.sp_a3, "emp[" + std::to_string(row) + "]");
      // All seven row covers exist even on an empty page; only the handler depends on an entry
      // being there. The size is asserted because covers[0] is read next.
      ASSERT_EQ(covers.size(), 1u);
      EXPECT_EQ(covers[0]->y(), 37 + 33 * row);
      EXPECT_EQ(covers[0]->bound(event_kind::tap, "employees_action_act"), row <= c.filled) << row;
      const auto talents = named(*r.sp_a3, "tal" + std::to_string(row));
      EXPECT_EQ(talents.size(), row <= c.filled ? 1u : 0u);
      if (row <= c.filled) {
        // The talent column begins at 925, the sum of the nine widths before it, and its cover
        // starts one unit further right.
        EXPECT_EQ(talents[0]->x(), 926);
        EXPECT_TRUE(talents[0]->bound(event_kind::tap, "get_talent_num"));
      }
    }
    // Cells are made for the header and the filled rows only, so page 2 gives 3 rows of cells
    // although it shows 7 row covers.
    ASSERT_EQ(r.board_cell_arr.size(), static_cast<std::size_t>(c.filled) + 1);
    for (std::size_t i = 0; i < c.first_rows.size(); ++i)
      EXPECT_EQ(cell(r, i + 1, 1), r.employees[static_cast<std::size_t>(c.first_rows[i])].namee);
    // Every entry of the list has its row of cells, whatever the page.
    EXPECT_EQ(r.data_arr.size(), 10u);
  }
}

TEST(Board, TalentCellTakesTheTouchFromTheRowBelowIt) {
  game_fixture g;
  nine_staff(g);
  auto& r = *g.root;
  show_board(r, 200);
  int row_touches = 0;
  r.wood_pan_cover_mc_arr[1]->bind(event_kind::tap, "employees_action_act",
                                   [&](const platform::event&) { ++row_touches; });
  // The talent cover overlaps the row cover. The hint must open while the row's counter stays at
  // 0, so one touch never triggers both.
  g.touch("tal1");
  ASSERT_TRUE(r.sp_hint);
  EXPECT_EQ(r.hint_text->text(), r.talent_list[100].dsc);  // staff 9's talent
  EXPECT_EQ(row_touches, 0);
  // The hint has to be closed first, since an open one keeps touches from reaching the board below
  // it.
  r.remove_message();
  g.touch("emp[1]");  // the row's middle, off the talent cell
  EXPECT_EQ(row_touches, 1);
  EXPECT_FALSE(r.sp_hint);
}

TEST(Board, TwoBuildsLeaveOneSetOfCoversAndTheTearDownLeavesNothing) {
  game_fixture g;
  nine_staff(g);
  auto& r = *g.root;
  show_board(r, 200);
  r.tear_down_board();
  show_board(r, 200);
  // Exactly one node per name shows that the second build did not stack on remains of the first.
  for (const std::string name : {"re01", "re08", "emp[1]", "emp[7]", "tal1", "wood_pan_mc0", "wood_pan_mc7"})
    EXPECT_EQ(named(*r.sp_a3, name).size(), 1u) << name;
  EXPECT_EQ(named(*r.sp_a3, "org_line_mc1").size(), 1u);
  // 11 headers, 7 rows, 7 talent cells.
  EXPECT_EQ(bound_nodes(r), 25u);

  // These copies keep the nodes reachable after the tear-down, so the test can check that they
  // lost their handlers and were not merely taken off their layers.
  const auto old_cover = r.board_cover[1];
  const auto old_row = r.wood_pan_cover_mc_arr[1];
  const auto old_talent = r.talent_cover_arr[1];
  r.tear_down_board();
  EXPECT_EQ(r.sp_a3->num_children(), 0u);
  EXPECT_EQ(r.sp_a4->num_children(), 0u);
  EXPECT_EQ(r.sp_a5->num_children(), 0u);
  EXPECT_FALSE(old_cover->has_handlers(event_kind::tap));
  EXPECT_FALSE(old_row->has_handlers(event_kind::tap));
  EXPECT_FALSE(old_talent->has_handlers(event_kind::tap));
}

TEST(Board, LayoutsOfTheOrdersBoardsAndTheScoutView) {
  struct layout_case {
    double code;
    double scout;
    codes headers;
    numbers widths;
    const char* row_handler;  // empty: no row covers
    double talent_x;          // negative: no talent covers
    bool sortable;
  };
  // The two width lists differ in where the 150-wide talent column stands. Code 420 has re11 in
  // column 8, which begins at 725, hence a talent cover at 726; the wide layout has it in column
  // 10, hence 926.
  const numbers wide{180, 150, 100, 100, 65, 65, 65, 100, 100, 150, 100};
  const numbers wide_c{180, 150, 100, 100, 65, 65, 65, 150, 100, 100, 100};
  const codes b{"re01", "re02", "re13", "re04", "re05", "re06", "re07", "re09", "re10", "re11", "re08"};
  for (const layout_case& c : {
           layout_case{410, 0, b, wide, "choose_employees", 926, true},
           layout_case{420, 0,
                       {"re01", "re02", "re13", "re04", "re05", "re06", "re07", "re11", "re09", "re10", "re08"},
                       wide_c, "choose_employees", 726, true},
           layout_case{450, 0, b, wide, "", 926, true},
           layout_case{200, 1, {"re01", "re04", "re05", "re06", "re07", "re08", "re09", "re10", "re11"},
                       {180, 100, 65, 65, 65, 100, 100, 100, 150}, "scout_action_act", -1, false},
       }) {
    SCOPED_TRACE(c.code + c.scout);
    game_fixture g;
    nine_staff(g);
    auto& r = *g.root;
    r.scout_mode = c.scout;
    // City 0 is marked as the player's own, so the scout view lists the player's staff standing
    // there. Row 1 needs such an entry, because a row without one has no handler.
    r.scout_po_num = 0;
    r.po_stat[0] = 1;
    show_board(r, c.code);
    EXPECT_EQ(header_codes(r), c.headers);
    EXPECT_EQ(widths(r), c.widths);
    // Scout headers are drawn but must not sort, although the case uses code 200, whose headers do
    // sort outside scout mode.
    for (std::size_t k = 1; k < r.board_cover.size(); ++k)
      EXPECT_EQ(r.board_cover[k]->bound(event_kind::tap, "get_sorting_num"), c.sortable);
    const auto rows = named(*r.sp_a3, "emp[1]");
    if (*c.row_handler) {
      ASSERT_EQ(rows.size(), 1u);
      EXPECT_TRUE(rows[0]->bound(event_kind::tap, c.row_handler));
    } else {
      EXPECT_TRUE(rows.empty());
    }
    const auto talents = named(*r.sp_a3, "tal1");
    if (c.talent_x >= 0) {
      ASSERT_EQ(talents.size(), 1u);
      EXPECT_EQ(talents[0]->x(), c.talent_x);
    } else {
      EXPECT_TRUE(talents.empty());
    }
  }
}

TEST(Board, StaffViewOfPhaseFourAnswersOnlyOnTalentCellsAndHeaders) {
  game_fixture g;
  nine_staff(g);
  auto& r = *g.root;
  show_board(r, 450);
  g.touch("tal2");  // staff 8, without a talent
  ASSERT_TRUE(r.sp_hint);
  // The talent number is padded to three digits, so no talent gives "t000". The hint still opens,
  // with an empty text.
  EXPECT_EQ(r.e_e, "t000");
  EXPECT_EQ(r.hint_text->text(), "");
  r.remove_message();
  // A touch elsewhere on a row lands on a cell, which does nothing.
  g.rt.pointer_down(90, 37 + 33 + 16);
  // The point is the middle of the 180-wide name column, 16 units below the top of row 1 at 70.
  g.rt.pointer_up(90, 37 + 33 + 16);
  EXPECT_FALSE(r.sp_hint);
  // The target column is empty without a phase-four order, and the order text comes from its lookup.
  EXPECT_EQ(cell(r, 1, 3), "");
  r.employees[9].targett = 48;
  // The cell texts are written during the build, so the new target is checked on a rebuilt board.
  r.tear_down_board();
  show_board(r, 450);
  EXPECT_EQ(cell(r, 1, 3), r.po_name_en[48]->text());
}
