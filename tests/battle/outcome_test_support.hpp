#pragma once
// Shared steps of the tests of a battle's end on screen: a game whose battle
// at city 47 stands at the round hub of the player's attack, staff joined to
// either side, and what was played and called.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/value_pair.hpp"
#include "flow/phase_test_support.hpp"

namespace outcome_test {

inline constexpr double city = 47;

struct battle_screen : ::testing::Test {
  test_support::game_fixture g;
  game_root& r() { return *g.root; }

  void SetUp() override {
    phase_test::ready(g);
    r().phase_num = 4;
    r().phase_num_2 = 43722;
    r().battle_now = 1;
    r().battle_stop = 3;
    r().battle_po = {unset_entry, city};
    r().battle_report_city_num = 1;
    r().battle_num = 1;
    r().no_battle_army_1 = {unset_entry};
    r().no_battle_army_2 = {unset_entry};
    r().no_battle_army_1_num = 0;
    r().no_battle_army_2_num = 0;
    // Formation parameters of two circles, every rate 100.
    r().game_array1 = scratch_list(19, 100.0);
    r().game_array1[1] = r().game_array1[11] = 3.0;
    r().game_array4 = scratch_list(11, 0.0);
    r().battle_equ_tech_enemy_a = 0;
    r().atk_yn = 1;
    r().turn_num_now = 6;
    pair_set(r().po_wall_a[static_cast<std::size_t>(city)], r().po_wall_b[static_cast<std::size_t>(city)], 40, 100);
    r().morale_a = r().morale_enemy_a = 100;
    r().morale_b = r().morale_enemy_b = 50;
  }

  // A staff record with troops joins army 1 (standing in city 5) or army 2 (in the battle's city).
  double join(int army, double troops, const std::string& name) {
    varden_monster& m = save_test::add_staff(r(), 1, army, army == 1 ? 5 : city);
    m.namee = name;
    m.army_num_a = troops;
    m.abi_1 = m.abi_2 = 30;
    (army == 1 ? r().no_battle_army_1 : r().no_battle_army_2).push_back(m.no);
    (army == 1 ? r().no_battle_army_1_num : r().no_battle_army_2_num) += 1;
    return m.no;
  }
  varden_monster& at(double no) { return r().employees[static_cast<std::size_t>(no)]; }
  double wall() {
    const auto c = static_cast<std::size_t>(city);
    return pair_value(r().po_wall_a[c], r().po_wall_b[c]);
  }

  int played(const std::string& asset) {
    return static_cast<int>(std::count_if(g.be.sounds.begin(), g.be.sounds.end(), [&](const auto& e) {
      return e.op == "play" && e.asset == asset;
    }));
  }
  bool on_layer(const platform::container& layer, const std::shared_ptr<platform::display_object>& n) {
    return n && n->parent() == &layer;
  }
  // The wall stage stands: its code and marker, the wall's panel, Battle bound to a wall round.
  bool wall_shown() {
    const clip_ptr& panel = r().game_array2[26];
    return r().phase_num_2 == 4373 && r().battle_stop == 4 && on_layer(*r().sp_a3, panel) &&
           r().btn_battle_cover_mc1->bound(platform::event_kind::tap, "wall_atk_2");
  }
  // The battle ended: the aftermath finished it and the sequencer, past the
  // list's one entry, moved on to phase five.
  bool battle_ended() { return r().phase_num == 5 && r().phase_num_2 == 500 && r().battle_now == 0; }
};

}  // namespace outcome_test
