#pragma once
// The three candidates of a DNA breeding, worked out from both parents, the
// tables and the rolls alone: their success rates, abilities, salaries, races
// and talents. Changes no game state.
#include <array>
#include <vector>

#include "core/game_state.hpp"
#include "core/records.hpp"
#include "core/static_tables.hpp"
#include "platform/random.hpp"

struct breeding_candidate {
    double rate = 0;                // the success rate in percent, before any stake
    std::array<double, 3> abi{};    // command, fighting, domestic: 0 to 100
    double salary = 0;
    double race = 0;
    double talent = 0;              // 0: no talent
};

// The three rates: 100 lowered by the races, each race rank of the pair once
// and each parent's talent rank on its own candidate; a rate at 0 or below
// becomes 3 (candidates 1 and 2) or 5 (candidate 3); then the parents'
// breeding-success talents add their magnitude to all three. No upper bound.
std::array<double, 3> breeding_rates(const game_state& s, const varden_monster& p1, const varden_monster& p2);

// The mutation rate of a pair: 10 plus the magnitudes of the parents'
// mutation talents.
double breeding_mutation_rate(const game_state& s, const varden_monster& p1, const varden_monster& p2);

// All three candidates. `recipe_race` is the race the pair's recipe makes
// (P1's race when there is none). The draws, in this order: for candidates 1
// to 3 and abilities 1 to 3 the sign whole(2) (1 plus, 2 minus) then the size
// whole(3); then candidate 3's race roll100() and its talent draw.
std::array<breeding_candidate, 3> breeding_candidates(const game_state& s, const static_tables_state& t,
                                                      platform::random_source& random, const varden_monster& p1,
                                                      const varden_monster& p2, double recipe_race);
