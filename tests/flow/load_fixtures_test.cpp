// Loading the saves of this and older versions, and their migrations.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/saved_fields.hpp"
#include "flow/load_game.hpp"
#include "flow/save_game.hpp"
#include "platform/store.hpp"
#include "save_test_support.hpp"
#include "support/temp_dir.hpp"
#include "every_save_loads_back.hpp"

namespace {

using save_test::json;

struct Loaded {
    load_result result;
    game_state state;
};

struct LoadFixture : ::testing::Test {
    test_support::temp_dir dir;

    void write_store(const json& doc) const { save_test::write_bytes(save_test::store_file(dir.path()), doc.dump()); }

    // START on a freshly started program: the store is opened, then loaded.
    Loaded load() const {
        platform::local_store store;
        store.open(dir.path(), save_test::store_name);
        Loaded out{{}, save_test::started_game()};
        out.result = load_state(out.state, store);
        return out;
    }

    Loaded load_fixture(const std::string& name) {
        write_store(save_test::store_from_fixture(save_test::fixture(name)));
        return load();
    }
};

std::vector<double> flags(const game_state& s, std::size_t from, std::size_t to) {
    return std::vector<double>(s.story_readme_arr.begin() + static_cast<long>(from),
                               s.story_readme_arr.begin() + static_cast<long>(to) + 1);
}

std::vector<double> repeat(double v, std::size_t n) { return std::vector<double>(n, v); }

}  // namespace

TEST_F(LoadFixture, AStoreHoldingNothingStartsANewGame) {
    const Loaded l = load();
    EXPECT_EQ(l.result.kind, load_kind::new_game);
    EXPECT_EQ(dump_saved_state(l.state), dump_saved_state(save_test::started_game()));
}

TEST_F(LoadFixture, ASaveOfThisVersionIsRestoredWithoutMigration) {
    const json doc = save_test::store_from_fixture(save_test::fixture("current_version.json"));
    write_store(doc);
    const Loaded l = load();
    ASSERT_EQ(l.result.kind, load_kind::loaded) << l.result.message;
    EXPECT_FALSE(l.result.migrated);
    EXPECT_EQ(l.result.saved_version, 1.56);
    const game_state& s = l.state;
    // (a) and (f) read their keys.
    EXPECT_EQ(s.enemy_atk_time, 3);
    EXPECT_EQ(s.enemy_atk_target, 57);
    EXPECT_EQ(s.po_sp_stat[57], 1);
    EXPECT_EQ(s.position_who_arr[4], 4);
    EXPECT_EQ(s.appoint_open_yn, 4);
    EXPECT_EQ(s.employees[4].now_position, 4);
    EXPECT_EQ(s.employees[4].namee, "Hero of the fens");
    // Flags that the migrations of older versions would clear stay.
    EXPECT_EQ(s.story_readme_arr[26], 1);
    EXPECT_EQ(s.story_readme_arr[42], 1);
    EXPECT_EQ(s.readme[19], 1);
    EXPECT_EQ(s.week_num, 9);
    EXPECT_EQ(s.phase_num_2, 230);
    // Everything read is what the store held.
    EXPECT_EQ(dump_saved_state(s), doc);
}

TEST_F(LoadFixture, TheSavedCatalogueReplacesTheBuiltOne) {
    json doc = save_test::store_from_fixture(save_test::fixture("current_version.json"));
    doc["talent_list"][44]["namee"] = "Nombre guardado";
    doc["talent_list"][44]["dsc"] = "Descripción guardada";
    doc["talent_list"][44]["sortt_6"] = 777;  // in range, unlike the built table
    write_store(doc);
    const Loaded l = load();
    ASSERT_EQ(l.result.kind, load_kind::loaded) << l.result.message;
    EXPECT_EQ(l.state.talent_list[44].namee, "Nombre guardado");
    EXPECT_EQ(l.state.talent_list[44].dsc, "Descripción guardada");
    EXPECT_EQ(l.state.talent_list[44].sortt_6, 777);
}

