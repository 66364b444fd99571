#pragma once
// The DC prices of the standing orders, apart from the game root: the plain
// orders by their code and the special orders by their talent's effect code,
// both from the values of the staff member's city.
#include "core/records.hpp"

namespace order_costs {

// Order codes of a staff record's `action` (5 only a button of the order board).
namespace codes {
inline constexpr double none = 0, business = 1, disaster_prevention = 2, recruit = 3, research = 4, special = 5,
                        mining = 6, domination = 7, conscription = 8, wall = 9, no_order = 10, first_talent = 11;
}  // namespace codes

// The values of the city an order is given in, and the player's equipment technology.
struct city_values {
    double business = 0, disaster_prevention = 0, mining = 0, domination = 0, wall = 0;
    double equipment = 0;
};

// The price of a plain order, codes 1 to 10; 0 for 5, 10 and any other code.
double plain_price(double code, const city_values& c);

// The price of the special order of `talent`: by its effect code, a cheaper
// order at the plain price x (100 - m), then / 100, rounded up. 0 for a talent
// that gives no special order or whose effect code has no price (0, 9, above 14).
double special_price(const varden_talent& talent, const city_values& c);

}  // namespace order_costs
