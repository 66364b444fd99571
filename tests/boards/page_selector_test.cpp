/*
 * These tests work the page selector as a finger does and check what it shows, stores and plays.
 * page_change lays out the buttons and the mark; a press reaches page_change_act_m, which takes
 * the page from the button's name, and the board is rebuilt on that page. Buying a page goes
 * through the sp_sp box and ends in the same kind of change. Results are read back from the
 * layers, the sound counts and the store on disk.
 */
#include <gtest/gtest.h>

#include <string>

#include "boards/staff_pages_support.hpp"
#include "core/value_pair.hpp"

using namespace pages_test;
using platform::event_kind;

namespace {

// Place n of the selector's grid, five places a row.
void expect_in_place(const platform::display_object& n, int place) {
  // Places count from 1, so one is taken off before dividing. Place 7 gives col 1 and row 1, which
  // is x 113 and y 346; place 15 ends the third row at x 401 and y 387.
  const int col = (place - 1) % 5, row = (place - 1) / 5;
  EXPECT_EQ(n.x(), 17 + 96 * col) << n.name();
  EXPECT_EQ(n.y(), 305 + 41 * row) << n.name();
}

}  // namespace

TEST(PageSelector, NoPageButtonLiesUnderTheWorldMapButton) {
  game_fixture g;
  nine_staff(g);
  auto& r = *g.root;
  // The page count is split over two fields and read as a minus b. The first half is 3 here, so
  // -12 gives 3 - (-12) = 15.
  r.data_page_num_b = -12;  // 15 pages
  r.show_wmap_btn();
  r.page_change();
  platform::rect world;
  ASSERT_TRUE(r.btn_wmap_mc0->bounds_in_parent(world));
  for (int n = 1; n <= 15; ++n) {
    platform::rect b;
    ASSERT_TRUE(r.page_block_arr[static_cast<std::size_t>(n)]->bounds_in_parent(b));
    // Two rectangles overlap when each starts before the other ends, on both axes. The comparisons
    // are strict, so buttons that merely share an edge pass.
    const bool overlap = b.x < world.x + world.width && world.x < b.x + b.width && b.y < world.y + world.height &&
                         world.y < b.y + b.height;
    EXPECT_FALSE(overlap) << n;
  }
}

TEST(PageSelector, OneButtonPerOwnedPageAndTheAddPageButtonInTheNextPlace) {
  struct row {
    double pages;
    double scout_mode;
    int buttons;
    int add_place;  // 0: no add-page button
  };
  // The add-page button takes the place after the last owned page, so 14 pages put it in place 15
  // and 15 pages leave it none. Scout view offers three buttons whatever is owned, tried with 1
  // page and with 15, and no add-page button.
  const row rows[] = {{3, 0, 3, 4}, {14, 0, 14, 15}, {15, 0, 15, 0}, {1, 1, 3, 0}, {15, 1, 3, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.pages) + (row.scout_mode ? " scout view" : ""));
    game_fixture g;
    nine_staff(g);
    auto& r = *g.root;
    r.data_page_num_b = 3 - row.pages;
    r.scout_mode = row.scout_mode;
    r.page_num = 2;
    r.page_change();
    EXPECT_TRUE(r.wood_pan_block_mc0->parent() == r.sp_a4.get());
    EXPECT_EQ(r.wood_pan_block_mc0->y(), 303);
    for (int n = 1; n <= 15; ++n) {
      // Entries are used from 1, so n is both page and index. Going on to 15 proves that the
      // buttons past the offered pages are off the layer and unbound.
      const auto& b = *r.page_block_arr[static_cast<std::size_t>(n)];
      const bool shown = n <= row.buttons;
      EXPECT_EQ(b.parent() == r.sp_a4.get(), shown) << n;
      EXPECT_EQ(b.bound(event_kind::press, "page_change_act_m"), shown) << n;
      if (!shown) continue;
      EXPECT_EQ(b.name(), (n < 10 ? "page[0" : "page[") + std::to_string(n) + "]");
      expect_in_place(b, n);
    }
    // The mark lies over the shown page's button.
    expect_in_place(*r.page_block_red_mc, 2);
    // A higher child index is drawn later, which is what puts the mark on top of the button.
    EXPECT_GT(r.sp_a4->child_index(r.page_block_red_mc.get()), r.sp_a4->child_index(r.page_block_arr[2].get()));
    EXPECT_EQ(r.btn_add_page_mc0->parent() == r.sp_a4.get(), row.add_place != 0);
    EXPECT_EQ(r.btn_add_page_mc0->bound(event_kind::tap, "add_page_act"), row.add_place != 0);
    if (row.add_place) expect_in_place(*r.btn_add_page_mc0, row.add_place);
  }
}

