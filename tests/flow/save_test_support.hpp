#pragma once
// States and stores for the tests of the saved game: a new game as start-up
// builds it, with its three leaders; a late game; and fixture stores, each a
// small JSON file under fixtures/saves/ that says how its store differs from
// a new game's first save.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game_state.hpp"
#include "core/saved_fields.hpp"
#include "core/static_tables.hpp"
#include "flow/load_game.hpp"
#include "platform/store.hpp"
#include "support/staff_records.hpp"
#include "text/talent_catalogue.hpp"

namespace save_test {

using json = nlohmann::ordered_json;

inline const char* store_name = "quellmar_save";

// The state start-up prepares for a new game: city table, roads, race table
// and a talent catalogue whose names say their number.
inline game_state started_game() {
    game_state s;
    static_tables_state t;
    init_game_state_new(s);
    new_world_build(s, t);
    race_tables_build(s, t);
    std::vector<std::string> names(151), dscs(151);
    for (int n = 1; n <= 150; ++n) {
        names[n] = "Talent " + std::to_string(n);
        dscs[n] = "What talent " + std::to_string(n) + " does";
    }
    s.talent_list = talent_list_build(names, dscs);
    return s;
}

// Why the save in `path` would not pass the game's own load (its parse, its
// keys and shapes, and its checks), or "" when it would.
inline std::string why_save_does_not_load(const std::string& path) {
    static const game_state base = started_game();
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    if (platform::nested_deeper_than(ss.view(), platform::local_store::max_nesting)) return "nested too deep";
    const json doc = json::parse(ss.str(), nullptr, false);
    if (doc.is_discarded()) return "does not parse";
    if (!holds_saved_game(base, doc)) return {};  // a store that holds no game (tests of the store itself)
    game_state restored = base;
    double version = 0;
    return restore_saved_state(restored, doc, version);
}

// A new staff record of that race, side and city, joined as the last record.
inline varden_monster& add_staff(game_state& s, double race, double who, double city) {
    return test_support::join_staff(s, test_support::staff_record(who, city, race));
}

// The three leaders of a first game, as the title's new game creates them.
inline void add_leaders(game_state& s) {
    const char* names[] = {"Devil King", "Black Varden", "D.D. Dragon"};
    const double abilities[3][3] = {{30, 5, 30}, {20, 35, 20}, {15, 35, 10}};
    for (int i = 0; i < 3; ++i) {
        varden_monster& m = add_staff(s, i + 1, 1, 0);
        m.namee = names[i];
        m.army_num_a = 100;
        m.army_num_b = -300;
        m.org_abi_1 = m.abi_1 = abilities[i][0];
        m.org_abi_2 = m.abi_2 = abilities[i][1];
        m.org_abi_3 = m.abi_3 = abilities[i][2];
        m.talent_1 = 71 + i;
        const auto& row = s.sortt_data[static_cast<std::size_t>(m.sortt)];
        m.find_rate = m.org_find_rate = row[11];
        m.hide_rate = m.org_hide_rate = row[12];
        m.kill_rate = m.org_kill_rate = row[13];
        m.anti_kill_rate = m.org_anti_kill_rate = 100;
        m.injured_rate = m.org_injured_rate = row[15];
        m.anti_injured_rate = m.org_anti_injured_rate = row[16];
        s.talent_list[static_cast<std::size_t>(m.talent_1)].yn = 1;
    }
}

// A new game at its first week start, where the first save is made.
inline game_state first_week() {
    game_state s = started_game();
    add_leaders(s);
    s.week_num = 1;
    return s;
}

// A number list as the store holds it (an entry that holds nothing is null),
// so that lists with empty entries compare.
inline json listed(const std::vector<double>& list) {
    json out = json::array();
    for (double d : list) out.push_back(std::isfinite(d) ? json(d) : json(nullptr));
    return out;
}

inline json read_json_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return json::parse(ss.str());
}

inline std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The bytes a save of `s` puts on disk.
inline std::string saved_doc_bytes(const game_state& s) {
    return dump_saved_state(s).dump(-1, ' ', false, json::error_handler_t::replace);
}

inline std::string store_file(const std::string& dir) { return dir + "/" + store_name + ".json"; }

inline json fixture(const std::string& name) {
    return read_json_file(std::string(QUELLMAR_TEST_FIXTURES) + "/saves/" + name);
}

// Builds the store a fixture describes:
//   "leaders": fields of records 1 to 3, in order, over their values;
//   "staff":   records appended after the leaders (fields over a fresh record's values);
//   "record_fields_absent": fields left out of every staff record, as an older version wrote them;
//   "remove":  keys the store does not hold;
//   "set":     keys given whole;
//   "entries": single list entries, {"key": {"index": value}} (the list grows with holes).
//   "talents": fields of talent records, {"number": {"field": value}} (over the saved record).
inline void apply_fields(varden_monster& m, const json& given) {
    json record = json::object();
    visit_fields(std::as_const(m), [&](const char* name, const auto& field) { record[name] = field; });
    for (const auto& item : given.items()) record[item.key()] = item.value();
    visit_fields(m, [&](const char* name, auto& field) {
        using T = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<T, std::string>) field = record[name].template get<std::string>();
        else if constexpr (std::is_same_v<T, int32_t>) field = record[name].template get<int32_t>();
        else field = record[name].is_null() ? unset_entry : record[name].template get<double>();
    });
}

inline json store_from_fixture(const json& fx) {
    game_state s = first_week();
    if (fx.contains("leaders")) {
        for (std::size_t i = 0; i < 3 && i < fx["leaders"].size(); ++i) apply_fields(s.employees[i + 1], fx["leaders"][i]);
    }
    if (fx.contains("staff")) {
        for (const json& given : fx["staff"]) {
            varden_monster& m = add_staff(s, 1, 1, 0);
            apply_fields(m, given);
        }
    }
    json doc = dump_saved_state(s);
    if (fx.contains("record_fields_absent")) {
        for (json& record : doc["employees"]) {
            if (!record.is_object()) continue;
            for (const json& field : fx["record_fields_absent"]) record.erase(field.get<std::string>());
        }
    }
    if (fx.contains("remove")) {
        for (const json& key : fx["remove"]) doc.erase(key.get<std::string>());
    }
    if (fx.contains("set")) {
        for (const auto& item : fx["set"].items()) doc[item.key()] = item.value();
    }
    if (fx.contains("talents")) {
        for (const auto& talent : fx["talents"].items()) {
            json& record = doc["talent_list"][std::stoul(talent.key())];
            for (const auto& field : talent.value().items()) record[field.key()] = field.value();
        }
    }
    if (fx.contains("entries")) {
        for (const auto& list : fx["entries"].items()) {
            json& target = doc[list.key()];
            for (const auto& entry : list.value().items()) {
                const std::size_t i = std::stoul(entry.key());
                while (target.size() <= i) target.push_back(nullptr);
                target[i] = entry.value();
            }
        }
    }
    return doc;
}

}  // namespace save_test
