// Stores that do not read: cut off, or holding values out of range. None
// crashes, the previous save or a new game follows, and the file that did
// not read stays on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/saved_fields.hpp"
#include "core/value_pair.hpp"
#include "flow/load_game.hpp"
#include "flow/save_game.hpp"
#include "platform/store.hpp"
#include "save_test_support.hpp"
#include "support/game_fixture.hpp"
#include "support/temp_dir.hpp"
#include "every_save_loads_back.hpp"

namespace {

using save_test::json;
namespace fs = std::filesystem;

// Each test gets its own folder. A test writes raw bytes under the store's name, with or without a
// ".bak" beside them, calls load(), then looks at the result, the state and the files left in the
// folder.
struct RejectFixture : ::testing::Test {
    test_support::temp_dir dir;
    std::string main_file() const { return save_test::store_file(dir.path()); }
    // The backup's name is the store's whole file name with ".bak" added. Tests write to it
    // directly, so it has to stay the name the load looks for; otherwise every run with a backup
    // ends as unreadable.
    std::string backup_file() const { return main_file() + ".bak"; }

    // The files in the save folder other than the store and its backup.
    std::vector<std::string> set_aside_contents() const {
        // Contents are gathered instead of names, so the tests don't depend on what a set-aside
        // file is called. Anything else that turns up in the folder is gathered too, so comparing
        // with a one-entry list also shows that nothing extra was written. The order is whatever
        // the directory iterator gives, which is unspecified.
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string p = e.path().string();
            if (p != main_file() && p != backup_file()) out.push_back(save_test::read_bytes(p));
        }
        return out;
    }

    // The result and the state are kept together because a failed load is judged by both: the kind
    // and message, and whether the state was left as it was.
    struct outcome {
        load_result result;
        game_state state;
    };
    // Opens a new store on each call, so what comes back was read from disk and not from an
    // earlier store object. The state handed to load_state is already a started game, which is
    // what an unreadable save must leave in place.
    outcome load() const {
        platform::local_store store;
        store.open(dir.path(), save_test::store_name);
        outcome out{{}, save_test::started_game()};
        out.result = load_state(out.state, store);
        return out;
    }
};

// The previous save: a few weeks into a game.
json previous_save() {
    // Week 5 is the mark the tests look for: a state with week_num 5 after a load can only have
    // come from the backup, as neither the spoilt stores nor a new game hold that week as a
    // number.
    json fx = json::parse(R"({"set": {"week_num": 5, "phase_num": 5, "phase_num_2": 500}})");
    return save_test::store_from_fixture(fx);
}

// One row of the table of refused stores. With a spoil function, name is only a label for the
// trace; without one, it is also the name of the fixture to read, see spoilt().
struct bad_store {
    const char* name;
    // Looked for as a part of the message, so it need not be the whole sentence. The words after a
    // key tell which check refused: "sortt_data holds" is a wrong number of rows, "sortt_data[7]"
    // a row of the wrong length.
    const char* fault;  // what the load names as the reason
    // Changes a document that would otherwise load. It should break one thing only, or the message
    // may name another fault than the one the row expects.
    std::function<void(json&)> spoil;
};

// The base that most rows and accepted cases start from. It has staff records 1 to 3, and its
// lists count an entry 0: 151 talent records for talents 0 to 150, 42 race rows, 101 city entries.
// That is why erase(150) leaves "150 talent records".
json first_save() { return save_test::store_from_fixture(json::object()); }

// The record is an index into employees, and it equals the staff number: record 3 holding no = 4
// is refused. Indexing with a field name that is not there adds the field, so a misspelt name
// spoils nothing that the load reads.
void set_staff(json& doc, std::size_t record, const char* field, json value) { doc["employees"][record][field] = value; }

// A battle under way past its set-up: the player's turn (43722) at city 48,
// the only battle of the week, resume marker 3, formation 1 on both sides.
void mid_battle(json& d) {
    // The values have to agree with each other: battle_num 1 picks battle_po[1], city 48, and the
    // list is as long as battle_report_city_num says. The accepted case "a battle under way" shows
    // that this set loads, so a row built on it fails through its own change alone.
    d["phase_num"] = 4; d["phase_num_2"] = 43722; d["battle_now"] = 1; d["battle_stop"] = 3;
    d["battle_report_city_num"] = 1; d["battle_po"] = {nullptr, 48}; d["battle_num"] = 1;
    // Nineteen entries, 0 to 18, is the length asked for during a battle; a row with 18 is
    // refused. Filling with 1 gives a valid formation number at both places the rows test, entry 1
    // and entry 11.
    d["game_array1"] = json(std::vector<int>(19, 1)); d["game_array4"] = json(std::vector<int>(11, 0));
}

// A text of n characters, each of them two bytes long.
std::string text_of(std::size_t n) {
    std::string out;
    // Two bytes per character tell a limit in characters from one in bytes: text_of(16) is 32
    // bytes and must load as a name, while text_of(17) must not.
    for (std::size_t i = 0; i < n; ++i) out += "\xc3\xa9";  // é
    return out;
}
// The position mark in front of a staff name, one character of three bytes. One leading mark is
// left out of the 16 characters a name may have.
const char* const star = "\xe2\x98\x85";  // ★

