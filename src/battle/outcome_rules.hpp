#pragma once
// How a battle ends, as plain rules over the state: the verdict and its
// message, the wall round's arithmetic, the pursuit's rounds and the
// aftermath that hands the city over. The screens (judge.cpp, wall_stage.cpp,
// retreat.cpp, aftermath.cpp) call these and only add what shows.
//
// Army 1 is the player's side, army 2 the enemy's. The attacker is army 1
// when the player attacks (atk_yn 1) and army 2 when the player defends; every
// tie goes against the attacker, only the attacker flees and only the attacker
// storms the wall.

#include <cstddef>
#include <string>
#include <vector>

#include "core/game_state.hpp"
#include "platform/random.hpp"
#include "text/game_texts.hpp"

namespace outcome_rules {

// The records of a side list (staff numbers from entry 1, `count` of them),
// as indices into employees, in list order. Entries that are no record (not
// a whole number from 1 to the last record) are left out.
std::vector<std::size_t> side_records(const game_state& s, const std::vector<double>& side, double count);

// A record's troops, the value of its pair.
double troops(const varden_monster& m);
// Sets a record's troops to 0 (the second half takes the first's value).
void clear_troops(varden_monster& m);
// A loss of troops: the second half rises by the loss and is rounded up, so
// whole troops fall by the loss rounded up.
void lose_troops(varden_monster& m, double loss);

// ---- the judge -------------------------------------------------------------

enum class stage { rounds, wall };

// What a call of the judge decides.
enum class verdict {
  none,           // no row applies (the judge was asked in a state it is never asked in)
  attacker_loses,
  attacker_wins,
  commander_box,  // the defender's commander fell: a box, then the wall stage
  wall_stage,     // the defender's morale is spent: the wall stage at once
};

struct judge_inputs {
  stage at = stage::rounds;
  double rounds_left = 0;
  double morale_1 = 0, morale_2 = 0;  // shown morale of army 1 and army 2
  bool boss_out_1 = false, boss_out_2 = false;
  double wall = 0;  // the battle city's wall
  bool player_attacks = true;
};

struct ruling {
  verdict result = verdict::none;
  bool flees = false;  // the attacker flees into a pursuit (screen code 439)
  int row = 0;         // the row of the stage's table that decided, 1 to 6
};

// The first row of the stage's table that matches.
// Rounds: 1 no rounds left, loses; 2 the attacker's commander out, loses and
// flees; 3 only the defender's commander out, commander box; 4 both morales
// 0, loses; 5 only the defender's morale 0, wall stage; 6 only the
// attacker's morale 0, loses and flees.
// Wall: 1 no rounds left with the wall standing, loses; 2 no rounds left
// with the wall down, wins; 3 both morales 0, loses; 4 otherwise wins.
ruling judge(const judge_inputs& in);

// The player's battle_outcome for a result: 1 lost, 2 won, 0 when it is no
// result.
double player_outcome(verdict v, bool player_attacks);

// The message of a ruling's box, from the running language's texts; empty
// for the rows that show no box.
std::string judge_message(const game_texts& t, const ruling& r, stage at, bool player_attacks);

// The inputs of the judge from the state (screen code 4373 is the wall stage).
judge_inputs judge_inputs_of(const game_state& s);

// The battle's city, a whole number from 0 to the last city; -1 when
// battle_po[battle_num] is none.
long battle_city(const game_state& s);

// ---- the wall stage ----------------------------------------------------------

// The wall bonus in percent: the attacking talents of the attacker's staff
// who are not dead (out ones count) added, the defending talents of the
// defender's staff who are not dead taken away.
double wall_bonus(const game_state& s);

// (3 + d) x (100 + bonus) / 100, d a roll of 1 to 3.
double wall_damage(double d, double bonus);

// The wall falls by the damage: its second half rises by it and is rounded
// up; a wall at 0 or below is set to (0, 0).
void apply_wall_damage(double& wall_a, double& wall_b, double damage);

// One wall round's arithmetic: d, then d', each a roll of 1 to 3; the wall
// falls and the attacker's target morale falls by 3 + d'. Returns the damage.
double wall_round(game_state& s, platform::random_source& random);

// ---- the pursuit -------------------------------------------------------------

// Army 2's rear guard: the first member in list order with the most troops;
// 0 when no member has troops.
double army_2_rear_guard(const game_state& s);

// The combat counting of the troop counters [3] to [10]: per side its staff
// neither in ambush nor out, and its ambushers, with their troops.
void combat_counting(game_state& s);

// The base loss of a pursuit round from the counters of combat_counting:
// the larger side's troops (a tie army 2's) over its whole list length, / 30.
double pursuit_standard(const game_state& s);

// A side's normal score over its staff neither in ambush nor out, in list
// order, with its luck r and one roll d of 1 to 3 drawn per staff member.
double normal_score(const game_state& s, const std::vector<double>& side, double count, double luck,
                    double tech, platform::random_source& random);

// The fleeing side's share of the losses; 0 when its divisor is 0 (both
// weighted scores 0), so troops stay whole.
double fleeing_share(double own_score, double own_def_back, double other_score, double other_atk_front);

// The fleeing side: 1 (army 1) when the player attacks, else 2.
inline int fleeing_army(const game_state& s) { return s.atk_yn == 1 ? 1 : 2; }

// Injures a record: command, fighting, atk and def halved and rounded down.
void injure(varden_monster& m);

// One pursuit round: r1 and r2, the combat counting, the standard, both
// normal scores (army 1's first), the share and the fleeing side's losses (a
// fresh r' per loss). Staff numbers injured in a pursuit without rear guard
// are appended to `injured` in the order of injury.
void pursuit_round(game_state& s, platform::random_source& random, std::vector<double>& injured);

// ---- the aftermath -------------------------------------------------------------

// What the aftermath did to the map's flag of the battle's city.
enum class flag_change { none, raised, lowered };

struct aftermath_result {
  long city = -1;
  flag_change flag = flag_change::none;
};

// The aftermath's state changes in order: lasting injuries, per-battle values,
// the city and the staff by result, the dead removed from the highest record
// down (where a record 1 to 3 is then not the player's, the player's first
// later record moves up into its place), re_no, employees_po_count, the
// resume marker 0 and the next entry of the battle list. Saves nothing.
aftermath_result apply_aftermath(game_state& s);

}  // namespace outcome_rules
