// The talent workshop on screen: combination with its picks, stake, roll and
// result; giving with its wait and outcome; extraction. Every roll is fed.
#include <gtest/gtest.h>

#include "flow/phase_test_support.hpp"
#include "staff/phase_five_support.hpp"
#include "staff/staff_rows.hpp"
#include "staff/workshop_rules.hpp"

namespace {

using namespace five_test;
using platform::event_kind;

// Talent t seen, with n in stock.
void stock(game_root& r, double t, double n) {
  // The stock is not a field of its own but talent_arr_a minus talent_arr_b: for n = 2 the fields
  // become 10 and 8. Marking the talent as seen is a separate step.
  const auto i = static_cast<std::size_t>(t);
  r.talent_list[i].yn = 1;
  r.talent_arr_a[i] = 10;
  r.talent_arr_b[i] = 10 - n;
}

double stock_of(const game_root& r, double t) { return staff_rows::talent_stock(r, t); }

// The place of talent t in the book order.
std::size_t place_of(const game_root& r, double t) {
  // Places count from 1, which leaves 0 free to mean that the talent is not in the book order.
  for (std::size_t p = 1; p < r.talent_list_app.size(); ++p)
    if (r.talent_list_app[p].no == t) return p;
  return 0;
}

// Turns the shown talent list to the page of talent t and touches its row.
void touch_talent(game_fixture& g, double t) {
  auto& r = *g.root;
  const std::size_t p = place_of(r, t);
  // A failed ASSERT leaves only this helper, and the calling test runs on. Stopping here also
  // keeps p - 1 below from wrapping round when p is 0.
  ASSERT_GT(p, 0u);
  // Ten rows to a page: place 10 is page 1, row 10, and place 11 is page 2, row 1.
  const double page = static_cast<double>((p - 1) / 10 + 1);
  while (r.talent_page_num < page) r.arrow_next_page();
  while (r.talent_page_num > page) r.arrow_pre_page();
  const std::size_t row = (p - 1) % 10 + 1;
  // The row number is padded to three digits, so row 9 is tal[009] and row 10 is tal[010].
  touch_left(g, (row < 10 ? "tal[00" : "tal[0") + std::to_string(row) + "]");
}

TEST(TalentWorkshop, TheHigherRankSetsTheRateTheLastMatchKept) {
  // workshop_rate_b gives the part taken from 10, so a rate of 90 means it returns -80. The three
  // checks put the deciding rank first, second, and first against a rank of 1.
  const double rates[] = {90, 70, 50, 30, 10};
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(10 - workshop_rate_b(k, 0), rates[k - 1]) << k;
    EXPECT_EQ(10 - workshop_rate_b(1, k), rates[k - 1]) << k;
    EXPECT_EQ(10 - workshop_rate_b(k, 1), rates[k - 1]) << k;
  }
  // Ranks 5 and 2 would give 10 and 70 on their own; the higher rank wins, whichever side it is
  // on.
  EXPECT_EQ(10 - workshop_rate_b(5, 2), 10);
}

