// The side lists: the player's staff in the board order, the enemy's and
// those marked to leave in record order.
#include <algorithm>
#include <cmath>
#include <variant>

#include "core/game_root.hpp"
#include "core/value_pair.hpp"

namespace {

double sort_value(const varden_monster& m, double key) {
  switch (static_cast<int>(key)) {
    case 1: return pair_value(m.army_num_a, m.army_num_b);
    case 2: return m.org_abi_1;
    case 3: return m.org_abi_2;
    case 4: return m.org_abi_3;
    case 5: return m.salary;
    case 6: return m.po;
    case 7: return m.talent_1;
    case 8: return m.sortt;
    default: return m.no;
  }
}

}  // namespace

void game_root::employees_count() {
  no_zero_arr.assign(1, 0);
  no_one_arr.assign(1, 0);
  no_two_arr.assign(1, 0);
  no_zero_num = no_one_num = no_two_num = 0;
  std::vector<double> mine;
  const auto n = std::min<std::size_t>(static_cast<std::size_t>(std::max(0.0, employees_num)),
                                       employees.empty() ? 0 : employees.size() - 1);
  for (std::size_t i = 1; i <= n; ++i) {
    const auto& m = employees[i];
    if (m.who == 0) {
      no_zero_arr.push_back(m.no);
      ++no_zero_num;
    } else if (m.who == 1) {
      mine.push_back(m.no);
    } else if (m.who == 2) {
      no_two_arr.push_back(m.no);
      ++no_two_num;
    }
  }
  const int key = static_cast<int>(sorting_num);
  const bool high_first_keys = key == 0 || key >= 6;
  const bool reverse = high_first_keys ? ranking_rule == 1 : ranking_rule == 0;
  auto order = [&](std::vector<double>& list) {
    auto value_of = [&](double no) {
      const auto i = static_cast<std::size_t>(no);
      return i < employees.size() ? sort_value(employees[i], sorting_num) : 0.0;
    };
    std::stable_sort(list.begin(), list.end(), [&](double a, double b) { return value_of(a) < value_of(b); });
    if (reverse) std::reverse(list.begin(), list.end());
  };
  order(mine);
  no_one_num = static_cast<double>(mine.size());
  no_one_arr.insert(no_one_arr.end(), mine.begin(), mine.end());
  if (phase_num_2 == 430 && battle_no_one_num > 0) {
    const auto count = std::min<std::size_t>(static_cast<std::size_t>(battle_no_one_num),
                                             battle_no_one_arr.empty() ? 0 : battle_no_one_arr.size() - 1);
    std::vector<double> battle(battle_no_one_arr.begin() + 1, battle_no_one_arr.begin() + 1 + count);
    order(battle);
    std::copy(battle.begin(), battle.end(), battle_no_one_arr.begin() + 1);
  }
}

namespace {

// The sort key that a header selects, or 0 for a header that selects none.
int key_of_header(const std::string& code) {
  static const char* const headers[] = {"", "re04", "re05", "re06", "re07", "re08", "re09", "re11", "re10"};
  for (int k = 1; k <= 8; ++k)
    if (code == headers[k]) return k;
  return 0;
}

}  // namespace

void game_root::get_sorting_num(const platform::event& e) {
  const platform::display_object* touched = e.current ? e.current : e.target;
  const std::string code = touched ? touched->name().substr(0, 4) : std::string{};
  tear_down_board();
  const int key = key_of_header(code);
  if (key != 0) {
    if (key == static_cast<int>(sorting_num)) ranking_rule = ranking_rule == 1 ? 0 : 1;
    sorting_num = key;
  }
  employees_count();
  // The board of the screen code again, on the same page, with the breeding
  // board's first parent marked where the new order puts it; nothing is saved.
  rebuild_staff_board();
}
