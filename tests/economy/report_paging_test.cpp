#include <gtest/gtest.h>

#include <vector>

#include "economy/report_test_support.hpp"

using namespace report_test;

TEST(ReportPaging, TheArrowsOfAReportMoveItsLayerByPagesOf400NeverAboveItsTop) {
  game_fixture g;
  auto& r = report_game(g);
  add_player_staff(r, 0, 1, 10, 10, 40);
  r.phase_two_3();  // the growth report fits on one screen
  ASSERT_TRUE(shown_on(*r.sp_a10, r.next_page_mc0));
  std::vector<double> ys;
  for (int i = 0; i < 3; ++i) {
    g.touch("next_page_mc0");
    ys.push_back(r.sp_a3->y());
  }
  EXPECT_EQ(ys, (std::vector<double>{-400, -800, -1200}));  // past the last row into an empty screen
  ys.clear();
  for (int i = 0; i < 4; ++i) {
    g.touch("pre_page_mc0");
    ys.push_back(r.sp_a3->y());
  }
  EXPECT_EQ(ys, (std::vector<double>{-800, -400, 0, 0}));
  // Between two pages, one touch goes straight to the top.
  r.sp_a3->set_y(-500);
  g.touch("pre_page_mc0");
  EXPECT_EQ(r.sp_a3->y(), 0);
  EXPECT_EQ(plays_of(g, "ok_mp3"), 0);  // paging plays nothing
  g.touch("btn_ok_mc1");
  EXPECT_FALSE(controls_bound(r));
}

TEST(ReportPaging, TheRecruitingListScrollsSidewaysAndItsOkLeavesNoArrowOrScrollBound) {
  game_fixture g;
  auto& r = report_game(g);
  add_player_staff(r, 0, 3, 10, 10, 10);
  r.random.give_rolls({1});
  r.random.give_fractions({1.5 / 25});
  r.phase_two_5();
  ASSERT_TRUE(shown_on(*r.sp_a5, r.move_arrow_r_mc));
  EXPECT_EQ(r.move_arrow_r_mc->x(), 700);
  EXPECT_EQ(r.move_arrow_r_mc->y(), 130);
  // Held for 41 frames the list rests at -615, where the accept button shows.
  g.rt.pointer_down(720, 150);
  g.rt.run_frames(45);
  g.rt.pointer_up(720, 150);
  EXPECT_EQ(r.sp_a3->x(), -615);
  EXPECT_TRUE(shown_on(*r.sp_a5, r.move_arrow_l_mc));
  g.touch("summok[001]");
  EXPECT_EQ(std::get<double>(r.no_temp_arr[1][8]), 1);
  g.touch("btn_ok_mc1");
  EXPECT_FALSE(controls_bound(r));
  EXPECT_EQ(r.sp_a5->num_children(), 0u);
  EXPECT_EQ(r.employees_num, 5);
}
