// The saved game as the writer leaves it on disk.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "flow/load_game.hpp"
#include "flow/save_game.hpp"
#include "platform/store.hpp"
#include "save_test_support.hpp"
#include "support/temp_dir.hpp"
#include "every_save_loads_back.hpp"

namespace {

using save_test::json;

// Gives each test a fresh directory and a store opened on it before the body runs. Most tests
// change a game state, pass it to save_state and then compare the file with what the state should
// have produced. on_disk and bytes read that file directly rather than asking store, so a value
// held only in memory can't satisfy a check. dir is declared before store, so it is built first
// and destroyed last.
struct SaveFixture : ::testing::Test {
    test_support::temp_dir dir;
    platform::local_store store;
    void SetUp() override { store.open(dir.path(), save_test::store_name); }
    json on_disk() const { return save_test::read_json_file(save_test::store_file(dir.path())); }
    std::string bytes() const { return save_test::read_bytes(save_test::store_file(dir.path())); }
};

// A game well under way: staff of both sides, scouting counts with holes,
// positions, a battle in progress and texts in several scripts.
game_state late_game() {
    // Starts from the first week's state, whose list holds an empty entry 0 and the leaders at 1
    // to 3. The staff added below therefore take entries 4 to 43, and the tests that name a record
    // rely on this: employees[6] is the loop's i = 2, "Wächter 2".
    game_state s = save_test::first_week();
    s.week_num = 41;
    s.phase_num = 4;
    s.phase_num_2 = 43722;
    for (int i = 0; i < 40; ++i) {
        // Every third record is on side 1, which gives 14 of the 40; the other 26 are on side 2.
        // The place wraps at 101: i = 15 gives 105 % 101 = 4.
        varden_monster& m = save_test::add_staff(s, 1 + i % 41, i % 3 == 0 ? 1 : 2, (i * 7) % 101);
        m.army_num_a = 100;
        // The amount is the first half minus the second, so i = 3 stands for 100 - (-300) = 400.
        // For i = 0 the second half comes out as negative zero, which puts a signed zero in the
        // saved records too.
        m.army_num_b = -(100.0 * i);
        m.talent_1 = i % 151;
        m.namee = i % 2 ? "魔王の手下 " + std::to_string(i) : "Wächter " + std::to_string(i);
    }
    s.employees[5].now_position = 4;
    s.position_who_arr[4] = 5;
    s.appoint_open_yn = 4;
    list_put(s.po_scout, 12, 3);
    // A stored 0 is a real count and must stay distinct from a hole. Writing at 40 stretches the
    // list to 41 entries, leaving holes between 12 and 40.
    list_put(s.po_scout, 40, 0);
    s.po_scout[3] = unset_entry;  // the countdown passed over a city never scouted
    s.po_stat[48] = 1;
    s.po_sp_stat[60] = 1;
    s.enemy_atk_time = 2;
    s.enemy_atk_target = 60;
    s.devilcoin_num_b = -1234567;
    s.po_busi_b[7] = -1234567.5;
    s.story_readme_arr[7] = 1;
    s.talent_list[44].know = 1;
    s.talent_list[44].namee = "Ángel «caído»";
    s.battle_now = 1;
    s.battle_stop = 3;
    // These battle lists count from 1: entry 0 is a hole, and the count kept beside a list is one
    // less than its size. Here entries 1 and 2 are in use, so battle_report_city_num is 2.
    s.battle_po = {unset_entry, 48, 12};
    s.battle_report_city_num = 2;
    s.battle_num = 1;
    s.no_battle_army_1 = {unset_entry, 4, 1};
    s.no_battle_army_1_num = 2;
    s.no_battle_army_2 = {unset_entry, 6, 9};
    s.no_battle_army_2_num = 2;
    s.boss = 4;
    s.boss_enemy = 6;
    s.format_man_arr = {1};
    s.format_man_enemy_arr = {9};
    // This list mixes holes, numbers and texts, so it exercises all three forms of entry. The
    // second group repeats the first ten places further on (number at 1 and 11, text at 2 and 12,
    // then six numbers), while 0, 9 and 10 stay holes.
    s.game_array1.assign(19, unset_entry);
    s.game_array1[1] = 3.0;
    s.game_array1[2] = std::string("Circle");
    s.game_array1[11] = 2.0;
    s.game_array1[12] = std::string("Triangle");
    for (std::size_t i : {3, 4, 5, 6, 7, 8, 13, 14, 15, 16, 17, 18}) s.game_array1[i] = 100.0;
    // The hole at entry 3 sits between numbers, so the list's length and the places after it
    // depend on the hole being written out.
    s.game_array4 = {0.0, 700.0, 2600.0, unset_entry, 3.0, 0.0, 0.0, 2600.0, 700.0, 0.0, 0.0};
    return s;
}

}  // namespace

