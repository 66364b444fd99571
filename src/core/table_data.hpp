#pragma once
// The fixed data of the world, written down once each: city kinds, city
// names, roads, the level tables by city kind, the race table, the races'
// talent tiers and the staff names. The build functions of static_tables.hpp
// copy them into the game's fields; tests read the fields, not these arrays.
#include <array>
#include <string_view>

namespace table_data {

inline constexpr int city_count = 101;   // cities 0 (the castle) to 100
inline constexpr int kind_count = 25;    // city kinds 0 to 24
inline constexpr int race_count = 41;    // races 1 to 41
inline constexpr int race_columns = 17;  // numbers in a race table row
inline constexpr int tier_count = 5;     // talent tiers 1 to 5
inline constexpr int staff_name_count = 250;

// Kind of every city 0 to 100.
extern const std::array<int, city_count> city_kind;

// City names by city, one list per language.
extern const std::array<std::string_view, city_count> city_name_en;
extern const std::array<std::string_view, city_count> city_name_zh;
extern const std::array<std::string_view, city_count> city_name_ja;

// Every road once, lower city first: "0-48, 1-4, ...".
extern const std::string_view road_list;

// The four level tables by city kind 0 to 24, and the fixed city levels of
// the special places (kinds 17 to 24 in order).
extern const std::array<int, kind_count> level_city_num;
extern const std::array<int, kind_count> level_staff_num;
extern const std::array<int, kind_count> level_army_num;
extern const std::array<int, kind_count> level_abi_num;
extern const std::array<int, 8> special_place_level;

// Race table rows 1 to 41 (index 0 is race 1), 17 numbers each.
extern const std::array<std::array<int, race_columns>, race_count> race_rows;

// The word that names each race in its text key and portrait (index 0 is race 1).
extern const std::array<std::string_view, race_count> race_word;

// Talent tiers 1 to 5 of every race (index [race - 1][tier - 1]) in the
// written form "41-43, 54, 56"; an empty text is an empty list.
extern const std::array<std::array<std::string_view, tier_count>, race_count> race_tiers;

// The special places 93 to 100 and the race each stands for.
extern const std::array<int, 8> special_place_race;

// Staff names 1 to 250 (index 0 is name 1), one list per language.
extern const std::array<std::string_view, staff_name_count> staff_name_en;
extern const std::array<std::string_view, staff_name_count> staff_name_zh;
extern const std::array<std::string_view, staff_name_count> staff_name_ja;

}  // namespace table_data
