/*
 * Checks the weekly mining draw, first its rules as plain functions and then the whole course on a
 * simulated clock. The deal lays 35 cards and fills poke_content_kind and poke_content_arr3; a tap
 * picks one, the payment comes one second later, the other cards are then turned over and the
 * command phase takes over. The tests move the clock by exact amounts and read the saved state in
 * between, because what is on disk at each point decides whether a reopened game deals again or
 * keeps its reward.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/talent_codes.hpp"
#include "core/value_pair.hpp"
#include "economy/mining.hpp"
#include "flow/phase_test_support.hpp"
#include "support/staff_records.hpp"

using namespace phase_test;

namespace {

// The game at the first tick of phase 1: the cards are dealt.
void dealt(game_fixture& g) {
  ready(g);
  open(*g.root, 1, 100);
  forget_city_count(*g.root);
  g.rt.advance(2000);
}

// Gives null when there is no child of that name or it is not a clip, so a caller that cannot be
// sure of the deal has to test the result.
std::shared_ptr<platform::clip> card(const game_root& r, int k) {
  return std::dynamic_pointer_cast<platform::clip>(r.sp_a3->child_by_name(mining::card_name(k)));
}

// Makes card k of the deal a card of that kind and value.
void set_card(game_root& r, int k, double kind, double value) {
  r.poke_content_kind[k] = kind;
  r.poke_content_arr3[k] = value;
}

int face_up_cards(const game_root& r) {
  int n = 0;
  for (int k = 1; k <= mining::card_count; ++k) {
    auto c = card(r, k);
    // A card counts as turned only with the front picture and both of its children on it; a
    // changed picture alone is not enough.
    if (c && c->asset() == "poke_cover_pic1" && c->num_children() == 2) ++n;
  }
  return n;
}

}  // namespace

// Columns are 160 apart and rows 60: card 35 is in the fifth column of the seventh row, at x = 5 +
// 4 x 160 = 645 and y = 50 + 6 x 60 = 410. A name reads back only with two digits from 01 to 35;
// anything else gives 0, which is no card.
TEST(MiningRules, CardsLieInSevenRowsOfFiveAndTheirNamesReadBack) {
  EXPECT_EQ(mining::card_place(1).x, 5);
  EXPECT_EQ(mining::card_place(1).y, 50);
  EXPECT_EQ(mining::card_place(5).x, 645);
  EXPECT_EQ(mining::card_place(6).x, 5);
  EXPECT_EQ(mining::card_place(6).y, 110);
  EXPECT_EQ(mining::card_place(35).x, 645);
  EXPECT_EQ(mining::card_place(35).y, 410);
  EXPECT_EQ(mining::card_name(7), "pokec07");
  EXPECT_EQ(mining::card_number("pokec07"), 7);
  EXPECT_EQ(mining::card_number("pokec35"), 35);
  for (const char* other : {"pokec00", "pokec36", "pokec7", "pokecx1", "emp[1]"}) {
    EXPECT_EQ(mining::card_number(other), 0) << other;
  }
}

TEST(MiningRules, TheDpThresholdRisesWithTheFirstConqueredCityAndTheTalent) {
  struct row {
    double own_cities, d, roll;
    bool dp;
  };
  // The threshold is 2, plus 1 as soon as there is a conquered city, plus D. Five cities with D 2
  // give 2 + 1 + 2 = 5, so further cities add nothing.
  const row rows[] = {
      {0, 0, 2, true}, {0, 0, 3, false}, {1, 0, 3, true}, {1, 0, 4, false},
      {5, 2, 5, true}, {5, 2, 6, false}, {0, 2, 4, true}, {0, 2, 5, false},
  };
  for (const auto& c : rows) {
    EXPECT_EQ(c.roll <= mining::dp_threshold(c.own_cities, c.d), c.dp)
        << c.own_cities << " cities, D " << c.d << ", roll " << c.roll;
  }
}

TEST(MiningRules, RollsAndDcValuesRoundUpAfterTheFactorIsFormed) {
  // With no mining the second roll is 1 to 100.
  EXPECT_EQ(mining::roll(0.0, 100), 1);
  EXPECT_EQ(mining::roll(0.001, 100), 1);
  EXPECT_EQ(mining::roll(0.999999, 100), 100);
  EXPECT_EQ(mining::roll(0.5, 100 + 25 * 10), 175);
  // The order of the arithmetic decides the payout: 50 x 1.1 is slightly more than 55 in doubles
  // and rounds up to 56, while 50 x 110 / 100 would give 55.
  EXPECT_EQ(mining::dc_value(50, 10), 56);   // 50 x 1.1 comes out just above 55
  EXPECT_EQ(mining::dc_value(225, 8), 244);  // 225 x 1.08 likewise above 243
  EXPECT_EQ(mining::dc_value(77, 0), 77);
}

TEST(MiningRules, DcBonusesAddUpAndTheDpChanceTakesTheLargest) {
  std::vector<varden_talent> talents(5);
  auto passive = [&](int no, double effect, double m) {
    talents[no].no = no;
    talents[no].sortt_1 = talent_category::passive;
    talents[no].sortt_3 = effect;
    talents[no].sortt_6 = m;
  };
  passive(1, passive_effect::mining_dc, 8);
  passive(2, passive_effect::mining_dc, 5);
  passive(3, passive_effect::mining_dp, 2);
  passive(4, passive_effect::mining_dp, 1);
  std::vector<varden_monster> staff(7);
  // Indexed by staff number, with entry 0 unused. Member 5 holds the same DC talent as member 1
  // but belongs to the enemy; counting it would make the sum 21 instead of 8 + 5 = 13.
  const double held[] = {0, 1, 2, 3, 4, 1, 3};
  for (int i = 1; i <= 6; ++i) {
    staff[i].no = i;
    staff[i].talent_1 = held[i];
    staff[i].who = 1;
  }
  staff[5].who = 2;  // an enemy's talent counts for nothing
  staff[6].who = 0;
  // Entry 0 is a placeholder and the list is read from 1. The last number, 99, has no record in
  // the staff vector and must be passed over, not used as an index.
  const std::vector<double> list{unset_entry, 1, 2, 3, 4, 5, 6, 99};
  const auto b = mining::staff_bonuses(staff, list, 7, talents);
  EXPECT_EQ(b.dc_percent, 13);
  EXPECT_EQ(b.dp_points, 2);
  // With a count of 0 nothing is read, although the list still holds numbers.
  const auto none = mining::staff_bonuses(staff, list, 0, talents);
  EXPECT_EQ(none.dc_percent, 0);
  EXPECT_EQ(none.dp_points, 0);
}

TEST(MiningDraw, TheDealLaysThirtyFiveFaceDownCardsWithValuesOfTheirKind) {
  game_fixture g;
  dealt(g);
  auto& r = *g.root;
  EXPECT_TRUE(story_asked(r));  // when the mining step begins
  EXPECT_EQ(r.own_city_num, 0);
  for (int k = 1; k <= mining::card_count; ++k) {
    auto c = card(r, k);
    ASSERT_TRUE(c) << k;
    EXPECT_EQ(c->asset(), "poke_cover_pic0");
    EXPECT_EQ(c->x(), mining::card_place(k).x);
    EXPECT_EQ(c->y(), mining::card_place(k).y);
    EXPECT_TRUE(c->bound(platform::event_kind::tap, "phase_one_2"));
    const double kind = r.poke_content_kind[k];
    const double value = r.poke_content_arr3[k];
    if (kind == mining::dp_card) {
      EXPECT_EQ(value, 1);
      EXPECT_EQ(r.poke_content_arr1[k]->asset(), "devil_power_pic0_40");
      EXPECT_EQ(r.poke_content_arr2[k]->text(), "1");
    } else {
      EXPECT_EQ(kind, mining::dc_card);
      EXPECT_GE(value, 1);
      // The upper limit grows by 25 for each point of the castle's mining: with a mining of 1 it
      // is 125.
      EXPECT_LE(value, 100 + 25 * pair_value(r.po_mini_a[0], r.po_mini_b[0]));
      EXPECT_EQ(r.poke_content_arr1[k]->asset(), "devilcoin_pic0_50");
      EXPECT_EQ(r.poke_content_arr2[k]->text(), std::to_string(static_cast<int>(value)));
    }
  }
  EXPECT_EQ(r.sp_a3->child_by_name("land_mc0")->parent(), r.sp_a3.get());
}

TEST(MiningDraw, TheTapSavesThePaymentSavesAtOnceAndTheHandOverFollowsEightSecondsLater) {
  game_fixture g;
  dealt(g);
  auto& r = *g.root;
  // A fixed value makes the payment predictable; the deal itself is random.
  set_card(r, 12, mining::dc_card, 70);
  const double dc = test_support::dc(r), dp = test_support::dp(r);

  g.touch("pokec12");
  EXPECT_EQ(r.c_c, 12);
  // The tap alone leaves the save at phase 1, step 100, so the move to phase 2 belongs to the
  // payment.
  json saved = on_disk(g);
  EXPECT_EQ(saved["phase_num"], 1);
  EXPECT_EQ(saved["phase_num_2"], 100);
  // The tap is taken off all the cards, not just the chosen one, which is why the second touch
  // below cannot change c_c.
  for (int k = 1; k <= mining::card_count; ++k) {
    EXPECT_FALSE(card(r, k)->bound(platform::event_kind::tap, "phase_one_2")) << k;
  }
  g.touch("pokec03");  // a second tap does nothing
  EXPECT_EQ(r.c_c, 12);

  // One millisecond short of the payment nothing has been paid yet.
  g.rt.advance(999);
  EXPECT_EQ(test_support::dc(r), dc);
  g.rt.advance(1);
  EXPECT_EQ(test_support::dc(r), dc + 70);
  EXPECT_EQ(test_support::dp(r), dp);
  EXPECT_FALSE(r.timer10->running());
  EXPECT_FALSE(r.timer10->bound("phase_one_3"));
  // The reward and the new phase are on disk together. If the phase were saved without the coins,
  // a game closed here would lose them; if the coins came without the phase, it could deal again.
  saved = on_disk(g);
  EXPECT_EQ(saved["phase_num"], 2);
  EXPECT_EQ(saved["phase_num_2"], 200);
  EXPECT_EQ(saved["backup2"], 2);
  EXPECT_EQ(pair_value(saved["devilcoin_num_a"].get<double>(), saved["devilcoin_num_b"].get<double>()), dc + 70);
  // Only the chosen card is turned at the payment; the other 34 follow within the next four
  // seconds.
  EXPECT_EQ(face_up_cards(r), 1);
  EXPECT_EQ(card(r, 12)->asset(), "poke_cover_pic1");
  EXPECT_EQ(r.poke_cover_mc_red->parent(), r.sp_a3.get());
  EXPECT_EQ(r.poke_cover_mc_red->x(), card(r, 12)->x());

  g.rt.advance(4000);
  EXPECT_EQ(face_up_cards(r), 35);
  EXPECT_EQ(r.poke_cover_mc_red->parent(), r.sp_a3.get());
  EXPECT_FALSE(r.timer40->bound("phase_one_4"));
  // The saved phase is already 2, but the screen still shows the cards until the hand-over.
  EXPECT_NE(r.phase_bar_text0->text(), "Command Phase");

  const int flushes = r.savedata.flush_count();
  // 1000 + 4000 + 3000 ms bring the clock to eight seconds after the tap.
  g.rt.advance(3000);
  EXPECT_EQ(r.phase_num, 2);
  EXPECT_EQ(r.phase_num_2, 200);
  EXPECT_EQ(r.phase_bar_text0->text(), "Command Phase");
  EXPECT_EQ(r.phase_bar_mc->parent(), r.sp_a10.get());
  EXPECT_TRUE(tool_bar_shown(r));
  EXPECT_EQ(r.sp_a3->num_children(), 0u);
  EXPECT_FALSE(r.timer30->bound("phase_one_5"));
  EXPECT_EQ(r.savedata.flush_count(), flushes + 2);  // the hand-over and the driver
  // The hand-over must not pay a second time.
  EXPECT_EQ(test_support::dc(r), dc + 70);
  // One hand-over: the driver's own pause is all that runs from here.
  forget_city_count(r);
  g.rt.advance(2000);
  EXPECT_TRUE(command_board_shown(r));
  // The story is asked again by the command board.
  EXPECT_TRUE(story_asked(r));
}

TEST(MiningDraw, EveryCardCapsDcAndADpCardPaysOneDpWithoutLimit) {
  game_fixture g;
  dealt(g);
  auto& r = *g.root;
  // Starts DC above its limit. The DP card pays no DC, yet DC is still cut: the halves 100 and
  // -9999899 checked below lie 9,999,999 apart.
  pair_set(r.devilcoin_num_a, r.devilcoin_num_b, 10020000, 100);
  pair_set(r.devilpower_num_a, r.devilpower_num_b, 5000, 0);
  set_card(r, 1, mining::dp_card, 1);
  g.touch("pokec01");
  g.rt.advance(1000);
  EXPECT_EQ(r.devilcoin_num_a, 100);
  EXPECT_EQ(r.devilcoin_num_b, -9999899);
  EXPECT_EQ(test_support::dp(r), 5001);
}

TEST(MiningDraw, AGameClosedAfterThePaymentOpensTheCommandPhaseWithTheRewardAndNoSecondDeal) {
  game_fixture g;
  dealt(g);
  auto& r = *g.root;
  set_card(r, 2, mining::dc_card, 55);
  const double dc = test_support::dc(r);
  g.touch("pokec02");
  g.rt.advance(1000);
  // Taken after the payment and before the hand-over, the stretch in which the reward is saved but
  // the cards are still on screen.
  const json closed = dump_saved_state(r);

  auto again = opened_again(g);
  auto& a = *again->root;
  EXPECT_EQ(dump_saved_state(a), closed);
  EXPECT_EQ(test_support::dc(a), dc + 55);
  forget_city_count(a);
  again->rt.advance(2000);
  EXPECT_TRUE(command_board_shown(a));
  EXPECT_TRUE(story_asked(a));
  EXPECT_EQ(a.sp_a3->child_by_name("pokec01"), nullptr);
  // The same week shows that reopening did not run the week start again.
  EXPECT_EQ(a.week_num, r.week_num);
}

TEST(MiningDraw, TheAnnouncementShowsOnlyForAnOldSaveAfterTheFirstWeekAndTheVersionIsStamped) {
  struct row {
    double week, version;
    bool announced;
  };
  // The rows put the limit between 1.38 and 1.39: week 2 with 1.38 announces and week 5 with 1.39
  // does not. Week 1 stays silent even with an old version.
  const row rows[] = {{2, 1.38, true}, {1, 1.38, false}, {5, 1.39, false}, {5, 1.0, true}, {9, 1.56, false}};
  for (const auto& c : rows) {
    SCOPED_TRACE(std::to_string(c.week) + " " + std::to_string(c.version));
    game_fixture g;
    ready(g);
    auto& r = *g.root;
    r.week_num = c.week - 1;  // the week start adds one
    r.version_num = c.version;
    open(r, 1, 100);
    g.rt.advance(2000);
    EXPECT_EQ(r.child_by_name("sp_ann") != nullptr, c.announced);
    // Holds for the silent rows too: the stamp does not depend on the announcement being shown,
    // and it reaches the disk, so the next start sees 1.56.
    EXPECT_EQ(r.version_num, 1.56);
    EXPECT_EQ(on_disk(g)["version_num"], 1.56);
  }
}
