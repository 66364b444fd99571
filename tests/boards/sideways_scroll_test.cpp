/*
 * Holding an arrow scrolls the board layer sp_a3 sideways between 0 and -615, and these tests
 * check the steps, the limits and the clean-up. A press binds a handler that moves the layer 15
 * pixels a frame, and a release anywhere takes it off again. The left arrow goes when a release
 * leaves the layer at 0. Tearing the board down while an arrow is held has to end the scroll just
 * as a release does.
 */
#include <gtest/gtest.h>

#include "boards/staff_pages_support.hpp"

using namespace pages_test;
using platform::event_kind;

namespace {

// The command board's selector and panel, with the arrows, at the given scroll.
game_root& board_at(game_fixture& g, double x) {
  nine_staff(g);
  auto& r = *g.root;
  // The layer is placed before the arrows are built, because the scroll decides whether the left
  // arrow is shown: it is at -300 and is not at 0.
  r.sp_a3->set_x(x);
  r.page_change();
  r.r_menu_add();
  return r;
}

bool shown(const game_root& r, const clip_ptr& arrow) { return arrow->parent() == r.sp_a5.get(); }

}  // namespace

TEST(SidewaysScroll, HoldingTheRightArrowShowsTheLeftAtOnceAndRestsAtMinus615After41Frames) {
  game_fixture g;
  auto& r = board_at(g, 0);
  const int frames_before = handlers_of(r, event_kind::frame);
  EXPECT_FALSE(shown(r, r.move_arrow_l_mc));
  press(g, *r.move_arrow_r_mc);
  EXPECT_TRUE(shown(r, r.move_arrow_l_mc));
  EXPECT_TRUE(r.move_arrow_l_mc->bound(event_kind::press, "arrow_l_act"));
  // At 15 pixels a frame, 40 frames reach -600 and the 41st reaches -615; the frames after that
  // must be held at the limit.
  g.rt.run_frames(40);
  EXPECT_EQ(r.sp_a3->x(), -600);
  g.rt.run_frames(1);
  EXPECT_EQ(r.sp_a3->x(), -615);
  g.rt.run_frames(10);  // held on: it stays
  EXPECT_EQ(r.sp_a3->x(), -615);
  release(g, *r.move_arrow_r_mc);

  // Holding the left arrow brings it back in 41 frames; released at 0 the left arrow goes.
  press(g, *r.move_arrow_l_mc);
  g.rt.run_frames(41);
  EXPECT_EQ(r.sp_a3->x(), 0);
  release(g, *r.move_arrow_l_mc);
  EXPECT_FALSE(shown(r, r.move_arrow_l_mc));
  EXPECT_FALSE(r.move_arrow_l_mc->bound(event_kind::press, "arrow_l_act"));
  EXPECT_EQ(handlers_of(r, event_kind::frame), frames_before);
  EXPECT_EQ(handlers_of(r, event_kind::release_anywhere), 0);
}

TEST(SidewaysScroll, ReleasedAtMinus300TheLeftArrowStaysAndAReleaseOffTheArrowStopsTheScroll) {
  game_fixture g;
  auto& r = board_at(g, -615);
  press(g, *r.move_arrow_l_mc);
  // 21 frames of 15 pixels are 315, so the layer goes from -615 to -300.
  g.rt.run_frames(21);
  EXPECT_EQ(r.sp_a3->x(), -300);
  release(g, *r.move_arrow_l_mc);
  EXPECT_TRUE(shown(r, r.move_arrow_l_mc));
  EXPECT_TRUE(r.move_arrow_l_mc->bound(event_kind::press, "arrow_l_act"));
  g.rt.run_frames(5);
  EXPECT_EQ(r.sp_a3->x(), -300);

  // The finger slides off the right arrow and lifts elsewhere: the scroll stops there.
  for (const clip_ptr* arrow : {&r.move_arrow_r_mc, &r.move_arrow_l_mc}) {
    press(g, **arrow);
    // The right arrow takes the layer from -300 to -330 and the left one back to -300. Both stops
    // lie well inside the limits, so it is the release and not a limit that ends the movement.
    g.rt.run_frames(2);
    const double stopped = r.sp_a3->x();
    g.rt.pointer_move(400, 200);
    g.rt.pointer_up(400, 200);
    g.rt.run_frames(5);
    EXPECT_EQ(r.sp_a3->x(), stopped);
    EXPECT_EQ(handlers_of(r, event_kind::frame), 0);
  }
}

