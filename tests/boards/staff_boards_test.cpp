/*
 * The boards of the phase 5 screens are built here without going through the screens, and their
 * columns, cells, covers and tap handlers are checked. The helper build empties the layer sp_a3
 * and then runs the pan, data and show steps for one screen code. Cells are read back from
 * board_cell_arr, whose row 0 is the header, and covers by name from the layer. Several covers can
 * share a name, so what a touch would reach is judged by the last one laid.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boards/staff_pages_support.hpp"
#include "core/value_pair.hpp"

using namespace pages_test;
using platform::event_kind;

namespace {

std::vector<std::string> codes_of(const game_root& r) {
  std::vector<std::string> out;
  for (std::size_t k = 1; k < r.board_cover.size(); ++k) out.push_back(r.board_cover[k]->name());
  return out;
}

// Builds the board of a screen code on page_num the way the screens do.
void build(game_root& r, double code, int rows = 7) {
  r.phase_num = 5;
  r.phase_num_2 = code;
  // Some tests build several boards in one fixture. Without this the covers of the previous board
  // would stay in the layer, and both the counts by name and the topmost cover would be wrong.
  r.sp_a3->remove_all_children();
  r.make_board_pan(rows);
  r.make_board_data_set_dna();
  r.make_board_showdata_dna();
}

std::string cell(const game_root& r, std::size_t row, std::size_t col) {
  // A row or column that was not laid, or a null cell, gives a marker text, so a failed case
  // reports a mismatch instead of reading past the end.
  if (row >= r.board_cell_arr.size() || col >= r.board_cell_arr[row].size() || !r.board_cell_arr[row][col])
    return "<none>";
  return r.board_cell_arr[row][col]->text();
}

// The covers of the board layer with that name, bottom to top.
std::vector<std::shared_ptr<platform::display_object>> named(const game_root& r, const std::string& name) {
  std::vector<std::shared_ptr<platform::display_object>> out;
  for (const auto& c : r.sp_a3->children())
    if (c->name() == name) out.push_back(c);
  return out;
}

// The cover of that name that a touch reaches (the topmost).
std::shared_ptr<platform::display_object> top(const game_root& r, const std::string& name) {
  const auto all = named(r, name);
  return all.empty() ? nullptr : all.back();
}

void candidates(game_root& r) {
  // Entry 0 is unused and entry k feeds column k of board 512: the rate, four numbers, the race
  // and the talent. The shown rate is 10 less entry 1, so -95, 5 and 0 give 105%, 5% and 10%.
  r.game_array5 = {0.0, -95.0, 11.0, 12.0, 13.0, 14.0, 2.0, 71.0};  // rate 105
  r.game_array6 = {0.0, 5.0, 21.0, 22.0, 23.0, 24.0, 3.0, 72.0};
  r.game_array7 = {0.0, 0.0, 31.0, 32.0, 33.0, 34.0, 7.0, 73.0};
}

}  // namespace

TEST(PhaseFiveBoards, EachCodeHasItsColumnsWidthAndCoversWithTheirHandlers) {
  struct row {
    double code;
    int rows;
    std::vector<std::string> codes;
    double width;
    const char* cover;    // name of row 1's cover ("" none)
    const char* handler;  // its key ("" none)
    bool sorts;
    double talent_x;  // x of the talent covers, -1 none
  };
  const std::vector<std::string> race_first{"re01", "re04", "re05", "re06", "re07", "re10", "re11", "re09", "re08"};
  const std::vector<std::string> city_first{"re01", "re04", "re05", "re06", "re07", "re09", "re10", "re11", "re08"};
  const std::vector<std::string> talents{"ta01", "ta02", "ta03", "ta01", "xxxx", "ta01", "ta07"};
  // Boards with the city before the race have their talent covers 100 further right, at 726
  // against 626. An empty cover name means that no row cover is laid; a cover with an empty
  // handler, as on 571, is laid but unbound.
  const row rows[] = {
      {511, 7, race_first, 975, "emp[1]", "dna_control_act", true, 626},
      {531, 7, city_first, 975, "emp[1]", "employees_fire_act", true, 726},
      {533, 7, city_first, 975, "emp[4]", "employees_appoint_act", true, 726},
      {551, 7, race_first, 975, "emp[1]", "talent_give_act", true, 626},
      {561, 7, race_first, 975, "emp[1]", "talent_extract_act", true, 626},
      {580, 7, race_first, 975, "", "", true, 626},
      {512, 7, {"re12", "re05", "re06", "re07", "re08", "re10", "re11"}, 770, "dna[1]", "dna_choose", false, -1},
      {521, 7, {"re10", "re05", "re06", "re07", "re08", "re11"}, 625, "hir[1]", "hire_act_1", false, -1},
      {541, 10, talents, 1515, "tal[001]", "combine_talent_act_2", false, -1},
      {552, 10, talents, 1515, "tal[001]", "talent_give_act_2", false, -1},
      {571, 10, talents, 1515, "tal[001]", "", false, -1},
      {591, 10, {"ta01", "ta02", "ta03", "ta01", "xxxx", "ta01"}, 715, "", "", false, -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.code);
    game_fixture g;
    nine_staff(g, 5, row.code);
    auto& r = *g.root;
    candidates(r);
    // Board 521 takes its rows from the hire list, and talent rows get a cover only for seen
    // talents, so both are prepared here for all codes alike.
    hire_list_build(r, r);
    for (auto& t : r.talent_list) t.yn = 1;
    build(r, row.code, row.rows);
    EXPECT_EQ(codes_of(r), row.codes);
    EXPECT_EQ(r.data_x.back(), row.width);
    for (std::size_t k = 1; k < r.board_cover.size(); ++k)
      EXPECT_EQ(r.board_cover[k]->bound(event_kind::tap, "get_sorting_num"), row.sorts);
    if (*row.cover) {
      const auto c = top(r, row.cover);
      ASSERT_TRUE(c);
      if (*row.handler) EXPECT_TRUE(c->bound(event_kind::tap, row.handler));
      else EXPECT_FALSE(c->has_handlers(event_kind::tap));
    } else {
      for (const char* n : {"emp[1]", "tal[001]", "hir[1]", "dna[1]"}) EXPECT_TRUE(named(r, n).empty()) << n;
    }
    const auto tal = top(r, "tal1");
    EXPECT_EQ(tal != nullptr, row.talent_x >= 0);
    if (tal) {
      EXPECT_EQ(tal->x(), row.talent_x);
      EXPECT_TRUE(tal->bound(event_kind::tap, "get_talent_num"));
    }
    // A tear-down leaves no handler of the board bound.
    r.unbind_board();
    for (const auto& c : r.sp_a3->children())
      if (c->name() != "sp_a3") {
        EXPECT_FALSE(c->has_handlers(event_kind::tap)) << c->name();
      }
  }
}

TEST(PhaseFiveBoards, StaffBoardsBindOnlyTheRowsTheirScreensLet) {
  game_fixture g;
  nine_staff(g, 5, 511);
  auto& r = *g.root;
  r.ranking_rule = 0;  // the board order by staff number, lowest first: row n shows staff n
  r.employees_count();
  r.employees[4].dna_control = 1;        // row 4: on the breeding lock
  // Position 4 is written on both sides, in the record of staff 5 here and in entry 4 of
  // position_who_arr below, so that the two agree.
  r.employees[5].now_position = 4;       // row 5: holds position 4
  r.employees[6].talent_1 = 0;           // row 6: no talent
  r.position_who_arr = {0, 1, 2, 3, 5, 0, 0, 0};
  r.page_num = 1;

  build(r, 511);
  // Rows that cannot be chosen carry a second cover on top, of the same name, still bound.
  EXPECT_EQ(named(r, "emp[4]").size(), 2u);
  EXPECT_EQ(std::static_pointer_cast<platform::clip>(top(r, "emp[4]"))->asset(), "wood_pan_cover_pic1");
  // The upper cover takes the tap from the one beneath it, so it has to carry the handler itself
  // if the tap is to be heard.
  EXPECT_TRUE(top(r, "emp[4]")->bound(event_kind::tap, "dna_control_act"));
  EXPECT_EQ(named(r, "emp[5]").size(), 2u);
  EXPECT_EQ(named(r, "emp[3]").size(), 1u);
  EXPECT_TRUE(top(r, "emp[7]")->bound(event_kind::tap, "dna_control_act"));

  build(r, 561);
  EXPECT_FALSE(top(r, "emp[6]")->has_handlers(event_kind::tap));
  EXPECT_TRUE(top(r, "emp[7]")->bound(event_kind::tap, "talent_extract_act"));
  EXPECT_TRUE(top(r, "tal6"));  // its talent cover is still laid

  build(r, 533);
  // These rows show staff 1, 2, 3 and 5, the ones entered in position_who_arr. Unlike the marked
  // rows of 511, their upper cover has no handler, so tapping them does nothing.
  for (int row : {1, 2, 3, 5}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(std::static_pointer_cast<platform::clip>(top(r, "emp[" + std::to_string(row) + "]"))->asset(),
              "wood_pan_cover_pic1");
    EXPECT_FALSE(top(r, "emp[" + std::to_string(row) + "]")->has_handlers(event_kind::tap));
  }
  EXPECT_TRUE(top(r, "emp[4]")->bound(event_kind::tap, "employees_appoint_act"));

  // Page 2 of nine: rows 1 and 2 hold staff; 531 keeps seven covers, 533 only two.
  r.page_num = 2;
  build(r, 531);
  EXPECT_EQ(cell(r, 1, 1), r.employees[8].namee);
  EXPECT_TRUE(top(r, "emp[2]")->bound(event_kind::tap, "employees_fire_act"));
  EXPECT_TRUE(top(r, "emp[3]") && !top(r, "emp[3]")->has_handlers(event_kind::tap));
  EXPECT_FALSE(top(r, "tal3"));
  build(r, 533);
  EXPECT_TRUE(top(r, "emp[2]"));
  EXPECT_FALSE(top(r, "emp[3]"));

  // A page past the end: the header alone, 531's seven covers all unbound.
  r.page_num = 3;
  build(r, 531);
  // Page 3 would start at entry 15 of nine, so the header in row 0 is the one row of cells.
  EXPECT_EQ(r.board_cell_arr.size(), 1u);
  for (int row = 1; row <= 7; ++row) {
    const auto c = top(r, "emp[" + std::to_string(row) + "]");
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->has_handlers(event_kind::tap));
  }
}

TEST(PhaseFiveBoards, CandidatesShowTheirRatesUncappedAndTheThirdHidden) {
  game_fixture g;
  nine_staff(g, 5, 512);
  auto& r = *g.root;
  candidates(r);
  build(r, 512);
  EXPECT_EQ(cell(r, 1, 1), "105%");
  EXPECT_EQ(cell(r, 2, 1), "5%");
  EXPECT_EQ(cell(r, 3, 1), "10%");
  EXPECT_EQ(cell(r, 1, 6), r.get_sortt_text(2));
  EXPECT_EQ(cell(r, 2, 7), r.get_talent_text(72));
  // The third candidate does hold race 7 and talent 73; the board hides both but still shows the
  // rate.
  EXPECT_EQ(cell(r, 3, 6), "?");
  EXPECT_EQ(cell(r, 3, 7), "?");
  EXPECT_EQ(cell(r, 2, 5), "24");
  // The rate cells stay reachable in place.
  r.board_cell_arr[1][1]->set_text("108%");
  EXPECT_EQ(cell(r, 1, 1), "108%");
  EXPECT_EQ(named(r, "dna[4]").size(), 0u);
}

TEST(PhaseFiveBoards, TheHireListPagesBySevenWithTheSalaryRoundedUp) {
  game_fixture g;
  nine_staff(g, 5, 521);
  auto& r = *g.root;
  // Nine races are put up for hire, which makes one page of seven and a second of two. The table
  // has to be filled before hire_list_build, which makes the list from it.
  for (std::size_t race = 1; race <= 41; ++race) r.sortt_data[race][0] = race <= 9 ? 1 : 0;
  // The salary is the mean of these three numbers, (10 + 10 + 11) / 3 = 10.33, and rounding to the
  // nearest would give 10 where the board must show 11.
  r.sortt_data[1][2] = 10, r.sortt_data[1][3] = 10, r.sortt_data[1][4] = 11;  // 31 / 3 rounds up to 11
  hire_list_build(r, r);
  build(r, 521);
  EXPECT_EQ(cell(r, 1, 1), r.get_sortt_text(1));
  EXPECT_EQ(cell(r, 1, 5), "11");
  for (std::size_t row = 1; row <= 7; ++row) EXPECT_EQ(cell(r, row, 6), "?");
  r.page_num = 2;
  build(r, 521);
  EXPECT_EQ(cell(r, 1, 1), r.get_sortt_text(8));
  EXPECT_TRUE(top(r, "hir[2]"));
  EXPECT_FALSE(top(r, "hir[3]"));
}

TEST(PhaseFiveBoards, TalentListMarksWhatIsUnseenOrHasNoRecipe) {
  game_fixture g;
  nine_staff(g, 5, 571);
  auto& r = *g.root;
  r.talent_page_num = 1;
  // The first four talents of the rank order: seen with a known recipe, seen
  // with an unknown one, unseen with a recipe, seen without a recipe.
  std::size_t t[5];
  // talent_list_app holds the rank order and points into talent_list. The talents are therefore
  // changed in their own list and reach rows 1 to 4 through these indexes; t[0] is unused.
  for (std::size_t row = 1; row <= 4; ++row) t[row] = static_cast<std::size_t>(r.talent_list_app[row].no);
  auto& a = r.talent_list[t[1]];
  auto& b = r.talent_list[t[2]];
  auto& c = r.talent_list[t[3]];
  auto& d = r.talent_list[t[4]];
  a.yn = 1, a.know = 1, a.t1 = 5, a.t2 = 6;
  b.yn = 1, b.know = 0, b.t1 = 5, b.t2 = 6;
  c.yn = 0, c.know = 1, c.t1 = 5, c.t2 = 6;
  d.yn = 1, d.know = 1, d.t1 = 0, d.t2 = 0;
  for (std::size_t row = 1; row <= 4; ++row) {  // 3 in stock
    // The stock is a pair read as a minus b, here 1 - (-2) = 3.
    list_put(r.talent_arr_a, t[row], 1);
    list_put(r.talent_arr_b, t[row], -2);
  }
  build(r, 571, 10);
  EXPECT_EQ(cell(r, 1, 1), a.namee);
  EXPECT_EQ(cell(r, 1, 2), "3");
  EXPECT_EQ(cell(r, 1, 4), r.get_talent_text(5));
  EXPECT_EQ(cell(r, 1, 5), "+");
  EXPECT_EQ(cell(r, 1, 6), r.get_talent_text(6));
  EXPECT_EQ(cell(r, 2, 4), "?");
  EXPECT_EQ(cell(r, 2, 7), b.dsc);
  for (std::size_t col : {1u, 3u, 4u, 6u, 7u}) EXPECT_EQ(cell(r, 3, col), "?") << col;
  EXPECT_EQ(cell(r, 3, 2), "0");  // unseen: 0 whatever the stock holds
  // This talent is seen and known, but both parts are 0. The dash says that there is no recipe,
  // where a question mark would say that it is not known yet.
  EXPECT_EQ(cell(r, 4, 4), "-");
  EXPECT_EQ(cell(r, 4, 6), "-");
  EXPECT_TRUE(top(r, "tal[001]"));
  EXPECT_FALSE(top(r, "tal[003]"));  // an unseen talent's row takes no touch
  EXPECT_EQ(r.talent_page_num_box->parent(), r.sp_a3.get());
  EXPECT_EQ(r.talent_page_num_box->x(), (800 - r.talent_page_num_box->width()) / 2);
  EXPECT_EQ(r.talent_page_num_box->y(), 420);
  EXPECT_EQ(r.talent_page_num_text->text(), "1");

  r.talent_page_num = 15;
  build(r, 571, 10);
  EXPECT_EQ(r.board_cell_arr.size(), 11u);
  for (std::size_t row = 1; row <= 10; ++row) {
    // At ten rows a page, page 15 starts after entry 140, so row 1 is entry 141 and row 10 is
    // entry 150.
    const auto& tal = r.talent_list[static_cast<std::size_t>(r.talent_list_app[140 + row].no)];
    EXPECT_EQ(cell(r, row, 1), tal.yn == 1 ? tal.namee : "?");
  }
  EXPECT_EQ(r.talent_page_num_text->text(), "15");
}

TEST(PhaseFiveBoards, TheRaceListCountsThePlayersStaffAloneAndItsLastPageHoldsOneRace) {
  game_fixture g;
  nine_staff(g, 5, 591);
  auto& r = *g.root;
  for (std::size_t race = 1; race <= 41; ++race) r.sortt_data[race][9] = 1;
  const std::size_t first = static_cast<std::size_t>(r.sortt_data_app[1].no);
  // Four staff of one race are added, two of them the player's, and the cell must read 2. The nine
  // from nine_staff must not be of that race, or the count would be higher.
  for (int i = 0; i < 2; ++i) save_test::add_staff(r, static_cast<double>(first), 1, 0);
  save_test::add_staff(r, static_cast<double>(first), 2, 10);  // the enemy's
  save_test::add_staff(r, static_cast<double>(first), 0, 10);  // marked to leave
  r.employees_count();
  r.race_page_num = 1;
  build(r, 591, 10);
  EXPECT_EQ(cell(r, 1, 1), r.get_sortt_text(static_cast<double>(first)));
  EXPECT_EQ(cell(r, 1, 2), "2");
  EXPECT_EQ(r.data_arr[0][1], r.employees_race_dsc);
  r.race_page_num = 5;
  build(r, 591, 10);
  // 41 races at ten a page fill four pages and leave entry 41 for the fifth, so there are two
  // rows: the header and one race.
  EXPECT_EQ(r.board_cell_arr.size(), 2u);
  EXPECT_EQ(cell(r, 1, 1), r.get_sortt_text(r.sortt_data_app[41].no));
  EXPECT_EQ(r.race_page_num_text->text(), "5");
  for (const auto& c : r.sp_a3->children()) EXPECT_FALSE(c->has_handlers(event_kind::tap)) << c->name();
}
