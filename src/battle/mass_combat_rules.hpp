#pragma once
// The mass combat of a battle round as a function of the state and the game's
// random source: both sides' scores, every member's troop losses by the two
// formations, both sides' morale losses and the floor at 0 troops. It moves
// only target morale; the bars, the reports and the tables are the screen's.
#include "core/game_state.hpp"
#include "platform/random.hpp"

namespace mass_combat {

// One staff member's step in a group's score: the sum so far plus
// (command x 0.1 + luck) x troops + fighting x 10, rounded up, then times
// (1 + technology / 1000) x (1 + d / 10). The factor multiplies everything
// summed so far, so it compounds over the group.
double score_step(double sum, double command, double fighting, double troops, double luck, double technology,
                  int d);

// A loss share: opponent x its rate / (own x own rate + opponent x its rate);
// with both weighted scores 0 the share is 0, so troops stay whole.
double share(double own_weighted, double opponent_weighted);

// The morale each side loses for the totals T1 and T2 and the rolls d1 and d2
// (1 to 3): the stronger side 3 + its roll, the weaker round(3 x ratio) + its
// roll, both 3 + their roll on equal totals. A side whose total is 0 against
// a side that has one loses `whole_1` or `whole_2` (its whole target morale)
// plus its roll instead of a ratio without bound.
struct morale_losses {
  double army_1 = 0, army_2 = 0;
};
morale_losses morale_loss(double t1, double t2, int d1, int d2, double whole_1, double whole_2);

// The whole mass combat over the state, in this order of draws: army 1's
// luck, army 2's luck (each a roll of 1 to 100 / 1000); a d of 1 to 3 for each
// member of N1, A1, N2, A2 in turn (army 1's main force, its ambushers, army
// 2's main force, its ambushers), each in list order; then an e of 1 to 300
// for each member of each loss row in row order; then d1 and d2 for morale.
// Fills the troop counters 3 to 10 with the combat counting, the four scores
// and the base loss in the state's score fields.
void fight(game_state& s, platform::random_source& random);

}  // namespace mass_combat