TEST_F(LoadFixture, Version150WithoutTheAssaultKeys) {
    const Loaded l = load_fixture("v150_without_assault_keys.json");
    ASSERT_EQ(l.result.kind, load_kind::loaded) << l.result.message;
    EXPECT_TRUE(l.result.migrated);
    const game_state& s = l.state;
    EXPECT_EQ(s.enemy_atk_time, -1);
    EXPECT_EQ(s.enemy_atk_target, -1);
    EXPECT_EQ(s.po_sp_stat, repeat(0, 101));
    EXPECT_EQ(flags(s, 26, 41), repeat(0, 16));
    EXPECT_EQ(flags(s, 15, 24), repeat(0, 10));
    EXPECT_EQ(flags(s, 42, 45), repeat(0, 4));
    EXPECT_EQ(flags(s, 1, 14), repeat(1, 14));
    EXPECT_EQ(s.story_readme_arr[25], 1);
    // Positions back to the leaders, the positions hint shown again.
    EXPECT_EQ(save_test::listed(s.position_who_arr), json::parse("[null, 1, 2, 3, 0, 0, 0, 0]"));
    for (std::size_t i = 1; i <= 4; ++i) EXPECT_EQ(s.employees[i].now_position, i <= 3 ? double(i) : 0.0) << i;
    EXPECT_EQ(s.readme[19], 0);
    EXPECT_EQ(s.readme[18], 1);
    EXPECT_EQ(s.appoint_open_yn, 0);
    // The saved version stays until the next mining step stamps this one.
    EXPECT_EQ(s.version_num, 1.50);
}

TEST_F(LoadFixture, Version151WhoseStoryFlagsEndAt25) {
    const Loaded l = load_fixture("v151_story_flags_end_at_25.json");
    ASSERT_EQ(l.result.kind, load_kind::loaded) << l.result.message;
    const game_state& s = l.state;
    ASSERT_EQ(s.story_readme_arr.size(), 46u);
    EXPECT_EQ(flags(s, 26, 33), repeat(0, 8));
    EXPECT_EQ(flags(s, 1, 14), repeat(1, 14));
    EXPECT_EQ(s.story_readme_arr[25], 1);
    // The saved assault keys are read.
    EXPECT_EQ(s.enemy_atk_time, 2);
    EXPECT_EQ(s.enemy_atk_target, 40);
    EXPECT_EQ(s.po_sp_stat[40], 1);
    EXPECT_EQ(s.version_num, 1.51);
}

// Version 1.53 brought story flags 34 to 41: a save of 1.52 starts them
// anew, one of 1.53 keeps them; both get the positions of 1.54 anew.
TEST_F(LoadFixture, Versions152And153OnEitherSideOfTheStoryFlags34To41) {
    for (const auto& [name, kept] : {std::pair{"v152_story_flags_to_41.json", false},
                                     std::pair{"v153_story_flags_to_41.json", true}}) {
        SCOPED_TRACE(name);
        const Loaded l = load_fixture(name);
        ASSERT_EQ(l.result.kind, load_kind::loaded) << l.result.message;
        EXPECT_TRUE(l.result.migrated);
        const game_state& s = l.state;
        ASSERT_EQ(s.story_readme_arr.size(), 46u);
        EXPECT_EQ(flags(s, 34, 41), repeat(kept ? 1 : 0, 8));
        // Flags 26 to 33 are cleared only for a 1.51 save whose flags end before them.
        EXPECT_EQ(flags(s, 25, 33), repeat(1, 9));
        EXPECT_EQ(flags(s, 1, 14), repeat(1, 14));
        EXPECT_EQ(flags(s, 15, 24), repeat(0, 10));
        EXPECT_EQ(flags(s, 42, 45), repeat(0, 4));
        EXPECT_EQ(save_test::listed(s.position_who_arr), json::parse("[null, 1, 2, 3, 0, 0, 0, 0]"));
    }
}

