// Talent giving (551, then 552) and extraction (561). A gift is saved at its
// OK before the 1.5 s wait with nothing yet changed, so a game closed then has
// not given anything; at the tick the DP is paid, the roll drawn and the staff
// member's talent changed, then saved. Extraction moves a staff member's
// talent into the stock for nothing.
#include <cmath>
#include <string>

#include "core/root_handler.hpp"
#include "core/game_root.hpp"
#include "core/value_pair.hpp"
#include "staff/staff_rows.hpp"
#include "staff/workshop_rules.hpp"

namespace {

using platform::event_kind;
using staff_rows::record_of;
using staff_rows::row_digit;
using staff_rows::staff_no_of_row;
using staff_rows::talent_at_place;

// The name's cell is as wide as the newborn's on its reveal, so that the longest name stands whole in it.
constexpr double give_row_x[] = {0, 180}, give_row_width[] = {180, 150};
constexpr double give_row_ok_x = 570, give_row_y = 200;

}  // namespace

// The staff member chosen on the give or extraction list (page lock_num_1, row lock_num_2).
varden_monster* game_root::workshop_staff() {
  return record_of(*this, staff_no_of_row(*this, lock_num_1, lock_num_2));
}

// --- Giving ------------------------------------------------------------------

void game_root::talent_give_act(const platform::event& e) {
  if (phase_num_2 != 551) return;
  const int row = row_digit(e);
  if (!record_of(*this, staff_no_of_row(*this, page_num, row))) return;
  play_effect(ok_sound);
  phase_num_2 = 552;
  lock_num_1 = page_num;
  lock_num_2 = row;
  remove_list_cancel();
  tear_down_board();
  sp_a3->set_position(0, 0);
  show_give_talents();
}

// The talent list of giving on the page last shown in any talent list, with
// its arrows and its CANCEL back to the give list.
void game_root::show_give_talents() {
  make_board_pan(10);
  make_board_data_set_dna();
  make_board_showdata_dna();
  show_talent_list_arrows();
  show_move_arrow_r();
  btn_cancel_mc1->set_position(690, 2);
  sp_a10->add_child(btn_cancel_mc1);
  btn_cancel_mc1->bind(event_kind::tap, "cancel_choose_talent", root_handler(*this, &game_root::cancel_choose_talent));
}

void game_root::remove_give_talent_controls() {
  remove_page_arrows();
  btn_cancel_mc1->unbind(event_kind::tap, "cancel_choose_talent");
  btn_cancel_mc1->remove_from_parent();
}

void game_root::cancel_choose_talent() {
  if (phase_num_2 != 552) return;
  play_effect(cancel_sound);
  remove_give_talent_controls();
  tear_down_board();
  sp_a3->set_position(0, 0);
  // The give list again on its page, nobody chosen.
  order_decide_dna_2();
}

void game_root::talent_give_act_2(const platform::event& e) {
  if (phase_num_2 != 552) return;
  const int row = staff_rows::talent_row(e);
  if (row == 0) return;
  const double g = talent_at_place(*this, (talent_page_num - 1) * 10 + row);
  if (g == 0 || talent_list[static_cast<std::size_t>(g)].yn != 1) return;
  play_effect(ok_sound);
  if (!(staff_rows::talent_stock(*this, g) >= 1)) {
    show_message("st08");
    return;
  }
  c_d = row;
  unbind_board();
  remove_give_talent_controls();
  dis_move_arrows();
  mark_row(wood_pan_red_mc0, row);
  show_dna_box(text_ok_not + "  " + text_need_1_dp);
  ok_cancel();
}

void game_root::talent_give_cancel() {
  if (phase_num_2 != 552) return;
  play_effect(cancel_sound);
  dis_ok_cancel();  // at 552 it also empties the layers
  tear_down_board();
  show_give_talents();
}

