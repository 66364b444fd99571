/*
 * Checks that a random source repeats its sequence for one seed, keeps rolls in range, and hands
 * out queued values before drawing from its engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/random.hpp"

TEST(RandomSource, OneSeedRepeatsItsSequenceAndRollsStayInRange) {
  platform::random_source a(42), b(42), c(43);
  std::vector<double> sa, sb, sc;
  for (int i = 0; i < 50; ++i) {
    sa.push_back(a.fraction());
    sb.push_back(b.fraction());
    sc.push_back(c.fraction());
  }
  EXPECT_EQ(sa, sb);
  EXPECT_NE(sa, sc);
  platform::random_source r(7);
  int seen_low = 0, seen_high = 0;
  for (int i = 0; i < 20000; ++i) {
    const double f = r.fraction();
    ASSERT_GT(f, 0.0);
    ASSERT_LT(f, 1.0);
    const int roll = r.roll100();
    ASSERT_GE(roll, 1);
    ASSERT_LE(roll, 100);
    // At one chance in a hundred, 20000 rolls give about 200 of each end, and the fixed seed makes
    // the outcome repeat.
    seen_low += roll == 1;
    seen_high += roll == 100;
    const int w = r.whole(6);
    ASSERT_GE(w, 1);
    ASSERT_LE(w, 6);
  }
  EXPECT_GT(seen_low, 0);
  EXPECT_GT(seen_high, 0);
  EXPECT_EQ(r.whole(0), 1);
}

TEST(RandomSource, GivenFractionsAndRollsComeFirstInOrderThenTheEngineGoesOnUntouched) {
  platform::random_source given(42), plain(42);
  given.give_rolls({1, 19, 100});
  given.give_fractions({0.105});
  EXPECT_EQ(given.given_left(), 4u);
  EXPECT_EQ(given.roll100(), 1);
  EXPECT_EQ(given.roll100(), 19);
  EXPECT_EQ(given.roll100(), 100);
  EXPECT_EQ(given.whole(10), 2);  // 0.105 x 10 = 1.05, so 2
  EXPECT_EQ(given.given_left(), 0u);
  // Matching a source with the same seed shows that the four given values used up no engine draws.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(given.fraction(), plain.fraction());
  for (int r = 1; r <= 100; ++r) {
    given.give_rolls({r});
    ASSERT_EQ(given.roll100(), r);
  }
}
