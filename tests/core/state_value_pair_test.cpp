/*
 * Checks the two number conventions the game state rests on. A pair keeps its value as first half
 * minus second, so setting writes both halves while gains and costs move just the second. An unset
 * entry is NaN, which stays NaN through arithmetic and lets lists have holes that are neither zero
 * nor any other number. The last tests follow such holes through the scouting list, its weekly
 * countdown and the JSON dump.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/game_state.hpp"
#include "core/saved_fields.hpp"
#include "core/value_pair.hpp"

namespace {

enum class op { set, gain, cost };

// One operation on a pair, with the halves before and after. base matters for set alone; the other
// rows leave it 0.
struct pair_case {
    const char* what;
    double a, b;     // halves before
    op operation;
    double n;        // amount (the value for set)
    double base;     // base for set
    double want_a, want_b, want_value;
};

}  // namespace

TEST(ValuePair, SetGainCostAndValueMoveTheRightHalves) {
    const std::vector<pair_case> cases = {
        {"60,000 DC set on base 100", 0, 0, op::set, 60000, 100, 100, -59900, 60000},
        {"30,000 DC set over an old value", 100, -4999900, op::set, 30000, 100, 100, -29900, 30000},
        {"DP 20 set on base 20", 7, 3, op::set, 20, 20, 20, 0, 20},
        {"value 0 set on base 10", 4, 1, op::set, 0, 10, 10, 10, 0},
        {"a value set on base 100", 3, 0, op::set, 45, 100, 100, 55, 45},
        {"a gain lowers the second half", 20, 0, op::gain, 5, 0, 20, -5, 25},
        {"a cost raises the second half", 20, 0, op::cost, 7, 0, 20, 7, 13},
        {"a cost past zero goes negative", 100, 95, op::cost, 10, 0, 100, 105, -5},
        {"a gain of a fraction", 10, 10, op::gain, 0.5, 0, 10, 9.5, 0.5},
    };
    for (const auto& c : cases) {
        double a = c.a, b = c.b;
        switch (c.operation) {
            case op::set: pair_set(a, b, c.n, c.base); break;
            // The first half isn't passed at all, so a gain or cost can't change it.
            case op::gain: pair_gain(b, c.n); break;
            case op::cost: pair_cost(b, c.n); break;
        }
        EXPECT_EQ(a, c.want_a) << c.what;
        EXPECT_EQ(b, c.want_b) << c.what;
        EXPECT_EQ(pair_value(a, b), c.want_value) << c.what;
    }
    // A gain and an equal cost cancel, leaving the first half alone.
    double a = 100, b = -59900;
    pair_gain(b, 1234);
    pair_cost(b, 1234);
    EXPECT_EQ(a, 100);
    EXPECT_EQ(b, -59900);
}

TEST(UnsetEntry, FailsEveryComparisonAndSurvivesArithmetic) {
    const double x = unset_entry;
    EXPECT_TRUE(is_unset(x));
    for (double n : {-1.0, 0.0, 1.0, 3.0}) {
        EXPECT_FALSE(x < n) << n;
        EXPECT_FALSE(x > n) << n;
        EXPECT_FALSE(x <= n) << n;
        EXPECT_FALSE(x >= n) << n;
        EXPECT_FALSE(x == n) << n;
        // The one comparison that holds for NaN, so code that tests with != takes an unset entry
        // for a different number.
        EXPECT_TRUE(x != n) << n;
    }
    EXPECT_FALSE(x == x);
    for (double r : {x - 1, x + 1, x * 0, x / 2, -x, pair_value(x, 0), pair_value(100, x)}) {
        EXPECT_TRUE(is_unset(r));
    }
    double b = x;
    pair_gain(b, 5);
    EXPECT_TRUE(is_unset(b));
    EXPECT_FALSE(is_unset(0.0));
    EXPECT_FALSE(is_unset(-0.0));
}

TEST(UnsetEntry, NeverScoutedCityStaysNeitherScoutedNorExpired) {
    game_state s;
    init_game_state_new(s);
    list_put(s.po_scout, 5, 3);  // city 5 scouted
    // City 9 was never scouted: it reads as no number, also past the list's end.
    EXPECT_TRUE(is_unset(list_at(s.po_scout, 9)));
    EXPECT_TRUE(is_unset(list_at(s.po_scout, 2)));  // a hole below a written entry
    for (int week = 0; week < 4; ++week) {
        // City 5 goes 3, 2, 1, 0 and then stays at 0. For a hole, NaN - 1 < 0 is false, so the
        // other branch stores NaN - 1, still a hole; a test written the other way round would turn
        // it into 0.
        for (double& weeks : s.po_scout) weeks = weeks - 1 < 0 ? 0 : weeks - 1;
    }
    const double never = list_at(s.po_scout, 2);
    EXPECT_FALSE(never >= 1);  // not scouted
    EXPECT_FALSE(never == 0);  // not expired either
    EXPECT_EQ(list_at(s.po_scout, 5), 0);
    // Written out, holes are null and read back as holes.
    const auto j = dump_saved_state(s)["po_scout"];
    // Writing entry 5 made the list six long, indexes 0 to 5.
    ASSERT_EQ(j.size(), 6u);
    EXPECT_TRUE(j[2].is_null());
    EXPECT_EQ(j[5], 0);
}

TEST(UnsetEntry, ListPutGrowsWithHolesAndKeepsWrittenEntries) {
    std::vector<double> list = {unset_entry, 4};
    // The list grows from 2 entries to 5, with holes at the skipped indexes 2 and 3.
    list_put(list, 4, 9);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[1], 4);
    EXPECT_TRUE(is_unset(list[2]));
    EXPECT_TRUE(is_unset(list[3]));
    EXPECT_EQ(list[4], 9);
    list_put(list, 1, 7);
    EXPECT_EQ(list.size(), 5u);
    EXPECT_EQ(list[1], 7);
}