TEST_F(SaveFixture, ANewGamesFirstSaveHoldsTheNinetyThreeKeysWithTheLeaders) {
    game_state s = save_test::first_week();
    ASSERT_TRUE(save_state(s, store));
    const json doc = on_disk();

    std::vector<std::string> keys, expected;
    for (const auto& item : doc.items()) keys.push_back(item.key());
    // The expected names come from the same walk over the fields that defines the save, so the
    // comparison checks order as well as presence. The fixed count above it is separate: a field
    // added to the walk changes both lists alike and is noticed only there.
    visit_saved_fields(std::as_const(s), [&](const char* key, const auto&, double) { expected.emplace_back(key); });
    EXPECT_EQ(keys.size(), 93u);
    EXPECT_EQ(keys, expected);

    EXPECT_EQ(doc["week_num"], 1);
    EXPECT_EQ(doc["phase_num"], 1);
    EXPECT_EQ(doc["phase_num_2"], 100);
    EXPECT_EQ(doc["version_num"], 1.56);
    EXPECT_EQ(doc["employees_num"], 3);
    EXPECT_EQ(doc["no_num"], 3);

    const json& staff = doc["employees"];
    ASSERT_EQ(staff.size(), 4u);
    // Entry 0 is written as null rather than dropped, which keeps a leader's place in the list
    // equal to its number.
    EXPECT_TRUE(staff[0].is_null());
    const char* names[] = {"Devil King", "Black Varden", "D.D. Dragon"};
    for (int n = 1; n <= 3; ++n) {
        const json& r = staff[n];
        EXPECT_EQ(r["no"], n);
        // The equality above would also accept 1.0, since the JSON library compares numbers by
        // value. This check requires the number to be written without a fraction.
        EXPECT_TRUE(r["no"].is_number_integer());
        EXPECT_EQ(r["namee"], names[n - 1]);
        EXPECT_EQ(r["sortt"], n);
        EXPECT_EQ(r["army_num_a"].get<double>() - r["army_num_b"].get<double>(), 400);
        EXPECT_EQ(r["talent_1"], 70 + n);
        EXPECT_EQ(r["who"], 1);
        EXPECT_EQ(r["anti_kill_rate"], 100);
    }
    // The value pairs are stored as their halves.
    EXPECT_EQ(doc["devilcoin_num_a"], 100);
    // Together the halves give 100 - (-59900) = 60000; the total itself has no key, as the next
    // check requires.
    EXPECT_EQ(doc["devilcoin_num_b"], -59900);
    EXPECT_FALSE(doc.contains("devilcoin_num"));
}

