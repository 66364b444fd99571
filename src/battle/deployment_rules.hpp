#pragma once
// The rules of deployment that need no screen: the enemy's posts by troops,
// what an ambusher's talent does, and how many of the player's staff are left
// for ambush. The screen steps of the player's deployment use them.
#include <span>
#include <vector>

#include "core/records.hpp"

namespace deployment_rules {

// Posts of a battle (battle_post of a staff record).
namespace post {
inline constexpr double line = 0, commander = 1, pioneer = 2, adjutant = 3, ambusher = 4, rear_guard = 5, out = 6;
}

// An ambusher's turns before he springs, with no talent.
inline constexpr double ambush_turns = 4;

// One enemy staff member as the enemy's deployment sees him.
struct enemy_member {
  double no = 0;      // staff number
  double troops = 0;  // current troops
};

// The enemy's deployment of a side of m members with E adjutants: the side
// ordered by troops, most first, stably (equal troops keep the order of the
// side list); the first is the commander, the next E the adjutants, then a
// pioneer when m - 1 - E >= 1 and two ambushers when also m - 2 - E >= 5.
struct enemy_posts {
  std::vector<double> posts;  // by place in the side list (0 for the first member)
  double commander = 0;       // staff number
  std::vector<double> adjutants;  // staff numbers in troop order
};
enemy_posts deploy_enemy(std::span<const enemy_member> side, double adjutants);

// What an ambusher's talent does: the side's ambush percentage rises by the
// magnitude of an army ambush-bonus talent; his turns before springing fall by
// the magnitude of a personal ambush-timing talent.
double ambush_bonus_of(const varden_talent& t);
double ambush_turn_of(const varden_talent& t);

// Staff of the player's side still without a post when the ambushers are
// chosen: n - 1 - A - ambushers placed, less 1 with a pioneer.
double left_for_ambush(double n, double adjutants, bool pioneer, double ambushers_placed);

}  // namespace deployment_rules
