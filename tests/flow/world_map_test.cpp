/*
 * Checks the world map, its small version and the touches on both. Cities run from 0 to 100 with
 * the castle at 0, and po_mc, flag_mc, po_name and po_stat share that index. The map is drawn from
 * po_stat, so tests change po_stat first and then call game_start to draw again. The helpers in
 * the unnamed namespace ask a hit test which node a press reaches and whether that node starts the
 * drag.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/value_pair.hpp"
#include "every_save_loads_back.hpp"
#include "save_test_support.hpp"
#include "support/game_fixture.hpp"

using test_support::game_fixture;

TEST(WorldMap, DrawsThePictureTheSpotTheRoadsTheIconsTheFlagAndTheNames) {
  game_fixture g;
  g.to_new_game_map();
  auto& r = *g.root;
  EXPECT_EQ(r.bg_mc->asset(), "worldmapok_pic0");
  EXPECT_EQ(r.bg_mc->x(), -4356);
  EXPECT_EQ(r.bg_mc->y(), -1790);
  EXPECT_EQ(r.secret_point_mc->x(), 3229);
  EXPECT_EQ(r.secret_point_mc->y(), 1375);
  EXPECT_EQ(r.line->segment_count(), 163);
  struct place { int city; double x, y; };
  for (const place p : {place{0, 400, 240}, place{1, -3984, -1602}, place{100, -3440, 1412}}) {
    EXPECT_EQ(r.po_mc[p.city]->x(), p.x);
    EXPECT_EQ(r.po_mc[p.city]->y(), p.y);
  }
  EXPECT_EQ(r.po_mc[0]->name(), "po[000]");
  EXPECT_EQ(r.po_mc[48]->name(), "po[048]");
  EXPECT_EQ(r.po_mc[100]->name(), "po[100]");
  EXPECT_EQ(r.po_mc[0]->asset(), "devil_castle_small_pic0");
  for (int c = 1; c <= 100; ++c) {
    if (r.po_kind[c] == 24) EXPECT_EQ(r.po_mc[c]->asset(), "altar_small_pic0");
    if (r.po_kind[c] == 15 || r.po_kind[c] == 16) EXPECT_EQ(r.po_mc[c]->asset(), "city_small_pic7");
  }
  int flags = 0;
  // Adds one for each pointer that is set; cities not held keep an empty slot, so the container's
  // size says nothing about flags.
  for (const auto& f : r.flag_mc) flags += f != nullptr;
  EXPECT_EQ(flags, 1);
  // The flag stands 30 to the right of the castle's icon at 400, at the same height.
  EXPECT_EQ(r.flag_mc[0]->x(), 430);
  EXPECT_EQ(r.flag_mc[0]->y(), 240);
  const auto& name0 = (*r.po_name)[0];
  EXPECT_EQ(name0->width(), 250);
  // The name's box is 250 wide and centred on the icon's x, which puts its left edge at 275.
  EXPECT_EQ(name0->x(), 400 - 125);
  EXPECT_EQ(name0->effective_alignment(), platform::align::center);
  // Stacking: picture, spot, roads, then per city flag, icon, name.
  EXPECT_EQ(r.sp_a1->child_index(r.bg_mc.get()), 0);
  EXPECT_EQ(r.sp_a1->child_index(r.secret_point_mc.get()), 1);
  EXPECT_EQ(r.sp_a1->child_index(r.line.get()), 2);
  EXPECT_EQ(r.sp_a1->child_index(r.flag_mc[0].get()), 3);
  EXPECT_EQ(r.sp_a1->child_index(r.po_mc[0].get()), 4);
  EXPECT_EQ(r.sp_a1->child_index(name0.get()), 5);
}

TEST(WorldMap, TouchesOnTheHiddenSpotGiveTenDpEach) {
  game_fixture g;
  g.to_new_game_map();
  auto& r = *g.root;
  // The amount is kept in two fields, so it is read through pair_value before and after; three
  // taps of 10 must add 30.
  const double before = pair_value(r.devilpower_num_a, r.devilpower_num_b);
  for (int i = 0; i < 3; ++i)
    r.secret_point_mc->fire({platform::event_kind::tap, r.secret_point_mc.get(), r.secret_point_mc.get(), 0, 0});
  EXPECT_EQ(pair_value(r.devilpower_num_a, r.devilpower_num_b), before + 30);
  EXPECT_EQ(r.devilpower_text0->text(), std::to_string(static_cast<int>(before + 30)));
}

TEST(WorldMap, ADragFromThePictureMovesTheLayerWithinItsBoundsAndATouchOnAnIconDoesNot) {
  game_fixture g;
  g.to_new_game_map();
  auto& r = *g.root;
  // The castle's icon at (400, 240): a press there does not drag.
  g.rt.pointer_down(405, 242);
  g.rt.pointer_move(300, 200);
  g.rt.pointer_up(300, 200);
  EXPECT_EQ(r.sp_a1->x(), 0);
  EXPECT_EQ(r.sp_a1->y(), 0);
  struct step { double x, y, want_x, want_y; };
  // The press is at (100, 50), so moving to (150, 60) shifts the layer by 50 and 10. The far moves
  // stop at the bounds: 4356 and 1790 undo the picture's own offset of -4356 and -1790, bringing
  // its top left corner to the origin.
  const step steps[] = {{150, 60, 50, 10}, {9000, 9000, 4356, 1790}, {-9000, -9000, -2843, -1031}};
  {
    // Makes sure the press point is bare picture, so that a failure below concerns the drag and
    // not an icon lying there.
    auto hit = platform::hit_test(g.root, 100, 50);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit, r.bg_mc) << hit->name();
  }
  g.rt.pointer_down(100, 50);  // open sea on the picture
  ASSERT_TRUE(g.rt.dragging());
  for (const auto& s : steps) {
    g.rt.pointer_move(s.x, s.y);
    EXPECT_EQ(r.sp_a1->x(), s.want_x);
    EXPECT_EQ(r.sp_a1->y(), s.want_y);
  }
  g.rt.pointer_up(-9000, -9000);
  EXPECT_FALSE(g.rt.dragging());
  // The release handler must be unbound with the drag, or it would still answer later releases.
  EXPECT_FALSE(r.bound(platform::event_kind::release_anywhere, "stop_movemap"));
}

TEST(SmallWorldMap, ShowsAMarkPerCityDragsWithinItsLimitsAndReturnsToTheScreenAsItWas) {
  game_fixture g;
  g.to_new_game_map();
  auto& r = *g.root;
  r.show_wmap_btn();
  r.show_wmap_btn();  // adding it again changes nothing
  EXPECT_EQ(r.sp_wmap_1->num_children(), 1u);
  const auto children_before = r.num_children();
  r.btn_wmap_mc0->fire({platform::event_kind::tap, r.btn_wmap_mc0.get(), r.btn_wmap_mc0.get(), 0, 0});
  ASSERT_EQ(r.point_arr.size(), 101u);
  EXPECT_EQ(r.point_arr[0]->asset(), "me_point");
  EXPECT_EQ(r.point_arr[1]->asset(), "enemy_point");
  // The marks sit at fractional positions, given here to two decimals, hence the tolerance.
  EXPECT_NEAR(r.point_arr[0]->x(), 691.58, 0.01);
  EXPECT_NEAR(r.point_arr[0]->y(), 295.19, 0.01);
  EXPECT_NEAR(r.point_arr[81]->x(), 1109.35, 0.01);
  // Drag between 0 and -363 sideways, never up or down.
  ASSERT_EQ(platform::hit_test(g.root, 600, 20), r.small_worldmap_mc0);  // no mark there
  g.rt.pointer_down(600, 20);
  // A move of -1000 sideways is cut to -363, and the 200 downwards is ignored.
  g.rt.pointer_move(-400, 220);
  EXPECT_EQ(r.sp_wmap_3->x(), -363);
  EXPECT_EQ(r.sp_wmap_3->y(), 0);
  g.rt.pointer_move(1200, 20);
  EXPECT_EQ(r.sp_wmap_3->x(), 0);
  g.rt.pointer_up(1200, 20);
  EXPECT_FALSE(g.rt.dragging());
  r.btn_map_wmap_mc0->fire({platform::event_kind::tap, r.btn_map_wmap_mc0.get(), r.btn_map_wmap_mc0.get(), 0, 0});
  EXPECT_EQ(r.num_children(), children_before);
  EXPECT_EQ(r.btn_wmap_mc0->parent(), r.sp_wmap_1.get());
  r.dis_show_wmap_btn();
  EXPECT_EQ(r.sp_wmap_1->num_children(), 0u);
}

TEST(WorldMap, AGameShowsOneFlagPerCityItHolds) {
  game_fixture g;
  g.to_new_game_map();
  auto& r = *g.root;
  // With the castle, which a new game already holds, these three cities make the four flags
  // expected below.
  for (int c : {5, 48, 93}) r.po_stat[c] = 1;
  r.game_start();
  int flags = 0;
  for (int c = 0; c <= 100; ++c) {
    EXPECT_EQ(r.flag_mc[c] != nullptr, r.po_stat[c] == 1) << c;
    flags += r.flag_mc[c] != nullptr;
  }
  EXPECT_EQ(flags, 4);
  // The second draw replaced the first: one picture, one road shape.
  int pictures = 0;
  // Counted by name among the children, since r.bg_mc can point to just one picture and would not
  // reveal a leftover.
  for (const auto& n : r.sp_a1->children()) pictures += n->name() == "bg_mc";
  EXPECT_EQ(pictures, 1);
}

namespace {

// Whether a press at a point of `node` (local coordinates) lands on the map
// layer on a node that starts the map drag. The map layer alone is searched:
// the screens of the phase above it come and go.
bool press_drags(game_fixture& g, const platform::display_object& node, double lx, double ly) {
  double sx = 0, sy = 0;
  // The hit test takes stage coordinates, so the node's local point is converted first; this keeps
  // the helper right wherever the layer has been moved.
  node.local_to_stage(lx, ly, sx, sy);
  const auto hit = platform::hit_test(g.root->sp_a1, sx, sy);
  // The answer rests on the handler bound to the node that was hit. Hitting nothing gives false,
  // as does a node without that handler.
  return hit && hit->bound(platform::event_kind::press, "movemap");
}

bool press_centre_drags(game_fixture& g, const platform::display_object& node) {
  platform::rect b;
  if (!node.own_bounds(b)) return false;
  // Bounds need not begin at the local origin, so b.x and b.y count: from -20 with a width of 40
  // the centre is 0.
  return press_drags(g, node, b.x + b.width / 2, b.y + b.height / 2);
}

// Every icon, flag and the hidden spot keep their touches; every name and the picture start the drag.
void expect_every_icon_takes_its_touch(game_fixture& g) {
  auto& r = *g.root;
  int flags = 0;
  for (int c = 0; c <= 100; ++c) {
    SCOPED_TRACE(r.po_mc[c]->name());
    EXPECT_FALSE(press_centre_drags(g, *r.po_mc[c]));
    if (r.flag_mc[c]) {
      ++flags;
      EXPECT_FALSE(press_centre_drags(g, *r.flag_mc[c])) << "its flag";
    }
    const auto& name = (*r.po_name)[c];
    // Aims at the middle of the drawn text, not of the box, because a name takes touches only
    // where its text is.
    const platform::rect text = name->drawn_extent();
    EXPECT_TRUE(press_drags(g, *name, text.x + text.width / 2, text.y + text.height / 2)) << "its name";
  }
  // Ties the flags on the map to the state: as many as there are cities whose po_stat is 1.
  EXPECT_EQ(flags, static_cast<int>(std::count(r.po_stat.begin(), r.po_stat.end(), 1.0)));
  EXPECT_FALSE(press_centre_drags(g, *r.secret_point_mc));
  // Local to the picture, which sits at (-4356, -1790), this is the point (100, 50) of the layer.
  EXPECT_TRUE(press_drags(g, *r.bg_mc, 4356 + 100, 1790 + 50));  // open sea
}

}  // namespace

TEST(WorldMap, EveryIconFlagAndTheHiddenSpotTakeTheirTouchesAndEveryNameDrags) {
  game_fixture fresh;
  fresh.to_new_game_map();
  expect_every_icon_takes_its_touch(fresh);

  game_fixture conquered;
  // The save has to be in the folder before to_title starts the game, or START would begin a new
  // one.
  save_test::write_bytes(save_test::store_file(conquered.saves.path()),
                         save_test::store_from_fixture(save_test::fixture("conquered_cities.json")).dump());
  conquered.to_title();
  conquered.touch("start_btn_mc0");
  conquered.rt.advance(4000);
  // A new game stands at week 1, so week 30 proves that the conquered save was loaded.
  ASSERT_EQ(conquered.root->week_num, 30);
  expect_every_icon_takes_its_touch(conquered);
}

TEST(WorldMap, ANameTakesTouchesOnlyWhereItsTextIsDrawn) {
  auto name = platform::text_field::create("name");
  name->set_text("Cairo");
  name->set_size(250, 40);
  platform::text_format f;
  f.size = 24;
  name->set_format(f);
  name->set_alignment_override(platform::align::center);
  EXPECT_TRUE(name->hits(5, 20));  // a plain field: its whole box
  // From here the touch area shrinks from the 250 by 40 box to the drawn text: (5, 20), hit just
  // above, now misses, and so does (125, 39), which is inside the box but below the text.
  name->set_touch_where_drawn(true);
  const platform::rect drawn = name->drawn_extent();
  EXPECT_NEAR(drawn.x + drawn.width / 2, 125, 0.001);  // centred as drawn
  EXPECT_GT(drawn.width, 24);
  EXPECT_LT(drawn.width, 250);
  EXPECT_TRUE(name->hits(125, 15));
  EXPECT_FALSE(name->hits(5, 20));
  EXPECT_FALSE(name->hits(125, 39));
  // Without text nothing is drawn, so even the middle of the box takes no touch.
  name->set_text("");
  EXPECT_FALSE(name->hits(125, 15));
}

TEST(WorldMap, TheRestartEmptiesTheFlagsAndTheNewMapPlacesThemAnew) {
  game_fixture g;
  g.to_new_game_map();
  auto& r = *g.root;
  for (int c : {5, 48}) r.po_stat[c] = 1;
  r.game_start();
  // Shows that city 48 had its flag before the restart, which gives the last check its meaning.
  ASSERT_TRUE(r.flag_mc[48]);
  r.game_end = 1;
  r.init_game_state(true);
  EXPECT_TRUE(r.flag_mc.empty());
  r.game_start();
  // The restart left the container empty, so its size is asserted before any slot is read.
  ASSERT_EQ(r.flag_mc.size(), 101u);
  EXPECT_TRUE(r.flag_mc[0]);
  EXPECT_FALSE(r.flag_mc[48]);
}
