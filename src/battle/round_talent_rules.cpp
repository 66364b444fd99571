// The battle talents of each round (see round_talent_rules.hpp). Draws: one
// roll of 1 to 100 per qualifying member, place by place, army 1 before army 2.
#include "battle/round_talent_rules.hpp"

#include <algorithm>
#include <cmath>

#include "battle/outcome_rules.hpp"

namespace round_talents {

namespace {

// roll passes over members at this post, while apply does not test for it.
constexpr double out_post = 6;

const std::vector<double>& side(const game_state& s, int army) {
  return army == 1 ? s.no_battle_army_1 : s.no_battle_army_2;
}
double side_count(const game_state& s, int army) {
  return army == 1 ? s.no_battle_army_1_num : s.no_battle_army_2_num;
}

// The record of the k-th member of the army, or nullptr when there is none.
varden_monster* member(game_state& s, int army, std::size_t k) {
  const auto& list = side(s, army);
  // The side lists count from 1, entry 0 being filler, and the count may be smaller than the list,
  // so both are checked.
  if (k < 1 || k >= list.size() || static_cast<double>(k) > side_count(s, army)) return nullptr;
  const double no = list[k];
  // Written as a negation so that NaN fails too; a fraction is refused before the cast could cut
  // it down to another member's record.
  if (!(no >= 1) || no >= static_cast<double>(s.employees.size()) || no != std::floor(no)) return nullptr;
  return &s.employees[static_cast<std::size_t>(no)];
}
const varden_monster* member(const game_state& s, int army, std::size_t k) {
  return member(const_cast<game_state&>(s), army, k);
}

}  // namespace

int kind_of(const varden_talent& talent) {
  // The first matching row wins, so the order of the table matters if two rules overlap.
  for (std::size_t i = 0; i < kinds.size(); ++i)
    if (talent_matches(talent, kinds[i].rule)) return static_cast<int>(i) + 1;
  return 0;
}

bool rolled(const kind& k, double talent_yn, double rounds_done) {
  if (k.once_per_battle && talent_yn != 0) return false;
  // With turn_num_max 15 and turn_num_now 12 the difference is 3, which is round 4, the first that
  // passes.
  if (k.from_round_4 && !(rounds_done >= 3)) return false;
  return true;
}

effect_lists roll(const game_state& s, platform::random_source& random) {
  effect_lists out;
  const double rounds_done = s.turn_num_max - s.turn_num_now;
  // The effect lists hold 11 entries, so a place above 10 would write past their end.
  const double places = std::min(s.max_battle_man, 10.0);
  for (std::size_t k = 1; static_cast<double>(k) <= places; ++k) {
    for (int army : {1, 2}) {
      const varden_monster* m = member(s, army, k);
      if (!m || m->battle_post == out_post) continue;
      const varden_talent& t = talent_of(s.talent_list, m->talent_1);
      const int row = kind_of(t);
      if (row == 0 || !rolled(kinds[static_cast<std::size_t>(row - 1)], m->talent_yn, rounds_done)) continue;
      // The only draw, reached after every filter: a changed filter shifts the random numbers of
      // all later members.
      if (talent_chance_roll(random, t.sortt_4)) (army == 1 ? out.army_1 : out.army_2)[k] = row;
    }
  }
  return out;
}

applied apply(game_state& s, int army, std::size_t k, int kind_row) {
  applied done;
  varden_monster* found = member(s, army, k);
  // A bad place or row changes nothing, leaves the mark unset and returns all flags false.
  if (!found || kind_row < 1 || kind_row > static_cast<int>(kinds.size())) return done;
  varden_monster& holder = *found;
  const kind& kd = kinds[static_cast<std::size_t>(kind_row - 1)];
  // Read as plain points by some effects and as a percentage by attack, defence and troops.
  const double m = talent_of(s.talent_list, holder.talent_1).sortt_6;

  // The members the kind reaches.
  std::vector<varden_monster*> reached;
  // For other_side the list stays empty; the morale cases work on the side's totals instead.
  if (kd.who == reach::holder) {
    reached.push_back(&holder);
  } else if (kd.who == reach::own_side || kd.who == reach::own_side_race_4) {
    for (std::size_t r : outcome_rules::side_records(s, side(s, army), side_count(s, army)))
      if (kd.who == reach::own_side || s.employees[r].sortt == 4) reached.push_back(&s.employees[r]);
  }

  switch (kd.what) {
    case effect::command:
      for (auto* r : reached) r->abi_1 += m;
      done.command = true;
      break;
    case effect::attack:
      // A percentage of org_abi_2, rounded up: 55 at 10 percent gives 5.5, so 6 is added.
      holder.atk += std::ceil(holder.org_abi_2 * m / 100);
      break;
    case effect::defence:
      holder.def += std::ceil(holder.org_abi_2 * m / 100);
      break;
    case effect::find:
      for (auto* r : reached) r->find_rate += m;
      break;
    case effect::hide: holder.hide_rate += m; break;
    case effect::kill: holder.kill_rate += m; break;
    case effect::anti_kill: holder.anti_kill_rate += m; break;
    case effect::anti_injure: holder.anti_injured_rate += m; break;
    case effect::troops:
      for (auto* r : reached) {
        // The count is a minus b, so lowering b adds troops, and rounding b up rounds the gain
        // down: with org_army_num 255 and m 10, b goes from -50 to -75, a gain of 25.
        r->army_num_b = std::ceil(r->army_num_b - r->org_army_num * m / 100);
        if (outcome_rules::troops(*r) > r->org_army_num) {
          // Caps the count at org_army_num, since 100 - (100 - org_army_num) gives exactly that.
          r->army_num_a = 100;
          r->army_num_b = 100 - r->org_army_num;
        }
      }
      done.troops = true;
      break;
    case effect::morale_up:
      // Morale is such a pair too: subtracting from b raises it, adding lowers it.
      if (army == 1) s.morale_new_b -= m;
      else s.morale_enemy_new_b -= m;
      done.morale = true;
      break;
    case effect::morale_down:
      if (army == 1) s.morale_enemy_new_b += m;
      else s.morale_new_b += m;
      done.morale = true;
      break;
  }
  // Set for every kind, though rolled ignores it where once_per_battle is false.
  holder.talent_yn = 1;
  return done;
}

}  // namespace round_talents
