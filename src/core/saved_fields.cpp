#include "core/saved_fields.hpp"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using json = nlohmann::ordered_json;

json number(double d) { return std::isfinite(d) ? json(d) : json(nullptr); }

json to_json(double d) { return number(d); }
json to_json(int32_t n) { return json(n); }
json to_json(const std::string& t) { return json(t); }

template <class Record>
json record(const Record& r) {
    json out = json::object();
    visit_fields(r, [&](const char* name, const auto& field) { out[name] = to_json(field); });
    return out;
}

json to_json(const std::vector<double>& list) {
    json out = json::array();
    for (double d : list) out.push_back(number(d));
    return out;
}

// A table's rows; a row that holds nothing (row 0 of the race table) is null.
json to_json(const std::vector<std::vector<double>>& table) {
    json out = json::array();
    for (const auto& row : table) out.push_back(row.empty() ? json(nullptr) : to_json(row));
    return out;
}

// The staff list counts from 1: entry 0 holds nothing.
json to_json(const std::vector<varden_monster>& staff) {
    json out = json::array();
    for (std::size_t i = 0; i < staff.size(); ++i) {
        out.push_back(i == 0 ? json(nullptr) : record(staff[i]));
    }
    return out;
}

// The talent catalogue is stored whole, blank record 0 included.
json to_json(const std::vector<varden_talent>& talents) {
    json out = json::array();
    for (const auto& t : talents) out.push_back(record(t));
    return out;
}

json to_json(const scratch_list& list) {
    json out = json::array();
    for (const auto& entry : list) {
        out.push_back(std::visit([](const auto& x) { return to_json(x); }, entry));
    }
    return out;
}

}  // namespace

void copy_saved_lists_to_twins(game_state& s) {
    s.employees_save = s.employees;
    s.po_stat_save = s.po_stat;
    s.po_sp_stat_save = s.po_sp_stat;
    s.po_scout_save = s.po_scout;
    s.phase_5_times_save = s.phase_5_times;
    s.talent_list_save = s.talent_list;
    s.talent_arr_a_save = s.talent_arr_a;
    s.talent_arr_b_save = s.talent_arr_b;
    s.po_domi_a_save = s.po_domi_a;
    s.po_domi_b_save = s.po_domi_b;
    s.po_busi_a_save = s.po_busi_a;
    s.po_busi_b_save = s.po_busi_b;
    s.po_mini_a_save = s.po_mini_a;
    s.po_mini_b_save = s.po_mini_b;
    s.po_d_p_a_save = s.po_d_p_a;
    s.po_d_p_b_save = s.po_d_p_b;
    s.po_wall_a_save = s.po_wall_a;
    s.po_wall_b_save = s.po_wall_b;
    s.readme_save = s.readme;
    s.sortt_data_save = s.sortt_data;
    s.story_readme_arr_save = s.story_readme_arr;
    s.position_who_arr_save = s.position_who_arr;
    s.battle_po_save = s.battle_po;
    s.no_battle_army_1_save = s.no_battle_army_1;
    s.no_battle_army_2_save = s.no_battle_army_2;
    s.format_man_arr_save = s.format_man_arr;
    s.format_man_enemy_arr_save = s.format_man_enemy_arr;
    s.game_array4_save = s.game_array4;
    s.game_array1_save = s.game_array1;
}

nlohmann::ordered_json dump_saved_state(const game_state& s) {
    json out = json::object();
    visit_saved_fields(s, [&](const char* key, const auto& field, double /*since*/) {
        out[key] = to_json(field);
    });
    return out;
}
