#pragma once
// The eight cities the scripted assault can strike, in the order the story
// warns of them, each with the troops of its whole assault force (ten staff
// with a tenth each). The enemy forces build the force from it; the story's
// warnings show the total.
#include <array>

struct assault_city {
  int city;
  double total;
};

inline constexpr std::array<assault_city, 8> assault_cities = {{{40, 13000},
                                                                {18, 20000},
                                                                {56, 31000},
                                                                {27, 48000},
                                                                {12, 74000},
                                                                {62, 85000},
                                                                {42, 100000},
                                                                {72, 120000}}};

// The members of one assault force.
inline constexpr int assault_members = 10;