TEST(PageSelector, PageButtonsAnswerThePressTheAddPageButtonOnlyATap) {
  game_fixture g;
  nine_staff(g);
  auto& r = *g.root;
  r.page_change();
  press(g, *r.page_block_arr[2]);
  EXPECT_EQ(r.page_num, 2);  // at once, on the press
  release(g, *r.page_block_arr[2]);

  r.page_change();
  press(g, *r.btn_add_page_mc0);
  EXPECT_EQ(r.child_by_name("sp_sp"), nullptr);
  g.rt.pointer_up(790, 10);  // released elsewhere: no box
  EXPECT_EQ(r.child_by_name("sp_sp"), nullptr);
  tap(g, *r.btn_add_page_mc0);
  EXPECT_NE(r.child_by_name("sp_sp"), nullptr);
}

TEST(PageSelector, AfterDisPageChangeActNoButtonAnswersButAllStayShown) {
  game_fixture g;
  nine_staff(g);
  auto& r = *g.root;
  r.page_change();
  r.dis_page_change_act();
  for (int n = 1; n <= 3; ++n) {
    EXPECT_FALSE(r.page_block_arr[static_cast<std::size_t>(n)]->bound(event_kind::press, "page_change_act_m"));
    EXPECT_EQ(r.page_block_arr[static_cast<std::size_t>(n)]->parent(), r.sp_a4.get());
  }
  EXPECT_FALSE(r.btn_add_page_mc0->bound(event_kind::tap, "add_page_act"));
  EXPECT_EQ(r.btn_add_page_mc0->parent(), r.sp_a4.get());
}

TEST(PageChange, PlaysTheCancelSoundRebuildsOnThatPageAndSavesWithoutThePageNumber) {
  game_fixture g;
  nine_staff(g);
  auto& r = *g.root;
  r.page_change();
  r.r_menu_add();
  press(g, *r.page_block_arr[2]);
  EXPECT_EQ(r.page_num, 2);
  EXPECT_EQ(effects_played(g, "cancel_mp3"), 1);
  // The selector and the panel stand again, the mark over page 2.
  EXPECT_EQ(r.page_block_arr[2]->parent(), r.sp_a4.get());
  expect_in_place(*r.page_block_red_mc, 2);
  EXPECT_EQ(r.r_menu_mc0->parent(), r.sp_a5.get());
  const json saved = phase_test::on_disk(g);
  ASSERT_FALSE(saved.is_null());
  EXPECT_FALSE(saved.contains("page_num"));
  EXPECT_EQ(saved["phase_num_2"], 200);

  // The page already shown is rebuilt too, with its sound.
  press(g, *r.page_block_arr[2]);
  EXPECT_EQ(effects_played(g, "cancel_mp3"), 2);
}

TEST(PageChange, AButtonNameOutsideTheOfferedPagesChangesNothing) {
  struct row {
    const char* name;
    double scout_mode;
  };
  // With three pages owned, 04 and 99 lie above the range and 00 below it; the other names hold no
  // page number or have another prefix. The scout row owns 15 pages, yet 04 is still refused
  // because scout view offers three.
  const row rows[] = {{"page[04]", 0}, {"page[00]", 0}, {"page[99]", 0}, {"page[x1]", 0},
                      {"page[", 0},    {"page[04]", 1}, {"emp[1]", 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    game_fixture g;
    nine_staff(g);
    auto& r = *g.root;
    r.scout_mode = row.scout_mode;
    r.data_page_num_b = row.scout_mode ? -12 : 0;  // 15 pages owned in the scout view case
    auto button = platform::clip::create_empty(row.name);
    // The handler is called with an event made by hand, because no button on the board bears these
    // names. The event holds bare pointers, so button has to outlive the call.
    platform::event e{event_kind::press, button.get(), button.get(), 0, 0};
    r.page_change_act_m(e);
    EXPECT_EQ(r.page_num, 1);
    EXPECT_EQ(effects_played(g, "cancel_mp3"), 0);
    EXPECT_TRUE(phase_test::on_disk(g).is_null());
  }
}

TEST(AddPage, WithFiveDpOkBuysAPageRewritesTheFigureAndSaves) {
  game_fixture g;
  nine_staff(g);
  auto& r = *g.root;
  // Power is a pair too, a minus b, so this leaves just the price. The purchase takes it to 0 and
  // moves the second half of the page pair from 0 to -1, which reads as 3 - (-1) = 4 pages.
  r.devilpower_num_b = r.devilpower_num_a - 5;  // 5 DP
  r.page_change();
  tap(g, *r.btn_add_page_mc0);
  auto box = std::dynamic_pointer_cast<platform::container>(r.child_by_name("sp_sp"));
  ASSERT_TRUE(box);
  auto text = std::dynamic_pointer_cast<platform::text_field>(box->child_by_name("add_page_text"));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), r.text_add_page_yn);
  EXPECT_EQ(effects_played(g, "ok_mp3") + effects_played(g, "cancel_mp3"), 0);  // the box plays nothing
  auto ok = box->child_by_name("add_page_ok");
  auto cancel = box->child_by_name("add_page_cancel");
  ASSERT_TRUE(ok && cancel);
  EXPECT_LT(ok->x(), cancel->x());
  tap(g, *ok);
  EXPECT_EQ(r.child_by_name("sp_sp"), nullptr);
  EXPECT_EQ(pair_value(r.devilpower_num_a, r.devilpower_num_b), 0);
  EXPECT_EQ(pair_value(r.data_page_num_a, r.data_page_num_b), 4);
  EXPECT_EQ(r.devilpower_text0->text(), "0");
  EXPECT_EQ(r.page_block_arr[4]->parent(), r.sp_a4.get());
  expect_in_place(*r.btn_add_page_mc0, 5);
  EXPECT_EQ(effects_played(g, "cancel_mp3"), 1);  // the page change's own sound
  const json saved = phase_test::on_disk(g);
  ASSERT_FALSE(saved.is_null());
  EXPECT_EQ(saved["data_page_num_b"], -1);
}

