#pragma once
// Shared steps of the weekly reports' tests: a game ready for the command
// phase's result steps, orders given to staff, what a report shows and what
// is left bound once it has closed.
#include <memory>
#include <string>
#include <vector>

#include "core/value_pair.hpp"
#include "flow/phase_test_support.hpp"
#include "support/staff_records.hpp"

namespace report_test {

using namespace phase_test;

// Texts loaded, the three leaders in the castle, the command phase at END.
inline void ready_for_reports(game_fixture& g) {
  ready(g);
  g.root->phase_num = 2;
  g.root->phase_num_2 = 220;
}

// The same game with no standing order on anyone yet.
inline void clear_orders(game_root& r);
inline game_root& report_game(game_fixture& g) {
  ready_for_reports(g);
  clear_orders(*g.root);
  return *g.root;
}

// A staff member of the player's joined as the last record, at the end of the
// side list whatever the board's sort order.
inline varden_monster& add_player_staff(game_root& r, double city, double order, double c, double f, double d) {
  varden_monster m = test_support::staff_record(1, city);
  m.action = order;
  m.abi_1 = m.org_abi_1 = c;
  m.abi_2 = m.org_abi_2 = f;
  m.abi_3 = m.org_abi_3 = d;
  return test_support::join_staff(r, m);
}

// No standing order on any of the player's staff.
inline void clear_orders(game_root& r) {
  for (auto& m : r.employees) m.action = 0;
}

inline int plays_of(const game_fixture& g, const std::string& asset) {
  int n = 0;
  for (const auto& s : g.be.sounds) n += s.op == "play" && s.asset == asset;
  return n;
}

// The texts of the text fields on a layer, bottom to top.
inline std::vector<std::string> texts_on(const platform::container& layer) {
  std::vector<std::string> out;
  for (const auto& c : layer.children()) {
    if (auto t = std::dynamic_pointer_cast<platform::text_field>(c)) out.push_back(t->text());
  }
  return out;
}

// The names of every node under the root that has a handler of any kind.
inline std::vector<std::string> bound_nodes(game_root& r) {
  std::vector<std::string> out;
  platform::walk(r.shared_from_this(), [&](platform::display_object& n) {
    for (auto k : {platform::event_kind::press, platform::event_kind::release, platform::event_kind::tap,
                   platform::event_kind::release_anywhere, platform::event_kind::frame}) {
      if (n.has_handlers(k)) {
        out.push_back(n.name());
        break;
      }
    }
  });
  return out;
}

inline bool contains(const std::vector<std::string>& list, const std::string& s) {
  for (const auto& e : list) {
    if (e == s) return true;
  }
  return false;
}

}  // namespace report_test

namespace report_test {

// Whether any of the report controls still has a handler, on screen or not,
// or a scroll still runs on the root's frames.
inline bool controls_bound(const game_root& r) {
  for (const char* scroll : {"move_sp_a3_l", "move_sp_a3_r"}) {
    if (r.bound(platform::event_kind::frame, scroll)) return true;
  }
  for (const auto& c : {r.btn_ok_mc1, r.pre_page_mc0, r.next_page_mc0, r.move_arrow_r_mc, r.move_arrow_l_mc}) {
    for (auto k : {platform::event_kind::press, platform::event_kind::release, platform::event_kind::tap,
                   platform::event_kind::release_anywhere, platform::event_kind::frame}) {
      if (c->has_handlers(k)) return true;
    }
  }
  return false;
}

}  // namespace report_test

namespace report_test {

// The texts of the report layer's cells, bottom to top.
inline std::vector<std::string> report_texts(const game_root& r) { return texts_on(*r.sp_a3); }

// A city's development value.
inline double city_value(const std::vector<double>& a, const std::vector<double>& b, int city) {
  return pair_value(a[static_cast<std::size_t>(city)], b[static_cast<std::size_t>(city)]);
}

inline double troops_of(const varden_monster& m) { return pair_value(m.army_num_a, m.army_num_b); }

}  // namespace report_test