TEST_F(LoadFixture, Version140RemovesTheGarrisonsOfCitiesWhoseScoutingHasRunOut) {
    const Loaded l = load_fixture("v140_garrisons.json");
    ASSERT_EQ(l.result.kind, load_kind::loaded) << l.result.message;
    const game_state& s = l.state;
    // Records 4 and 7 stood in city 20 (scouting 0) and are gone; the rest move up.
    std::vector<std::string> names;
    for (std::size_t i = 4; i < s.employees.size(); ++i) names.push_back(s.employees[i].namee);
    EXPECT_EQ(names, (std::vector<std::string>{"Guard of 30", "Spy in 20", "Guard of 25"}));
    EXPECT_EQ(s.employees_num, 6);
    EXPECT_EQ(s.no_num, 6);
    for (std::size_t i = 1; i < s.employees.size(); ++i) EXPECT_EQ(s.employees[i].no, static_cast<int32_t>(i));
    EXPECT_EQ(s.po_man[20], 1);
    EXPECT_EQ(s.po_man[25], 1);
    EXPECT_EQ(s.po_man[30], 1);
    EXPECT_EQ(s.po_man[0], 3);
    EXPECT_EQ(save_test::listed(s.no_two_arr), json::parse("[null, 4, 6]"));
    EXPECT_EQ(s.no_two_num, 2);

    // The leaders' chances as a new game gives them; their anti-kill as saved.
    struct chances { double find, hide, kill, injure, anti_injure; };
    const chances expected[] = {{15, 15, 15, 15, 15}, {10, 5, 5, 5, 0}, {10, 5, 10, 15, 5}};
    for (std::size_t i = 1; i <= 3; ++i) {
        const varden_monster& m = s.employees[i];
        const chances& e = expected[i - 1];
        EXPECT_EQ(m.find_rate, e.find) << i;
        EXPECT_EQ(m.org_find_rate, e.find) << i;
        EXPECT_EQ(m.hide_rate, e.hide) << i;
        EXPECT_EQ(m.org_hide_rate, e.hide) << i;
        EXPECT_EQ(m.kill_rate, e.kill) << i;
        EXPECT_EQ(m.org_kill_rate, e.kill) << i;
        EXPECT_EQ(m.injured_rate, e.injure) << i;
        EXPECT_EQ(m.org_injured_rate, e.injure) << i;
        EXPECT_EQ(m.anti_injured_rate, e.anti_injure) << i;
        EXPECT_EQ(m.org_anti_injured_rate, e.anti_injure) << i;
    }
    EXPECT_EQ(s.employees[1].anti_kill_rate, 77);
    // Fields the old records lacked take a fresh record's values.
    EXPECT_EQ(s.employees[4].atk, 0);
    EXPECT_EQ(s.employees[4].now_position, 0);
    EXPECT_EQ(s.employees[2].now_position, 2);
}

TEST_F(LoadFixture, Version140KeepsTheBattleCitysGarrisonAndRenumbersTheBattle) {
    const Loaded l = load_fixture("v140_battle_in_progress.json");
    ASSERT_EQ(l.result.kind, load_kind::loaded) << l.result.message;
    const game_state& s = l.state;
    std::vector<std::string> names;
    for (std::size_t i = 4; i < s.employees.size(); ++i) names.push_back(s.employees[i].namee);
    // The guard of city 22 goes; the battle city's garrison stays, and so
    // does the helper from city 22, who fights in the battle.
    EXPECT_EQ(names, (std::vector<std::string>{"Attacker", "Defender A", "Defender B", "Helper from 22"}));
    EXPECT_EQ(save_test::listed(s.no_battle_army_1), json::parse("[null, 4, 1]"));
    EXPECT_EQ(save_test::listed(s.no_battle_army_2), json::parse("[null, 5, 6, 7]"));
    EXPECT_EQ(s.boss, 4);
    EXPECT_EQ(s.boss_enemy, 5);
    EXPECT_EQ(s.format_man_arr, (std::vector<double>{1}));
    EXPECT_EQ(s.format_man_enemy_arr, (std::vector<double>{6, 7}));
    EXPECT_EQ(s.employees[static_cast<std::size_t>(s.boss)].namee, "Attacker");
    EXPECT_EQ(s.employees[static_cast<std::size_t>(s.boss_enemy)].namee, "Defender A");
    EXPECT_EQ(s.battle_stop, 3);
    EXPECT_EQ(s.phase_num_2, 43722);
}

TEST_F(LoadFixture, ASavedMusicVolumeOf02IsRestored) {
    const Loaded l = load_fixture("music_volume_02.json");
    ASSERT_EQ(l.result.kind, load_kind::loaded) << l.result.message;
    EXPECT_EQ(l.state.vocontrol_music, 0.2);
    EXPECT_EQ(std::lround(l.state.vocontrol_music * 10), 2);  // what the volume screen shows
    EXPECT_EQ(l.state.vocontrol_sound, 0.9);
}

// Every fixture of a save that reads: loading it a second time changes nothing more.
class LoadTwice : public LoadFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(LoadTwice, LoadingASecondTimeChangesNothingMore) {
    const Loaded first = load_fixture(GetParam());
    ASSERT_NE(first.result.kind, load_kind::unreadable) << first.result.message;
    const Loaded second = load();
    ASSERT_EQ(second.result.kind, load_kind::loaded) << second.result.message;
    EXPECT_FALSE(second.result.migrated);
    EXPECT_EQ(dump_saved_state(second.state), dump_saved_state(first.state));
    EXPECT_EQ(second.state.version_num, first.state.version_num);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LoadTwice,
                         ::testing::Values("current_version.json", "v150_without_assault_keys.json",
                                           "v151_story_flags_end_at_25.json", "v152_story_flags_to_41.json",
                                           "v153_story_flags_to_41.json", "v140_garrisons.json",
                                           "v140_battle_in_progress.json", "music_volume_02.json",
                                           "v140_leader_turned_enemy.json", "ending_due.json", "ending_shown.json"));