TEST(AddPage, WithFourDpTheNoticeAndCancelChangeNothingAndNothingAnswersUnderTheBox) {
  for (bool enough : {false, true}) {
    SCOPED_TRACE(enough ? "Cancel" : "not enough DP");
    game_fixture g;
    nine_staff(g);
    auto& r = *g.root;
    // 5 is just enough and 4 is one short, so the two runs meet both sides of the limit. With
    // enough, the box offers OK and Cancel; the notice is closed by its dp_luck child instead.
    r.devilpower_num_b = r.devilpower_num_a - (enough ? 5 : 4);
    r.page_change();
    tap(g, *r.btn_add_page_mc0);
    auto box = std::dynamic_pointer_cast<platform::container>(r.child_by_name("sp_sp"));
    ASSERT_TRUE(box);
    auto text = std::dynamic_pointer_cast<platform::text_field>(box->child_by_name("add_page_text"));
    EXPECT_EQ(text->text(), enough ? r.text_add_page_yn : r.text_need_5_dp);
    EXPECT_EQ(box->child_by_name("add_page_cancel") != nullptr, enough);
    // A press on a page button under the box does nothing.
    press(g, *r.page_block_arr[2]);
    g.rt.pointer_up(0, 0);
    EXPECT_EQ(r.page_num, 1);
    tap(g, *box->child_by_name(enough ? "add_page_cancel" : "dp_luck"));
    EXPECT_EQ(r.child_by_name("sp_sp"), nullptr);
    EXPECT_EQ(pair_value(r.data_page_num_a, r.data_page_num_b), 3);
    EXPECT_EQ(pair_value(r.devilpower_num_a, r.devilpower_num_b), enough ? 5 : 4);
    EXPECT_TRUE(phase_test::on_disk(g).is_null());
    EXPECT_EQ(effects_played(g, "cancel_mp3") + effects_played(g, "ok_mp3"), 0);
  }
}

// Seven staff fill a page, so nine take page 1 and two rows of page 2, and page 3 would start at
// entry 15. Its row covers are still laid, but without tap handlers.
TEST(PageChange, APageWithoutStaffShowsTheHeaderAndSevenInertRows) {
  game_fixture g;
  nine_staff(g);
  auto& r = *g.root;
  r.lock_num_3 = 1;  // the week's orders already charged
  r.c_c = 3;
  r.page_change_act();
  EXPECT_EQ(r.page_num, 3);
  for (int row = 1; row <= 7; ++row) {
    const auto cover = r.sp_a3->child_by_name("emp[" + std::to_string(row) + "]");
    ASSERT_TRUE(cover) << row;
    EXPECT_FALSE(cover->has_handlers(event_kind::tap)) << row;
  }
  EXPECT_EQ(r.sp_a3->child_by_name("tal1"), nullptr);
}

TEST(PageChange, OnTheBreedingBoardTheFirstParentIsMarkedOnlyOnItsPage) {
  game_fixture g;
  nine_staff(g, 5, 511);
  auto& r = *g.root;
  r.ranking_rule = 0;  // staff n in entry n
  r.employees_count();
  r.game_array4 = {0.0, 3.0};  // staff 3, row 3 of page 1
  r.c_c = 1;
  r.page_change_act();
  ASSERT_EQ(r.wood_pan_red_mc0->parent(), r.sp_a3.get());
  // Row 3 lies at 36 + 33 * 3 = 135. The mark belongs to the staff and not to the row, so page 2
  // must not show it, and turning back must put it at the same height.
  EXPECT_EQ(r.wood_pan_red_mc0->y(), 36 + 33 * 3);
  press(g, *r.page_block_arr[2]);
  g.rt.pointer_up(0, 479);
  EXPECT_EQ(r.page_num, 2);
  EXPECT_NE(r.wood_pan_red_mc0->parent(), r.sp_a3.get());
  press(g, *r.page_block_arr[1]);
  g.rt.pointer_up(0, 479);
  ASSERT_EQ(r.wood_pan_red_mc0->parent(), r.sp_a3.get());
  EXPECT_EQ(r.wood_pan_red_mc0->y(), 36 + 33 * 3);
  // The row's cover still takes the touch.
  const auto top = platform::hit_test(r.shared_from_this(), 300, 36 + 33 * 3 + 15);
  // The point has y 150, inside row 3, which runs from 135 to 168. The mark laid on that row must
  // not win the touch from the cover.
  ASSERT_TRUE(top);
  EXPECT_EQ(top->name(), "emp[3]");
}
