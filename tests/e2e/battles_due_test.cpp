/*
 * Opens saves whose weekly battles are due or already over, and checks which screen follows the
 * banner. One script serves both tests, so the save alone decides whether its next step shows the
 * battle board, the defence bonus or phase five. Each test plays it twice on one save folder, the
 * second run showing what the first one wrote to the store.
 */
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_support.hpp"
#include "flow/save_test_support.hpp"
#include "support/game_fixture.hpp"
#include "support/temp_dir.hpp"

namespace {

using e2e::on_screen;

// The amount is stored as two fields, so tests compare it through pair_of and not field by field.
double dc(const nlohmann::json& state) { return e2e::pair_of(state, "devilcoin_num_a", "devilcoin_num_b"); }

}  // namespace

TEST(BattlesDueScript, TheBattleBoardOfTheWeeksFirstBattleReturnsAfterAReloadInEachLanguage) {
  const nlohmann::json saved = save_test::store_from_fixture(save_test::fixture("battles_due_460.json"));
  for (const char* lang : e2e::languages) {
    SCOPED_TRACE(lang);
    std::string city, invade;
    {
      // The city's name comes from a method of a loaded game, so a game is started in this
      // language just to read the expected texts; the block ends it before the scripted runs
      // begin.
      test_support::game_fixture texts(lang);
      texts.start_and_load();
      city = texts.root->city_name(48);
      invade = texts.root->text_invade_battle;
    }
    test_support::temp_dir first, second;
    const std::string saves = e2e::saves_holding(first.path(), saved);  // one save folder for both runs
    nlohmann::json banner_state;
    for (const auto* run : {&first, &second}) {
      ASSERT_TRUE(e2e::played(run->path(), "battles_due.script", saves, lang));
      e2e::expect_screens(run->path(), {"next.png"});
      const auto banner = e2e::read_json(run->path() + "/banner.json");
      EXPECT_TRUE(on_screen(banner, "phase_bar_text0"));
      const auto state = e2e::read_json(run->path() + "/banner.json.state");
      EXPECT_EQ(state["phase_num_2"], 460);
      // Nothing of the set-up was saved: the second run opens the same game.
      if (run == &first) banner_state = state;
      else EXPECT_TRUE(state == banner_state);
      const auto board = e2e::read_json(run->path() + "/next.json");
      EXPECT_TRUE(on_screen(board, "wood_board_mc0"));
      EXPECT_EQ(e2e::text_of(board, "message_text3"), city);
      EXPECT_EQ(e2e::text_of(board, "message_text7"), invade);
      const auto next = e2e::read_json(run->path() + "/next.json.state");
      // The game has moved on from 460 to 431 with battle_now set, yet the second run must find
      // 460 at its banner again.
      EXPECT_EQ(next["phase_num_2"], 431);
      EXPECT_EQ(next["battle_now"], 1);
    }
  }
}

TEST(BattlesDueScript, TheDefenceBonusIsPaidOnceAndAReloadAtItsBoxGoesOnToPhaseFiveInEachLanguage) {
  const nlohmann::json saved = save_test::store_from_fixture(save_test::fixture("battles_over_bonus.json"));
  // Taken once from the fixture, as each language starts from a fresh copy of the same store.
  const double dc_saved = dc(saved);
  for (const char* lang : e2e::languages) {
    SCOPED_TRACE(lang);
    const game_texts texts = e2e::texts_in(lang);
    const std::string title = texts.text_defend_bonus;
    const std::string phase_five = texts.phase_text_dna;
    test_support::temp_dir first, second;
    const std::string saves = e2e::saves_holding(first.path(), saved);

    ASSERT_TRUE(e2e::played(first.path(), "battles_due.script", saves, lang));
    e2e::expect_screens(first.path(), {"next.png"});
    const auto box = e2e::read_json(first.path() + "/next.json");
    EXPECT_TRUE(on_screen(box, "wood_pan_block_pic6"));
    EXPECT_EQ(e2e::text_of(box, "defend_bonus_title"), title);
    const auto paid = e2e::read_json(first.path() + "/next.json.state");
    // A lower bound: 3 * 4 * 200 = 2400 must have been added to the saved amount, and more is
    // accepted.
    EXPECT_GE(dc(paid), dc_saved + 3 * 4 * 200);
    EXPECT_EQ(paid["backup4"], 0);

    // Same folder as the first run, which ended with the bonus box still open; the box stays away
    // only if the payment was already saved by then.
    ASSERT_TRUE(e2e::played(second.path(), "battles_due.script", saves, lang));
    e2e::expect_screens(second.path(), {"next.png"});
    const auto after = e2e::read_json(second.path() + "/next.json");
    EXPECT_FALSE(on_screen(after, "wood_pan_block_pic6"));
    EXPECT_EQ(e2e::text_of(after, "phase_bar_text0"), phase_five);
    const auto state = e2e::read_json(second.path() + "/next.json.state");
    EXPECT_EQ(state["phase_num"], 5);
    // Exact equality this time: a second payment would raise the amount above the one seen at the
    // box.
    EXPECT_EQ(dc(state), dc(paid));
  }
}
