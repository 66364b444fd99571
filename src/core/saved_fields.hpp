#pragma once
// The saved game's one field list: every saved key with a reference to its
// field, in the order the save writes them. The save, the load and the state
// dump all walk this list; no other place names the saved keys.
//
// visit_saved_fields(s, v) calls v(key, field, since) for each key, where
// `since` is the first version whose saves carry the key (0: every save).
// Value pairs are visited as their two halves; staff and talent records are
// visited whole (visit_fields in records.hpp gives their fields in order).

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "core/game_state.hpp"

template <class State, class Visitor>
    requires std::same_as<std::remove_const_t<State>, game_state>
void visit_saved_fields(State& s, Visitor&& v) {
    // The saved lists: staff, cities, talents, race table, flags, positions.
    v("employees", s.employees, 0.0);
    v("po_stat", s.po_stat, 0.0);
    v("po_sp_stat", s.po_sp_stat, 1.51);
    v("po_scout", s.po_scout, 0.0);
    v("phase_5_times", s.phase_5_times, 0.0);
    v("talent_list", s.talent_list, 0.0);
    v("talent_arr_a", s.talent_arr_a, 0.0);
    v("talent_arr_b", s.talent_arr_b, 0.0);
    v("po_domi_a", s.po_domi_a, 0.0);
    v("po_domi_b", s.po_domi_b, 0.0);
    v("po_busi_a", s.po_busi_a, 0.0);
    v("po_busi_b", s.po_busi_b, 0.0);
    v("po_mini_a", s.po_mini_a, 0.0);
    v("po_mini_b", s.po_mini_b, 0.0);
    v("po_d_p_a", s.po_d_p_a, 0.0);
    v("po_d_p_b", s.po_d_p_b, 0.0);
    v("po_wall_a", s.po_wall_a, 0.0);
    v("po_wall_b", s.po_wall_b, 0.0);
    v("readme", s.readme, 0.0);
    v("sortt_data", s.sortt_data, 0.0);
    v("story_readme_arr", s.story_readme_arr, 0.0);
    v("position_who_arr", s.position_who_arr, 1.54);
    // Version, volumes and progress.
    v("version_num", s.version_num, 0.0);
    v("vocontrol_music", s.vocontrol_music, 0.0);
    v("vocontrol_sound", s.vocontrol_sound, 0.0);
    v("game_end", s.game_end, 0.0);
    v("enemy_atk_time", s.enemy_atk_time, 1.51);
    v("enemy_atk_target", s.enemy_atk_target, 1.51);
    v("no_num", s.no_num, 0.0);
    v("employees_num", s.employees_num, 0.0);
    v("week_num", s.week_num, 0.0);
    v("phase_num", s.phase_num, 0.0);
    v("phase_num_2", s.phase_num_2, 0.0);
    v("own_city_num", s.own_city_num, 0.0);
    // Staff pages, DP, DC and both technologies as value pairs.
    v("data_page_num_a", s.data_page_num_a, 0.0);
    v("data_page_num_b", s.data_page_num_b, 0.0);
    v("devilpower_num_a", s.devilpower_num_a, 0.0);
    v("devilpower_num_b", s.devilpower_num_b, 0.0);
    v("devilcoin_num_a", s.devilcoin_num_a, 0.0);
    v("devilcoin_num_b", s.devilcoin_num_b, 0.0);
    v("equ_tech_a", s.equ_tech_a, 0.0);
    v("equ_tech_b", s.equ_tech_b, 0.0);
    v("equ_tech_enemy_a", s.equ_tech_enemy_a, 0.0);
    v("equ_tech_enemy_b", s.equ_tech_enemy_b, 0.0);
    v("rank_yn", s.rank_yn, 0.0);
    v("appoint_open_yn", s.appoint_open_yn, 1.54);
    // Reserved numbers.
    v("backup1", s.backup1, 0.0);
    v("backup2", s.backup2, 0.0);
    v("backup3", s.backup3, 0.0);
    v("backup4", s.backup4, 0.0);
    v("backup5", s.backup5, 0.0);
    v("backup6", s.backup6, 0.0);
    v("backup7", s.backup7, 0.0);
    v("backup8", s.backup8, 0.0);
    v("backup9", s.backup9, 0.0);
    v("backup10", s.backup10, 0.0);
    // The battle in progress.
    v("battle_num", s.battle_num, 0.0);
    v("battle_now", s.battle_now, 0.0);
    v("battle_stop", s.battle_stop, 0.0);
    v("battle_report_city_num", s.battle_report_city_num, 0.0);
    v("atk_yn", s.atk_yn, 0.0);
    v("no_battle_army_1_num", s.no_battle_army_1_num, 0.0);
    v("no_battle_army_2_num", s.no_battle_army_2_num, 0.0);
    v("surprise_attack_rate", s.surprise_attack_rate, 0.0);
    v("turn_num_max", s.turn_num_max, 0.0);
    v("turn_num_now", s.turn_num_now, 0.0);
    v("battle_equ_tech_a", s.battle_equ_tech_a, 0.0);
    v("battle_equ_tech_b", s.battle_equ_tech_b, 0.0);
    v("battle_equ_tech_enemy_a", s.battle_equ_tech_enemy_a, 0.0);
    v("battle_equ_tech_enemy_b", s.battle_equ_tech_enemy_b, 0.0);
    v("ambush_yn", s.ambush_yn, 0.0);
    v("ambush_enemy_yn", s.ambush_enemy_yn, 0.0);
    v("ambush_now", s.ambush_now, 0.0);
    v("ambush_now_enemy", s.ambush_now_enemy, 0.0);
    v("morale_a", s.morale_a, 0.0);
    v("morale_b", s.morale_b, 0.0);
    v("max_morale", s.max_morale, 0.0);
    v("morale_new_a", s.morale_new_a, 0.0);
    v("morale_new_b", s.morale_new_b, 0.0);
    v("morale_enemy_a", s.morale_enemy_a, 0.0);
    v("morale_enemy_b", s.morale_enemy_b, 0.0);
    v("max_morale_enemy", s.max_morale_enemy, 0.0);
    v("morale_enemy_new_a", s.morale_enemy_new_a, 0.0);
    v("morale_enemy_new_b", s.morale_enemy_new_b, 0.0);
    v("boss", s.boss, 0.0);
    v("boss_enemy", s.boss_enemy, 0.0);
    // The battle's lists.
    v("battle_po", s.battle_po, 0.0);
    v("no_battle_army_1", s.no_battle_army_1, 0.0);
    v("no_battle_army_2", s.no_battle_army_2, 0.0);
    v("format_man_arr", s.format_man_arr, 0.0);
    v("format_man_enemy_arr", s.format_man_enemy_arr, 0.0);
    v("game_array4", s.game_array4, 0.0);
    v("game_array1", s.game_array1, 0.0);
}

