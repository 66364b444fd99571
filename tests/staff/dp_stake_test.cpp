// The DP stake on the breeding candidates and on a combination: refusals,
// the take-back of a small stake, one stake moving all three rates.
#include <gtest/gtest.h>

#include "boards/staff_pages_support.hpp"
#include "core/value_pair.hpp"
#include "support/staff_records.hpp"

namespace {

using namespace pages_test;

using test_support::dp;
double stake(const game_root& r) { return pair_value(r.dp_used_num_a, r.dp_used_num_b); }

// The candidate board with rates 3, 75 and 102 and the stepper shown, holding `points` DP.
game_root& candidates_with(game_fixture& g, double points) {
  nine_staff(g, 5, 512);
  auto& r = *g.root;
  // The shown rates equal 10 minus slot 1 of these arrays: 10 - 7 = 3, 10 + 65 = 75, 10 + 92 =
  // 102. The arrays are filled before the board calls below turn them into cells.
  r.game_array5 = {0.0, 7.0, 10.0, 10.0, 10.0, 10.0, 2.0, 0.0};
  r.game_array6 = {0.0, -65.0, 10.0, 10.0, 10.0, 10.0, 4.0, 0.0};
  r.game_array7 = {0.0, -92.0, 10.0, 10.0, 10.0, 10.0, 4.0, 0.0};
  pair_set(r.devilpower_num_a, r.devilpower_num_b, points, 0);
  r.show_tool_bar();
  r.make_board_pan(7);
  r.make_board_data_set_dna();
  r.make_board_showdata_dna();
  r.show_dp_stepper(r.sp_a3, 300, 200);
  return r;
}

std::vector<std::string> rate_cells(const game_root& r) {
  return {r.board_cell_arr[1][1]->text(), r.board_cell_arr[2][1]->text(), r.board_cell_arr[3][1]->text()};
}

TEST(DpStake, RefusalsAtTooLittleDpAndAtAnEmptyStake) {
  struct c {
    double points;
    void (game_root::*arrow)();
    // Tested through its first character below, so a case without a box needs "" and not a null
    // pointer.
    const char* hint;  // empty: no box
    double stake_after;
  };
  // Ten DP are staked whole or not at all: 9 DP gets the st03 hint and a stake of 0, not a stake
  // of 9. Taking back from an empty stake changes nothing and shows no box.
  const c cases[] = {
      {0, &game_root::dp_add_1, "st00", 0},   {0, &game_root::dp_add_10, "st03", 0},
      {9, &game_root::dp_add_10, "st03", 0},  {1, &game_root::dp_add_1, "", 1},
      {10, &game_root::dp_add_10, "", 10},    {5, &game_root::dp_minus_1, "", 0},
      {5, &game_root::dp_minus_10, "", 0},
  };
  for (const c& k : cases) {
    SCOPED_TRACE(testing::Message() << k.points << " DP, hint " << k.hint);
    game_fixture g;
    auto& r = candidates_with(g, k.points);
    (r.*k.arrow)();
    EXPECT_EQ(stake(r), k.stake_after);
    // DP and stake together stay at the starting points: what one gains the other loses.
    EXPECT_EQ(dp(r), k.points - k.stake_after);
    // The cast drops the decimals std::to_string prints for a double, "9.000000" where the screen
    // has "9".
    EXPECT_EQ(r.devilpower_text0->text(), std::to_string(static_cast<int>(k.points - k.stake_after)));
    EXPECT_EQ(r.dp_used_text->text(), std::to_string(static_cast<int>(k.stake_after)));
    if (*k.hint) {
      ASSERT_TRUE(r.sp_hint);
      EXPECT_EQ(r.hint_text->text(), r.message_text_of(k.hint));
    } else {
      EXPECT_FALSE(r.sp_hint);
    }
  }
}

TEST(DpStake, OneDpMovesAllThreeRatesAndTenLessTakesBackASmallStakeWhole) {
  game_fixture g;
  auto& r = candidates_with(g, 40);
  EXPECT_EQ(rate_cells(r), (std::vector<std::string>{"3%", "75%", "102%"}));
  r.dp_add_1();
  EXPECT_EQ(rate_cells(r), (std::vector<std::string>{"6%", "78%", "105%"}));
  // One DP adds 3 points to all three rates, so seven add 21: 3 becomes 24, 75 becomes 96 and 102
  // becomes 123.
  for (int i = 0; i < 6; ++i) r.dp_add_1();
  EXPECT_EQ(stake(r), 7);
  EXPECT_EQ(dp(r), 33);
  EXPECT_EQ(rate_cells(r), (std::vector<std::string>{"24%", "96%", "123%"}));
  // The stake of 7 is under ten, so the step takes back 7 and the DP return to 33 + 7 = 40.
  r.dp_minus_10();
  EXPECT_EQ(stake(r), 0);
  EXPECT_EQ(dp(r), 40);
  EXPECT_EQ(rate_cells(r), (std::vector<std::string>{"3%", "75%", "102%"}));
  // The array behind the cell is back at its starting value too, not just the text.
  EXPECT_EQ(scratch_at(r.game_array5, 1), 7);
  r.dp_minus_10();  // nothing left to take back
  EXPECT_EQ(dp(r), 40);
  EXPECT_EQ(rate_cells(r), (std::vector<std::string>{"3%", "75%", "102%"}));
  // Ten more and ten less by ten; no upper bound on the rates.
  r.dp_add_10();
  r.dp_add_10();
  r.dp_add_10();
  // Thirty DP add 90 points: 3 + 90 = 93, 75 + 90 = 165, 102 + 90 = 192.
  EXPECT_EQ(rate_cells(r), (std::vector<std::string>{"93%", "165%", "192%"}));
  r.dp_minus_10();
  EXPECT_EQ(stake(r), 20);
  EXPECT_EQ(dp(r), 20);
  // The stake saves nothing and plays nothing.
  EXPECT_TRUE(phase_test::on_disk(g).is_null());
  EXPECT_EQ(effects_played(g, "ok_mp3") + effects_played(g, "cancel_mp3"), 0);
  // A new showing of the stepper starts at 0.
  r.show_dp_stepper(r.sp_a3, 300, 200);
  EXPECT_EQ(stake(r), 0);
  EXPECT_EQ(r.dp_used_text->text(), "0");
}

TEST(DpStake, ACombinationAt90WithFourDpShows102) {
  game_fixture g;
  nine_staff(g, 5, 541);
  auto& r = *g.root;
  pair_set(r.devilpower_num_a, r.devilpower_num_b, 5, 0);
  // The base rate is 10 - (-80) = 90; four DP add 12, which makes 102 with no stop at 100. One of
  // the five DP is left.
  r.success_rate_a = 10;
  r.success_rate_b = -80;
  r.show_dp_stepper(r.sp_a5, 400, 100);
  for (int i = 0; i < 4; ++i) r.dp_add_1();
  EXPECT_EQ(r.success_rate, 102);
  EXPECT_EQ(r.success_rate_text->text(), "102%");
  EXPECT_EQ(dp(r), 1);
}

}  // namespace
