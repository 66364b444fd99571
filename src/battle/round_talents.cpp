// The Battle click and the round's talents: the save before any roll, the
// rolls (round_talent_rules), then the places one by one: a place where a
// talent acts shows its holder's name and description for 3 s (timer30) and
// pauses 0.5 s (timer05); a place where none acts takes no time. Army 1's
// boxes stand at (405, 75), army 2's at (5, 75). Draws: the rolls only, one
// per qualifying member, place by place, army 1 before army 2.
#include <algorithm>

#include "battle/battle_layout.hpp"
#include "battle/round_talent_rules.hpp"
#include "core/root_handler.hpp"
#include "text/number_text.hpp"

using platform::event_kind;

namespace {

constexpr double name_box_y = 75;
constexpr double text_width = 370;  // until the notice lays the text out

text_ptr new_talent_text(const char* name, const platform::text_format& f, double height) {
  auto t = platform::text_field::create(name);
  t->set_format(f);
  t->set_size(text_width, height);
  t->set_word_wrap(true);
  t->set_multiline(true);
  t->set_selectable(false);
  return t;
}

// The name box's line: the holder's and the talent's names, narrowed to stay on its one line.
text_ptr new_talent_name(const char* name, const platform::text_format& f) {
  auto t = new_talent_text(name, f, 30);
  t->set_shrink_to_width(game_resources::narrowest_text_size);
  return t;
}

}  // namespace

void game_root::battle_go_on() {
  phase_num_2 = 43721;
  disarm_round_hub();
  play_effect(battle_go_on_sound);
  talent_act_text = new_talent_name("talent_act_text", textfo24_whi);
  talent_act_text_enemy = new_talent_name("talent_act_text_enemy", textfo24_whi);
  talent_act_text_2 = new_talent_text("talent_act_text_2", textfo24_whi, 110);
  talent_act_text_enemy_2 = new_talent_text("talent_act_text_enemy_2", textfo24_whi, 110);
  effect_sortt.assign(11, 0.0);
  effect_sortt_enemy.assign(11, 0.0);
  save_game();
  const auto lists = round_talents::roll(*this, random);
  effect_sortt = lists.army_1;
  effect_sortt_enemy = lists.army_2;
  talent_slot = 0;
  battle_talent_act_1();
}

void game_root::battle_talent_act_1() {
  const double last = std::max(no_battle_army_1_num, no_battle_army_2_num);
  for (;;) {
    talent_slot += 1;
    if (talent_slot > last || talent_slot > 10) {
      battle_talent_act_end();
      return;
    }
    const auto k = static_cast<std::size_t>(talent_slot);
    const double one = list_at(effect_sortt, k), two = list_at(effect_sortt_enemy, k);
    if (!(one >= 1) && !(two >= 1)) continue;
    play_effect(happen_sound);
    for (int army : {1, 2}) {
      const double kind = army == 1 ? one : two;
      if (!(kind >= 1)) continue;
      const double no = list_at(army == 1 ? no_battle_army_1 : no_battle_army_2, k);
      if (!(no >= 1) || no >= static_cast<double>(employees.size())) continue;
      const varden_monster& holder = employees[static_cast<std::size_t>(no)];
      const varden_talent& t = talent_of(talent_list, holder.talent_1);
      const auto done = round_talents::apply(*this, army, k, static_cast<int>(kind));
      if (done.command) rewrite_command_column(army);
      if (done.troops) army_recover();
      if (done.morale) morale_change();
      // The name box and the description box under it, 5 units apart.
      const double x = army == 1 ? 405 : 5;
      const clip_ptr& box = army == 1 ? talent_act_text_box : talent_act_text_box_enemy;
      const clip_ptr& box_2 = army == 1 ? talent_act_text_box_2 : talent_act_text_box_enemy_2;
      text_ptr& name = army == 1 ? talent_act_text : talent_act_text_enemy;
      text_ptr& dsc = army == 1 ? talent_act_text_2 : talent_act_text_enemy_2;
      name = new_talent_name(army == 1 ? "talent_act_text" : "talent_act_text_enemy", textfo24_whi);
      dsc = new_talent_text(army == 1 ? "talent_act_text_2" : "talent_act_text_enemy_2", textfo24_whi, 110);
      battle_layout::lay_talent_notice(box, box_2, name, dsc, x, name_box_y);
      name->set_text(holder.namee + "  " + t.namee + "  " + text_act);
      dsc->set_text(t.dsc);
      for (const auto& n : {std::static_pointer_cast<platform::display_object>(box),
                            std::static_pointer_cast<platform::display_object>(box_2),
                            std::static_pointer_cast<platform::display_object>(name),
                            std::static_pointer_cast<platform::display_object>(dsc)})
        sp_a5->add_child(n);
    }
    timer30->bind("battle_talent_act_t2", root_handler(*this, &game_root::battle_talent_act_t2));
    timer30->start();
    return;
  }
}

void game_root::battle_talent_act_t2() {
  timer30->stop();
  timer30->unbind("battle_talent_act_t2");
  for (const auto& n : {std::static_pointer_cast<platform::display_object>(talent_act_text_box),
                        std::static_pointer_cast<platform::display_object>(talent_act_text_box_2),
                        std::static_pointer_cast<platform::display_object>(talent_act_text_box_enemy),
                        std::static_pointer_cast<platform::display_object>(talent_act_text_box_enemy_2),
                        std::static_pointer_cast<platform::display_object>(talent_act_text),
                        std::static_pointer_cast<platform::display_object>(talent_act_text_2),
                        std::static_pointer_cast<platform::display_object>(talent_act_text_enemy),
                        std::static_pointer_cast<platform::display_object>(talent_act_text_enemy_2)})
    sp_a5->remove_child(n);
  timer05->bind("battle_talent_act_t3", root_handler(*this, &game_root::battle_talent_act_t3));
  timer05->start();
}

void game_root::battle_talent_act_t3() {
  timer05->stop();
  timer05->unbind("battle_talent_act_t3");
  battle_talent_act_1();
}
