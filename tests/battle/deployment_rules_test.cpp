// The enemy's posts by troops, the ambushers' talents and the staff left for ambush.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/deployment_rules.hpp"
#include "core/talent_codes.hpp"

using namespace deployment_rules;

namespace {

// A side of m members numbered 101 up, with troops falling from the first.
std::vector<enemy_member> side_of(int m) {
  std::vector<enemy_member> s;
  for (int i = 0; i < m; ++i) s.push_back({101.0 + i, 1000.0 - 10 * i});
  return s;
}

// The posts as digits, place by place.
std::string digits(const enemy_posts& p) {
  std::string s;
  for (double v : p.posts) s += static_cast<char>('0' + static_cast<int>(v));
  return s;
}

varden_talent talent(double category, double effect, double magnitude) {
  varden_talent t;
  t.no = 1;
  t.sortt_1 = category;
  t.sortt_3 = effect;
  t.sortt_6 = magnitude;
  return t;
}

}  // namespace

TEST(DeploymentRules, TheEnemyPostsItsCommanderAdjutantsPioneerAndTwoAmbushersByTroops) {
  struct row {
    int m;
    double e;
    const char* posts;
  };
  const row rows[] = {
      {1, 0, "1"},            // a lone commander
      {4, 3, "1333"},         // E + 1: commander and adjutants only
      {5, 3, "13332"},        // E + 2: also a pioneer
      {9, 3, "133320000"},    // E + 6: still no ambushers
      {10, 3, "1333244000"},  // E + 7: the two with most troops after the pioneer
      {7, 0, "1244000"},      // circle with seven: commander, pioneer, two ambushers, three in the line
      {6, 0, "120000"},
      {2, 1, "13"},
  };
  for (const auto& r : rows) {
    const auto p = deploy_enemy(side_of(r.m), r.e);
    EXPECT_EQ(digits(p), r.posts) << r.m << " staff, " << r.e << " adjutants";
    EXPECT_EQ(p.commander, 101);
    EXPECT_EQ(p.adjutants.size(), static_cast<std::size_t>(r.e));
  }
}

TEST(DeploymentRules, TheEnemyOrdersByCurrentTroopsMostFirstAndEqualTroopsKeepListOrder) {
  const std::vector<enemy_member> side = {{11, 50}, {12, 300}, {13, 300}, {14, 0}, {15, 120}};
  const auto p = deploy_enemy(side, 2);
  EXPECT_EQ(p.commander, 12);
  EXPECT_EQ(p.adjutants, (std::vector<double>{13, 15}));
  EXPECT_EQ(digits(p), "21303");  // the pioneer is the next by troops: 11 with 50
  // A scripted force of equal troops: the list's first commands.
  const std::vector<enemy_member> even = {{21, 100}, {22, 100}, {23, 100}};
  EXPECT_EQ(deploy_enemy(even, 1).commander, 21);
  EXPECT_EQ(deploy_enemy(even, 1).adjutants, std::vector<double>{22});
  // More adjutants than the side can give never reach past it.
  EXPECT_EQ(digits(deploy_enemy(even, 9)), "133");
  EXPECT_TRUE(deploy_enemy({}, 0).posts.empty());
}

TEST(DeploymentRules, AmbushTalentsRaiseTheRateAndShortenTheWait) {
  const auto bonus30 = talent(talent_category::army, army_effect::ambush_bonus, 30);
  const auto bonus5 = talent(talent_category::army, army_effect::ambush_bonus, 5);
  EXPECT_EQ(100 + ambush_bonus_of(bonus30) + ambush_bonus_of(bonus5), 135);
  EXPECT_EQ(ambush_turn_of(bonus30), 4);
  const auto timing3 = talent(talent_category::personal, personal_effect::ambush_timing, 3);
  EXPECT_EQ(ambush_turn_of(timing3), 1);
  EXPECT_EQ(ambush_bonus_of(timing3), 0);
  EXPECT_EQ(ambush_turn_of(blank_talent()), 4);
  // The same effect code under the other category does nothing.
  EXPECT_EQ(ambush_turn_of(talent(talent_category::army, personal_effect::ambush_timing, 3)), 4);
  EXPECT_EQ(ambush_bonus_of(talent(talent_category::personal, army_effect::ambush_bonus, 30)), 0);
}

TEST(DeploymentRules, TheStaffLeftForAmbushCountCommanderAdjutantsPioneerAndThosePlaced) {
  EXPECT_EQ(left_for_ambush(4, 1, false, 0), 2);
  EXPECT_EQ(left_for_ambush(4, 1, true, 0), 1);
  EXPECT_EQ(left_for_ambush(4, 1, true, 1), 0);
  EXPECT_EQ(left_for_ambush(3, 2, false, 0), 0);  // A + 1: none
  EXPECT_EQ(left_for_ambush(10, 0, true, 3), 5);
}