TEST_F(SaveFixture, StaffAndTalentRecordsHoldTheirFieldsInOrder) {
    game_state s = save_test::first_week();
    ASSERT_TRUE(save_state(s, store));
    const json doc = on_disk();

    auto field_names = [](const json& record) {
        std::vector<std::string> out;
        for (const auto& item : record.items()) out.push_back(item.key());
        return out;
    };
    // 49 staff fields: the number first, the name 47th, attack and defence last.
    const auto staff = field_names(doc["employees"][1]);
    ASSERT_EQ(staff.size(), 49u);
    EXPECT_EQ(staff.front(), "no");
    EXPECT_EQ(staff[1], "sortt");
    EXPECT_EQ(staff[5], "army_num_b");
    EXPECT_EQ(staff[28], "who");
    EXPECT_EQ(staff[32], "org_hide_rate");
    EXPECT_EQ(staff[46], "namee");
    EXPECT_EQ(staff[47], "atk");
    EXPECT_EQ(staff[48], "def");
    EXPECT_TRUE(doc["employees"][1]["namee"].is_string());

    // 151 talent records of 14 fields: the number first, the description 11th, the name last.
    const json& talents = doc["talent_list"];
    ASSERT_EQ(talents.size(), 151u);
    // With every record matched against the first, the positions checked on record 0 below hold
    // for all 151.
    for (const json& t : talents) ASSERT_EQ(field_names(t), field_names(talents[0]));
    const auto talent = field_names(talents[0]);
    ASSERT_EQ(talent.size(), 14u);
    EXPECT_EQ(talent.front(), "no");
    EXPECT_EQ(talent[1], "rank");
    EXPECT_EQ(talent[9], "t2");
    EXPECT_EQ(talent[10], "dsc");
    EXPECT_EQ(talent[11], "yn");
    EXPECT_EQ(talent[12], "know");
    EXPECT_EQ(talent.back(), "namee");
    EXPECT_EQ(talents[0]["namee"], "");
    EXPECT_EQ(talents[71]["namee"], "Talent 71");
    EXPECT_EQ(talents[71]["yn"], 1);  // a leader's talent is seen

    // The race table whole: row 0 holds nothing, rows 1 to 41 of 17 numbers.
    const json& races = doc["sortt_data"];
    ASSERT_EQ(races.size(), 42u);
    EXPECT_TRUE(races[0].is_null());
    // Row 0 is null and has no columns to count, so the loop starts at 1.
    for (std::size_t r = 1; r <= 41; ++r) ASSERT_EQ(races[r].size(), 17u) << r;
}

TEST_F(SaveFixture, AHoleAndANaNInTheScoutingCountsSurviveSaveAndLoad) {
    game_state s = save_test::first_week();
    list_put(s.po_scout, 10, 3);  // cities 0 to 9 are holes
    // JSON has no NaN, so this entry and the untouched holes are both written as null and can't be
    // told apart afterwards. Both must come back as NaN, while the 0 at entry 6 must come back as
    // 0.
    s.po_scout[4] = std::numeric_limits<double>::quiet_NaN();
    s.po_scout[6] = 0;
    ASSERT_TRUE(save_state(s, store));
    const json stored = on_disk()["po_scout"];
    ASSERT_EQ(stored.size(), 11u);
    EXPECT_TRUE(stored[4].is_null());
    EXPECT_TRUE(stored[9].is_null());
    EXPECT_EQ(stored[6], 0);
    EXPECT_EQ(stored[10], 3);

    platform::local_store again;
    // A second store opened on the same directory has to take its values from the file, so the
    // load doesn't depend on anything the first store still holds.
    again.open(dir.path(), save_test::store_name);
    game_state loaded = save_test::started_game();
    ASSERT_EQ(load_state(loaded, again).kind, load_kind::loaded);
    ASSERT_EQ(loaded.po_scout.size(), 11u);
    for (std::size_t c = 0; c < 11; ++c) {
        // The expected side is true for every city but 6 and 10: c = 4 must be NaN, c = 6 must
        // not.
        EXPECT_EQ(std::isnan(loaded.po_scout[c]), c != 6 && c != 10) << c;
    }
    EXPECT_EQ(loaded.po_scout[10], 3);
    EXPECT_EQ(loaded.po_scout[6], 0);
}

TEST_F(SaveFixture, SavingTwiceInARowWritesTheSameBytesAndKeepsThePreviousAsBackup) {
    game_state s = late_game();
    ASSERT_TRUE(save_state(s, store));
    const std::string first = bytes();
    // Nothing touches the state between the two saves, so a difference in the bytes could come
    // only from the writing itself.
    ASSERT_TRUE(save_state(s, store));
    EXPECT_EQ(bytes(), first);
    EXPECT_EQ(save_test::read_bytes(store.backup_file()), first);
    // The copies of the saved lists are those the save wrote.
    EXPECT_EQ(s.employees_save.size(), s.employees.size());
    EXPECT_EQ(s.po_scout_save.size(), s.po_scout.size());
    EXPECT_EQ(s.game_array1_save.size(), s.game_array1.size());
}