TEST_F(LoadFixture, AnOldSavePlayedOnIsNotMigratedAgainBeforeItsVersionIsStamped) {
    Loaded l = load_fixture("v140_garrisons.json");
    ASSERT_TRUE(l.result.migrated);
    game_state s = l.state;
    // Played on: a scout ran out on city 25, a hero took position 5, story scene 20 played.
    s.po_scout[25] = 0;
    s.employees[5].now_position = 5;
    s.position_who_arr[5] = 5;
    s.story_readme_arr[20] = 1;
    platform::local_store store;
    store.open(dir.path(), save_test::store_name);
    ASSERT_TRUE(save_state(s, store));

    const Loaded again = load();
    ASSERT_EQ(again.result.kind, load_kind::loaded) << again.result.message;
    EXPECT_FALSE(again.result.migrated);
    EXPECT_EQ(again.state.version_num, 1.40);  // kept for the announcement of the next mining step
    EXPECT_EQ(again.state.employees_num, 6);   // the garrison of city 25 stays
    EXPECT_EQ(again.state.position_who_arr[5], 5);
    EXPECT_EQ(again.state.employees[5].now_position, 5);
    EXPECT_EQ(again.state.story_readme_arr[20], 1);
}

TEST_F(LoadFixture, Version140VacatesThePositionOfALeaderTheMigrationRemoves) {
    const Loaded l = load_fixture("v140_leader_turned_enemy.json");
    ASSERT_EQ(l.result.kind, load_kind::loaded) << l.result.message;
    const game_state& s = l.state;
    ASSERT_EQ(s.employees_num, 3);
    EXPECT_EQ(s.employees[3].namee, "Newcomer");
    EXPECT_EQ(save_test::listed(s.position_who_arr), json::parse("[null, 1, 2, 0, 0, 0, 0, 0]"));
    EXPECT_EQ(s.employees[1].now_position, 1);
    EXPECT_EQ(s.employees[2].now_position, 2);
    EXPECT_EQ(s.employees[3].now_position, 0);
    // The save the load wrote is the one the next START reads.
    const Loaded again = load();
    ASSERT_EQ(again.result.kind, load_kind::loaded) << again.result.message;
    EXPECT_EQ(dump_saved_state(again.state), dump_saved_state(s));
}

TEST_F(LoadFixture, TheLastSaveOfAnOlderVersionIsKeptOnceBesideTheStore) {
    const std::string before = save_test::store_from_fixture(save_test::fixture("v140_garrisons.json")).dump();
    save_test::write_bytes(save_test::store_file(dir.path()), before);
    Loaded l = load();
    ASSERT_TRUE(l.result.migrated);
    const std::string kept = save_test::store_file(dir.path()) + ".v1.40";
    EXPECT_EQ(save_test::read_bytes(kept), before);
    // Played on and saved again and again, and loaded again: the copy stays as it was.
    platform::local_store store;
    store.open(dir.path(), save_test::store_name);
    for (int week = 15; week < 18; ++week) {
        l.state.week_num = week;
        ASSERT_TRUE(save_state(l.state, store));
    }
    ASSERT_EQ(load().result.kind, load_kind::loaded);
    EXPECT_EQ(save_test::read_bytes(kept), before);
    // A save of this version keeps no copy.
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove(e.path());
    write_store(save_test::store_from_fixture(save_test::fixture("current_version.json")));
    ASSERT_EQ(load().result.kind, load_kind::loaded);
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().string().find(".v1."), std::string::npos) << e.path();
}

// The main file does not read: the copy of the older version is the backup the game goes on from.
TEST_F(LoadFixture, TheOlderVersionsCopyIsTakenFromTheBackupWhenTheMainFileDoesNotRead) {
    const std::string backup = save_test::store_from_fixture(save_test::fixture("v140_garrisons.json")).dump();
    const std::string main = save_test::store_file(dir.path());
    save_test::write_bytes(main, "{\"week_num\": 15, \"employees\": [");
    save_test::write_bytes(main + ".bak", backup);
    const Loaded l = load();
    ASSERT_EQ(l.result.kind, load_kind::loaded_from_backup) << l.result.message;
    ASSERT_TRUE(l.result.migrated);
    EXPECT_EQ(save_test::read_bytes(main + ".v1.40"), backup);
}
