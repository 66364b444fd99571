// Troop growth by forced conscription, the third result step of the command
// phase (240): every conscripting staff member of the player's raises its own
// troops up to its cap, and a report lists each one's troops before and after,
// city by city.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/game_root.hpp"
#include "core/value_pair.hpp"
#include "economy/weekly_orders.hpp"

namespace {

constexpr double conscription_order = 8;
constexpr double troop_cap = 10000;
constexpr double troop_base = 100;  // troops are written on base 100

bool conscripts(const game_state& s, const varden_monster& m) {
  return order_is(s, m, conscription_order, talent_rules::stronger_conscription);
}

// The troops one staff member gains, unrounded: (c x 0.5 + f x 0.3 + d x 0.2)
// x 5, with the bonus ((100 + m) / 100 x the sum) x 5; a city without
// domination left yields one soldier. Never below 0.
double conscription_gain(const game_state& s, const varden_monster& m, double domination) {
  if (domination == 0) return 1;
  if (!(domination > 0)) return 0;
  const double sum = m.abi_1 * 0.5 + m.abi_2 * 0.3 + m.abi_3 * 0.2;
  const varden_talent& t = order_talent(s, m);
  const double gain =
      talent_matches(t, talent_rules::stronger_conscription) ? ((100 + t.sortt_6) / 100 * sum) * 5 : sum * 5;
  return std::max(gain, 0.0);
}

// The staff member's own cap: 10,000, or 10,000 plus the magnitude of its own
// troop-cap talent.
double cap_of(const game_state& s, const varden_monster& m) {
  const varden_talent& own = talent_of(s.talent_list, m.talent_1);
  return talent_matches(own, talent_rules::troop_cap) ? troop_cap + own.sortt_6 : troop_cap;
}

}  // namespace

void game_root::phase_two_4() {
  phase_num_2 = 240;
  save_game();
  report_city.assign(1, unset_entry);
  report_city_num = 0;
  report_no_one_num = 0;
  data_wood_pan_num = 0;

  const auto staff = player_staff_in_list_order(*this);
  report_yn = 0;
  for (const varden_monster* m : staff) {
    if (conscripts(*this, *m)) report_yn = 1;
  }
  if (report_yn == 0) {
    phase_num_2 = 250;
    phase_two_5();
    return;
  }
  sp_a3->set_position(0, 0);

  struct staff_row {
    int city;
    std::string name;
    double before, after;
  };
  std::vector<staff_row> rows;
  for (varden_monster* m : staff) {
    const int city = staff_city(*this, *m);
    if (!conscripts(*this, *m) || city < 0) continue;
    const bool known = std::find(report_city.begin() + 1, report_city.end(), city) != report_city.end();
    if (!known) {
      report_city_num += 1;
      list_put(report_city, static_cast<std::size_t>(report_city_num), city);
      data_wood_pan_num += 1;
    }
    data_wood_pan_num += 1;
    report_no_one_num += 1;

    const auto c = static_cast<std::size_t>(city);
    const double before = pair_value(m->army_num_a, m->army_num_b);
    pair_gain(m->army_num_b, conscription_gain(*this, *m, pair_value(po_domi_a[c], po_domi_b[c])));
    m->army_num_b = std::ceil(m->army_num_b);
    const double cap = cap_of(*this, *m);
    if (pair_value(m->army_num_a, m->army_num_b) > cap) pair_set(m->army_num_a, m->army_num_b, cap, troop_base);
    rows.push_back({city, m->namee, before, std::ceil(pair_value(m->army_num_a, m->army_num_b))});
  }

  int k = 1;
  for (std::size_t e = 1; e <= static_cast<std::size_t>(report_city_num); ++e) {
    const int city = static_cast<int>(report_city[e]);
    const auto c = static_cast<std::size_t>(city);
    report_two_column_row(k++, true, c < po_name->size() ? (*po_name)[c]->text() : "", "", 500);
    for (const staff_row& r : rows) {
      if (r.city == city) report_two_column_row(k++, false, r.name, report_before_after(r.before, r.after));
    }
  }
  report_show(report_kind::troops, "army_grow_check_ok", [this] { army_grow_check_ok(); });
}

void game_root::army_grow_check_ok() {
  report_close(report_kind::troops);
  phase_two_5();
}
