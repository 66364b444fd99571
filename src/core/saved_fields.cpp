#include "core/saved_fields.hpp"

#include <cmath>
#include <limits>
#include <cstdint>
#include <string>
#include <type_traits>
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

// --- Reading --------------------------------------------------------------

namespace {

// Reads one stored value into a field; false with `why` set when the value
// does not have the field's shape.
struct field_reader {
    bool records_may_lack_fields = false;
    std::string why;

    bool fail(std::string what) {
        why = std::move(what);
        return false;
    }

    // A plain number: null is refused, since the game never writes one there.
    bool read(const json& j, double& out) {
        if (j.is_number()) {
            const double d = j.get<double>();
            if (!std::isfinite(d)) return fail("is not a finite number");
            out = d;
            return true;
        }
        return fail(j.is_null() ? "is null, not a number" : "is not a number");
    }

    // A list entry, or a number the game leaves unset: null reads as a hole (NaN).
    bool read_or_hole(const json& j, double& out) {
        if (j.is_null()) {
            out = std::numeric_limits<double>::quiet_NaN();
            return true;
        }
        return read(j, out);
    }

    bool read(const json& j, int32_t& out) {
        if (j.is_number_integer()) {
            const auto n = j.get<int64_t>();
            if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max()) {
                out = static_cast<int32_t>(n);
                return true;
            }
            return fail("is not a 32-bit whole number");
        }
        if (j.is_number_float()) {
            const double d = j.get<double>();
            if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int32_t>::min() &&
                d <= std::numeric_limits<int32_t>::max()) {
                out = static_cast<int32_t>(d);
                return true;
            }
        }
        return fail("is not a 32-bit whole number");
    }

    bool read(const json& j, std::string& out) {
        if (!j.is_string()) return fail("is not a text");
        out = j.get<std::string>();
        return true;
    }

    bool read(const json& j, std::vector<double>& out) {
        if (!j.is_array()) return fail("is not a list");
        std::vector<double> list(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!read_or_hole(j[i], list[i])) return fail("entry " + std::to_string(i) + " " + why);
        }
        out = std::move(list);
        return true;
    }

    // A table's rows; a row that holds nothing reads as an empty row.
    bool read(const json& j, std::vector<std::vector<double>>& out) {
        if (!j.is_array()) return fail("is not a list");
        std::vector<std::vector<double>> table(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (j[i].is_null()) continue;
            if (!read(j[i], table[i])) return fail("row " + std::to_string(i) + " " + why);
        }
        out = std::move(table);
        return true;
    }

    template <class Record>
    bool read_record(const json& j, Record& out) {
        if (!j.is_object()) return fail("is not a record");
        Record r{};
        bool ok = true;
        visit_fields(r, [&](const char* name, auto& field) {
            if (!ok) return;
            auto it = j.find(name);
            if (it == j.end()) {
                if (!records_may_lack_fields) ok = fail(std::string("lacks the field ") + name);
                return;  // a fresh record's value
            }
            if (!read(*it, field)) ok = fail(std::string("field ") + name + " " + why);
        });
        if (ok) out = std::move(r);
        return ok;
    }

    // The staff list counts from 1: entry 0 holds nothing and reads as a blank record.
    bool read(const json& j, std::vector<varden_monster>& out) {
        if (!j.is_array()) return fail("is not a list");
        std::vector<varden_monster> staff(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (i == 0 && j[i].is_null()) continue;
            if (!read_record(j[i], staff[i])) return fail("record " + std::to_string(i) + " " + why);
        }
        out = std::move(staff);
        return true;
    }

    bool read(const json& j, std::vector<varden_talent>& out) {
        if (!j.is_array()) return fail("is not a list");
        std::vector<varden_talent> talents(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!read_record(j[i], talents[i])) return fail("record " + std::to_string(i) + " " + why);
        }
        out = std::move(talents);
        return true;
    }

    bool read(const json& j, scratch_list& out) {
        if (!j.is_array()) return fail("is not a list");
        scratch_list list(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (j[i].is_string()) {
                list[i] = j[i].get<std::string>();
            } else {
                double d = 0;
                if (!read_or_hole(j[i], d)) return fail("entry " + std::to_string(i) + " is neither a number nor a text");
                list[i] = d;
            }
        }
        out = std::move(list);
        return true;
    }
};

}  // namespace

std::string read_saved_fields(game_state& s, const nlohmann::ordered_json& doc,
                              const saved_read_options& options) {
    if (!doc.is_object()) return "the store does not hold an object";
    field_reader reader{options.records_may_lack_fields, {}};
    std::string why;
    visit_saved_fields(s, [&](const char* key, auto& field, double since) {
        if (!why.empty() || since > options.version) return;
        auto it = doc.find(key);
        if (it == doc.end()) {
            why = std::string(key) + " is missing";
            return;
        }
        bool ok = false;
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, double>) {
            // The assault time is the one plain number saved unset; its target
            // goes with it (both are repaired by the load's migrations, and a
            // target that is null beside a set time fails the load's checks).
            const void* f = &field;
            ok = f == static_cast<const void*>(&s.enemy_atk_time) || f == static_cast<const void*>(&s.enemy_atk_target)
                     ? reader.read_or_hole(*it, field)
                     : reader.read(*it, field);
        } else {
            ok = reader.read(*it, field);
        }
        if (!ok) {
            why = std::string(key) + ": " + reader.why;
        }
    });
    return why;
}

const char* saved_key_of(const game_state& s, const void* field) {
    const char* found = nullptr;
    visit_saved_fields(s, [&](const char* key, const auto& f, double) {
        if (static_cast<const void*>(&f) == field) found = key;
    });
    return found;
}

bool holds_saved_keys(const nlohmann::ordered_json& doc) {
    if (!doc.is_object()) return false;
    static const game_state probe{};
    bool any = false;
    visit_saved_fields(probe, [&](const char* key, const auto&, double) {
        if (!any && doc.contains(key)) any = true;
    });
    return any;
}

const nlohmann::ordered_json& saved_value_of(const game_state& s, const void* field,
                                             const nlohmann::ordered_json& doc) {
    static const json null_value;
    const char* key = saved_key_of(s, field);
    if (key == nullptr || !doc.is_object()) return null_value;
    auto it = doc.find(key);
    return it == doc.end() ? null_value : *it;
}
