#pragma once
// The static tables of the world, built at every start of the program and
// never saved: city kinds, names and roads; the level tables by city kind
// with the starting development, levels and garrison recipes they give; the
// race talent tiers, the race book order and the hire list; the staff-name
// lists. The game root inherits static_tables_state beside game_state, so
// every field keeps its own name.
//
// Build order inside game_init (after init_game_state_new):
//   kind_poX_set, line_decide, (po_stat[0] = 1), level_tables_build,
//   city_development_set, city_levels_set, race_tables_build, staff_names_build;
// later the language choice calls name_arr_choose.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_state.hpp"
#include "text/talent_catalogue.hpp"  // rank_order_entry

// Every field of the static tables except the current staff-name list.
struct static_tables_fields {
    // --- City names by city 0 to 100, as plain texts -------------------------
    // The game root copies them into the city-name text fields. City 95 ends
    // in a blank in English and Chinese; the blank is part of the name.
    std::vector<std::string> city_names_en;
    std::vector<std::string> city_names_zh;
    std::vector<std::string> city_names_ja;

    // --- Level tables by city kind 0 to 24 (entry 0 is 0 and never read) -----
    std::vector<double> battle_lv_city_num;   // b-half of the starting business, mining and wall
    std::vector<double> battle_lv_staff_num;  // staff of a garrison (by kind) or battle force (by level)
    std::vector<double> battle_lv_army_num;   // their base troops
    std::vector<double> battle_lv_abi_num;    // the base of each of their three abilities

    // --- Race talent tiers 1 to 5, by race 1 to 41 (entry 0 an empty list) ---
    // Each list holds talent numbers in ascending order and may be empty.
    std::vector<std::vector<double>> sortt_talent_L1;
    std::vector<std::vector<double>> sortt_talent_L2;
    std::vector<std::vector<double>> sortt_talent_L3;
    std::vector<std::vector<double>> sortt_talent_L4;
    std::vector<std::vector<double>> sortt_talent_L5;

    // --- Race book order: entry 0 (0, 0), then every race from rank 5 down;
    // races of equal rank stand in descending race number.
    std::vector<rank_order_entry> sortt_data_app;

    // --- Hire list: race numbers (rows of sortt_data themselves) from entry 1;
    // entry 0 holds 0. Refilled by hire_list_build when the hire screen opens.
    std::vector<int> hire_sortt_data;
    double hire_staff_num = 0;

    // --- Staff-name lists, names 1 to 250 (entry 0 the empty text) -----------
    std::vector<std::string> name_arr_en;
    std::vector<std::string> name_arr_zh;
    std::vector<std::string> name_arr_ja;
};

struct static_tables_state : static_tables_fields {
    // The current staff-name list: one of the three lists above itself, not a
    // copy (name_arr_choose); an empty list before the language is chosen.
    const std::vector<std::string>* name_arr = &no_names();

    static_tables_state() = default;
    // A copy's name_arr refers to the copy's own list.
    static_tables_state(const static_tables_state& o);
    static_tables_state& operator=(const static_tables_state& o);

    static const std::vector<std::string>& no_names();
};

// --- World map ----------------------------------------------------------------

// Writes the kind of every city 0 to 100 into po_kind and the three name
// lists (101 names each, in city order).
void kind_poX_set(game_state& s, static_tables_state& t);

// Enters the 163 roads, each once, at po[lower][higher]; writes nothing else.
// po must hold 101 rows of 101 entries.
void line_decide(game_state& s);

// Whether a road joins cities a and b, in either order (0 to 100; false
// for anything else).
bool road_between(const game_state& s, int a, int b);

// The city table of a new game on a state fresh from init_game_state_new:
// kinds and names, roads, the castle the player's, the level tables and the
// per-kind development, levels and garrisons.
void new_world_build(game_state& s, static_tables_state& t);

// --- City kinds: levels, garrisons, development ------------------------------

