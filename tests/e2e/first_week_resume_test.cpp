/*
 * Plays a new game up to its first banner and then a second run on the save folder the first one
 * left, and compares what the two runs dump. The first run has to come first, since its saves are
 * the second run's only input. Each run has a working folder of its own, so the second run's
 * banner.json and state.json do not overwrite the first's.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/e2e_support.hpp"
#include "support/temp_dir.hpp"

TEST(FirstWeekResume, ANewGameQuitAtItsFirstBannerOpensAgainAtTheSameWeekAndPhase) {
  test_support::temp_dir first, second;
  const std::string saves = first.path() + "/saves";  // one save folder for both runs

  ASSERT_TRUE(e2e::played(first.path(), "first_week_new_game.script", saves, "en"));
  const auto banner_1 = e2e::read_json(first.path() + "/banner.json");
  const auto state_1 = e2e::read_json(first.path() + "/state.json");
  EXPECT_EQ(e2e::text_of(banner_1, "phase_bar_text0"), "Mining Phase");
  EXPECT_EQ(e2e::text_of(banner_1, "week_text0"), "1");
  EXPECT_EQ(state_1["week_num"], 1);
  EXPECT_EQ(state_1["phase_num"], 1);
  EXPECT_EQ(state_1["phase_num_2"], 100);

  ASSERT_TRUE(e2e::played(second.path(), "first_week_resume.script", saves, "en"));
  const auto banner_2 = e2e::read_json(second.path() + "/banner.json");
  const auto state_2 = e2e::read_json(second.path() + "/state.json");
  EXPECT_EQ(e2e::text_of(banner_2, "phase_bar_text0"), "Mining Phase");
  EXPECT_EQ(e2e::text_of(banner_2, "week_text0"), "1");
  EXPECT_EQ(state_2["week_num"], 1);
  EXPECT_EQ(state_2["phase_num"], 1);
  EXPECT_EQ(state_2["phase_num_2"], 100);
  // Nothing else moved on either: the whole saved state is the one the first run left.
  EXPECT_EQ(state_2, state_1);
}
