#pragma once
// Staff records for tests, joined to the list the way the game joins one, and
// the two currencies each read as one number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/game_state.hpp"
#include "core/roster.hpp"
#include "core/value_pair.hpp"

namespace test_support {

inline double dc(const game_state& s) { return pair_value(s.devilcoin_num_a, s.devilcoin_num_b); }
inline double dp(const game_state& s) { return pair_value(s.devilpower_num_a, s.devilpower_num_b); }

// A record of side `who` standing in `city`, of a race the load accepts; the
// caller sets what else it needs before the record joins.
inline varden_monster staff_record(double who, double city, double race = 2) {
  varden_monster m;
  m.who = who;
  m.po = city;
  m.sortt = race;
  return m;
}

// The record joins as the last record, as the game joins one, and every
// count stays in step: a player's record (side 1) through the game's own
// join_player_staff (the next number, the end of no_one_arr, counted in
// po_man of its city, its talent marked seen); any other side's appended as
// the enemy's forces are (numbered by its index), at the end of its side's
// list with that list's count and counted in po_man of its city. A record
// without a name is named "Staff <number>". Returns the record in the list.
inline varden_monster& join_staff(game_state& s, varden_monster m) {
  if (s.employees.empty()) s.employees.emplace_back();  // the blank record 0
  if (m.namee.empty()) m.namee = "Staff " + std::to_string(static_cast<long>(s.no_num + 1));
  if (m.who == 1) {
    join_player_staff(s, m);
  } else {
    m.no = static_cast<int32_t>(s.employees.size());
    s.employees.push_back(m);
    s.employees_num = s.no_num = static_cast<double>(s.employees.size() - 1);
    if (m.who == 0 || m.who == 2) {
      auto& list = m.who == 0 ? s.no_zero_arr : s.no_two_arr;
      double& count = m.who == 0 ? s.no_zero_num : s.no_two_num;
      count += 1;
      list_put(list, static_cast<std::size_t>(count), m.no);
    }
    if (m.po >= 0 && m.po == std::floor(m.po) && m.po <= 1000) {
      const auto city = static_cast<std::size_t>(m.po);
      if (s.po_man.size() <= city) s.po_man.resize(city + 1, 0);
      s.po_man[city] += 1;
    }
  }
  return s.employees[static_cast<std::size_t>(s.employees_num)];
}

}  // namespace test_support
