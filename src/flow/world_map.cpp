// The world map: the picture, the hidden DP spot, the roads, the city icons,
// flags and names; the small world map; and the drag of the map layer.
#include <cstdio>

#include "core/game_root.hpp"
#include "core/root_handler.hpp"
#include "core/roster.hpp"
#include "core/value_pair.hpp"

namespace {

// Each city's place in the world-map picture, from its top-left corner.
struct offset {
  double x, y;
};
const offset city_offsets[101] = {
    {4756, 2030}, {372, 188}, {263, 1112}, {1237, 409}, {1023, 500}, {1109, 767},
    {1216, 752}, {1619, 718}, {1560, 845}, {1764, 639}, {1853, 812}, {1968, 601},
    {2067, 664}, {1947, 1003}, {1519, 1126}, {2245, 1336}, {2065, 1479}, {2512, 1458},
    {2019, 1596}, {2046, 1900}, {2216, 1948}, {2671, 1966}, {2771, 2100}, {2174, 2325},
    {2445, 2347}, {3729, 415}, {3782, 477}, {3948, 387}, {3929, 531}, {4111, 257},
    {4264, 238}, {4194, 380}, {4152, 531}, {4616, 387}, {3531, 706}, {3653, 691},
    {3815, 769}, {4022, 649}, {4260, 720}, {4476, 712}, {3580, 836}, {4439, 899},
    {4548, 859}, {3363, 1245}, {3850, 1406}, {4766, 1494}, {4456, 1550}, {4040, 1769},
    {4636, 1903}, {4371, 2134}, {4148, 2325}, {4859, 816}, {4770, 1014}, {4973, 1026},
    {5270, 858}, {5224, 1026}, {5429, 977}, {5514, 1414}, {5723, 1067}, {5980, 1284},
    {5978, 1503}, {6055, 1558}, {6109, 1712}, {6427, 1258}, {6102, 516}, {5706, 584},
    {5745, 913}, {6529, 555}, {6301, 691}, {6553, 735}, {6425, 877}, {6104, 927},
    {6427, 1031}, {6287, 1066}, {6868, 590}, {6830, 770}, {6744, 821}, {6635, 1844},
    {6302, 2300}, {7082, 2324}, {6948, 2414}, {7629, 2480}, {6182, 1549}, {7121, 2209},
    {4827, 673}, {2449, 2149}, {2958, 1767}, {1967, 1373}, {5358, 1158}, {6094, 1329},
    {4028, 1306}, {5338, 474}, {6158, 807}, {2370, 137}, {3427, 2445}, {7591, 742},
    {7129, 113}, {2122, 2701}, {515, 1929}, {4922, 293}, {916, 3202},
};

constexpr double map_x = -4356, map_y = -1790;  // the picture's place in the map layer

// The icon of a city kind: ordinary kinds share an icon two by two; each special place has its own.
const char* icon_of_kind(double kind) {
  static const char* const special[] = {"city_small_pic8",  "ocean_heart_small_pic0", "sea_small_pic0",
                                        "field_small_pic0", "field_small_pic2",       "cave_small_pic0",
                                        "tree_small_pic0",  "altar_small_pic0"};
  static const char* const ordinary[] = {"city_small_pic0", "city_small_pic1", "city_small_pic2",
                                         "city_small_pic3", "city_small_pic4", "city_small_pic5",
                                         "city_small_pic6", "city_small_pic7"};
  const int k = kind >= 0 && kind <= 24 ? static_cast<int>(kind) : 0;
  if (k == 0) return "devil_castle_small_pic0";
  if (k <= 16) return ordinary[(k - 1) / 2];
  return special[k - 17];
}

std::string icon_name(int city) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "po[%03d]", city);
  return buf;
}

}  // namespace

void game_root::po_set() {
  poX.assign(101, 0);
  poY.assign(101, 0);
  for (int i = 0; i <= 100; ++i) {
    poX[i] = map_x + city_offsets[i].x;
    poY[i] = map_y + city_offsets[i].y;
  }
}

void game_root::game_start() {
  // The layer is emptied first, so a second draw after a restart leaves nothing of the first behind.
  sp_a1->remove_all_children();
  bg_mc = rt.make_clip("worldmapok_pic0", "bg_mc");
  bg_mc->set_position(map_x, map_y);
  sp_a1->add_child(bg_mc);

  secret_point_mc = rt.make_clip("cover_65", "secret_point_mc");
  secret_point_mc->set_position(3229, 1375);
  sp_a1->add_child(secret_point_mc);
  secret_point_mc->bind(platform::event_kind::tap, "secret_act", root_handler(*this, [](game_root& r) {
    // 10 DP per touch, with no limit; written by the next save of any step.
    pair_gain(r.devilpower_num_b, 10);
    r.show_devilpower();
    r.devilpower_text0->set_selectable(false);
    r.devilpower_text0->set_format(r.textfo30_bla);
    r.devilpower_text0->set_alignment_override(platform::align::right);
  }));

  po_set();
  line->clear();
  line->set_line_style(1, 0x000000, 1);
  for (std::size_t i = 0; i < 100 && i < po.size(); ++i)
    for (std::size_t j = i + 1; j <= 100 && j < po[i].size(); ++j)
      if (po[i][j] == 1) {
        line->move_to(poX[i], poY[i]);
        line->line_to(poX[j], poY[j]);
      }
  sp_a1->add_child(line);

  po_mc.assign(101, nullptr);
  flag_mc.assign(101, nullptr);
  auto drag = root_handler(*this, &game_root::movemap);
  for (int i = 0; i <= 100; ++i) {
    const double kind = static_cast<std::size_t>(i) < po_kind.size() ? po_kind[i] : 0;
    po_mc[i] = rt.make_clip(icon_of_kind(kind), icon_name(i));
    if (static_cast<std::size_t>(i) < po_stat.size() && po_stat[i] == 1) {
      flag_mc[i] = rt.make_clip("flag_pic0", "flag_mc");
      flag_mc[i]->set_position(poX[i] + 30, poY[i]);
      sp_a1->add_child(flag_mc[i]);
    }
    po_mc[i]->set_position(poX[i], poY[i]);
    sp_a1->add_child(po_mc[i]);
    if (static_cast<std::size_t>(i) < po_name->size()) {
      const auto& name = (*po_name)[i];
      name->set_size(250, 40);
      name->set_selectable(false);
      name->set_format(textfo24_whi);
      name->set_alignment_override(platform::align::center);
      // The names lie above the icons drawn before them: a name takes touches
      // only where its text is drawn, so every icon, flag and the hidden spot
      // can be touched around it.
      name->set_touch_where_drawn(true);
      name->set_position(poX[i] - 125, poY[i] + 5);
      name->bind(platform::event_kind::press, "movemap", drag);
      sp_a1->add_child(name);
    }
  }
  bg_mc->bind(platform::event_kind::press, "movemap", drag);

  employees_count();
  employees_po_count(*this);
  battle_lv_count(*this);

  timer40->bind("game_start_2", root_handler(*this, &game_root::game_start_2));
  timer40->start();
}

