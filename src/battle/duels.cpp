// The round's duels, told one step per OK in the battle message box: the
// enemy's stage (army 2 seeks army 1; its finders challenge only a target at
// most 20 stronger, and the player cannot decline), then the player's (army
// 1 seeks army 2; every pair is offered and CANCEL declines), then the mass
// combat. Draws (duel_rules): each stage's spotting and shuffles when the
// stage begins, then for each fight its fight roll and its harm roll.
#include "battle/duel_rules.hpp"
#include "core/game_root.hpp"
#include "text/number_text.hpp"

namespace {

std::string powered(const game_texts& t, const std::string& name, const varden_monster& m) {
  return name + " (" + t.text_fight_power + " " + number_text(duels::fight_power(m)) + ")";
}

}  // namespace

void game_root::battle_talent_act_end() {
  phase_num_2 = 43722;
  const auto lists = duels::spot(*this, 2, random);
  duel_finders = lists.finders;
  duel_exposed = lists.exposed;
  duel_pair = 0;
  singled_enemy();
}

void game_root::singled_enemy() {
  for (;;) {
    duel_pair += 1;
    if (duel_pair > duel_finders.size() || duel_pair > duel_exposed.size()) {
      close_battle_box();
      battle_go_on_2();
      return;
    }
    const auto f = static_cast<std::size_t>(duel_finders[duel_pair - 1]);
    const auto t = static_cast<std::size_t>(duel_exposed[duel_pair - 1]);
    if (!duels::enemy_challenges(employees[f], employees[t])) continue;  // passed over, nothing shown
    show_battle_box(employees[t].namee + " " + text_was_found, [this, f, t] {
      play_effect(ok_sound);
      show_battle_box(text_enemy + " " + powered(*this, employees[f].namee, employees[f]) + "  VS  " +
                          powered(*this, employees[t].namee, employees[t]) + " ?",
                      [this, f, t] {
                        // The enemy's fight starts with the duel sound; the result's sound follows it.
                        play_effect(singled_sound);
                        const auto r = duels::fight(*this, 2, employees[f], employees[t], random);
                        play_effect(r.killed ? dead_sound : singled_sound);
                        show_battle_box(duels::result_text(*this, true, r, employees[f].namee, employees[t].namee),
                                        [this] {
                                          play_effect(ok_sound);
                                          singled_enemy();
                                        });
                      });
    });
    return;
  }
}

void game_root::battle_go_on_2() {
  // Built now, after the enemy's stage: staff killed there take no part.
  const auto lists = duels::spot(*this, 1, random);
  duel_finders = lists.finders;
  duel_exposed = lists.exposed;
  duel_pair = 0;
  singled();
}

void game_root::singled() {
  duel_pair += 1;
  if (duel_pair > duel_finders.size() || duel_pair > duel_exposed.size()) {
    close_battle_box();
    battle_score_count();
    return;
  }
  const auto f = static_cast<std::size_t>(duel_finders[duel_pair - 1]);
  const auto t = static_cast<std::size_t>(duel_exposed[duel_pair - 1]);
  show_battle_box(text_enemy + " " + employees[t].namee + " " + text_was_found, [this, f, t] {
    play_effect(ok_sound);
    show_battle_box(
        powered(*this, employees[f].namee, employees[f]) + "  VS  " + text_enemy + " " +
            powered(*this, employees[t].namee, employees[t]) + " ?",
        [this, f, t] {
          // No sound as the player's fight starts; the result's sound follows it.
          const auto r = duels::fight(*this, 1, employees[f], employees[t], random);
          play_effect(r.killed ? dead_sound : singled_sound);
          show_battle_box(duels::result_text(*this, false, r, employees[f].namee, employees[t].namee), [this] {
            play_effect(ok_sound);
            singled();
          });
        },
        [this] {
          play_effect(cancel_sound);
          singled();
        });
  });
}
