#pragma once
// The week's battle list, built when the orders phase ends: the cities the
// player's staff are ordered against, in the order of the player's list and
// each city once; then the assault's city in the week the assault is due;
// and, only in weeks without a scheduled assault, random enemy attacks on
// the player's border cities.
#include <array>
#include <vector>

#include "core/game_state.hpp"

// One roll of 1 to 100 for each city 1 to 100 (entry c - 1 for city c), in
// city order: the random attacks of a week without a scheduled assault.
using attack_rolls = std::array<int, 100>;

// Whether the week has random attacks (no assault scheduled: the countdown
// is -1 or lower), so that END draws the 100 rolls.
bool draws_attack_rolls(const game_state& s);

// The list as battle_po holds it (entry 0 holds nothing, the cities from 1),
// from the state and the rolls; the rolls are read only when
// draws_attack_rolls. The state is saved input, so a battle order whose
// target is no city from 1 to 100 adds nothing, and the assault's city is
// added only when it is such a city and not yet listed. A city whose roll
// is at most enemy_battle_rate attacks along each of its roads to a
// higher-numbered city that joins the two sides: each road is tested from
// its lower-numbered end only, and the castle is never listed.
std::vector<double> week_battle_list(const game_state& s, const attack_rolls& rolls);
