// The talent draw by race: tier bounds by rank, single-talent tiers, the two
// entries outside their band, the fallbacks of empty tiers, bad races.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/static_tables.hpp"
#include "staff/talent_draw.hpp"

namespace {

struct tables {
  tables() { race_tables_build(s, t); }
  game_state s;
  static_tables_state t;
};

// The fraction that makes the index draw pick entry i of a list of n.
double pick(std::size_t i, std::size_t n) { return (static_cast<double>(i) + 0.5) / static_cast<double>(n); }

TEST(TalentDraw, TierBoundsByRank) {
  tables d;
  struct c {
    int race, roll, tier;
  };
  // Race 2 rank 2, race 7 rank 3, race 3 rank 4, race 1 rank 5.
  const c cases[] = {
      {2, 1, 1},  {2, 70, 1}, {2, 71, 1}, {2, 80, 1}, {2, 81, 2}, {2, 90, 2}, {2, 91, 2}, {2, 100, 2},
      {7, 70, 1}, {7, 71, 2}, {7, 80, 2}, {7, 81, 2}, {7, 90, 2}, {7, 91, 3}, {3, 70, 2}, {3, 71, 3},
      {3, 90, 3}, {3, 91, 4}, {1, 70, 3}, {1, 71, 4}, {1, 80, 4}, {1, 81, 4}, {1, 90, 4}, {1, 91, 5},
  };
  for (const c& k : cases) {
    SCOPED_TRACE(testing::Message() << "race " << k.race << " roll " << k.roll);
    const auto& list = race_tier(d.t, k.tier, k.race);
    ASSERT_FALSE(list.empty());
    platform::random_source random;
    random.give_rolls({k.roll});
    random.give_fractions({pick(list.size() - 1, list.size())});
    EXPECT_EQ(giving_talent(d.s, d.t, random, k.race), list.back());
    // The tier's roll, then the index (none drawn from a list of one).
    EXPECT_EQ(random.given_left(), list.size() > 1 ? 0u : 1u);
  }
}

TEST(TalentDraw, SingleTalentTiersAndTheEntriesOutsideTheirBand) {
  tables d;
  platform::random_source random;
  random.give_rolls({91});
  EXPECT_EQ(giving_talent(d.s, d.t, random, 7), 40);  // race 7's tier 3 is talent 40 alone
  EXPECT_EQ(random.given_left(), 0u);

  struct c {
    int race, roll, tier;
    double talent;
  };
  for (const c& k : {c{22, 1, 2, 117}, c{18, 91, 5, 150}}) {
    SCOPED_TRACE(k.race);
    const auto& list = race_tier(d.t, k.tier, k.race);
    const auto at = std::find(list.begin(), list.end(), k.talent);
    ASSERT_NE(at, list.end());
    random.give_rolls({k.roll});
    random.give_fractions({pick(static_cast<std::size_t>(at - list.begin()), list.size())});
    EXPECT_EQ(giving_talent(d.s, d.t, random, k.race), k.talent);
  }
}

TEST(TalentDraw, EmptyTiersFallBackToTheNearestThenGiveNoTalent) {
  tables d;
  // Race 7 (rank 3), roll 91 draws tier 3; its fallbacks are tier 2, then 1.
  auto& l3 = d.t.sortt_talent_L3[7];
  auto& l2 = d.t.sortt_talent_L2[7];
  auto& l1 = d.t.sortt_talent_L1[7];
  l3.clear();
  ASSERT_FALSE(l2.empty());
  platform::random_source random;
  random.give_rolls({91});
  random.give_fractions({0.0001});
  EXPECT_EQ(giving_talent(d.s, d.t, random, 7), l2.front());
  l2.clear();
  ASSERT_FALSE(l1.empty());
  random.give_rolls({91});
  random.give_fractions({0.0001});
  EXPECT_EQ(giving_talent(d.s, d.t, random, 7), l1.front());
  l1.clear();
  random.give_rolls({91});
  EXPECT_EQ(giving_talent(d.s, d.t, random, 7), 0);
  EXPECT_EQ(random.given_left(), 0u);  // only the tier's roll was drawn

  // Rank 2 has one fallback only: race 2 with tier 1 drawn and tier 2 empty.
  d.t.sortt_talent_L1[2].clear();
  d.t.sortt_talent_L2[2].clear();
  d.t.sortt_talent_L3[2] = {40};  // not a tier of rank 2
  random.give_rolls({1});
  EXPECT_EQ(giving_talent(d.s, d.t, random, 2), 0);
}

TEST(TalentDraw, RacesOutsideTheTableGiveNoTalentAndDrawNothing) {
  tables d;
  platform::random_source random;
  random.give_rolls({50});
  for (double race : {0.0, -1.0, 42.0, 1e9, 2.5}) EXPECT_EQ(giving_talent(d.s, d.t, random, race), 0) << race;
  EXPECT_EQ(random.given_left(), 1u);
}

}  // namespace