// The first two rows must stay first and stay different from each other, as later tests take
// bad_stores[0] and bad_stores[1] by index. Other rows may go in any order. Where a limit is
// tested, the value is mostly the first one past it, such as 151 for a talent or 101 for a city.
const bad_store bad_stores[] = {
    {"staff_number_past_end.json", "position_who_arr[5]", {}},
    {"race_99.json", "employees[4].sortt", {}},
    {"race 0", "employees[2].sortt", [](json& d) { set_staff(d, 2, "sortt", 0); }},
    {"talent 151", "employees[1].talent_1", [](json& d) { set_staff(d, 1, "talent_1", 151); }},
    {"city 101", "employees[3].po", [](json& d) { set_staff(d, 3, "po", 101); }},
    {"city -1 where only a target may be none", "employees[3].po", [](json& d) { set_staff(d, 3, "po", -1); }},
    {"target city 101", "employees[3].targett", [](json& d) { set_staff(d, 3, "targett", 101); }},
    {"a side of 3", "employees[3].who", [](json& d) { set_staff(d, 3, "who", 3); }},
    {"a fractional city", "employees[3].po", [](json& d) { set_staff(d, 3, "po", 2.5); }},
    {"staff number of a record past the end", "employees[3].no", [](json& d) { set_staff(d, 3, "no", 4); }},
    {"a name that is not a text", "field namee", [](json& d) { set_staff(d, 1, "namee", 12); }},
    {"a record of this version without a field", "lacks the field def", [](json& d) { d["employees"][2].erase("def"); }},
    {"employees_num past the end", "employees_num", [](json& d) { d["employees_num"] = 4; d["no_num"] = 4; }},
    {"a talent recipe past the catalogue", "talent_list[100].t1", [](json& d) { d["talent_list"][100]["t1"] = 151; }},
    {"150 talent records", "talent_list", [](json& d) { d["talent_list"].erase(150); }},
    {"a race row of 16 numbers", "sortt_data[7]", [](json& d) { d["sortt_data"][7].erase(16); }},
    {"a race parent of 42", "sortt_data[7][7]", [](json& d) { d["sortt_data"][7][7] = 42; }},
    {"100 cities", "po_stat", [](json& d) { d["po_stat"].erase(100); }},
    {"an owner of 3", "po_stat[5]", [](json& d) { d["po_stat"][5] = 3; }},
    {"102 scouting counts", "po_scout", [](json& d) { d["po_scout"] = json(std::vector<int>(102, 1)); }},
    {"45 story flags in this version", "story_readme_arr", [](json& d) { d["story_readme_arr"].erase(45); }},
    {"21 hint flags", "readme", [](json& d) { d["readme"].push_back(0); }},
    {"position 4 held by staff 4 of 3", "position_who_arr[4]", [](json& d) { d["position_who_arr"][4] = 4; }},
    {"position 4 held by staff 4 of 3 in a save of 1.54, the first that holds the positions", "position_who_arr[4]",
     [](json& d) { d["version_num"] = 1.54; d["position_who_arr"][4] = 4; }},
    {"a screen code of phase 3", "phase_num and phase_num_2", [](json& d) { d["phase_num"] = 3; d["phase_num_2"] = 300; }},
    {"screen code 610, never saved", "phase_num and phase_num_2", [](json& d) { d["phase_num"] = 6; d["phase_num_2"] = 610; }},
    {"a screen code of another phase", "phase_num and phase_num_2", [](json& d) { d["phase_num"] = 2; d["phase_num_2"] = 400; }},
    {"a null phase", "phase_num", [](json& d) { d["phase_num"] = nullptr; }},
    {"a null screen code", "phase_num_2", [](json& d) { d["phase_num_2"] = nullptr; }},
    {"a null DP", "devilpower_num_a", [](json& d) { d["devilpower_num_a"] = nullptr; }},
    {"a null DC", "devilcoin_num_b", [](json& d) { d["devilcoin_num_b"] = nullptr; }},
    {"a null technology", "equ_tech_a", [](json& d) { d["equ_tech_a"] = nullptr; }},
    {"a null morale", "morale_a", [](json& d) { d["morale_a"] = nullptr; }},
    {"a null ability", "field abi_1", [](json& d) { set_staff(d, 2, "abi_1", nullptr); }},
    {"a null talent record field", "field rank", [](json& d) { d["talent_list"][9]["rank"] = nullptr; }},
    {"a null assault target beside a set time", "enemy_atk_target", [](json& d) {
         // The null target is refused because a time is set beside it. With both null the save
         // loads and both read as -1, as an accepted case below shows.
         d["enemy_atk_time"] = 3; d["enemy_atk_target"] = nullptr;
     }},
    {"a music volume of 1.5", "vocontrol_music", [](json& d) { d["vocontrol_music"] = 1.5; }},
    {"16 staff pages", "staff pages", [](json& d) { d["data_page_num_b"] = -13; }},
    {"an assault target of 101", "enemy_atk_target", [](json& d) { d["enemy_atk_target"] = 101; }},
    {"a week number that is a text", "no week number", [](json& d) { d["week_num"] = "5"; }},
    {"no week number beside saved keys", "no week number", [](json& d) { d.erase("week_num"); }},
    {"a missing key of this version", "po_domi_b", [](json& d) { d.erase("po_domi_b"); }},
    {"a list where a number belongs", "devilcoin_num_b", [](json& d) { d["devilcoin_num_b"] = json::array(); }},
    {"a battle list past its end", "battle_report_city_num", [](json& d) {
         // The count says three battles, but the list ends at entry 1 (entry 0 is unused), so
         // battles 2 and 3 have no city.
         d["phase_num"] = 4; d["phase_num_2"] = 460; d["battle_report_city_num"] = 3; d["battle_po"] = {nullptr, 5};
     }},
    {"a battle side naming staff 9 of 3", "no_battle_army_1[1]", [](json& d) {
         // mid_battle comes first because the sides are held to the staff list only while a battle
         // is under way; outside one, numbers of staff who are gone are accepted. Here entry 1
         // names staff 9 and there are three.
         mid_battle(d); d["no_battle_army_1_num"] = 1; d["no_battle_army_1"] = {nullptr, 9};
     }},
    {"an enemy side of 11", "no_battle_army_2_num", [](json& d) {
         // Twelve entries, 0 to 11, are enough for a side of 11, and staff 1 exists, so the count
         // itself is the only thing out of range.
         mid_battle(d); d["no_battle_army_2_num"] = 11; d["no_battle_army_2"] = json(std::vector<int>(12, 1));
     }},
    {"a maximum morale of 0", "max_morale", [](json& d) { mid_battle(d); d["max_morale"] = 0; }},
    {"a defence bonus count of 1001", "backup4", [](json& d) { d["backup4"] = 1001; }},
    {"a fractional defence bonus count", "backup4", [](json& d) { d["backup4"] = 2.5; }},
    {"a formation number of 12", "game_array1[11]", [](json& d) { mid_battle(d); d["game_array1"][11] = 12; }},
    {"a formation rate that is none", "game_array1[14]", [](json& d) { mid_battle(d); d["game_array1"][14] = nullptr; }},
    {"a troop counter that is a text", "game_array4[7]", [](json& d) { mid_battle(d); d["game_array4"][7] = "700"; }},
    {"rounds left of 2.5", "turn_num_now", [](json& d) { mid_battle(d); d["turn_num_now"] = 2.5; }},
    {"an ambusher's countdown of 1.5", "ambush_turn", [](json& d) {
         // Staff 2 is placed on the player's side, so the fractional countdown belongs to someone
         // taking part in the running battle.
         mid_battle(d); d["no_battle_army_1_num"] = 1; d["no_battle_army_1"] = {nullptr, 2};
         set_staff(d, 2, "ambush_turn", 1.5);
     }},
    // The talent catalogue.
    {"a talent record out of its place", "talent_list[9].no", [](json& d) { d["talent_list"][9]["no"] = 10; }},
    {"talent record 0 out of its place", "talent_list[0].no", [](json& d) { d["talent_list"][0]["no"] = 1; }},
    {"a talent rank of 6", "talent_list[9].rank", [](json& d) { d["talent_list"][9]["rank"] = 6; }},
    {"a talent category of 5", "talent_list[9].sortt_1", [](json& d) { d["talent_list"][9]["sortt_1"] = 5; }},
    {"a second recipe talent past the catalogue", "talent_list[100].t2", [](json& d) { d["talent_list"][100]["t2"] = 151; }},
    {"an 8-million-character talent description", "talent_list[9].dsc", [](json& d) {
         // Far past the limit of 256 characters, while the next row is one past it. The load has
         // to refuse this one in the same way, naming the field.
         d["talent_list"][9]["dsc"] = std::string(8'000'000, 'x');
     }},
    {"a talent description of 257 characters", "talent_list[9].dsc", [](json& d) { d["talent_list"][9]["dsc"] = text_of(257); }},
    {"a talent name of 257 characters", "talent_list[9].namee", [](json& d) { d["talent_list"][9]["namee"] = text_of(257); }},
    {"150 talent stock entries", "talent_arr_a", [](json& d) { d["talent_arr_a"].erase(150); }},
    {"152 talent stock entries", "talent_arr_b", [](json& d) { d["talent_arr_b"].push_back(0); }},
    // The race table.
    {"a race row naming race 42", "sortt_data[7][1]", [](json& d) { d["sortt_data"][7][1] = 42; }},
    {"a race rank of 6", "sortt_data[7][6]", [](json& d) { d["sortt_data"][7][6] = 6; }},
    {"a second race parent of 42", "sortt_data[7][8]", [](json& d) { d["sortt_data"][7][8] = 42; }},
    {"a race chance that is none", "sortt_data[7][11]", [](json& d) { d["sortt_data"][7][11] = nullptr; }},
    {"41 race rows", "sortt_data holds", [](json& d) { d["sortt_data"].erase(41); }},
    // The staff.
    {"no_num apart from employees_num", "no_num", [](json& d) { d["no_num"] = 4; }},
    {"a second talent of 151", "employees[1].talent_2", [](json& d) { set_staff(d, 1, "talent_2", 151); }},
    {"an order of 151", "employees[2].action", [](json& d) { set_staff(d, 2, "action", 151); }},
    {"a position of 8", "employees[2].now_position", [](json& d) { set_staff(d, 2, "now_position", 8); }},
    {"a battle action of 4", "employees[2].battle_action", [](json& d) { set_staff(d, 2, "battle_action", 4); }},
    {"a battle post of 7", "employees[2].battle_post", [](json& d) { set_staff(d, 2, "battle_post", 7); }},
    {"a name of 17 characters", "employees[2].namee", [](json& d) { set_staff(d, 2, "namee", text_of(17)); }},
    {"a name of 17 characters after the position mark", "employees[2].namee", [](json& d) {
         // The mark is not counted, but the 17 characters after it are still one too many.
         set_staff(d, 2, "namee", star + text_of(17));
     }},
    {"two position marks before 16 characters", "employees[2].namee", [](json& d) {
         // Only the first mark is left out of the count. The second one counts as a character, and
         // with the 16 that follow it makes 17.
         set_staff(d, 2, "namee", std::string(star) + star + text_of(16));
     }},
    // The cities.
    {"an assault mark of 2", "po_sp_stat[9]", [](json& d) { d["po_sp_stat"][9] = 2; }},
    {"100 assault marks", "po_sp_stat holds", [](json& d) { d["po_sp_stat"].erase(100); }},
    {"a scouting count of -1", "po_scout[7]", [](json& d) { d["po_scout"][7] = -1; }},
    {"100 wall values", "po_wall_b", [](json& d) { d["po_wall_b"].erase(100); }},
    // Flags, positions and progress.
    {"9 phase-five counters in this version", "phase_5_times", [](json& d) { d["phase_5_times"].push_back(0); }},
    {"9 positions", "position_who_arr holds", [](json& d) { d["position_who_arr"].push_back(0); }},
    {"posts open up to 3", "appoint_open_yn", [](json& d) { d["appoint_open_yn"] = 3; }},
    {"posts open up to 8", "appoint_open_yn", [](json& d) { d["appoint_open_yn"] = 8; }},
    {"a sound volume of 1.5", "vocontrol_sound", [](json& d) { d["vocontrol_sound"] = 1.5; }},
    {"a game end of 2", "game_end", [](json& d) { d["game_end"] = 2; }},
    {"a version of 0", "version_num", [](json& d) { d["version_num"] = 0; }},
    {"week -1", "week_num", [](json& d) { d["week_num"] = -1; }},
    {"0 staff pages", "staff pages", [](json& d) { d["data_page_num_b"] = 3; }},
    {"a migration marker of -1", "backup1", [](json& d) { d["backup1"] = -1; }},
    // Money.
    {"DP of -1", "DP is not", [](json& d) { d["devilpower_num_b"] = 21; }},
    {"DC of -1", "DC is not", [](json& d) { d["devilcoin_num_b"] = 101; }},
    {"DC of -1e308", "devilcoin_num_b", [](json& d) { d["devilcoin_num_b"] = 1e308; }},
    {"DP of 1e308", "devilpower_num_b", [](json& d) { d["devilpower_num_b"] = -1e308; }},
    {"DP of 1e308 in its first half", "devilpower_num_a", [](json& d) { d["devilpower_num_a"] = 1e308; }},
    {"DP past the exact whole numbers", "DP is not", [](json& d) {
         // Money is kept as two halves whose value is a minus b. Here that is 2^53 + 2, past the
         // last point up to which a double holds every whole number, though each half alone is in
         // range. The accepted cases hold 2^53 itself with b = 0.
         d["devilpower_num_a"] = 9007199254740992.0; d["devilpower_num_b"] = -2;
     }},
    {"a fractional DC", "devilcoin_num_b", [](json& d) { d["devilcoin_num_b"] = -59900.5; }},
    {"a fractional DP", "devilpower_num_a", [](json& d) { d["devilpower_num_a"] = 20.5; }},
    // The battle.
    {"a battle flag of 2", "battle_now", [](json& d) { d["battle_now"] = 2; }},
    {"a resume marker of 5", "battle_stop", [](json& d) { d["battle_stop"] = 5; }},
    {"a battle city of 101", "battle_po[1]", [](json& d) { mid_battle(d); d["battle_po"][1] = 101; }},
    {"battle 0 of the week's list", "battle_num", [](json& d) {
         // The week's battles are counted from 1, so with a battle flagged as under way, number 0
         // picks none of them. At this same screen code, 460, a number one past the list is
         // accepted, see the cases further down.
         d["phase_num"] = 4; d["phase_num_2"] = 460; d["battle_now"] = 1;
         d["battle_report_city_num"] = 1; d["battle_po"] = {nullptr, 48}; d["battle_num"] = 0;
     }},
    {"a battle under way past the week's list", "battle_num", [](json& d) { mid_battle(d); d["battle_num"] = 2; }},
    {"an attack flag of 2", "atk_yn", [](json& d) { mid_battle(d); d["atk_yn"] = 2; }},
    {"a player's side of 11", "no_battle_army_1_num", [](json& d) {
         // As with the enemy's side of 11: the list is long enough and its staff exist, so only
         // the count can be refused.
         mid_battle(d); d["no_battle_army_1_num"] = 11; d["no_battle_army_1"] = json(std::vector<int>(12, 1));
     }},
    {"an enemy side naming staff 4 of 3", "no_battle_army_2[1]", [](json& d) {
         // Staff 4 is the first number past the three in the base save, which tests the edge of
         // the check where staff 9 above is well beyond it.
         mid_battle(d); d["no_battle_army_2_num"] = 1; d["no_battle_army_2"] = {nullptr, 4};
     }},
    {"an enemy maximum morale of 0", "max_morale_enemy", [](json& d) { mid_battle(d); d["max_morale_enemy"] = 0; }},
    {"a commander naming staff 4 of 3", "boss", [](json& d) { mid_battle(d); d["boss"] = 4; }},
    {"an enemy commander naming staff 4 of 3", "boss_enemy", [](json& d) { mid_battle(d); d["boss_enemy"] = 4; }},
    {"a formation post naming staff 4 of 3", "format_man_arr[1]", [](json& d) {
         // Entry 0 is unused, so the first post checked is entry 1.
         mid_battle(d); d["format_man_arr"] = {nullptr, 4};
     }},
    {"an enemy formation post naming staff 4 of 3", "format_man_enemy_arr[2]", [](json& d) {
         // The 0 in entry 1 must pass for the message to name entry 2, so this row also shows that
         // the check goes on past the first post.
         mid_battle(d); d["format_man_enemy_arr"] = {nullptr, 0, 4};
     }},
    {"18 formation parameters", "game_array1 does not hold", [](json& d) {
         // One entry short of the 19 that a battle needs. Outside a battle the length is not held
         // to this: an accepted case loads a list of two.
         mid_battle(d); d["game_array1"] = json(std::vector<int>(18, 1));
     }},
    {"a formation number that is a text", "game_array1[1]", [](json& d) { mid_battle(d); d["game_array1"][1] = "1"; }},
    {"a formation number of 10", "game_array1[1]", [](json& d) { mid_battle(d); d["game_array1"][1] = 10; }},
    {"a formation name of 257 characters", "game_array1[2]", [](json& d) { mid_battle(d); d["game_array1"][2] = text_of(257); }},
    {"a text of 257 characters among the troop counters", "game_array4[12]", [](json& d) {
         // Twelve zeros fill entries 0 to 11, so the text lands at entry 12, the one the message
         // must name. mid_battle is not called, because the limit on a text's length holds outside
         // a battle as well.
         d["game_array4"] = json(std::vector<int>(12, 0)); d["game_array4"].push_back(text_of(257));
     }},
};

