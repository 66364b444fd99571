// Equipment research, the first result step of the command phase (220): every
// researcher of the player's raises the armed technology, and a one-row report
// shows it before and after.
#include <algorithm>
#include <cmath>

#include "core/game_root.hpp"
#include "core/value_pair.hpp"
#include "economy/weekly_orders.hpp"

namespace {

constexpr double research_order = 4;

bool researches(const game_state& s, const varden_monster& m) {
  return order_is(s, m, research_order, talent_rules::cheaper_research) ||
         talent_matches(order_talent(s, m), talent_rules::stronger_research);
}

// The technology one researcher adds: ceil(fighting / 20), or with the
// stronger order ceil((100 + m) / 100 x (fighting / 20)); never below 0.
double research_gain(const game_state& s, const varden_monster& m) {
  const varden_talent& t = order_talent(s, m);
  double gain = 0;
  if (talent_matches(t, talent_rules::stronger_research)) {
    gain = std::ceil((100 + t.sortt_6) / 100 * (m.abi_2 / 20));
  } else {
    gain = std::ceil(m.abi_2 / 20);
  }
  return std::max(gain, 0.0);
}

}  // namespace

void game_root::phase_two_2() {
  report_yn = 0;
  for (varden_monster* m : player_staff_in_list_order(*this)) {
    if (researches(*this, *m)) report_yn = 1;
  }
  if (report_yn == 0) {
    phase_two_3();  // it sets its own code; nothing is saved here
    return;
  }
  wood_pan_num = 1;
  sp_a3->set_position(0, 0);
  report_strip(true, report_row_y(1));
  report_strip(false, report_row_y(2));
  make_board_data_report_set();
  make_board_report_showdata();
  report_show(report_kind::research, "equ_tech_check_ok", [this] { equ_tech_check_ok(); });
}

void game_root::make_board_data_report_set() {
  equ_tech_old = pair_value(equ_tech_a, equ_tech_b);
  for (varden_monster* m : player_staff_in_list_order(*this)) {
    if (researches(*this, *m)) pair_gain(equ_tech_b, research_gain(*this, *m));
  }
  equ_tech_new = pair_value(equ_tech_a, equ_tech_b);

  data_num = 1;
  data_x = {0, report_width};
  data_arr.assign(2, std::vector<std::string>(2));
  data_arr[0][1] = city_armed_technology;
  data_arr[1][1] = research_before_after(equ_tech_old, equ_tech_new);
}

void game_root::make_board_report_showdata() {
  constexpr double cell_height = 40;
  for (int row = 0; row <= 1; ++row) {
    report_cell(data_arr[row][1], data_x[0], report_row_y(row + 1), data_x[1] - data_x[0], cell_height,
                platform::align::center);
  }
}

void game_root::equ_tech_check_ok() {
  report_close(report_kind::research);
  phase_two_3();
}