TEST(TalentCombination, NinetyWithFourDpShows102AndCannotFailAndNoRecipeGivesTheFirstBack) {
  game_fixture g;
  auto& r = at_menu(g, 10, 10);
  in_record_order(r);
  // Without a recipe the combination returns its first talent and leaves combine_yn at 0. That
  // sets up the rest of the test: a successful roll that still makes nothing new.
  ASSERT_EQ(r.combine_talent_1(111, 112), 111);
  ASSERT_EQ(r.combine_yn, 0);
  stock(r, 111, 1);
  stock(r, 112, 1);
  open_entry(g, "da04");
  touch_talent(g, 111);
  EXPECT_EQ(r.inchoose, 1);
  touch_talent(g, 112);
  ASSERT_EQ(r.inchoose, 2);
  EXPECT_EQ(r.message_box_mc0->parent(), r.sp_a5.get());
  EXPECT_EQ(r.message_box_mc0->y(), 50);
  EXPECT_EQ(r.message_text1->format().size, 30);
  EXPECT_EQ(r.success_rate_text->text(), "90%");
  EXPECT_EQ(r.dp_use_mc0->x(), r.success_rate_board_mc0->x() + r.success_rate_board_mc0->width() + 3);
  EXPECT_EQ(r.dp_use_mc0->y(), r.success_rate_board_mc0->y());
  EXPECT_EQ(r.dp_use_mc0->parent(), r.sp_a5.get());
  EXPECT_FALSE(r.next_page_mc0->parent());
  // Each touch stakes one DP and adds 3 points: 90 + 4 * 3 = 102, and the DP fall from 10 to 6
  // while the stake is still being set.
  for (int i = 0; i < 4; ++i) g.touch("arrow_u_mc0");
  EXPECT_EQ(r.success_rate_text->text(), "102%");
  EXPECT_EQ(dp(r), 6);
  // The highest roll still lies within 102, so a rate above 100 leaves no roll that fails.
  r.random.give_rolls({100});
  g.touch("btn_ok_mc3");
  EXPECT_EQ(r.message_text2->text(), r.text_talent_combine_success);
  EXPECT_EQ(effects_played(g, "happen_mp3"), 1);
  // Saved with the roll: both used, the first back in the stock, the stake spent.
  EXPECT_EQ(stock_of(r, 111), 1);
  EXPECT_EQ(stock_of(r, 112), 0);
  // The file is read while the success box is still up, before the result screen has been opened,
  // so leaving the game here can neither undo nor repeat the combination.
  const auto saved = phase_test::on_disk(g);
  EXPECT_EQ(saved["devilpower_num_b"], r.devilpower_num_b);
  EXPECT_EQ(saved["talent_arr_b"][111], r.talent_arr_b[111]);

  g.touch("btn_ok_mc1");
  ASSERT_EQ(r.sum_row_cells.size(), 5u);
  EXPECT_EQ(r.sum_row_cells[0]->text(), r.get_talent_text(111));
  // The fifth cell hides the result behind a question mark until the wait has run out, although
  // the stock has already changed.
  EXPECT_EQ(r.sum_row_cells[4]->text(), "?");
  g.rt.advance(1500);
  EXPECT_EQ(r.sum_row_cells[4]->text(), r.get_talent_text(111));
  EXPECT_EQ(r.message_text2->text(), r.text_talent_combine_error);
  EXPECT_EQ(effects_played(g, "surprise_mp3"), 1);
  EXPECT_FALSE(r.timer15->running());
  g.touch("btn_ok_mc1");
  EXPECT_EQ(r.phase_num_2, 500);
  EXPECT_EQ(stock_of(r, 111), 1);  // counted once
}

TEST(TalentCombination, ASelfPickNeedsTwoAndARecipeResultIsSeenKnownAndKeptByAReload) {
  game_fixture g;
  auto& r = at_menu(g, 10, 10);
  in_record_order(r);
  // Talent 21 is made from two of talent 41, which is what lets the same row be picked twice. The
  // test relies on this entry of the recipe table.
  ASSERT_EQ(r.talent_list[21].t1, 41);
  ASSERT_EQ(r.talent_list[21].t2, 41);
  stock(r, 41, 1);
  r.talent_list[21].yn = 0;
  open_entry(g, "da04");
  // With one in stock the first touch takes it and the second is refused. The refusal must keep
  // the first pick, so inchoose stays 1.
  touch_talent(g, 41);
  touch_talent(g, 41);
  EXPECT_EQ(r.hint_text->text(), r.text_num_lack);
  r.remove_message();
  EXPECT_EQ(r.inchoose, 1);

  stock(r, 41, 2);
  touch_talent(g, 41);
  ASSERT_EQ(r.inchoose, 2);
  EXPECT_EQ(r.success_rate_text->text(), "50%");
  // A roll equal to the rate succeeds: 50 against 50%. The limit is inclusive.
  r.random.give_rolls({50});
  g.touch("btn_ok_mc3");
  EXPECT_EQ(stock_of(r, 41), 0);
  EXPECT_EQ(stock_of(r, 21), 1);
  EXPECT_EQ(r.talent_list[21].yn, 1);
  EXPECT_EQ(r.talent_list[21].know, 1);

  // Closed at the success box: the result is in the stock.
  auto again = phase_test::opened_again(g);
  again->rt.advance(2000);
  EXPECT_EQ(stock_of(*again->root, 21), 1);
  EXPECT_EQ(stock_of(*again->root, 41), 0);
  EXPECT_EQ(again->root->talent_list[21].know, 1);

  g.touch("btn_ok_mc1");
  // Counted after the button press, so that the difference below covers only the sounds of the
  // wait and the reveal.
  const int happen = effects_played(g, "happen_mp3");
  g.rt.advance(1500);
  EXPECT_EQ(effects_played(g, "happen_mp3") - happen, 2);
  EXPECT_EQ(r.message_text2->text(), r.text_talent_combine_new_talent);
  EXPECT_EQ(r.sum_row_cells[4]->text(), r.get_talent_text(21));
}

