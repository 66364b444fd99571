#pragma once
// The rules of the week's end, worked on the state alone and drawing every
// roll from the random source they are given, so that a test can hand them
// the rolls it means. The phase-six steps of the game root apply them, then
// show their reports.
//
// Order of the week's end: disasters, riots, moves and scouting, tax and
// salaries; each rule fills its report rows from entry 1 of the scratch lists
// and returns how many rows it made.
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "core/game_state.hpp"
#include "platform/random.hpp"

namespace week_end {

// A city number 0 to po_num as an index, or none for anything else (a target
// of -1, NaN, a fraction, a number past the table).
std::optional<std::size_t> city_index(const game_state& s, double city);

// The record of a staff number of a side list, or null when it names none.
varden_monster* staff_record(game_state& s, double no);

// The number of staff records: employees_num, never past the list itself.
std::size_t record_count(const game_state& s);

// The records the player's list names, in its order (entries 1 to
// no_one_num, never past the list itself).
std::vector<varden_monster*> player_staff(game_state& s);

// The talents of the player's staff standing in the city.
std::vector<double> player_talents_in(game_state& s, std::size_t city);

// --- Disasters ---------------------------------------------------------------
inline constexpr int disaster_chance = 10;  // weekly percent

// The base damage percentage of a city hit with disaster prevention d, or none
// when d is 100 (or more): that city only loses 1 of disaster prevention.
std::optional<double> disaster_damage_percent(double d);

// Rolls the week's disaster: the weekly chance, then the centre, then each of
// the player's cities in the span, ascending; applies the damage. The hit
// cities stand in game_array1 from entry 1; returns their count.
std::size_t disasters_strike(game_state& s, platform::random_source& random);

// --- Riots ---------------------------------------------------------------------
struct riot_band {
    double threshold;  // the city riots when the riot roll is at most this
    double loss;       // loss rate L, percent
};
// The band of a city at domination m, or none when m is 100 or more (not at risk).
std::optional<riot_band> riot_band_of(double m);

// Rolls once for each of the player's cities 1 to 100 below domination 100,
// ascending; applies the losses. The cities that rioted stand in game_array1
// from entry 1 and riot_report_city_num; returns their count.
std::size_t riots_break_out(game_state& s, platform::random_source& random);

// --- Moves and scouting ----------------------------------------------------------
inline constexpr double scout_base_chance = 35;

enum move_outcome : int { move_not_own_city = 0, move_city_full = 1, move_done = 2 };
enum scout_outcome : int { scout_city_own = 0, scout_failed = 1, scout_succeeded = 2 };

// Carries out the player's move and scout orders in the list's order. A
// successful scout of a city where nobody stands calls garrison(city), then
// recounts the staff per city. Rows: kind in game_array1, city in m_s_city,
// scout outcome in m_s_scout, move outcome in game_array4, staff number in
// m_s_staff_no, from entry 1, and m_s_report_city_num; returns their count.
std::size_t moves_and_scouts_carry_out(game_state& s, platform::random_source& random,
                                       const std::function<void(double)>& garrison);

// --- Tax and salaries ------------------------------------------------------------
// The tax of one city of the player's: business x tax_multi x (100 + X) / 100,
// rounded up, X the largest tax talent among the player's staff there.
double city_tax(game_state& s, std::size_t city);

// Collects the tax, pays the salaries from the end of the player's list,
// removes those who could not be paid and recounts. po_tax_total and
// monster_salary_total hold the week's figures; the leavers' names stand in
// game_array1 from entry 1 and report_city_num; returns their count.
std::size_t tax_and_salaries_settle(game_state& s);

// Every record with breeding weeks left counts one down; at 0 the lock ends.
void breeding_locks_count_down(game_state& s);

}  // namespace week_end
