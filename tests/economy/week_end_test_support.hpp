#pragma once
// A game with its leaders at the castle, ready for the rules of the week's
// end: the player's cities and staff are laid out by the test, and the rolls
// are handed to the game's random source.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/roster.hpp"
#include "core/talent_codes.hpp"
#include "core/value_pair.hpp"
#include "flow/phase_test_support.hpp"
#include "support/staff_records.hpp"

namespace week_end_test {

using test_support::dc;
using test_support::game_fixture;

// The number of a talent of the catalogue that follows the rule with that
// magnitude; fails the test when there is none.
inline double talent_with(const game_root& r, const talent_rule& rule, double magnitude) {
  for (const auto& t : r.talent_list) {
    if (talent_matches(t, rule) && t.sortt_6 == magnitude) return t.no;
  }
  ADD_FAILURE() << "no talent of effect " << rule.effect << " and magnitude " << magnitude;
  return 0;
}

struct city_values {
  double domination = 100, business = 0, mining = 0, prevention = 100, wall = 0;
};

inline double domination(const game_root& r, int c) { return pair_value(r.po_domi_a[c], r.po_domi_b[c]); }
inline double business(const game_root& r, int c) { return pair_value(r.po_busi_a[c], r.po_busi_b[c]); }
inline double mining(const game_root& r, int c) { return pair_value(r.po_mini_a[c], r.po_mini_b[c]); }
inline double prevention(const game_root& r, int c) { return pair_value(r.po_d_p_a[c], r.po_d_p_b[c]); }
inline double wall(const game_root& r, int c) { return pair_value(r.po_wall_a[c], r.po_wall_b[c]); }
inline double troops(const varden_monster& m) { return pair_value(m.army_num_a, m.army_num_b); }

// The numbers of a report list from entry 1.
inline std::vector<double> numbers_of(const scratch_list& list) {
  std::vector<double> out;
  for (std::size_t i = 1; i < list.size(); ++i) {
    if (const double* v = std::get_if<double>(&list[i])) out.push_back(*v);
  }
  return out;
}
inline std::vector<double> numbers_of(const std::vector<double>& list) {
  return list.empty() ? list : std::vector<double>(list.begin() + 1, list.end());
}
inline std::vector<std::string> texts_of(const scratch_list& list) {
  std::vector<std::string> out;
  for (std::size_t i = 1; i < list.size(); ++i) {
    if (const std::string* v = std::get_if<std::string>(&list[i])) out.push_back(*v);
  }
  return out;
}

class week_end_game {
 public:
  // Texts loaded and the leaders made; or, on_the_map, a new game started
  // from the title and shown on the world map at its first banner.
  explicit week_end_game(bool on_the_map = false) : r(*g.root) {
    if (on_the_map) g.to_new_game_map();
    else phase_test::ready(g);
    employees_po_count(r);
  }

  // Makes city c the player's with these values.
  void own(int c, city_values v = {}) {
    r.po_stat[c] = 1;
    set(c, v);
  }
  void set(int c, city_values v) {
    pair_set(r.po_domi_a[c], r.po_domi_b[c], v.domination, 1);
    pair_set(r.po_busi_a[c], r.po_busi_b[c], v.business, 1);
    pair_set(r.po_mini_a[c], r.po_mini_b[c], v.mining, 1);
    pair_set(r.po_d_p_a[c], r.po_d_p_b[c], v.prevention, 1);
    pair_set(r.po_wall_a[c], r.po_wall_b[c], v.wall, 1);
  }
  // Every city the enemy's but the castle.
  void enemy_everywhere() {
    for (int c = 1; c <= 100; ++c) r.po_stat[c] = 2;
  }

  // A new record of that side in city c, joined as the last record.
  // Returns its staff number.
  double add_staff(int c, double who = 1, double talent = 0, double troops = 100, double salary = 0,
                   std::string name = "") {
    varden_monster m = test_support::staff_record(who, c);
    m.talent_1 = talent;
    pair_set(m.army_num_a, m.army_num_b, troops, 100);
    m.salary = salary;
    m.namee = std::move(name);
    return test_support::join_staff(r, m).no;
  }
  varden_monster& staff(double no) { return r.employees[static_cast<std::size_t>(no)]; }

  game_fixture g;
  game_root& r;
};

}  // namespace week_end_test