TEST(TalentCombination, AFailureUsesBothAndTheStakeWhileCancelReturnsTheStake) {
  game_fixture g;
  auto& r = at_menu(g, 10, 10);
  in_record_order(r);
  stock(r, 111, 1);
  stock(r, 1, 1);  // rank 5: 10 %
  open_entry(g, "da04");
  touch_talent(g, 111);
  touch_talent(g, 1);
  EXPECT_EQ(r.success_rate_text->text(), "10%");
  // A stake of two is placed and then cancelled. The DP must be back at 10, the picks cleared and
  // the page arrow answering again.
  g.touch("arrow_u_mc0");
  g.touch("arrow_u_mc0");
  g.touch("btn_cancel_mc0");
  EXPECT_EQ(dp(r), 10);
  EXPECT_EQ(r.phase_num_2, 541);
  EXPECT_EQ(r.inchoose, 0);
  EXPECT_EQ(stock_of(r, 1), 1);
  EXPECT_TRUE(r.next_page_mc0->bound(event_kind::tap, "arrow_next_page"));

  touch_talent(g, 111);
  touch_talent(g, 1);
  // The second attempt must start from an empty stake; the two DP of the cancelled one may not
  // carry over into its rate.
  EXPECT_EQ(r.dp_used_text->text(), "0");
  g.touch("arrow_u_mc0");
  // One staked DP lifts the rate from 10% to 13%, so 14 is the lowest roll that fails. Both
  // talents and the DP are then lost.
  r.random.give_rolls({14});
  g.touch("btn_ok_mc3");
  EXPECT_EQ(r.message_text2->text(), r.text_talent_combine_fail);
  EXPECT_EQ(effects_played(g, "surprise_mp3"), 1);
  EXPECT_EQ(dp(r), 9);
  EXPECT_EQ(stock_of(r, 111), 0);
  EXPECT_EQ(stock_of(r, 1), 0);
  g.touch("btn_ok_mc1");
  EXPECT_EQ(r.phase_num_2, 541);
  EXPECT_EQ(r.inchoose, 0);
  EXPECT_EQ(r.board_row_handler, "combine_talent_act_2");
}

// The gift of talent g to staff 4 holding c, with the roll given; the record after.
struct gift_case {
  double c, g;
  int roll;
  // The talent the staff member holds afterwards. The last field tells whether that talent's know
  // flag must be set, which happens only when a recipe worked.
  double ends_with;
  bool marked;
};

TEST(TalentGiving, TheOutcomeFollowsTheRollAndTheRecipeAndNothingChangesBeforeTheTick) {
  // The rolls sit on both sides of each limit: 30 and 31 for a rate of 30%, 50 and 51 for 50%.
  // Rolls 1 and 100 with no former talent show that the roll then makes no difference.
  const gift_case cases[] = {
      {27, 28, 30, 13, true},    // rank 4: 30 %, a recipe
      {27, 28, 31, 28, false},   // failed: the given talent
      {111, 112, 1, 112, false}, // no recipe: the given talent
      {0, 41, 100, 41, false},   // without a talent, always g
      {0, 41, 1, 41, false},
      {41, 41, 50, 21, true},    // a self-give of a doubled recipe
      {41, 41, 51, 41, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.c << " + " << c.g << " roll " << c.roll);
    game_fixture g;
    auto& r = at_menu(g, 10, 3);
  in_record_order(r);
    auto& m = r.employees[4];
    m.talent_1 = c.c;
    m.action = 3;
    // Two in stock, so that exactly one being used up can be told from the stock being emptied,
    // also when a talent is given to its own holder.
    stock(r, c.g, 2);
    // A result made by recipe starts unseen. When the result is the given talent itself it has to
    // stay seen, because the line above has just stocked it for picking from the list.
    r.talent_list[static_cast<std::size_t>(c.ends_with)].yn = c.ends_with == c.g ? 1 : 0;
    // Cleared so that a set flag at the end can only come from this gift.
    r.talent_list[static_cast<std::size_t>(c.ends_with)].know = 0;
    open_entry(g, "da05");
    touch_left(g, "emp[4]");
    ASSERT_EQ(r.phase_num_2, 552);
    touch_talent(g, c.g);
    EXPECT_EQ(r.message_text2->text(), r.text_ok_not + "  " + r.text_need_1_dp);
    g.touch("btn_ok_mc3");
    ASSERT_EQ(r.sum_row_cells.size(), 2u);
    EXPECT_EQ(r.sum_row_cells[0]->text(), m.namee);
    EXPECT_EQ(r.sum_row_cells[1]->text(), r.get_talent_text(c.c));
    // Saved before the wait with nothing changed: a reload has given nothing.
    auto again = phase_test::opened_again(g);
    again->rt.advance(2000);
    EXPECT_EQ(again->root->employees[4].talent_1, c.c);
    EXPECT_EQ(dp(*again->root), 3);
    EXPECT_EQ(stock_of(*again->root, c.g), 2);

    // The roll is fed after the reload check, since the outcome is settled during the wait and not
    // by the button.
    r.random.give_rolls({c.roll});
    g.rt.advance(1500);
    EXPECT_EQ(m.talent_1, c.ends_with);
    EXPECT_EQ(m.action, 3);
    EXPECT_EQ(stock_of(r, c.g), 1);
    // A self-give is left out, since one of the two in stock remains there. In the other cases the
    // replaced talent does not return to the stock.
    if (c.c != c.g && c.c > 0) EXPECT_EQ(stock_of(r, c.c), 0);  // the former talent is gone
    EXPECT_EQ(dp(r), 2);
    const auto& t = r.talent_list[static_cast<std::size_t>(c.ends_with)];
    EXPECT_EQ(t.know == 1, c.marked);
    EXPECT_EQ(r.sum_row_cells[1]->text(), r.get_talent_text(c.ends_with));
    EXPECT_EQ(r.btn_ok_mc1->x(), 570);
    EXPECT_EQ(phase_test::on_disk(g)["employees"][4]["talent_1"], c.ends_with);
    g.touch("btn_ok_mc1");
    EXPECT_EQ(r.phase_num_2, 500);
  }
}

