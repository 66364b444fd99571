#pragma once
// A game at the orders menu of phase 4 with its world map drawn, and the
// touches of the menu, the city choice and the staff boards.
#include <functional>
#include <set>
#include <string>

#include "flow/phase_test_support.hpp"
#include "flow/save_test_support.hpp"

namespace orders_test {

using phase_test::json;
using test_support::game_fixture;

// A staff member of the player standing in `city` with `troops`.
inline varden_monster& add_staff(game_root& r, double city, double troops, double talent = 0) {
  varden_monster& m = save_test::add_staff(r, 2, 1, city);
  m.army_num_a = 100;
  m.army_num_b = 100 - troops;
  m.talent_1 = talent;
  return m;
}

// Texts loaded, the leaders made, `setup` applied, the map drawn and the
// menu opened by the driver.
inline game_root& at_menu(game_fixture& g, const std::function<void(game_root&)>& setup = {}) {
  phase_test::ready(g);
  auto& r = *g.root;
  r.week_num = 3;
  if (setup) setup(r);
  r.employees_count();
  phase_test::draw_map(r);
  phase_test::open(r, 4, 400);
  g.rt.advance(2000);
  return r;
}

inline void tap(const std::shared_ptr<platform::display_object>& node) {
  node->fire(platform::event{platform::event_kind::tap, node.get(), node.get()});
}

// A menu entry (1 move, 2 scout, 3 battle, 4 city view), its hint closed.
inline void choose_order(game_fixture& g, int order) {
  g.touch("ba0" + std::to_string(order));
  g.touch("hint_ok_mc");
}

// A touch on the icon of a city.
inline void pick(game_root& r, std::size_t city) { tap(r.po_mc.at(city)); }

// A touch on row k of the board shown.
inline void touch_row(game_root& r, std::size_t k) { tap(r.wood_pan_cover_mc_arr.at(k)); }

// The cities whose target mark stands.
inline std::set<std::size_t> marked(const game_root& r) {
  std::set<std::size_t> out;
  for (std::size_t c = 0; c < r.po_choose.size(); ++c)
    if (r.po_choose[c] == 1) out.insert(c);
  return out;
}

inline std::string hint(const game_root& r) { return r.sp_hint && r.hint_text ? r.hint_text->text() : std::string{}; }

inline std::size_t battle_orders(const game_root& r, double target) {
  std::size_t n = 0;
  for (std::size_t i = 1; i < r.employees.size(); ++i)
    if (r.employees[i].who == 1 && r.employees[i].battle_action == 3 && r.employees[i].targett == target) ++n;
  return n;
}

}  // namespace orders_test
