#pragma once
// The game root's state: every number, text and list the game keeps, grouped
// by topic. A plain aggregate: game_root inherits from it, so every field keeps
// its own name (game_root.week_num). Scalars carry their new-game values as
// defaults; the sized lists are built by init_game_state_new (game_state.cpp).
//
// Conventions:
// - every counter, code, flag and rate is a double;
// - lists grow on demand; a list entry that holds nothing is a quiet NaN
//   (it fails every comparison and survives arithmetic as "no number");
// - lists of staff, talents, races, pages, positions and list entries count
//   from 1 and keep an empty entry 0; city lists run 0 (the castle) to 100;
// - a value pair is two fields `_a` and `_b` whose value is a - b
//   (value_pair.hpp).

#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "core/records.hpp"

// The entry of a list that holds nothing.
inline constexpr double unset_entry = std::numeric_limits<double>::quiet_NaN();

inline bool is_unset(double v) { return std::isnan(v); }

// Reads entry i of a number list; an entry past the end holds nothing.
inline double list_at(const std::vector<double>& list, std::size_t i) {
    return i < list.size() ? list[i] : unset_entry;
}

// Writes entry i of a number list, growing it with empty entries as needed.
inline void list_put(std::vector<double>& list, std::size_t i, double v) {
    if (list.size() <= i) list.resize(i + 1, unset_entry);
    list[i] = v;
}

// An entry of a scratch list: a number or a text (a battle's formation
// parameters hold the formation names beside their numbers).
using scratch_value = std::variant<double, std::string>;
using scratch_list = std::vector<scratch_value>;

// Reads entry i of a scratch list as a number; a text or an entry past the
// end holds nothing.
inline double scratch_at(const scratch_list& list, std::size_t i) {
    if (i >= list.size()) return unset_entry;
    const double* d = std::get_if<double>(&list[i]);
    return d ? *d : unset_entry;
}

struct game_state {
    // --- Version -----------------------------------------------------------
    double giving_version = 1.56;  // the version of this build
    double version_num = 1.56;     // the version of the state (a loaded game keeps its save's)

    // --- Currencies and counters (value pairs: value = a - b) ---------------
    double devilpower_num_a = 20;  // DP, first half taken from giving_dp
    double devilpower_num_b = 0;
    double devilcoin_num_a = 100;  // DC 60,000
    double devilcoin_num_b = -59900;
    double enemy2_devilcoin_num_a = 1000;  // the enemy's DC, shown in the scout view; not saved
    double enemy2_devilcoin_num_b = 0;
    double equ_tech_a = 1;  // the player's equipment technology
    double equ_tech_b = 0;
    double equ_tech_old = 0;  // before and after the week's research (report)
    double equ_tech_new = 0;
    double equ_tech_enemy_a = 1;  // the enemy's equipment technology
    double equ_tech_enemy_b = 0;
    double battle_equ_tech_a = 0;  // each side's technology in the current battle
    double battle_equ_tech_b = 0;
    double battle_equ_tech_enemy_a = 1;
    double battle_equ_tech_enemy_b = 0;
    double morale_a = 100;  // each side's shown morale
    double morale_b = 0;
    double morale_enemy_a = 100;
    double morale_enemy_b = 0;
    double max_morale = 100;  // each side's upper bound of morale (plain numbers)
    double max_morale_enemy = 100;
    double morale_new_a = 0;  // the morale each side's bar moves towards
    double morale_new_b = 0;
    double morale_enemy_new_a = 0;
    double morale_enemy_new_b = 0;
    double data_page_num_a = 3;  // staff pages of 7 staff each
    double data_page_num_b = 0;
    std::vector<double> talent_arr_a;  // talent stock by talent 1 to 150 (entry 0 empty)
    std::vector<double> talent_arr_b;
    double dp_used_num_a = 10;  // DP staked on the open breeding or talent screen; not saved
    double dp_used_num_b = 10;
    double success_rate_a = 10;  // success percent of the open combination or gift; not saved
    double success_rate_b = 0;
    double devilpower_num = 0;  // display copies: the number last computed for a screen
    double devilcoin_num = 0;
    double dp_used_num = 0;
    double success_rate = 0;