// Builds the document for a row. Every call starts from a new base, so one row's change can't
// reach the next.
json spoilt(const bad_store& b) {
    // An empty std::function tests as false; such a row is read from the fixture of that name
    // instead of being built here. Calling the empty function would throw std::bad_function_call.
    if (!b.spoil) return save_test::store_from_fixture(save_test::fixture(b.name));
    json doc = first_save();
    b.spoil(doc);
    return doc;
}

}  // namespace

// Runs each row twice, with a readable backup and with none, since the same fault must end in the
// previous save in one case and in an untouched new game in the other.
TEST_F(RejectFixture, AStoreOutOfRangeGivesThePreviousSaveOrANewGameAndStaysOnDisk) {
    for (const bad_store& b : bad_stores) {
        SCOPED_TRACE(b.name);
        // Dumped once and kept, because the set-aside file is later compared with exactly these
        // bytes.
        const std::string bad = spoilt(b).dump();
        for (bool with_backup : {true, false}) {
            SCOPED_TRACE(with_backup ? "with the previous save as backup" : "without a backup");
            // Clears what the run before left behind. Its set-aside file would otherwise be
            // counted in this run, and its backup would be found in a run that should have none.
            for (const auto& e : fs::directory_iterator(dir.path())) fs::remove(e.path());
            save_test::write_bytes(main_file(), bad);
            if (with_backup) save_test::write_bytes(backup_file(), previous_save().dump());

            const outcome o = load();
            // Checked in both runs: even when the backup loads, the message has to say why the
            // main file was refused.
            EXPECT_NE(o.result.message.find(b.fault), std::string::npos) << o.result.message;
            if (with_backup) {
                // ASSERT leaves the whole test at the first wrong kind, so later rows are not run;
                // the EXPECT lines let the loop go on. The trace names the row and the run.
                ASSERT_EQ(o.result.kind, load_kind::loaded_from_backup);
                EXPECT_EQ(o.state.week_num, 5);
                EXPECT_EQ(o.state.employees_num, 3);
            } else {
                // Unreadable is its own kind, apart from loaded and loaded_from_backup, and the
                // state must not hold anything from the refused file. The comparison of full dumps
                // below catches even a single field that was written before the fault was found.
                ASSERT_EQ(o.result.kind, load_kind::unreadable);
                // The state is still the new game's.
                EXPECT_EQ(dump_saved_state(o.state), dump_saved_state(save_test::started_game()));
            }
            // The file that did not read is kept, byte for byte, and nothing took its place.
            EXPECT_EQ(set_aside_contents(), std::vector<std::string>{bad});
            // Holds with a backup too: loading from it does not write it back under the store's
            // name.
            EXPECT_FALSE(fs::exists(main_file()));
        }
    }
}

