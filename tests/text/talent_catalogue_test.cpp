/*
 * Checks the talent catalogue that talent_list_build makes from two lists of texts, and the
 * rank-ordered list that talent_list_app_build derives from it. Most tests read one shared
 * catalogue with made-up texts, so no language file or game root is needed. The expected counts,
 * sets and blocks are written out by hand, so a changed value in the catalogue shows up as a
 * difference from them.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/talent_codes.hpp"
#include "text/talent_catalogue.hpp"

namespace {

// The result has count + 1 entries so that text n sits at index n: prefix "n" with count 10 gives
// 11 entries, the last being "n10".
std::vector<std::string> numbered_texts(const std::string& prefix, int count) {
    std::vector<std::string> texts(1);  // entry 0 unused
    for (int n = 1; n <= count; ++n) texts.push_back(prefix + std::to_string(n));
    return texts;
}

// Built on the first call and then shared as const, so no test can alter what another sees; the
// test that sets flags builds its own list.
const std::vector<varden_talent>& catalogue() {
    static const std::vector<varden_talent> list =
        talent_list_build(numbered_texts("name ", 150), numbered_texts("dsc ", 150));
    return list;
}

// Every field of a record as "name=value", in order.
std::vector<std::string> fields_of(const varden_talent& t) {
    // Turning each field into text lets two records be compared whole, and a failure names the
    // field that differs. Strings need their own branch because std::to_string takes numbers only.
    std::vector<std::string> out;
    visit_fields(t, [&](const char* name, const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>)
            out.push_back(std::string(name) + "=" + value);
        else
            out.push_back(std::string(name) + "=" + std::to_string(value));
    });
    return out;
}

// The filter is a plain function pointer, so a lambda passed here must not capture anything. Blank
// record 0 is left out.
std::set<int> talents_where(bool (*keep)(const varden_talent&)) {
    std::set<int> found;
    for (int n = 1; n <= 150; ++n)
        if (keep(catalogue()[n])) found.insert(n);
    return found;
}

// Both ends are included: range(48, 53) holds six numbers.
std::set<int> range(int first, int last) {
    std::set<int> r;
    for (int n = first; n <= last; ++n) r.insert(n);
    return r;
}

}  // namespace

TEST(TalentCatalogue, HoldsRecordZeroBlankAndTalentsOneTo150WithTheirTexts) {
    const auto& list = catalogue();
    ASSERT_EQ(list.size(), 151u);

    const auto blank = fields_of(varden_talent{});
    // Pins the number of visited fields, so a field added to or dropped from visit_fields fails
    // here and calls for a look at these tests.
    EXPECT_EQ(blank.size(), 14u);
    EXPECT_EQ(fields_of(list[0]), blank);

    for (int n = 1; n <= 150; ++n) {
        const varden_talent& t = list[n];
        EXPECT_EQ(t.no, n);
        EXPECT_EQ(t.namee, "name " + std::to_string(n));
        EXPECT_EQ(t.dsc, "dsc " + std::to_string(n));
        EXPECT_EQ(t.yn, 0) << n;
        EXPECT_EQ(t.know, 0) << n;
        EXPECT_GE(t.sortt_6, 1) << n;
        EXPECT_LE(t.sortt_6, 5000) << n;
    }
}

TEST(TalentCatalogue, TextsMissingFromShortListsAreEmptyAndRebuildingKeepsFlags) {
    // Ten names and no descriptions: talent 10 gets the last name, talent 11 lies past the end of
    // the list, and even talent 1 has no description.
    auto list = talent_list_build(numbered_texts("n", 10), {});
    EXPECT_EQ(list[10].namee, "n10");
    EXPECT_EQ(list[11].namee, "");
    EXPECT_EQ(list[1].dsc, "");
    EXPECT_EQ(list[150].rank, 1);  // the fixed values do not depend on the texts

    // Setting the talents again (a change of texts) leaves what play has learnt.
    list[7].yn = 1;
    list[7].know = 1;
    talent_set(list, numbered_texts("m", 150), numbered_texts("d", 150));
    EXPECT_EQ(list[7].namee, "m7");
    EXPECT_EQ(list[7].yn, 1);
    EXPECT_EQ(list[7].know, 1);
}

TEST(TalentCatalogue, CountsByRankAndCategoryAreTheGamesOwn) {
    // rank -> talents of categories 1 to 4
    const std::map<int, std::vector<int>> expected = {
        {5, {7, 11, 0, 2}}, {4, {7, 9, 1, 2}}, {3, {10, 13, 6, 2}}, {2, {7, 9, 12, 12}}, {1, {11, 8, 12, 9}},
    };
    std::map<int, std::vector<int>> counted;
    // Each rank starts with four zeros, so the increment below has an element to hit and an empty
    // category still compares as 0, as category 3 of rank 5 does.
    for (int rank = 1; rank <= 5; ++rank) counted[rank] = {0, 0, 0, 0};
    for (int n = 1; n <= 150; ++n) {
        const varden_talent& t = catalogue()[n];
        // These two stop the test instead of letting it go on, because the category less 1 is used
        // as an index into four counters.
        ASSERT_GE(t.sortt_1, 1);
        ASSERT_LE(t.sortt_1, 4);
        ++counted[static_cast<int>(t.rank)][static_cast<int>(t.sortt_1) - 1];
    }
    EXPECT_EQ(counted, expected);

    // Ranks follow the number blocks.
    const struct { int first, last, rank; } blocks[] = {
        {1, 20, 5}, {21, 39, 4}, {40, 70, 3}, {71, 110, 2}, {111, 150, 1}};
    for (const auto& b : blocks)
        for (int n = b.first; n <= b.last; ++n) EXPECT_EQ(catalogue()[n].rank, b.rank) << "talent " << n;
}

TEST(TalentCatalogue, CodesAndMarksStayInTheirRangesAndNoTwoTalentsShareTheirCodes) {
    std::set<std::vector<double>> seen;
    std::set<int> marked;
    for (int n = 1; n <= 150; ++n) {
        const varden_talent& t = catalogue()[n];
        EXPECT_TRUE(std::set<double>({1, 2, 3, 4, 5, 6, 10}).count(t.sortt_2)) << n;
        EXPECT_GE(t.sortt_3, 1) << n;
        EXPECT_LE(t.sortt_3, 16) << n;
        // insert reports false when the same four codes were seen before. The chance and the mark
        // are not part of the comparison.
        EXPECT_TRUE(seen.insert({t.sortt_1, t.sortt_2, t.sortt_3, t.sortt_6}).second) << "talent " << n;
        if (t.sortt_5 == 1) marked.insert(n);
        else EXPECT_EQ(t.sortt_5, 0) << n;
    }
    EXPECT_EQ(marked, (std::set<int>{3, 20, 23, 24, 38, 43, 44, 70, 73, 74, 97, 114, 139}));
}

TEST(TalentCatalogue, ActivationChancesFollowTheChanceRule) {
    for (int n = 1; n <= 150; ++n) {
        const varden_talent& t = catalogue()[n];
        double expected;
        // The two exceptions must be tested before the general rule: talent 14 is a per-round
        // talent of rank 5 and would otherwise be expected at 20, and talent 140 is not per-round
        // and would be expected at 100.
        if (n == 14) expected = 100;        // the one per-round talent that always acts
        else if (n == 140) expected = 20;   // a special order whose chance is never rolled
        else if (is_per_round_talent(t)) expected = t.rank >= 4 ? 20 : 15;
        else expected = 100;
        EXPECT_EQ(t.sortt_4, expected) << "talent " << n;
    }
    EXPECT_TRUE(is_per_round_talent(catalogue()[14]));
    EXPECT_FALSE(is_per_round_talent(catalogue()[140]));
}

TEST(TalentCatalogue, SpecialOrdersAreTheCategoryThreeTalentsFrom39On) {
    std::set<int> expected = {39, 94, 96, 98, 99, 100, 103, 113, 137, 140, 141, 142, 145};
    // Three blocks of six join the 13 single numbers, which gives the 31 checked below.
    for (const auto& block : {range(48, 53), range(78, 83), range(118, 123)}) expected.insert(block.begin(), block.end());
    const auto special = talents_where(
        [](const varden_talent& t) { return t.sortt_1 == talent_category::special_order; });
    EXPECT_EQ(special, expected);
    EXPECT_EQ(special.size(), 31u);
    // So no special order's code meets a fixed order's code 0 to 10.
    EXPECT_GT(*special.begin(), 10);
}

TEST(TalentCatalogue, EveryRankHoldsTalentsThatTheEnemyDrawKeeps) {
    std::map<int, int> passing;
    // A rank without a passing talent gets no entry in the map, so the comparison below fails for
    // it as well.
    for (int n : talents_where(talent_open_to_enemy_draw)) ++passing[static_cast<int>(catalogue()[n].rank)];
    EXPECT_EQ(passing, (std::map<int, int>{{1, 15}, {2, 14}, {3, 19}, {4, 15}, {5, 15}}));
}

TEST(TalentRankOrder, ListsRankFiveDownToRankOneBehindADummyEntry) {
    const auto app = talent_list_app_build(catalogue());
    ASSERT_EQ(app.size(), 151u);
    EXPECT_EQ(app[0].rank, 0);
    EXPECT_EQ(app[0].no, 0);

    std::set<int> listed;
    for (std::size_t i = 1; i < app.size(); ++i) {
        const int no = static_cast<int>(app[i].no);
        ASSERT_GE(no, 1);
        ASSERT_LE(no, 150);
        // With 150 entries, numbers limited to 1 to 150 and no repeats, every talent is listed
        // exactly once.
        EXPECT_TRUE(listed.insert(no).second) << "talent " << no << " listed twice";
        EXPECT_EQ(app[i].rank, catalogue()[no].rank) << "entry " << i;
        // The dummy's rank is 0, which entry 1 would exceed, so 5 serves as its limit; later
        // entries are held to the rank before them.
        EXPECT_LE(app[i].rank, app[i - 1].rank == 0 ? 5 : app[i - 1].rank) << "rank rises at entry " << i;
    }

    // Blocks of entries hold exactly the blocks of talents; within a rank the
    // talents stand in descending number.
    const struct { int first, last; } blocks[] = {{1, 20}, {21, 39}, {40, 70}, {71, 110}, {111, 150}};
    // Entry 1 holds talent 20 and entry 20 holds talent 1; the next block starts again from its
    // top, with talent 39 at entry 21.
    for (const auto& b : blocks)
        for (int entry = b.first; entry <= b.last; ++entry)
            EXPECT_EQ(app[entry].no, b.last - (entry - b.first)) << "entry " << entry;
}
