// Which formations a side may use, and the enemy's choice among them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/formation_rules.hpp"

using namespace formation_rules;

namespace {

// The usable formations as a string of digits, "123" for square, triangle, circle.
std::string usable_digits(double staff, const std::vector<double>& talents) {
  std::string s;
  const auto u = usable_formations(staff, talents);
  for (int k = 1; k < count; ++k)
    if (u[static_cast<std::size_t>(k)]) s += static_cast<char>('0' + k);
  return s;
}

usable_set only(std::initializer_list<int> ks) {
  usable_set u{};
  for (int k : ks) u[static_cast<std::size_t>(k)] = true;
  return u;
}

}  // namespace

TEST(FormationRules, TheTableHoldsEachFormationsAdjutantsAndRates) {
  const auto& t = table();
  EXPECT_EQ(t[0].atk_front, 60);
  EXPECT_EQ(t[0].def_back, 60);
  EXPECT_EQ(t[3].adjutants, 0);
  EXPECT_EQ(t[3].def_front, 140);
  EXPECT_EQ(t[9].adjutants, 5);
  EXPECT_EQ(t[9].atk_front, 185);
  EXPECT_EQ(t[8].atk_back, 95);
  EXPECT_EQ(std::string(t[7].picture), "format_turtle_pic0");
  const int needed[] = {1, 3, 2, 1, 4, 4, 4, 5, 5, 6};
  for (int k = 0; k < count; ++k) EXPECT_EQ(staff_needed(k), needed[k]) << k;
}

TEST(FormationRules, ASideMayUseAFormationWithEnoughStaffAndForFiveToNineAnOpeningTalent) {
  struct row {
    double staff;
    std::vector<double> talents;
    const char* usable;
  };
  const row rows[] = {
      {0, {}, ""},
      {1, {84, 85, 54, 27, 28}, "3"},  // one member: the circle alone, whatever it holds
      {2, {}, "23"},
      {3, {61}, "123"},
      {4, {}, "1234"},
      {4, {84}, "12345"},
      {4, {85}, "12346"},
      {4, {61}, "123456"},
      {4, {54, 17, 27, 13, 28}, "1234"},  // turtle, tiger and dragon need five and six
      {5, {54}, "12347"},
      {5, {17}, "12347"},                 // 17 opens the turtle; the dragon needs six
      {5, {27}, "12348"},
      {5, {13}, "12348"},
      {5, {28}, "1234"},
      {6, {17}, "123479"},
      {6, {13}, "123489"},
      {6, {28}, "12349"},
      {6, {61, 17, 13}, "123456789"},
      {10, {0, 0, 150}, "1234"},          // talents that open nothing
      {5.5, {}, "1234"},                  // a count that is not whole does not reach the next size
  };
  for (const auto& r : rows) EXPECT_EQ(usable_digits(r.staff, r.talents), r.usable) << r.staff;
  EXPECT_FALSE(usable(0, 10, std::vector<double>{}));  // the none row is never offered
  EXPECT_FALSE(usable(10, 10, std::vector<double>{}));
}

TEST(FormationRules, TheEnemysChoiceFollowsItsBandAndList) {
  struct row {
    const char* what;
    double o, e;
    bool player_attacks;
    usable_set enemy;
    int chosen;
  };
  const auto five = only({1, 2, 3, 4});  // five staff without formation talents
  const row rows[] = {
      {"attack, o = 2e, goose and snake only", 200, 100, true, only({1, 2, 3, 4, 5, 6}), 6},
      {"defence, o = 2e, goose and snake only", 200, 100, false, only({1, 2, 3, 4, 5, 6}), 6},
      {"defence, o > 2e, goose and snake only", 201, 100, false, only({1, 2, 3, 4, 5, 6}), 5},
      {"attack, e > o, all", 100, 200, true, only({1, 2, 3, 4, 5, 6, 7, 8, 9}), 9},
      {"attack, o > e, all", 150, 100, true, only({1, 2, 3, 4, 5, 6, 7, 8, 9}), 7},
      {"attack without 5 to 9", 100, 200, true, five, 3},
      {"attack without 5 to 9, o > 2e", 300, 100, true, five, 3},
      {"defence without 5 to 9, four or more", 100, 200, false, five, 4},
      {"defence without 5 to 9, two or three", 100, 200, false, only({1, 2, 3}), 2},
      {"defence without 5 to 9, one", 100, 200, false, only({3}), 3},
      // Equal totals fall in the enemy's band.
      {"attack, equal totals", 100, 100, true, only({1, 2, 3, 4, 5, 6, 7, 8, 9}), 9},
      {"attack, both 0", 0, 0, true, only({1, 2, 3, 4, 5, 6, 7}), 7},
      {"defence, equal totals", 100, 100, false, only({1, 2, 3, 4, 5, 6}), 5},
      {"defence, both 0, none of 5 to 9", 0, 0, false, only({1, 2, 3}), 2},
      // A defending enemy whose only formation of 5 to 9 is the turtle takes the second list.
      {"defence, only the turtle", 100, 200, false, only({1, 2, 3, 4, 7}), 4},
      {"defence, only the turtle, o > 2e", 500, 100, false, only({1, 2, 3, 4, 7}), 4},
      {"attack, only the turtle", 150, 100, true, only({1, 2, 3, 4, 7}), 7},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(enemy_choice(r.o, r.e, r.player_attacks, r.enemy), r.chosen) << r.what;
  }
  EXPECT_EQ(enemy_choice(100, 100, true, usable_set{}), 0);  // a side without staff
}
