// The pursuit of the attacker: three rounds a second apart that cost the
// rear guard, or else every fleeing staff member, troops and possibly health;
// then the report, whose last OK ends the battle (the round's arithmetic in
// outcome_rules.cpp).
#include <string>

#include "battle/outcome_rules.hpp"
#include "core/game_root.hpp"
#include "core/root_handler.hpp"

namespace {

const char* const tick_key = "pursue_attack_4";

}  // namespace

void game_root::pursue_attack() {
  if (atk_yn != 1) who_rear = outcome_rules::army_2_rear_guard(*this);
  report_num = 0;
  pursuit_injured.clear();
  pursuit_round_num = 0;
  pursue_attack_2();
}

void game_root::pursue_attack_2() {
  pursuit_round_num += 1;
  play_effect(battle_go_on_sound);
  outcome_rules::pursuit_round(*this, random, pursuit_injured);
  report_num = static_cast<double>(pursuit_injured.size());
  stat_renew();
  timer10->bind(tick_key, root_handler(*this, &game_root::pursue_attack_4));
  timer10->start();
}

void game_root::pursue_attack_4() {
  timer10->stop();
  timer10->unbind(tick_key);
  if (pursuit_round_num < 3) {
    pursue_attack_2();
    return;
  }
  pursuit_round_num = 4;
  pursuit_report_next = 0;
  pursue_attack_3();
}

void game_root::pursue_attack_3() {
  battle_box_style red;
  red.format = &textfo24_red;
  battle_box_style closing;
  closing.kind = battle_box_text::result;
  const varden_monster* rear =
      who_rear >= 1 && who_rear < static_cast<double>(employees.size()) ? &employees[static_cast<std::size_t>(who_rear)]
                                                                         : nullptr;
  if (rear) {
    // The rear guard's fate, then the escape in 30-point white.
    auto escape = [this, closing] {
      play_effect(ok_sound);
      show_battle_box(text_escape_battlefield, [this] { escape_battlefield(); }, nullptr, closing);
    };
    if (rear->dead_yn == 1) {
      play_effect(dead_sound);
      show_battle_box(rear->namee + " " + text_dead, escape, nullptr, red);
    } else if (rear->injured_yn == 1) {
      show_battle_box(rear->namee + " " + text_injured, escape, nullptr, red);
    } else {
      show_battle_box(text_escape_battlefield, [this] { escape_battlefield(); }, nullptr, closing);
    }
    return;
  }
  // Each staff member injured, in the order of injury, then the escape in
  // 24-point white.
  const auto k = static_cast<std::size_t>(pursuit_report_next);
  if (k < pursuit_injured.size()) {
    pursuit_report_next += 1;
    show_battle_box(employees[static_cast<std::size_t>(pursuit_injured[k])].namee + " " + text_injured,
                    [this] {
                      play_effect(ok_sound);
                      pursue_attack_3();
                    },
                    nullptr, red);
    return;
  }
  closing.format = &textfo24_whi;
  show_battle_box(text_escape_battlefield, [this] { escape_battlefield(); }, nullptr, closing);
}

void game_root::escape_battlefield() {
  play_effect(ok_sound);
  end_battle();
}
