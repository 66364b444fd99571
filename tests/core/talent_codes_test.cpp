/*
 * Runs the talent matching, lookup, chance and magnitude functions against the catalogue that
 * talent_list_build produces, so the rule constants and the catalogue data are checked against
 * each other. The tests share one read-only catalogue and mostly walk tables of cases, printing
 * the row's label or number when a check fails. Matching is pinned first, since the later tests
 * select talents through the same rules. The chance tests use seeded random sources, so their
 * draws repeat on each run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/talent_codes.hpp"
#include "platform/random.hpp"
#include "text/talent_catalogue.hpp"

namespace {

// Built on the first call and kept until the program ends, so the references to records that the
// tests hold stay valid. The tests rely on record n sitting at index n, with a blank entry at 0
// and talents 1 to 150 after it.
const std::vector<varden_talent>& catalogue() {
    static const std::vector<varden_talent> list = talent_list_build({}, {});
    return list;
}

// The scan starts at 0 on purpose: a rule that wrongly matched the blank entry would put a 0 in
// the result, and the comparison with the expected set would fail.
std::set<int> holders_of(const talent_rule& rule) {
    std::set<int> found;
    for (int n = 0; n <= 150; ++n)
        if (talent_matches(talent_of(catalogue(), n), rule)) found.insert(n);
    return found;
}

}  // namespace

TEST(TalentCodes, EveryRuleReachesExactlyTheTalentsOfItsRow) {
    namespace r = talent_rules;
    const struct {
        const char* what;
        talent_rule rule;
        // The complete set of matching numbers, not a sample: a talent missing from the set fails
        // the row just as a surplus one does.
        std::set<int> talents;
    } rows[] = {
        // personal battle talents
        {"own command", r::own_command, {19, 21, 41, 71, 138}},
        {"side command", r::side_command, {1}},
        {"race 4 command", r::race_4_command, {150}},
        {"attack", r::own_attack, {2, 22, 37, 42, 72, 112}},
        {"defence", r::own_defence, {16, 32, 66, 90, 133}},
        {"find", r::side_find, {14, 64, 131}},
        {"hide", r::own_hide, {33, 67, 134}},
        {"kill", r::own_kill, {15, 31, 65, 89, 132}},
        {"anti-kill", r::own_anti_kill, {40, 111}},
        {"anti-injure", r::own_anti_injure, {109}},
        {"rear guard", r::rear_guard, {63, 130}},
        {"own troop recovery", r::own_troop_recovery, {38, 70, 97, 139}},
        {"side troop recovery", r::side_troop_recovery, {20}},
        {"ambush timing", r::ambush_timing, {56, 87, 126}},
        // army battle talents
        {"own morale", r::own_morale, {4, 24, 44, 74, 114}},
        {"enemy morale", r::enemy_morale, {3, 23, 43, 73}},
        {"equipment", r::equipment, {6, 26, 46, 76, 116}},
        {"formation bonus", r::formation_bonus, {5, 25, 45, 75, 115}},
        {"rounds added", r::rounds_added, {9, 58, 128}},
        {"rounds removed", r::rounds_removed, {10, 59, 129}},
        {"surprise", r::surprise, {11, 60, 124}},
        {"formations", r::formations, {13, 17, 27, 28, 54, 61, 84, 85}},
        {"morale maximum", r::morale_max, {8, 30, 57, 88, 127}},
        {"wall attack", r::wall_attack, {69, 110}},
        {"wall defence", r::wall_defence, {36, 68}},
        {"ambush bonus", r::ambush_bonus, {7, 29, 55, 86, 125}},
        // special orders
        {"cheaper business", r::cheaper_business, {98, 140}},
        {"cheaper mining", r::cheaper_mining, {99, 141}},
        {"cheaper research", r::cheaper_research, {100, 142}},
        {"cheaper wall", r::cheaper_wall, {94, 137}},
        {"stronger wall", r::stronger_wall, {96, 113}},
        {"stronger disaster prevention", r::stronger_disaster_prevention, {103, 145}},
        {"stronger business", r::stronger_business, {49, 79, 119}},
        {"stronger mining", r::stronger_mining, {50, 80, 120}},
        {"stronger domination", r::stronger_domination, {51, 81, 121}},
        {"stronger research", r::stronger_research, {52, 82, 122}},
        {"stronger conscription", r::stronger_conscription, {53, 83, 123}},
        {"stronger recruiting", r::stronger_recruiting, {48, 78, 118}},
        {"domination charge", r::domination_charge, {39}},
        // passive talents
        {"scouting", r::scouting, {101, 143}},
        {"disaster escape", r::disaster_escape, {102, 144}},
        {"disaster damage", r::disaster_damage, {106, 148}},
        {"riot chance", r::riot_chance, {104, 146}},
        {"riot loss", r::riot_loss, {107, 149}},
        {"tax", r::tax, {105, 147}},
        {"no effect", r::no_effect, {12}},
        {"breeding success", r::breeding_success, {93, 136}},
        {"mutation", r::mutation, {35, 62, 95}},
        {"troop cap", r::troop_cap, {18, 92, 135}},
        {"mining DP", r::mining_dp, {34, 91}},
        {"mining DC", r::mining_dc, {47, 77, 117}},
        {"troop price", r::troop_price, {108}},
    };
    std::map<int, int> groups_of;  // talent -> rules it matches
    for (const auto& row : rows) {
        EXPECT_EQ(holders_of(row.rule), row.talents) << row.what;
        // Counts what the rule really matched, not what the row lists, so two rules that overlap
        // show up as a count of 2.
        for (int n : holders_of(row.rule)) ++groups_of[n];
    }
    // Every talent belongs to exactly one row, and the blank record to none.
    for (int n = 1; n <= 150; ++n) EXPECT_EQ(groups_of[n], 1) << "talent " << n;
    // Uses count, not the index operator, because indexing would insert the key 0 and hide whether
    // a rule had matched it.
    EXPECT_EQ(groups_of.count(0), 0u);

    // Every row reads the catalogue's variant of its talents, the variant-blind
    // rows included: regrouping by all three codes gives the same lists.
    std::map<std::vector<double>, std::set<int>> by_codes;
    // Starts at 1 because the blank entry would form a group of its own that no row lists. The
    // order of the three codes in the key does not matter as long as it is the same for each
    // talent.
    for (int n = 1; n <= 150; ++n) {
        const varden_talent& t = catalogue()[n];
        by_codes[{t.sortt_1, t.sortt_3, t.sortt_2}].insert(n);
    }
    // Comparing sets of sets leaves out the code values and the row order. It fails if one row
    // mixes talents with different codes, and also if talents with equal codes are split over two
    // rows.
    std::set<std::set<int>> groups, listed;
    for (const auto& [codes, talents] : by_codes) groups.insert(talents);
    for (const auto& row : rows) listed.insert(row.talents);
    EXPECT_EQ(groups, listed);
}

TEST(TalentCodes, LookUpByNumberNeverReadsOutsideTheCatalogue) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        // A double, so that the table can hold fractions, NaN and infinities. 2.5 must give the
        // blank record and not be cut down to talent 2.
        double no;
        double expected_no;  // 0: the blank record
    } cases[] = {{0, 0}, {1, 1}, {71, 71}, {150, 150}, {-1, 0}, {151, 0}, {1e12, 0},
                 {2.5, 0}, {nan, 0}, {inf, 0}, {-inf, 0}};
    for (const auto& c : cases) {
        const varden_talent& t = talent_of(catalogue(), c.no);
        EXPECT_EQ(t.no, c.expected_no) << c.no;
        if (c.expected_no == 0) EXPECT_EQ(t.sortt_1, talent_category::none) << c.no;
        // Compares addresses: a failed lookup must return the one shared blank object. Number 0 is
        // left out because it is a valid index, where the catalogue's own entry may be returned;
        // the checks above only ask that it be blank in content.
        if (c.no != 0) EXPECT_EQ(&t == &blank_talent(), c.expected_no == 0) << c.no;
    }
    // A catalogue that holds fewer records (an unchecked save) gives the blank record too.
    const std::vector<varden_talent> small(catalogue().begin(), catalogue().begin() + 5);
    // The copy holds indexes 0 to 4, so 4 is the last valid number and 5 the first one past the
    // end. In an empty list even 0 has no entry and falls back to the shared blank.
    EXPECT_EQ(talent_of(small, 4).no, 4);
    EXPECT_EQ(&talent_of(small, 5), &blank_talent());
    EXPECT_EQ(&talent_of({}, 0), &blank_talent());
}

TEST(TalentCodes, TheBlankRecordMatchesNoRuleAndVariantsChooseTheReach) {
    // The last rule asks for the blank record's own category with any variant, so comparing
    // categories alone would match. The blank record has to be refused even then.
    for (const talent_rule& rule : {talent_rules::own_command, talent_rules::tax, talent_rules::formations,
                                    talent_rule{talent_category::none, 0, talent_variant::any}})
        EXPECT_FALSE(talent_matches(blank_talent(), rule));

    // One talent is tried against three rules that differ in reach. The rule with the variant left
    // out uses the default, which must accept variant 5 although own_command refuses it.
    const varden_talent& side_command = talent_of(catalogue(), 1);  // command, variant 5
    EXPECT_TRUE(talent_matches(side_command, talent_rules::side_command));
    EXPECT_FALSE(talent_matches(side_command, talent_rules::own_command));
    EXPECT_TRUE(talent_matches(side_command, {talent_category::personal, personal_effect::command}));
    // The same effect code means another thing in another category.
    EXPECT_FALSE(talent_matches(talent_of(catalogue(), 105), talent_rules::stronger_research));
}

TEST(TalentCodes, PerRoundTalentsAndThoseThatActOncePerBattle) {
    const struct {
        int talent;
        // In these rows once is only true where per_round is true too. Talent 0 reads the blank
        // record, which must answer false to both.
        bool per_round, once;
    } cases[] = {
        {4, true, false},    // own morale: may act every round
        {3, true, true},     // enemy morale: once per battle
        {19, true, true},    {150, true, true},   {2, true, true},   {109, true, true},  {20, true, true},
        {14, true, true},    // find, chance 100
        {63, false, false},  // rear guard: not rolled
        {56, false, false},  // ambush timing: not rolled
        {9, false, false},   // battle length: start of the battle
        {105, false, false}, {39, false, false}, {0, false, false},
    };
    for (const auto& c : cases) {
        const varden_talent& t = talent_of(catalogue(), c.talent);
        EXPECT_EQ(is_per_round_talent(t), c.per_round) << c.talent;
        EXPECT_EQ(acts_once_per_battle(t), c.once) << c.talent;
    }
}

TEST(TalentCodes, ChanceRollSucceedsWhenTheRollIsAtMostTheChance) {
    // Chance 0 must never act and chance 100 must always act, which holds only if the rolls stay
    // within 1 to 100.
    platform::random_source never(1), always(1);
    for (int i = 0; i < 5000; ++i) {
        ASSERT_FALSE(talent_chance_roll(never, 0));
        ASSERT_TRUE(talent_chance_roll(always, 100));
    }
    // The same seed rolls the same numbers: a roll equal to the chance acts, one above it does not.
    platform::random_source rolls(99), at(99), below(99);
    // The three sources stay in step only if talent_chance_roll draws exactly one number per call,
    // even for chance 0, which roll - 1 gives when the roll is 1. For a roll of 37, chance 37 acts
    // and chance 36 does not.
    for (int i = 0; i < 1000; ++i) {
        const int roll = rolls.roll100();
        ASSERT_TRUE(talent_chance_roll(at, roll));
        ASSERT_FALSE(talent_chance_roll(below, roll - 1));
    }
    platform::random_source seeded(2024);
    int acted = 0;
    for (int i = 0; i < 20000; ++i) acted += talent_chance_roll(seeded, 20);
    // The tolerance allows 3700 to 4300 successes out of 20000, over five standard deviations of
    // about 57. It is too wide to notice a chance that is off by one percent; the lockstep loop
    // above covers that boundary.
    EXPECT_NEAR(acted / 20000.0, 0.20, 0.015);
}

TEST(TalentCodes, MagnitudesCombineAsTheLargestOrTheSum) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        // Talent numbers, one per staff member, where invalid numbers and repeats are allowed. In
        // the last row no magnitude exceeds 2, so two distinct talents could add up to at most 4:
        // the sum of 5 shows that a repeated talent is added each time.
        std::vector<double> holders;
        talent_rule rule;
        double largest, sum;
    } cases[] = {
        {"tax 105 and 147", {105, 147}, talent_rules::tax, 20, 30},
        {"mining 47 and 117", {47, 117}, talent_rules::mining_dc, 8, 11},
        {"holders without a match count for nothing", {0, 12, 47, nan, 151, -3, 117, 2}, talent_rules::mining_dc, 8, 11},
        {"one holder", {147}, talent_rules::tax, 10, 10},
        {"nobody", {}, talent_rules::tax, 0, 0},
        {"nobody with the talent", {1, 2, 3}, talent_rules::tax, 0, 0},
        {"the same talent twice", {34, 34, 91}, talent_rules::mining_dp, 2, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(largest_magnitude(catalogue(), c.holders, c.rule), c.largest) << c.what;
        EXPECT_EQ(summed_magnitude(catalogue(), c.holders, c.rule), c.sum) << c.what;
    }

    // Two staff in one city with the tax talents: the tax is multiplied by 1.2, not 1.3.
    const std::vector<double> tax_staff = {105, 147};
    // The tax rule takes the largest value, 20 from talent 105, and ignores the 10 from talent
    // 147.
    const double tax_m = largest_magnitude(catalogue(), tax_staff, talent_rules::tax);
    EXPECT_DOUBLE_EQ(raised_by_percent(1000, tax_m), 1200);
    EXPECT_EQ(std::ceil(raised_by_percent(37, tax_m)), 45);  // 44.4 rounded up
    // The mining talents on two staff anywhere: each DC card pays 1.11 times, rounded up.
    const std::vector<double> mining_staff = {47, 117};
    const double dc_m = summed_magnitude(catalogue(), mining_staff, talent_rules::mining_dc);
    // Compared exactly because the price is rounded up afterwards: a result slightly above 111
    // would become 112.
    EXPECT_EQ(raised_by_percent(100, dc_m), 111);
    EXPECT_EQ(std::ceil(raised_by_percent(250, dc_m)), 278);  // 277.5 rounded up
    // A special order made cheaper by its holder: 300 DC at half price.
    EXPECT_EQ(lowered_by_percent(300, talent_of(catalogue(), 98).sortt_6), 150);
}

TEST(TalentCodes, FormationOpenersAreTheFormationTalentsAndMatchTheirMagnitudes) {
    // Magnitude of a formation talent -> the formations it names.
    const std::map<double, std::set<int>> named = {
        {1, {5}}, {2, {6}}, {3, {7}}, {4, {8}}, {5, {9}}, {6, {8, 9}}, {7, {7, 9}}, {8, {5, 6}}};
    std::map<int, std::set<int>> opened;  // talent -> formations it opens
    // Turns the table around, from talents per formation to formations per talent. A 0 marks an
    // empty slot and is skipped, or it would count as an extra talent in the size check below.
    for (const formation_opener& f : formation_openers)
        for (double n : f.talents)
            if (n != 0) opened[static_cast<int>(n)].insert(f.formation);
    const auto formation_talents = holders_of(talent_rules::formations);
    // Has to come before the loop, because opened[n] inserts an empty set for a missing talent and
    // would change the size. Equal sizes plus a match for each formation talent prove that no
    // other talent opens a formation.
    EXPECT_EQ(opened.size(), formation_talents.size());
    // A talent of magnitude 6 must appear in the entries of both formation 8 and formation 9. A
    // magnitude outside 1 to 8 makes named.at throw, which fails the test.
    for (int n : formation_talents) EXPECT_EQ(opened[n], named.at(talent_of(catalogue(), n).sortt_6)) << n;
    const std::map<int, int> min_staff = {{5, 4}, {6, 4}, {7, 5}, {8, 5}, {9, 6}};
    // A formation number outside 5 to 9 makes at throw, so a new opener needs an entry in
    // min_staff as well.
    for (const formation_opener& f : formation_openers) EXPECT_EQ(f.min_staff, min_staff.at(f.formation));
}