// Builds the four level tables (25 entries each, by city kind).
void level_tables_build(static_tables_state& t);

// The starting development of every city 0 to 100 from its kind: the castle
// 1 for all five values; every other city domination and disaster prevention
// 100, business, mining and wall 1 - battle_lv_city_num[kind]; and 0 troops,
// tax and staff shown for every city.
void city_development_set(game_state& s, const static_tables_state& t);

// The city level and garrison recipe of every city 1 to 100 from its kind:
// level = kind for kinds 1 to 16, the fixed levels 13, 2, 16, 15, 2, 5, 11,
// 14 for kinds 17 to 24; the recipe is the kind's row of the level tables.
// po_battle_lv is made anew, so the castle's entry holds nothing.
void city_levels_set(game_state& s, const static_tables_state& t);

// The starting wall of a city kind, 1 - battle_lv_city_num[kind]; no number
// for a kind outside 0 to 24.
double start_wall_of_kind(const static_tables_state& t, double kind);

// The week start's regrowth of city c when the enemy holds it (cities 1 to
// 100): domination and disaster prevention gain 5 while below 100 and are
// set to 100 when above; the wall gains 5 while below its kind's starting
// wall and is set to it when above. The player's cities, the castle and
// numbers outside 1 to 100 are left alone.
void enemy_city_regrow(game_state& s, const static_tables_state& t, std::size_t c);

// The same for every city 1 to 100.
void enemy_cities_regrow(game_state& s, const static_tables_state& t);

// --- Races -----------------------------------------------------------------

// The race table and everything built from it: the five tiers of every race,
// race_num 41, the empty hire list, sortt_data (rows 1 to 41 of 17 numbers,
// row 0 empty) and the race book order.
void race_tables_build(game_state& s, static_tables_state& t);

// The race book order of a race table: (rank, race) of rows 1 to 41 sorted by
// rank ascending, stably, then reversed, behind the entry (0, 0).
std::vector<rank_order_entry> sortt_data_app_build(const std::vector<std::vector<double>>& sortt_data);

// Refills the hire list from the race table: from entry 1, every race whose
// hire_yn is 1, in race order; hire_staff_num their count.
void hire_list_build(const game_state& s, static_tables_state& t);

// The tier list k (1 to 5) of race r (1 to 41); an empty list for anything else.
const std::vector<double>& race_tier(const static_tables_state& t, int k, int r);

// The word that names race r (1 to 41) in its text key and portrait
// ("DEVIL_LORD"); the empty text for anything else.
std::string_view race_word(int r);

// "IDS_TEXT_SORTT_" + race word; the text field is text_sortt_ + the word in
// lower case. Both empty for a race outside 1 to 41.
std::string race_text_key(int r);
std::string race_text_field(int r);

// The portrait of race r: "head_" + the race word in lower case + "_pic0";
// empty for a race outside 1 to 41.
std::string race_portrait(int r);

// The portrait of a staff member: the leaders, staff numbers 1 to 3, have
// their own; everyone else shows the portrait of their race.
std::string staff_portrait(int32_t no, double race);

// The race of the special place c (93 to 100) and the story scene that opens
// it (6 to 13); 0 for any other city.
int special_place_race(int c);
int special_place_scene(int c);

// --- Staff names -----------------------------------------------------------

// Builds the three staff-name lists (entry 0 empty, names 1 to 250) and
// leaves name_arr empty.
void staff_names_build(static_tables_state& t);

// Which of the three languages a device language runs in: "zh-TW" Chinese,
// "ja" Japanese, anything else English.
enum class table_language { en, zh, ja };
table_language table_language_of(std::string_view device_language);

// Makes name_arr the staff-name list of the device language.
void name_arr_choose(static_tables_state& t, std::string_view device_language);

// The city-name list (plain texts) of the device language.
const std::vector<std::string>& city_names_of(const static_tables_state& t,
                                              std::string_view device_language);
