#include <gtest/gtest.h>

#include "boards/staff_pages_support.hpp"

using namespace pages_test;

TEST(ReportPaging, StepsOf400NeverAboveTheStart) {
  game_fixture g;
  nine_staff(g, 2, 230);
  auto& r = *g.root;
  r.sp_a3->set_x(-300);
  for (int i = 0; i < 3; ++i) r.y_arrow_next_page();
  EXPECT_EQ(r.sp_a3->y(), -1200);
  for (double expected : {-800.0, -400.0, 0.0, 0.0}) {
    r.y_arrow_pre_page();
    EXPECT_EQ(r.sp_a3->y(), expected);
  }
  // A position between two steps comes back to the start.
  r.sp_a3->set_y(-150);
  r.y_arrow_pre_page();
  EXPECT_EQ(r.sp_a3->y(), 0);
  r.sp_a3->set_y(-550);
  r.y_arrow_pre_page();
  EXPECT_EQ(r.sp_a3->y(), 0);
  EXPECT_EQ(r.sp_a3->x(), -300);  // the sideways scroll is left alone
  EXPECT_TRUE(phase_test::on_disk(g).is_null());
  EXPECT_EQ(effects_played(g, "ok_mp3") + effects_played(g, "cancel_mp3"), 0);
}

namespace {

using platform::event_kind;

// A talent list of the code on the given page, every talent seen with 5 in stock.
game_root& talent_list_at(game_fixture& g, double code, double page) {
  nine_staff(g, 5, code);
  auto& r = *g.root;
  for (std::size_t t = 1; t < r.talent_list.size(); ++t) {
    r.talent_list[t].yn = 1;
    list_put(r.talent_arr_a, t, 1);
    list_put(r.talent_arr_b, t, -4);
  }
  r.talent_page_num = page;
  r.make_board_pan(10);
  r.make_board_data_set_dna();
  r.make_board_showdata_dna();
  return r;
}

std::shared_ptr<platform::display_object> topmost(const game_root& r, const std::string& name) {
  std::shared_ptr<platform::display_object> out;
  for (const auto& c : r.sp_a3->children())
    if (c->name() == name) out = c;
  return out;
}

}  // namespace

TEST(ListPageArrows, TheLastTalentAndRacePagesDoNotTurn) {
  game_fixture g;
  auto& r = talent_list_at(g, 571, 15);
  const auto cells = r.board_cell_arr;
  r.arrow_next_page();
  EXPECT_EQ(r.talent_page_num, 15);
  EXPECT_EQ(r.board_cell_arr, cells);  // not rebuilt

  r.phase_num_2 = 591;
  r.race_page_num = 4;
  r.arrow_next_page();
  EXPECT_EQ(r.race_page_num, 5);
  EXPECT_EQ(r.race_page_num_text->text(), "5");
  EXPECT_EQ(r.board_cell_arr.size(), 2u);  // the header and race 41 of the order
  r.arrow_next_page();
  EXPECT_EQ(r.race_page_num, 5);
  EXPECT_TRUE(phase_test::on_disk(g).is_null());
  EXPECT_EQ(effects_played(g, "ok_mp3") + effects_played(g, "cancel_mp3"), 0);
}

TEST(ListPageArrows, AFirstTalentPickedOnPage3IsMarkedAgainOnlyOnItsPage) {
  game_fixture g;
  auto& r = talent_list_at(g, 541, 3);
  // The first pick: row 4 of page 3, entry 24 of the rank order.
  r.inchoose = 1;
  r.lock_num_1 = 24;
  r.mark_first_talent();
  EXPECT_EQ(r.board_cell_arr[4][2]->text(), "4");

  r.arrow_next_page();
  EXPECT_EQ(r.talent_page_num, 4);
  EXPECT_NE(r.wood_pan_red_mc0->parent(), r.sp_a3.get());
  EXPECT_EQ(r.board_cell_arr[4][2]->text(), "5");
  // The row handler of page 3 left with it: one set of covers, each bound once.
  int bound = 0;
  for (const auto& c : r.sp_a3->children()) bound += c->bound(event_kind::tap, "combine_talent_act_2");
  EXPECT_EQ(bound, 10);

  // Back on page 2, a touch that is refused, then on to page 3.
  r.talent_page_num = 2;
  r.sp_a3->remove_all_children();
  r.make_board_pan(10);
  r.make_board_data_set_dna();
  r.make_board_showdata_dna();
  // Talent 17 of the order is out of stock: its touch is refused, the first pick held.
  const auto out = static_cast<std::size_t>(r.talent_list_app[17].no);
  r.talent_arr_b[out] = r.talent_arr_a[out];
  tap(g, *topmost(r, "tal[007]"));
  EXPECT_EQ(r.hint_text->text(), r.text_num_lack);
  r.remove_message();
  EXPECT_EQ(r.inchoose, 1);
  EXPECT_EQ(r.lock_num_1, 24);
  r.arrow_next_page();
  EXPECT_EQ(r.talent_page_num, 3);
  EXPECT_EQ(r.board_cell_arr[4][2]->text(), "4");
  EXPECT_EQ(r.board_cell_arr[4][2]->format().color, 0xFFFFFFu);
  ASSERT_EQ(r.wood_pan_red_mc0->parent(), r.sp_a3.get());
  EXPECT_EQ(r.wood_pan_red_mc0->x(), 0);
  EXPECT_EQ(r.wood_pan_red_mc0->y(), 37 + 33 * 4);
  // The row's cover lies above the mark and answers.
  const auto cover = topmost(r, "tal[004]");
  EXPECT_GT(r.sp_a3->child_index(cover.get()), r.sp_a3->child_index(r.wood_pan_red_mc0.get()));
  EXPECT_TRUE(cover->bound(event_kind::tap, "combine_talent_act_2"));
  // Picked again as the second talent (5 in stock): the confirmation opens.
  tap(g, *cover);
  EXPECT_EQ(r.inchoose, 2);
  EXPECT_EQ(r.lock_num_2, 24);
  EXPECT_EQ(r.board_cell_arr[4][2]->text(), "3");

  // On page 15 the page does not turn, and the mark of a pick elsewhere is not laid.
  r.inchoose = 1;
  r.talent_page_num = 15;
  r.sp_a3->remove_all_children();
  r.arrow_next_page();
  EXPECT_NE(r.wood_pan_red_mc0->parent(), r.sp_a3.get());
}

