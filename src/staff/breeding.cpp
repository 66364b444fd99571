// DNA breeding: the parent list (511) with its pair confirmation, the
// candidate board (512) with its stake, the choice of a candidate and its
// roll, and the new staff member it makes. The pair's confirmation locks the
// parents and spends the week's breeding before the candidates are seen, and
// saves; the roll's result is saved before its box shows.
#include <cmath>
#include <string>

#include "core/root_handler.hpp"
#include "core/game_root.hpp"
#include "core/roster.hpp"
#include "core/value_pair.hpp"
#include "staff/breeding_rules.hpp"
#include "staff/staff_rows.hpp"

namespace {

using platform::event_kind;

using staff_rows::record_of;
using staff_rows::row_digit;

bool may_parent(const varden_monster& m) { return m.who == 1 && m.dna_control == 0 && m.now_position <= 3; }

scratch_list* candidate_row(game_root& r, double n) {
  if (n == 1) return &r.game_array5;
  if (n == 2) return &r.game_array6;
  if (n == 3) return &r.game_array7;
  return nullptr;
}

double candidate_base(const game_root& r, double n) {
  return n == 1 ? r.success_rate_adj_1 : n == 2 ? r.success_rate_adj_2 : r.success_rate_adj_3;
}

}  // namespace

// The box of the phase-five confirmations and results on sp_a5, with its text.
void game_root::show_dna_box(const std::string& text) {
  message_box_mc4->set_position((800 - message_box_mc4->width()) / 2, 50);
  sp_a5->add_child(message_box_mc4);
  message_text2->set_format(textfo24_bla);
  message_text2->set_word_wrap(true);
  message_text2->set_multiline(true);
  message_text2->set_selectable(false);
  message_text2->set_position(message_box_mc4->x() + 10, message_box_mc4->y() + 10);
  message_text2->set_text(text);
  sp_a5->add_child(message_text2);
}

void game_root::mark_row(const clip_ptr& mark, int row) {
  mark->set_position(0, 36 + 33 * row);
  // Under the row's cover, so that the row still answers where it may.
  const auto r = static_cast<std::size_t>(row);
  if (r < wood_pan_cover_mc_arr.size() && wood_pan_cover_mc_arr[r] && wood_pan_cover_mc_arr[r]->parent() == sp_a3.get())
    sp_a3->add_child_at(mark, static_cast<std::size_t>(sp_a3->child_index(wood_pan_cover_mc_arr[r].get())));
  else
    sp_a3->add_child(mark);
}

// --- The parent list --------------------------------------------------------

void game_root::dna_control_act(const platform::event& e) {
  if (phase_num_2 != 511) return;
  const int row = row_digit(e);
  if (row < 1 || row > 7) return;
  const double entry = (page_num - 1) * 7 + row;
  if (!(entry >= 1 && entry <= no_one_num)) return;
  const double no = list_at(no_one_arr, static_cast<std::size_t>(entry));
  varden_monster* m = record_of(*this, no);
  if (!m || !may_parent(*m)) return;

  // A held first parent is tested first, so that one touch never picks both.
  if (inchoose == 1) {
    if (game_array4.size() > 1 && scratch_at(game_array4, 1) == no) {
      // The same row again: the breeding's own hint, and P1 stays.
      show_message("da01");
      return;
    }
    if (game_array4.size() < 3) game_array4.resize(3, 0.0);
    game_array4[2] = no;
    unbind_board();
    remove_list_cancel();
    dis_page_change_act();
    dis_move_arrows();
    mark_row(wood_pan_red_mc1, row);
    show_dna_box(text_dna_control_dsc);
    ok_cancel();
    return;
  }
  if (no_one_num < 2) return;
  game_array4.assign(3, 0.0);
  game_array4[1] = no;
  inchoose = 1;
  mark_row(wood_pan_red_mc0, row);
}

void game_root::dna_control_cancel() {
  dis_ok_cancel();
  tear_down_board();
  // The list again as from the menu: same page, same order, no parent held.
  order_decide_dna_2();
}

void game_root::dna_control_ok() {
  play_effect(ok_sound);
  dis_ok_cancel();
  sp_a3->set_position(0, 0);
  phase_num_2 = 512;
  mutation_rate = 10;
  tear_down_board();

  varden_monster* p1 = record_of(*this, scratch_at(game_array4, 1));
  varden_monster* p2 = record_of(*this, scratch_at(game_array4, 2));
  if (!p1 || !p2) {
    phase_five_1();
    return;
  }
  // The draws: the eighteen ability rolls, candidate 3's race and its talent.
  const auto c = breeding_candidates(*this, *this, random, *p1, *p2, dna_combine(p1->sortt, p2->sortt));
  mutation_rate = breeding_mutation_rate(*this, *p1, *p2);
  for (varden_monster* p : {p1, p2}) {
    p->dna_control = 1;
    p->dna_times = 2;
  }
  if (phase_5_times.size() < 2) phase_5_times.resize(8, 0);
  phase_5_times[1] += 1;
  for (std::size_t k = 0; k < 3; ++k) {
    const double n = static_cast<double>(k + 1);
    *candidate_row(*this, n) = {0.0, candidate_base(*this, n) - c[k].rate, c[k].abi[0], c[k].abi[1], c[k].abi[2],
                                c[k].salary, c[k].race, c[k].talent};
  }
  wood_pan_num = 7;
  make_board_pan(7);
  make_board_data_set_dna();
  make_board_showdata_dna();
  show_dp_stepper(sp_a3, 300, 200);
  save_game();
}

