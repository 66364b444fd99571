#pragma once
// What must hold of a game at every week's banner, however it was played:
// the currencies, the staff numbers in every list, the city values, the
// phase and screen code, and a stage that does not
// grow from one week to the next, with no timer left running that nothing
// will stop. Each check returns the faults it found, in words, so a failing
// campaign names them all at once.
#include <cmath>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/game_root.hpp"
#include "core/value_pair.hpp"
#include "flow/load_game.hpp"
#include "platform/display.hpp"

namespace campaign {

using faults = std::vector<std::string>;

inline std::string num(double v) {
  if (std::isnan(v)) return "no number";
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  return std::to_string(v);
}

// DC and DP: finite and never below 0; the talent stock likewise.
inline void check_currencies(const game_root& r, faults& out) {
  const double dc = pair_value(r.devilcoin_num_a, r.devilcoin_num_b);
  const double dp = pair_value(r.devilpower_num_a, r.devilpower_num_b);
  if (!std::isfinite(dc) || dc < 0) out.push_back("DC is " + num(dc));
  if (!std::isfinite(dp) || dp < 0) out.push_back("DP is " + num(dp));
  for (std::size_t t = 1; t < r.talent_arr_a.size() && t < r.talent_arr_b.size(); ++t) {
    const double stock = r.talent_arr_a[t] - r.talent_arr_b[t];
    if (!std::isfinite(stock) || stock < 0) out.push_back("the stock of talent " + num(double(t)) + " is " + num(stock));
  }
}

// Entries 1 to n of a list of staff numbers: each a record of the staff
// list, none twice (`none_allowed`: 0 stands for an empty place).
inline void check_staff_list(const game_root& r, const std::string& name, const std::vector<double>& list, double n,
                             faults& out, bool none_allowed = false) {
  if (!(n >= 0) || n != std::floor(n)) {
    out.push_back(name + " counts " + num(n) + " entries");
    return;
  }
  if (n > 0 && static_cast<double>(list.size()) < n + 1) {
    out.push_back(name + " counts " + num(n) + " entries but holds " + num(double(list.size())) + " places");
    return;
  }
  std::set<double> seen;
  for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
    const double no = list[i];
    if (none_allowed && no == 0) continue;
    if (!(no >= 1 && no <= r.employees_num) || no != std::floor(no) || no >= double(r.employees.size())) {
      out.push_back(name + "[" + num(double(i)) + "] is " + num(no) + ", no record of the " +
                    num(r.employees_num) + " staff");
    } else if (!seen.insert(no).second) {
      out.push_back(name + " names staff " + num(no) + " twice");
    }
  }
}