TEST_F(RejectFixture, AStoreCutOffAtAnyOffsetNeverLoadsAndIsKept) {
    // A late save, cut at a table of byte offsets.
    game_state s = save_test::first_week();
    // Sixty extra staff make the save long. The values stay in range: 1 + i % 41 runs from 1 to 41
    // and i = 41 starts again at 1, and the longest name, "Wächter 59", has 10 of the 16
    // characters allowed.
    for (int i = 0; i < 60; ++i) save_test::add_staff(s, 1 + i % 41, 2, i % 101).namee = "Wächter " + std::to_string(i);
    const std::string whole = save_test::saved_doc_bytes(s);
    // From an empty file to one that lacks only its last byte. The save must be longer than 4096
    // bytes, because substr with a count past the end gives the whole text, which would load.
    const std::size_t offsets[] = {0, 1, 2, 17, 100, 1000, 4096, whole.size() / 3, whole.size() / 2,
                                   whole.size() - 2, whole.size() - 1};
    for (std::size_t cut : offsets) {
        SCOPED_TRACE("cut at byte " + std::to_string(cut));
        for (bool with_backup : {true, false}) {
            SCOPED_TRACE(with_backup ? "with the previous save as backup" : "without a backup");
            for (const auto& e : fs::directory_iterator(dir.path())) fs::remove(e.path());
            // For cut 0 this is an empty text. An empty file must count as a save that did not
            // read, not as no save, and is itself kept: the list of set-aside contents then holds
            // one empty string.
            const std::string part = whole.substr(0, cut);
            save_test::write_bytes(main_file(), part);
            if (with_backup) save_test::write_bytes(backup_file(), previous_save().dump());

            const outcome o = load();
            if (with_backup) {
                ASSERT_EQ(o.result.kind, load_kind::loaded_from_backup) << o.result.message;
                EXPECT_EQ(o.state.week_num, 5);
            } else {
                ASSERT_EQ(o.result.kind, load_kind::unreadable);
                // One record means only entry 0, so none of the staff from the part that was
                // readable have reached the state.
                EXPECT_EQ(o.state.employees.size(), 1u);
            }
            EXPECT_EQ(set_aside_contents(), std::vector<std::string>{part});
        }
    }
}

