#pragma once
// The duels of a battle round as functions of the state: spotting and the
// pairs, the enemy's challenge rule, the fight with its morale, injury and
// death, and the line that tells the result.
#include <string>
#include <vector>

#include "core/game_state.hpp"
#include "platform/random.hpp"
#include "text/game_texts.hpp"

namespace duels {

// A stage's pairs: finders of the spotting army and the other army's exposed
// staff, both in shuffled order; pair k is finders[k] against exposed[k]
// while both lists have an entry k (entries from 0 here).
struct stage_lists {
  std::vector<double> finders, exposed;
};

// Spotting for a stage in which army `spotting` (1 or 2) seeks the other.
// Draws: a roll of 1 to 100 for every member of the spotting army in list
// order (a finder when it is at most its find chance and it is not out), one
// for every member of the other army (exposed when it is at least its hide
// chance and it is not out), then the shuffle of the finders and then of the
// exposed, each a whole number from 1 to the entries left per entry taken
// (with one entry left nothing is drawn).
stage_lists spot(const game_state& s, int spotting, platform::random_source& random);

// The enemy challenges when its finder's attack + defence is at least its
// target's minus 20.
bool enemy_challenges(const varden_monster& finder, const varden_monster& target);

// Fight power as shown: twice the fighting.
double fight_power(const varden_monster& m);

struct fight_result {
  bool finder_won = false;
  bool injured = false;  // the loser
  bool killed = false;
};

// The fight of finder F (of army `finder_army`) against target T. Draws: a
// whole number from 1 to the sum of both attacks and defences (F wins at
// most F's own; with all four 0, F wins and nothing is drawn), then one roll
// of 1 to 100 for the loser's injury and death. The winner's target morale
// rises by 3, the loser's falls by 3; an injured loser is halved, a killed
// one keeps no troops and is out.
fight_result fight(game_state& s, int finder_army, varden_monster& finder, varden_monster& target,
                   platform::random_source& random);

// The result line: in the enemy's stage (enemy_stage) the finder is army 2's.
std::string result_text(const game_texts& t, bool enemy_stage, const fight_result& r, const std::string& finder,
                        const std::string& target);

}  // namespace duels
