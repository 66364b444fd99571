#pragma once
// A game with its three leaders and six more staff (nine in all), the layers
// stacked and the top bar up, for the tests of the page selector, the summary
// panel, the staff views and the arrows; and touches by node.
#include <algorithm>
#include <string>
#include <vector>

#include "flow/phase_test_support.hpp"
#include "flow/save_test_support.hpp"

namespace pages_test {

using phase_test::game_fixture;
using json = nlohmann::ordered_json;

// Texts loaded, nine staff of the player's (numbers 1 to 9) counted in
// record order, the top bar shown; phase and screen code as given.
inline void nine_staff(game_fixture& g, double phase = 2, double code = 200) {
  phase_test::ready(g);
  // The logo rises and goes, so that no frame handler of its own is left.
  g.rt.advance(1500);
  g.rt.run_frames(40);
  auto& r = *g.root;
  for (int i = 0; i < 6; ++i) {
    auto& m = save_test::add_staff(r, 2 + i, 1, i % 2 ? 0 : 48);
    m.army_num_a = 100;
    m.army_num_b = 100 - 50 * (i + 1);  // 50, 100, ... troops
    m.salary = 10 + i;
    m.abi_1 = m.org_abi_1 = 10 + i;
    m.talent_1 = 11 + i;
  }
  r.employees_count();
  r.phase_num = phase;
  r.phase_num_2 = code;
  r.show_tool_bar();
}

// The centre of a node on the stage.
inline void centre_of(const platform::display_object& n, double& x, double& y) {
  platform::rect b;
  if (!n.own_bounds(b)) b = {0, 0, 0, 0};
  n.local_to_stage(b.x + b.width / 2, b.y + b.height / 2, x, y);
}

inline void press(game_fixture& g, const platform::display_object& n) {
  double x = 0, y = 0;
  centre_of(n, x, y);
  g.rt.pointer_down(x, y);
}

inline void release(game_fixture& g, const platform::display_object& n) {
  double x = 0, y = 0;
  centre_of(n, x, y);
  g.rt.pointer_up(x, y);
}

inline void tap(game_fixture& g, const platform::display_object& n) {
  press(g, n);
  release(g, n);
}

// The names of the nodes on a layer, bottom to top.
inline std::vector<std::string> names_on(const platform::container& layer) {
  std::vector<std::string> out;
  for (const auto& c : layer.children()) out.push_back(c->name());
  return out;
}

inline bool on(const platform::container& layer, const std::string& name) {
  const auto n = names_on(layer);
  return std::find(n.begin(), n.end(), name) != n.end();
}

// Whether any node of the tree under the root has a handler of that kind.
inline int handlers_of(game_root& r, platform::event_kind kind) {
  std::vector<std::shared_ptr<platform::display_object>> out;
  platform::collect_listeners(r, kind, out);
  return static_cast<int>(out.size());
}

inline int effects_played(const game_fixture& g, const std::string& asset) {
  return static_cast<int>(std::count_if(g.be.sounds.begin(), g.be.sounds.end(), [&](const auto& s) {
    return s.op == "play" && s.asset == asset;
  }));
}

}  // namespace pages_test
