/*
 * Ends a battle and carries its result into the game state. judge_inputs_of takes a snapshot that
 * judge turns into a ruling, from which player_outcome and judge_message derive the result code
 * and the text. wall_round and pursuit_round each play one round of the two closing stages; they
 * draw from the random source in a fixed order, so moving a draw changes the results that follow
 * from the same sequence. apply_aftermath comes last and once per battle: it reads battle_outcome,
 * hands over the city, removes the dead and moves battle_num on. Members are passed around as
 * positions in employees, which hold only until records are erased or moved.
 */
#include "battle/outcome_rules.hpp"

#include <algorithm>
#include <cmath>

#include "core/roster.hpp"
#include "core/talent_codes.hpp"

namespace outcome_rules {

namespace {

// Values of battle_post. Members at 6 are left out of counts and scores, and a rear guard who dies
// is put there; members at 4 are counted apart and add nothing to the normal score.
constexpr double out_post = 6;
constexpr double ambush_post = 4;

// A whole number from lo to hi, as an index; -1 for anything else (NaN included).
long whole_in(double v, long lo, long hi) {
  // The range is tested before the cast, because casting a double that does not fit a long is
  // undefined. With an empty list hi is -1, and no number passes.
  if (!(v >= static_cast<double>(lo) && v <= static_cast<double>(hi)) || v != std::floor(v)) return -1;
  return static_cast<long>(v);
}

// The record of a staff number; null for a number that is no record.
const varden_monster* record_of(const game_state& s, double no) {
  const long i = whole_in(no, 1, static_cast<long>(s.employees.size()) - 1);
  return i < 0 ? nullptr : &s.employees[static_cast<std::size_t>(i)];
}
varden_monster* record_of(game_state& s, double no) {
  const long i = whole_in(no, 1, static_cast<long>(s.employees.size()) - 1);
  return i < 0 ? nullptr : &s.employees[static_cast<std::size_t>(i)];
}

// A number that names no record, such as 0, counts as not out.
bool is_out(const game_state& s, double no) {
  const varden_monster* m = record_of(s, no);
  return m && m->battle_post == out_post;
}

// An entry of a city list, or NaN past its end.
double city_value(const std::vector<double>& list, long c) { return list_at(list, static_cast<std::size_t>(c)); }

// Writes scratch entry i, growing the list with holes.
void put_scratch(scratch_list& l, std::size_t i, double v) {
  if (l.size() <= i) l.resize(i + 1, unset_entry);
  l[i] = v;
}

// A luck value of the pursuit: a roll of 1 to 100 divided by 1000.
double luck(platform::random_source& random) { return random.roll100() / 1000.0; }

// A development value falls by n; when it would go below 0 it is set to 0
// by writing 1 into both halves.
void lower_floored(std::vector<double>& a, std::vector<double>& b, long c, double n) {
  const auto i = static_cast<std::size_t>(c);
  if (i >= a.size() || i >= b.size()) return;
  // With 10 and 7 the value is 3; minus 5 would be below 0, so both halves become 1 and the old
  // first half is lost. With 10 and 5 it reaches exactly 0, and the first half stays 10.
  if (a[i] - b[i] - n < 0) {
    a[i] = 1;
    b[i] = 1;
  } else {
    b[i] += n;
  }
}

}  // namespace

// Keeps list order and skips entries that name no record: {0, 4, 0, 7} with a count of 3 gives 4
// and 7 when both records exist. A number listed twice comes out twice.
std::vector<std::size_t> side_records(const game_state& s, const std::vector<double>& side, double count) {
  std::vector<std::size_t> out;
  for (std::size_t i = 1; i < side.size() && static_cast<double>(i) <= count; ++i) {
    const long r = whole_in(side[i], 1, static_cast<long>(s.employees.size()) - 1);
    if (r > 0) out.push_back(static_cast<std::size_t>(r));
  }
  return out;
}

double troops(const varden_monster& m) { return m.army_num_a - m.army_num_b; }

// Brings the value to 0 through the second half, keeping the first.
void clear_troops(varden_monster& m) { m.army_num_b = m.army_num_a; }

// Rounds the second half up, so troops stay whole: 100 less 12.3 leaves 87. The value may fall
// below 0; pursuit_round sets such members back to 0 at its end.
void lose_troops(varden_monster& m, double loss) { m.army_num_b = std::ceil(m.army_num_b + loss); }

// ---- the judge ----------------------------------------------------------------

ruling judge(const judge_inputs& in) {
  // From here on the rules speak of attacker and defender only; which army is the player's no
  // longer matters.
  const double attacker_morale = in.player_attacks ? in.morale_1 : in.morale_2;
  const double defender_morale = in.player_attacks ? in.morale_2 : in.morale_1;
  const bool attacker_boss_out = in.player_attacks ? in.boss_out_1 : in.boss_out_2;
  const bool defender_boss_out = in.player_attacks ? in.boss_out_2 : in.boss_out_1;
  // Written as negated tests so that a remainder below 1, or NaN, counts as used up.
  const bool no_rounds = !(in.rounds_left >= 1);
  const bool attacker_spent = !(attacker_morale >= 1);
  const bool defender_spent = !(defender_morale >= 1);

  // The wall stage ignores the commanders and has no answer for going on: whatever the first two
  // tests let through is the attacker's win. It is therefore to be asked only once the stage has
  // ended.
  if (in.at == stage::wall) {
    if (no_rounds) return in.wall >= 1 ? ruling{verdict::attacker_loses, false, 1} : ruling{verdict::attacker_wins, false, 2};
    if (attacker_spent && defender_spent) return {verdict::attacker_loses, false, 3};
    return {verdict::attacker_wins, false, 4};
  }
  // The order of the tests is the rule. Rounds running out beats a fallen commander, so with 0
  // rounds left and the defender's commander out the attacker still loses.
  if (no_rounds) return {verdict::attacker_loses, false, 1};
  if (attacker_boss_out) return {verdict::attacker_loses, true, 2};
  if (defender_boss_out) return {verdict::commander_box, false, 3};
  // Must come before the next test, which would otherwise open the wall stage for an attacker
  // whose morale is gone too.
  if (attacker_spent && defender_spent) return {verdict::attacker_loses, false, 4};
  if (defender_spent) return {verdict::wall_stage, false, 5};
  if (attacker_spent) return {verdict::attacker_loses, true, 6};
  return {};
}

// Turns the attacker's result into the player's: 1 lost, 2 won, 0 not decided. apply_aftermath
// tests battle_outcome for the same 1 and 2.
double player_outcome(verdict v, bool player_attacks) {
  if (v == verdict::attacker_loses) return player_attacks ? 1 : 2;
  if (v == verdict::attacker_wins) return player_attacks ? 2 : 1;
  return 0;
}

// Row numbers repeat between the stages with different meanings: row 4 is the wall at the wall
// stage but both sides' morale during the rounds. The stage has to be looked at first.
std::string judge_message(const game_texts& t, const ruling& r, stage at, bool player_attacks) {
  const std::string zero = "  0  ";
  const std::string enemy_morale_won = t.text_enemy + "  " + t.text_morale + zero + t.text_victory;
  if (at == stage::wall) {
    switch (r.row) {
      case 1: return t.text_turn_num + zero + (player_attacks ? t.text_lose : t.text_victory);
      case 2:
      case 4: return t.text_city_wall + zero + (player_attacks ? t.text_victory : t.text_lose);
      case 3: return player_attacks ? t.text_morale + zero + t.text_lose : enemy_morale_won;
      default: return {};
    }
  }
  switch (r.row) {
    case 1: return t.text_turn_num + zero + (player_attacks ? t.text_lose : t.text_victory);
    case 2: return player_attacks ? t.text_commander_dead : t.text_enemy + "  " + t.text_commander_dead;
    case 3: return player_attacks ? t.text_enemy + " " + t.text_commander_dead : t.text_commander_dead;
    case 4: return player_attacks ? t.text_morale + zero + t.text_lose : enemy_morale_won;
    case 6: return player_attacks ? t.text_morale + " 0 " + t.text_lose : enemy_morale_won;
    // Row 5, the passage to the wall stage, gives no text.
    default: return {};
  }
}

// Two lookups: battle_num picks an entry of battle_po, and that entry is the city. With battle_num
// 2 and battle_po {0, 5, 3} it is city 3. City 0 is valid, so callers test for below 0.
long battle_city(const game_state& s) {
  const long entry = whole_in(s.battle_num, 1, static_cast<long>(s.battle_po.size()) - 1);
  if (entry < 0) return -1;
  return whole_in(s.battle_po[static_cast<std::size_t>(entry)], 0, static_cast<long>(s.po_stat.size()) - 1);
}

// Reads the shown morale, not the target. A loss that wall_round writes to the target does not
// count here until the shown pair has followed.
judge_inputs judge_inputs_of(const game_state& s) {
  judge_inputs in;
  in.at = s.phase_num_2 == 4373 ? stage::wall : stage::rounds;
  in.rounds_left = s.turn_num_now;
  in.morale_1 = s.morale_a - s.morale_b;
  in.morale_2 = s.morale_enemy_a - s.morale_enemy_b;
  in.boss_out_1 = is_out(s, s.boss);
  in.boss_out_2 = is_out(s, s.boss_enemy);
  const long c = battle_city(s);
  // Without a city the wall is 0, and a list too short gives NaN; judge takes both as a fallen
  // wall.
  in.wall = c < 0 ? 0 : city_value(s.po_wall_a, c) - city_value(s.po_wall_b, c);
  in.player_attacks = s.atk_yn == 1;
  return in;
}

// ---- the wall stage -------------------------------------------------------------

double wall_bonus(const game_state& s) {
  // Talents of both sides add up to one signed percentage: attackers with 20 and 10 against a
  // defender with 15 give 15. talent_yn is not asked, so these talents count again in each wall
  // round.
  const bool player_attacks = s.atk_yn == 1;
  const auto& attacker = player_attacks ? s.no_battle_army_1 : s.no_battle_army_2;
  const double attacker_num = player_attacks ? s.no_battle_army_1_num : s.no_battle_army_2_num;
  const auto& defender = player_attacks ? s.no_battle_army_2 : s.no_battle_army_1;
  const double defender_num = player_attacks ? s.no_battle_army_2_num : s.no_battle_army_1_num;
  double bonus = 0;
  for (std::size_t i : side_records(s, attacker, attacker_num)) {
    const varden_monster& m = s.employees[i];
    const varden_talent& t = talent_of(s.talent_list, m.talent_1);
    if (m.dead_yn == 0 && talent_matches(t, talent_rules::wall_attack)) bonus += t.sortt_6;
  }
  for (std::size_t i : side_records(s, defender, defender_num)) {
    const varden_monster& m = s.employees[i];
    const varden_talent& t = talent_of(s.talent_list, m.talent_1);
    if (m.dead_yn == 0 && talent_matches(t, talent_rules::wall_defence)) bonus -= t.sortt_6;
  }
  return bonus;
}

// A draw of 2 with a bonus of 15 gives 5 * 115 / 100 = 5.75. A bonus of -100 brings the damage to
// 0.
double wall_damage(double d, double bonus) { return (3 + d) * (100 + bonus) / 100; }

// 50 and 0 hit by 5.75 become 50 and 6, leaving 44. Once nothing is left both halves are set to 0,
// so the wall's old first half is gone too.
void apply_wall_damage(double& wall_a, double& wall_b, double damage) {
  wall_b = std::ceil(wall_b + damage);
  if (!(wall_a - wall_b > 0)) {
    wall_a = 0;
    wall_b = 0;
  }
}

// The first draw is for the wall, the second for the attacker's morale, and both are made even
// when no city is found. Gives the damage before rounding, which can differ from what the wall
// lost.
double wall_round(game_state& s, platform::random_source& random) {
  const double d = random.whole(3);
  const double damage = wall_damage(d, wall_bonus(s));
  const long c = battle_city(s);
  if (c >= 0 && static_cast<std::size_t>(c) < s.po_wall_a.size() && static_cast<std::size_t>(c) < s.po_wall_b.size())
    apply_wall_damage(s.po_wall_a[static_cast<std::size_t>(c)], s.po_wall_b[static_cast<std::size_t>(c)], damage);
  // Attacking the wall costs the attacker 3 target morale plus the draw, whatever the damage was.
  const double d2 = random.whole(3);
  if (s.atk_yn == 1) s.morale_new_b += 3 + d2;
  else s.morale_enemy_new_b += 3 + d2;
  return damage;
}

// ---- the pursuit ---------------------------------------------------------------

double army_2_rear_guard(const game_state& s) {
  // Starting from 0 with a strict comparison, a member without troops is never chosen and the
  // earlier one wins a tie: troops of 0, 40, 40 give the second member. The result is 0 when no
  // one has troops.
  double best = 0, most = 0;
  for (std::size_t i : side_records(s, s.no_battle_army_2, s.no_battle_army_2_num)) {
    const double t = troops(s.employees[i]);
    if (t > most) {
      most = t;
      best = static_cast<double>(i);
    }
  }
  return best;
}

void combat_counting(game_state& s) {
  // The counters are added to below, so they must start from 0. Entries 1 and 2, the totals of the
  // surprise attack, are left alone.
  for (std::size_t i = 3; i <= 10; ++i) put_scratch(s.game_array4, i, 0);
  auto count = [&](const std::vector<double>& side, double n, std::size_t main, std::size_t ambush) {
    for (std::size_t i : side_records(s, side, n)) {
      const varden_monster& m = s.employees[i];
      if (m.battle_post == out_post) continue;
      // Heads go to entry k and troops to k + 4. Army 2 uses 3 and 7, in ambush 5 and 9; army 1
      // uses 4 and 8, in ambush 6 and 10.
      const std::size_t k = m.battle_post == ambush_post ? ambush : main;
      put_scratch(s.game_array4, k, scratch_at(s.game_array4, k) + 1);
      put_scratch(s.game_array4, k + 4, scratch_at(s.game_array4, k + 4) + troops(m));
    }
  };
  count(s.no_battle_army_2, s.no_battle_army_2_num, 3, 5);
  count(s.no_battle_army_1, s.no_battle_army_1_num, 4, 6);
}

// The larger army's troops per listed member, divided by 30: 6000 troops and 5 members give 40.
// The divisor is the side's full count, members who are out included. It reads the counters, so
// combat_counting must have run.
double pursuit_standard(const game_state& s) {
  const double army_2 = scratch_at(s.game_array4, 7) + scratch_at(s.game_array4, 9);
  const double army_1 = scratch_at(s.game_array4, 8) + scratch_at(s.game_array4, 10);
  // A tie goes to army 2, and so does an army 1 total that is NaN, the one value unequal to
  // itself.
  const bool second_larger = army_2 >= army_1 || !(army_1 == army_1);
  const double total = second_larger ? army_2 : army_1;
  const double n = second_larger ? s.no_battle_army_2_num : s.no_battle_army_1_num;
  if (!(n >= 1) || !(total >= 0)) return 0;
  return total / n / 30;
}

// The score so far is multiplied again at each member, so list order matters: earlier members gain
// from the draws of later ones. Ability 80, luck 0.053, 100 troops and fighting 70 make 805.3 +
// 700, rounded up to 1506; technology 100 and a draw of 1 raise that to about 1822. Members passed
// over make no draw.
double normal_score(const game_state& s, const std::vector<double>& side, double count, double luck,
                    double tech, platform::random_source& random) {
  double score = 0;
  for (std::size_t i : side_records(s, side, count)) {
    const varden_monster& m = s.employees[i];
    if (m.battle_post == out_post || m.battle_post == ambush_post) continue;
    score = std::ceil(score + (m.abi_1 * 0.1 + luck) * troops(m) + m.abi_2 * 10);
    const double d = random.whole(3);
    score = score * (1 + tech / 1000) * (1 + d / 10);
  }
  return score;
}

// The fleeing side's part of both weighted scores: 300 against 900 gives 300 / 1200 = 0.25. A
// divisor that is zero, negative, infinite or NaN gives 0, so the losses stay finite.
double fleeing_share(double own_score, double own_def_back, double other_score, double other_atk_front) {
  const double own = own_score * own_def_back;
  const double divisor = other_score * other_atk_front + own;
  if (!(divisor > 0) || !std::isfinite(divisor)) return 0;
  return own / divisor;
}

// Halves the battle values and leaves the org_ ones alone: 75 becomes 37. A second call would
// halve them again, so pursuit_round looks at injured_yn first. The mark is what apply_aftermath
// later turns into a lasting loss.
void injure(varden_monster& m) {
  m.abi_1 = std::floor(m.abi_1 / 2);
  m.abi_2 = std::floor(m.abi_2 / 2);
  m.atk = std::floor(m.atk / 2);
  m.def = std::floor(m.def / 2);
  m.injured_yn = 1;
}

void pursuit_round(game_state& s, platform::random_source& random, std::vector<double>& injured) {
  const double r1 = luck(random);
  const double r2 = luck(random);
  // The standard is read from counters 7 to 10, so they are counted again first; troops have
  // changed since the last round.
  combat_counting(s);
  s.battle_standard = pursuit_standard(s);
  s.battle_score_normal = normal_score(s, s.no_battle_army_1, s.no_battle_army_1_num, r1,
                                       s.battle_equ_tech_a - s.battle_equ_tech_b, random);
  s.battle_score_normal_enemy = normal_score(s, s.no_battle_army_2, s.no_battle_army_2_num, r2,
                                             s.battle_equ_tech_enemy_a - s.battle_equ_tech_enemy_b, random);
  const bool army_1_flees = fleeing_army(s) == 1;
  // The fleeing side enters with the last of its four rates, 17 or 7, and the pursuer with the
  // first of its own, 4 or 14.
  const double share =
      army_1_flees ? fleeing_share(s.battle_score_normal, scratch_at(s.game_array1, 17), s.battle_score_normal_enemy,
                                   scratch_at(s.game_array1, 4))
                   : fleeing_share(s.battle_score_normal_enemy, scratch_at(s.game_array1, 7), s.battle_score_normal,
                                   scratch_at(s.game_array1, 14));
  const auto fleeing = army_1_flees ? side_records(s, s.no_battle_army_1, s.no_battle_army_1_num)
                                    : side_records(s, s.no_battle_army_2, s.no_battle_army_2_num);
  const double standard = s.battle_standard;

  // With a rear guard named, he alone takes this round's loss and the others lose nothing. Without
  // one, the whole fleeing side pays.
  if (varden_monster* rear = s.who_rear >= 1 ? record_of(s, s.who_rear) : nullptr) {
    if (troops(*rear) <= 0) {
      // A rear guard without troops pays in person: the first such round injures him, the next one
      // kills him.
      if (rear->injured_yn == 1) {
        clear_troops(*rear);
        rear->dead_yn = 1;
        rear->battle_post = out_post;
      } else {
        injure(*rear);
      }
    } else {
      // The base is 2 here and 1 for a side without a rear guard. At a standard of 40, luck 0.05
      // and share 0.25 he loses 92, while members sharing the flight would lose 52 each.
      double loss = standard * (2 + luck(random) + share);
      const varden_talent& t = talent_of(s.talent_list, rear->talent_1);
      if (talent_matches(t, talent_rules::rear_guard)) loss = lowered_by_percent(loss, t.sortt_6);
      lose_troops(*rear, loss);
    }
  } else {
    for (std::size_t i : fleeing) lose_troops(s.employees[i], standard * (1 + luck(random) + share));
    // A separate pass after all losses. Members already injured are passed over, so their
    // abilities are halved once, and only those newly injured here go into the caller's list.
    for (std::size_t i : fleeing) {
      varden_monster& m = s.employees[i];
      if (troops(m) <= 0 && m.injured_yn == 0 && m.battle_post != out_post) {
        injure(m);
        injured.push_back(static_cast<double>(i));
      }
    }
  }
  // Losses are not capped above, so a member with 10 troops losing 52 stands at -42 until this
  // sets him to 0.
  for (std::size_t i : fleeing)
    if (troops(s.employees[i]) < 0) clear_troops(s.employees[i]);
}

// ---- the aftermath ----------------------------------------------------------------

aftermath_result apply_aftermath(game_state& s) {
  aftermath_result result;
  s.del_num = 0;
  const bool player_attacked = s.atk_yn == 1;
  // Taken once for the whole function. The positions are good until the dead are erased, so
  // everything that uses them has to stay above that step.
  const auto army_1 = side_records(s, s.no_battle_army_1, s.no_battle_army_1_num);
  const auto army_2 = side_records(s, s.no_battle_army_2, s.no_battle_army_2_num);

  // Lasting injuries: 5 off every base ability, once per battle.
  auto lasting = [&](const std::vector<std::size_t>& side) {
    // Runs before the restore, which copies the base abilities back: a base of 60 becomes 55 and
    // the restored ability is 55 too. Clearing the mark keeps the loss from being taken again.
    for (std::size_t i : side) {
      varden_monster& m = s.employees[i];
      if (m.injured_yn != 1) continue;
      m.org_abi_1 -= 5;
      m.org_abi_2 -= 5;
      m.org_abi_3 -= 5;
      m.injured_yn = 0;
    }
  };
  lasting(army_1);
  // Army 2's injured carry a lasting loss only when the player attacked.
  if (player_attacked) lasting(army_2);

  // What lasted only for the battle.
  auto restore = [&](const std::vector<std::size_t>& side) {
    // Undoes the halving of injure for the first two abilities and opens the talents for the next
    // battle. A base that has fallen below 0 is restored as 0.
    for (std::size_t i : side) {
      varden_monster& m = s.employees[i];
      m.talent_yn = 0;
      m.find_rate = m.org_find_rate;
      m.hide_rate = m.org_hide_rate;
      m.kill_rate = m.org_kill_rate;
      m.anti_kill_rate = m.org_anti_kill_rate;
      m.injured_rate = m.org_injured_rate;
      m.anti_injured_rate = m.org_anti_injured_rate;
      m.atk = m.abi_2;
      m.def = m.abi_2;
      m.abi_1 = std::max(0.0, m.org_abi_1);
      m.abi_2 = std::max(0.0, m.org_abi_2);
      m.abi_3 = m.org_abi_3;
    }
  };
  restore(army_1);
  restore(army_2);

  // The city and the staff by result.
  const long c = battle_city(s);
  result.city = c;
  auto city_changes_hands = [&] {
    const auto i = static_cast<std::size_t>(c);
    if (i < s.po_domi_b.size()) s.po_domi_b[i] += 10;
    lower_floored(s.po_busi_a, s.po_busi_b, c, 5);
    lower_floored(s.po_mini_a, s.po_mini_b, c, 5);
    // 1 and 0 leave a wall of 1, whereas a breached wall was left at 0 and 0.
    if (i < s.po_wall_a.size() && i < s.po_wall_b.size()) {
      s.po_wall_a[i] = 1;
      s.po_wall_b[i] = 0;
    }
  };
  auto unmark = [&] {
    const auto i = static_cast<std::size_t>(c);
    if (i < s.po_sp_stat.size() && s.po_sp_stat[i] == 1) s.po_sp_stat[i] = 0;
  };
  // Three results change the city or the staff. An attack the player lost matches none of them,
  // and without a city all are passed over; the dead are still removed below.
  if (c >= 0) {
    const double city = static_cast<double>(c);
    if (player_attacked && s.battle_outcome == 2) {
      // Only defenders stationed in this city die with it. Members of army 2 whose po is another
      // city live on.
      for (std::size_t i : army_2)
        if (s.employees[i].po == city) s.employees[i].dead_yn = 1;
      for (std::size_t i : army_1) {
        s.employees[i].po = city;
        s.employees[i].action = 0;
      }
      s.po_stat[static_cast<std::size_t>(c)] = 1;
      unmark();
      result.flag = flag_change::raised;
      city_changes_hands();
    } else if (!player_attacked && s.battle_outcome == 2) {
      for (std::size_t i : army_2) {
        s.employees[i].dead_yn = 1;
        s.defend_bonus_num += 1;
      }
      unmark();
    } else if (!player_attacked && s.battle_outcome == 1) {
      for (std::size_t i : army_1) {
        s.employees[i].po = 0;
        s.employees[i].action = 0;
      }
      for (std::size_t i : army_2) s.employees[i].po = city;
      s.po_stat[static_cast<std::size_t>(c)] = 2;
      if (s.enemy_atk_time == 0 && static_cast<std::size_t>(c) < s.po_sp_stat.size())
        s.po_sp_stat[static_cast<std::size_t>(c)] = 1;
      result.flag = flag_change::lowered;
      city_changes_hands();
    }
  }

  // The dead go, from the last record down, so none is skipped.
  for (std::size_t i = s.employees.size(); i-- > 1;) {
    // Goes through all staff, not just the two armies, and also takes those who died in the
    // pursuit. Record 0 is never reached.
    if (s.employees[i].dead_yn != 1) continue;
    s.employees.erase(s.employees.begin() + static_cast<std::ptrdiff_t>(i));
    s.del_num += 1;
  }
  // Records 1 to 3 hold positions 1 to 3: where a leader fell and an enemy's
  // record moved up into its place, the player's first later record takes
  // that place ahead of it.
  for (std::size_t i = 1; i <= 3 && i < s.employees.size(); ++i) {
    if (s.employees[i].who == 1) continue;
    for (std::size_t j = i + 1; j < s.employees.size(); ++j) {
      if (s.employees[j].who != 1) continue;
      // Moves record j up to place i and shifts those between down by one, their order kept. With
      // player, enemy, enemy, player the fourth record goes to place 2, giving player, player,
      // enemy, enemy.
      std::rotate(s.employees.begin() + static_cast<std::ptrdiff_t>(i), s.employees.begin() + static_cast<std::ptrdiff_t>(j),
                  s.employees.begin() + static_cast<std::ptrdiff_t>(j) + 1);
      break;
    }
  }
  // Both calls stand after the last erase and rotation, so they see the records in their final
  // positions.
  re_no(s);
  employees_po_count(s);
  s.battle_stop = 0;
  // battle_city looks through battle_num, so after this step it no longer finds the city just
  // fought over; the caller has it in the result.
  s.battle_num += 1;
  return result;
}

}  // namespace outcome_rules
