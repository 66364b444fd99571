// The DC prices of the standing orders.
#include "economy/order_costs.hpp"

#include <cmath>
#include <cstddef>

#include "core/game_root.hpp"
#include "core/talent_codes.hpp"
#include "core/value_pair.hpp"

namespace order_costs {

// Codes are compared as doubles, so only an exact whole code finds a price. A city with business
// 57 asks 570 for the business order; recruiting costs 100 whatever the city's values are.
double plain_price(double code, const city_values& c) {
    using namespace codes;
    if (code == business) return c.business * 10;
    if (code == disaster_prevention) return c.disaster_prevention * 5;
    if (code == recruit) return 100;
    if (code == research) return c.equipment * 100;
    if (code == mining) return c.mining * 10;
    if (code == domination) return c.domination * 5;
    // Runs against the other prices: domination 80 gives (100 - 80) * 5 = 100, and at 100 the
    // order is free.
    if (code == conscription) return (100 - c.domination) * 5;
    if (code == wall) return c.wall * 100;
    return 0;
}

double special_price(const varden_talent& talent, const city_values& c) {
    if (talent.sortt_1 != talent_category::special_order) return 0;
    namespace e = special_order_effect;
    const double effect = talent.sortt_3, m = talent.sortt_6;
    // Example: mining 33 has a plain price of 330; with m = 15 that becomes 280.5 and is charged
    // as 281.
    auto cheaper = [m](double plain) { return std::ceil(lowered_by_percent(plain, m)); };
    if (effect == e::cheaper_business) return cheaper(plain_price(codes::business, c));
    if (effect == e::cheaper_mining) return cheaper(plain_price(codes::mining, c));
    if (effect == e::cheaper_research) return cheaper(plain_price(codes::research, c));
    if (effect == e::cheaper_wall) return cheaper(plain_price(codes::wall, c));
    // From here on the talent's m does not touch the price: these orders cost as much as their
    // plain counterparts.
    if (effect == e::stronger_wall) return plain_price(codes::wall, c);
    if (effect == e::stronger_recruiting) return plain_price(codes::recruit, c);
    if (effect == e::domination_charge) return plain_price(codes::domination, c);
    if (effect == e::stronger_disaster_prevention) return plain_price(codes::disaster_prevention, c);
    if (effect == e::stronger_business) return plain_price(codes::business, c);
    if (effect == e::stronger_mining) return plain_price(codes::mining, c);
    if (effect == e::stronger_domination) return plain_price(codes::domination, c);
    if (effect == e::stronger_research) return plain_price(codes::research, c);
    if (effect == e::stronger_conscription) return plain_price(codes::conscription, c);
    return 0;
}

}  // namespace order_costs

namespace {

// A pair list's value at city c (0 when the list holds no entry there).
double city_value(const std::vector<double>& a, const std::vector<double>& b, std::size_t c) {
    // Both halves are checked, since the two lists may differ in length and a value needs both.
    return c < a.size() && c < b.size() ? pair_value(a[c], b[c]) : 0;
}

}  // namespace

// Gathers the city's values once, then prices by kind of code: 5 uses the talent in sp_action,
// codes from 11 are themselves talent numbers, and the rest are plain orders.
double game_root::get_act_cost(double code, double city) {
    using namespace order_costs;
    // Written as a negated comparison so that NaN is turned away too. Negative and fractional
    // codes also cost 0.
    if (!(code >= 0) || code != std::floor(code)) return 0;
    // Must come before the cast to an index below; city 0 and city po_num both pass.
    if (!(city >= 0) || city != std::floor(city) || city > po_num) return 0;
    const auto p = static_cast<std::size_t>(city);
    city_values c;
    c.business = city_value(po_busi_a, po_busi_b, p);
    c.disaster_prevention = city_value(po_d_p_a, po_d_p_b, p);
    c.mining = city_value(po_mini_a, po_mini_b, p);
    c.domination = city_value(po_domi_a, po_domi_b, p);
    c.wall = city_value(po_wall_a, po_wall_b, p);
    // One value for the player, not one per city, so research costs the same in each city.
    c.equipment = pair_value(equ_tech_a, equ_tech_b);
    if (code == codes::special) return sp_action == 0 ? 0 : special_price(talent_of(talent_list, sp_action), c);
    if (code >= codes::first_talent) return special_price(talent_of(talent_list, code), c);
    return plain_price(code, c);
}