    // --- Week, phase and progress ------------------------------------------
    double week_num = 0;       // the first week played is week 1
    double phase_num = 1;      // 1 mining, 2 commands, 4 orders and battles, 5 staff, 6 end of week
    double phase_num_2 = 100;  // screen code: the step inside the phase
    double own_city_num = 0;   // cities 1 to 100 the player holds
    double game_end = 0;       // 1 once the ending has run
    double rank_yn = 0;        // 1 once the player accepted to rate the game
    // (The phase whose opening steps have run is kept in backup2: opened_phase below.)

    // --- Staff lists and positions -----------------------------------------
    std::vector<varden_monster> employees;  // record n at index n; index 0 a blank record
    double employees_num = 0;               // number of records, the highest index in use
    double no_num = 0;                      // the staff number given to the latest record
    std::vector<double> no_one_arr;  // staff numbers of the player's staff, from 1
    double no_one_num = 0;
    std::vector<double> no_two_arr;  // the enemy's staff
    double no_two_num = 0;
    std::vector<double> no_zero_arr;  // staff marked to leave for want of pay
    double no_zero_num = 0;
    std::vector<double> battle_no_one_arr;  // the player's staff who may take the battle order
    double battle_no_one_num = 0;
    std::vector<double> no_battle_army_1;  // the player's side of the current battle
    double no_battle_army_1_num = 0;
    std::vector<double> no_battle_army_2;  // the enemy's side of the current battle
    double no_battle_army_2_num = 0;
    double del_num = 0;                     // records a caller has just removed
    std::vector<scratch_list> no_temp_arr;  // the week's recruiting candidates, from 1
    std::vector<double> position_who_arr;   // staff number holding positions 1 to 7
    double appoint_open_yn = 0;  // highest position open to appointment (0, 4 to 7)
    double now_position = 0;     // the position being filled on the appointment screen

    // --- City table: lists by city 0 (the castle) to po_num ------------------
    std::vector<double> po_stat;      // owner: 1 the player, 2 the enemy
    std::vector<double> po_sp_stat;   // scripted-assault mark
    std::vector<double> po_scout;     // weeks of intelligence; a city never scouted has none
    std::vector<double> po_choose;    // 1 while a target mark shows in the phase-four choice
    std::vector<double> po_kind;      // 0 castle, 1 to 16 city tiers, 17 to 24 special places
    std::vector<std::vector<double>> po;  // roads: 101 rows of 101 entries of 0 and 1
    std::vector<double> poX;          // map positions, computed when the map is drawn
    std::vector<double> poY;
    std::vector<double> po_domi_a;    // development value pairs: domination,
    std::vector<double> po_domi_b;
    std::vector<double> po_busi_a;    // business,
    std::vector<double> po_busi_b;
    std::vector<double> po_mini_a;    // mining,
    std::vector<double> po_mini_b;
    std::vector<double> po_d_p_a;     // disaster prevention,
    std::vector<double> po_d_p_b;
    std::vector<double> po_wall_a;    // wall
    std::vector<double> po_wall_b;
    std::vector<double> po_domi_old;  // values before and after the week's growth (report)
    std::vector<double> po_domi_new;
    std::vector<double> po_busi_old;
    std::vector<double> po_busi_new;
    std::vector<double> po_mini_old;
    std::vector<double> po_mini_new;
    std::vector<double> po_d_p_old;
    std::vector<double> po_d_p_new;
    std::vector<double> po_wall_old;
    std::vector<double> po_wall_new;
    std::vector<double> po_tax;        // tax figure last shown for a city
    std::vector<double> po_armynum;    // troops summed for the city panel
    std::vector<double> po_man;        // staff of either side standing in the city
    std::vector<double> po_staff_num;  // garrison recipe: staff count,
    std::vector<double> po_army_num;   // troops,
    std::vector<double> po_abi_num;    // ability,
    std::vector<double> po_battle_lv;  // and the city level