// Follows one store object through a refused load and then a save, as happens when the player
// carries on with a new game.
TEST_F(RejectFixture, AfterAnUnreadableSaveTheNewGamesSaveLeavesItAside) {
    const std::string bad = spoilt(bad_stores[1]).dump();
    save_test::write_bytes(main_file(), bad);
    platform::local_store store;
    store.open(dir.path(), save_test::store_name);
    game_state s = save_test::started_game();
    // The load comes before the save because it is what moves the bad file out of the way. The
    // same store is then used to save.
    ASSERT_EQ(load_state(s, store).kind, load_kind::unreadable);

    // START begins a new game; its first save goes beside the file kept aside.
    save_test::add_leaders(s);
    s.week_num = 1;
    ASSERT_TRUE(save_state(s, store));
    // The first save must neither replace nor remove the set-aside file, and must not leave
    // further files beside it.
    EXPECT_EQ(set_aside_contents(), std::vector<std::string>{bad});
    // Read from the file itself, not through the store, to show that the new game is on disk under
    // the store's usual name.
    EXPECT_EQ(save_test::read_json_file(main_file())["week_num"], 1);

    // And the next START loads the new game.
    const outcome o = load();
    EXPECT_EQ(o.result.kind, load_kind::loaded);
    EXPECT_EQ(o.state.week_num, 1);
}