TEST_F(SaveFixture, SaveLoadAndSaveAgainGivesTheSameDocument) {
    game_state s = late_game();
    ASSERT_TRUE(save_state(s, store));
    const std::string first = bytes();

    platform::local_store reopened;
    reopened.open(dir.path(), save_test::store_name);
    game_state loaded = save_test::started_game();
    const load_result r = load_state(loaded, reopened);
    ASSERT_EQ(r.kind, load_kind::loaded) << r.message;
    // A save just written is already in the current form, so loading it must not report a
    // conversion.
    EXPECT_FALSE(r.migrated);
    // This writes to the same file as the first save, so the comparison below sets the loaded
    // state's output against the original's. The named checks after it cover text beyond ASCII and
    // a text entry in the mixed list.
    ASSERT_TRUE(save_state(loaded, reopened));
    EXPECT_EQ(bytes(), first);
    EXPECT_EQ(loaded.talent_list[44].namee, "Ángel «caído»");
    EXPECT_EQ(loaded.employees[6].namee, s.employees[6].namee);
    EXPECT_EQ(std::get<std::string>(loaded.game_array1[12]), "Triangle");
}

TEST_F(SaveFixture, AFailedWriteIsReportedAndLeavesThePreviousSaveInPlace) {
    game_state s = save_test::first_week();
    ASSERT_TRUE(save_state(s, store));
    const std::string before = bytes();

    s.week_num = 2;
    // Both faults stop the save before the new file takes the old one's place. save_state must
    // return false and the earlier bytes must still be there.
    for (auto cut : {platform::local_store::fault::after_temp_written, platform::local_store::fault::before_rename}) {
        store.inject_fault(cut);
        EXPECT_FALSE(save_state(s, store));
        EXPECT_EQ(bytes(), before);
    }
    // The next save point tries again.
    store.inject_fault(platform::local_store::fault::none);
    // The state still holds week 2 after the failed attempts, so the caller can simply save again
    // without restoring anything.
    EXPECT_TRUE(save_state(s, store));
    EXPECT_EQ(on_disk()["week_num"], 2);
}

TEST_F(SaveFixture, KeysOutsideTheSaveThatTheStoreHeldAreKeptAfterTheSavedOnes) {
    store.set("device_note", "kept");
    game_state s = save_test::first_week();
    ASSERT_TRUE(save_state(s, store));
    const json doc = on_disk();
    std::vector<std::string> keys;
    for (const auto& item : doc.items()) keys.push_back(item.key());
    ASSERT_EQ(keys.size(), dump_saved_state(s).size() + 1);
    // The extra key was set before the first save, yet it must come after the saved fields: order
    // follows the save's layout, not the time a key was added.
    EXPECT_EQ(keys.front(), "employees");
    EXPECT_EQ(keys.back(), "device_note");
    EXPECT_EQ(doc["device_note"], "kept");
}

TEST_F(SaveFixture, TheSavedBytesAreTheDocumentsOwnDumpForEveryKindOfValue) {
    game_state s = late_game();
    // Fractions, signed zero, the edge of the whole-number form, the largest
    // and smallest doubles; holes and infinities only where the game keeps holes.
    const double numbers[] = {0.1, -0.0, 0.0, 1e15, 999999999999999.0, -999999999999999.0, 1e300, 5e-324,
                              -1234567.5, 1.0 / 3, 9007199254740992.0, 1e-5, 123456.789, -2.5e-7};
    for (std::size_t i = 0; i < std::size(numbers); ++i) {
        s.po_busi_b[i] = numbers[i];
        // All 14 numbers reach po_busi_b, but the three leaders are reused in turn, so they end up
        // holding the last three: 123456.789, -2.5e-7 and 1e-5.
        s.employees[1 + i % 3].army_num_b = numbers[i];
        s.game_array4.push_back(numbers[i]);
    }
    // Whole numbers at each count of digits, of both signs, in a list and in records.
    const double wholes[] = {7, 9, 10, 99, 100, 101, 999, 1000, 12345, 100000, 9999999, 123456789012,
                             -1, -9, -10, -99, -100, -1000, -87654321};
    for (std::size_t i = 0; i < std::size(wholes); ++i) {
        s.po_busi_a[30 + i] = wholes[i];
        varden_monster& m = save_test::add_staff(s, 1, 2, 0);
        m.army_num_b = wholes[i];
        // The negated copy gives each digit count both signs within the records, although the
        // table lists fewer negative numbers than positive ones.
        m.abi_1 = -wholes[i];
    }
    s.po_busi_b[20] = unset_entry;
    // JSON can't express infinities either, and the library's dump writes them as null. Entries 20
    // to 22 lie beyond the 14 numbers stored above, so neither group overwrites the other.
    s.po_busi_b[21] = std::numeric_limits<double>::infinity();
    s.po_busi_b[22] = -std::numeric_limits<double>::infinity();
    // Some of the plain starts are measured against blocks of eight bytes. In "seven b\\" the
    // backslash is the eighth byte, the last of its block; in "eight by\\" it is the ninth, the
    // first of the next.
    const char* texts[] = {"say \"no\"", "back\\slash", "line\nbreak\ttab", "bell\x01", "del\x7f", "魔王ヴァルデン",
                           "cut \xe9\x80", "\xff", "",
                           // UTF-8 a writer could take for well formed: an overlong form, a surrogate, a code
                           // point beyond U+10FFFF, a lead byte cut off at the end; and a well-formed four-byte one.
                           "over\xc0\xaflong", "sur\xed\xa0\x80rogate", "beyond\xf4\x90\x80\x80", "cut\xe6\x97",
                           "smile\xf0\x9f\x98\x80", "\xe0\x9f\xbf", "\xf0\x8f\xbf\xbf",
                           // What needs escaping, or is not ASCII, past a long plain start and at a word's edges.
                           "exactly8", "sixteen plain by", "a plain start, then \"quoted\"", "seven b\\", "eight by\\",
                           "plain for a while\x1f", "plain for a while\x7f", "Garrison guard 魔", "a plain start \xff",
                           "plain plain plain \xed\xa0\x80"};
    // In the talents' descriptions and the troop counters: longer than a staff name may be.
    for (std::size_t k = 0; k < std::size(texts); ++k) {
        s.talent_list[1 + k].dsc = texts[k];
        // The same text also goes through the mixed list, where texts stand among numbers and
        // holes.
        s.game_array4.push_back(std::string(texts[k]));
    }
    ASSERT_TRUE(save_state(s, store));
    EXPECT_EQ(bytes(), save_test::saved_doc_bytes(s));
}

