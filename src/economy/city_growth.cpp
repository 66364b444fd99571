// City growth, the second result step of the command phase (230): business,
// disaster prevention, mining, domination and wall grow in each city by the
// standing orders of the player's staff there, forced conscription costs the
// city domination, and a report shows each city's values before and after.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/game_root.hpp"
#include "core/value_pair.hpp"
#include "economy/weekly_orders.hpp"

namespace {

using number_list = std::vector<double> game_state::*;

// The five kinds a city grows in, in the order they are applied and shown.
struct growth_kind {
  number_list a, b;             // the city's value pair
  number_list before, after;    // the report's values by city
  number_list shown;            // the row flag by reported city
  double game_state::*worked;   // 1 when someone works on the kind this week
  std::string game_texts::*label;
  double plain;                 // the plain order that raises it
  talent_rule like_plain;       // the special order counted like it
  talent_rule stronger;         // the special order with the bonus
  double lowering_plain;        // domination: forced conscription takes 10
  talent_rule lowering;
  double c_weight, d_weight;    // the weighted sum of command and domestic ability
  bool bonus_on_quotient;       // business: the bonus multiplies d / 20, not the sum
};

const growth_kind growth_kinds[] = {
    {&game_state::po_busi_a, &game_state::po_busi_b, &game_state::po_busi_old, &game_state::po_busi_new,
     &game_state::report_city_1, &game_state::busi_yn, &game_texts::city_business, 1, talent_rules::cheaper_business,
     talent_rules::stronger_business, 0, {}, 0, 1, true},
    {&game_state::po_d_p_a, &game_state::po_d_p_b, &game_state::po_d_p_old, &game_state::po_d_p_new,
     &game_state::report_city_2, &game_state::d_p_yn, &game_texts::city_d_p, 2, {},
     talent_rules::stronger_disaster_prevention, 0, {}, 0.4, 0.6, false},
    {&game_state::po_mini_a, &game_state::po_mini_b, &game_state::po_mini_old, &game_state::po_mini_new,
     &game_state::report_city_3, &game_state::mini_yn, &game_texts::city_mining, 6, talent_rules::cheaper_mining,
     talent_rules::stronger_mining, 0, {}, 0.2, 0.8, false},
    {&game_state::po_domi_a, &game_state::po_domi_b, &game_state::po_domi_old, &game_state::po_domi_new,
     &game_state::report_city_4, &game_state::domi_yn, &game_texts::city_domination, 7, {},
     talent_rules::stronger_domination, 8, talent_rules::stronger_conscription, 0.3, 0.7, false},
    {&game_state::po_wall_a, &game_state::po_wall_b, &game_state::po_wall_old, &game_state::po_wall_new,
     &game_state::report_city_5, &game_state::wall_yn, &game_texts::text_city_wall, 9, talent_rules::cheaper_wall,
     talent_rules::stronger_wall, 0, {}, 0.3, 0.7, false},
};
constexpr int kind_count = static_cast<int>(std::size(growth_kinds));

constexpr double conscription_cost = 10;

bool raises(const game_state& s, const varden_monster& m, const growth_kind& k) {
  return order_is(s, m, k.plain, k.like_plain) || talent_matches(order_talent(s, m), k.stronger);
}

bool lowers(const game_state& s, const varden_monster& m, const growth_kind& k) {
  return k.lowering_plain != 0 && order_is(s, m, k.lowering_plain, k.lowering);
}

// The kind a staff member's order works on, or -1.
int kind_of(const game_state& s, const varden_monster& m) {
  for (int k = 0; k < kind_count; ++k) {
    if (raises(s, m, growth_kinds[k]) || lowers(s, m, growth_kinds[k])) return k;
  }
  return -1;
}

// What one staff member's order adds to the kind in its city, in the order
// the rule writes it: ceil(sum / 20), with the bonus ceil((100 + m) / 100 x
// sum / 20) (business: x (d / 20)); forced conscription takes 10. A raise
// never lowers the value (abilities below 0 after lasting injuries).
double growth_gain(const game_state& s, const varden_monster& m, const growth_kind& k) {
  if (lowers(s, m, k)) return -conscription_cost;
  const double sum = m.abi_1 * k.c_weight + m.abi_3 * k.d_weight;
  const varden_talent& t = order_talent(s, m);
  double gain = 0;
  if (talent_matches(t, k.stronger)) {
    const double factor = (100 + t.sortt_6) / 100;
    gain = k.bonus_on_quotient ? std::ceil(factor * (m.abi_3 / 20)) : std::ceil(factor * sum / 20);
  } else {
    gain = k.bonus_on_quotient ? std::ceil(m.abi_3 / 20) : std::ceil(sum / 20);
  }
  return std::max(gain, 0.0);
}

std::size_t entry(double i) { return static_cast<std::size_t>(i); }

}  // namespace

