#pragma once
// A seeded player for long campaigns: at every step it takes one legal
// choice among what a touch can reach on the screen (or lets the clock run),
// drawn by weights from a generator of its own, so that the game's random
// source draws exactly what the game draws. A few rules keep the weeks
// moving: boxes are answered, a screen that has had its share of touches is
// left by its OK, CANCEL or END, the Battle button is clicked far more often
// than Retreat, and a target beyond the screen's edge is dragged into view.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "e2e/game_driver.hpp"

namespace campaign {

// What a touchable is to the player, by its node's name.
enum class role { end, ok, cancel, battle, retreat, target, row, aside, menu, map, other, never };

inline bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

inline role role_of(const std::string& name) {
  if (name == "btn_end_mc0") return role::end;
  if (name.starts_with("po[")) return role::target;
  // The hidden spot's free DP and the map's drag surface are no choices.
  if (name == "secret_point_mc" || name == "bg_mc" || name.starts_with("po_name_")) return role::never;
  if (name == "btn_menu_mc0") return role::menu;
  if (name == "btn_battle_cover_mc1") return role::battle;
  if (name == "btn_battle_cover_mc0") return role::retreat;
  if (name == "btn_map_mc0" || name == "btn_wmap_mc0" || name == "btn_map_return_mc0" ||
      name == "btn_map_wmap_mc0" || name == "small_worldmap_mc0")
    return role::map;
  // The rows of a list are its choices; its pages, sorting and scrolling are asides.
  if (name.starts_with("emp[") || name.starts_with("hir[") || name.starts_with("bat[") || name.starts_with("boar[") ||
      name.starts_with("tal["))
    return role::row;
  if (name.starts_with("page[") || (name.size() == 4 && name.starts_with("re")) || has(name, "arrow") ||
      has(name, "page_mc"))
    return role::aside;
  if (has(name, "cancel") || has(name, "return")) return role::cancel;
  if (has(name, "btn_ok") || has(name, "_ok") || has(name, "ok_")) return role::ok;
  return role::other;
}

class policy {
 public:
  explicit policy(std::uint64_t seed) : gen_(seed) {}

  // One step on the driver: a touch, a drag of the map or a wait. Returns
  // what it did, as a line for the failure's story.
  std::string step(drive::game_driver& d) {
    const game_root& r = d.root();
    note_screen(r);
    ++on_screen_;
    ++in_phase_;

    std::vector<drive::touchable> on_stage, beyond;
    for (auto& t : d.touchables()) {
      if (role_of(t.name) == role::never || t.name.starts_with("po[")) continue;
      if (on_the_stage(t.x, t.y)) on_stage.push_back(t);
    }
    // The city icons that answer a touch (the target choice, the
    // intelligence map): their names lie over them, so a point of the icon
    // that a touch reaches is looked for, on the screen or beyond its edge.
    for (const auto& icon : r.po_mc) {
      if (!icon || !icon->shown_under(d.runtime().root().get())) continue;
      if (!icon->has_handlers(platform::event_kind::tap)) continue;
      drive::touchable t{icon->name(), "", 0, 0, icon};
      if (!reachable_point(d, *icon, t.x, t.y)) continue;
      (on_the_stage(t.x, t.y) ? on_stage : beyond).push_back(t);
    }

    // A name box: now and then a name is typed before its OK.
    if (auto field = d.runtime().text_input_field(); field && chance(0.2)) {
      static const char* const names[] = {"Vex", "Ashka", "Moloch II", "Zed"};
      const std::string name = names[pick(std::size(names))];
      d.type(name);
      return "type " + name;
    }
    // A marked city beyond the screen's edge: the map is dragged towards it.
    if (!beyond.empty() && chance(0.3)) {
      const auto& t = beyond[pick(beyond.size())];
      const double dx = std::clamp(400 - t.x, -350.0, 350.0), dy = std::clamp(240 - t.y, -200.0, 200.0);
      d.drag(400, 240, 400 + dx, 240 + dy);
      return "drag towards " + t.name;
    }

    const bool tired = on_screen_ > screen_budget_;
    const bool phase_tired = in_phase_ > phase_budget_;
    std::vector<double> weights;
    weights.reserve(on_stage.size());
    for (const auto& t : on_stage) weights.push_back(weight(role_of(t.name), tired, phase_tired, r));
    double wait_weight = on_stage.empty() ? 1 : 0.6;
    double total = wait_weight;
    for (double w : weights) total += w;
    double x = std::uniform_real_distribution<double>(0, total)(gen_);
    for (std::size_t i = 0; i < on_stage.size(); ++i) {
      if (x < weights[i]) {
        d.tap(on_stage[i].x, on_stage[i].y);
        return "touch " + on_stage[i].name + (on_stage[i].text.empty() ? "" : " \"" + on_stage[i].text + "\"");
      }
      x -= weights[i];
    }
    const std::int64_t ms = std::uniform_int_distribution<std::int64_t>(1, 20)(gen_) * 100;
    d.wait(ms);
    return "wait " + std::to_string(ms);
  }

