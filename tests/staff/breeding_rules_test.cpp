// The breeding candidates from both parents, the tables and the rolls: the
// rates with their floors and bonuses, the abilities' rounding and clamps,
// the mutation split of candidate 3's race and the order of the draws.
#include <gtest/gtest.h>

#include "core/talent_codes.hpp"
#include "flow/phase_test_support.hpp"
#include "staff/breeding_rules.hpp"

namespace {

using phase_test::game_fixture;

// The number of the catalogue's talent of that rule and magnitude.
double talent_with(const game_root& r, const talent_rule& rule, double magnitude) {
  for (const auto& t : r.talent_list)
    if (talent_matches(t, rule) && t.sortt_6 == magnitude) return t.no;
  ADD_FAILURE() << "no such talent";
  return 0;
}

double talent_of_rank(const game_root& r, double rank) {
  for (const auto& t : r.talent_list)
    if (t.rank == rank && !talent_matches(t, talent_rules::breeding_success) &&
        !talent_matches(t, talent_rules::mutation))
      return t.no;
  return 0;
}

varden_monster parent(double race, double talent, double c = 10, double f = 10, double d = 10) {
  varden_monster m;
  m.sortt = race;
  m.talent_1 = talent;
  m.abi_1 = c;
  m.abi_2 = f;
  m.abi_3 = d;
  return m;
}

struct breeding : ::testing::Test {
  void SetUp() override { phase_test::ready(g); }
  game_fixture g;
  game_root& r = *g.root;
};

TEST_F(breeding, RatesOfTheExamplePairsFloorsAndBonuses) {
  const double success3 = talent_with(r, talent_rules::breeding_success, 3);
  const double success5 = talent_with(r, talent_rules::breeding_success, 5);
  const double rank1 = talent_of_rank(r, 1);
  struct c {
    const char* what;
    varden_monster p1, p2;
    std::array<double, 3> rates;
  };
  const c cases[] = {
      {"the leaders 1 and 2", r.employees[1], r.employees[2], {3, 3, 15}},
      {"race 4 twice, talents of rank 1", parent(4, rank1), parent(4, rank1), {75, 75, 85}},
      // Races 1 (rank 5) and 17 (rank 4): 100 - 20 - 80 - 40 = -40, candidate 3 100 - 10 - 70 - 30 = -10.
      {"rates at or below 0", parent(1, 0), parent(17, 0), {3, 3, 5}},
      {"floors and a bonus of 5", parent(1, success5), parent(17, 0), {8, 8, 10}},
      {"both bonuses add up", parent(1, success5), parent(17, success3), {11, 11, 13}},
      {"no talent costs its candidate nothing", parent(2, 0), parent(2, 0), {85, 85, 85}},
      // One race rank counted once: races 2 and 4 are both rank 2.
      {"two races of one rank", parent(2, 0), parent(4, 0), {75, 75, 85}},
  };
  for (const c& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(breeding_rates(r, k.p1, k.p2), k.rates);
  }
  EXPECT_EQ(r.dna_combine(1, 2), 18);
  EXPECT_EQ(r.dna_combine(4, 4), 28);
}

TEST_F(breeding, AbilitiesRoundUpThenClampAndTheSalaryIsTheirMeanRoundedUp) {
  // Command 99 + 100 plus 3, fighting 0 + 1 minus 3, domestic 5 + 10 minus 2.
  const auto p1 = parent(4, 0, 99, 0, 5), p2 = parent(4, 0, 100, 1, 10);
  platform::random_source random;
  const double plus = 0.25, minus = 0.75, by2 = 0.5, by3 = 0.9;
  for (int k = 0; k < 3; ++k) random.give_fractions({plus, by3, minus, by3, minus, by2});
  random.give_rolls({1});  // candidate 3: P1's race
  const auto c = breeding_candidates(r, r, random, p1, p2, 28);
  for (const auto& k : c) {
    EXPECT_EQ(k.abi, (std::array<double, 3>{100, 0, 6}));
    EXPECT_EQ(k.salary, 36);  // 106 / 3 rounded up
  }
  EXPECT_EQ(c[0].race, 4);
  EXPECT_EQ(c[2].race, 4);
}

TEST_F(breeding, CandidateThreesRaceSplitsByTheMutationRate) {
  const double m6 = talent_with(r, talent_rules::mutation, 6);
  struct c {
    double t1, t2;
    int roll;
    double race;
  };
  // P1 race 4, P2 race 5; their recipe race stands for 30 here.
  const c cases[] = {
      {0, 0, 40, 4},  {0, 0, 41, 5},  {0, 0, 70, 5},   {0, 0, 71, 30},  {0, 0, 100, 30},
      {m6, m6, 40, 4}, {m6, m6, 41, 5}, {m6, m6, 58, 5}, {m6, m6, 59, 30},
  };
  for (const c& k : cases) {
    SCOPED_TRACE(testing::Message() << "roll " << k.roll << " m " << breeding_mutation_rate(r, parent(4, k.t1), parent(5, k.t2)));
    platform::random_source random;
    for (int i = 0; i < 18; ++i) random.give_fractions({0.5});
    random.give_rolls({k.roll});
    const auto got = breeding_candidates(r, r, random, parent(4, k.t1), parent(5, k.t2), 30);
    EXPECT_EQ(got[2].race, k.race);
    EXPECT_EQ(got[0].race, 4);
    EXPECT_EQ(got[0].talent, k.t1);
    EXPECT_EQ(got[1].race, 5);
    EXPECT_EQ(got[1].talent, k.t2);
  }
  EXPECT_EQ(breeding_mutation_rate(r, parent(4, m6), parent(5, m6)), 22);
}

TEST_F(breeding, CandidateThreesTalentIsDrawnForItsRace) {
  platform::random_source random;
  for (int i = 0; i < 18; ++i) random.give_fractions({0.5});
  random.give_rolls({100, 91});  // the recipe race 7, then its tier 3: talent 40 alone, no index drawn
  const auto c = breeding_candidates(r, r, random, parent(4, 0), parent(5, 0), 7);
  EXPECT_EQ(c[2].race, 7);
  EXPECT_EQ(c[2].talent, 40);
  EXPECT_EQ(random.given_left(), 0u);
}

}  // namespace
