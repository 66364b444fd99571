// Hiring (521, then 522 for the newcomer's reveal and naming) and firing
// (531). A hire is paid, made and saved before its reveal, so a reload keeps
// the newcomer with its drawn talent; a firing is saved after the renumbering.
#include <cmath>
#include <string>

#include "core/game_root.hpp"
#include "core/roster.hpp"
#include "core/value_pair.hpp"
#include "staff/staff_rows.hpp"
#include "staff/talent_draw.hpp"

namespace {

using staff_rows::row_digit;

// The race of hire-list row `row` of page `page`; 0 when the row shows none.
double hired_race(const game_root& r, double page, double row) {
  const double entry = (page - 1) * 7 + row;
  if (!(row >= 1 && row <= 7 && entry >= 1 && entry <= r.hire_staff_num)) return 0;
  if (entry >= static_cast<double>(r.hire_sortt_data.size())) return 0;
  const double race = r.hire_sortt_data[static_cast<std::size_t>(entry)];
  return race >= 1 && race < static_cast<double>(r.sortt_data.size()) && race == std::floor(race) &&
                 r.sortt_data[static_cast<std::size_t>(race)].size() > 16
             ? race
             : 0;
}

}  // namespace

// The list's controls stop answering and the row is marked under its box.
void game_root::hold_staff_row(int row, const std::string& box_text) {
  unbind_board();
  remove_list_cancel();
  dis_page_change_act();
  dis_move_arrows();
  mark_row(wood_pan_red_mc0, row);
  show_dna_box(box_text);
  ok_cancel();
}

// --- Hiring ------------------------------------------------------------------

void game_root::hire_act_1(const platform::event& e) {
  if (phase_num_2 != 521) return;
  const int row = row_digit(e);
  if (hired_race(*this, page_num, row) == 0) return;
  play_effect(ok_sound);
  lock_num_1 = page_num;
  lock_num_2 = row;
  hold_staff_row(row, text_ok_not + "  " + text_need_1_dp);
}

void game_root::hire_ok() {
  if (phase_num_2 != 521) return;
  play_effect(ok_sound);
  if (pair_value(devilpower_num_a, devilpower_num_b) <= 0) {
    show_message("st00");
    return;
  }
  const double race = hired_race(*this, lock_num_1, lock_num_2);
  if (race == 0) return;
  pair_cost(devilpower_num_b, 1);
  show_devilpower();
  dis_ok_cancel();
  phase_num_2 = 522;
  const auto& row = sortt_data[static_cast<std::size_t>(race)];
  varden_monster m = player_staff_of_race(*this, race);
  m.namee = get_sortt_text(race);
  m.org_abi_1 = m.abi_1 = row[2];
  m.org_abi_2 = m.abi_2 = row[3];
  m.org_abi_3 = m.abi_3 = row[4];
  m.salary = std::ceil((row[2] + row[3] + row[4]) / 3);
  // The hire's one draw: its talent by the race.
  m.talent_1 = giving_talent(*this, *this, random, race);
  // Seen talent, last in no_one_arr, counted at the castle.
  join_player_staff(*this, m);
  sortt_data[static_cast<std::size_t>(race)][9] = 1;
  if (phase_5_times.size() < 8) phase_5_times.resize(8, 0);
  phase_5_times[2] += 1;
  tear_down_board();
  save_game();
  talent_race_change_1();
}

void game_root::hire_cancel() {
  if (phase_num_2 != 521) return;
  play_effect(cancel_sound);
  dis_ok_cancel();
  tear_down_board();
  page_num = 1;
  order_decide_dna_2();
}

// --- Firing ------------------------------------------------------------------

void game_root::employees_fire_act(const platform::event& e) {
  if (phase_num_2 != 531) return;
  const int row = row_digit(e);
  const double no = staff_rows::staff_no_of_row(*this, page_num, row);
  if (!staff_rows::record_of(*this, no)) return;
  play_effect(ok_sound);
  if (no >= 1 && no <= 3) {
    show_message("st09");
    return;
  }
  lock_num_1 = page_num;
  lock_num_2 = row;
  hold_staff_row(row, text_fire_dsc);
}

void game_root::fire_ok() {
  if (phase_num_2 != 531) return;
  play_effect(ok_sound);
  const double no = staff_rows::staff_no_of_row(*this, lock_num_1, lock_num_2);
  if (staff_rows::record_of(*this, no) && no > 3) {
    del_num = 1;
    employees.erase(employees.begin() + static_cast<std::ptrdiff_t>(no));
    // Numbers, side lists (in record order) and the holders of positions 4 to 7 anew.
    re_no(*this);
    employees_po_count(*this);
    save_game();
  }
  tear_down_board();
  // Takes OK and CANCEL away and shows the fire list again on its page.
  dis_ok_cancel();
}

void game_root::fire_cancel() {
  if (phase_num_2 != 531) return;
  play_effect(cancel_sound);
  tear_down_board();
  dis_ok_cancel();
}