 private:
  static bool on_the_stage(double x, double y) { return x >= 1 && x <= 799 && y >= 1 && y <= 479; }

  // A point of the node's bounds (its centre, then a grid of 7 by 7) where a
  // touch reaches it: the node hit is the node or lies inside it. A node
  // whose centre lies beyond the screen's edge gives its centre, for a drag.
  static bool reachable_point(drive::game_driver& d, const platform::display_object& n, double& x, double& y) {
    platform::rect b;
    if (!n.bounds_on_stage(b) || b.width <= 0 || b.height <= 0) return false;
    x = b.x + b.width / 2;
    y = b.y + b.height / 2;
    if (!on_the_stage(x, y)) return true;
    const auto root = std::static_pointer_cast<platform::display_object>(d.runtime().root());
    auto reaches = [&](double px, double py) {
      const auto hit = platform::hit_test(root, px, py);
      for (const platform::display_object* h = hit.get(); h; h = h->parent())
        if (h == &n) return true;
      return false;
    };
    std::vector<std::pair<double, double>> points{{x, y}};
    for (int i = 0; i < 7; ++i)
      for (int j = 0; j < 7; ++j) points.emplace_back(b.x + b.width * (i + 0.5) / 7, b.y + b.height * (j + 0.5) / 7);
    for (const auto& [px, py] : points) {
      if (on_the_stage(px, py) && reaches(px, py)) {
        x = px;
        y = py;
        return true;
      }
    }
    return false;
  }

  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(gen_) < p; }
  std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(gen_); }

  // A new screen (code) or phase starts its own count of touches and its budget.
  void note_screen(const game_root& r) {
    if (r.phase_num != phase_ || r.week_num != week_) {
      phase_ = r.phase_num;
      week_ = r.week_num;
      in_phase_ = 0;
      phase_budget_ = std::uniform_int_distribution<int>(8, 60)(gen_);
    }
    if (r.phase_num_2 != code_) {
      code_ = r.phase_num_2;
      on_screen_ = 0;
      screen_budget_ = std::uniform_int_distribution<int>(2, 12)(gen_);
    }
  }

  double weight(role k, bool tired, bool phase_tired, const game_root& r) const {
    switch (k) {
      case role::end: return phase_tired ? 400 : 0.3;
      case role::ok: return tired || phase_tired ? 30 : 3;
      case role::cancel: return phase_tired ? 40 : tired ? 12 : 0.8;
      case role::battle: return 10;
      case role::target: return 4;
      case role::row: return tired ? 1 : 3;
      case role::aside: return 0.25;
      case role::retreat: return r.turn_num_now < 5 ? 0.3 : 0.05;
      case role::menu: return 0.02;
      case role::map: return phase_tired ? 0.05 : 0.2;
      case role::other: return phase_tired ? 0.3 : tired ? 0.5 : 1;
      case role::never: return 0;
    }
    return 0;
  }

  std::mt19937_64 gen_;
  double phase_ = -1, week_ = -1, code_ = -1;
  int on_screen_ = 0, in_phase_ = 0, screen_budget_ = 5, phase_budget_ = 20;
};

}  // namespace campaign
