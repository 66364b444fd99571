#pragma once
// Shared steps of the battle's tests: plain battle states for the rules.
#include <cstdint>
#include <vector>

#include "core/game_state.hpp"

namespace battle_test {

// Army 1 as records 1 to `one`, army 2 as the next `two`, each record made by
// `make(record)` over a fresh one with 100 troops; both target morales at 100.
template <class F>
void plain_sides(game_state& s, int one, int two, F&& make) {
  s.employees.assign(1, varden_monster{});
  s.no_battle_army_1 = {unset_entry};
  s.no_battle_army_2 = {unset_entry};
  for (int i = 0; i < one + two; ++i) {
    varden_monster m;
    m.no = static_cast<int32_t>(i + 1);
    m.army_num_a = 100;
    make(m);
    s.employees.push_back(m);
    (i < one ? s.no_battle_army_1 : s.no_battle_army_2).push_back(i + 1);
  }
  s.no_battle_army_1_num = one;
  s.no_battle_army_2_num = two;
  s.morale_new_a = s.morale_enemy_new_a = 100;
  s.morale_new_b = s.morale_enemy_new_b = 0;
}
inline void plain_sides(game_state& s, int one, int two) {
  plain_sides(s, one, two, [](varden_monster&) {});
}

}  // namespace battle_test
