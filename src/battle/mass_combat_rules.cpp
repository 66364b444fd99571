// The mass combat of a round (see mass_combat_rules.hpp for the order of
// draws). The counting, the base loss, the main force's score and the loss
// itself are the pursuit round's rules, shared with it.
#include "battle/mass_combat_rules.hpp"

#include <cmath>

#include "battle/outcome_rules.hpp"
#include "core/value_pair.hpp"

namespace mass_combat {

namespace {

constexpr double ambush_post = 4;
// stat_renew gives this post to members left without troops, so they belong to neither group
// below: they add no score and draw no roll.
constexpr double out_post = 6;

bool main_force(const varden_monster& m) { return m.battle_post != ambush_post && m.battle_post != out_post; }
bool ambusher(const varden_monster& m) { return m.battle_post == ambush_post; }

// A slot without a finite number reads as 0, so an unwritten rate weighs nothing instead of
// spreading NaN into the losses.
double number_at(const scratch_list& l, std::size_t i) {
  const double v = scratch_at(l, i);
  return std::isfinite(v) ? v : 0;
}

double round_half_up(double x) { return std::floor(x + 0.5); }

double luck(platform::random_source& random) { return random.roll100() / 1000.0; }

// A side's ambushers' score, every member on post 4 whether sprung or not.
double ambush_score(game_state& s, const std::vector<double>& side, double count, double l, double technology,
                    platform::random_source& random) {
  double sum = 0;
  for (std::size_t i : outcome_rules::side_records(s, side, count)) {
    const varden_monster& m = s.employees[i];
    // The roll is drawn for ambushers only; drawing it for members passed over would shift every
    // later draw of the round.
    if (ambusher(m)) sum = score_step(sum, m.abi_1, m.abi_2, outcome_rules::troops(m), l, technology, random.whole(3));
  }
  return sum;
}

// Every member of the group loses base x (1 + e / 1000 + share), e a roll of
// 1 to 300 for each.
void lose(game_state& s, const std::vector<double>& side, double count, bool ambushers, double base, double part,
          platform::random_source& random) {
  for (std::size_t i : outcome_rules::side_records(s, side, count)) {
    varden_monster& m = s.employees[i];
    if (ambushers ? !ambusher(m) : !main_force(m)) continue;
    const int e = random.whole(300);
    // With base 100, e 150 and share 0.4 a member loses 155. The share only adds to the base, so a
    // share of 0 still costs slightly more than the base.
    outcome_rules::lose_troops(m, base * (1 + e / 1000.0 + part));
  }
}

}  // namespace

double score_step(double sum, double command, double fighting, double troops, double luck, double technology,
                  int d) {
  // With command 50, luck 0.1, troops 105, fighting 60, technology 0 and d 2, a first member gives
  // 1135.5, rounded up to 1136, then 1363.2. The next member's factor multiplies that again, so
  // list order changes the score.
  sum = std::ceil(sum + (command * 0.1 + luck) * troops + fighting * 10);
  return sum * (1 + technology / 1000) * (1 + d / 10.0);
}

double share(double own_weighted, double opponent_weighted) {
  const double whole = own_weighted + opponent_weighted;
  // A NaN sum fails the first test and an infinite one the second; both give 0.
  return whole > 0 && std::isfinite(whole) ? opponent_weighted / whole : 0;
}

morale_losses morale_loss(double t1, double t2, int d1, int d2, double whole_1, double whole_2) {
  morale_losses m;
  if (t1 > t2) {
    m.army_1 = 3 + d1;
    // For totals of 3000 and 1200, 3 x 2.5 = 7.5 rounds to 8 before the roll is added.
    m.army_2 = (t2 > 0 ? round_half_up(3 * t1 / t2) : whole_2) + d2;
  } else if (t1 < t2) {
    m.army_1 = (t1 > 0 ? round_half_up(3 * t2 / t1) : whole_1) + d1;
    m.army_2 = 3 + d2;
  } else {
    // Two totals of 0 also end here, so neither ratio ever divides by 0.
    m.army_1 = 3 + d1;
    m.army_2 = 3 + d2;
  }
  return m;
}

void fight(game_state& s, platform::random_source& random) {
  const auto& one = s.no_battle_army_1;
  const auto& two = s.no_battle_army_2;
  const double n_one = s.no_battle_army_1_num, n_two = s.no_battle_army_2_num;
  s.battle_score_normal = s.battle_score_ambush = 0;
  s.battle_score_normal_enemy = s.battle_score_ambush_enemy = 0;
  const double l1 = luck(random);
  const double l2 = luck(random);

  outcome_rules::combat_counting(s);
  s.battle_standard = outcome_rules::pursuit_standard(s);

  const double tech_1 = pair_value(s.battle_equ_tech_a, s.battle_equ_tech_b);
  const double tech_2 = pair_value(s.battle_equ_tech_enemy_a, s.battle_equ_tech_enemy_b);
  // All four scores are taken before the first loss, so the side handled first gains nothing by
  // it.
  const double n1 = s.battle_score_normal = outcome_rules::normal_score(s, one, n_one, l1, tech_1, random);
  const double a1 = s.battle_score_ambush = ambush_score(s, one, n_one, l1, tech_1, random);
  const double n2 = s.battle_score_normal_enemy = outcome_rules::normal_score(s, two, n_two, l2, tech_2, random);
  const double a2 = s.battle_score_ambush_enemy = ambush_score(s, two, n_two, l2, tech_2, random);

  // pick_formation writes army 1's row from slot 11 and army 2's from slot 1: 14 and 4 are front
  // attack, 15 and 5 back attack, 16 and 6 front defence, 17 and 7 back defence, 18 and 8 a flat
  // 100.
  auto P = [&](std::size_t i) { return number_at(s.game_array1, i); };
  const double base = s.battle_standard;
  const bool sprung_1 = s.ambush_yn == 1, sprung_2 = s.ambush_enemy_yn == 1;
  lose(s, one, n_one, false, base, share(n1 * P(14), n2 * P(6)), random);
  // A sprung enemy ambush costs the main force a second full loss, base included, with a fresh
  // roll for each member.
  if (sprung_2) lose(s, one, n_one, false, base, share(n1 * P(15), a2 * 100), random);
  if (sprung_1) lose(s, one, n_one, true, base, share(a1 * P(18), n2 * P(7)), random);
  lose(s, two, n_two, false, base, share(n2 * P(4), n1 * P(16)), random);
  if (sprung_1) lose(s, two, n_two, false, base, share(n2 * P(5), a1 * 100), random);
  if (sprung_2) lose(s, two, n_two, true, base, share(a2 * P(8), n1 * P(17)), random);

  const int d1 = random.whole(3);
  const int d2 = random.whole(3);
  const double target_1 = pair_value(s.morale_new_a, s.morale_new_b);
  const double target_2 = pair_value(s.morale_enemy_new_a, s.morale_enemy_new_b);
  // The totals include ambushers not yet sprung, although those take no losses above.
  const morale_losses m =
      morale_loss(n1 + a1, n2 + a2, d1, d2, target_1 > 0 ? target_1 : 0, target_2 > 0 ? target_2 : 0);
  pair_cost(s.morale_new_b, m.army_1);
  pair_cost(s.morale_enemy_new_b, m.army_2);

  // The floor: nobody keeps troops below 0, out staff included.
  for (const auto* side : {&one, &two})
    for (std::size_t i : outcome_rules::side_records(s, *side, side == &one ? n_one : n_two))
      if (outcome_rules::troops(s.employees[i]) < 0) outcome_rules::clear_troops(s.employees[i]);
}

}  // namespace mass_combat