TEST(TalentGiving, NoDpShowsSt00WithTheBoxKeptAndCancelLeadsBackToTheTalentList) {
  game_fixture g;
  auto& r = at_menu(g, 10, 0);
  in_record_order(r);
  stock(r, 41, 1);
  open_entry(g, "da05");
  touch_left(g, "emp[4]");
  touch_talent(g, 41);
  g.touch("btn_ok_mc3");
  // The lack of DP is found only at the confirmation. The box keeps its handler and the timer
  // stays stopped, so the player can still cancel.
  EXPECT_EQ(r.hint_text->text(), r.text_need_1_dp);
  r.remove_message();
  EXPECT_TRUE(r.btn_ok_mc3->bound(event_kind::tap, "talent_give_ok"));
  EXPECT_FALSE(r.timer15->running());
  g.touch("btn_cancel_mc0");
  // Cancelling goes back one step at a time: from the box to the talent list (552), then from
  // there to the staff list (551).
  EXPECT_EQ(r.phase_num_2, 552);
  EXPECT_EQ(r.board_row_handler, "talent_give_act_2");
  EXPECT_TRUE(r.btn_cancel_mc1->bound(event_kind::tap, "cancel_choose_talent"));
  g.touch("btn_cancel_mc1");
  EXPECT_EQ(r.phase_num_2, 551);
  EXPECT_EQ(r.board_row_handler, "talent_give_act");
  EXPECT_EQ(stock_of(r, 41), 1);
}

TEST(TalentExtraction, OnlyRowsWithATalentAnswerAndTheTalentGoesToTheStock) {
  game_fixture g;
  auto& r = at_menu(g, 10, 5);
  in_record_order(r);
  // Staff 5 without a talent is the row that must not answer: touching it may not open the box.
  r.employees[5].talent_1 = 0;
  auto& m = r.employees[4];
  m.talent_1 = 41;
  m.action = 4;
  // The stock of 41 is not set up by this test, so the gain is measured against what was there.
  const double before = stock_of(r, 41);
  open_entry(g, "da06");
  ASSERT_EQ(r.phase_num_2, 561);
  touch_left(g, "emp[5]");
  EXPECT_NE(r.message_box_mc4->parent(), r.sp_a5.get());
  const int ok = effects_played(g, "ok_mp3");
  touch_left(g, "emp[4]");
  EXPECT_EQ(r.message_text2->text(), r.text_extract_dsc);
  EXPECT_EQ(effects_played(g, "ok_mp3"), ok);  // no sound on the pick
  g.touch("btn_ok_mc3");
  EXPECT_EQ(effects_played(g, "happen_mp3"), 1);
  EXPECT_EQ(stock_of(r, 41), before + 1);
  EXPECT_EQ(m.talent_1, 0);
  EXPECT_EQ(m.action, 4);
  EXPECT_EQ(phase_test::on_disk(g)["employees"][4]["talent_1"], 0);
  EXPECT_EQ(r.phase_num_2, 561);
  // After the extraction the same staff list is live again, ready for another pick without going
  // through the menu.
  EXPECT_EQ(r.board_row_handler, "talent_extract_act");
  EXPECT_FALSE(r.btn_ok_mc3->parent());
}

}  // namespace
