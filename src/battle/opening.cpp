// The battle's opening: the enemy's side revealed, the opening banner and its
// save, the round counter, and the start talents of both sides place by place,
// each with its talent notice. The chain ends in the surprise check
// (surprise_and_duel.cpp).
//
// Saves: at the banner (resume marker 2, still with the code of the step
// before), once the effect lists are filled (code 4370), and at every place
// where a talent acted, after its effects and before its notice. A reload at
// marker 2 plays the opening again from its banner: talents saved as used keep
// what they changed and do not act again.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "battle/battle_layout.hpp"
#include "battle/opening_rules.hpp"
#include "core/game_root.hpp"
#include "core/root_handler.hpp"
#include "core/talent_codes.hpp"
#include "core/value_pair.hpp"
#include "text/number_text.hpp"

namespace {

const char* const banner_key = "battle_start_2";
const char* const notice_key = "battle_start_talent_act_t2";
const char* const pause_key = "battle_start_talent_act_t3";

// Where a side's talent notice stands: the name box, and 5 below it the description.
constexpr double player_notice_x = 405, enemy_notice_x = 5, notice_y = 75;

}  // namespace

void game_root::show_last_data() {
  army_num_count();
  const clip_ptr board = battle_clip_slot(4);
  // The picture lies just above its board, under the board's labels.
  if (const clip_ptr picture = battle_clip_slot(24); picture && board) {
    picture->set_position(board->x(), board->y());
    const int at = sp_a3->child_index(board.get());
    if (at >= 0) sp_a3->add_child_at(picture, static_cast<std::size_t>(at) + 1);
    else sp_a3->add_child(picture);
  }
  // The rates stand where the build laid them out, at the size it gave them:
  // on the board's attack and defence rows beside their letters, the front
  // column toward the middle of the screen, mirroring army 1's board.
  for (std::size_t i = 0; i < 4; ++i)
    if (const text_ptr rate = battle_text_slot(34 + i)) sp_a3->add_child(rate);
  battle_data_enemy_show();
  show_troops_outside_ambush();
}

void game_root::show_troops_outside_ambush() {
  // Each side's troops outside ambush where the build laid them out, at the
  // size it gave them, on its own board under the rows: army 2's (counter 7)
  // in slot 42, army 1's (counter 8) in slot 43.
  const struct {
    std::size_t slot, counter;
  } places[] = {{42, 7}, {43, 8}};
  for (const auto& p : places) {
    const text_ptr text = battle_text_slot(p.slot);
    if (!text) continue;
    text->set_text(number_text(scratch_at(game_array4, p.counter)));
    if (!text->parent()) sp_a3->add_child(text);
  }
}

void game_root::battle_start() {
  // The save still holds the step before (436 after a deployment, 431 after a reload).
  battle_stop = 2;
  save_game();
  phase_num_2 = 4370;

  bind_battle_page_arrows();

  // The banner, centred across the screen with its top at 165.
  message_box_mc2->set_position((800 - message_box_mc2->width()) / 2, 165);
  sp_a5->add_child(message_box_mc2);
  message_text3->set_format(textfo40_whi);
  message_text3->set_alignment_override(platform::align::center);
  message_text3->set_size(message_box_mc2->width() - 20, 50);
  message_text3->set_position(message_box_mc2->x() + 10, message_box_mc2->y() + 50);
  message_text3->set_text(text_battle_start);
  sp_a5->add_child(message_text3);

  timer20->bind(banner_key, root_handler(*this, &game_root::battle_start_2));
  timer20->start();
}

void game_root::battle_start_2() {
  timer20->stop();
  timer20->unbind(banner_key);
  sp_a5->remove_child(message_box_mc2);
  sp_a5->remove_child(message_text3);
  turn_num_now = turn_num_max;
  battle_bar_show();
  for (const text_ptr& t : {talent_act_text, talent_act_text_2, talent_act_text_enemy, talent_act_text_enemy_2})
    t->set_text("");
  battle_start_talent_act();
}

void game_root::show_start_effect(bool player, double entry) {
  using namespace opening_rules;
  // A number written again keeps the size its slot was built with.
  auto write = [](const text_ptr& t, const std::string& text) {
    if (t) t->set_text(text);
  };
  if (entry == start_effect::rounds) {
    write(turn_num_now_text, number_text(turn_num_now));
    write(turn_num_max_text, number_text(turn_num_max));
  } else if (entry == start_effect::max_morale) {
    write(battle_text_slot(player ? 11 : 10),
          number_text(player ? pair_value(morale_a, morale_b) : pair_value(morale_enemy_a, morale_enemy_b)));
  } else if (entry == start_effect::technology) {
    write(battle_text_slot(player ? 9 : 8),
          number_text(player ? pair_value(battle_equ_tech_a, battle_equ_tech_b)
                             : pair_value(battle_equ_tech_enemy_a, battle_equ_tech_enemy_b)));
  } else if (entry == start_effect::rates) {
    const std::size_t slot = player ? 38 : 34, param = player ? 14 : 4;
    for (std::size_t i = 0; i < 4; ++i)
      write(battle_text_slot(slot + i), number_text(scratch_at(game_array1, param + i)) + "%");
  }
}

