// The round hub, at which the battle waits between rounds for Battle or
// Retreat, and the round end: formations broken by a lost adjutant, the
// round counter, the ambush countdown and the morale of a sprung ambush.
//
// The hub saves when it is entered (resume marker 3); the Battle click saves
// again before any roll and the round end saves only once everything of the
// round is done, so a reload always comes back to the hub with the state of
// a whole round. Draws: at a round end with a sprung ambush, army 1's raise
// (a whole number 1 to 5) after its notice's OK, then army 2's after its own.
#include <cmath>

#include "battle/battle_layout.hpp"
#include "battle/outcome_rules.hpp"
#include "core/root_handler.hpp"
#include "core/value_pair.hpp"
#include "text/number_text.hpp"

using platform::event_kind;

namespace {

const char* const go_on_key = "battle_go_on";
const char* const retreat_key = "battle_retreat";

constexpr double button_y = 428;
constexpr double retreat_x = 5;
constexpr double battle_x = 665;

double number(const scratch_list& l, std::size_t i) {
  const double v = scratch_at(l, i);
  return std::isfinite(v) ? v : 0;
}

bool is_out(const game_state& s, double no) {
  if (!(no >= 1) || no >= static_cast<double>(s.employees.size()) || no != std::floor(no)) return false;
  return s.employees[static_cast<std::size_t>(no)].battle_post == 6;
}

}  // namespace

void game_root::battle_start_5() {
  battle_stop = 3;
  if (ambush_yn == 1) show_ambush_figures(1);
  if (ambush_enemy_yn == 1) show_ambush_figures(2);
  save_game();
  // Retreat at the lower left, Battle level with it at the lower right, each
  // with its label and its cover on top.
  auto place = [&](const clip_ptr& button, const text_ptr& label, const std::string& text, const clip_ptr& cover,
                   double x) {
    button->set_position(x, button_y);
    sp_a3->add_child(button);
    label->set_format(textfo24_whi);
    label->set_alignment_override(platform::align::center);
    label->set_size(button->width(), 32);
    label->set_position(x, button_y + 9);
    label->set_text(text);
    sp_a3->add_child(label);
    cover->set_position(x, button_y);
    sp_a3->add_child(cover);
  };
  place(btn_battle_mc0, message_text3, text_battle_retreat, btn_battle_cover_mc0, retreat_x);
  place(btn_battle_mc1, message_text7, text_battle, btn_battle_cover_mc1, battle_x);
  arm_round_hub();
}

void game_root::arm_round_hub() {
  btn_battle_cover_mc1->bind(event_kind::tap, go_on_key, root_handler(*this, &game_root::battle_go_on));
  btn_battle_cover_mc0->bind(event_kind::tap, retreat_key, root_handler(*this, &game_root::battle_retreat));
}

void game_root::disarm_round_hub() {
  btn_battle_cover_mc1->unbind(event_kind::tap, go_on_key);
  btn_battle_cover_mc0->unbind(event_kind::tap, retreat_key);
}

void game_root::show_ambush_figures(int army) {
  // Army 1's figures stand in the left box (clip slot 22), army 2's in the
  // right one (slot 23), right-aligned; two lines, 24-point black.
  const std::size_t troops_slot = army == 1 ? 44 : 45, rate_slot = army == 1 ? 46 : 47;
  // A screen built without them gets them here.
  if (game_array3.size() <= rate_slot) game_array3.resize(rate_slot + 1);
  for (const std::size_t s : {troops_slot, rate_slot})
    if (!game_array3[s]) game_array3[s] = platform::text_field::create(s == troops_slot ? "ambush_troops" : "ambush_rate");
  set_battle_text(troops_slot, number_text(number(game_array4, army == 1 ? 10 : 9)));
  set_battle_text(rate_slot, number_text(number(game_array1, army == 1 ? 18 : 8)) + " %");
  const clip_ptr box = battle_clip(army == 1 ? 22 : 23);
  if (!box) return;
  const std::size_t slots[2] = {troops_slot, rate_slot};
  for (int i = 0; i < 2; ++i) {
    const text_ptr t = battle_text(slots[i]);
    if (!t) continue;
    t->set_format(textfo24_bla);
    t->set_alignment_override(army == 1 ? platform::align::left : platform::align::right);
    t->set_size(box->width() - 20, 30);
    t->set_position(box->x() + 10, box->y() + battle_layout::ambush_figure_dy[i]);
    sp_a3->add_child(t);
  }
}

