#pragma once
// Shared steps of the battle's tests: plain battle states for the rules, and
// a battle resumed at its round hub from a fixture save.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_state.hpp"
#include "core/value_pair.hpp"
#include "flow/save_test_support.hpp"
#include "support/game_fixture.hpp"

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

// A battle at its opening: 15 rounds, a surprise-attack rate of 10, both
// sides' morale shown at 100 and bound for 90.
inline void opening_start(game_state& s, double atk_yn) {
  s.atk_yn = atk_yn;
  s.turn_num_max = s.turn_num_now = 15;
  s.surprise_attack_rate = 10;
  pair_set(s.morale_a, s.morale_b, 100, 100);
  pair_set(s.morale_new_a, s.morale_new_b, 100, 10);
  pair_set(s.morale_enemy_a, s.morale_enemy_b, 100, 100);
  pair_set(s.morale_enemy_new_a, s.morale_enemy_new_b, 100, 10);
}

// A record takes the field at the opening as a test's member describes it
// (talent, troops with none lost yet, post and fighting).
template <class Member>
void take_the_field(varden_monster& m, const Member& as) {
  m.talent_1 = as.talent;
  m.army_num_a = as.troops;
  m.army_num_b = 0;
  m.org_army_num = as.troops;
  m.battle_post = as.post;
  m.abi_2 = as.fighting;
}

// The fixture saves of a battle at its round hub (tests/fixtures/saves/):
// "battle_attack_hub.json" (the player attacks; every box of a round is
// certain whatever the rolls) and "battle_defence_hub.json" (the player
// defends).
inline void write_described_store(const test_support::game_fixture& g, const save_test::json& description) {
  save_test::write_bytes(save_test::store_file(g.saves.path()), save_test::store_from_fixture(description).dump());
}
inline void write_fixture_store(const test_support::game_fixture& g, const std::string& fixture) {
  write_described_store(g, save_test::fixture(fixture));
}

// START on the store in the game's save folder: the load, the map's 4 s and
// the banner's 2 s, after which the driver resumes the battle and the hub
// stands. The calls and sounds so far are cleared.
inline void resume_saved(test_support::game_fixture& g) {
  g.to_title();
  g.touch("start_btn_mc0");
  g.rt.advance(4000);
  g.rt.advance(2000);
  g.be.sounds.clear();
}

// The same from a fixture's store, or from a fixture's description changed
// by a test.
inline void resume_hub(test_support::game_fixture& g, const std::string& fixture) {
  write_fixture_store(g, fixture);
  resume_saved(g);
}
inline void resume_described(test_support::game_fixture& g, const save_test::json& description) {
  write_described_store(g, description);
  resume_saved(g);
}

}  // namespace battle_test