TEST_F(RejectFixture, ABackupThatFailsItsChecksTooGivesANewGameWithBothFilesKept) {
    // Two different faults, so the two files differ in their bytes and a copy of one can't pass
    // for the other in the comparison below.
    const std::string bad_main = spoilt(bad_stores[0]).dump();
    const std::string bad_backup = spoilt(bad_stores[1]).dump();
    save_test::write_bytes(main_file(), bad_main);
    save_test::write_bytes(backup_file(), bad_backup);
    const outcome o = load();
    EXPECT_EQ(o.result.kind, load_kind::unreadable);
    auto kept = set_aside_contents();
    // Directory order is unspecified and the names are not known here, so both lists are sorted
    // before they are compared.
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> expected{bad_main, bad_backup};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
}

TEST_F(RejectFixture, AnOlderVersionsRecordsMayLackFieldsOfThisVersion) {
    json doc = first_save();
    // The version decides the outcome. In a save of this version, a staff record without a field
    // is refused ("lacks the field def" above); in one marked 1.55 the field is filled in.
    doc["version_num"] = 1.55;
    for (json& r : doc["employees"]) {
        // The list can hold entries that are not objects, and erasing by key on one of those
        // throws.
        if (r.is_object()) r.erase("dead_yn");
    }
    doc["talent_list"][9].erase("know");
    save_test::write_bytes(main_file(), doc.dump());
    const outcome o = load();
    ASSERT_EQ(o.result.kind, load_kind::loaded) << o.result.message;
    // The absent fields read as 0, for staff and for talents alike.
    EXPECT_EQ(o.state.employees[2].dead_yn, 0);
    EXPECT_EQ(o.state.talent_list[9].know, 0);
}

