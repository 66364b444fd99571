#pragma once
// The rules of a battle's opening that need no screen: what each start talent
// does, the surprise attack and the pioneer duel. Functions of the battle
// state (and of rolls handed in), so the opening's screens and the tests share
// them.
//
// Army 1 is the player's side (no_battle_army_1), army 2 the enemy's.
#include <array>
#include <cstddef>
#include <string>

#include "core/game_state.hpp"
#include "text/game_texts.hpp"

namespace opening_rules {

// What a start talent does: its entry in a side's effect list.
namespace start_effect {
inline constexpr double none = 0;
inline constexpr double rounds = 1;      // the battle's rounds, one count for both sides
inline constexpr double max_morale = 2;  // the side's maximum morale, morale set to it
inline constexpr double technology = 4;  // the side's battle technology + m percent
inline constexpr double rates = 5;       // the side's four formation rates + m
}  // namespace start_effect

// The entry of a talent: a start talent is one of category 2 whose effect is
// the rounds, the maximum morale, the technology or the formation rates.
double start_effect_of(const varden_talent& t);

// The staff record at place k (from 1) of a side's battle list, or null when
// the place lies past the list or names no record.
varden_monster* side_member(game_state& s, bool player, std::size_t place);
const varden_monster* side_member(const game_state& s, bool player, std::size_t place);
// A side's battle-list length, bounded to what the list holds and to max_battle_man.
std::size_t side_count(const game_state& s, bool player);

// A side's effect list: entry k (1 to 10) what the staff member at place k
// does at the start, 0 when the place is empty, its talent is no start talent
// or it has used its talent in this battle (talent_yn 1). Entry 0 stays 0.
using effect_list = std::array<double, 11>;
effect_list effect_list_of(const game_state& s, bool player);

// Technology t raised by m percent: rounded up for the player's side, down
// for the enemy's (15 by 10 %: 17 and 16).
double raised_technology(double t, double m, bool player);

// The start talent of the holder at place k of a side takes effect (entry as
// the effect list gives it); the holder's talent_yn becomes 1. Nothing on the
// screen changes. An entry of 0, or an empty place, does nothing.
void apply_start_effect(game_state& s, bool player, std::size_t place, double entry);

// --- The surprise attack ---------------------------------------------------

// A side's total troops, counted from its battle list.
double side_troops(const game_state& s, bool player);

// A surprise attack is possible only when the attacker has more than three
// times the defender's troops (3 x D < A).
bool surprise_possible(double attacker, double defender);

// The surprise check with its one roll of 1 to 100 (drawn by the caller in
// every case): when possible, the defender's surprise talents (category 2,
// effect 5, whatever their talent_yn) add their magnitudes to
// surprise_attack_rate; the attack strikes when possible and the roll is at
// most the rate. The attacker's and the defender's totals come from troop
// counters 1 (the player's side) and 2 (the enemy's).
bool surprise_check(game_state& s, int roll);

// The surprise attack strikes the attacker: its target morale falls by half
// its shown morale, rounded up; each member of its battle list loses half its
// troops, rounded up; troop counters 1 and 2 are counted again from the
// lists. org_army_num stays. Gives whether the struck side is the player's.
bool strike_surprise(game_state& s);

// --- The pioneer duel ------------------------------------------------------

// The pioneers (battle_post 2) of both sides, the last in list order, and
// their luck rolls; 0 for a side without one.
struct duel {
  double enemy_no = 0, player_no = 0;
  double enemy_luck = 0, player_luck = 0;
  bool enemy() const { return enemy_no != 0; }
  bool player() const { return player_no != 0; }
};
// The staff number of a side's pioneer, or 0.
double pioneer_of(const game_state& s, bool player);

// How the duel ends.
enum class duel_outcome { enemy_wins, player_wins, draw, player_alone, enemy_alone, none };
// Each pioneer scores its fighting plus its luck; a lone pioneer wins.
duel_outcome decide_duel(const game_state& s, const duel& d);
// The loser's side, or the side without a pioneer, loses 5 target morale.
void apply_duel(game_state& s, duel_outcome o);

// The duel notice and the result notice, piece by piece.
std::string duel_notice_text(const game_state& s, const game_texts& t, const duel& d);
std::string duel_result_text(const game_state& s, const game_texts& t, const duel& d, duel_outcome o);

}  // namespace opening_rules