void game_root::game_start_2() {
  timer40->stop();
  timer40->unbind("game_start_2");
  sp_a10->remove_child(sp_loading_cover_mc);
  sp_a10->remove_child(loading_mc0);
  play_music(2);
  phase_ready_1();
}

// The map layer follows the touch within dragBound until the touch is released anywhere.
void game_root::movemap() {
  rt.start_drag(sp_a1, dragBound);
  bind(platform::event_kind::release_anywhere, "stop_movemap", root_handler(*this, &game_root::stop_movemap));
}

void game_root::stop_movemap() {
  rt.stop_drag();
  unbind(platform::event_kind::release_anywhere, "stop_movemap");
}

void game_root::show_wmap_btn() {
  btn_wmap_mc0->set_position(10, 430);
  if (btn_wmap_mc0->parent() != sp_wmap_1.get()) sp_wmap_1->add_child(btn_wmap_mc0);
  btn_wmap_mc0->bind(platform::event_kind::tap, "wmap_act", root_handler(*this, &game_root::wmap_act));
}

void game_root::dis_show_wmap_btn() {
  btn_wmap_mc0->unbind(platform::event_kind::tap, "wmap_act");
  sp_wmap_1->remove_child(btn_wmap_mc0);
}

// The small world map: every city's owner at a glance, dragged sideways, closed by its return button.
void game_root::wmap_act() {
  sp_wmap_2 = platform::container::create("sp_wmap_2");
  add_child(sp_wmap_2);
  wmap_black_mc->set_position(0, 0);
  sp_wmap_2->add_child(wmap_black_mc);

  sp_wmap_3 = platform::container::create("sp_wmap_3");
  add_child(sp_wmap_3);
  small_worldmap_mc0->set_position(0, 0);
  sp_wmap_3->add_child(small_worldmap_mc0);
  point_arr.assign(101, nullptr);
  const double bx = bg_mc ? bg_mc->x() : map_x, by = bg_mc ? bg_mc->y() : map_y;
  for (int i = 0; i <= 100; ++i) {
    const bool mine = static_cast<std::size_t>(i) < po_stat.size() && po_stat[i] == 1;
    point_arr[i] = rt.make_clip(mine ? "me_point" : "enemy_point", mine ? "me_point" : "enemy_point");
    const double x = static_cast<std::size_t>(i) < poX.size() ? poX[i] : map_x + city_offsets[i].x;
    const double y = static_cast<std::size_t>(i) < poY.size() ? poY[i] : map_y + city_offsets[i].y;
    point_arr[i]->set_position((x - bx) / 6.877, (y - by) / 6.877);
    sp_wmap_3->add_child(point_arr[i]);
  }

  sp_wmap_4 = platform::container::create("sp_wmap_4");
  add_child(sp_wmap_4);
  btn_map_wmap_mc0->set_position(10, 430);
  sp_wmap_4->add_child(btn_map_wmap_mc0);
  btn_map_wmap_mc0->bind(platform::event_kind::tap, "return_map_act", root_handler(*this, [](game_root& r) {
    r.btn_map_wmap_mc0->unbind(platform::event_kind::tap, "return_map_act");
    r.small_worldmap_mc0->unbind(platform::event_kind::press, "wmap_movemap");
    r.rt.stop_drag();
    r.unbind(platform::event_kind::release_anywhere, "wmap_stop_movemap");
    for (auto& p : r.point_arr)
      if (p) p->remove_from_parent();
    r.point_arr.clear();
    r.btn_map_wmap_mc0->remove_from_parent();
    r.small_worldmap_mc0->remove_from_parent();
    r.wmap_black_mc->remove_from_parent();
    r.remove_child(r.sp_wmap_4);
    r.remove_child(r.sp_wmap_3);
    r.remove_child(r.sp_wmap_2);
  }));
  small_worldmap_mc0->bind(platform::event_kind::press, "wmap_movemap",
                           root_handler(*this, [](game_root& r, const platform::event& e) {
    if (e.target != r.small_worldmap_mc0.get()) return;  // a press on a mark does not drag
    r.rt.start_drag(r.sp_wmap_3, r.wmap_dragBound);
    r.bind(platform::event_kind::release_anywhere, "wmap_stop_movemap", root_handler(r, [](game_root& q) {
      q.rt.stop_drag();
      q.unbind(platform::event_kind::release_anywhere, "wmap_stop_movemap");
    }));
  }));
}