// --- The candidate board ----------------------------------------------------

void game_root::dna_choose(const platform::event& e) {
  if (phase_num_2 != 512) return;
  const int n = row_digit(e);
  if (n < 1 || n > 3) return;
  unbind_board();
  unbind_dp_stepper();
  lock_num_1 = n;
  mark_row(wood_pan_red_mc0, n);
  show_dna_box(text_ok_not);
  ok_cancel();
  btn_ok_mc3->bind(event_kind::tap, "dna_choose_ok", root_handler(*this, &game_root::dna_choose_ok));
  btn_cancel_mc0->bind(event_kind::tap, "dna_choose_cancel", root_handler(*this, &game_root::dna_choose_cancel));
}

void game_root::close_candidate_box() {
  btn_ok_mc3->unbind(event_kind::tap, "dna_choose_ok");
  btn_cancel_mc0->unbind(event_kind::tap, "dna_choose_cancel");
  wood_pan_red_mc0->remove_from_parent();
  sp_a5->remove_all_children();
}

void game_root::dna_choose_cancel() {
  play_effect(cancel_sound);
  close_candidate_box();
  // The heads and fresh row covers again; the stake and the rates stay.
  unbind_board();
  sp_a3->remove_all_children();
  make_board_pan(7);
  make_board_data_set_dna();
  make_board_showdata_dna();
  show_dp_stepper(sp_a3, 300, 200, false);
}

void game_root::dna_choose_ok() {
  play_effect(ok_sound);
  close_candidate_box();
  const double n = lock_num_1;
  const scratch_list* row = candidate_row(*this, n);
  if (!row) return;
  const double rate = candidate_base(*this, n) - scratch_at(*row, 1);
  // The breeding's one roll: it succeeds at or below the rate shown.
  const int roll = random.roll100();
  if (roll <= rate) {
    const double race = scratch_at(*row, 6);
    varden_monster m = player_staff_of_race(*this, race);
    m.namee = "Unknow";
    m.org_abi_1 = m.abi_1 = scratch_at(*row, 2);
    m.org_abi_2 = m.abi_2 = scratch_at(*row, 3);
    m.org_abi_3 = m.abi_3 = scratch_at(*row, 4);
    m.salary = scratch_at(*row, 5);
    m.talent_1 = scratch_at(*row, 7);
    m.talent_2 = 0;
    join_player_staff(*this, m);
    play_effect(happen_sound);
    // Candidate 3's race is found with its recipe when it is neither parent's,
    // whichever candidate was bred.
    const double race3 = scratch_at(game_array7, 6);
    if (race3 != scratch_at(game_array5, 6) && race3 != scratch_at(game_array6, 6) && race3 >= 1 &&
        race3 < static_cast<double>(sortt_data.size()) && race3 == std::floor(race3)) {
      auto& r = sortt_data[static_cast<std::size_t>(race3)];
      if (r.size() > 10) r[9] = r[10] = 1;
    }
    show_dna_box(text_dna_combine_succeed);
    btn_ok_mc1->bind(event_kind::tap, "dna_combine_succeed", root_handler(*this, &game_root::dna_combine_succeed));
  } else {
    play_effect(surprise_sound);
    show_dna_box(text_dna_combine_fail);
    btn_ok_mc1->bind(event_kind::tap, "dna_combine_fail", root_handler(*this, &game_root::dna_combine_fail));
  }
  btn_ok_mc1->set_position(message_box_mc4->x() + message_box_mc4->width() - btn_ok_mc1->width() - 20,
                           message_box_mc4->y() + message_box_mc4->height() - btn_ok_mc1->height() - 10);
  sp_a5->add_child(btn_ok_mc1);
  save_game();
}

void game_root::dna_combine_succeed() {
  btn_ok_mc1->unbind(event_kind::tap, "dna_combine_succeed");
  sp_a3->remove_all_children();
  sp_a5->remove_all_children();
  talent_race_change_1();
}

void game_root::dna_combine_fail() {
  btn_ok_mc1->unbind(event_kind::tap, "dna_combine_fail");
  sp_a3->remove_all_children();
  sp_a5->remove_all_children();
  phase_five_1();
}