TEST(SidewaysScroll, PressingAgainWhileItRunsDoesNotDoubleTheSpeed) {
  game_fixture g;
  auto& r = board_at(g, 0);
  press(g, *r.move_arrow_r_mc);
  r.arrow_r_act();  // a second touch-down without a release between
  g.rt.run_frames(2);
  // Two frames of 15 pixels give -30. A second frame handler bound by the repeated call would give
  // -60.
  EXPECT_EQ(r.sp_a3->x(), -30);
  release(g, *r.move_arrow_r_mc);
}

TEST(SidewaysScroll, APageTurnAtMinus300KeepsTheScrollAndBothArrows) {
  game_fixture g;
  auto& r = board_at(g, -300);
  press(g, *r.page_block_arr[2]);
  g.rt.pointer_up(0, 479);
  EXPECT_EQ(r.page_num, 2);
  EXPECT_EQ(r.sp_a3->x(), -300);
  EXPECT_TRUE(shown(r, r.move_arrow_r_mc));
  EXPECT_TRUE(shown(r, r.move_arrow_l_mc));
  EXPECT_TRUE(r.move_arrow_l_mc->bound(event_kind::press, "arrow_l_act"));
  EXPECT_TRUE(r.move_arrow_r_mc->bound(event_kind::press, "arrow_r_act"));
}

TEST(SidewaysScroll, AListRebuiltWhileScrolledShowsTheRightArrowAloneAndItsPressBringsTheLeftBack) {
  game_fixture g;
  auto& r = board_at(g, -300);
  r.dis_move_arrows();
  r.sp_a5->remove_all_children();
  r.show_move_arrow_r();
  EXPECT_TRUE(shown(r, r.move_arrow_r_mc));
  EXPECT_FALSE(shown(r, r.move_arrow_l_mc));
  press(g, *r.move_arrow_r_mc);
  EXPECT_TRUE(shown(r, r.move_arrow_l_mc));
  release(g, *r.move_arrow_r_mc);
  press(g, *r.move_arrow_l_mc);
  // 20 frames of 15 pixels cover the 300 that are left, so the release finds the layer at 0 and
  // hides the left arrow.
  g.rt.run_frames(20);
  release(g, *r.move_arrow_l_mc);
  EXPECT_EQ(r.sp_a3->x(), 0);
  EXPECT_FALSE(shown(r, r.move_arrow_l_mc));
}

TEST(SidewaysScroll, ATearDownWhileAnArrowIsHeldLeavesNoFrameHandlerRunning) {
  struct row {
    const char* what;
    bool by_page_turn;
  };
  for (const row& row : {row{"the layer emptied", false}, row{"a page turn", true}}) {
    SCOPED_TRACE(row.what);
    game_fixture g;
    auto& r = board_at(g, 0);
    // Called directly, so no pointer is down and nothing but the tear-down can end the scroll.
    // Three frames bring it to -45.
    r.arrow_r_act();  // held, no release yet
    g.rt.run_frames(3);
    EXPECT_EQ(r.sp_a3->x(), -45);
    if (row.by_page_turn) {
      r.c_c = 2;
      r.page_change_act();
    } else {
      r.sp_a5->remove_all_children();
    }
    g.rt.run_frames(3);
    EXPECT_EQ(r.sp_a3->x(), -45);
    EXPECT_EQ(handlers_of(r, event_kind::frame), 0);
    EXPECT_FALSE(r.move_arrow_r_mc->bound(event_kind::release_anywhere, "arrow_r_act_end"));
  }
}
