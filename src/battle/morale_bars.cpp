// The morale bars, the display counting of the troop counters and the page
// arrows of the two staff tables during a battle.
//
// Every morale effect moves only a side's target; morale_change bounds both
// targets and moves each shown morale one point a frame (30 frames a second)
// towards its target, the masks by width / maximum a point: army 1's (clip
// slot 21) to the left as its morale falls, army 2's (slot 20) to the right;
// the numbers are text slots 11 and 10. When a row of the hand-over applies
// the animation ends and the battle goes on by the screen code the animation
// began under (the pioneer duel's bars may still move at the hub when Battle
// is clicked); the rounds left and the commanders are read as they stand.
// No draws here.
#include <cmath>

#include "battle/outcome_rules.hpp"
#include "core/root_handler.hpp"
#include "core/value_pair.hpp"
#include "text/number_text.hpp"

using platform::event_kind;

namespace {

const char* const move_bar_key = "move_bar";
const char* const move_bar_2_key = "move_bar_2";

// A target bounded to 0 and the side's maximum: the pair is set whole.
void bound_target(double& a, double& b, double max) {
  const double v = a - b;
  if (v < 0) pair_set(a, b, 0, 10);
  else if (v > max) pair_set(a, b, max, 10);
}

bool commander_out(const game_state& s, double no) {
  if (!(no >= 1) || no >= static_cast<double>(s.employees.size()) || no != std::floor(no)) return false;
  return s.employees[static_cast<std::size_t>(no)].battle_post == 6;
}

}  // namespace

bool game_root::move_one_bar(int army) {
  double& a = army == 1 ? morale_a : morale_enemy_a;
  double& b = army == 1 ? morale_b : morale_enemy_b;
  const double target = army == 1 ? pair_value(morale_new_a, morale_new_b) : pair_value(morale_enemy_new_a, morale_enemy_new_b);
  const double max = army == 1 ? max_morale : max_morale_enemy;
  const double shown = a - b;
  if (shown == target) return true;
  // A point towards the target (the last step no more than what is left).
  const double step = std::fmax(-1.0, std::fmin(1.0, target - shown));
  b -= step;
  if (clip_ptr mask = battle_clip(army == 1 ? 21 : 20); mask && max > 0) {
    const double shift = mask->width() / max;
    // Army 1's mask moves left as its morale falls, army 2's right.
    mask->set_x(mask->x() + (army == 1 ? step : -step) * shift);
  }
  set_battle_text(army == 1 ? 11 : 10, number_text(a - b));
  return a - b == target;
}

void game_root::bound_morale_targets() {
  bound_target(morale_new_a, morale_new_b, max_morale);
  bound_target(morale_enemy_new_a, morale_enemy_new_b, max_morale_enemy);
}

void game_root::morale_change() {
  bound_morale_targets();
  // A new call ends a running animation; the new one moves on from where the
  // bars stand.
  unbind(event_kind::frame, move_bar_key);
  move_bar_code = phase_num_2;
  bind(event_kind::frame, move_bar_key, root_handler(*this, &game_root::move_bar));
}

void game_root::move_bar() {
  const bool rest_1 = move_one_bar(1);
  const bool rest_2 = move_one_bar(2);
  const bool rest = rest_1 && rest_2;
  const bool rounds_left = turn_num_now >= 1;
  const double shown_1 = pair_value(morale_a, morale_b), shown_2 = pair_value(morale_enemy_a, morale_enemy_b);
  auto stop = [&] { unbind(event_kind::frame, move_bar_key); };
  const double code = move_bar_code;
  if (code == 43722) {
    if (!rounds_left) {
      stop();
      win_lose_judge();
    } else if (rest) {
      stop();
      if (shown_1 < 1 || shown_2 < 1 || commander_out(*this, boss) || commander_out(*this, boss_enemy))
        win_lose_judge();
      else
        battle_go_on_end();
    }
  } else if (code == 4373) {
    if (!rounds_left) {
      stop();
      win_lose_judge();
    } else if (rest) {
      stop();
      const long city = outcome_rules::battle_city(*this);
      const double wall = city >= 0 ? pair_value(po_wall_a[static_cast<std::size_t>(city)],
                                                  po_wall_b[static_cast<std::size_t>(city)])
                                    : 0;
      if ((shown_1 >= 1 || shown_2 >= 1) && wall >= 1)
        btn_battle_cover_mc1->bind(event_kind::tap, "wall_atk_2", root_handler(*this, &game_root::wall_atk_2));
      else
        win_lose_judge();
    }
  } else if (rest) {
    stop();
    if (code == 4370) pionier_battle();
    // 4371 and 43721 (and any other code) only end the animation.
  }
}

void game_root::move_bar_2() {
  play_effect(recover_sound);
  const bool rest_1 = move_one_bar(1);
  const bool rest_2 = move_one_bar(2);
  if (!(rest_1 && rest_2)) return;
  unbind(event_kind::frame, move_bar_2_key);
  save_game();
  arm_round_hub();
}

void game_root::army_num_count() {
  auto& c = game_array4;
  auto put = [&](std::size_t i, double v) {
    if (c.size() <= i) c.resize(i + 1, unset_entry);
    c[i] = v;
  };
  auto at = [&](std::size_t i) {
    const double v = scratch_at(c, i);
    return std::isfinite(v) ? v : 0;
  };
  for (std::size_t i = 3; i <= 10; ++i) put(i, 0);
  auto count = [&](const std::vector<double>& side, double n, std::size_t o) {
    for (std::size_t r : outcome_rules::side_records(*this, side, n)) {
      const varden_monster& m = employees[r];
      if (m.battle_post != 4) {
        put(3 + o, at(3 + o) + 1);
        put(7 + o, at(7 + o) + outcome_rules::troops(m));
      } else if (m.ambush_turn == 0) {
        put(5 + o, at(5 + o) + 1);
        put(9 + o, at(9 + o) + outcome_rules::troops(m));
      }
    }
  };
  count(no_battle_army_2, no_battle_army_2_num, 0);
  count(no_battle_army_1, no_battle_army_1_num, 1);
}

void game_root::turn_table_page(int army, double page) {
  play_effect(cancel_sound);
  take_table_page_off(army);
  if (army == 1) {
    page_num = page;
    battle_data_me_show();
  } else {
    page_num_enemy = page;
    battle_data_enemy_show();
  }
}

void game_root::pre_page_act_2() { turn_table_page(1, 1); }
void game_root::next_page_act_2() { turn_table_page(1, 2); }
void game_root::pre_page_enemy_act_2() { turn_table_page(2, 1); }
void game_root::next_page_enemy_act_2() { turn_table_page(2, 2); }
