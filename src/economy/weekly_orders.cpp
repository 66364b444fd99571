// What the week's result steps read of the player's standing orders.
#include "economy/weekly_orders.hpp"

#include <cmath>
#include <cstddef>

std::vector<varden_monster*> player_staff_in_list_order(game_state& s) {
  std::vector<varden_monster*> out;
  if (!(s.no_one_num >= 1)) return out;
  for (std::size_t i = 1; i < s.no_one_arr.size() && static_cast<double>(i) <= s.no_one_num; ++i) {
    const double no = s.no_one_arr[i];
    // Checks range and wholeness before the cast. Unlike week_end::player_staff, this bounds the
    // number by the list's size alone and not by employees_num.
    if (!(no >= 1) || no != std::floor(no) || no >= static_cast<double>(s.employees.size())) continue;
    out.push_back(&s.employees[static_cast<std::size_t>(no)]);
  }
  return out;
}

const varden_talent& order_talent(const game_state& s, const varden_monster& m) {
  const varden_talent& t = talent_of(s.talent_list, m.action);
  // The category test keeps an action that names some other kind of talent from counting as an
  // order.
  return t.sortt_1 == talent_category::special_order ? t : blank_talent();
}

bool order_is(const game_state& s, const varden_monster& m, double code, const talent_rule& rule) {
  // Code 0 switches the plain test off; otherwise a staff member whose action is 0 would match it.
  if (code != 0 && m.action == code) return true;
  return talent_matches(order_talent(s, m), rule);
}

int staff_city(const game_state& s, const varden_monster& m) {
  if (!(m.po >= 0 && m.po <= s.po_num) || m.po != std::floor(m.po)) return -1;
  const auto c = static_cast<std::size_t>(m.po);
  // An index is returned only if all eleven lists reach it, so a caller may use it on each of them
  // without further checks.
  for (const auto* list : {&s.po_domi_a, &s.po_domi_b, &s.po_busi_a, &s.po_busi_b, &s.po_mini_a, &s.po_mini_b,
                           &s.po_d_p_a, &s.po_d_p_b, &s.po_wall_a, &s.po_wall_b, &s.po_man}) {
    if (c >= list->size()) return -1;
  }
  return static_cast<int>(c);
}
