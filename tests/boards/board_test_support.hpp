#pragma once
// A game with its texts loaded and nine staff of the player, and the steps
// that put one of the boards of phases 2 and 4 on the screen.
#include <memory>
#include <string>
#include <vector>

#include "flow/phase_test_support.hpp"
#include "flow/save_test_support.hpp"

namespace board_test {

using test_support::game_fixture;

struct staff_row {
  double troops, org_abi_1, abi_1, city, race, talent, salary;
};

// Staff 4 to 9 after the three leaders (troops 400, command 30, 20 and 15,
// city 0, races 1 to 3, talents 71 to 73, salary 0).
inline const std::vector<staff_row> six_more = {
    {1000, 50, 50, 48, 4, 7, 30},    // 4
    {200, 80, 40, 12, 8, 0, 10},     // 5: base command 80, current 40
    {700, 10, 10, 48, 10, 150, 50},  // 6
    {300, 25, 25, 5, 19, 42, 20},    // 7
    {1500, 60, 60, 30, 2, 0, 40},    // 8
    {50, 45, 45, 7, 13, 100, 60},    // 9
};

inline varden_monster& add_staff(game_root& r, const staff_row& s, double who = 1) {
  varden_monster& m = save_test::add_staff(r, s.race, who, s.city);
  m.army_num_a = 100;
  m.army_num_b = 100 - s.troops;
  m.org_abi_1 = s.org_abi_1;
  m.abi_1 = s.abi_1;
  m.org_abi_2 = m.abi_2 = 20;
  m.org_abi_3 = m.abi_3 = 20;
  m.talent_1 = s.talent;
  m.salary = s.salary;
  return m;
}

// Texts loaded, the three leaders and six more staff, the side lists counted
// (newest first, as a program that has just started orders them).
inline void nine_staff(game_fixture& g) {
  phase_test::ready(g);
  for (const auto& s : six_more) add_staff(*g.root, s);
  g.root->employees_count();
}

// Puts up the board of a screen code (phases 2 and 4) on the current page,
// without the page buttons and the summary panel; board 200 charges nothing.
inline void show_board(game_root& r, double code) {
  r.phase_num = code >= 400 ? 4 : 2;
  r.phase_num_2 = code;
  r.lock_num_3 = 1;
  r.wood_pan_num = 7;
  r.make_board_pan(7);
  r.make_board_data_set();
  r.make_board_showdata();
}

// The nodes of a layer with that name.
inline std::vector<std::shared_ptr<platform::display_object>> named(const platform::container& layer,
                                                                     const std::string& name) {
  std::vector<std::shared_ptr<platform::display_object>> out;
  for (const auto& c : layer.children())
    if (c->name() == name) out.push_back(c);
  return out;
}

// The column codes of the header covers, left to right.
inline std::vector<std::string> header_codes(const game_root& r) {
  std::vector<std::string> out;
  for (std::size_t k = 1; k < r.board_cover.size(); ++k) out.push_back(r.board_cover[k]->name());
  return out;
}

// The column widths from data_x.
inline std::vector<double> widths(const game_root& r) {
  std::vector<double> out;
  for (std::size_t k = 1; k < r.data_x.size(); ++k) out.push_back(r.data_x[k] - r.data_x[k - 1]);
  return out;
}

// The staff numbers of the player's list, entry 1 first.
inline std::vector<double> board_order(const game_root& r) {
  return std::vector<double>(r.no_one_arr.begin() + 1, r.no_one_arr.begin() + 1 + static_cast<long>(r.no_one_num));
}

// The text of a shown cell by row of the page and column.
inline std::string cell(const game_root& r, std::size_t row, std::size_t col) {
  return r.board_cell_arr.at(row).at(col)->text();
}

}  // namespace board_test
