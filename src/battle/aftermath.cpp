// The end of one battle of the week: the aftermath makes its injuries
// lasting, hands the city over by the result, removes the dead, renumbers
// the staff and saves with the battle finished (the rules in
// outcome_rules.cpp); here the map's flag follows the city. end_battle is
// the one way out of a battle into the sequencer's next one.
#include "battle/outcome_rules.hpp"
#include "core/game_root.hpp"

void game_root::stat_restore() {
  const outcome_rules::aftermath_result result = outcome_rules::apply_aftermath(*this);
  if (result.city >= 0 && result.flag != outcome_rules::flag_change::none) {
    const auto c = static_cast<std::size_t>(result.city);
    if (flag_mc.size() <= c) flag_mc.resize(c + 1);
    // The city's old flag goes first, so a city never carries two.
    if (flag_mc[c]) flag_mc[c]->remove_from_parent();
    flag_mc[c] = nullptr;
    if (result.flag == outcome_rules::flag_change::raised) {
      const double x = list_at(poX, c), y = list_at(poY, c);
      flag_mc[c] = rt.make_clip("flag_pic0", "flag_mc");
      flag_mc[c]->set_position((is_unset(x) ? 0 : x) + 30, is_unset(y) ? 0 : y);
      sp_a1->add_child(flag_mc[c]);
    }
  }
  save_game();
}

void game_root::end_battle() {
  for (const layer_ptr& layer : {sp_a5, sp_a3, sp_a2}) layer->remove_all_children();
  // The tables' talent covers go with the screen, unbound: none is kept
  // answering until the next battle's tables replace them.
  for (auto* covers : {&battle_talent_cover_arr, &battle_talent_cover_arr_enemy}) {
    for (const clip_ptr& c : *covers)
      if (c) c->unbind(platform::event_kind::tap, "get_message_num");
    covers->clear();
  }
  battle_row_plate_arr.clear();
  battle_row_plate_arr_enemy.clear();
  stat_restore();
  phase_four_battle_2();
}