// The staff list and the lists of staff numbers that stand between battles:
// the records numbered by their place, the side lists matching the records'
// sides and the posts within the list, without repeats. (A battle's sides
// rest from its end to the next set-up, which writes them anew; they are
// checked while a battle stands, below.)
inline void check_staff(const game_root& r, faults& out) {
  if (r.employees.empty() || r.employees_num != double(r.employees.size() - 1))
    out.push_back("employees_num " + num(r.employees_num) + " is not the last of " +
                  num(double(r.employees.size())) + " records");
  for (std::size_t i = 1; i < r.employees.size(); ++i) {
    const varden_monster& m = r.employees[i];
    const std::string who = "staff " + num(double(i)) + " (" + m.namee + ")";
    if (m.no != static_cast<int32_t>(i)) out.push_back(who + " carries number " + num(m.no));
    const double troops = pair_value(m.army_num_a, m.army_num_b);
    if (!std::isfinite(troops) || troops < 0) out.push_back(who + " has " + num(troops) + " troops");
    for (double a : {m.abi_1, m.abi_2, m.abi_3})
      if (!std::isfinite(a)) out.push_back(who + " has an ability that is no number");
    if (!(m.who == 0 || m.who == 1 || m.who == 2)) out.push_back(who + " is on side " + num(m.who));
  }
  check_staff_list(r, "no_one_arr", r.no_one_arr, r.no_one_num, out);
  check_staff_list(r, "no_two_arr", r.no_two_arr, r.no_two_num, out);
  check_staff_list(r, "no_zero_arr", r.no_zero_arr, r.no_zero_num, out);
  if (r.position_who_arr.size() >= 8)
    check_staff_list(r, "position_who_arr", r.position_who_arr, 7, out, true);
  else
    out.push_back("position_who_arr holds " + num(double(r.position_who_arr.size())) + " places");

  // Each side list holds exactly the records of its side.
  std::map<double, double> sides;  // staff number -> the side list it is on
  for (const auto& [list, n, side] : {std::tuple{&r.no_one_arr, r.no_one_num, 1.0},
                                      std::tuple{&r.no_two_arr, r.no_two_num, 2.0},
                                      std::tuple{&r.no_zero_arr, r.no_zero_num, 0.0}}) {
    for (std::size_t i = 1; i <= static_cast<std::size_t>(std::max(0.0, n)) && i < list->size(); ++i) {
      const double no = (*list)[i];
      if (!sides.emplace(no, side).second) out.push_back("staff " + num(no) + " is on two side lists");
    }
  }
  for (std::size_t i = 1; i < r.employees.size(); ++i) {
    auto it = sides.find(double(i));
    if (it == sides.end()) out.push_back("staff " + num(double(i)) + " is on no side list");
    else if (it->second != r.employees[i].who)
      out.push_back("staff " + num(double(i)) + " of side " + num(r.employees[i].who) + " is on the list of side " +
                    num(it->second));
  }
  // Posts 1 to 3 are the leaders', records 1 to 3; a holder of post 4 to 7
  // is the player's and holds that post.
  for (std::size_t p = 1; p <= 3 && p < r.position_who_arr.size(); ++p)
    if (r.position_who_arr[p] != double(p))
      out.push_back("post " + num(double(p)) + " is held by staff " + num(r.position_who_arr[p]));
  for (std::size_t p = 4; p < r.position_who_arr.size() && p <= 7; ++p) {
    const double no = r.position_who_arr[p];
    if (!(no >= 1) || no >= double(r.employees.size())) continue;
    const varden_monster& m = r.employees[static_cast<std::size_t>(no)];
    if (m.who != 1 || m.now_position != double(p))
      out.push_back("post " + num(double(p)) + " is held by staff " + num(no) + " of side " + num(m.who) +
                    " holding post " + num(m.now_position));
  }
}

// While a battle stands past its set-up (resume markers 2 to 4): each side
// within the staff list, without repeats, of its own side and on no other;
// the commanders and adjutants members of their sides.
inline faults battle_faults(const game_root& r) {
  faults out;
  if (!(r.phase_num == 4 && r.battle_now == 1 && r.battle_stop >= 2)) return out;
  check_staff_list(r, "no_battle_army_1", r.no_battle_army_1, r.no_battle_army_1_num, out);
  check_staff_list(r, "no_battle_army_2", r.no_battle_army_2, r.no_battle_army_2_num, out);
  if (!out.empty()) return out;
  auto members = [](const std::vector<double>& list, double n) {
    return std::set<double>(list.begin() + 1, list.begin() + 1 + static_cast<std::ptrdiff_t>(n));
  };
  const std::set<double> one = members(r.no_battle_army_1, r.no_battle_army_1_num);
  const std::set<double> two = members(r.no_battle_army_2, r.no_battle_army_2_num);
  for (double no : one) {
    if (two.count(no)) out.push_back("staff " + num(no) + " fights on both sides");
    if (r.employees[static_cast<std::size_t>(no)].who != 1 && r.atk_yn == 1)
      out.push_back("staff " + num(no) + " attacks for the player from side " +
                    num(r.employees[static_cast<std::size_t>(no)].who));
  }
  for (double no : two)
    if (r.employees[static_cast<std::size_t>(no)].who != 2)
      out.push_back("staff " + num(no) + " fights for the enemy from side " + num(r.employees[static_cast<std::size_t>(no)].who));
  if (r.boss != 0 && !one.count(r.boss)) out.push_back("the player's commander " + num(r.boss) + " is not on the side");
  if (r.boss_enemy != 0 && !two.count(r.boss_enemy))
    out.push_back("the enemy's commander " + num(r.boss_enemy) + " is not on the side");
  for (const auto& [list, side, who] : {std::tuple{&r.format_man_arr, &one, "player's"},
                                        std::tuple{&r.format_man_enemy_arr, &two, "enemy's"}}) {
    std::set<double> seen;
    for (double no : *list) {
      if (is_unset(no) || no == 0) continue;
      if (!side->count(no)) out.push_back(std::string("the ") + who + " adjutant " + num(no) + " is not on the side");
      else if (!seen.insert(no).second) out.push_back(std::string("the ") + who + " adjutant " + num(no) + " stands twice");
    }
  }
  return out;
}

