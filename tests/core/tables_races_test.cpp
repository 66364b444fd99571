// The race table, the races' talent tiers, the race book order, the hire list
// and the race names and portraits.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/game_state.hpp"
#include "core/static_tables.hpp"

namespace {

// Column positions of a race table row.
enum col { hire_yn = 0, no = 1, abi_1 = 2, abi_2 = 3, abi_3 = 4, recruit_yn = 5, rank = 6, parent_1 = 7,
           // Columns 12 to 15 have no name here and are written as plain numbers in
           // RanksAndColumnRanges; 16 is the last of a row's 17 columns.
           parent_2 = 8, yn = 9, know = 10, find = 11, anti_injure = 16 };

// Gives each race test its own freshly built state and tables, so changes such as the unlock in
// the hire list test stay inside that test.
class Races : public ::testing::Test {
 protected:
    void SetUp() override {
        init_game_state_new(s);
        race_tables_build(s, t);
    }
    // There is no range check, and row 0 is empty, so race must be 1 to 41 and column 0 to 16.
    double at(int race, int column) const {
        return s.sortt_data[static_cast<std::size_t>(race)][static_cast<std::size_t>(column)];
    }
    // Races 1 to 41 for which `pred(race)` holds.
    template <class Pred>
    std::set<int> races_where(Pred pred) const {
        std::set<int> out;
        for (int r = 1; r <= 41; ++r) {
            if (pred(r)) out.insert(r);
        }
        return out;
    }

