#pragma once
// The battle talents that may act in each round, as data over the talent
// rules, and what each does when it acts, as functions of the state.
//
// A talent's kind is its category and effect code (and variant where the
// rule reads one). Every kind acts at most once per battle and holder (the
// holder's talent_yn mark) except the own-morale kind, which is rolled again
// in every round from round 4 on; the troop kinds also wait for round 4. In
// round r, turn_num_max - turn_num_now is r - 1.
#include <array>
#include <cstddef>
#include <vector>

#include "core/game_state.hpp"
#include "core/talent_codes.hpp"
#include "platform/random.hpp"

namespace round_talents {

// Whom a kind reaches: the holder, every member of the holder's battle list
// (out ones too), the members of race 4 among them, or the other army.
enum class reach { holder, own_side, own_side_race_4, other_side };
enum class effect { command, attack, defence, find, hide, kill, anti_kill, anti_injure, troops, morale_up, morale_down };

struct kind {
  talent_rule rule;
  reach who;
  effect what;
  bool once_per_battle;
  bool from_round_4;
};

inline constexpr std::array<kind, 14> kinds{{
    {talent_rules::own_command, reach::holder, effect::command, true, false},
    {talent_rules::side_command, reach::own_side, effect::command, true, false},
    {talent_rules::race_4_command, reach::own_side_race_4, effect::command, true, false},
    {talent_rules::own_attack, reach::holder, effect::attack, true, false},
    {talent_rules::own_defence, reach::holder, effect::defence, true, false},
    {talent_rules::side_find, reach::own_side, effect::find, true, false},
    {talent_rules::own_hide, reach::holder, effect::hide, true, false},
    {talent_rules::own_kill, reach::holder, effect::kill, true, false},
    {talent_rules::own_anti_kill, reach::holder, effect::anti_kill, true, false},
    {talent_rules::own_anti_injure, reach::holder, effect::anti_injure, true, false},
    {talent_rules::own_troop_recovery, reach::holder, effect::troops, true, true},
    {talent_rules::side_troop_recovery, reach::own_side, effect::troops, true, true},
    {talent_rules::own_morale, reach::own_side, effect::morale_up, false, true},
    {talent_rules::enemy_morale, reach::other_side, effect::morale_down, true, false},
}};

// The row (1 to 14) of the kinds table that the talent matches, 0 for none.
int kind_of(const varden_talent& talent);

// Whether a holder with the mark `talent_yn` is rolled in the round whose
// difference turn_num_max - turn_num_now is `rounds_done`.
bool rolled(const kind& k, double talent_yn, double rounds_done);

// The round's effect lists: entry k (1 to 10) the kind row the k-th member of
// each army acts with, 0 for none; entry 0 is unused.
struct effect_lists {
  std::vector<double> army_1 = std::vector<double>(11, 0.0);
  std::vector<double> army_2 = std::vector<double>(11, 0.0);
};

// The rolls of a round, for k from 1 to `places` (max_battle_man, never more
// than 10): army 1's k-th member, then army 2's, each rolled (a roll of 1 to
// 100 at most the talent's chance) only when it is in the field and its
// talent's kind and conditions qualify.
effect_lists roll(const game_state& s, platform::random_source& random);

// What an applied talent changed, for the screen to show.
struct applied {
  bool command = false;  // the army's command column to rewrite
  bool troops = false;   // the troop figures to refresh (army_recover)
  bool morale = false;   // the bars to move (morale_change)
};

// Applies the talent of the k-th member of `army` (1 or 2) with its kind row
// and sets the holder's mark.
applied apply(game_state& s, int army, std::size_t k, int kind_row);

}  // namespace round_talents