void game_root::battle_go_on_end() {
  format_change = 0;
  format_change_enemy = 0;
  // Both sides are decided before any notice; a side breaks once, since its
  // formation number is then 0.
  auto breaks = [&](const std::vector<double>& adjutants, std::size_t base, double& changed) {
    for (double no : adjutants) {
      if (!is_out(*this, no) || number(game_array1, base) == 0) continue;
      const double rates[] = {0, 0, 0, 60, 60, 60, 60};
      if (game_array1.size() <= base + 6) game_array1.resize(base + 7, unset_entry);
      for (std::size_t i = 0; i < 7; ++i) game_array1[base + i] = rates[i];
      game_array1[base + 1] = format_none;  // the ambush % after them keeps its value
      changed = 1;
    }
  };
  breaks(format_man_arr, 11, format_change);
  breaks(format_man_enemy_arr, 1, format_change_enemy);
  if (format_change == 1)
    show_battle_box(text_format_broken, [this] { battle_go_on_end_2_m(); });
  else
    battle_go_on_end_2();
}

// A side's board after its formation broke: the none picture and four rates of 60.
void game_root::show_broken_formation(int army) {
  const std::size_t picture_slot = army == 1 ? 25 : 24, board_slot = army == 1 ? 5 : 4;
  const clip_ptr board = battle_clip(board_slot);
  if (const clip_ptr old = battle_clip(picture_slot)) sp_a3->remove_child(old);
  const clip_ptr none = rt.make_clip(army == 1 ? "format_none_100_pic1" : "format_none_100_pic0",
                                     army == 1 ? "format_none_100_mc1" : "format_none_100_mc0");
  put_battle_clip(picture_slot, none);
  // At its board's origin, just above the board and under its rows.
  const int at = board ? sp_a3->child_index(board.get()) : -1;
  if (board) none->set_position(board->x(), board->y());
  if (at >= 0) sp_a3->add_child_at(none, static_cast<std::size_t>(at) + 1);
  else sp_a3->add_child(none);
  const std::size_t first_text = army == 1 ? 38 : 34, first_rate = army == 1 ? 14 : 4;
  for (std::size_t i = 0; i < 4; ++i)
    set_battle_text(first_text + i, number_text(number(game_array1, first_rate + i)) + "%");
}

void game_root::battle_go_on_end_2_m() {
  play_effect(ok_sound);
  show_broken_formation(1);
  close_battle_box();
  battle_go_on_end_2();
}

void game_root::battle_go_on_end_2() {
  if (format_change_enemy == 1)
    show_battle_box(text_enemy + "  " + text_format_broken, [this] { battle_go_on_end_3_m(); });
  else
    battle_go_on_end_3();
}

void game_root::battle_go_on_end_3_m() {
  play_effect(ok_sound);
  show_broken_formation(2);
  close_battle_box();
  battle_go_on_end_3();
}

void game_root::battle_go_on_end_3() {
  turn_num_now -= 1;
  turn_num_now_text->set_text(number_text(turn_num_now));
  ambush_now = 0;
  ambush_now_enemy = 0;
  // An ambusher springs at the round end at which its countdown stands at 1;
  // one out of the field no longer counts down.
  auto count_down = [&](const std::vector<double>& side, double n, double& now, double& sprung) {
    for (std::size_t r : outcome_rules::side_records(*this, side, n)) {
      varden_monster& m = employees[r];
      if (m.battle_post != 4) continue;
      if (m.ambush_turn == 1) {
        now = 1;
        sprung = 1;
      }
      if (m.ambush_turn >= 1) m.ambush_turn -= 1;
    }
  };
  count_down(no_battle_army_1, no_battle_army_1_num, ambush_now, ambush_yn);
  count_down(no_battle_army_2, no_battle_army_2_num, ambush_now_enemy, ambush_enemy_yn);
  army_num_count();
  if (ambush_now == 1 || ambush_now_enemy == 1) {
    ambush_morale();
    return;
  }
  save_game();
  arm_round_hub();
}

void game_root::ambush_morale() {
  if (ambush_now == 1)
    show_battle_box(text_ambush_happen + "  " + text_morale + " ++", [this] { ambush_morale_enemy_m(); });
  else
    ambush_morale_enemy();
}

void game_root::ambush_morale_enemy_m() {
  pair_gain(morale_new_b, 5 + random.whole(5));
  show_ambush_figures(1);
  close_battle_box();
  ambush_morale_enemy();
}

void game_root::ambush_morale_enemy() {
  if (ambush_now_enemy == 1)
    show_battle_box(text_enemy + "  " + text_ambush_happen + "  " + text_enemy + "  " + text_morale + " ++",
                    [this] { ambush_morale_change(); });
  else
    ambush_morale_change_2();
}

void game_root::ambush_morale_change() {
  pair_gain(morale_enemy_new_b, 5 + random.whole(5));
  close_battle_box();
  show_ambush_figures(2);
  ambush_morale_change_2();
}

void game_root::ambush_morale_change_2() {
  play_effect(recover_sound);
  bound_morale_targets();
  unbind(event_kind::frame, "move_bar_2");
  bind(event_kind::frame, "move_bar_2", root_handler(*this, &game_root::move_bar_2));
}
