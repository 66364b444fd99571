// The wall stage: the field and the tables give way to the city's wall, and
// each Battle click is one wall round (the arithmetic in outcome_rules.cpp).
// Opening the stage lays out the same screen a reload at resume marker 4
// builds from the saved state (the sequencer's wall_screen).
#include "battle/outcome_rules.hpp"
#include "core/game_root.hpp"
#include "core/value_pair.hpp"
#include "text/number_text.hpp"

using platform::event_kind;

namespace {

const char* const wall_round_key = "wall_atk_2";
constexpr std::size_t wall_value_slot = 49;

}  // namespace

void game_root::wall_attack() {
  phase_num_2 = 4373;
  // The hub's buttons and the pagers were disarmed on the way here (the
  // Battle click, the judge, the retreat); the talent covers are disarmed
  // now. Then the field goes and the wall comes.
  for (const auto* covers : {&battle_talent_cover_arr, &battle_talent_cover_arr_enemy})
    for (const clip_ptr& c : *covers)
      if (c) c->unbind(event_kind::tap, "get_message_num");
  sp_a3->remove_all_children();
  wall_screen(battle_city());
  battle_stop = 4;
  save_game();
}

void game_root::wall_atk_2() {
  phase_num_2 = 4373;
  save_game();
  play_effect(battle_go_on_sound);
  turn_num_now -= 1;
  turn_num_now_text->set_text(number_text(turn_num_now));
  btn_battle_cover_mc1->unbind(event_kind::tap, wall_round_key);
  outcome_rules::wall_round(*this, random);
  const double c = battle_city();
  if (const text_ptr& value = game_array3[wall_value_slot]; value && c >= 0) {
    const auto i = static_cast<std::size_t>(c);
    value->set_text(number_text(pair_value(list_at(po_wall_a, i), list_at(po_wall_b, i))));
  }
  morale_change();
}
