#pragma once
// What the week's result steps read of the player's standing orders.
//
// A staff member's `action` holds a plain order code (1 to 10) or, for a
// special order, a talent number; the special order counts by that talent's
// catalogue record (category 3, its effect code and magnitude). The number
// stored is what acts, even after its holder has lost the talent. Talents 1
// to 10 are never special orders, so a plain code never also counts as one.
#include <vector>

#include "core/game_state.hpp"
#include "core/talent_codes.hpp"

// The player's staff records in the order of the side list: entries 1 to
// no_one_num of no_one_arr that name a record (anything else is passed over).
std::vector<varden_monster*> player_staff_in_list_order(game_state& s);

// The catalogue record of the talent number a standing order holds; the blank
// record for a plain code, no order, or a number the catalogue does not hold.
const varden_talent& order_talent(const game_state& s, const varden_monster& m);

// Whether the standing order is the plain order `code` (0 for none) or a
// special order of the rule.
bool order_is(const game_state& s, const varden_monster& m, double code, const talent_rule& rule);

// The city a staff member stands in as an index of the city table, or -1
// when its number names no city.
int staff_city(const game_state& s, const varden_monster& m);
