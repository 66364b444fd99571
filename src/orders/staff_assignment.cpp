// The staff boards of the phase-four orders: a row touch gives a staff member
// the move, scout or battle order for the chosen city or takes it back; the
// battle order holds at most ten staff, each with troops, all against the
// week's one target. OK goes back to the menu, Cancel to the city choice.
#include <cmath>
#include <cstddef>

#include "core/game_root.hpp"
#include "core/value_pair.hpp"
#include "orders/top_bar_buttons.hpp"

namespace {

using namespace orders;

// The row k (1 to 7) of the touched cover "emp[k]", or 0.
std::size_t row_of(const platform::event& e) {
  const platform::display_object* cover = e.current ? e.current : e.target;
  if (!cover) return 0;
  const std::string& name = cover->name();
  if (name.size() < 6 || name.compare(0, 4, "emp[") != 0 || name[4] < '1' || name[4] > '7') return 0;
  return static_cast<std::size_t>(name[4] - '0');
}

// The staff record of entry (page - 1) x 7 + k of a list counted from 1 with
// `count` entries, or null.
varden_monster* staff_of(game_root& r, const std::vector<double>& list, double count, std::size_t k) {
  const double entry = (r.page_num - 1) * 7 + static_cast<double>(k);
  if (!(entry >= 1) || entry > count || entry >= static_cast<double>(list.size())) return nullptr;
  const double no = list[static_cast<std::size_t>(entry)];
  if (!(no >= 1) || no != std::floor(no) || no >= static_cast<double>(r.employees.size())) return nullptr;
  return &r.employees[static_cast<std::size_t>(no)];
}

// Writes the order and target cells of page row k again from the record.
void rewrite_cells(game_root& r, std::size_t k, const varden_monster& m) {
  if (k >= r.board_cell_arr.size() || r.board_cell_arr[k].size() < 4) return;
  const text_ptr& order = r.board_cell_arr[k][2];
  const text_ptr& target = r.board_cell_arr[k][3];
  if (order) {
    order->set_format(r.textfo24_whi);
    order->set_text(r.get_battle_act_text(m.battle_action));
  }
  if (target) {
    target->set_format(r.textfo24_whi);
    target->set_text(m.targett == -1 ? std::string{} : r.city_name(m.targett));
  }
  r.keep_board_column_size(2);
  r.keep_board_column_size(3);
}

void close_board(game_root& r) {
  take_button(r.btn_ok_mc3, "choose_ok");
  take_button(r.btn_cancel_mc0, "choose_cancel");
  // The header, row and talent handlers, the page buttons and the arrows, and sp_a3 to sp_a5.
  r.tear_down_board();
  r.sp_a3->set_position(0, 0);
  r.choose_city_num = 0;
}

}  // namespace

std::string game_root::get_battle_act_text(double code) const {
  if (code == 1) return text_move;
  if (code == 2) return text_scout;
  if (code == 3) return text_battle;
  return {};
}

void game_root::choose_employees(const platform::event& e) {
  if (phase_num_2 != 410 && phase_num_2 != 420) return;
  const std::size_t k = row_of(e);
  varden_monster* m = k ? staff_of(*this, no_one_arr, no_one_num, k) : nullptr;
  if (!m) return;
  if (m->battle_action == order_num && m->targett == choose_city_num) {
    m->battle_action = 0;
    m->targett = -1;
  } else if (m->po != choose_city_num) {
    if (m->battle_action == 3) count_num -= 1;
    m->battle_action = order_num;
    m->targett = choose_city_num;
  } else {
    return;  // it stands in the chosen city already
  }
  rewrite_cells(*this, k, *m);
}

void game_root::choose_employees_battle(const platform::event& e) {
  if (phase_num_2 != 430) return;
  const std::size_t k = row_of(e);
  varden_monster* m = k ? staff_of(*this, battle_no_one_arr, battle_no_one_num, k) : nullptr;
  if (!m) return;
  // The board's city is the week's target from the first touch of a row on, whatever follows.
  choose_battle_city_num_old = choose_battle_city_num;
  if (m->battle_action == 3 && m->targett == choose_battle_city_num) {
    m->battle_action = 0;
    m->targett = -1;
    count_num -= 1;
  } else if (m->po != choose_battle_city_num) {
    if (count_num >= max_battle_man) return show_message("st05");
    if (!(pair_value(m->army_num_a, m->army_num_b) > 0)) return show_message("st06");
    m->battle_action = 3;
    m->targett = choose_battle_city_num;
    count_num += 1;
  } else {
    return;
  }
  rewrite_cells(*this, k, *m);
}

void game_root::choose_ok() {
  play_effect(ok_sound);
  close_board(*this);
  save_game();
  phase_four_1();
}

void game_root::choose_cancel() {
  play_effect(cancel_sound);
  close_board(*this);
  // The orders given or taken back stay, and so does count_num; nothing is saved.
  order_decide_2();
}