    // --- Race table: rows 1 to 41 of 17 numbers (row 0 empty) ----------------
    std::vector<std::vector<double>> sortt_data;

    // --- Talent catalogue: records 0 (blank) to 150 ----------------------------
    std::vector<varden_talent> talent_list;

    // --- Battle state ------------------------------------------------------
    std::vector<double> battle_po;  // cities of this week's battles, from 1
    double battle_report_city_num = 0;  // length of the battle list
    double battle_num = 1;       // the entry being fought
    double battle_now = 0;       // 1 while the week's battles are being fought
    double battle_stop = 0;      // resume marker: 0/1 set up, 2 opening, 3 next round, 4 wall stage
    double atk_yn = 0;           // 1 the player attacks, 0 defends
    double battle_outcome = 0;   // 0 open, 1 lost, 2 won
    double turn_num_now = 0;     // rounds left
    double turn_num_max = 15;    // rounds of the battle
    double surprise_attack_rate = 20;
    double boss = 0;             // each side's commander, 0 none
    double boss_enemy = 0;
    std::vector<double> format_man_arr;  // each side's adjutants, in the order placed
    std::vector<double> format_man_enemy_arr;
    double ambush_yn = 0;        // 1 once that side's ambush has sprung in this battle
    double ambush_enemy_yn = 0;
    double ambush_now = 0;       // 1 when it sprang at the end of the current round
    double ambush_now_enemy = 0;
    double who_rear = 0;         // the rear guard covering a retreat
    double defend_bonus_num = 0; // enemy staff destroyed in this week's won defences
    double battle_lv = 1;        // highest city level among the player's cities; not saved
    double page_num_enemy = 1;   // page of the enemy's battle table
    double format_change = 0;    // working values of formation break, mass combat, pursuit
    double format_change_enemy = 0;
    double battle_standard = 0;
    double battle_score_normal = 0;
    double battle_score_normal_enemy = 0;
    double battle_score_ambush = 0;
    double battle_score_ambush_enemy = 0;
    double enemy_format_choose = 0;
    double report_num = 0;
    std::vector<double> inchoose_arr;  // rows of the player's battle table holding a post

    // --- Scripted assault --------------------------------------------------
    double enemy_atk_time = -1;    // weeks to the assault; below 0 while none is scheduled
    double enemy_atk_target = -1;  // its city

    // --- Story, hints and weekly limits --------------------------------------
    std::vector<double> story_readme_arr;  // entries 0 to 45: 1 once scene n has played
    std::vector<double> readme;            // entries 0 to 19: one-time hints shown
    std::vector<double> phase_5_times;     // entries 0 to 7: this week's uses of phase-five items

    // --- Rule constants ----------------------------------------------------
    double max_battle_man = 10;
    double max_city_man = 10;
    double extract_week = 10;
    double recruit_rate = 15;
    double enemy_battle_rate = 10;
    double tax_multi = 20;
    double giving_dp = 20;
    double success_rate_adj_1 = 10;
    double success_rate_adj_2 = 10;
    double success_rate_adj_3 = 10;
    double act_num_1 = 15;
    double act_num_2 = 20;
    double act_num_3 = 25;
    double act_num_4 = 100;
    double name_num = 250;
    double race_num = 0;  // set to 41 together with the race table
    double talent_list_num = 150;
    double po_num = 100;
    double story_readme_num = 45;
    double mutation_rate = 10;
    double wood_pan_num = 7;  // rows per page of the current staff board

    // --- Sorting and paging (not saved) ---------------------------------------
    double sorting_num = 0;   // sort key of the player's staff list
    double ranking_rule = 1;  // sort direction
    double page_num = 1;
    double talent_page_num = 1;
    double race_page_num = 1;