// The counterpart to the table of refusals: it holds the checks to what is needed, so that
// tightening one of them too far fails here.
TEST_F(RejectFixture, ValuesInRangeThatDifferFromTheBuiltTablesOrGoStaleOutsideABattleAreAccepted) {
    // change alters the base document and expect looks at the state that loads from it. A case
    // with no useful change in the state would prove only that the load went through.
    struct accepted {
        const char* name;
        std::function<void(json&)> change;
        std::function<void(const game_state&)> expect;
    };
    const accepted cases[] = {
        {"a race's find chance of 99", [](json& d) { d["sortt_data"][5][11] = 99; },
         [](const game_state& s) { EXPECT_EQ(s.sortt_data[5][11], 99); }},
        {"a race unlocked for hiring", [](json& d) { d["sortt_data"][30][0] = 1; },
         [](const game_state& s) { EXPECT_EQ(s.sortt_data[30][0], 1); }},
        {"the last battle's sides after its dead were removed",
         [](json& d) {
             // The save has three staff, so 40, 41 and 55 name nobody. With no battle under way
             // these are leftovers of the last one, and the load keeps them as they are.
             d["no_battle_army_1_num"] = 2; d["no_battle_army_1"] = {nullptr, 40, 41};
             d["boss"] = 40; d["format_man_enemy_arr"] = {55};
         },
         [](const game_state& s) { EXPECT_EQ(s.no_battle_army_1[2], 41); EXPECT_EQ(s.boss, 40); }},
        {"a battle set up anew after a reload (marker 0)",
         [](json& d) {
             // A battle is flagged, but with resume marker 0 its sides are set up again, so staff
             // 70 in the old enemy list does no harm. The same list at marker 3 would be refused.
             d["phase_num"] = 4; d["phase_num_2"] = 431; d["battle_now"] = 1; d["battle_stop"] = 0;
             d["battle_report_city_num"] = 2; d["battle_po"] = {nullptr, 48, 12}; d["battle_num"] = 2;
             d["no_battle_army_2"] = {nullptr, 70}; d["no_battle_army_2_num"] = 1;
         },
         [](const game_state& s) { EXPECT_EQ(s.battle_num, 2); }},
        {"the week's battles past the last one", [](json& d) {
             // battle_num is 2 in a list of 1: at screen code 460 the count may stand one past the
             // end. With mid_battle's screen code the same pair is refused.
             d["phase_num"] = 4; d["phase_num_2"] = 460; d["battle_now"] = 1;
             d["battle_report_city_num"] = 1; d["battle_po"] = {nullptr, 48}; d["battle_num"] = 2;
         },
         [](const game_state& s) { EXPECT_EQ(s.battle_num, 2); }},
        {"an assault time that holds no value", [](json& d) { d["enemy_atk_time"] = nullptr; d["po_sp_stat"][9] = 1; },
         [](const game_state& s) { EXPECT_EQ(s.enemy_atk_time, -1); EXPECT_EQ(s.po_sp_stat[9], 0); }},
        {"an assault time and target that hold no value",
         [](json& d) { d["enemy_atk_time"] = nullptr; d["enemy_atk_target"] = nullptr; },
         [](const game_state& s) { EXPECT_EQ(s.enemy_atk_time, -1); EXPECT_EQ(s.enemy_atk_target, -1); }},
        {"a battle under way", [](json& d) { mid_battle(d); d["boss"] = 3; d["format_man_arr"] = {nullptr, 3}; },
         [](const game_state& s) { EXPECT_EQ(s.battle_stop, 3); EXPECT_EQ(s.boss, 3); }},
        {"texts at their longest", [](json& d) {
             // Each text here is exactly at its limit, one character short of a refused row above.
             // The battle is needed for the formation name in game_array1[2] to be checked as part
             // of a full list.
             mid_battle(d);
             set_staff(d, 2, "namee", star + text_of(16));
             set_staff(d, 3, "namee", text_of(16));
             d["talent_list"][9]["dsc"] = text_of(256);
             d["talent_list"][9]["namee"] = text_of(256);
             d["game_array1"][2] = text_of(256);
         },
         [](const game_state& s) {
             EXPECT_EQ(s.employees[2].namee, star + text_of(16));
             EXPECT_EQ(s.talent_list[9].dsc, text_of(256));
         }},
        {"DC past its cap, as the exchange carries it", [](json& d) { d["devilcoin_num_b"] = 100 - (dc_max + 30000); },
         [](const game_state& s) { EXPECT_EQ(pair_value(s.devilcoin_num_a, s.devilcoin_num_b), dc_max + 30000); }},
        {"DP at the last exact whole number", [](json& d) {
             // 2^53 exactly, which is still allowed; the refused row reaches two more through its
             // second half.
             d["devilpower_num_a"] = 9007199254740992.0; d["devilpower_num_b"] = 0;
         },
         [](const game_state& s) { EXPECT_EQ(s.devilpower_num_a, 9007199254740992.0); }},
        {"holes in the lists", [](json& d) { d["po_scout"][7] = nullptr; d["game_array1"] = {nullptr, 2}; },
         [](const game_state& s) {
             // A null in a list of numbers becomes the unset value rather than 0, so a hole can
             // still be told from a count of zero.
             EXPECT_TRUE(is_unset(s.po_scout[7]));
             // Entries of game_array1 may be numbers or texts. get_if gives null if the entry
             // holds another type, so this also checks that a hole is stored as a number.
             const double* hole = std::get_if<double>(&s.game_array1.at(0));
             // ASSERT returns from this lambda only, which works because the lambda returns void.
             // It keeps the next line from reading through a null pointer.
             ASSERT_NE(hole, nullptr);
             EXPECT_TRUE(is_unset(*hole));
         }},
    };
    for (const accepted& a : cases) {
        SCOPED_TRACE(a.name);
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove(e.path());
        // A new document for every case, so changes don't add up.
        json doc = first_save();
        a.change(doc);
        save_test::write_bytes(main_file(), doc.dump());
        const outcome o = load();
        ASSERT_EQ(o.result.kind, load_kind::loaded) << o.result.message;
        a.expect(o.state);
    }
}

