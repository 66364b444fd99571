// Seeded campaigns: a policy that always makes a legal choice plays new
// games week after week, through battles, staff development and story
// scenes, and at every week's banner the game's invariants hold and the
// stage has not grown. One campaign opens a game one city short of the
// whole world, plays to the ending and through the restart after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "e2e/campaign_play.hpp"
#include "e2e/contrast.hpp"
#include "e2e/e2e_support.hpp"
#include "e2e/text_fit.hpp"
#include "flow/save_test_support.hpp"
#include "support/temp_dir.hpp"

namespace {

// The sanitizer build plays fewer weeks: it runs many times slower, and each
// campaign must stay far inside a test's time limit there too.
#if defined(__SANITIZE_ADDRESS__)
constexpr double campaign_weeks = 8, weeks_after_restart = 3;
#else
constexpr double campaign_weeks = 30, weeks_after_restart = 10;
#endif

struct seed_case {
  std::uint64_t seed;
  const char* lang;
};

std::string case_name(const ::testing::TestParamInfo<seed_case>& info) {
  std::string lang = info.param.lang;
  for (char& c : lang)
    if (c == '-') c = '_';
  return "seed" + std::to_string(info.param.seed) + "_" + lang;
}

struct Campaign : ::testing::TestWithParam<seed_case> {};

}  // namespace

TEST_P(Campaign, EveryWeekKeepsTheGamesInvariants) {
  const seed_case c = GetParam();
  test_support::temp_dir saves;
  campaign::binding_keys_counted counted;
  drive::game_driver d({.lang = c.lang, .seed = c.seed, .save_dir = saves.path()});
  d.keep_saves(false);
  // Every screen passed: its texts within their boxes and standing out from what lies under them.
  text_fit::screen_watch fit(d);
  contrast::screen_watch faint(d);
  campaign::campaign_run run(d, c.seed * 7919 + 17);
  run.start_new_game();
  ASSERT_EQ(d.root().week_num, 1) << "no new game began";
  ASSERT_TRUE(run.play_to_week(campaign_weeks + 1)) << run.result().failure;
  const auto& out = run.result();
  EXPECT_GE(out.weeks_checked, static_cast<int>(campaign_weeks));
  EXPECT_GT(out.scenes, 0) << "no story scene played";
  EXPECT_GT(out.staff_screens, 0) << "no staff was developed";
  // Thirty weeks see battles in every seed; the sanitizer build's eight need not.
  if (campaign_weeks >= 30) EXPECT_GT(out.battles, 0) << "no battle was fought";
  const auto overflows = e2e::unknown(fit.found());
  EXPECT_TRUE(overflows.empty()) << "texts that do not fit their boxes:\n" << text_fit::describe(overflows);
  const auto faint_texts = e2e::unknown(faint.found());
  EXPECT_TRUE(faint_texts.empty()) << "texts that do not stand out from what lies under them:\n"
                                   << contrast::describe(faint_texts);
  std::printf("seed %llu: %d weeks checked, %d battles, %d story scenes, %d staff screens, %zu saves, %zu steps, "
              "%d screens measured for contrast\n",
              static_cast<unsigned long long>(c.seed), out.weeks_checked, out.battles, out.scenes, out.staff_screens,
              d.save_count(), d.steps(), faint.screens());
}

INSTANTIATE_TEST_SUITE_P(Seeds, Campaign,
                         ::testing::Values(seed_case{1, "en"}, seed_case{2, "ja"}, seed_case{3, "zh-TW"},
                                           seed_case{4, "en"}, seed_case{5, "ja"}, seed_case{6, "zh-TW"},
                                           seed_case{7, "en"}, seed_case{8, "ja"}),
                         case_name);

// The ending needs every city held: far beyond what a seeded policy takes in
// a test's time, so this campaign opens a game one city short of it, where
// ten strong staff hold the battle order against the last city.
TEST(CampaignEnding, TheLastCityTakenPlaysTheEndingAndTheRestartBeginsAnotherCampaign) {
  test_support::temp_dir dir;
  campaign::binding_keys_counted counted;
  const std::string saves =
      e2e::saves_holding(dir.path(), save_test::store_from_fixture(save_test::fixture("campaign_last_city.json")));
  drive::game_driver d({.lang = "en", .seed = 11, .save_dir = saves});
  d.keep_saves(false);
  campaign::campaign_run run(d, 4242);
  d.to_title();
  ASSERT_TRUE(d.touch("start_btn_mc0"));
  d.wait(4000);
  ASSERT_EQ(d.root().week_num, 60) << "the game near its end did not load";

  // On to the ending: its dialogue played and dismissed, the game won.
  const game_root& r = d.root();
  auto ended = [&] { return r.game_end == 1 && !r.child_by_name("sp_story") && r.phase_num_2 == 500; };
  ASSERT_TRUE(run.play_to_week(70, ended)) << run.result().failure;
  ASSERT_TRUE(ended()) << "no ending by week 70";
  EXPECT_EQ(r.own_city_num, 100);
  EXPECT_EQ(r.story_readme_arr[5], 1);
  const double dp = r.devilpower_num_a - r.devilpower_num_b;

  // The restart from the system menu, its two questions, the intro.
  ASSERT_TRUE(d.touch("btn_menu_mc0"));
  ASSERT_TRUE(d.touch("menu_block_restart_mc0"));
  ASSERT_TRUE(d.touch("menu_btn_ok_mc0"));
  ASSERT_TRUE(d.touch("menu_btn_ok_mc0"));
  run.new_baseline();
  for (int i = 0; i < 3; ++i) d.tap(30, 30);
  d.wait(4000);
  ASSERT_EQ(r.week_num, 1) << "the restart began no new campaign";
  EXPECT_EQ(r.game_end, 1);
  EXPECT_EQ(r.devilcoin_num_a - r.devilcoin_num_b, 30000);
  EXPECT_EQ(r.devilpower_num_a - r.devilpower_num_b, std::max(dp, 20.0));
  EXPECT_EQ(std::count(r.po_stat.begin() + 1, r.po_stat.end(), 1.0), 0) << "a city of the won world is still held";
  ASSERT_GE(r.employees.size(), 4u);
  EXPECT_EQ(r.employees[1].abi_1, 99);

  // And the new campaign plays on with every invariant, week after week.
  ASSERT_TRUE(run.play_to_week(weeks_after_restart + 1)) << run.result().failure;
}