    // --- Working fields of the screens (not saved) ---------------------------
    double order_num = 0;
    double choose_city_num = 0;
    double choose_battle_city_num = -1;
    double choose_battle_city_num_old = -1;
    double count_num = 0;
    double org_count_num = 0;
    double scout_mode = 0;
    double scout_po_num = 0;
    double scout_num = 0;
    double act_cost = 0;
    double army_cost = 0;
    double act_temp = 0;
    double army_num_temp = 0;
    double dc_temp = 0;
    double dc_temp2 = 0;
    double dc_temp3 = 0;
    double reference_type = 0;
    double sp_action = 0;
    std::string sp_action_text;
    double message_app_yn = 0;
    double combine_yn = 0;
    double summ_yn = 0;
    double inchoose = 0;
    double po_tax_total = 0;
    double army_num_total = 0;
    double monster_salary_total = 0;
    double report_city_num = 0;          // report rows: cities from entry 1 and their count
    double riot_report_city_num = 0;     // cities that rioted this week (rows of the riot report)
    std::vector<double> m_s_staff_no;    // staff of the rows of the moves and scouting report, from 1
    std::vector<double> m_s_city;        // the city of each row
    std::vector<double> m_s_scout;       // the scout outcome of each row
    double m_s_report_city_num = 0;      // and their count
    std::vector<double> report_city;
    double report_city_same = 0;
    double report_yn = 0;
    double report_no_one_num = 0;
    double data_wood_pan_num = 0;
    std::vector<double> report_city_1;   // per reported city: shows business,
    std::vector<double> report_city_2;   // disaster prevention,
    std::vector<double> report_city_3;   // mining,
    std::vector<double> report_city_4;   // domination,
    std::vector<double> report_city_5;   // wall
    double busi_yn = 0;
    double mini_yn = 0;
    double domi_yn = 0;
    double d_p_yn = 0;
    double wall_yn = 0;
    std::vector<std::vector<std::string>> data_arr;  // board cells [row][column], row 0 titles
    std::vector<double> data_x;                      // column bounds
    double data_num = 0;                             // column count
    std::vector<double> poke_content_arr3;           // payout of each mining card
    std::vector<double> poke_content_kind;           // and its kind (DC or DP), from 1

    // --- Scratch fields shared by the handlers of one screen -----------------
    double c_i = 0, c_j = 0, c_k = 0, c_v = 0, c_p = 0;
    double c_a = 0, c_b = 0, c_c = 0, c_d = 0;
    double d_a = 0, d_b = 0, d_c = 0, d_d = 0;
    double e_c = 0, e_d = 0;
    double ss_1 = 0, ii_1 = 0, jj_1 = 0, ss_2 = 0, ii_2 = 0, jj_2 = 0;
    double game_random = 0, game_random_2 = 0;
    double act_yn = 0;
    double lock_num_1 = 0, lock_num_2 = 0, lock_num_3 = 0;
    std::string e_a, e_b, e_e;
    scratch_list game_array1;  // saved: a battle's formation parameters
    scratch_list game_array4;  // saved: a battle's troop counters by post
    scratch_list game_array5;
    scratch_list game_array6;
    scratch_list game_array7;  // phase five: the third breeding candidate (army 2's battle table is game_array7_enemy)
    scratch_list game_array10;
    scratch_list game_array11;
    scratch_list game_array12;
    scratch_list game_array13;
    scratch_list game_array14;
    scratch_list game_array15;

    // --- Save copies: the save copies each saved list here before storing it --
    std::vector<varden_monster> employees_save;
    std::vector<double> po_scout_save;
    std::vector<double> po_stat_save;
    std::vector<double> po_sp_stat_save;
    std::vector<double> phase_5_times_save;
    std::vector<varden_talent> talent_list_save;
    std::vector<double> talent_arr_a_save;
    std::vector<double> talent_arr_b_save;
    std::vector<double> po_domi_a_save;
    std::vector<double> po_domi_b_save;
    std::vector<double> po_busi_a_save;
    std::vector<double> po_busi_b_save;
    std::vector<double> po_mini_a_save;
    std::vector<double> po_mini_b_save;
    std::vector<double> po_d_p_a_save;
    std::vector<double> po_d_p_b_save;
    std::vector<double> po_wall_a_save;
    std::vector<double> po_wall_b_save;
    std::vector<double> readme_save;
    std::vector<std::vector<double>> sortt_data_save;
    std::vector<double> story_readme_arr_save;
    std::vector<double> position_who_arr_save;
    std::vector<double> battle_po_save;
    std::vector<double> no_battle_army_1_save;
    std::vector<double> no_battle_army_2_save;
    std::vector<double> format_man_arr_save;
    std::vector<double> format_man_enemy_arr_save;
    scratch_list game_array4_save;
    scratch_list game_array1_save;

