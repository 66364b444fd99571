// City kinds: starting development, city levels, garrison recipes and the
// weekly regrowth of enemy cities.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>

#include "core/game_state.hpp"
#include "core/static_tables.hpp"
#include "core/value_pair.hpp"

namespace {

// A new game's city table with everything the kinds give.
struct new_world {
    game_state s;
    static_tables_state t;
    new_world() {
        // The order matters: the initialiser gives the city lists their 101 entries, and the build
        // then fills them by kind and sets up the tables in t.
        init_game_state_new(s);
        new_world_build(s, t);
    }
    double domi(std::size_t c) const { return pair_value(s.po_domi_a[c], s.po_domi_b[c]); }
    double busi(std::size_t c) const { return pair_value(s.po_busi_a[c], s.po_busi_b[c]); }
    double mini(std::size_t c) const { return pair_value(s.po_mini_a[c], s.po_mini_b[c]); }
    double d_p(std::size_t c) const { return pair_value(s.po_d_p_a[c], s.po_d_p_b[c]); }
    double wall(std::size_t c) const { return pair_value(s.po_wall_a[c], s.po_wall_b[c]); }
};

// What a city of some kind starts with. Business, mining and wall share one starting value, while
// domination and prevention are 100 in each example and need no column.
struct start_case {
    std::size_t city;
    double kind;
    double business_mining_wall;
    double level;
    double staff, troops, ability;
};

class NewGameCity : public ::testing::TestWithParam<start_case> {};

TEST_P(NewGameCity, DevelopmentLevelAndGarrisonFollowTheKind) {
    const new_world w;
    const start_case& e = GetParam();
    const std::size_t c = e.city;
    EXPECT_EQ(w.s.po_kind[c], e.kind);
    EXPECT_EQ(w.busi(c), e.business_mining_wall);
    EXPECT_EQ(w.mini(c), e.business_mining_wall);
    EXPECT_EQ(w.wall(c), e.business_mining_wall);
    EXPECT_EQ(w.domi(c), 100);
    EXPECT_EQ(w.d_p(c), 100);
    EXPECT_EQ(w.s.po_battle_lv[c], e.level);
    EXPECT_EQ(w.s.po_staff_num[c], e.staff);
    EXPECT_EQ(w.s.po_army_num[c], e.troops);
    EXPECT_EQ(w.s.po_abi_num[c], e.ability);
}

// The lambda builds each test's name from the city number; GoogleTest accepts only letters, digits
// and underscores there.
INSTANTIATE_TEST_SUITE_P(
    PartExamples, NewGameCity,
    ::testing::Values(start_case{45, 1, 10, 1, 3, 600, 20},      // kind 1
                      start_case{72, 16, 100, 16, 10, 9999, 95},  // kind 16
                      start_case{67, 15, 90, 15, 10, 8500, 90},   // kind 15 starts at 90, not 80
                      start_case{94, 18, 35, 2, 5, 950, 30},      // its own row, not row 2
                      start_case{93, 17, 90, 13, 9, 6000, 90},    // level 13, not row 13's recipe
                      start_case{95, 19, 100, 16, 10, 9999, 95}),
    [](const auto& info) { return "city_" + std::to_string(info.param.city); });

TEST(NewGameCastle, StartsAtOneWithNoGarrisonAndNoLevel) {
    const new_world w;
    const auto& s = w.s;
    // Copies each castle pair to check its halves: (1, 0), a value of 1, where the enemy cities
    // start with domination 100.
    for (auto [a, b] : {std::pair{s.po_domi_a[0], s.po_domi_b[0]}, std::pair{s.po_busi_a[0], s.po_busi_b[0]},
                        std::pair{s.po_mini_a[0], s.po_mini_b[0]}, std::pair{s.po_d_p_a[0], s.po_d_p_b[0]},
                        std::pair{s.po_wall_a[0], s.po_wall_b[0]}}) {
        EXPECT_EQ(a, 1);
        EXPECT_EQ(b, 0);
    }
    EXPECT_EQ(s.po_staff_num[0], 0);
    // The castle has no battle level, which is a hole and not 0, so any comparison of its level
    // fails.
    EXPECT_TRUE(is_unset(s.po_battle_lv[0]));
}

TEST(NewGameCities, EveryCityHasALevelAndEveryValueLiesInRange) {
    const new_world w;
    for (std::size_t c = 1; c <= 100; ++c) {
        const double level = w.s.po_battle_lv[c];
        EXPECT_GE(level, 1) << "city " << c;
        EXPECT_LE(level, 16) << "city " << c;
        // Kinds 1 to 16 serve as their own level. Higher kinds are the special places, which have
        // fixed levels.
        if (w.s.po_kind[c] <= 16) EXPECT_EQ(level, w.s.po_kind[c]) << "city " << c;
        for (double a : {w.s.po_domi_a[c], w.s.po_busi_a[c], w.s.po_mini_a[c], w.s.po_d_p_a[c], w.s.po_wall_a[c]}) {
            // The first half is 1 throughout, so a value v is stored with the second half 1 - v:
            // 100 is (1, -99).
            EXPECT_EQ(a, 1) << "city " << c;
        }
        for (double v : {w.domi(c), w.busi(c), w.mini(c), w.d_p(c), w.wall(c)}) {
            EXPECT_GE(v, 1) << "city " << c;
            EXPECT_LE(v, 100) << "city " << c;
        }
        // A garrison must not outnumber the staff allowed in one battle.
        EXPECT_LE(w.s.po_staff_num[c], w.s.max_battle_man) << "city " << c;
        EXPECT_EQ(w.s.po_man[c], 0);
        EXPECT_EQ(w.s.po_tax[c], 0);
        EXPECT_EQ(w.s.po_armynum[c], 0);
    }
}

TEST(NewGameCities, SpecialPlacesTakeTheirFixedLevels) {
    const new_world w;
    const double levels[] = {13, 2, 16, 15, 2, 5, 11, 14};
    // levels starts at city 93, so city 95 reads levels[2], which is 16.
    for (std::size_t c = 93; c <= 100; ++c) EXPECT_EQ(w.s.po_battle_lv[c], levels[c - 93]) << "city " << c;
}

TEST(LevelTables, ReadByBattleLevel) {
    const new_world w;
    for (const auto* table : {&w.t.battle_lv_city_num, &w.t.battle_lv_staff_num, &w.t.battle_lv_army_num,
                              &w.t.battle_lv_abi_num}) {
        // Rows 1 to 24 are in use and row 0 is a zero filler, so a level or kind serves as the
        // index without an offset.
        ASSERT_EQ(table->size(), 25u);
        EXPECT_EQ((*table)[0], 0);
    }
    // Battle level 2 reads row 2, not the special place 94 of level 2.
    EXPECT_EQ(w.t.battle_lv_staff_num[2], 4);
    EXPECT_EQ(w.t.battle_lv_army_num[2], 900);
    EXPECT_EQ(w.t.battle_lv_abi_num[2], 25);
    EXPECT_EQ(w.t.battle_lv_army_num[16], 9999);
    for (std::size_t k = 1; k <= 24; ++k) {
        // This table holds second halves, not values: -9 stands for 1 - (-9) = 10 and -99 for 100.
        EXPECT_LE(w.t.battle_lv_city_num[k], -9);
        EXPECT_GE(w.t.battle_lv_city_num[k], -99);
        EXPECT_GE(w.t.battle_lv_staff_num[k], 3);
        EXPECT_LE(w.t.battle_lv_staff_num[k], 10);
        EXPECT_GE(w.t.battle_lv_army_num[k], 600);
        EXPECT_LE(w.t.battle_lv_army_num[k], 9999);
        EXPECT_GE(w.t.battle_lv_abi_num[k], 20);
        EXPECT_LE(w.t.battle_lv_abi_num[k], 95);
    }
    // Up to kind 14 the starting value grows by 5 per kind: kind 1 gives 10, kind 14 gives 75.
    // Kind 15 leaves the line, starting at 90 where the formula would give 80.
    for (std::size_t k = 1; k <= 14; ++k) EXPECT_EQ(1 - w.t.battle_lv_city_num[k], 5.0 * k + 5) << "kind " << k;
}

TEST(Restart, RunningTheKindStepsAgainRestoresEveryCity) {
    const new_world fresh;
    new_world played;
    auto& s = played.s;
    for (std::size_t c = 0; c <= 100; ++c) {
        // Moves second halves in both directions, and the first half of domination too, so
        // restoring has to rewrite whole pairs and not just add back a difference.
        pair_cost(s.po_wall_b[c], 3);
        pair_gain(s.po_busi_b[c], 7);
        s.po_domi_a[c] = 40;
        s.po_man[c] = 4;
        s.po_staff_num[c] = 0;  // the restart's clean-up
    }
    // Outside the range 1 to 16, so a level left over from play can't pass for a right one.
    s.po_battle_lv[12] = 99;
    city_development_set(s, played.t);
    city_levels_set(s, played.t);
    // Each pair points at a played list and its fresh counterpart. The first is spelled as
    // std::pair to fix the element type; the braced ones after it convert to that.
    for (const auto& [mine, theirs] :
         {std::pair{&s.po_domi_a, &fresh.s.po_domi_a}, {&s.po_domi_b, &fresh.s.po_domi_b},
          {&s.po_busi_a, &fresh.s.po_busi_a}, {&s.po_busi_b, &fresh.s.po_busi_b}, {&s.po_mini_a, &fresh.s.po_mini_a},
          {&s.po_mini_b, &fresh.s.po_mini_b}, {&s.po_d_p_a, &fresh.s.po_d_p_a}, {&s.po_d_p_b, &fresh.s.po_d_p_b},
          {&s.po_wall_a, &fresh.s.po_wall_a}, {&s.po_wall_b, &fresh.s.po_wall_b}, {&s.po_man, &fresh.s.po_man},
          {&s.po_staff_num, &fresh.s.po_staff_num}, {&s.po_army_num, &fresh.s.po_army_num},
          {&s.po_abi_num, &fresh.s.po_abi_num}}) {
        EXPECT_EQ(*mine, *theirs);
    }
    // Levels are compared city by city from 1, because the castle's entry is NaN and would make
    // the whole lists unequal.
    for (std::size_t c = 1; c <= 100; ++c) EXPECT_EQ(s.po_battle_lv[c], fresh.s.po_battle_lv[c]) << "city " << c;
}

// One week start's regrowth of one city, then another.
struct regrowth_case {
    const char* name;
    std::size_t city;
    // 1 is the player and 2 the enemy; regrowth acts on enemy cities alone.
    double owner;
    double wall, domination, prevention;            // before
    double wall_1, domination_1, prevention_1;      // after one week start
    double wall_2, domination_2, prevention_2;      // after two
};

class WeekStartRegrowth : public ::testing::TestWithParam<regrowth_case> {};

TEST_P(WeekStartRegrowth, TowardsTheKindsStartingValues) {
    const regrowth_case& e = GetParam();
    new_world w;
    auto& s = w.s;
    const std::size_t c = e.city;
    s.po_stat[c] = e.owner;
    // Replaces the starting values on base 1, the base that the cities already use.
    pair_set(s.po_wall_a[c], s.po_wall_b[c], e.wall, 1);
    pair_set(s.po_domi_a[c], s.po_domi_b[c], e.domination, 1);
    pair_set(s.po_d_p_a[c], s.po_d_p_b[c], e.prevention, 1);

    // One call is one week's step. Each of the three values climbs by 5 but not past its start: a
    // wall of 97 with start 100 becomes 100, not 102.
    enemy_city_regrow(s, w.t, c);
    EXPECT_EQ(w.wall(c), e.wall_1);
    EXPECT_EQ(w.domi(c), e.domination_1);
    EXPECT_EQ(w.d_p(c), e.prevention_1);

    // The second step shows the cap or a steady state: kind 1's wall goes 1, 6, 10, since 6 + 5 =
    // 11 is over its start of 10.
    enemy_city_regrow(s, w.t, c);
    EXPECT_EQ(w.wall(c), e.wall_2);
    EXPECT_EQ(w.domi(c), e.domination_2);
    EXPECT_EQ(w.d_p(c), e.prevention_2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WeekStartRegrowth,
    ::testing::Values(
        // city 45 is of kind 1 (starting wall 10); city 72 of kind 16 (100)
        regrowth_case{"kind1_wall_1_to_6_to_10", 45, 2, 1, 100, 100, 6, 100, 100, 10, 100, 100},
        regrowth_case{"kind1_wall_14_set_back", 45, 2, 14, 100, 100, 10, 100, 100, 10, 100, 100},
        regrowth_case{"wall_at_start_stays", 45, 2, 10, 100, 100, 10, 100, 100, 10, 100, 100},
        regrowth_case{"wall_0_climbs", 45, 2, 0, 100, 100, 5, 100, 100, 10, 100, 100},
        regrowth_case{"domination_and_prevention", 72, 2, 100, 50, 97, 100, 55, 100, 100, 60, 100},
        regrowth_case{"kind16_wall_97", 72, 2, 97, 100, 100, 100, 100, 100, 100, 100, 100},
        regrowth_case{"players_city_unchanged", 45, 1, 1, 50, 30, 1, 50, 30, 1, 50, 30},
        regrowth_case{"castle_unchanged", 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Regrowth, AWallSetBackStandsOnTheBaseOne) {
    new_world w;
    // A wall of 14 stored as (500, 486), above kind 1's start of 10. Setting it back must replace
    // both halves, giving (1, -9), because 1 - (-9) = 10.
    pair_set(w.s.po_wall_a[45], w.s.po_wall_b[45], 14, 500);
    enemy_city_regrow(w.s, w.t, 45);
    EXPECT_EQ(w.s.po_wall_a[45], 1);
    EXPECT_EQ(w.s.po_wall_b[45], -9);
}

TEST(Regrowth, CitiesOutsideTheMapAndUnreadableValuesAreLeftAlone) {
    new_world w;
    const game_state before = w.s;
    enemy_city_regrow(w.s, w.t, 101);
    // Converting -1 to size_t gives the largest value, so an upper bound check has to catch it
    // before any list is indexed.
    enemy_city_regrow(w.s, w.t, static_cast<std::size_t>(-1));
    EXPECT_EQ(w.s.po_wall_b, before.po_wall_b);

    w.s.po_wall_b[45] = unset_entry;  // a wall with no number stays so
    enemy_city_regrow(w.s, w.t, 45);
    // Arithmetic on NaN gives NaN, and comparing with the start must not lead to the wall being
    // set to a number.
    EXPECT_TRUE(is_unset(w.s.po_wall_b[45]));
    // The tables end at row 24. With kind 40 there is no starting wall to grow towards, so the
    // wall of 3 must stay as it is.
    w.s.po_kind[46] = 40;  // a kind outside the tables: the wall is left alone
    pair_set(w.s.po_wall_a[46], w.s.po_wall_b[46], 3, 1);
    enemy_city_regrow(w.s, w.t, 46);
    EXPECT_EQ(w.wall(46), 3);
}

TEST(Regrowth, EveryEnemyCityAtOnce) {
    new_world w;
    for (std::size_t c = 1; c <= 100; ++c) pair_set(w.s.po_wall_a[c], w.s.po_wall_b[c], 1, 1);
    // City 48 goes to the player, so its wall stays at 1 while enemy walls climb to 1 + 5 = 6.
    w.s.po_stat[48] = 1;
    enemy_cities_regrow(w.s, w.t);
    EXPECT_EQ(w.wall(48), 1);
    EXPECT_EQ(w.wall(45), 6);
    EXPECT_EQ(w.wall(100), 6);
    // The castle belongs to the player and keeps its wall of 1.
    EXPECT_EQ(w.wall(0), 1);
    EXPECT_EQ(start_wall_of_kind(w.t, 16), 100);
    // Kind 25 is the first past the last row. The lookup answers with an unset entry, so callers
    // have to expect NaN and not 0.
    EXPECT_TRUE(is_unset(start_wall_of_kind(w.t, 25)));
}

}  // namespace
