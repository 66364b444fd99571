#pragma once
// The mining card draw's rules, apart from the screen: the bonuses of the
// player's staff, the kind and value of a card from its rolls, and where each
// of the 35 cards lies.
#include <string>
#include <vector>

#include "core/records.hpp"

namespace mining {

inline constexpr int card_count = 35;
inline constexpr double dc_card = 1, dp_card = 2;

struct bonuses {
    double dc_percent = 0;  // B: the DC-bonus talents' magnitudes, summed
    double dp_points = 0;   // D: the largest DP-chance talent's magnitude
};

// B and D over the player's staff list (entries 1 to no_one_num): only
// records of side 1 count.
bonuses staff_bonuses(const std::vector<varden_monster>& employees, const std::vector<double>& no_one_arr,
                      double no_one_num, const std::vector<varden_talent>& talent_list);

// A roll of 1 to `range` from a fraction of [0, 1): ceil(f x range), at least 1.
double roll(double fraction, double range);

// The highest first roll that makes a DP card: 2 + D with only the castle,
// 3 + D once a city is conquered.
double dp_threshold(double own_city_num, double dp_points);

// A DC card's value for the second roll n: ceil(n x F), F = (100 + B) / 100
// formed first, in 64-bit reals.
double dc_value(double n, double dc_percent);

// The top left corner of card k (1 to 35) on the board layer.
struct place {
    double x = 0, y = 0;
};
place card_place(int k);

// The card's clip name, "pokec01" to "pokec35", and the number read back from
// one (0 for a name that is not a card's).
std::string card_name(int k);
int card_number(const std::string& name);

}  // namespace mining
