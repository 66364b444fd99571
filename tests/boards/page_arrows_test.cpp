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
  EXPECT_TRUE(g.be.sounds.empty() || effects_played(g, "ok_mp3") + effects_played(g, "cancel_mp3") == 0);
}