void game_root::show_talent_notice(bool player, const varden_monster& holder) {
  const varden_talent& t = talent_of(talent_list, holder.talent_1);
  const clip_ptr& box = player ? talent_act_text_box : talent_act_text_box_enemy;
  const clip_ptr& box_2 = player ? talent_act_text_box_2 : talent_act_text_box_enemy_2;
  const text_ptr& name = player ? talent_act_text : talent_act_text_enemy;
  const text_ptr& dsc = player ? talent_act_text_2 : talent_act_text_enemy_2;
  const double x = player ? player_notice_x : enemy_notice_x;
  name->set_format(textfo24_whi);
  name->set_shrink_to_width(narrowest_text_size);  // the holder's and the talent's names on one line
  dsc->set_format(textfo24_whi);
  dsc->set_word_wrap(true);
  dsc->set_multiline(true);
  battle_layout::lay_talent_notice(box, box_2, name, dsc, x, notice_y);
  name->set_text(holder.namee + "  " + t.namee + "  " + text_act);
  dsc->set_text(t.dsc);
  for (const auto& n : std::initializer_list<std::shared_ptr<platform::display_object>>{box, box_2, name, dsc})
    sp_a5->add_child(n);
}

void game_root::battle_start_talent_act() {
  using namespace opening_rules;
  // 1. What each place will do, for holders who have not used their talent yet.
  opening_effects = effect_list_of(*this, true);
  opening_effects_enemy = effect_list_of(*this, false);
  opening_place = 0;
  // 2. Saved with the opening's code.
  save_game();

  // The chain's three steps, kept alive by the timer that waits for the next.
  struct chain {
    std::function<void()> act_1, t2, t3;
  };
  auto steps = std::make_shared<chain>();
  std::weak_ptr<chain> self = steps;

  // 3. One step: the next place. Places where neither side acts pass at once.
  steps->act_1 = [this, self] {
    const std::size_t last = std::max(side_count(*this, true), side_count(*this, false));
    for (;;) {
      opening_place += 1;
      const auto k = static_cast<std::size_t>(opening_place);
      if (k > last || k >= opening_effects.size()) {
        battle_start_talent_act_end();
        return;
      }
      const double mine = opening_effects[k], theirs = opening_effects_enemy[k];
      if (mine == start_effect::none && theirs == start_effect::none) continue;
      play_effect(happen_sound);
      for (const bool player : {true, false}) {
        const double entry = player ? mine : theirs;
        const varden_monster* holder = side_member(*this, player, k);
        if (entry == start_effect::none || !holder) continue;
        apply_start_effect(*this, player, k, entry);
        show_start_effect(player, entry);
        show_talent_notice(player, *holder);
      }
      save_game();
      auto next = self.lock();
      timer30->bind(notice_key, root_handler(*this, [next](game_root&) { next->t2(); }));
      timer30->start();
      return;
    }
  };
  // After the notice's 3 seconds: the notices go, then half a second's pause.
  steps->t2 = [this, self] {
    auto next = self.lock();  // kept while its handler is unbound
    timer30->stop();
    timer30->unbind(notice_key);
    for (const auto& n : std::initializer_list<std::shared_ptr<platform::display_object>>{
             talent_act_text_box, talent_act_text_box_2, talent_act_text, talent_act_text_2,
             talent_act_text_box_enemy, talent_act_text_box_enemy_2, talent_act_text_enemy,
             talent_act_text_enemy_2})
      sp_a5->remove_child(n);
    timer05->bind(pause_key, root_handler(*this, [next](game_root&) { next->t3(); }));
    timer05->start();
  };
  steps->t3 = [this, self] {
    auto next = self.lock();
    timer05->stop();
    timer05->unbind(pause_key);
    if (next) next->act_1();
  };
  steps->act_1();
}

clip_ptr game_root::battle_clip_slot(std::size_t n) const { return n < game_array2.size() ? game_array2[n] : nullptr; }
text_ptr game_root::battle_text_slot(std::size_t n) const { return n < game_array3.size() ? game_array3[n] : nullptr; }
text_ptr game_root::battle_table_cell(bool player, std::size_t row, std::size_t cell) const {
  const auto& table = player ? game_array8 : game_array7_enemy;
  return row < table.size() && cell < table[row].size() ? table[row][cell] : nullptr;
}