// Every city: an owner, the castle the player's, the five development values
// from 0 to 100, an enemy city's wall at most its kind's starting wall once
// the week start has cut it back (`after_week_start`), and the count of the
// player's cities.
inline void check_cities(const game_root& r, faults& out, bool after_week_start) {
  if (r.po_stat.size() != 101) {
    out.push_back("po_stat holds " + num(double(r.po_stat.size())) + " cities");
    return;
  }
  if (r.po_stat[0] != 1) out.push_back("the castle is held by side " + num(r.po_stat[0]));
  struct kind {
    const char* name;
    const std::vector<double>* a;
    const std::vector<double>* b;
  };
  const kind kinds[] = {{"domination", &r.po_domi_a, &r.po_domi_b},
                        {"business", &r.po_busi_a, &r.po_busi_b},
                        {"mining", &r.po_mini_a, &r.po_mini_b},
                        {"disaster prevention", &r.po_d_p_a, &r.po_d_p_b},
                        {"wall", &r.po_wall_a, &r.po_wall_b}};
  double held = 0;
  for (std::size_t c = 0; c <= 100; ++c) {
    const std::string city = "city " + num(double(c));
    if (!(r.po_stat[c] == 1 || r.po_stat[c] == 2)) out.push_back(city + " is held by side " + num(r.po_stat[c]));
    if (c >= 1 && r.po_stat[c] == 1) ++held;
    for (const kind& k : kinds) {
      if (k.a->size() <= c || k.b->size() <= c) {
        out.push_back(city + " has no " + k.name);
        continue;
      }
      const double v = (*k.a)[c] - (*k.b)[c];
      if (!(v >= 0 && v <= 100)) out.push_back(city + "'s " + k.name + " is " + num(v));
    }
    if (after_week_start && c >= 1 && r.po_stat[c] == 2 && c < r.po_kind.size()) {
      const double wall = r.po_wall_a[c] - r.po_wall_b[c];
      const double start = start_wall_of_kind(r, r.po_kind[c]);
      if (wall > start) out.push_back(city + " of the enemy has a wall of " + num(wall) + " over its kind's " + num(start));
    }
  }
  if (r.po_sp_stat.size() == 101)
    for (std::size_t c = 0; c <= 100; ++c)
      if (!(r.po_sp_stat[c] == 0 || r.po_sp_stat[c] == 1))
        out.push_back("city " + num(double(c)) + " has assault mark " + num(r.po_sp_stat[c]));
  (void)held;
}

// The phase and screen code are a step the game writes, and the whole state
// passes the checks a load makes of a saved game.
inline void check_progress(const game_root& r, faults& out) {
  if (!is_saved_step(r.phase_num, r.phase_num_2))
    out.push_back("phase " + num(r.phase_num) + " at code " + num(r.phase_num_2) + " is no step of the game");
  const std::string why = check_saved_state(r, r.giving_version);
  if (!why.empty()) out.push_back("a load would refuse the state: " + why);
}

// The state's checks of a week's banner (the week start has just run).
inline faults state_faults(const game_root& r) {
  faults out;
  check_currencies(r, out);
  check_staff(r, out);
  check_cities(r, out, true);
  check_progress(r, out);
  return out;
}

