#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flow/phase_test_support.hpp"

using namespace phase_test;

TEST(MapSwitch, OnTheStaffBoardsOfTheMenusMapLeadsBackToTheMenuAtRest) {
  struct row {
    double phase, code, menu_code;
  };
  const row rows[] = {{5, 580, 500}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.code);
    game_fixture g;
    opened_at(g, row.phase, row.code);
    auto& r = *g.root;
    // The phase-five menu that the driver built goes as STAFF takes it down.
    r.remove_tool_btn();
    r.sp_a3->remove_all_children();
    // The staff view: MAP alone in the first slot, the board scrolled sideways.
    r.phase_num_2 = row.code;
    r.add_tool_btn();  // puts up nothing here
    EXPECT_EQ(r.btn_end_mc0->parent(), nullptr);
    r.btn_map_mc0->set_position(450, 2);
    r.sp_a10->add_child(r.btn_map_mc0);
    r.btn_map_mc0->bind(platform::event_kind::press, "map_act", [&r](const platform::event&) { r.map_act(); });
    r.sp_a3->set_position(-300, 0);
    r.sp_a3->add_child(platform::clip::create_empty("row"));
    r.sp_a4->add_child(platform::clip::create_empty("pages"));
    forget_city_count(r);

    g.touch("btn_map_mc0");
    // The phase-five menu is built: it stands on sp_a3, asks the story and saves.
    EXPECT_TRUE(story_asked(r));
    EXPECT_EQ(r.phase_num_2, row.menu_code);
    EXPECT_EQ(r.sp_a3->x(), 0);
    EXPECT_EQ(r.sp_a3->y(), 0);
    EXPECT_FALSE(shown_on(*r.sp_a10, r.btn_map_mc0));
    EXPECT_FALSE(r.btn_map_mc0->has_handlers(platform::event_kind::press));
    EXPECT_FALSE(shown_on(*r.sp_a10, r.btn_map_return_mc0));
    EXPECT_EQ(r.page_num, 1);
    for (const auto& l : {r.sp_a2, r.sp_a4, r.sp_a5}) EXPECT_EQ(l->num_children(), 0u);
    EXPECT_TRUE(platform::find_shown(g.root, "da01"));
    EXPECT_EQ(on_disk(g)["phase_num_2"], 500);
  }
}

TEST(MapSwitch, MapOfThePhaseFourStaffViewBuildsTheOrdersMenuAgain) {
  game_fixture g;
  opened_at(g, 4, 400);
  auto& r = *g.root;
  g.touch("btn_staff_mc0");
  ASSERT_EQ(r.phase_num_2, 450);
  EXPECT_TRUE(shown_on(*r.sp_a10, r.btn_map_mc0));
  r.sp_a3->set_position(-300, 0);

  g.touch("btn_map_mc0");
  EXPECT_TRUE(orders_menu_shown(r));
  EXPECT_EQ(r.sp_a3->x(), 0);
  EXPECT_EQ(r.page_num, 1);
  EXPECT_FALSE(shown_on(*r.sp_a10, r.btn_map_mc0));
  EXPECT_FALSE(r.btn_map_mc0->has_handlers(platform::event_kind::press));
  // Only the menu is left: no page buttons, no summary panel.
  for (const auto& l : {r.sp_a2, r.sp_a4, r.sp_a5}) EXPECT_EQ(l->num_children(), 0u);
  EXPECT_EQ(on_disk(g)["phase_num_2"], 400);
}

TEST(MapSwitch, ReturnActsOnlyOnTheCommandBoard) {
  game_fixture g;
  opened_at(g, 4, 400);
  auto& r = *g.root;
  r.sp_a3->set_position(-300, 0);
  r.map_return_act();
  EXPECT_EQ(r.sp_a3->x(), -300);
  EXPECT_TRUE(orders_menu_shown(r));  // the menu stays as it was
}
