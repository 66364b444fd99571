/*
 * Checks the state a new game starts from, and the one ordered list of saved fields through which
 * that state is written out. The first tests initialise a game_state and compare its values with
 * fixed numbers, through the JSON dump for saved fields and straight from the struct for the
 * others. The later tests walk the field list with their own visitors, fill records and lists with
 * holes, and look at the dump or at the copies that the save makes. Many quantities are kept as
 * two halves whose value is the first minus the second, so a check may name both halves or just
 * their difference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "core/game_state.hpp"
#include "core/saved_fields.hpp"

namespace {

using json = nlohmann::ordered_json;

game_state new_game() {
    game_state s;
    init_game_state_new(s);
    return s;
}

// Value of a pair stored under name_a and name_b, first half minus second. at() throws on a
// missing key, so a misspelt name fails the test instead of reading as something else.
double pair_of(const json& j, const std::string& name) {
    return j.at(name + "_a").get<double>() - j.at(name + "_b").get<double>();
}

}  // namespace

TEST(NewGameState, DumpShowsTheNewGameValues) {
    const game_state s = new_game();
    const json j = dump_saved_state(s);
    // The dump is what the store holds: it must read back as JSON.
    const json back = json::parse(j.dump());
    // The JSON library prints a NaN as null, so a hole left as a number in j would come back as
    // null and differ here. Object comparison in ordered_json also depends on key order.
    ASSERT_EQ(back, j);

    EXPECT_EQ(j["devilpower_num_a"], 20);
    EXPECT_EQ(j["devilpower_num_b"], 0);
    EXPECT_EQ(j["devilcoin_num_a"], 100);
    // Both halves are pinned because the difference alone can't tell them apart: 100 - (-59900) =
    // 60000, but so is 60000 - 0.
    EXPECT_EQ(j["devilcoin_num_b"], -59900);
    EXPECT_EQ(pair_of(j, "devilcoin_num"), 60000);
    EXPECT_EQ(j["data_page_num_a"], 3);
    EXPECT_EQ(j["data_page_num_b"], 0);

    // Talent stock: talents 1 to 150 at (10, 10), entry 0 empty.
    for (const char* half : {"talent_arr_a", "talent_arr_b"}) {
        // Each half starts at 10, so the stock of every talent is 10 - 10 = 0.
        const json& stock = j[half];
        ASSERT_EQ(stock.size(), 151u) << half;
        EXPECT_TRUE(stock[0].is_null()) << half;
        for (std::size_t t = 1; t <= 150; ++t) ASSERT_EQ(stock[t], 10) << half << " " << t;
    }

    EXPECT_EQ(pair_of(j, "equ_tech"), 1);
    EXPECT_EQ(pair_of(j, "equ_tech_enemy"), 1);
    EXPECT_EQ(pair_of(j, "morale"), 100);
    EXPECT_EQ(pair_of(j, "morale_enemy"), 100);
    EXPECT_EQ(pair_of(j, "morale_new"), 0);
    EXPECT_EQ(pair_of(j, "morale_enemy_new"), 0);
    EXPECT_EQ(j["week_num"], 0);
    EXPECT_EQ(j["phase_num"], 1);
    EXPECT_EQ(j["phase_num_2"], 100);
    EXPECT_EQ(j["version_num"], 1.56);
    // Entry 0 is a hole, positions 1 to 3 hold staff numbers 1 to 3, and the remaining four are
    // empty, marked by 0.
    EXPECT_EQ(j["position_who_arr"], json::parse("[null, 1, 2, 3, 0, 0, 0, 0]"));
    EXPECT_EQ(j["enemy_atk_time"], -1);
    EXPECT_EQ(j["enemy_atk_target"], -1);
    // The library compares whole and floating numbers by value, so these zeros match whichever way
    // the dump writes them.
    EXPECT_EQ(j["story_readme_arr"], json(std::vector<double>(46, 0)));
    EXPECT_EQ(j["readme"], json(std::vector<double>(20, 0)));
    EXPECT_EQ(j["phase_5_times"], json(std::vector<double>(8, 0)));
    EXPECT_EQ(j["vocontrol_music"], 0.5);
    EXPECT_EQ(j["vocontrol_sound"], 0.5);

    for (const char* list : {"po_stat", "po_sp_stat", "po_domi_a", "po_domi_b", "po_busi_a",
                             "po_busi_b", "po_mini_a", "po_mini_b", "po_d_p_a", "po_d_p_b",
                             "po_wall_a", "po_wall_b"}) {
        EXPECT_EQ(j[list].size(), 101u) << list;
    }
    for (std::size_t c = 0; c <= 100; ++c) {
        // Entry 0 is the castle, owned by the player (1); cities 1 to 100 start with the enemy
        // (2).
        EXPECT_EQ(j["po_stat"][c], c == 0 ? 1 : 2) << c;
        EXPECT_EQ(j["po_sp_stat"][c], 0) << c;
    }
    for (const char* dev : {"po_domi", "po_busi", "po_mini", "po_d_p", "po_wall"}) {
        EXPECT_EQ(j[std::string(dev) + "_a"][0], 1) << dev;
        EXPECT_EQ(j[std::string(dev) + "_b"][0], 0) << dev;
    }
    // The scouting list starts with no entries and grows as cities are scouted, so it is not 101
    // long like its neighbours.
    EXPECT_EQ(j["po_scout"], json::array());  // no city scouted

    EXPECT_EQ(j["employees"], json::parse("[null]"));  // no staff
    EXPECT_EQ(j["employees_num"], 0);
    EXPECT_EQ(j["no_num"], 0);
    for (const char* n : {"game_end", "rank_yn", "appoint_open_yn", "battle_now", "battle_stop",
                          "backup1", "backup10"}) {
        EXPECT_EQ(j[n], 0) << n;
    }
    EXPECT_EQ(j["battle_num"], 1);
    EXPECT_EQ(j["turn_num_max"], 15);
    EXPECT_EQ(j["surprise_attack_rate"], 20);
}

// These fields are read from the struct itself, because the dump has no keys for them.
TEST(NewGameState, FieldsOutsideTheSaveTakeTheirNewGameValues) {
    const game_state s = new_game();
    // Roads: 101 rows of 101 zeros until the roads are entered.
    ASSERT_EQ(s.po.size(), 101u);
    for (const auto& row : s.po) {
        ASSERT_EQ(row.size(), 101u);
        for (double r : row) ASSERT_EQ(r, 0);
    }
    // Pointers avoid copying the lists into the initializer list.
    for (const auto* list : {&s.po_kind, &s.po_choose, &s.po_tax, &s.po_armynum, &s.po_man,
                             &s.po_staff_num, &s.po_army_num, &s.po_abi_num, &s.po_battle_lv}) {
        EXPECT_EQ(list->size(), 101u);
    }
    EXPECT_EQ(s.po_staff_num[0], 0);
    EXPECT_TRUE(s.poX.empty());
    EXPECT_TRUE(s.po_busi_old.empty());

    EXPECT_EQ(s.giving_version, 1.56);
    EXPECT_EQ(s.enemy2_devilcoin_num_a - s.enemy2_devilcoin_num_b, 1000);
    // Both halves are 10, so the amount used starts at 10 - 10 = 0.
    EXPECT_EQ(s.dp_used_num_a, 10);
    EXPECT_EQ(s.dp_used_num_b, 10);
    EXPECT_EQ(s.success_rate_a - s.success_rate_b, 10);
    EXPECT_EQ(s.battle_lv, 1);
    EXPECT_EQ(s.sorting_num, 0);
    EXPECT_EQ(s.ranking_rule, 1);
    EXPECT_EQ(s.page_num, 1);
    EXPECT_EQ(s.defend_bonus_num, 0);
    EXPECT_EQ(s.choose_battle_city_num, -1);
    EXPECT_EQ(s.choose_battle_city_num_old, -1);
    EXPECT_EQ(s.wood_pan_num, 7);
    EXPECT_EQ(s.act_num_3, 25);
    EXPECT_EQ(s.now_bg, 0);
    EXPECT_TRUE(s.no_one_arr.empty());
    EXPECT_EQ(s.employees.size(), 1u);  // only the blank record 0
    EXPECT_TRUE(s.talent_list.empty());  // built once the texts have loaded
}

// Dirties one field of each shape (a number, a fixed-length list, a list with holes, the records,
// a mixed list) and initialises again. An initialiser that appended or skipped a field would leave
// a trace in the dump.
TEST(NewGameState, RunningTheInitialiserAgainGivesTheSameState) {
    game_state s = new_game();
    s.week_num = 12;
    s.po_stat[40] = 1;
    s.po_scout = {unset_entry, 3};
    s.employees.emplace_back();
    s.game_array1 = {1.0, std::string("Wedge")};
    init_game_state_new(s);
    // Dumps are compared, not states: a hole is NaN and unequal even to itself, while in the dump
    // it is null and equals null. Fields outside the save are therefore not covered here.
    EXPECT_EQ(dump_saved_state(s), dump_saved_state(new_game()));
}

TEST(SavedFields, ListNamesTheNinetyThreeKeysInWritingOrderWithTheirVersions) {
    game_state s = new_game();
    std::vector<std::string> keys;
    std::vector<std::string> later;
    // The visitor gets the key, the field by reference and the version the key came with; 0 means
    // it has no such version.
    visit_saved_fields(s, [&](const char* key, auto&, double since) {
        keys.emplace_back(key);
        // std::to_string gives six decimals, so 1.51 becomes "1.510000" and the first four
        // characters are the version.
        if (since > 0) later.push_back(std::string(key) + "@" + std::to_string(since).substr(0, 4));
    });
    ASSERT_EQ(keys.size(), 93u);
    // A set drops duplicates, so an equal size proves that no key is listed twice.
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 93u);
    // Spot checks of the writing order at its group boundaries.
    EXPECT_EQ(keys[0], "employees");
    // The indexes count from 0, so keys[5] is the sixth key written.
    EXPECT_EQ(keys[5], "talent_list");
    EXPECT_EQ(keys[19], "sortt_data");
    EXPECT_EQ(keys[22], "version_num");
    EXPECT_EQ(keys[30], "week_num");
    EXPECT_EQ(keys[46], "backup1");
    EXPECT_EQ(keys[55], "backup10");
    EXPECT_EQ(keys[56], "battle_num");
    EXPECT_EQ(keys[85], "boss_enemy");
    EXPECT_EQ(keys[86], "battle_po");
    EXPECT_EQ(keys[92], "game_array1");
    EXPECT_EQ(later, (std::vector<std::string>{"po_sp_stat@1.51", "position_who_arr@1.54",
                                               "enemy_atk_time@1.51", "enemy_atk_target@1.51",
                                               "appoint_open_yn@1.54"}));
    // The dump keeps the same order.
    std::vector<std::string> dumped;
    // The dump needs a name: items() refers to the object it was called on, and a temporary would
    // be gone before the loop runs over it.
    const json dump = dump_saved_state(s);
    for (const auto& item : dump.items()) dumped.push_back(item.key());
    EXPECT_EQ(dumped, keys);
}

TEST(SavedFields, EveryNumberKeyReachesItsOwnField) {
    // Write a distinct number into every number key through the list, then
    // read them all back: two keys bound to one field would clash.
    game_state s = new_game();
    double next = 1000;
    visit_saved_fields(s, [&](const char*, auto& field, double) {
        // The visitor is compiled for every field type, so the branch has to be discarded at
        // compile time; a number can't be assigned to a list or a record vector. decay_t strips
        // the reference and const before the comparison.
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, double>) field = next++;
    });
    std::set<double> seen;
    int numbers = 0;
    // as_const makes the list hand out const fields, so the read-only way through it is exercised
    // as well.
    visit_saved_fields(std::as_const(s), [&](const char* key, const auto& field, double) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, double>) {
            ++numbers;
            // If two keys shared a field, the later write would replace the earlier one, both
            // would read the same number, and the second insert would report false.
            EXPECT_TRUE(seen.insert(field).second) << key;
        }
    });
    // Counted from 1 here, so key 23 is keys[22], version_num, and key 86 is keys[85], boss_enemy.
    EXPECT_EQ(numbers, 64);  // keys 23 to 86
    // And the names lead to the fields of those names.
    EXPECT_EQ(s.version_num, 1000);
    // A field's number is 1000 plus its distance from version_num in the list: backup10 is
    // keys[55], so it gets 1000 + 55 - 22 = 1033. Inserting or moving a number key shifts the
    // expected values after it.
    EXPECT_EQ(s.devilpower_num_a, 1014);
    EXPECT_EQ(s.devilcoin_num_b, 1017);
    EXPECT_EQ(s.backup10, 1033);
    EXPECT_EQ(s.morale_enemy_new_b, 1061);
    EXPECT_EQ(s.boss_enemy, 1063);
}

TEST(SavedFields, DumpWritesRecordsWholeAndHolesAsNull) {
    game_state s = new_game();
    varden_monster m;
    m.no = 1;
    m.namee = "Lord";
    m.army_num_a = 100;
    m.army_num_b = -300;
    // The new game already holds blank record 0, so this record lands at index 1.
    s.employees.push_back(m);
    s.talent_list.assign(2, varden_talent{});
    s.talent_list[1].no = 1;
    s.talent_list[1].namee = "Rage";
    // An empty row stands for a missing record and is expected back as null.
    s.sortt_data = {{}, std::vector<double>(17, 1)};
    s.po_scout = {unset_entry, 3, unset_entry, 0};
    s.game_array1 = {unset_entry, 2.0, std::string("Crane")};

    const json j = dump_saved_state(s);
    ASSERT_EQ(j["employees"].size(), 2u);
    EXPECT_TRUE(j["employees"][0].is_null());
    const json& rec = j["employees"][1];
    ASSERT_EQ(rec.size(), 49u);
    EXPECT_EQ(rec.begin().key(), "no");
    // The number must be written as a whole number, 1 and not 1.0.
    EXPECT_TRUE(rec["no"].is_number_integer());
    EXPECT_EQ(rec["namee"], "Lord");
    EXPECT_EQ(rec["army_num_b"], -300);
    // The test never sets targett, so -1 is the default that a fresh record carries.
    EXPECT_EQ(rec["targett"], -1);
    EXPECT_EQ((--rec.end()).key(), "def");

    // The catalogue is stored whole, blank record 0 included.
    ASSERT_EQ(j["talent_list"].size(), 2u);
    // Unlike employees, whose record 0 becomes null, the blank talent record keeps its 14 fields.
    EXPECT_EQ(j["talent_list"][0].size(), 14u);
    EXPECT_EQ(j["talent_list"][0]["namee"], "");
    EXPECT_EQ(j["talent_list"][1]["namee"], "Rage");

    EXPECT_TRUE(j["sortt_data"][0].is_null());
    EXPECT_EQ(j["sortt_data"][1].size(), 17u);
    EXPECT_EQ(j["po_scout"], json::parse("[null, 3, null, 0]"));
    // One list mixes a hole, a number and a string, and each keeps its own JSON type.
    EXPECT_EQ(j["game_array1"], json::parse(R"([null, 2, "Crane"])"));
    EXPECT_EQ(json::parse(j.dump()), j);
}

TEST(SavedFields, TheSaveCopiesEachSavedListIntoItsTwin) {
    game_state s = new_game();
    s.employees.emplace_back();
    s.po_scout = {unset_entry, 2};
    s.battle_po = {unset_entry, 40, 18};
    s.game_array1 = {std::string("Crane")};
    // Copies the saved lists within the same state, so each twin can be compared with its source
    // afterwards.
    copy_saved_lists_to_twins(s);
    EXPECT_EQ(s.employees_save.size(), 2u);
    EXPECT_EQ(s.po_stat_save, s.po_stat);
    EXPECT_EQ(s.talent_arr_b_save.size(), 151u);
    EXPECT_EQ(s.po_wall_b_save, s.po_wall_b);
    EXPECT_EQ(s.story_readme_arr_save, s.story_readme_arr);
    EXPECT_EQ(s.battle_po_save.size(), 3u);
    EXPECT_EQ(s.battle_po_save[2], 18);
    // po_scout has a hole, and NaN is unequal to itself, so comparing the two vectors with ==
    // would fail even for a perfect copy. The lists compared whole here contain no holes.
    EXPECT_TRUE(std::isnan(s.po_scout_save[0]));
    EXPECT_EQ(s.game_array1_save, s.game_array1);
}
