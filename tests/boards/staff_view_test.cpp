/*
 * Puts nine staff of the player's on a board, lays a menu's covers by hand and taps the staff
 * button, then looks at what is left on the layers. The menu's code gives way to the view's (400
 * to 450, 500 to 580), the covers lose their handlers and the map button comes up. Called under
 * other codes, the same action must leave code, sound and map button alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "boards/staff_pages_support.hpp"

using namespace pages_test;
using platform::event_kind;

namespace {

// The menu's covers as the menus lay them, each bound under its handler's key.
clip_ptr menu_cover(game_root& r, const std::string& name, const std::string& key) {
  // The bound function does nothing, as the tests ask only whether the handler is still there.
  // Removal goes by key, so a cover bound under another key than the menu's would keep its handler
  // and fail the check.
  auto c = platform::clip::create_empty(name);
  c->bind(event_kind::tap, key, [](const platform::event&) {});
  r.sp_a3->add_child(c);
  return c;
}

}  // namespace

TEST(StaffView, StaffOnTheOrdersMenuOpens450WithMapInTheFirstSlot) {
  game_fixture g;
  nine_staff(g, 4, 400);
  auto& r = *g.root;
  std::vector<clip_ptr> covers;
  for (const char* n : {"ba01", "ba02", "ba03", "ba04"}) covers.push_back(menu_cover(r, n, "order_decide"));
  r.add_tool_btn();
  // Puts code 400 on disk first; the later check that the file still reads 400 while memory holds
  // 450 rests on this save.
  r.save_game();
  tap(g, *r.btn_staff_mc0);
  EXPECT_EQ(r.phase_num_2, 450);
  EXPECT_EQ(effects_played(g, "ok_mp3"), 1);
  for (const auto& c : covers) {
    EXPECT_FALSE(c->bound(event_kind::tap, "order_decide")) << c->name();
    EXPECT_EQ(c->parent(), nullptr);
  }
  // These buttons must have no tap handler of any key, while the covers above are asked only about
  // the one key they were given.
  for (const auto& b : {r.btn_staff_mc0, r.btn_end_mc0, r.btn_menu_mc0}) {
    EXPECT_EQ(b->parent(), nullptr) << b->name();
    EXPECT_FALSE(b->has_handlers(event_kind::tap)) << b->name();
  }
  EXPECT_EQ(r.btn_map_mc0->parent(), r.sp_a10.get());
  EXPECT_EQ(r.btn_map_mc0->x(), 450);
  EXPECT_EQ(r.btn_map_mc0->y(), 2);
  EXPECT_TRUE(r.btn_map_mc0->bound(event_kind::press, "map_act"));
  // A view only: no row covers; the talent cells answer.
  EXPECT_EQ(r.sp_a3->child_by_name("emp[1]"), nullptr);
  // Asserted, not expected, because the next line dereferences the node.
  ASSERT_TRUE(r.sp_a3->child_by_name("tal1"));
  EXPECT_TRUE(r.sp_a3->child_by_name("tal1")->bound(event_kind::tap, "get_talent_num"));
  // The view's selector and panel, unscrolled.
  EXPECT_EQ(r.page_block_arr[1]->parent(), r.sp_a4.get());
  EXPECT_EQ(r.r_menu_mc0->parent(), r.sp_a5.get());
  EXPECT_EQ(r.move_arrow_l_mc->parent(), nullptr);
  // Opening the view saves nothing; a page turn in it saves the view's code.
  EXPECT_EQ(phase_test::on_disk(g)["phase_num_2"], 400);
  // A press alone turns the page, with no release needed.
  press(g, *r.page_block_arr[2]);
  EXPECT_EQ(phase_test::on_disk(g)["phase_num_2"], 450);
}

TEST(StaffView, StaffOnThePhaseFiveMenuOpens580AndTakesTheRatingEntryAway) {
  for (double rank_yn : {0.0, 1.0}) {
    SCOPED_TRACE(rank_yn);
    game_fixture g;
    nine_staff(g, 5, 500);
    auto& r = *g.root;
    r.rank_yn = rank_yn;
    std::vector<clip_ptr> covers;
    for (const char* n : {"da01", "da02", "da03", "da04", "da05", "da06", "da07"})
      covers.push_back(menu_cover(r, n, "order_decide_dna"));
    r.race_block_mc0->bind(event_kind::tap, "show_race", [](const platform::event&) {});
    r.talent_block_mc0->bind(event_kind::tap, "show_talent", [](const platform::event&) {});
    r.sp_a3->add_child(r.race_block_mc0);
    r.sp_a3->add_child(r.talent_block_mc0);
    // Only with rank_yn 0 is the rating entry laid: a board, a text and an eighth cover. With 1
    // they never join the layer, and the checks below must hold all the same.
    if (rank_yn == 0) {
      r.sp_a3->add_child(r.rank_board_mc0);
      r.sp_a3->add_child(r.rank_text1);
      covers.push_back(menu_cover(r, "da08", "rank_game_act"));
    }
    r.add_tool_btn();
    tap(g, *r.btn_staff_mc0);
    EXPECT_EQ(r.phase_num_2, 580);
    // The covers carry two different keys here, so the check is for no tap handler at all.
    for (const auto& c : covers) EXPECT_FALSE(c->has_handlers(event_kind::tap)) << c->name();
    EXPECT_FALSE(r.race_block_mc0->bound(event_kind::tap, "show_race"));
    EXPECT_FALSE(r.talent_block_mc0->bound(event_kind::tap, "show_talent"));
    EXPECT_EQ(r.rank_board_mc0->parent(), nullptr);
    EXPECT_EQ(r.rank_text1->parent(), nullptr);
    EXPECT_EQ(r.btn_map_mc0->parent(), r.sp_a10.get());
    EXPECT_TRUE(r.btn_map_mc0->bound(event_kind::press, "map_act"));
    EXPECT_EQ(r.btn_end_mc0->parent(), nullptr);
    EXPECT_EQ(r.sp_a3->child_by_name("emp[1]"), nullptr);
    EXPECT_TRUE(r.sp_a3->child_by_name("tal1"));
    EXPECT_EQ(r.page_block_arr[1]->parent(), r.sp_a4.get());
    // Nothing was saved earlier in this game, so a null result shows that opening the view wrote
    // no file.
    EXPECT_TRUE(phase_test::on_disk(g).is_null());
  }
}

TEST(StaffView, StaffAnswersOnlyOnTheTwoMenus) {
  // 400 and 500 are left out, being the codes that open a view. 450 and 580 are the views' own
  // codes, so a second call inside a view must not open it again.
  for (double code : {200.0, 410.0, 450.0, 511.0, 580.0}) {
    SCOPED_TRACE(code);
    game_fixture g;
    nine_staff(g, code < 500 ? 4 : 5, code);
    auto& r = *g.root;
    // Called directly, so the refusal tested is the action's own and not the lack of a button to
    // tap.
    r.staff_act();
    EXPECT_EQ(r.phase_num_2, code);
    EXPECT_EQ(effects_played(g, "ok_mp3"), 0);
    EXPECT_EQ(r.btn_map_mc0->parent(), nullptr);
  }
}
