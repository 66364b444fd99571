/*
 * Checks what starting over after the ending resets and what it carries into the next game.
 * finished_game builds a state whose values differ from a new game's, so that a kept value and a
 * reset one can be told apart. Each table case may alter that state, then the restart runs and the
 * case compares the state before with the state after. The restart takes a callback that appends
 * the leaders; it runs once the staff have been cleared and before positions are handed out, so
 * the checks inside it see the state halfway.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/game_state.hpp"
#include "core/value_pair.hpp"
#include "support/staff_records.hpp"

namespace {

// A game played to its end: staff of both sides, cities taken, flags set,
// the assault scheduled, stock and pages bought.
game_state finished_game() {
    game_state s;
    init_game_state_new(s);
    s.game_end = 1;
    s.rank_yn = 1;
    s.week_num = 87;
    s.phase_num = 5;
    s.phase_num_2 = 541;
    // Differs from the 1.56 of a new game, so a restart that reset the version would be noticed.
    // The two volumes below differ from 0.5 for the same reason.
    s.version_num = 1.54;
    s.vocontrol_music = 0.3;
    s.vocontrol_sound = 0.9;
    // pair_set takes the value and then the base: the first half becomes 100 and the second 100 -
    // 35 = 65.
    pair_set(s.devilpower_num_a, s.devilpower_num_b, 35, 100);
    pair_set(s.devilcoin_num_a, s.devilcoin_num_b, 5000000, 100);
    pair_set(s.enemy2_devilcoin_num_a, s.enemy2_devilcoin_num_b, 70, 100);
    pair_set(s.equ_tech_a, s.equ_tech_b, 31, 1);
    pair_set(s.equ_tech_enemy_a, s.equ_tech_enemy_b, 88, 1);
    // Nine pages on base 3 are stored as (3, -6), since 3 - (-6) = 9.
    pair_set(s.data_page_num_a, s.data_page_num_b, 9, 3);
    // A gain lowers the second half: 10 - 4 = 6, which makes the stock 10 - 6 = 4.
    pair_gain(s.talent_arr_b[12], 4);
    pair_gain(s.talent_arr_b[150], 1);
    s.talent_list.assign(151, varden_talent{});
    s.talent_list[71].yn = 1;
    s.talent_list[71].know = 1;
    s.sortt_data.assign(42, std::vector<double>(17, 0));
    s.sortt_data[7][0] = 1;  // hireable
    s.sortt_data[7][9] = 1;  // seen
    s.sortt_data[7][10] = 1; // recipe known
    for (int n = 1; n <= 25; ++n) {
        varden_monster m;
        m.no = n;
        // Numbers 1 to 20 are the player's staff, 21 to 25 the enemy's, so the clean-up has both
        // sides to remove.
        m.who = n <= 20 ? 1 : 2;
        s.employees.push_back(m);
    }
    s.employees_num = 25;
    s.no_num = 25;
    s.position_who_arr = {unset_entry, 1, 2, 3, 14, 15, 16, 17};
    s.appoint_open_yn = 7;
    for (std::size_t c = 0; c <= 100; ++c) {
        s.po_stat[c] = 1;
        s.po_sp_stat[c] = c % 9 == 0 ? 1 : 0;
        s.po_choose[c] = 1;
        s.po_staff_num[c] = 4;
        // The values run 0, 1, 2, 3 over the cities, so the list holds scouted cities as well as
        // expired ones.
        list_put(s.po_scout, c, c % 4);
    }
    // One kind and one road are written by hand, so that a restart which cleared or rebuilt them
    // would fail the comparison with the old state.
    s.po_kind[93] = 17;
    s.po[0][48] = 1;
    s.enemy_atk_time = 2;
    s.enemy_atk_target = 40;
    s.battle_lv = 16;
    s.readme.assign(20, 1);
    s.story_readme_arr.assign(46, 1);
    s.phase_5_times[1] = 1;
    s.sorting_num = 3;
    s.backup2 = 5;   // phase five opened
    s.backup3 = 87;  // week 87's orders charged
    s.backup4 = 9;   // enemies destroyed in this week's defences
    return s;
}

// The leaders as the game root appends them after the ending.
void append_three(game_state& s) {
    // The restart leaves blank record 0 in place, so the appended records land at indexes 1 to 3,
    // matching their numbers. The two counters below are the callback's job too.
    for (int n = 1; n <= 3; ++n) {
        varden_monster m;
        m.no = n;
        m.who = 1;
        s.employees.push_back(m);
    }
    s.employees_num = 3;
    s.no_num = 3;
}

// One row of the table. before may be null, which leaves the finished game as it is; expect gets a
// copy taken just before the restart and the state after it.
struct restart_case {
    const char* what;
    std::function<void(game_state&)> before;  // changes to the finished game
    std::function<void(const game_state& old, const game_state& now)> expect;
};

using test_support::dp;

}  // namespace

TEST(RestartState, SetsAnewWhatTheRestartResetsAndKeepsTheRest) {
    const std::vector<restart_case> cases = {
        {"DP 7 becomes 20 as (20, 0)",
         [](game_state& s) { pair_set(s.devilpower_num_a, s.devilpower_num_b, 7, 100); },
         [](const game_state&, const game_state& s) {
             // 7 is below the floor of 20, so the value is set anew on base 20. The old first half
             // was 100, so both halves must have been rewritten.
             EXPECT_EQ(s.devilpower_num_a, 20);
             EXPECT_EQ(s.devilpower_num_b, 0);
         }},
        {"DP 35 keeps both halves", nullptr,
         [](const game_state& old, const game_state& s) {
             EXPECT_EQ(dp(s), 35);
             // 35 is above the floor, so the pair stays (100, 65) and is not rewritten on another
             // base.
             EXPECT_EQ(s.devilpower_num_a, old.devilpower_num_a);
             EXPECT_EQ(s.devilpower_num_b, old.devilpower_num_b);
         }},
        {"DP exactly 20 keeps both halves",
         [](game_state& s) { pair_set(s.devilpower_num_a, s.devilpower_num_b, 20, 50); },
         [](const game_state&, const game_state& s) {
             // The limit itself counts as enough. Rewriting would also give the value 20 but store
             // it as (20, 0), so only the halves show that nothing was touched.
             EXPECT_EQ(s.devilpower_num_a, 50);
             EXPECT_EQ(s.devilpower_num_b, 30);
         }},
        {"DC 5,000,000 becomes 30,000 as (100, -29,900)", nullptr,
         [](const game_state&, const game_state& s) {
             // Money is not carried over: whatever the old sum, the new one is 100 - (-29900) =
             // 30000.
             EXPECT_EQ(s.devilcoin_num_a, 100);
             EXPECT_EQ(s.devilcoin_num_b, -29900);
         }},
        {"DC 100 becomes 30,000 as (100, -29,900)",
         [](game_state& s) { pair_set(s.devilcoin_num_a, s.devilcoin_num_b, 100, 7); },
         [](const game_state&, const game_state& s) {
             // The old pair was (7, -93), worth 100, so the first half has to change as well.
             EXPECT_EQ(s.devilcoin_num_a, 100);
             EXPECT_EQ(s.devilcoin_num_b, -29900);
         }},
        {"enemy DC and both technologies are set anew", nullptr,
         [](const game_state&, const game_state& s) {
             EXPECT_EQ(s.enemy2_devilcoin_num_a, 1000);
             EXPECT_EQ(s.enemy2_devilcoin_num_b, 0);
             EXPECT_EQ(s.equ_tech_a, 1);
             EXPECT_EQ(s.equ_tech_b, 0);
             EXPECT_EQ(s.equ_tech_enemy_a, 1);
             EXPECT_EQ(s.equ_tech_enemy_b, 0);
         }},
        {"talent stock, pages, talent and race flags, rating, ending, version, volumes carry over",
         nullptr,
         [](const game_state& old, const game_state& s) {
             ASSERT_EQ(s.talent_arr_b.size(), 151u);
             // Entry 0 is a hole, and NaN never equals itself, so the comparison starts at entry
             // 1.
             EXPECT_TRUE(std::equal(s.talent_arr_a.begin() + 1, s.talent_arr_a.end(),
                                    old.talent_arr_a.begin() + 1, old.talent_arr_a.end()));
             EXPECT_TRUE(std::equal(s.talent_arr_b.begin() + 1, s.talent_arr_b.end(),
                                    old.talent_arr_b.begin() + 1, old.talent_arr_b.end()));
             EXPECT_EQ(s.talent_arr_b[12], 6);
             EXPECT_EQ(s.talent_arr_b[150], 9);
             EXPECT_EQ(s.data_page_num_a, 3);
             // Still the pair (3, -6), so the nine pages bought remain.
             EXPECT_EQ(s.data_page_num_b, -6);
             EXPECT_EQ(s.talent_list[71].yn, 1);
             EXPECT_EQ(s.talent_list[71].know, 1);
             EXPECT_EQ(s.sortt_data, old.sortt_data);
             // The flag for the ending stays set, as does rank_yn, although the week and phase
             // start over.
             EXPECT_EQ(s.rank_yn, 1);
             EXPECT_EQ(s.game_end, 1);
             EXPECT_EQ(s.version_num, 1.54);
             EXPECT_EQ(s.vocontrol_music, 0.3);
             EXPECT_EQ(s.vocontrol_sound, 0.9);
             EXPECT_EQ(s.phase_5_times, old.phase_5_times);
             EXPECT_EQ(s.sorting_num, 3);
         }},
        {"week, phase, screen code, story and hint flags start over", nullptr,
         [](const game_state&, const game_state& s) {
             EXPECT_EQ(s.week_num, 0);
             EXPECT_EQ(s.phase_num, 1);
             EXPECT_EQ(s.phase_num_2, 100);
             EXPECT_EQ(s.readme, std::vector<double>(20, 0));
             EXPECT_EQ(s.story_readme_arr, std::vector<double>(46, 0));
         }},
        {"every city but the castle is the enemy's, unmarked and never scouted", nullptr,
         [](const game_state& old, const game_state& s) {
             ASSERT_EQ(s.po_stat.size(), 101u);
             for (std::size_t c = 0; c <= 100; ++c) {
                 EXPECT_EQ(s.po_stat[c], c == 0 ? 1 : 2) << c;
                 EXPECT_EQ(s.po_sp_stat[c], 0) << c;
                 EXPECT_EQ(s.po_choose[c], 0) << c;
                 EXPECT_EQ(s.po_staff_num[c], 0) << c;
                 const double scout = list_at(s.po_scout, c);
                 // The restart empties the scouting list, so each city reads as unset. That fails
                 // both tests, and the city is neither scouted (1 or more) nor expired (exactly
                 // 0).
                 EXPECT_FALSE(scout >= 1 || scout == 0) << c;
             }
             EXPECT_EQ(s.po_kind, old.po_kind);  // kinds and roads stay
             EXPECT_EQ(s.po, old.po);
             EXPECT_EQ(s.battle_lv, 1);
         }},
        {"week 1 is opened, charged and counted anew", nullptr,
         [](const game_state&, const game_state& s) {
             // The finished game left 5, 87 and 9 in backup2 to backup4. Left standing, such marks
             // would make the new game's first week look already handled.
             EXPECT_EQ(opened_phase(s), 0);
             EXPECT_EQ(orders_charged_week(s), 0);
             EXPECT_EQ(defend_bonus_kept(s), 0);
         }},
        {"the assault is called off; its target stays", nullptr,
         [](const game_state&, const game_state& s) {
             EXPECT_EQ(s.enemy_atk_time, -1);
             // With the time at -1 no assault is due, so the old target may stay.
             EXPECT_EQ(s.enemy_atk_target, 40);
         }},
        {"staff start over with the leaders in positions 1 to 3", nullptr,
         [](const game_state&, const game_state& s) {
             // Blank record 0 and the three leaders; the 25 old records are gone.
             ASSERT_EQ(s.employees.size(), 4u);
             EXPECT_EQ(s.employees_num, 3);
             EXPECT_EQ(s.no_num, 3);
             // append_three leaves now_position alone, so these values come from the restart,
             // after the callback has returned.
             for (int n = 1; n <= 3; ++n) EXPECT_EQ(s.employees[n].now_position, n);
             ASSERT_EQ(s.position_who_arr.size(), 8u);
             EXPECT_TRUE(std::isnan(s.position_who_arr[0]));
             EXPECT_EQ(std::vector<double>(s.position_who_arr.begin() + 1, s.position_who_arr.end()),
                       (std::vector<double>{1, 2, 3, 0, 0, 0, 0}));
             EXPECT_EQ(s.appoint_open_yn, 0);
         }},
    };
    for (const auto& c : cases) {
        // Names the case in the message of any failure below, including those inside the lambdas.
        SCOPED_TRACE(c.what);
        game_state s = finished_game();
        // An empty std::function tests false; calling it would throw std::bad_function_call.
        if (c.before) c.before(s);
        // Copied after the case's own change and before the restart, which alters s in place.
        const game_state old = s;
        bool called = false;
        init_game_state_restart(s, [&] {
            // The leaders are appended to an empty staff list.
            called = true;
            // Just blank record 0 is left at this moment. If old staff were still there, the
            // leaders would not land at indexes 1 to 3.
            EXPECT_EQ(s.employees.size(), 1u);
            EXPECT_EQ(s.employees_num, 0);
            EXPECT_EQ(s.no_num, 0);
            EXPECT_TRUE(s.po_scout.empty());
            append_three(s);
        });
        // Without this flag a restart that never ran the callback would also skip the checks
        // inside it.
        EXPECT_TRUE(called);
        c.expect(old, s);
    }
}

TEST(RestartState, PositionsAreGivenOnlyToLeadersThatExist) {
    game_state s;
    init_game_state_new(s);
    s.game_end = 1;
    // The callback appends one leader instead of three. Giving out positions 2 and 3 regardless
    // would write past the end of the staff list.
    init_game_state_restart(s, [&] {
        s.employees.emplace_back();
        s.employees_num = 1;
    });
    ASSERT_EQ(s.employees.size(), 2u);
    EXPECT_EQ(s.employees[1].now_position, 1);
}
