#pragma once
// What the screens of the orders phase share: a top-bar button put up with
// one handler, or taken down with it, and the city read back from a city
// icon's name.
#include <cmath>
#include <string>

#include "core/root_handler.hpp"
#include "core/game_root.hpp"

namespace orders {

constexpr double slot_ok = 450, slot_cancel = 580, slot_board_cancel = 570, slot_y = 2;

// Puts a shared button on the top bar at x, its tap bound to `method` under `key`.
inline void put_button(game_root& r, const clip_ptr& button, double x, const char* key, void (game_root::*method)()) {
  button->set_position(x, slot_y);
  r.sp_a10->add_child(button);
  button->bind(platform::event_kind::tap, key, root_handler(r, method));
}

// Unbinds `key` from a button and takes it off whatever layer holds it.
inline void take_button(const clip_ptr& button, const char* key) {
  button->unbind(platform::event_kind::tap, key);
  button->remove_from_parent();
}

// The city of an icon "po[NNN]" (characters 3 to 5), or -1 for any other name.
inline double city_of_icon(const platform::event& e) {
  const platform::display_object* icon = e.current ? e.current : e.target;
  if (!icon) return -1;
  const std::string& name = icon->name();
  if (name.size() < 7 || name.compare(0, 3, "po[") != 0 || name[6] != ']') return -1;
  int city = 0;
  for (std::size_t i = 3; i <= 5; ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    city = city * 10 + (name[i] - '0');
  }
  return city <= 100 ? city : -1;
}

// Puts a mark centred on the city's icon, on top of the map layer; it takes no touch.
inline void place_at_city(game_root& r, const clip_ptr& mark, std::size_t city) {
  const clip_ptr& icon = city < r.po_mc.size() ? r.po_mc[city] : nullptr;
  if (icon)
    mark->set_position(icon->x() - icon->origin_x() + (icon->width() - mark->width()) / 2 + mark->origin_x(),
                       icon->y() - icon->origin_y() + (icon->height() - mark->height()) / 2 + mark->origin_y());
  mark->set_mouse_enabled(false);
  r.sp_a1->add_child(mark);
}

inline clip_ptr mark_at_city(game_root& r, const char* asset, std::size_t city) {
  auto mark = r.rt.make_clip(asset);
  place_at_city(r, mark, city);
  return mark;
}

}  // namespace orders