    // --- Reserved numbers: saved and loaded ----------------------------------
    // backup1 records the version whose migrations a loaded older save has
    // passed (0: none), so that a save keeps its version_num until the next
    // mining step without being migrated again on every load (load_game.hpp);
    // backup2 the phase whose opening steps have run (opened_phase, below);
    // backup3 the week whose standing orders were last charged
    // (orders_charged_week, below); backup4 the week's count of enemies
    // destroyed in won defences (defend_bonus_kept, below). The others are
    // used by nothing.
    double backup1 = 0, backup2 = 0, backup3 = 0, backup4 = 0, backup5 = 0;
    double backup6 = 0, backup7 = 0, backup8 = 0, backup9 = 0, backup10 = 0;

    // --- Volumes and music -------------------------------------------------
    double vocontrol_music = 0.5;  // 0 to 1 in steps of 0.1
    double vocontrol_sound = 0.5;
    double now_bg = 0;  // music track playing: 0 none yet, 1 title, 2 map, 3 battle, 4 assault

    // --- Device language, for the language choice ------------------------------
    std::string lang;
};

// The state of a new game, run once at every start of the program (a saved
// game is laid over it by the load). Sets every field to its new-game value
// and builds the city table's lists for cities 0 to po_num with roads all 0
// and only the castle the player's. The game root follows it with, in order:
// the city kinds and names (kind_poX_set), the roads (line_decide) and the
// per-kind starting development, levels and garrisons; the race table and
// race_num; and, once the texts have loaded, the talent catalogue.
void init_game_state_new(game_state& s);

// The restart after the ending (game_end stays 1). Resets the week (with
// the opened phase, the charged week and the kept defence count), the
// story and hint flags, the cities (every city but the castle the enemy's,
// unmarked, never scouted), DC to 30,000, DP to at least giving_dp, both
// technologies and the enemy's DC, and the staff, then calls
// append_leaders (the game root's set_initial_employees, which with game_end 1
// appends the strong leaders) and gives records 1 to 3 positions 1 to 3.
// Everything else carries over: the talent stock and catalogue flags, the race
// table, the staff pages, rank_yn, the volumes, the version and the rest.
// The game root follows it with the per-kind starting values of the cities,
// exactly as in a new game, and empties the flags placed on the map.
void init_game_state_restart(game_state& s, const std::function<void()>& append_leaders);

// The phase whose opening steps have run: the week start when phase 1 is
// opened while this is not 1, the scouting countdown when phase 5 is opened
// while this is not 5, so a game loaded again in phase 1 or 5 does not move
// the week on twice. Kept in the reserved number backup2, so the save keeps
// its keys; a save of an older version holds 0 there and repeats those steps
// once, as that version did.
inline double& opened_phase(game_state& s) { return s.backup2; }
inline double opened_phase(const game_state& s) { return s.backup2; }

// The week whose standing orders have been charged: the command board charges
// them only while this differs from week_num, so a game closed at the command
// board or an order board and opened again does not bill the week twice. Kept
// in the reserved number backup3; a save of an older version holds 0 there
// and charges once on its first command board, as that version did.
inline double& orders_charged_week(game_state& s) { return s.backup3; }
inline double orders_charged_week(const game_state& s) { return s.backup3; }

// The count of enemies destroyed in this week's won defences, kept across a
// reload: every save copies defend_bonus_num here and the load reads it back
// (a whole number 0 to 1,000; a save of an older version holds 0), so a game
// closed during the week's battles keeps what it counted and a bonus paid
// before its box is not drawn again.
inline double& defend_bonus_kept(game_state& s) { return s.backup4; }
inline double defend_bonus_kept(const game_state& s) { return s.backup4; }