// Saves nested far deeper than any the game writes, generated here: an extra
// key, or the talent catalogue, inside tens of thousands of lists.
std::string nested_save(const char* key, std::size_t depth) {
    // The nesting is put in as text after the dump, so the test never has to build or walk a json
    // value that deep itself. For "extra" it adds a key; for "talent_list" it takes the place of
    // the catalogue.
    json doc = first_save();
    doc[key] = "NESTED";
    std::string bytes = doc.dump();
    const std::string nested = std::string(depth, '[') + std::string(depth, ']');
    // The 8 is the length of "NESTED" with its two quotes, which must go too, or the lists would
    // stay inside a string and the save would not be nested at all.
    bytes.replace(bytes.find("\"NESTED\""), 8, nested);
    return bytes;
}

TEST_F(RejectFixture, ASaveNestedDeeperThanAnySaveDoesNotReadAndIsKept) {
    // The std::size_t in each pair matters: both pairs must have the same type for the braced list
    // to be looped over.
    for (const auto& [key, depth] : {std::pair{"extra", std::size_t{60000}}, std::pair{"talent_list", std::size_t{100000}}}) {
        SCOPED_TRACE(key);
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove(e.path());
        const std::string bad = nested_save(key, depth);
        save_test::write_bytes(main_file(), bad);
        save_test::write_bytes(backup_file(), previous_save().dump());
        const outcome o = load();
        ASSERT_EQ(o.result.kind, load_kind::loaded_from_backup) << o.result.message;
        // The refusal must come from the depth itself and say so, for an unknown key as well as
        // for one the load uses.
        EXPECT_NE(o.result.message.find("nested"), std::string::npos) << o.result.message;
        EXPECT_EQ(o.state.week_num, 5);
        EXPECT_EQ(set_aside_contents(), std::vector<std::string>{bad});
    }
}

// The load's bounds on texts refuse no text the game itself saves: in each
// language, every name the game gives a staff member (after a position's
// "★") and the talent catalogue it saves load back.
TEST(LoadTexts, EveryNameAndTalentTextTheGameSavesLoadsBackInEveryLanguage) {
    for (const char* lang : {"en", "ja", "zh-TW"}) {
        SCOPED_TRACE(lang);
        test_support::game_fixture g(lang);
        g.start_and_load();
        game_root& r = *g.root;
        // Without this, a language that fell back to another would pass while its own texts went
        // untested.
        ASSERT_EQ(g.rt.strings().loaded_language(), lang);
        // Makes sure there is at least one name after entry 0, so the range copied below is not
        // empty.
        ASSERT_GT(r.name_arr->size(), 1u);
        std::vector<std::string> names(r.name_arr->begin() + 1, r.name_arr->end());  // entry 0 is none
        // Race names are tested as staff names too, for races 1 to 41, the rows of the race table
        // after row 0.
        for (int race = 1; race <= 41; ++race) names.push_back(r.get_sortt_text(race));
        for (int team = 1; team <= 3; ++team) {
            for (int k = 1; k <= 10; ++k) {
                // Three teams of ten give 30 text keys, from TEAM_1_1 to TEAM_3_10.
                names.push_back(g.rt.strings().get("IDS_TEXT_NAME_TEAM_" + std::to_string(team) + "_" + std::to_string(k)));
            }
        }
        // The list holds pointers so that the loop can go over separate members without copying
        // each text first; names gets its own copies.
        for (const std::string* n : {&r.name_devil_king, &r.name_black_varden, &r.name_d_d_dragon, &r.name_fear,
                                     &r.name_blood, &r.name_dragon, &r.name_demon}) {
            names.push_back(*n);
        }
        game_state s = save_test::first_week();
        // Puts this language's catalogue in the save, so every round below checks its talent names
        // and descriptions along with one staff name.
        s.talent_list = r.talent_list;
        for (const std::string& name : names) {
            // An empty name would load without testing anything.
            ASSERT_FALSE(name.empty());
            // With the mark in front, the name has the longest form it is saved in. The same
            // record is overwritten for each name.
            s.employees[2].namee = star + name;
            game_state restored = save_test::started_game();
            double version = 0;
            // The trip stays in memory, with no file between. An empty text means nothing was
            // refused; otherwise it holds the reason, and the name being tried is printed beside
            // it.
            EXPECT_EQ(restore_saved_state(restored, dump_saved_state(s), version), "") << name;
        }
    }
}
