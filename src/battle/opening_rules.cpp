/*
 * Works the opening's rules out on the game state alone. For the start talents, effect_list_of
 * asks side_member for the holder at a place and start_effect_of for the kind of effect, and
 * apply_start_effect later carries out one such entry and marks the holder as used. The surprise
 * check reads troop counters 1 and 2, so it has to run before strike_surprise, which halves the
 * attacker and rewrites both. For the duel, pioneer_of supplies the staff numbers, decide_duel
 * turns them into an outcome, and apply_duel and duel_result_text both take that outcome. Morale,
 * technology and troops are value pairs whose value is the first half minus the second, so a loss
 * raises the second half.
 */
#include "battle/opening_rules.hpp"

#include <cmath>

#include "battle/deployment_rules.hpp"
#include "core/talent_codes.hpp"
#include "core/value_pair.hpp"
#include "text/number_text.hpp"

namespace opening_rules {

namespace {

const std::vector<double>& side_list(const game_state& s, bool player) {
  return player ? s.no_battle_army_1 : s.no_battle_army_2;
}

double troops_of(const varden_monster& m) { return pair_value(m.army_num_a, m.army_num_b); }

// Sets a value pair to v by moving its second half only.
void pair_put(double a, double& b, double v) { b = a - v; }

// An index past the list, or an entry that holds no number, is left as it is, so a hole does not
// turn into a rate.
void add_to_rate(scratch_list& params, std::size_t i, double m) {
  if (i < params.size())
    if (double* d = std::get_if<double>(&params[i])) *d += m;
}

}  // namespace

// The variant sortt_2 is not looked at here. A battle-length talent of an unknown variant still
// gets the rounds entry and is later marked as used, though it moves the maximum by nothing.
double start_effect_of(const varden_talent& t) {
  if (t.sortt_1 != talent_category::army) return start_effect::none;
  if (t.sortt_3 == army_effect::battle_length) return start_effect::rounds;
  if (t.sortt_3 == army_effect::morale_max) return start_effect::max_morale;
  if (t.sortt_3 == army_effect::equipment) return start_effect::technology;
  if (t.sortt_3 == army_effect::formation_bonus) return start_effect::rates;
  return start_effect::none;
}

// The smallest of three limits, cut to a whole number. A count of 12 with max_battle_man 10 and a
// list of 9 entries gives 8, since entry 0 of the list is no place. The negated test sends a NaN
// count to 0 as well.
std::size_t side_count(const game_state& s, bool player) {
  const double n = player ? s.no_battle_army_1_num : s.no_battle_army_2_num;
  const auto& list = side_list(s, player);
  if (!(n >= 1)) return 0;
  double bound = std::fmin(n, s.max_battle_man);
  bound = std::fmin(bound, static_cast<double>(list.empty() ? 0 : list.size() - 1));
  return bound >= 1 ? static_cast<std::size_t>(bound) : 0;
}

// Place numbers are checked against side_count before the list is read, so the index stays inside
// it. The staff number found there must be whole and name an existing record; 0, a fraction or NaN
// gives null.
const varden_monster* side_member(const game_state& s, bool player, std::size_t place) {
  if (place < 1 || place > side_count(s, player)) return nullptr;
  const double no = side_list(s, player)[place];
  if (!(no >= 1) || no >= static_cast<double>(s.employees.size()) || no != std::floor(no)) return nullptr;
  return &s.employees[static_cast<std::size_t>(no)];
}

// Casting const away is allowed because the state came in non-const; the checks stay in one place.
varden_monster* side_member(game_state& s, bool player, std::size_t place) {
  return const_cast<varden_monster*>(side_member(static_cast<const game_state&>(s), player, place));
}

// The loop follows the array's size, not the side's count: places past the count come back null
// and keep their 0, and a place past 10 would get no entry.
effect_list effect_list_of(const game_state& s, bool player) {
  effect_list list{};
  for (std::size_t k = 1; k < list.size(); ++k) {
    const varden_monster* m = side_member(s, player, k);
    if (!m || m->talent_yn != 0) continue;
    list[k] = start_effect_of(talent_of(s.talent_list, m->talent_1));
  }
  return list;
}

// The product is divided last so that whole results stay exact. 100 raised by 10 percent is 100 +
// 1000 / 100 = 110; a factor of 1.1 would land just above 110 and be rounded up to 111.
double raised_technology(double t, double m, bool player) {
  const double raised = t + t * m / 100;
  return player ? std::ceil(raised) : std::floor(raised);
}

// The entry picks the branch, while the magnitude is read again from the holder's talent, so the
// entry must come from the same holder.
void apply_start_effect(game_state& s, bool player, std::size_t place, double entry) {
  varden_monster* holder = side_member(s, player, place);
  if (!holder || entry == start_effect::none) return;
  const varden_talent& t = talent_of(s.talent_list, holder->talent_1);
  const double m = t.sortt_6;
  if (entry == start_effect::rounds) {
    // One count for both sides, whichever side holds the talent.
    if (t.sortt_2 == talent_variant::rounds_added) s.turn_num_max += m;
    else if (t.sortt_2 == talent_variant::rounds_removed) s.turn_num_max -= m;
    // The rounds left follow the new maximum: 20 raised by 3 leaves both at 23.
    s.turn_num_now = s.turn_num_max;
  } else if (entry == start_effect::max_morale) {
    // Shown and target morale are both set to the new maximum, so neither has a difference left to
    // catch up. With a maximum of 100 and a magnitude of 20, a first half of 100 gets a second
    // half of -20, which reads as 120.
    double& max = player ? s.max_morale : s.max_morale_enemy;
    max += m;
    if (player) {
      pair_put(s.morale_a, s.morale_b, max);
      pair_put(s.morale_new_a, s.morale_new_b, max);
    } else {
      pair_put(s.morale_enemy_a, s.morale_enemy_b, max);
      pair_put(s.morale_enemy_new_a, s.morale_enemy_new_b, max);
    }
  } else if (entry == start_effect::technology) {
    if (player)
      pair_put(s.battle_equ_tech_a, s.battle_equ_tech_b,
               raised_technology(pair_value(s.battle_equ_tech_a, s.battle_equ_tech_b), m, true));
    else
      pair_put(s.battle_equ_tech_enemy_a, s.battle_equ_tech_enemy_b,
               raised_technology(pair_value(s.battle_equ_tech_enemy_a, s.battle_equ_tech_enemy_b), m, false));
  } else if (entry == start_effect::rates) {
    // Entries 14 to 17 are the player's and 4 to 7 the enemy's, the same ones show_start_effect
    // prints.
    const std::size_t first = player ? 14 : 4;
    for (std::size_t i = first; i < first + 4; ++i) add_to_rate(s.game_array1, i, m);
  } else {
    // Leaves before the mark below, so an unknown entry does not use up the talent.
    return;
  }
  holder->talent_yn = 1;
}

double side_troops(const game_state& s, bool player) {
  double total = 0;
  for (std::size_t k = 1; k <= side_count(s, player); ++k)
    if (const varden_monster* m = side_member(s, player, k)) total += troops_of(*m);
  return total;
}

// Equality is not enough: 300 against 100 fails, 301 passes.
bool surprise_possible(double attacker, double defender) { return 3 * defender < attacker; }

// The raised rate stays in the state, so a second call would add the talents again. A rate of 10
// and one talent of 20 make 30: a roll of 30 strikes, 31 does not. When the troops rule fails, the
// rate is not touched.
bool surprise_check(game_state& s, int roll) {
  const bool player_attacks = s.atk_yn == 1;
  const double player_total = scratch_at(s.game_array4, 1), enemy_total = scratch_at(s.game_array4, 2);
  const double a = player_attacks ? player_total : enemy_total;
  const double d = player_attacks ? enemy_total : player_total;
  if (!surprise_possible(a, d)) return false;
  const bool defender_is_player = !player_attacks;
  for (std::size_t k = 1; k <= side_count(s, defender_is_player); ++k) {
    const varden_monster* m = side_member(s, defender_is_player, k);
    if (!m) continue;
    const varden_talent& t = talent_of(s.talent_list, m->talent_1);
    if (talent_matches(t, talent_rules::surprise)) s.surprise_attack_rate += t.sortt_6;
  }
  return roll <= s.surprise_attack_rate;
}

// Each member's loss is rounded up on its own, so a side can lose more than half: three members of
// 101 lose 51 each, 153 of 303. A member with 1 is left with 0.
bool strike_surprise(game_state& s) {
  const bool player = s.atk_yn == 1;  // the attacker is struck
  if (player)
    pair_cost(s.morale_new_b, std::ceil(pair_value(s.morale_a, s.morale_b) / 2));
  else
    pair_cost(s.morale_enemy_new_b, std::ceil(pair_value(s.morale_enemy_a, s.morale_enemy_b) / 2));
  for (std::size_t k = 1; k <= side_count(s, player); ++k)
    if (varden_monster* m = side_member(s, player, k)) pair_cost(m->army_num_b, std::ceil(troops_of(*m) / 2));
  // Entries 1 and 2 are written by index below, so the list needs at least three entries first.
  if (s.game_array4.size() < 3) s.game_array4.resize(3, unset_entry);
  s.game_array4[1] = side_troops(s, true);
  s.game_array4[2] = side_troops(s, false);
  return player;
}

// Gives the record's own number, which record() then uses as an index, so the duel relies on that
// number matching the record's position.
double pioneer_of(const game_state& s, bool player) {
  double no = 0;
  for (std::size_t k = 1; k <= side_count(s, player); ++k)
    if (const varden_monster* m = side_member(s, player, k))
      if (m->battle_post == deployment_rules::post::pioneer) no = m->no;
  return no;
}

namespace {
const varden_monster* record(const game_state& s, double no) {
  if (!(no >= 1) || no >= static_cast<double>(s.employees.size())) return nullptr;
  return &s.employees[static_cast<std::size_t>(no)];
}
}  // namespace

// Fighting 70 with luck 12 scores 82 and beats 75 with luck 6, which scores 81. Equal sums are a
// draw.
duel_outcome decide_duel(const game_state& s, const duel& d) {
  const varden_monster* e = record(s, d.enemy_no);
  const varden_monster* p = record(s, d.player_no);
  if (e && p) {
    const double es = e->abi_2 + d.enemy_luck, ps = p->abi_2 + d.player_luck;
    if (es > ps) return duel_outcome::enemy_wins;
    if (ps > es) return duel_outcome::player_wins;
    return duel_outcome::draw;
  }
  if (p) return duel_outcome::player_alone;
  if (e) return duel_outcome::enemy_alone;
  return duel_outcome::none;
}

// A draw, or a duel without pioneers, costs nothing.
void apply_duel(game_state& s, duel_outcome o) {
  if (o == duel_outcome::enemy_wins || o == duel_outcome::enemy_alone) pair_cost(s.morale_new_b, 5);
  if (o == duel_outcome::player_wins || o == duel_outcome::player_alone) pair_cost(s.morale_enemy_new_b, 5);
}

namespace {
std::string pioneer_block(const game_texts& t, const varden_monster& m, double luck) {
  return m.namee + "  " + t.employees_abi_2 + "  (" + number_text(m.abi_2) + ")  +  " + t.text_lucky + "  (" +
         number_text(luck) + ")";
}
}  // namespace

// The enemy stands left of VS and the player right. A missing side is replaced by the word for
// none; with no pioneer at all that word appears once, without VS.
std::string duel_notice_text(const game_state& s, const game_texts& t, const duel& d) {
  const varden_monster* e = record(s, d.enemy_no);
  const varden_monster* p = record(s, d.player_no);
  std::string text = "<" + t.text_pionier_battle + ">   ";
  if (e) text += t.text_enemy + "  " + pioneer_block(t, *e, d.enemy_luck) + "  VS  ";
  if (p) text += (e ? "" : t.text_none + "  VS  ") + pioneer_block(t, *p, d.player_luck) + "  ";
  else text += t.text_none;
  return text;
}

// Names the side that pays. A lone pioneer's outcome therefore shows the other army's name: army 2
// when the player stands alone.
std::string duel_result_text(const game_state& s, const game_texts& t, const duel& d, duel_outcome o) {
  const std::string minus_five = t.text_morale + " -5";
  const varden_monster* e = record(s, d.enemy_no);
  const varden_monster* p = record(s, d.player_no);
  switch (o) {
    case duel_outcome::enemy_wins:
      return (p ? p->namee : std::string()) + "  " + t.text_lose + ",   " + minus_five;
    case duel_outcome::player_wins:
      return t.text_enemy + "  " + (e ? e->namee : std::string()) + "  " + t.text_lose + ",   " + minus_five;
    case duel_outcome::draw: return t.text_no_outcome;
    case duel_outcome::player_alone: return t.text_army2_name + "  " + minus_five;
    case duel_outcome::enemy_alone: return t.text_army1_name + "  " + minus_five;
    case duel_outcome::none: break;
  }
  return t.text_none;
}

}  // namespace opening_rules
