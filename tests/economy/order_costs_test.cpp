/*
 * Checks order prices at three levels: get_act_cost on a game root, special_price on bare city
 * values, and charge_standing_orders paying for the whole staff list. The first test writes the
 * values of city 7 into the root and looks prices up by order code. The second needs no game and
 * feeds one talent record whose effect code changes. The third lets the charge write each order
 * and its price back into the staff records and take the money from the treasury pair.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/value_pair.hpp"
#include "economy/order_costs.hpp"
#include "flow/phase_test_support.hpp"

using namespace phase_test;

namespace {

// Talents of the catalogue: a cheaper business order (m 25), a cheaper wall
// order (m 20), a stronger conscription order, and one that is no special order.
constexpr double cheaper_business_25 = 140, cheaper_wall_20 = 94, stronger_conscription = 53, not_special = 108;

// City 7 with the values the rows need.
void set_city(game_root& r, double business, double dp, double mining, double domination, double wall) {
  // All five values are overwritten on each call, so rows can share one game without a price being
  // fed by the row before.
  pair_set(r.po_busi_a[7], r.po_busi_b[7], business, 1);
  pair_set(r.po_d_p_a[7], r.po_d_p_b[7], dp, 1);
  pair_set(r.po_mini_a[7], r.po_mini_b[7], mining, 1);
  pair_set(r.po_domi_a[7], r.po_domi_b[7], domination, 1);
  pair_set(r.po_wall_a[7], r.po_wall_b[7], wall, 1);
}

}  // namespace

TEST(OrderCosts, EachOrderIsPricedFromItsCityAndTheSpecialOrdersFromTheirTalent) {
  struct row {
    const char* what;
    double code, sp_action;
    double business, dp, mining, domination, wall;
    double price;
  };
  const double nan = unset_entry;
  // Worked prices: business 37 x 10 = 370, and 25 percent off gives 277.5, expected as 278. Wall
  // 20 x 100 = 2,000, and 20 percent off gives 1,600. Conscription falls as domination rises: (100
  // - 40) x 5 = 300. Rows for codes without a price keep the city's values above zero, so their 0
  // comes from the code and not from an empty city.
  const row rows[] = {
      {"business", 1, 0, 37, 0, 0, 0, 0, 370},
      {"disaster prevention", 2, 0, 0, 44, 0, 0, 0, 220},
      {"recruit", 3, 0, 0, 0, 0, 0, 0, 100},
      {"equipment research (technology 3)", 4, 0, 0, 0, 0, 0, 0, 300},
      {"mining", 6, 0, 0, 0, 12, 0, 0, 120},
      {"domination", 7, 0, 0, 0, 0, 40, 0, 200},
      {"conscription at domination 100", 8, 0, 0, 0, 0, 100, 0, 0},
      {"conscription at domination 40", 8, 0, 0, 0, 0, 40, 0, 300},
      {"conscription at domination 0", 8, 0, 0, 0, 0, 0, 0, 500},
      {"wall", 9, 0, 0, 0, 0, 0, 20, 2000},
      {"no order", 10, 0, 37, 44, 12, 40, 20, 0},
      {"none", 0, 0, 37, 44, 12, 40, 20, 0},
      {"cheaper business as the special button", 5, cheaper_business_25, 37, 0, 0, 0, 0, 278},
      {"cheaper business stored by talent number", cheaper_business_25, 0, 37, 0, 0, 0, 0, 278},
      {"cheaper wall", cheaper_wall_20, 0, 0, 0, 0, 0, 20, 1600},
      {"stronger conscription", stronger_conscription, 0, 0, 0, 0, 40, 0, 300},
      {"the special button without a special talent", 5, 0, 37, 44, 12, 40, 20, 0},
      {"a talent that gives no special order", not_special, 0, 37, 44, 12, 40, 20, 0},
      {"a number outside the catalogue", 151, 0, 37, 44, 12, 40, 20, 0},
      {"a code that is no whole number", 1.5, 0, 37, 44, 12, 40, 20, 0},
      {"a code that holds no number", nan, 0, 37, 44, 12, 40, 20, 0},
      {"a negative code", -1, 0, 37, 44, 12, 40, 20, 0},
  };
  game_fixture g;
  ready(g);
  auto& r = *g.root;
  // Equipment technology belongs to the root and not to a city, so set_city leaves it alone and
  // one setting serves all rows.
  pair_set(r.equ_tech_a, r.equ_tech_b, 3, 1);
  for (const auto& c : rows) {
    set_city(r, c.business, c.dp, c.mining, c.domination, c.wall);
    // Code 5 finds its talent through sp_action, while a stored talent number such as 140 is
    // priced with sp_action at 0. It is set for each row so that an earlier talent cannot price a
    // later code 5.
    r.sp_action = c.sp_action;
    EXPECT_EQ(r.get_act_cost(c.code, 7), c.price) << c.what;
  }
  // A city outside the table prices nothing.
  for (double city : {-1.0, 101.0, 2.5, nan}) EXPECT_EQ(r.get_act_cost(1, city), 0) << city;
}

TEST(OrderCosts, EveryEffectCodeOfASpecialOrderHasItsPriceAndTheOthersNone) {
  order_costs::city_values c;
  c.business = 30;
  c.disaster_prevention = 40;
  c.mining = 50;
  c.domination = 60;
  c.wall = 7;
  c.equipment = 9;
  varden_talent t;
  t.sortt_1 = 3;
  t.sortt_6 = 10;
  // Indexed by effect code. Effect 1 is business 30 x 10 less the 10 percent of sortt_6, 270.
  // Effect 8 is wall 7 x 100 less 10 percent, 630, while effect 4 keeps the full 700.
  const double prices[] = {0, 270, 450, 810, 700, 100, 300, 200, 630, 0, 300, 500, 300, 900, 200, 0};
  for (int effect = 0; effect <= 15; ++effect) {
    t.sortt_3 = effect;
    EXPECT_EQ(order_costs::special_price(t, c), prices[effect]) << "effect " << effect;
  }
}

TEST(OrderCosts, TheWeeklyChargePaysInBoardOrderAndALaterCheaperOrderStillGetsPaid) {
  game_fixture g;
  ready(g);
  auto& r = *g.root;
  // The three leaders, in board order, order business in cities of business 8, 5 and 2.
  const double business[] = {8, 5, 2};
  std::vector<varden_monster*> staff;
  for (int k = 0; k < 3; ++k) {
    // The board list counts from 1, hence k + 1. The pointer kept below refers to the record
    // itself, so it shows what the charge writes.
    varden_monster& m = r.employees[static_cast<std::size_t>(r.no_one_arr[static_cast<std::size_t>(k) + 1])];
    m.po = 10 + k;
    pair_set(r.po_busi_a[10 + k], r.po_busi_b[10 + k], business[k], 1);
    m.action = 1;
    staff.push_back(&m);
  }
  // 100 pays the first order's 80 and leaves 20. That refuses the second at 50 and exactly covers
  // the third at 20, so a price equal to the balance is still paid.
  pair_set(r.devilcoin_num_a, r.devilcoin_num_b, 100, 100);
  r.charge_standing_orders();
  EXPECT_EQ(staff[0]->action, 1);
  EXPECT_EQ(staff[0]->act_cost, 80);
  EXPECT_EQ(staff[1]->action, 0);  // 50 is more than the 20 left
  EXPECT_EQ(staff[1]->act_cost, 0);
  EXPECT_EQ(staff[2]->action, 1);
  EXPECT_EQ(staff[2]->act_cost, 20);
  EXPECT_EQ(pair_value(r.devilcoin_num_a, r.devilcoin_num_b), 0);
}
