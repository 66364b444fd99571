// The round's mass combat (mass_combat_rules) and the status renewal after
// it: the troop totals and figures, the staff left without troops put out
// of the field and reported one box at a time (army 2's first, no sound),
// then both tables refreshed and the morale bars started, whose hand-over
// ends the round. In a pursuit (screen code 439) the renewal only recounts
// and redraws. Draws: the mass combat's only (see mass_combat_rules.hpp).
#include <algorithm>
#include <cmath>

#include "battle/mass_combat_rules.hpp"
#include "battle/outcome_rules.hpp"
#include "core/game_root.hpp"
#include "text/number_text.hpp"

namespace {

double number(const scratch_list& l, std::size_t i) {
  const double v = scratch_at(l, i);
  return std::isfinite(v) ? v : 0;
}

}  // namespace

void game_root::battle_score_count() {
  mass_combat::fight(*this, random);
  stat_renew();
}

void game_root::show_troop_figures() {
  // Totals: army 2's in text slot 5, army 1's in 6; main-force troops on the
  // boards in 42 and 43; sprung-ambush troops in the ambush boxes.
  double totals[3] = {0, 0, 0};
  for (int army : {1, 2})
    for (std::size_t r : outcome_rules::side_records(*this, army == 1 ? no_battle_army_1 : no_battle_army_2,
                                                     army == 1 ? no_battle_army_1_num : no_battle_army_2_num))
      totals[army] += outcome_rules::troops(employees[r]);
  if (game_array4.size() < 11) game_array4.resize(11, unset_entry);
  game_array4[1] = totals[1];
  game_array4[2] = totals[2];
  army_num_count();
  set_battle_text(5, number_text(totals[2]));
  set_battle_text(6, number_text(totals[1]));
  set_battle_text(42, number_text(number(game_array4, 7)));
  set_battle_text(43, number_text(number(game_array4, 8)));
  if (ambush_enemy_yn == 1) set_battle_text(45, number_text(number(game_array4, 9)));
  if (ambush_yn == 1) set_battle_text(44, number_text(number(game_array4, 10)));
}

void game_root::army_recover() { show_troop_figures(); }

void game_root::stat_renew() {
  show_troop_figures();
  if (phase_num_2 == 439) {
    battle_data_me_set();
    battle_data_enemy_set();
    battle_data_me_show();
    battle_data_enemy_show();
    return;
  }
  retreat_man_arr.clear();
  retreat_man_next = 0;
  for (const auto* side : {&no_battle_army_2, &no_battle_army_1}) {
    const double n = side == &no_battle_army_1 ? no_battle_army_1_num : no_battle_army_2_num;
    for (std::size_t r : outcome_rules::side_records(*this, *side, n)) {
      varden_monster& m = employees[r];
      if (outcome_rules::troops(m) <= 0 && m.battle_post != 6) {
        m.battle_post = 6;
        retreat_man_arr.push_back(static_cast<double>(r));
      }
    }
    if (side == &no_battle_army_2) retreat_man_enemy = retreat_man_arr.size();
  }
  retreat_man_report();
}

void game_root::retreat_man_report() {
  if (retreat_man_next < retreat_man_arr.size()) {
    const auto r = static_cast<std::size_t>(retreat_man_arr[retreat_man_next++]);
    const varden_monster& m = employees[r];
    const bool enemy = retreat_man_next <= retreat_man_enemy;  // army 2's come first
    show_battle_box((enemy ? text_enemy + "  " : std::string()) + m.namee + "  " + text_escape_battlefield,
                    [this] { retreat_man_report(); });
    return;
  }
  close_battle_box();
  retreat_man_arr.clear();
  battle_data_me_set();
  battle_data_enemy_set();
  battle_data_me_show_2();
  battle_data_enemy_show_2();
  morale_change();
}
