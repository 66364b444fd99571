// The summary panel beside the page selector: one side's DC, the tax its
// cities yield, the troops and salaries of all its staff and its equipment
// technology; outside the scout view the player's, in the scout view the
// scouted city's owner's. It also puts up the sideways arrows.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/root_handler.hpp"
#include "core/game_root.hpp"
#include "core/value_pair.hpp"

namespace {

constexpr double panel_x = 500, panel_y = 303;
constexpr double figure_dx = 155, figure_dy = 35, figure_width = 140, figure_height = 35;

std::string figure_text(double v) {
  if (!std::isfinite(v)) return "";
  return std::to_string(static_cast<long long>(std::llround(v)));
}

}  // namespace

void game_root::r_menu_add() {
  if (sp_a3->x() != 0) {
    move_arrow_l_mc->set_position(0, 130);
    sp_a5->add_child(move_arrow_l_mc);
    move_arrow_l_mc->bind(platform::event_kind::press, "arrow_l_act", root_handler(*this, &game_root::arrow_l_act));
  }
  show_move_arrow_r();

  r_menu_mc0->set_position(panel_x, panel_y);
  sp_a5->add_child(r_menu_mc0);

  // The side: the player, or in the scout view the owner of the scouted city.
  bool enemy = false;
  if (scout_mode == 1 && scout_po_num >= 0 && scout_po_num <= po_num)
    enemy = list_at(po_stat, static_cast<std::size_t>(scout_po_num)) == 2;
  const double side = enemy ? 2 : 1;

  devilcoin_num = enemy ? pair_value(enemy2_devilcoin_num_a, enemy2_devilcoin_num_b)
                        : pair_value(devilcoin_num_a, devilcoin_num_b);

  po_tax_total = 0;
  for (std::size_t c = 0; c <= static_cast<std::size_t>(po_num) && c < po_stat.size(); ++c) {
    if (po_stat[c] != side) continue;
    const double tax = pair_value(list_at(po_busi_a, c), list_at(po_busi_b, c)) * tax_multi;
    list_put(po_tax, c, tax);
    po_tax_total += tax;
  }

  army_num_total = 0;
  monster_salary_total = 0;
  const auto& list = enemy ? no_two_arr : no_one_arr;
  const double count = enemy ? no_two_num : no_one_num;
  for (std::size_t i = 1; i <= static_cast<std::size_t>(std::max(0.0, count)) && i < list.size(); ++i) {
    const double no = list[i];
    if (!(no >= 1) || no >= static_cast<double>(employees.size())) continue;
    const auto& m = employees[static_cast<std::size_t>(no)];
    army_num_total += pair_value(m.army_num_a, m.army_num_b);
    monster_salary_total += m.salary;
  }

  const double tech = enemy ? pair_value(equ_tech_enemy_a, equ_tech_enemy_b) : pair_value(equ_tech_a, equ_tech_b);

  const text_ptr* fields[] = {&devilcoin_text0, &tax_text0, &army_num_text0, &monster_salary_text0, &equ_tech_text0};
  const double figures[] = {devilcoin_num, po_tax_total, army_num_total, monster_salary_total, tech};
  for (int k = 0; k < 5; ++k) {
    auto& t = **fields[k];
    t.set_format(textfo30_bla);
    t.set_alignment_override(platform::align::right);
    t.set_selectable(false);
    t.set_size(figure_width, figure_height);
    t.set_position(panel_x + figure_dx, panel_y + figure_dy * k);
    t.set_text(figure_text(figures[k]));
    sp_a5->add_child(*fields[k]);
  }
}
