/*
 * Checks the bar at the top of the screen and the buttons on it by building a fresh game for each
 * case, then reading back the display layer and the event bindings. The figures are written when
 * the bar is shown, so a test sets the numbers first and shows the bar afterwards. Which buttons
 * go up or come down depends on phase_num_2 at the moment of the call, so the tests set that code
 * beforehand. Presses go through the runtime's pointer, which separates handlers that react on the
 * press from those that wait for the release.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/value_pair.hpp"
#include "flow/phase_test_support.hpp"

using namespace phase_test;

namespace {

using calls = std::vector<std::string>;

// Presses at the centre of a node and, when `release` is set, releases there.
void press_on(game_fixture& g, const clip_ptr& node, bool release) {
  // The middle is worked out in the node's own coordinates and converted, because the pointer
  // takes stage coordinates. With release false the pointer stays down, and a caller that wants a
  // tap must send pointer_up itself.
  double x = 0, y = 0;
  node->local_to_stage(node->width() / 2, node->height() / 2, x, y);
  g.rt.pointer_down(x, y);
  if (release) g.rt.pointer_up(x, y);
}

}  // namespace

TEST(TopBar, ShowsTheWeekAndTheDpOfTheMomentInBoldBlackRightAligned) {
  game_fixture g;
  ready(g);
  auto& r = *g.root;
  r.week_num = 41;
  // The second half is subtracted, so a negative one adds: 20 - (-17) = 37. Showing the bar also
  // refreshes devilpower_num, which is checked below.
  r.devilpower_num_b = -17;  // 20 + 17 DP
  r.show_tool_bar();
  EXPECT_TRUE(tool_bar_shown(r));
  EXPECT_EQ(r.week_text0->text(), "41");
  EXPECT_EQ(r.devilpower_text0->text(), "37");
  EXPECT_EQ(r.devilpower_num, 37);
  for (const auto& t : {r.week_text0, r.devilpower_text0}) {
    EXPECT_EQ(t->format().size, 30);
    EXPECT_TRUE(t->format().bold);
    EXPECT_EQ(t->format().color, 0x000000u);
    EXPECT_EQ(t->effective_alignment(), platform::align::right);
    EXPECT_FALSE(t->selectable());
  }
  // The bar lies first, the figures above the icon and frame.
  const auto& bar = *r.sp_a10;
  // A child with a higher index is drawn later, so the lower index is the one behind.
  EXPECT_LT(bar.child_index(r.tool_mc0.get()), bar.child_index(r.week_text0.get()));
  EXPECT_LT(bar.child_index(r.btn_mc1.get()), bar.child_index(r.devilpower_text0.get()));
  EXPECT_EQ(r.tool_mc0->x(), 0);
  EXPECT_EQ(r.tool_mc0->y(), 0);
}

TEST(TopBar, ShownAgainItComesToTheTopOfItsLayerOnceAndShowsTheNewFigures) {
  game_fixture g;
  ready(g);
  auto& r = *g.root;
  r.show_tool_bar();
  auto other = platform::container::create("other");
  r.sp_a10->add_child(other);
  // Counted with the five bar objects and the extra child in place: an equal count after the
  // second show proves the bar was moved up, not added twice.
  const std::size_t children = r.sp_a10->num_children();
  r.week_num = 2;
  r.show_tool_bar();
  EXPECT_EQ(r.sp_a10->num_children(), children);
  EXPECT_LT(r.sp_a10->child_index(other.get()), r.sp_a10->child_index(r.tool_mc0.get()));
  EXPECT_EQ(r.week_text0->text(), "2");
  r.remove_tool_bar();
  EXPECT_TRUE(tool_bar_gone(r));
  EXPECT_EQ(r.sp_a10->num_children(), children - 5);
}

TEST(ToolButtons, EachScreenCodePutsUpItsButtonsInTheirSlotsWithTheirHandlers) {
  struct row {
    double code;
    bool map, staff;  // the first slot; END and MENU come with either
  };
  const row rows[] = {
      {200, true, false}, {400, false, true}, {500, false, true}, {450, false, false}, {580, false, false},
      {220, false, false}, {100, false, false}, {600, false, false}, {210, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.code);
    game_fixture g;
    ready(g);
    auto& r = *g.root;
    r.show_tool_bar();
    r.phase_num_2 = row.code;
    r.add_tool_btn();
    r.add_tool_btn();  // twice: each button once, bound once
    const bool any = row.map || row.staff;
    EXPECT_EQ(shown_on(*r.sp_a10, r.btn_map_mc0), row.map);
    EXPECT_EQ(shown_on(*r.sp_a10, r.btn_staff_mc0), row.staff);
    EXPECT_EQ(shown_on(*r.sp_a10, r.btn_end_mc0), any);
    EXPECT_EQ(shown_on(*r.sp_a10, r.btn_menu_mc0), any);
    EXPECT_FALSE(shown_on(*r.sp_a10, r.btn_map_return_mc0));
    // Only 200, 400 and 500 go on to the presses below; the other codes have no button to press.
    if (!any) continue;
    const clip_ptr& first = row.map ? r.btn_map_mc0 : r.btn_staff_mc0;
    EXPECT_EQ(first->x(), 450);
    EXPECT_EQ(r.btn_end_mc0->x(), 570);
    EXPECT_EQ(r.btn_menu_mc0->x(), 675);
    for (const auto& b : {first, r.btn_end_mc0, r.btn_menu_mc0}) EXPECT_EQ(b->y(), 2);
    // MENU reacts on the press: the system menu opens; its Return, on the press, gives the buttons back.
    press_on(g, r.btn_menu_mc0, true);
    ASSERT_TRUE(r.sp_menu);
    EXPECT_FALSE(shown_on(*r.sp_a10, r.btn_menu_mc0));
    press_on(g, r.btn_return_mc0, true);
    EXPECT_FALSE(r.sp_menu);
    EXPECT_TRUE(shown_on(*r.sp_a10, r.btn_menu_mc0));
    // END on the release over it: the phase moves on.
    r.phase_num = row.map ? 2 : (row.code == 400 ? 4 : 5);
    // The press alone must leave the code as it was; the phase ends on the release, sent 50 to the
    // right of the button's left edge (x 620 for END at 570).
    press_on(g, r.btn_end_mc0, false);
    EXPECT_EQ(r.phase_num_2, row.code);
    g.rt.pointer_up(r.btn_end_mc0->x() + 50, 18);
    EXPECT_NE(r.phase_num_2, row.code);
    EXPECT_FALSE(shown_on(*r.sp_a10, r.btn_end_mc0));
    // The buttons put up again: MAP reacts on the press (the map view's
    // RETURN takes its slot), STAFF on the release.
    g.rt.advance(2000);
    // END has moved the code on and taken the buttons down, so the code is set back first:
    // add_tool_btn picks its buttons by it.
    r.phase_num_2 = row.code;
    r.add_tool_btn();
    press_on(g, first, false);
    EXPECT_EQ(shown_on(*r.sp_a10, r.btn_map_return_mc0), row.map);
    if (!row.map) {
      g.rt.pointer_up(first->x() + 50, 18);
      EXPECT_EQ(r.phase_num_2, row.code == 400 ? 450 : 580);  // the staff view of the menu
    }
  }
}

TEST(ToolButtons, RemovingTakesDownWhatTheCurrentCodeShowsWithItsHandlers) {
  struct row {
    double put_up_at, removed_at;
    bool map_left, staff_left, end_left;
  };
  // The code at removal decides, not the one the buttons were put up at. After 200 then 220, MAP,
  // END and MENU stay up and bound, so a caller that wants them gone must remove them before it
  // changes phase_num_2.
  const row rows[] = {
      {200, 200, false, false, false},
      {400, 400, false, false, false},
      {500, 500, false, false, false},
      {200, 220, true, false, true},   // a report code takes nothing down
      {400, 410, false, true, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.put_up_at) + " then " + std::to_string(row.removed_at));
    game_fixture g;
    ready(g);
    auto& r = *g.root;
    r.phase_num_2 = row.put_up_at;
    r.add_tool_btn();
    r.phase_num_2 = row.removed_at;
    r.remove_tool_btn();
    EXPECT_EQ(shown_on(*r.sp_a10, r.btn_map_mc0), row.map_left);
    // Display and binding are checked apart, since a button taken off the layer can still hold its
    // handler.
    EXPECT_EQ(r.btn_map_mc0->bound(platform::event_kind::press, "map_act"), row.map_left);
    EXPECT_EQ(shown_on(*r.sp_a10, r.btn_staff_mc0), row.staff_left);
    EXPECT_EQ(r.btn_staff_mc0->bound(platform::event_kind::tap, "staff_act"), row.staff_left);
    EXPECT_EQ(shown_on(*r.sp_a10, r.btn_end_mc0), row.end_left);
    EXPECT_EQ(r.btn_end_mc0->bound(platform::event_kind::tap, "end_phase"), row.end_left);
    EXPECT_EQ(shown_on(*r.sp_a10, r.btn_menu_mc0), row.end_left);
    EXPECT_EQ(r.btn_menu_mc0->bound(platform::event_kind::press, "system_act"), row.end_left);
  }
}

TEST(ToolButtons, OnTheStaffBoardsOfTheOrdersAndPhaseFiveMenusOnlyMapIsTakenDown) {
  for (double code : {450.0, 580.0}) {
    SCOPED_TRACE(code);
    game_fixture g;
    ready(g);
    auto& r = *g.root;
    // The staff view puts MAP up there and binds it.
    r.phase_num_2 = 200;
    r.add_tool_btn();
    // This takes END and MENU off the layer but leaves their handlers bound, so the last check can
    // tell whether remove_tool_btn touched them.
    r.sp_a10->remove_child(r.btn_end_mc0);
    r.sp_a10->remove_child(r.btn_menu_mc0);
    r.phase_num_2 = code;
    r.remove_tool_btn();
    EXPECT_FALSE(shown_on(*r.sp_a10, r.btn_map_mc0));
    EXPECT_FALSE(r.btn_map_mc0->bound(platform::event_kind::press, "map_act"));
    EXPECT_TRUE(r.btn_end_mc0->bound(platform::event_kind::tap, "end_phase"));  // not this code's button
  }
}