// What the stage and the clock hold at a week's banner: the nodes on the
// stage, the handlers bound (on any live node, shown or not) and the
// shared timers running.
struct census {
  std::size_t nodes = 0;
  std::size_t bindings = 0;
  std::vector<std::string> running;
  std::map<std::string, std::size_t> keys;  // by kind and key, while keys are counted
  std::map<std::string, std::size_t> names;  // the nodes on the stage by name

  bool operator==(const census& o) const {
    return nodes == o.nodes && bindings == o.bindings && running == o.running;
  }
  // What grew or shrank from `before` to this one, by handler key and node name.
  std::string changes_since(const census& before) const {
    std::string t;
    auto diff = [&](const std::map<std::string, std::size_t>& a, const std::map<std::string, std::size_t>& b,
                    const char* what) {
      std::map<std::string, std::pair<std::size_t, std::size_t>> all;
      for (const auto& [k, n] : a) all[k].first = n;
      for (const auto& [k, n] : b) all[k].second = n;
      for (const auto& [k, n] : all)
        if (n.first != n.second) t += std::string("\n    ") + what + " " + k + ": " + num(double(n.first)) + " -> " + num(double(n.second));
    };
    diff(before.keys, keys, "handler");
    diff(before.names, names, "node");
    return t;
  }
  std::string describe() const {
    std::string t;
    for (const auto& n : running) t += " " + n;
    return num(double(nodes)) + " nodes, " + num(double(bindings)) + " handlers bound, timers running:" +
           (t.empty() ? " none" : t);
  }
};

inline census take_census(const game_root& r) {
  census c;
  // The map's flags follow the cities the player holds (checked against
  // them at the banner); every other node counts.
  if (r.rt.root())
    platform::walk(r.rt.root(), [&](platform::display_object& n) {
      if (n.name() == "flag_mc") return;
      ++c.nodes;
      ++c.names[n.name()];
    });
  c.keys = platform::display_object::live_binding_keys();
  for (std::size_t k = 0; k < platform::event_kind_count; ++k)
    c.bindings += platform::display_object::live_bindings(static_cast<platform::event_kind>(k));
  for (const auto& t : {r.timer02, r.timer05, r.timer10, r.timer15, r.timer20, r.timer30, r.timer40})
    if (t && t->running()) c.running.push_back(t->name());
  return c;
}

// At a week's banner only the banner's own pause runs, and it is bound to
// the dispatch that stops it; no frame handler is left bound.
inline void check_clock(const game_root& r, const census& c, faults& out) {
  for (const auto& name : c.running)
    if (name != "timer20") out.push_back(name + " still runs at the week's banner");
  if (!r.timer20->running() || !r.timer20->bound("phase_ready_3"))
    out.push_back("the banner's pause does not run to its dispatch");
  for (const auto& t : {r.timer02, r.timer05, r.timer10, r.timer15, r.timer20, r.timer30, r.timer40})
    if (t->running() && t->handler_count() == 0) out.push_back(t->name() + " runs with nothing bound to it");
  if (platform::display_object::any_bound(platform::event_kind::frame))
    out.push_back("a frame handler is still bound at the week's banner");
  // One flag on the map for the castle and each city the player holds.
  std::size_t flags = 0, held = 0;
  if (r.sp_a1)
    for (const auto& n : r.sp_a1->children()) flags += n->name() == "flag_mc";
  for (double owner : r.po_stat) held += owner == 1;
  if (flags != held) out.push_back(num(double(flags)) + " flags on the map for " + num(double(held)) + " cities held");
}

// Counts the live bindings by key while it lives (from before the game starts).
struct binding_keys_counted {
  binding_keys_counted() { platform::display_object::count_binding_keys(true); }
  ~binding_keys_counted() { platform::display_object::count_binding_keys(false); }
  binding_keys_counted(const binding_keys_counted&) = delete;
  binding_keys_counted& operator=(const binding_keys_counted&) = delete;
};

}  // namespace campaign
