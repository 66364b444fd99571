// The end of a battle's opening: the surprise check, the surprise attack with
// its losses, the pioneer duel and its result, and the hand-over to the
// rounds. Nothing here saves: a reload plays the opening again from its
// banner, and the surprise roll and the duel are drawn anew. The notices show
// in the battle's message box; their OK plays no sound but the result's.
//
// Draws, in this order: the surprise roll (1 to 100, in every case), then at
// the duel the enemy pioneer's luck and the player pioneer's (1 to 20 each,
// whether or not the sides have pioneers).
#include <string>

#include "battle/opening_rules.hpp"
#include "core/game_root.hpp"
#include "core/value_pair.hpp"
#include "text/number_text.hpp"

namespace {

opening_rules::duel duel_memory(const game_state& s) {
  opening_rules::duel d;
  d.enemy_no = s.lock_num_1 == 1 ? scratch_at(s.game_array10, 0) : 0;
  d.player_no = s.lock_num_2 == 1 ? scratch_at(s.game_array11, 0) : 0;
  d.enemy_luck = s.game_random;
  d.player_luck = s.game_random_2;
  return d;
}

void put_first(scratch_list& list, double v) {
  if (list.empty()) list.resize(1);
  list[0] = v;
}

}  // namespace

void game_root::battle_start_talent_act_end() {
  const int roll = random.roll100();
  if (!opening_rules::surprise_check(*this, roll)) {
    pionier_battle();
    return;
  }
  play_effect(surprise_sound);
  const std::string text = atk_yn == 1 ? text_enemy + "  " + text_surprise_attack + "  " + text_act
                                       : text_surprise_attack + "  " + text_act;
  show_battle_box(text, [this] { surprise_attack_act(); });
}

void game_root::surprise_attack_act() {
  close_battle_box();
  const bool player = opening_rules::strike_surprise(*this);
  // The struck side's troops cells, on the shown page or not.
  for (std::size_t k = 1; k <= opening_rules::side_count(*this, player); ++k) {
    const varden_monster* m = opening_rules::side_member(*this, player, k);
    const text_ptr cell = battle_table_cell(player, k, 4);
    if (!m || !cell) continue;
    cell->set_format(textfo20_bla);
    cell->set_text(number_text(pair_value(m->army_num_a, m->army_num_b)));
  }
  const struct {
    std::size_t slot, counter;
  } totals[] = {{5, 2}, {6, 1}};
  for (const auto& t : totals) {
    // At the size the build gave the totals.
    if (const text_ptr text = battle_text_slot(t.slot)) text->set_text(number_text(scratch_at(game_array4, t.counter)));
  }
  army_num_count();
  show_troops_outside_ambush();
  // The screen code is still 4370: the bars, once at rest, go on to the duel.
  morale_change();
}

void game_root::pionier_battle() {
  phase_num_2 = 4371;
  opening_rules::duel d;
  d.enemy_no = opening_rules::pioneer_of(*this, false);
  d.player_no = opening_rules::pioneer_of(*this, true);
  put_first(game_array10, d.enemy_no);
  put_first(game_array11, d.player_no);
  lock_num_1 = d.enemy() ? 1 : 0;
  lock_num_2 = d.player() ? 1 : 0;
  game_random = d.enemy_luck = random.whole(20);
  game_random_2 = d.player_luck = random.whole(20);
  show_battle_box(opening_rules::duel_notice_text(*this, *this, d), [this] { battle_start_3(); });
}

void game_root::battle_start_3() {
  const opening_rules::duel d = duel_memory(*this);
  if (d.enemy() && d.player()) play_effect(singled_sound);
  const opening_rules::duel_outcome outcome = opening_rules::decide_duel(*this, d);
  opening_rules::apply_duel(*this, outcome);
  // The box stays; its text and OK change.
  show_battle_box(opening_rules::duel_result_text(*this, *this, d, outcome), [this] { battle_start_4(); });
}

void game_root::battle_start_4() {
  play_effect(ok_sound);
  morale_change();
  close_battle_box();
  battle_start_5();
}

