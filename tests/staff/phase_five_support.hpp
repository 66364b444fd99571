#pragma once
// A game of nine staff at the phase-five menu, and what its tests look for.
#include <string>

#include "boards/staff_pages_support.hpp"
#include "core/value_pair.hpp"
#include "support/staff_records.hpp"

namespace five_test {

using namespace pages_test;
using phase_test::shown_on;

// The node of that name on the menu layer, or null.
inline std::shared_ptr<platform::display_object> on_menu(const game_root& r, const std::string& name) {
  for (const auto& c : r.sp_a3->children())
    if (c->name() == name) return c;
  return nullptr;
}

// Nine staff, the week and DP given, the menu built (it saves).
inline game_root& at_menu(game_fixture& g, double week = 10, double dp = 40) {
  nine_staff(g, 5, 500);
  auto& r = *g.root;
  r.week_num = week;
  pair_set(r.devilpower_num_a, r.devilpower_num_b, dp, 0);
  r.show_tool_bar();
  r.phase_five_1();
  return r;
}

// A touch near the left end of the topmost shown node of that name (a row's
// cover reaches under the summary panel on the right).
inline void touch_left(game_fixture& g, const std::string& name) {
  auto n = platform::find_shown(g.root, name);
  ASSERT_TRUE(n) << name;
  platform::rect b;
  ASSERT_TRUE(n->bounds_in_parent(b));
  double x = b.x + 20, y = b.y + b.height / 2;
  if (n->parent()) n->parent()->local_to_stage(b.x + 20, b.y + b.height / 2, x, y);
  g.rt.pointer_down(x, y);
  g.rt.pointer_up(x, y);
}

// Opens a menu entry and closes its first-time hint.
inline void open_entry(game_fixture& g, const std::string& cover) {
  g.touch(cover);
  if (g.root->sp_hint) g.root->remove_message();
}

// The player's list in record order (the board's first sort is the highest number first).
inline void in_record_order(game_root& r) {
  r.ranking_rule = 0;
  r.employees_count();
}

using test_support::dp;

}  // namespace five_test
