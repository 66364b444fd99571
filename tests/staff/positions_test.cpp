// Positions on screen: the holders and covers, the appointment list's dimmed
// rows, the check with its price and refusals, and what a holder gains and
// the holder it replaces loses.
#include <gtest/gtest.h>

#include "flow/phase_test_support.hpp"
#include "staff/phase_five_support.hpp"
#include "support/staff_records.hpp"

namespace {

using namespace five_test;
using platform::event_kind;

// One character but three bytes in UTF-8, so taking it off a name has to remove all three.
const std::string star = "\u2605";

// The menu with posts up to `open` open and DP and DC given; the positions screen opened.
game_root& at_positions(game_fixture& g, double open, double dp = 5, double dc = 200000) {
  auto& r = at_menu(g, 10, dp);
  // Record order makes row n of the first page staff n, which `appoint` and the tests below depend
  // on.
  in_record_order(r);
  r.appoint_open_yn = open;
  pair_set(r.devilcoin_num_a, r.devilcoin_num_b, dc, 100);
  // at_menu has already built a menu with the old settings. Its nodes are cleared first, so the
  // touch on da07 meets an entry of the menu built with the posts open.
  r.sp_a3->remove_all_children();
  r.phase_five_1();
  g.touch("da07");
  if (r.sp_hint) r.remove_message();
  return r;
}

using test_support::dc;

// Appoints the staff member of row `row` to `post` through the screen.
void appoint(game_fixture& g, int post, int row) {
  // The name holds a single digit after the 0, so this works for posts up to 9.
  g.touch("position0" + std::to_string(post));
  touch_left(g, "emp[" + std::to_string(row) + "]");
  g.touch("appoint_ok_mc");
}

TEST(Positions, TheScreenShowsHoldersVacantPostsAndClosedCoversThatIgnoreTouches) {
  game_fixture g;
  auto& r = at_positions(g, 5);
  ASSERT_EQ(r.phase_num_2, 533);
  EXPECT_EQ(r.position_who_text1->text(), r.employees[1].namee);
  EXPECT_EQ(r.position_what_text4->text(), r.name_four_king);
  EXPECT_EQ(r.position_who_text5->text(), "---");
  // With posts open up to 5, covers 4 and 5 have the open look and 6 and 7 the closed one; `post -
  // 4` maps a post to its place here.
  const char* looks[] = {"wood_pan_block_pic12_cover0", "wood_pan_block_pic12_cover0", "wood_pan_block_pic12_cover1",
                         "wood_pan_block_pic12_cover1"};
  for (int post = 4; post <= 7; ++post)
    EXPECT_EQ(r.position_covers[static_cast<std::size_t>(post)]->asset(), looks[post - 4]) << post;
  const int ok = effects_played(g, "ok_mp3");
  g.touch("position06");
  EXPECT_EQ(effects_played(g, "ok_mp3"), ok + 1);  // the sound, a closed post too
  // The closed post still has its handler and the screen has not moved on. The size is checked
  // first so that index 6 exists.
  EXPECT_TRUE(r.position_covers.size() == 8 && r.position_covers[6]->bound(event_kind::tap, "position_set_act"));
  g.touch("position05");
  EXPECT_EQ(r.now_position, 5);
  EXPECT_EQ(r.board_row_handler, "employees_appoint_act");
  EXPECT_TRUE(r.btn_cancel_mc1->bound(event_kind::tap, "employees_appoint_cancel"));
  // CANCEL goes back one step at a time: from the list to the positions screen, and with the
  // second touch to the menu.
  g.touch("btn_cancel_mc1");
  EXPECT_EQ(r.position_who_text5->text(), "---");
  g.touch("btn_cancel_mc1");
  EXPECT_EQ(r.phase_num_2, 500);
}

TEST(Positions, ExactlyOneDpAndFiftyThousandDcLeaveZeroAndTheHolderGainsTheBonusAndTheStar) {
  game_fixture g;
  // Exactly the price of one appointment, 1 DP and 50000 DC, so a test for "more than" instead of
  // "at least" would fail here.
  auto& r = at_positions(g, 5, 1, 50000);
  auto& m = r.employees[4];
  // Base and current values start equal, so a bonus that reached just one of them would show.
  m.org_abi_1 = m.abi_1 = 90;
  m.org_abi_2 = m.abi_2 = 5;
  // `m` is a live reference into the staff list; the copy keeps the values from before the
  // appointment.
  const auto before = m;
  const int happen = effects_played(g, "happen_mp3");
  g.touch("position04");
  touch_left(g, "emp[4]");
  ASSERT_TRUE(r.sp_appoint);
  EXPECT_EQ(r.sp_appoint->parent(), r.shared_from_this().get());
  g.touch("appoint_ok_mc");
  EXPECT_EQ(dp(r), 0);
  EXPECT_EQ(dc(r), 0);
  EXPECT_EQ(effects_played(g, "happen_mp3"), happen + 1);
  // The post adds 20 to both abilities: 90 becomes 110, not held at 100, and 5 becomes 25.
  EXPECT_EQ(m.abi_1, 110);
  EXPECT_EQ(m.org_abi_1, 110);
  EXPECT_EQ(m.abi_2, 25);
  EXPECT_EQ(m.org_find_rate, before.org_find_rate + 5);
  EXPECT_EQ(m.anti_kill_rate, before.anti_kill_rate + 100);
  EXPECT_EQ(m.now_position, 4);
  EXPECT_EQ(m.namee, star + before.namee);
  EXPECT_EQ(r.position_who_arr[4], 4);
  EXPECT_EQ(r.position_who_text4->text(), m.namee);
  EXPECT_EQ(phase_test::on_disk(g)["employees"][4]["namee"], m.namee);

  // Replaced: fighting 25 - 40 stops at 0; chances and name as before the appointment.
  pair_set(r.devilpower_num_a, r.devilpower_num_b, 1, 0);
  // The first appointment used up both balances, so the second one has to be paid for again.
  pair_set(r.devilcoin_num_a, r.devilcoin_num_b, 50000, 100);
  appoint(g, 4, 5);
  // Losing a post costs 40 where gaining it gave 20. 25 - 40 would be -15 and stops at 0, while
  // 110 - 40 = 70 leaves the base 20 under its first value of 90.
  EXPECT_EQ(m.abi_2, 0);
  EXPECT_EQ(m.org_abi_1, 70);
  EXPECT_EQ(m.org_find_rate, before.org_find_rate);
  EXPECT_EQ(m.kill_rate, before.kill_rate);
  EXPECT_EQ(m.org_anti_kill_rate, before.org_anti_kill_rate);
  EXPECT_EQ(m.namee, before.namee);
  EXPECT_EQ(m.now_position, 0);
  EXPECT_EQ(r.position_who_arr[4], 5);
}

TEST(Positions, TheStarGoesBeforeANameAtTheTypedBoundAndComesOffAsOneCharacter) {
  game_fixture g;
  auto& r = at_positions(g, 5);
  // The name is 3 + 15 = 18 bytes long. With the star it has 17 characters, one over the typing
  // limit, and must still be stored uncut.
  const std::string longest = "\u9b54ABCDEFGHIJKLMNO";  // 16 characters, the first of three bytes
  r.employees[4].namee = longest;
  appoint(g, 4, 4);
  EXPECT_EQ(r.employees[4].namee, star + longest);
  appoint(g, 4, 5);
  // Appointing staff 5 replaces staff 4; the three-byte character behind the star has to come
  // through whole.
  EXPECT_EQ(r.employees[4].namee, longest);
}

TEST(Positions, AReplacedHeroLosesBelowItsRaceAndKeepsItsName) {
  game_fixture g;
  auto& r = at_menu(g, 10, 5);
  in_record_order(r);
  auto& hero = r.employees[9];
  // A holder without the star, so removal must look for it first and not simply cut the front of
  // the name.
  hero.namee = "Hero";
  hero.now_position = 4;
  hero.org_abi_1 = hero.abi_1 = 30;
  hero.org_hide_rate = hero.hide_rate = 5;
  hero.org_anti_kill_rate = hero.anti_kill_rate = 0;
  r.position_who_arr[4] = 9;
  r.appoint_open_yn = 4;
  pair_set(r.devilcoin_num_a, r.devilcoin_num_b, 100000, 100);
  g.touch("da07");
  r.remove_message();
  EXPECT_EQ(r.position_who_text4->text(), "Hero");
  appoint(g, 4, 4);
  EXPECT_EQ(hero.namee, "Hero");
  EXPECT_EQ(hero.abi_1, 0);
  EXPECT_EQ(hero.org_hide_rate, 0);
  // This chance has no floor: 0 - 100 = -100, while fighting (30 - 40) and hiding stop at 0.
  EXPECT_EQ(hero.anti_kill_rate, -100);
  EXPECT_EQ(hero.now_position, 0);
}

TEST(Positions, ASavedHolderThatDoesNotHoldThePostCountsAsVacant) {
  game_fixture g;
  auto& r = at_menu(g, 10, 5);
  in_record_order(r);
  // The array names staff 6, but that record's now_position is not 4. The two disagree, so the
  // post is shown as vacant and can be filled.
  r.position_who_arr[4] = 6;  // staff 6 holds nothing
  r.appoint_open_yn = 4;
  pair_set(r.devilcoin_num_a, r.devilcoin_num_b, 100000, 100);
  const auto six = r.employees[6];
  g.touch("da07");
  r.remove_message();
  EXPECT_EQ(r.position_who_text4->text(), "---");
  appoint(g, 4, 4);
  // Nobody is replaced, so staff 6 does not pay the 40 points a real holder would lose.
  EXPECT_EQ(r.employees[6].abi_1, six.abi_1);
  EXPECT_EQ(r.employees[6].namee, six.namee);
  EXPECT_EQ(r.position_who_arr[4], 4);
}

TEST(Positions, LeadersAndHoldersAreDimmedAndTheCheckNamesTheLackOfDpFirst) {
  game_fixture g;
  auto& r = at_positions(g, 7, 0, 0);
  // Set before position06 is touched, since that touch builds the list whose rows are dimmed.
  r.employees[5].now_position = 5;
  r.position_who_arr[5] = 5;
  g.touch("position06");
  // Rows 1 and 3 are leaders and row 5 the holder just set. Their covers carry no handler, so a
  // touch cannot choose them.
  for (int row : {1, 3, 5}) {
    const auto cover = r.wood_pan_cover_mc_arr[static_cast<std::size_t>(row)];
    EXPECT_EQ(cover->asset(), "wood_pan_cover_pic1") << row;
    EXPECT_FALSE(cover->bound(event_kind::tap, "employees_appoint_act")) << row;
  }
  const int sounds = static_cast<int>(g.be.sounds.size());
  touch_left(g, "emp[4]");
  ASSERT_TRUE(r.sp_appoint);
  EXPECT_EQ(static_cast<int>(g.be.sounds.size()), sounds);  // silent
  EXPECT_EQ(r.wood_pan_red_mc0->parent(), r.sp_a3.get());
  // Both balances are 0 here and the message names DP; with 1 DP given below, the same touch names
  // DC.
  g.touch("appoint_ok_mc");
  EXPECT_EQ(r.hint_text->text(), r.dp_is_not_enough);
  r.remove_message();
  pair_set(r.devilpower_num_a, r.devilpower_num_b, 1, 0);
  g.touch("appoint_ok_mc");
  EXPECT_EQ(r.hint_text->text(), r.dc_is_not_enough);
  r.remove_message();
  // A refusal leaves the check open, which is why appoint_ok_mc could be touched twice without
  // choosing the row again.
  ASSERT_TRUE(r.sp_appoint);
  EXPECT_EQ(r.employees[4].now_position, 0);
  g.touch("appoint_no_mc");
  EXPECT_FALSE(r.sp_appoint);
  EXPECT_NE(r.wood_pan_red_mc0->parent(), r.sp_a3.get());
  EXPECT_EQ(r.board_row_handler, "employees_appoint_act");
  // The DP given for the second try is still there: neither the refusal nor the "no" spends it.
  EXPECT_EQ(dp(r), 1);
}

}  // namespace