void game_root::phase_two_3() {
  phase_num_2 = 230;
  report_city.assign(1, unset_entry);
  report_city_num = 0;
  data_wood_pan_num = 0;
  for (const auto& k : growth_kinds) {
    (this->*k.shown).assign(1, 0);
    this->*k.worked = 0;
  }

  const auto staff = player_staff_in_list_order(*this);
  report_yn = 0;
  for (const varden_monster* m : staff) {
    if (kind_of(*this, *m) >= 0) report_yn = 1;
  }
  if (report_yn == 0) {
    phase_two_4();
    return;
  }
  sp_a3->set_position(0, 0);

  // The reported cities in the order their first working staff member stands
  // in the list, each with the rows of the kinds worked on there.
  for (const varden_monster* m : staff) {
    const int k = kind_of(*this, *m);
    const int city = staff_city(*this, *m);
    if (k < 0 || city < 0) continue;
    std::size_t e = 1;
    while (e <= entry(report_city_num) && report_city[e] != city) ++e;
    if (e > entry(report_city_num)) {
      report_city_num += 1;
      list_put(report_city, e, city);
      for (const auto& kind : growth_kinds) list_put(this->*kind.shown, e, 0);
      data_wood_pan_num += 1;  // the city's heading
    }
    std::vector<double>& shown = this->*growth_kinds[k].shown;
    if (shown[e] == 0) {
      shown[e] = 1;
      data_wood_pan_num += 1;
    }
    this->*growth_kinds[k].worked = 1;
  }

  count_busi();
  count_d_p();
  count_mini();
  count_domi();
  count_wall();

  int row = 1;
  for (std::size_t e = 1; e <= entry(report_city_num); ++e) {
    const std::size_t city = entry(report_city[e]);
    report_two_column_row(row++, true, city < po_name->size() ? (*po_name)[city]->text() : "", "");
    for (const auto& k : growth_kinds) {
      if ((this->*k.shown)[e] != 1) continue;
      report_two_column_row(row++, false, this->*k.label,
                            report_before_after((this->*k.before)[city], (this->*k.after)[city]));
    }
  }
  report_show(report_kind::growth, "city_grow_check_ok", [this] { city_grow_check_ok(); });
}

void game_root::count_growth_kind(int kind) {
  const growth_kind& k = growth_kinds[kind];
  if (this->*k.worked != 1) return;
  const auto staff = player_staff_in_list_order(*this);
  for (std::size_t e = 1; e <= entry(report_city_num); ++e) {
    const int city = static_cast<int>(report_city[e]);
    const auto c = entry(city);
    double& a = (this->*k.a)[c];
    double& b = (this->*k.b)[c];
    list_put(this->*k.before, c, pair_value(a, b));
    // Every gain of the city is added before the bounds are tested.
    for (const varden_monster* m : staff) {
      if (staff_city(*this, *m) == city && (raises(*this, *m, k) || lowers(*this, *m, k))) {
        pair_gain(b, growth_gain(*this, *m, k));
      }
    }
    if (pair_value(a, b) > 100) {
      pair_set(a, b, 100, 1);
      for (varden_monster* m : staff) {
        if (staff_city(*this, *m) == city && (raises(*this, *m, k) || lowers(*this, *m, k))) m->action = 0;
      }
    }
    if (pair_value(a, b) < 0) pair_set(a, b, 0, 1);
    list_put(this->*k.after, c, pair_value(a, b));
  }
}

void game_root::count_busi() { count_growth_kind(0); }
void game_root::count_d_p() { count_growth_kind(1); }
void game_root::count_mini() { count_growth_kind(2); }
void game_root::count_domi() { count_growth_kind(3); }
void game_root::count_wall() { count_growth_kind(4); }

void game_root::city_grow_check_ok() {
  report_close(report_kind::growth);
  phase_two_4();
}
