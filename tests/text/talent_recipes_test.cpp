/*
 * Checks the recipe columns of a built talent catalogue and the look-up that combines two talents
 * through them. The first tests walk talents 1 to 150 and sort them by t1 and t2: both 0 for no
 * recipe, equal for a doubled one, different for a mixed one. The totals tie together, as 78
 * doubled and 15 mixed recipes make the 93 talents that have one. The last tests hand pairs to
 * combine_talent_1 and read back the talent and combine_yn. One constant catalogue serves them
 * all, so changing a recipe can shift the expected numbers of several tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "text/talent_catalogue.hpp"

namespace {

const std::vector<varden_talent>& catalogue() {
    // Built on the first call and kept until the program ends, so the references that talent()
    // hands out stay valid.
    static const std::vector<varden_talent> list = talent_list_build({}, {});
    return list;
}

// The talent number is the index itself, so talent 1 sits behind an entry 0. Callers must pass a
// number the catalogue holds, because operator[] does not check it.
const varden_talent& talent(double n) { return catalogue()[static_cast<std::size_t>(n)]; }

// One non-zero ingredient is enough here, so that a half-filled recipe reaches the check for both
// in the first test.
bool has_recipe(const varden_talent& t) { return t.t1 != 0 || t.t2 != 0; }

}  // namespace

TEST(TalentRecipes, TalentsWithoutARecipeAreRankOneAndTheNamedFew) {
    std::set<int> without;
    for (int n = 1; n <= 150; ++n) {
        const varden_talent& t = talent(n);
        if (!has_recipe(t)) without.insert(n);
        else EXPECT_TRUE(t.t1 != 0 && t.t2 != 0) << "talent " << n << " has a recipe with one 0";
    }
    std::set<int> expected = {12, 18, 19, 27, 28, 37, 54, 61, 68, 71, 73, 84, 85, 91, 95, 108, 110};
    for (int n = 111; n <= 150; ++n) expected.insert(n);
    EXPECT_EQ(without, expected);
    EXPECT_EQ(150 - without.size(), 93u);
}

TEST(TalentRecipes, DoubledRecipesRiseOneOrTwoRanksAndKeepTheirIngredientsCodes) {
    int doubled = 0, one_rank = 0;
    std::set<int> two_ranks;
    for (int n = 1; n <= 150; ++n) {
        const varden_talent& t = talent(n);
        if (!has_recipe(t) || t.t1 != t.t2) continue;
        ++doubled;
        const varden_talent& in = talent(t.t1);
        const double rise = t.rank - in.rank;
        if (rise == 1) ++one_rank;
        else if (rise == 2) two_ranks.insert(n);
        else ADD_FAILURE() << "talent " << n << " rises " << rise << " ranks";
        // Its rise in rank is already counted above; the continue skips only the comparison of
        // codes, as sortt_3 goes from 1 to 10 here.
        if (n == 109) {  // the one doubled result of other codes: 138 + 138
            EXPECT_EQ(t.t1, 138);
            EXPECT_EQ(in.sortt_1, 1);
            EXPECT_EQ(in.sortt_3, 1);
            EXPECT_EQ(t.sortt_1, 1);
            EXPECT_EQ(t.sortt_3, 10);
            continue;
        }
        EXPECT_EQ(t.sortt_1, in.sortt_1) << n;
        EXPECT_EQ(t.sortt_2, in.sortt_2) << n;
        EXPECT_EQ(t.sortt_3, in.sortt_3) << n;
    }
    EXPECT_EQ(doubled, 78);
    EXPECT_EQ(one_rank, 67);
    EXPECT_EQ(two_ranks, (std::set<int>{9, 10, 11, 34, 40, 58, 59, 60, 63, 64, 67}));
}

TEST(TalentRecipes, MixedRecipesAreTheFifteenNamedOnes) {
    std::map<int, std::set<double>> mixed;
    for (int n = 1; n <= 150; ++n) {
        const varden_talent& t = talent(n);
        // A set forgets the order of the ingredients, so the expected list may name either one
        // first.
        if (has_recipe(t) && t.t1 != t.t2) mixed[n] = {t.t1, t.t2};
    }
    const std::map<int, std::set<double>> expected = {
        {1, {35, 21}},  {2, {35, 22}},  {3, {35, 23}},  {4, {35, 24}},  {5, {35, 25}},
        {6, {35, 26}},  {7, {35, 29}},  {8, {35, 30}},  {14, {35, 64}}, {15, {35, 31}},
        {16, {35, 32}}, {20, {35, 38}}, {39, {35, 104}}, {13, {27, 28}}, {17, {28, 54}},
    };
    EXPECT_EQ(mixed, expected);

    // The rank-5 results made with talent 35 take the codes of the other ingredient.
    for (const auto& [n, ingredients] : mixed) {
        // Leaves out 13 and 17, which do not use talent 35, and 39, which is not of rank 5.
        if (!ingredients.count(35) || talent(n).rank != 5) continue;
        // The set is sorted, so 35 can be at either end: {21, 35} gives 21 from the front, {35,
        // 64} gives 64 from the back.
        const double other = *ingredients.begin() == 35 ? *ingredients.rbegin() : *ingredients.begin();
        EXPECT_EQ(talent(n).sortt_1, talent(other).sortt_1) << n;
        EXPECT_EQ(talent(n).sortt_3, talent(other).sortt_3) << n;
    }
    // Talent 39, a special order, is made of two passive talents.
    EXPECT_EQ(talent(39).sortt_1, 3);
    EXPECT_EQ(talent(35).sortt_1, 4);
    EXPECT_EQ(talent(104).sortt_1, 4);
}

TEST(TalentRecipes, ResultsOutrankTheirIngredientsAndNoPairRepeats) {
    std::set<std::pair<double, double>> pairs;
    std::map<double, int> uses;  // ingredient -> recipes it belongs to
    for (int n = 1; n <= 150; ++n) {
        const varden_talent& t = talent(n);
        if (!has_recipe(t)) continue;
        // With the smaller number first, a recipe and its mirror image become the same pair, and
        // the second insert reports false.
        EXPECT_TRUE(pairs.insert({std::min(t.t1, t.t2), std::max(t.t1, t.t2)}).second) << "pair of " << n;
        EXPECT_NE(t.t1, n);
        EXPECT_NE(t.t2, n);
        // The set makes a doubled recipe count once: 58 + 58 adds one use of 58, not two.
        for (double in : std::set<double>{t.t1, t.t2}) {
            ++uses[in];
            EXPECT_NE(talent(in).rank, 5) << "rank-5 talent " << in << " is an ingredient";
            if (n == 39 && in == 35) EXPECT_EQ(talent(in).rank, talent(n).rank);
            else EXPECT_GT(t.rank, talent(in).rank) << n << " from " << in;
        }
    }
    // 78 from the doubled recipes and 17 from the mixed ones: talent 35, its 13 partners, and 27,
    // 28 and 54.
    EXPECT_EQ(uses.size(), 95u);
    for (const auto& [in, count] : uses) {
        const int expected = in == 35 ? 13 : in == 28 ? 2 : 1;
        EXPECT_EQ(count, expected) << "ingredient " << in;
    }
}

TEST(TalentRecipes, LookUpFindsThePairInEitherOrderOrKeepsTheFirstTalent) {
    const struct {
        double a, b, talent, combine_yn;
    } cases[] = {
        {35, 21, 1, 1},      {21, 35, 1, 1},     // either order
        {58, 58, 9, 1},                          // two ranks above its ingredient
        {138, 138, 109, 1},                      // a doubled recipe of other codes
        {27, 28, 13, 1},     {28, 54, 17, 1},    {54, 28, 17, 1},
        {35, 104, 39, 1},                        // a special order made of passive talents
        {1, 2, 1, 0},                            // no recipe: the first talent stays
        {150, 0, 150, 0},                        // a staff member without a talent
        {0, 150, 0, 0},
        {0, 0, 0, 0},                            // never a talent without a recipe
        {35, 35, 35, 0},
    };
    for (const auto& c : cases) {
        // Both fields matter: 1 + 2 and 35 + 21 both give talent 1, and only combine_yn tells a
        // kept talent from a made one.
        const talent_recipe_result r = combine_talent_1(catalogue(), c.a, c.b);
        EXPECT_EQ(r.talent, c.talent) << c.a << " + " << c.b;
        EXPECT_EQ(r.combine_yn, c.combine_yn) << c.a << " + " << c.b;
    }
    // Every recipe of the catalogue is found, from both sides.
    for (int n = 1; n <= 150; ++n) {
        const varden_talent& t = talent(n);
        if (!has_recipe(t)) continue;
        EXPECT_EQ(combine_talent_1(catalogue(), t.t1, t.t2).talent, n);
        EXPECT_EQ(combine_talent_1(catalogue(), t.t2, t.t1).talent, n);
    }
}

TEST(TalentRecipes, LookUpStaysInsideACatalogueOfAnySize) {
    // Holds entries 0 to 9. Talent 1 must still be found although its ingredients 35 and 21 lie
    // past the end, so the look-up cannot use an ingredient as an index unchecked.
    std::vector<varden_talent> small(catalogue().begin(), catalogue().begin() + 10);
    EXPECT_EQ(combine_talent_1(small, 35, 21).talent, 1);
    EXPECT_EQ(combine_talent_1(small, 27, 28).combine_yn, 0);  // talent 13 is not held
    EXPECT_EQ(combine_talent_1({}, 35, 21).talent, 35);
    // NaN compares unequal to everything, so it can match no recipe.
    const double nan = std::nan("");
    EXPECT_EQ(combine_talent_1(catalogue(), 35, nan).combine_yn, 0);
}
