#pragma once
// What the row handlers of the phase-five boards read back from a touched
// cover's name, and the records those rows stand for. A saved list may hold
// anything, so every number is checked before it indexes.
#include <cmath>
#include <string>

#include "core/game_root.hpp"
#include "core/value_pair.hpp"

namespace staff_rows {

// The digit of a row cover's name "emp[r]", "hir[r]" or "dna[r]" (its fifth
// character); 0 for any other name.
inline int row_digit(const platform::event& e) {
  if (!e.target) return 0;
  const std::string& n = e.target->name();
  if (n.size() < 6 || n[4] < '1' || n[4] > '9') return 0;
  return n[4] - '0';
}

// The row 1 to 10 of a talent list's cover "tal[NNN]"; 0 for any other name.
inline int talent_row(const platform::event& e) {
  if (!e.target) return 0;
  const std::string& n = e.target->name();
  if (n.size() < 8 || n.compare(0, 4, "tal[") != 0 || n[7] != ']') return 0;
  int row = 0;
  for (int k = 4; k < 7; ++k) {
    if (n[k] < '0' || n[k] > '9') return 0;
    row = row * 10 + (n[k] - '0');
  }
  return row >= 1 && row <= 10 ? row : 0;
}

// The record of a staff number, or null.
inline varden_monster* record_of(game_root& r, double no) {
  if (!(no >= 1 && no < static_cast<double>(r.employees.size())) || no != std::floor(no)) return nullptr;
  return &r.employees[static_cast<std::size_t>(no)];
}

// The staff number shown in row 1 to 7 of page `page` of a staff board
// (entry (page - 1) x 7 + row of no_one_arr); 0 when the row holds nobody.
inline double staff_no_of_row(const game_root& r, double page, double row) {
  const double entry = (page - 1) * 7 + row;
  if (!(row >= 1 && row <= 7 && entry >= 1 && entry <= r.no_one_num)) return 0;
  if (entry >= static_cast<double>(r.no_one_arr.size())) return 0;
  const double no = r.no_one_arr[static_cast<std::size_t>(entry)];
  return std::isfinite(no) ? no : 0;
}

// The talent at list position p (1 to 150) of the talent book order; 0 for none.
inline double talent_at_place(const game_root& r, double p) {
  if (!(p >= 1 && p < static_cast<double>(r.talent_list_app.size())) || p != std::floor(p)) return 0;
  const double t = r.talent_list_app[static_cast<std::size_t>(p)].no;
  return t >= 1 && t < static_cast<double>(r.talent_list.size()) && t == std::floor(t) ? t : 0;
}

// The rank of talent t, 0 for none.
inline double rank_of(const game_root& r, double t) {
  if (!(t >= 1 && t < static_cast<double>(r.talent_list.size())) || t != std::floor(t)) return 0;
  return r.talent_list[static_cast<std::size_t>(t)].rank;
}

// The talent stock of talent t (value of talent_arr_a/talent_arr_b).
inline double talent_stock(const game_root& r, double t) {
  if (!(t >= 1 && t <= 150) || t != std::floor(t)) return 0;
  const auto i = static_cast<std::size_t>(t);
  return pair_value(list_at(r.talent_arr_a, i), list_at(r.talent_arr_b, i));
}

// The stock of talent t changes by n (a gain above 0, a use below).
inline void change_talent_stock(game_root& r, double t, double n) {
  if (!(t >= 1 && t <= 150) || t != std::floor(t)) return;
  const auto i = static_cast<std::size_t>(t);
  if (r.talent_arr_a.size() <= i) r.talent_arr_a.resize(i + 1, 10);
  if (r.talent_arr_b.size() <= i) r.talent_arr_b.resize(i + 1, 10);
  pair_gain(r.talent_arr_b[i], n);
}

}  // namespace staff_rows
