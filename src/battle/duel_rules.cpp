// The duels of a round (see duel_rules.hpp for the order of draws).
#include "battle/duel_rules.hpp"

#include "battle/outcome_rules.hpp"

namespace duels {

namespace {

// Same value as post::out in deployment_rules; the two must change together.
constexpr double out_post = 6;

// Works on its own copy, moving one drawn entry at a time to the result: from 4, 7, 9 the draws 2
// then 1 give 7, 4, 9.
std::vector<double> shuffled(std::vector<double> left, platform::random_source& random) {
  std::vector<double> out;
  while (!left.empty()) {
    const auto i = static_cast<std::size_t>(random.whole(static_cast<int>(left.size())) - 1);
    out.push_back(left[i]);
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return out;
}

// A side's target morale moved by `by` (positive raises it).
void move_morale(game_state& s, int army, double by) {
  // The stored figure runs opposite to morale, so a winner's 3 makes its field 3 smaller.
  if (army == 1) s.morale_new_b -= by;
  else s.morale_enemy_new_b -= by;
}

}  // namespace

stage_lists spot(const game_state& s, int spotting, platform::random_source& random) {
  const auto& seekers = spotting == 1 ? s.no_battle_army_1 : s.no_battle_army_2;
  const double seekers_n = spotting == 1 ? s.no_battle_army_1_num : s.no_battle_army_2_num;
  const auto& others = spotting == 1 ? s.no_battle_army_2 : s.no_battle_army_1;
  const double others_n = spotting == 1 ? s.no_battle_army_2_num : s.no_battle_army_1_num;
  std::vector<double> finders, exposed;
  for (std::size_t r : outcome_rules::side_records(s, seekers, seekers_n)) {
    const varden_monster& m = s.employees[r];
    // The roll stands first in the condition so that a member who is out still uses one; testing
    // the post first would shift every later draw. The record index is kept as a double, and
    // callers cast it back to index employees.
    if (random.roll100() <= m.find_rate && m.battle_post != out_post) finders.push_back(static_cast<double>(r));
  }
  for (std::size_t r : outcome_rules::side_records(s, others, others_n)) {
    const varden_monster& m = s.employees[r];
    // Equality exposes here, so a hide rate of 30 exposes on rolls 30 to 100.
    if (random.roll100() >= m.hide_rate && m.battle_post != out_post) exposed.push_back(static_cast<double>(r));
  }
  stage_lists out;
  out.finders = shuffled(std::move(finders), random);
  out.exposed = shuffled(std::move(exposed), random);
  return out;
}

bool enemy_challenges(const varden_monster& finder, const varden_monster& target) {
  return finder.atk + finder.def >= target.atk + target.def - 20;
}

// For display: fight() rolls on attack and defence and does not read this figure.
double fight_power(const varden_monster& m) { return 2 * m.abi_2; }

fight_result fight(game_state& s, int finder_army, varden_monster& finder, varden_monster& target,
                   platform::random_source& random) {
  fight_result r;
  const double own = finder.atk + finder.def;
  const double sum = own + target.atk + target.def;
  // With 60 for the finder and 40 for the target, draws 1 to 60 of 100 win. The sum is tested
  // first so that whole() is not asked for a range of zero.
  r.finder_won = !(sum > 0) || random.whole(static_cast<int>(sum)) <= own;
  // These are references, so the harm below lands in the caller's own records.
  varden_monster& winner = r.finder_won ? finder : target;
  varden_monster& loser = r.finder_won ? target : finder;
  const int winner_army = r.finder_won ? finder_army : 3 - finder_army;
  move_morale(s, winner_army, 3);
  move_morale(s, 3 - winner_army, -3);
  // One roll decides both harms: with an injury chance of 30 and a death chance of 10, a roll of 8
  // sets both flags and 20 only the injury. The differences can be zero or negative, which rules
  // that harm out.
  const int roll = random.roll100();
  const double injure_chance = winner.injured_rate - loser.anti_injured_rate;
  const double kill_chance = winner.kill_rate - loser.anti_kill_rate;
  r.injured = injure_chance > 0 && roll <= injure_chance;
  r.killed = kill_chance > 0 && roll <= kill_chance;
  if (r.injured) outcome_rules::injure(loser);
  if (r.killed) {
    outcome_rules::clear_troops(loser);
    loser.dead_yn = 1;
    loser.battle_post = out_post;
  }
  return r;
}

std::string result_text(const game_texts& t, bool enemy_stage, const fight_result& r, const std::string& finder,
                        const std::string& target) {
  // Who the line names: the enemy's finder or target carries text_enemy.
  const std::string enemy_finder = t.text_enemy + " " + finder;
  const std::string enemy_target = t.text_enemy + " " + target;
  const std::string& finder_named = enemy_stage ? enemy_finder : finder;
  const std::string& target_named = enemy_stage ? target : enemy_target;
  const std::string& loser = r.finder_won ? target_named : finder_named;
  // Death is tested before injury because both flags can be set. With neither, the line speaks of
  // the finder, whether he won or lost.
  if (r.killed) return loser + " " + t.text_dead;
  if (r.injured) return loser + " " + t.text_injured;
  return finder_named + " " + (r.finder_won ? t.text_victory : t.text_lose);
}

}  // namespace duels