TEST_F(SaveFixture, KeysOutsideTheSaveStayInTheirOrderThroughSavesAndALoad) {
    store.set("device_note", "kept");
    store.set("another_note", json::array({1, 2.5, nullptr}));
    game_state s = save_test::first_week();
    ASSERT_TRUE(save_state(s, store));
    s.week_num = 2;
    ASSERT_TRUE(save_state(s, store));
    // Built after the second save from the week 2 state, with the outside keys appended in the
    // order they were set. A save that reordered them, or moved them ahead of its own fields,
    // would differ here.
    const std::string expected = [&] {
        json doc = dump_saved_state(s);
        doc["device_note"] = "kept";
        doc["another_note"] = json::array({1, 2.5, nullptr});
        // The replace handler turns malformed UTF-8 into the replacement character, where the
        // library's default would throw. An indent of -1 keeps the document on one line.
        return doc.dump(-1, ' ', false, json::error_handler_t::replace);
    }();
    EXPECT_EQ(bytes(), expected);

    platform::local_store reopened;
    reopened.open(dir.path(), save_test::store_name);
    game_state loaded = save_test::started_game();
    ASSERT_EQ(load_state(loaded, reopened).kind, load_kind::loaded);
    ASSERT_TRUE(save_state(loaded, reopened));
    EXPECT_EQ(bytes(), expected);
    EXPECT_EQ(reopened.get("another_note")[1], 2.5);
}

TEST_F(SaveFixture, TheWeeksDefenceBonusCountIsKeptInBackup4AndReadBack) {
    game_state s = save_test::first_week();
    s.defend_bonus_num = 3;
    ASSERT_TRUE(save_state(s, store));
    // The count is stored under the general key backup4, and loading must make it available both
    // in its field and through defend_bonus_kept.
    EXPECT_EQ(on_disk()["backup4"], 3);

    platform::local_store again;
    again.open(dir.path(), save_test::store_name);
    game_state loaded = save_test::started_game();
    ASSERT_EQ(load_state(loaded, again).kind, load_kind::loaded);
    EXPECT_EQ(loaded.defend_bonus_num, 3);
    EXPECT_EQ(defend_bonus_kept(loaded), 3);
}