// The save's copies: each saved list into its `_save` twin (what is the same
// already is not copied again).
void copy_saved_lists_to_twins(game_state& s);

// The whole saved state as the store holds it, keys in writing order: numbers
// as JSON numbers, an entry that holds nothing (NaN) as null, staff and talent
// records as objects with their fields in order; entry 0 of the staff list and
// row 0 of the race table hold nothing and are written as null.
nlohmann::ordered_json dump_saved_state(const game_state& s);

// The saved keys of `s` as the store's text: the `"key":value` members in
// writing order, comma-separated, without the braces, appended to `out`. The
// bytes are those of dump_saved_state(s) dumped (without its braces); no
// document is built. The text of each staff and talent record and of each
// list or table of numbers is kept (per thread) with the value it was written
// from and written again as it is while that value stays the same to the bit.
void append_saved_members(const game_state& s, std::string& out);

// Whether `key` is one of the saved keys.
bool is_saved_key(std::string_view key);

// --- Reading a saved document back ---------------------------------------

struct saved_read_options {
    // The version whose keys the document carries: a key carried only since a
    // later version is not read and its field keeps the value it has.
    double version = 0;
    // Records written by an older version may lack fields of this one; such a
    // field takes a fresh record's value. Otherwise a missing field is a fault.
    bool records_may_lack_fields = false;
};

// Reads every key of `doc` that options.version carries into its field,
// checking each value's shape (numbers or null, texts, records with their
// fields, lists and rows). A key of that version that is missing, or of the
// wrong shape, ends the read: the result is why (empty when all read). Fields
// are written as they are read, so read into a copy of the state and keep it
// only when the read and the checks that follow succeed. Ranges are checked
// by the caller on the fields read.
std::string read_saved_fields(game_state& s, const nlohmann::json& doc, const saved_read_options& options);
std::string read_saved_fields(game_state& s, const nlohmann::ordered_json& doc,
                              const saved_read_options& options);

// The key under which field `field` of `s` is saved; nullptr for a field
// that is not saved.
const char* saved_key_of(const game_state& s, const void* field);

// Whether `doc` holds any of the saved keys.
bool holds_saved_keys(const nlohmann::json& doc);
bool holds_saved_keys(const nlohmann::ordered_json& doc);

// The stored value of field `field` of `s` in `doc`, or null when the key is
// absent (or the field is not saved).
const nlohmann::json& saved_value_of(const game_state& s, const void* field, const nlohmann::json& doc);
const nlohmann::ordered_json& saved_value_of(const game_state& s, const void* field,
                                             const nlohmann::ordered_json& doc);