void game_root::talent_give_ok() {
  if (phase_num_2 != 552) return;
  play_effect(ok_sound);
  if (pair_value(devilpower_num_a, devilpower_num_b) <= 0) {
    show_message("st00");
    return;
  }
  const varden_monster* m = workshop_staff();
  if (!m) return;
  dis_ok_cancel();
  tear_down_board();
  sp_a3->set_position(0, 0);
  const std::string texts[] = {m->namee, get_talent_text(m->talent_1)};
  show_sum_row(std::vector<std::string>(std::begin(texts), std::end(texts)),
               std::vector<double>(std::begin(give_row_x), std::end(give_row_x)),
               std::vector<double>(std::begin(give_row_width), std::end(give_row_width)), true);
  if (!sum_row_cells.empty()) sum_row_cells[0]->set_shrink_to_width(narrowest_name_size);
  // Saved with the stock, the staff and DP as they were: a reload has given nothing.
  save_game();
  start_timer15("talent_give_change", &game_root::talent_give_change);
}

void game_root::talent_give_change() {
  stop_timer15("talent_give_change");
  play_effect(happen_sound);
  varden_monster* m = workshop_staff();
  const double g = talent_at_place(*this, (talent_page_num - 1) * 10 + c_d);
  if (!m || g == 0) {
    // Nobody to give to (the record has gone): back to the menu, nothing changed.
    close_sum_row();
    phase_five_1();
    return;
  }
  const double c = m->talent_1 >= 1 && m->talent_1 <= 150 ? m->talent_1 : 0;
  success_rate_a = 10;
  success_rate_b = workshop_rate_b(staff_rows::rank_of(*this, c), staff_rows::rank_of(*this, g));
  success_rate = pair_value(success_rate_a, success_rate_b);
  pair_cost(devilpower_num_b, 1);
  show_devilpower();
  // The gift's one roll.
  const int roll = random.roll100();
  bool recipe = false;
  double result = g;
  if (roll <= success_rate) {
    result = combine_talent_1(g, c);
    recipe = combine_yn == 1;
  }
  // The former talent is gone in every outcome; it does not go to the stock.
  m->talent_1 = result;
  staff_rows::change_talent_stock(*this, g, -1);
  if (recipe) {
    auto& tal = talent_list[static_cast<std::size_t>(result)];
    tal.yn = 1;
    tal.know = 1;
  }
  if (sum_row_cells.size() >= 2) sum_row_cells[1]->set_text(get_talent_text(result));
  btn_ok_mc1->set_position(give_row_ok_x, give_row_y);
  if (sum_row) sum_row->add_child(btn_ok_mc1);
  btn_ok_mc1->bind(event_kind::tap, "talent_give_change_ok", root_handler(*this, &game_root::talent_give_change_ok));
  save_game();
}

void game_root::talent_give_change_ok() {
  btn_ok_mc1->unbind(event_kind::tap, "talent_give_change_ok");
  play_effect(ok_sound);
  close_sum_row();
  sp_a3->remove_all_children();
  phase_five_1();
}

// --- Extraction --------------------------------------------------------------

void game_root::talent_extract_act(const platform::event& e) {
  if (phase_num_2 != 561) return;
  const int row = row_digit(e);
  const varden_monster* m = record_of(*this, staff_no_of_row(*this, page_num, row));
  if (!m || !(m->talent_1 >= 1 && m->talent_1 <= 150)) return;
  // No sound on the pick.
  lock_num_1 = page_num;
  lock_num_2 = row;
  hold_staff_row(row, text_extract_dsc);
}

void game_root::extract_ok() {
  if (phase_num_2 != 561) return;
  play_effect(happen_sound);
  dis_ok_cancel();
  varden_monster* m = workshop_staff();
  if (m && m->talent_1 >= 1 && m->talent_1 <= 150 && m->talent_1 == std::floor(m->talent_1)) {
    staff_rows::change_talent_stock(*this, m->talent_1, 1);
    // The standing order stays as it was.
    m->talent_1 = 0;
    save_game();
  }
  tear_down_board();
  order_decide_dna_2();
}

void game_root::extract_cancel() {
  if (phase_num_2 != 561) return;
  play_effect(cancel_sound);
  dis_ok_cancel();
  tear_down_board();
  order_decide_dna_2();
}