// The save reuses the text of what has not changed since the saves before;
// after any change every save still writes the state as it is now, and the
// save's copies of the lists hold the lists.
TEST_F(SaveFixture, EverySaveWritesTheStateAsItIsAfterAnyChangeSinceTheSaveBefore) {
    // One state runs through the whole table, so the changes add up and their order matters: an
    // entry such as "the hole filled" undoes the one before it.
    game_state s = late_game();
    struct change {
        const char* what;
        std::function<void(game_state&)> apply;
    };
    // Declared before the table because a lambda in it captures this by reference, so it must
    // outlive the calls in the loop.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<change> changes = {
        {"nothing", [](game_state&) {}},
        {"a staff number", [](game_state& g) { g.employees[7].army_num_b += 1; }},
        {"zero to negative zero", [](game_state& g) { g.employees[8].abi_5 = -0.0; }},
        {"negative zero back to zero", [](game_state& g) { g.employees[8].abi_5 = 0.0; }},
        {"a record's last number", [](game_state& g) { g.employees[8].def = 12.25; }},
        {"a name", [](game_state& g) { g.employees[10].namee = "Renamed"; }},
        {"a name with escapes", [](game_state& g) { g.employees[11].namee = "say \"hi\"\n"; }},
        {"a staff number of its own", [](game_state& g) { g.employees[12].no = 13; }},
        {"a record appended", [](game_state& g) { save_test::add_staff(g, 3, 2, 7).namee = "Newcomer"; }},
        {"the last record removed", [](game_state& g) {
             // Both counters are saved fields of their own and stay one below the list's size, so
             // they go down together with the list.
             g.employees.pop_back();
             g.employees_num -= 1;
             g.no_num -= 1;
         }},
        {"two records swapped", [](game_state& g) { std::swap(g.employees[2], g.employees[3]); }},
        {"a talent's description", [](game_state& g) { g.talent_list[5].dsc = "Does something else"; }},
        {"a talent seen", [](game_state& g) { g.talent_list[6].yn = 1; }},
        {"a city's number", [](game_state& g) { g.po_busi_a[4] = 12.5; }},
        {"a hole in a list", [&](game_state& g) { g.po_scout[5] = nan; }},
        {"the hole filled", [](game_state& g) { g.po_scout[5] = 2; }},
        {"a list grown", [](game_state& g) { list_put(g.po_scout, g.po_scout.size() + 2, 4); }},
        {"a list shrunk", [](game_state& g) { g.po_scout.resize(g.po_scout.size() - 3); }},
        {"a race table entry", [](game_state& g) { g.sortt_data[3][2] = 7; }},
        {"a race table row taken from another", [](game_state& g) { g.sortt_data[5] = g.sortt_data[6]; }},
        // 256 characters the writer escapes, 1,536 bytes written.
        {"a description longer than any piece kept", [](game_state& g) { g.talent_list[13].dsc = std::string(256, '\x01'); }},
        {"the long description again", [](game_state&) {}},
        {"the long description cut", [](game_state& g) { g.talent_list[13].dsc = "Short again"; }},
        {"another game saved between", [&](game_state&) {
             // A different state goes to a different store between two saves of s, so anything
             // reused must not carry over from one game to the other. A failed ASSERT here leaves
             // only the lambda, and the loop goes on.
             test_support::temp_dir other_dir;
             platform::local_store other;
             other.open(other_dir.path(), save_test::store_name);
             game_state other_game = save_test::first_week();
             ASSERT_TRUE(save_state(other_game, other));
         }},
        {"a battle's number", [](game_state& g) { g.no_battle_army_1[1] = 5; }},
    };
    // This first save comes before the loop so that even the "nothing" entry has an earlier save
    // to reuse.
    ASSERT_TRUE(save_state(s, store));
    for (const change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply(s);
        ASSERT_TRUE(save_state(s, store));
        EXPECT_EQ(bytes(), save_test::saved_doc_bytes(s));
        // Swaps the save's own copies into a duplicate of the state, so a copy that lagged behind
        // a change shows up as different bytes. Comparing the lists with == wouldn't work, because
        // the NaN holes in po_scout are unequal even to themselves.
        game_state twins = s;
        twins.employees = s.employees_save;
        twins.talent_list = s.talent_list_save;
        twins.po_busi_a = s.po_busi_a_save;
        twins.po_scout = s.po_scout_save;
        twins.sortt_data = s.sortt_data_save;
        twins.no_battle_army_1 = s.no_battle_army_1_save;
        EXPECT_EQ(save_test::saved_doc_bytes(twins), save_test::saved_doc_bytes(s));
    }
}