    game_state s;
    static_tables_state t;
};

// The talent rank of a talent number, as the catalogue's number blocks give it.
int talent_rank(double talent) {
    // The lower talent numbers carry the higher ranks: 20 gives 5, 21 gives 4 and 150 gives 1. A
    // number outside 1 to 150, or a fraction between two blocks such as 20.5, drops through to 0,
    // which the tier test takes as a failure.
    if (talent >= 1 && talent <= 20) return 5;
    if (talent >= 21 && talent <= 39) return 4;
    if (talent >= 40 && talent <= 70) return 3;
    if (talent >= 71 && talent <= 110) return 2;
    if (talent >= 111 && talent <= 150) return 1;
    return 0;
}

// The tiers a race rank draws its talents from.
std::pair<int, int> drawn_tiers(int race_rank) {
    switch (race_rank) {
        case 2: return {1, 2};
        case 3: return {1, 3};
        case 4: return {2, 4};
        case 5: return {3, 5};
        // An upper end below the lower one makes an empty range: no tier k satisfies k >= 0 and k
        // <= -1, so a race of another rank draws nothing.
        default: return {0, -1};
    }
}

TEST_F(Races, FortyOneRowsOfSeventeenNumbers) {
    EXPECT_EQ(s.race_num, 41);
    // 41 races plus the empty row 0, so that a race number is its own row index.
    ASSERT_EQ(s.sortt_data.size(), 42u);
    EXPECT_TRUE(s.sortt_data[0].empty());
    for (int r = 1; r <= 41; ++r) {
        ASSERT_EQ(s.sortt_data[static_cast<std::size_t>(r)].size(), 17u) << "race " << r;
        EXPECT_EQ(at(r, no), r);
        // The cells are doubles but must hold whole numbers. Casts such as the one on the rank in
        // the drawn tier test therefore lose nothing.
        for (double v : s.sortt_data[static_cast<std::size_t>(r)]) EXPECT_EQ(v, static_cast<int>(v));
    }
}

TEST_F(Races, HireableRacesAreExactlyTheRankTwoRaces) {
    const std::set<int> hireable = races_where([&](int r) { return at(r, hire_yn) == 1; });
    EXPECT_EQ(hireable, (std::set<int>{2, 4, 5, 6, 9, 10, 14, 15, 16, 36}));
    // The fixed set above pins which races are hireable; this comparison ties the flag to the
    // rank, so changing one column without the other fails.
    EXPECT_EQ(hireable, races_where([&](int r) { return at(r, rank) == 2; }));
}

TEST_F(Races, RecruitableRacesAreThoseWithBaseAbilities) {
    const std::set<int> recruitable = races_where([&](int r) { return at(r, recruit_yn) == 1; });
    // The 25 recruitable races and the 16 races with three zeros below make up all 41. No race is
    // thus left with just some of its base abilities set.
    EXPECT_EQ(recruitable.size(), 25u);
    EXPECT_EQ(recruitable, races_where([&](int r) {
                  return at(r, abi_1) != 0 && at(r, abi_2) != 0 && at(r, abi_3) != 0;
              }));
    EXPECT_EQ(races_where([&](int r) { return at(r, abi_1) == 0 && at(r, abi_2) == 0 && at(r, abi_3) == 0; }),
              (std::set<int>{1, 17, 18, 22, 23, 24, 25, 26, 30, 31, 32, 33, 34, 38, 39, 41}));
    // These three can be recruited although they are neither hireable nor the result of a recipe.
    for (int r : {3, 20, 21}) EXPECT_TRUE(recruitable.count(r)) << "race " << r;
}

TEST_F(Races, RanksAndColumnRanges) {
    std::map<double, int> per_rank;
    for (int r = 1; r <= 41; ++r) per_rank[at(r, rank)]++;
    // Comparing whole maps checks the counts and also that no rank other than 2 to 5 occurs; 10 +
    // 14 + 10 + 7 gives the 41 races.
    EXPECT_EQ(per_rank, (std::map<double, int>{{2, 10}, {3, 14}, {4, 10}, {5, 7}}));

    struct range {
        int column;
        double low, high;
    };
    const range ranges[] = {{find, 3, 19}, {12, 2, 19}, {13, 1, 18}, {14, 0, 19}, {15, 1, 18}, {anti_injure, 0, 19}};
    for (int r = 1; r <= 41; ++r) {
        for (const range& g : ranges) {
            EXPECT_GE(at(r, g.column), g.low) << "race " << r << " column " << g.column;
            EXPECT_LE(at(r, g.column), g.high) << "race " << r << " column " << g.column;
        }
        // The other races have zeros in these columns and would fail the lower bounds.
        if (at(r, recruit_yn) == 1) {
            EXPECT_GE(at(r, abi_1), 2);
            EXPECT_LE(at(r, abi_1), 23);
            EXPECT_GE(at(r, abi_2), 5);
            EXPECT_LE(at(r, abi_2), 20);
            EXPECT_GE(at(r, abi_3), 5);
            EXPECT_LE(at(r, abi_3), 19);
        }
    }
}

TEST_F(Races, OnlyTheLeadersRacesAreSeenAndNoRecipeIsKnown) {
    EXPECT_EQ(races_where([&](int r) { return at(r, yn) == 1; }), (std::set<int>{1, 2, 3}));
    EXPECT_TRUE(races_where([&](int r) { return at(r, know) != 0; }).empty());
}

TEST_F(Races, TwentySevenRecipesWithNoRepeatedPair) {
    std::set<std::pair<double, double>> pairs;
    int recipes = 0;
    for (int r = 1; r <= 41; ++r) {
        const double a = at(r, parent_1);
        const double b = at(r, parent_2);
        // A parent of 0 means no recipe, so both cells must be 0 or neither. That lets the code
        // below look at the first parent alone.
        EXPECT_EQ(a == 0, b == 0) << "race " << r << " has one parent";
        if (a == 0) continue;
        ++recipes;
        EXPECT_GE(std::min(a, b), 1);
        EXPECT_LE(std::max(a, b), 41);
        // The smaller parent goes first, so 9 + 2 and 2 + 9 become the same key {2, 9}. The insert
        // reports false when another race already uses that pair.
        EXPECT_TRUE(pairs.insert({std::min(a, b), std::max(a, b)}).second) << "race " << r << " repeats a pair";
    }
    // The 27 races with a recipe and the 14 without one below add up to 41.
    EXPECT_EQ(recipes, 27);
    EXPECT_EQ(races_where([&](int r) { return at(r, parent_1) == 0; }),
              (std::set<int>{1, 2, 3, 4, 5, 6, 9, 10, 14, 15, 16, 20, 21, 36}));
    EXPECT_EQ(races_where([&](int r) { return at(r, parent_1) != 0 && at(r, parent_1) == at(r, parent_2); }),
              (std::set<int>{28, 29}));
    // Examples of the Part: 7 = 9 + 2, 28 = 4 + 4; 2 with 4 makes nothing.
    EXPECT_TRUE(pairs.count({2, 9}));
    EXPECT_EQ(at(7, parent_1), 9);
    EXPECT_EQ(at(28, parent_1), 4);
    EXPECT_FALSE(pairs.count({2, 4}));
}

TEST_F(Races, EveryTierHoldsTalentsOfItsOwnRankButTwo) {
    std::set<std::pair<int, double>> off_rank;  // (race, talent)
    for (int r = 1; r <= 41; ++r) {
        for (int k = 1; k <= 5; ++k) {
            const std::vector<double>& list = race_tier(t, k, r);
            // Sorting has to hold for the next check to mean anything: in a sorted list equal
            // talents stand side by side, so finding no equal neighbours proves there is no repeat
            // at all.
            EXPECT_TRUE(std::is_sorted(list.begin(), list.end())) << "race " << r << " tier " << k;
            EXPECT_EQ(std::adjacent_find(list.begin(), list.end()), list.end()) << "race " << r << " tier " << k;
            for (double talent : list) {
                ASSERT_NE(talent_rank(talent), 0) << "race " << r << " talent " << talent;
                // Exceptions are collected instead of failing at once, so that the comparison
                // after the loop demands exactly the known ones: a missing exception fails as well
                // as an extra one.
                if (talent_rank(talent) != k) off_rank.insert({r, talent});
            }
        }
    }
    // Both talents belong to rank 1, as 117 and 150 lie between 111 and 150, yet they stand in
    // tier 2 of race 22 and tier 5 of race 18.
    EXPECT_EQ(off_rank, (std::set<std::pair<int, double>>{{22, 117}, {18, 150}}));
    EXPECT_TRUE(std::count(t.sortt_talent_L2[22].begin(), t.sortt_talent_L2[22].end(), 117));
    EXPECT_TRUE(std::count(t.sortt_talent_L5[18].begin(), t.sortt_talent_L5[18].end(), 150));
}

TEST_F(Races, EveryDrawnTierIsFilledAndOnlyTwoListsLieOutside) {
    std::set<std::pair<int, int>> outside;  // (race, tier) filled but not drawn from
    for (int r = 1; r <= 41; ++r) {
        const auto [low, high] = drawn_tiers(static_cast<int>(at(r, rank)));
        for (int k = 1; k <= 5; ++k) {
            const bool drawn = k >= low && k <= high;
            const bool filled = !race_tier(t, k, r).empty();
            // A drawn tier without talents would leave nothing to pick from, so each one must be
            // filled. The reverse case, filled but not drawn, is merely collected.
            if (drawn) EXPECT_TRUE(filled) << "race " << r << " tier " << k;
            if (!drawn && filled) outside.insert({r, k});
        }
    }
    // Races 3 and 39 both have rank 4 and draw from tiers 2 to 4, so their lists in tier 5 and
    // tier 1 lie outside.
    EXPECT_EQ(outside, (std::set<std::pair<int, int>>{{3, 5}, {39, 1}}));
    EXPECT_EQ(t.sortt_talent_L5[3], std::vector<double>{3});
    EXPECT_EQ(t.sortt_talent_L1[39], (std::vector<double>{125, 130}));
    EXPECT_EQ(t.sortt_talent_L3[7], std::vector<double>{40});
    // With race 3 at rank 5, or race 39 at rank 2 or 3, every drawn tier is filled too.
    for (int k = 3; k <= 5; ++k) EXPECT_FALSE(race_tier(t, k, 3).empty());
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(race_tier(t, k, 39).empty());
}

TEST_F(Races, TierListsHaveAnEmptyEntryZeroAndNoListOutsideTheRaces) {
    for (const auto* tier : {&t.sortt_talent_L1, &t.sortt_talent_L2, &t.sortt_talent_L3, &t.sortt_talent_L4,
                             &t.sortt_talent_L5}) {
        ASSERT_EQ(tier->size(), 42u);
        EXPECT_TRUE((*tier)[0].empty());
    }
    // Tiers 0 and 6 and races 42 and -3 are out of range and must yield an empty list, which a
    // caller can loop over without a check of its own.
    EXPECT_TRUE(race_tier(t, 0, 2).empty());
    EXPECT_TRUE(race_tier(t, 6, 2).empty());
    EXPECT_TRUE(race_tier(t, 1, 42).empty());
    EXPECT_TRUE(race_tier(t, 1, -3).empty());
}

TEST_F(Races, RaceBookFromRankFiveDown) {
    const auto& app = t.sortt_data_app;
    ASSERT_EQ(app.size(), 42u);
    EXPECT_EQ(app[0].rank, 0);
    EXPECT_EQ(app[0].no, 0);
    std::set<double> races;
    for (std::size_t i = 1; i <= 41; ++i) {
        races.insert(app[i].no);
        EXPECT_EQ(app[i].rank, at(static_cast<int>(app[i].no), rank));
        // The borders are running totals of the races per rank: 7 of rank 5, then 10 of rank 4 up
        // to entry 17, 14 of rank 3 up to 31, and 10 of rank 2 up to 41.
        const double expected_rank = i <= 7 ? 5 : i <= 17 ? 4 : i <= 31 ? 3 : 2;
        EXPECT_EQ(app[i].rank, expected_rank) << "entry " << i;
        if (i > 1 && app[i].rank == app[i - 1].rank) {
            // The tie rule makes the order unique; without it, races of equal rank could change
            // places and the page below would not be fixed.
            EXPECT_LT(app[i].no, app[i - 1].no) << "equal ranks stand in descending race number";
        }
    }
    // 41 entries with 41 different numbers mean that no race is listed twice or left out.
    EXPECT_EQ(races.size(), 41u);
    // The first page: the seven rank-5 races and three rank-4 races; the fifth
    // page one rank-2 race.
    std::vector<double> first_page;
    // A page holds ten entries, so entries 1 to 10 fill the first and entry 41 stands alone on the
    // fifth.
    for (std::size_t i = 1; i <= 10; ++i) first_page.push_back(app[i].no);
    EXPECT_EQ(first_page, (std::vector<double>{34, 31, 25, 24, 23, 18, 1, 41, 39, 38}));
    EXPECT_EQ(app[41].rank, 2);
    EXPECT_EQ(app[41].no, 2);
}

TEST_F(Races, RaceBookOfAnotherTableFollowsItsRanks) {
    // A copy of the table, so the changed rank does not reach the fixture's own state.
    auto table = s.sortt_data;
    table[3][rank] = 5;  // a loaded table may differ from the built one
    const auto app = sortt_data_app_build(table);
    ASSERT_EQ(app.size(), 42u);
    // Race 3 moves in between 18 and 1, giving 34, 31, 25, 24, 23, 18, 3, 1. The book must follow
    // the table it is handed, not a stored order.
    EXPECT_EQ(app[7].no, 3);  // eight rank-5 races now, in descending number
    EXPECT_EQ(app[8].no, 1);
    EXPECT_EQ(app[9].rank, 4);
}

TEST_F(Races, HireListOfANewGameAndAfterAnUnlock) {
    EXPECT_EQ(t.hire_staff_num, 0);  // created empty
    hire_list_build(s, t);
    EXPECT_EQ(t.hire_staff_num, 10);
    // The leading 0 is a filler that hire_staff_num does not count: 11 entries, 10 races.
    EXPECT_EQ(t.hire_sortt_data, (std::vector<int>{0, 2, 4, 5, 6, 9, 10, 14, 15, 16, 36}));
    s.sortt_data[7][hire_yn] = 1;  // the story opens the undead
    hire_list_build(s, t);
    EXPECT_EQ(t.hire_staff_num, 11);
    // The second call replaces the list instead of adding to it, and race 7 takes its place by
    // number between 6 and 9, not at the end.
    EXPECT_EQ(t.hire_sortt_data, (std::vector<int>{0, 2, 4, 5, 6, 7, 9, 10, 14, 15, 16, 36}));
}

TEST(RaceNames, KeysFieldsAndPortraits) {
    EXPECT_EQ(race_text_key(1), "IDS_TEXT_SORTT_DEVIL_LORD");
    EXPECT_EQ(race_text_field(1), "text_sortt_devil_lord");
    EXPECT_EQ(race_portrait(1), "head_devil_lord_pic0");
    EXPECT_EQ(race_portrait(41), "head_e_giant_devil_pic0");
    EXPECT_EQ(race_text_key(41), "IDS_TEXT_SORTT_E_GIANT_DEVIL");
    // Numbers just outside 1 to 41 give an empty text, so a caller can detect a bad race by that.
    for (int bad : {0, 42, -1}) {
        EXPECT_EQ(race_text_key(bad), "");
        EXPECT_EQ(race_portrait(bad), "");
    }
}

TEST(RaceNames, LeadersKeepTheirOwnPortraits) {
    // The first argument decides for 1 to 3, whatever portrait the race has: race 1 alone would
    // give head_devil_lord_pic0, as it does for 4 below.
    EXPECT_EQ(staff_portrait(1, 1), "head_devilking_pic0");
    EXPECT_EQ(staff_portrait(2, 2), "head_blackvarden_pic0");
    EXPECT_EQ(staff_portrait(3, 3), "head_d_d_dragon_pic0");
    EXPECT_EQ(staff_portrait(4, 1), "head_devil_lord_pic0");
    EXPECT_EQ(staff_portrait(9, 41), "head_e_giant_devil_pic0");
    EXPECT_EQ(staff_portrait(9, 0), "");
    // A race that is not a whole number is refused, not cut down to race 2.
    EXPECT_EQ(staff_portrait(9, 2.5), "");
}

TEST(SpecialPlaces, RaceAndStoryScene) {
    struct row {
        int city;
        const char* key;
        int scene;
    };
    const row rows[] = {
        {93, "IDS_TEXT_SORTT_UNDEAD", 6},    {94, "IDS_TEXT_SORTT_MAGIC_BEAST", 7}, {95, "IDS_TEXT_SORTT_ANGEL", 8},
        {96, "IDS_TEXT_SORTT_ORC", 9},       {97, "IDS_TEXT_SORTT_DARK_ELF", 10},   {98, "IDS_TEXT_SORTT_DEVIL", 11},
        {99, "IDS_TEXT_SORTT_PLANTMAN", 12}, {100, "IDS_TEXT_SORTT_ELF", 13},
    };
    for (const row& r : rows) {
        // The place is checked through the race's text key, so the row reads by name and both
        // functions are tested together.
        EXPECT_EQ(race_text_key(special_place_race(r.city)), r.key) << "city " << r.city;
        // The scene is the city number less 87: 93 gives 6 and 100 gives 13.
        EXPECT_EQ(special_place_scene(r.city), r.scene) << "city " << r.city;
    }
    // 0 stands for no special place. City 92 is the last number before the special places begin at
    // 93, and 101 is the first one after them.
    EXPECT_EQ(special_place_race(92), 0);
    EXPECT_EQ(special_place_race(0), 0);
    EXPECT_EQ(special_place_scene(101), 0);
}

}  // namespace