TEST(ListPageArrows, AListLeftOnPage7OpensTheEncyclopediaOnPage7) {
  game_fixture g;
  auto& r = talent_list_at(g, 552, 6);
  r.arrow_next_page();
  EXPECT_EQ(r.talent_page_num, 7);
  // The encyclopedia opens later, on the page the gift list was left on.
  r.phase_num_2 = 571;
  r.sp_a3->remove_all_children();
  r.make_board_pan(10);
  r.make_board_data_set_dna();
  r.make_board_showdata_dna();
  EXPECT_EQ(r.talent_page_num_text->text(), "7");
  const auto& first = r.talent_list[static_cast<std::size_t>(r.talent_list_app[61].no)];
  EXPECT_EQ(r.board_cell_arr[1][1]->text(), first.namee);
}

TEST(ListBackArrow, NothingOnPage1OfEveryList) {
  for (double code : {541.0, 552.0, 571.0, 591.0}) {
    SCOPED_TRACE(code);
    game_fixture g;
    auto& r = talent_list_at(g, code, 1);
    r.race_page_num = 1;
    if (code == 591) {
      r.sp_a3->remove_all_children();
      r.make_board_pan(10);
      r.make_board_data_set_dna();
      r.make_board_showdata_dna();
    }
    const auto cells = r.board_cell_arr;
    r.arrow_pre_page();
    EXPECT_EQ(r.talent_page_num, 1);
    EXPECT_EQ(r.race_page_num, 1);
    EXPECT_EQ(r.board_cell_arr, cells);  // not rebuilt
    EXPECT_TRUE(phase_test::on_disk(g).is_null());
    EXPECT_EQ(effects_played(g, "ok_mp3") + effects_played(g, "cancel_mp3"), 0);
  }
}

TEST(ListBackArrow, FromRacePage5ToEntries31To40) {
  game_fixture g;
  auto& r = talent_list_at(g, 591, 1);
  for (std::size_t race = 1; race < r.sortt_data.size(); ++race) r.sortt_data[race][9] = 1;
  r.race_page_num = 5;
  r.arrow_pre_page();
  EXPECT_EQ(r.race_page_num, 4);
  EXPECT_EQ(r.race_page_num_text->text(), "4");
  ASSERT_EQ(r.board_cell_arr.size(), 11u);
  for (std::size_t row = 1; row <= 10; ++row)
    EXPECT_EQ(r.board_cell_arr[row][1]->text(), r.get_sortt_text(r.sortt_data_app[30 + row].no)) << row;
}

TEST(ListBackArrow, AFirstPickOnPage2IsMarkedAgainAfterPages3And2) {
  game_fixture g;
  auto& r = talent_list_at(g, 541, 2);
  r.inchoose = 1;
  r.lock_num_1 = 17;  // row 7 of page 2
  r.mark_first_talent();
  r.arrow_next_page();
  EXPECT_EQ(r.talent_page_num, 3);
  EXPECT_NE(r.wood_pan_red_mc0->parent(), r.sp_a3.get());
  r.arrow_pre_page();
  EXPECT_EQ(r.talent_page_num, 2);
  EXPECT_EQ(r.talent_page_num_text->text(), "2");
  EXPECT_EQ(r.board_cell_arr[7][2]->text(), "4");  // the stock of 5, one picked
  ASSERT_EQ(r.wood_pan_red_mc0->parent(), r.sp_a3.get());
  EXPECT_EQ(r.wood_pan_red_mc0->y(), 37 + 33 * 7);
  // One set of row covers, each bound once, the picked row's above the mark.
  int bound = 0;
  for (const auto& c : r.sp_a3->children()) bound += c->bound(event_kind::tap, "combine_talent_act_2");
  EXPECT_EQ(bound, 10);
  const auto cover = topmost(r, "tal[007]");
  EXPECT_GT(r.sp_a3->child_index(cover.get()), r.sp_a3->child_index(r.wood_pan_red_mc0.get()));
  EXPECT_TRUE(phase_test::on_disk(g).is_null());
  EXPECT_EQ(effects_played(g, "ok_mp3") + effects_played(g, "cancel_mp3"), 0);
}
