// The judge: asked once the morale bars rest after a round's mass combat or
// a wall round, it opens the wall stage or gives the result in its box,
// whose OK leads into the pursuit of the attacker or straight out of the
// battle (the rules in outcome_rules.cpp).
#include "battle/outcome_rules.hpp"
#include "core/game_root.hpp"

void game_root::win_lose_judge() {
  play_effect(battle_outcome_sound);
  // The tables stay on the screen but no longer page.
  if (phase_num_2 == 43722) unbind_battle_page_arrows();
  const outcome_rules::judge_inputs in = outcome_rules::judge_inputs_of(*this);
  const outcome_rules::ruling r = outcome_rules::judge(in);
  const std::string message = outcome_rules::judge_message(*this, r, in.at, in.player_attacks);
  battle_box_style style;
  style.kind = battle_box_text::result;
  style.ok_mc1 = true;
  switch (r.result) {
    case outcome_rules::verdict::wall_stage:
      wall_attack();
      return;
    case outcome_rules::verdict::commander_box:
      show_battle_box(message, [this] { wall_attack_m(); }, nullptr, style);
      return;
    case outcome_rules::verdict::attacker_loses:
    case outcome_rules::verdict::attacker_wins:
      battle_outcome = outcome_rules::player_outcome(r.result, in.player_attacks);
      if (r.flees) phase_num_2 = 439;
      show_battle_box(message, [this] { win_lose_judge_2(); }, nullptr, style);
      return;
    case outcome_rules::verdict::none:
      return;
  }
}

void game_root::win_lose_judge_2() {
  play_effect(ok_sound);
  close_battle_box();
  if (phase_num_2 == 439) {
    // A contest lost never leaves a rear guard of the player's.
    who_rear = 0;
    pursue_attack();
    return;
  }
  end_battle();
}

void game_root::wall_attack_m() {
  play_effect(ok_sound);
  close_battle_box();
  wall_attack();
}

void game_root::unbind_battle_page_arrows() {
  next_page_mc0->unbind(platform::event_kind::tap, "next_page_act_2");
  pre_page_mc0->unbind(platform::event_kind::tap, "pre_page_act_2");
  next_page_enemy_mc0->unbind(platform::event_kind::tap, "next_page_enemy_act_2");
  pre_page_enemy_mc0->unbind(platform::event_kind::tap, "pre_page_enemy_act_2");
}
