/*
 * Drives the in-game menu by touches, from the button that opens it through its shop, help, volume
 * and website pages, and checks what is on screen, in the sound log, in memory and on disk. A test
 * brings a fresh fixture to one of three screens, opens the menu and works through the touches in
 * order, since a page's buttons can only be touched once that page is open. Sounds and saves are
 * checked as differences: the log size or flush count is read just before a touch and compared
 * after it. The helpers at the top turn the menu column and the top bar into plain values that
 * compare with ==.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/value_pair.hpp"
#include "core/web_addresses.hpp"
#include "flow/phase_test_support.hpp"
#include "support/staff_records.hpp"

using namespace phase_test;

namespace {

// The index in `readme` of the entry that at_screen sets to 1.
constexpr std::size_t map_hint_seen = 18;

using test_support::dc;
using test_support::dp;

// Plays of a sound since entry `from` of the sound log.
int plays(const game_fixture& g, const std::string& asset, std::size_t from = 0) {
  // Callers pass the log's size read just before a touch as `from`, so that earlier sounds, such
  // as those of opening the menu, are not counted. With `from` equal to the size the loop does not
  // run and the count is 0.
  int n = 0;
  for (std::size_t i = from; i < g.be.sounds.size(); ++i)
    n += g.be.sounds[i].op == "play" && g.be.sounds[i].asset == asset;
  return n;
}

// Any code other than 200 and 400 gives phase 5, so 500 needs no case of its own.
double phase_of(double code) { return code == 200 ? 2 : code == 400 ? 4 : 5; }

// The command board (200), the orders menu (400) or the phase-five menu
// (500), opened by the driver; the map's first-time hint already seen.
void at_screen(game_fixture& g, double code, double game_end = 0) {
  // The hint entry and game_end are set before the screen opens, because the menu's column depends
  // on game_end when it is shown. The 2000 of game time at the end passes before a test makes its
  // first touch.
  ready(g);
  g.root->readme[map_hint_seen] = 1;
  g.root->game_end = game_end;
  open(*g.root, phase_of(code), code);
  g.rt.advance(2000);
}

// The names of the menu's entries shown, top to bottom.
std::vector<std::string> column_of(const game_root& r) {
  // An empty result means either no menu at all or a menu whose column has given way to a page;
  // tests that must tell the two apart also look at sp_menu. Each call also checks that the
  // entries stand at x 675. The pairs sort by y first, which gives the order from top to bottom
  // whatever the order of the children.
  std::vector<std::pair<double, std::string>> found;
  if (r.sp_menu)
    for (const auto& c : r.sp_menu->children())
      if (c->name().rfind("menu_block_", 0) == 0) {
        EXPECT_EQ(c->x(), 675) << c->name();
        found.emplace_back(c->y(), c->name());
      }
  std::sort(found.begin(), found.end());
  std::vector<std::string> names;
  for (const auto& [y, name] : found) names.push_back(name);
  return names;
}

// The order matters: column_of returns names from top to bottom and the tests compare whole lists.
const std::vector<std::string> four_entries = {"menu_block_shop_mc0", "menu_block_dsc_mc0", "menu_block_music_mc0",
                                               "menu_block_website_mc0"};

// Works on a copy, so four_entries keeps its four names; the restart entry is expected last.
std::vector<std::string> five_entries() {
  auto v = four_entries;
  v.push_back("menu_block_restart_mc0");
  return v;
}

// Which tool buttons stand on the top bar and answer.
struct tool_buttons {
  // The defaulted comparison covers all four flags, so a test can keep the bar's state from before
  // the menu and compare it whole afterwards.
  bool map, staff, end, menu;
  bool operator==(const tool_buttons&) const = default;
};

tool_buttons tool_buttons_of(const game_root& r) {
  using platform::event_kind;
  // A flag is true only if the button is shown under sp_a10 and its handler is bound under that
  // exact key and event kind. A button that is visible but unbound counts as absent. Map and menu
  // answer the press, staff and end the tap, so asking for the wrong kind would give false.
  return {shown_on(*r.sp_a10, r.btn_map_mc0) && r.btn_map_mc0->bound(event_kind::press, "map_act"),
          shown_on(*r.sp_a10, r.btn_staff_mc0) && r.btn_staff_mc0->bound(event_kind::tap, "staff_act"),
          shown_on(*r.sp_a10, r.btn_end_mc0) && r.btn_end_mc0->bound(event_kind::tap, "end_phase"),
          shown_on(*r.sp_a10, r.btn_menu_mc0) && r.btn_menu_mc0->bound(event_kind::press, "system_act")};
}

// Goes by stage position and not by name, so the event reaches whatever lies on top at that point.
// That is what the test of the cover needs.
void tap_at(game_fixture& g, double x, double y) {
  g.rt.pointer_down(x, y);
  g.rt.pointer_up(x, y);
}

}  // namespace

// ---- The menu ----------------------------------------------------------------

TEST(SystemMenu, TheColumnHoldsFourEntriesBeforeTheEndingAndFiveAfterItTestedAtEachShowing) {
  for (double end : {0.0, 1.0}) {
    SCOPED_TRACE(end);
    game_fixture g;
    at_screen(g, 200, end);
    auto& r = *g.root;
    g.touch("btn_menu_mc0");
    EXPECT_EQ(column_of(r), end == 1 ? five_entries() : four_entries);
    // Each entry under the one before, the first below MENU.
    double last = 35;
    // Starting from 35, each entry must stand at least 42 below the one before: with the first at
    // 40, the second may not be above 82.
    for (const auto& name : column_of(r)) {
      const auto n = r.sp_menu->child_by_name(name);
      EXPECT_GE(n->y(), last) << name;
      last = n->y() + 42;
    }
    // The test is made again at every showing of the column.
    g.touch("menu_block_dsc_mc0");
    // The flag is turned over while the help page hides the column. Starting at 0 it becomes 1,
    // and the column that OK brings back must have five entries, so a list remembered from the
    // first opening would fail here.
    r.game_end = 1 - end;
    g.touch("menu_btn_ok_mc0");
    EXPECT_EQ(column_of(r), end == 1 ? four_entries : five_entries());
  }
}

TEST(SystemMenu, ReturnStandsWhereMenuWasAndGivesBackTheButtonsOfTheScreen) {
  for (double code : {200.0, 400.0, 500.0}) {
    SCOPED_TRACE(code);
    game_fixture g;
    at_screen(g, code);
    auto& r = *g.root;
    // Taken before the menu opens, as the state that closing it must restore.
    const tool_buttons before = tool_buttons_of(r);
    // The inequality says that exactly one of the map and staff buttons stands on each of these
    // screens.
    EXPECT_TRUE(before.end && before.menu && (before.map != before.staff));
    const double mx = r.btn_menu_mc0->x(), my = r.btn_menu_mc0->y();
    g.touch("btn_menu_mc0");
    ASSERT_TRUE(r.sp_menu);
    EXPECT_EQ(r.sp_menu->parent(), g.root.get());
    // The last child is drawn on top, so this index places the menu over the root's other layers.
    EXPECT_EQ(r.child_index(r.sp_menu.get()), static_cast<int>(r.num_children()) - 1);  // above every layer
    EXPECT_EQ(tool_buttons_of(r), (tool_buttons{false, false, false, false}));
    EXPECT_EQ(r.btn_return_mc0->x(), mx);
    EXPECT_EQ(r.btn_return_mc0->y(), my);
    // Return answers the press.
    double x = 0, y = 0;
    r.btn_return_mc0->local_to_stage(10, 10, x, y);
    // Only the press is sent here, and the menu must be gone before the release. The release then
    // lands where MENU stands again, and the comparison after it shows that this does not open the
    // menu a second time.
    g.rt.pointer_down(x, y);
    EXPECT_FALSE(r.sp_menu);
    EXPECT_EQ(r.child_by_name("sp_menu"), nullptr);
    g.rt.pointer_up(x, y);
    EXPECT_EQ(tool_buttons_of(r), before);
    EXPECT_EQ(r.phase_num_2, code);
  }
}

TEST(SystemMenu, OpeningAndClosingChangesNoStateAndDoesNotSave) {
  game_fixture g;
  at_screen(g, 200);
  auto& r = *g.root;
  // State is compared in three ways because each can miss something: a flush that writes the same
  // bytes again changes neither the state nor the file, only the flush count.
  const json state = dump_saved_state(r);
  const std::string bytes = store_bytes(g);
  const int flushes = r.savedata.flush_count();
  g.touch("btn_menu_mc0");
  g.touch("btn_return_mc0");
  EXPECT_EQ(dump_saved_state(r), state);
  EXPECT_EQ(store_bytes(g), bytes);
  EXPECT_EQ(r.savedata.flush_count(), flushes);
}

TEST(SystemMenu, TheExchangeHelpAndRestartPlayBothEffectsTheVolumesAndWebsiteOnlyTheCancel) {
  struct row {
    const char* entry;
    int oks;
  };
  for (const row& e : {row{"menu_block_shop_mc0", 1}, row{"menu_block_dsc_mc0", 1}, row{"menu_block_restart_mc0", 1},
                       row{"menu_block_music_mc0", 0}, row{"menu_block_website_mc0", 0}}) {
    SCOPED_TRACE(e.entry);
    game_fixture g;
    // game_end is 1 because the restart entry is in the column only then.
    at_screen(g, 500, 1);
    g.touch("btn_menu_mc0");
    const std::size_t from = g.be.sounds.size();
    g.touch(e.entry);
    EXPECT_EQ(plays(g, "ok_mp3", from), e.oks);
    EXPECT_EQ(plays(g, "cancel_mp3", from), 1);
    // The column is gone but sp_menu still stands with its cover, so the page replaces the entries
    // inside the same menu layer.
    EXPECT_TRUE(column_of(*g.root).empty());
    EXPECT_TRUE(g.root->sp_menu->contains_child(g.root->sp_menu_cover_mc.get()));
  }
}

TEST(SystemMenu, NothingBeneathTheCoverAnswers) {
  game_fixture g;
  at_screen(g, 200);
  auto& r = *g.root;
  g.touch("btn_menu_mc0");
  // A board row, the world-map button, the page selector and the middle of the map.
  double rx = 0, ry = 0;
  // The row's point is given in its own coordinates and turned into stage coordinates, so the tap
  // follows the board if its layout moves.
  r.wood_pan_cover_mc_arr[1]->local_to_stage(20, 15, rx, ry);
  for (auto [x, y] : {std::pair{rx, ry}, std::pair{40.0, 450.0}, std::pair{30.0, 330.0}, std::pair{400.0, 250.0}})
    tap_at(g, x, y);
  EXPECT_EQ(r.phase_num_2, 200);
  EXPECT_FALSE(r.sp_wmap_2);
  EXPECT_TRUE(r.sp_menu);
  EXPECT_EQ(column_of(r), four_entries);
}

// ---- The exchange ---------------------------------------------------------------

TEST(Exchange, TheOfferIsTestedOnceOnTheDpHeldPaidSavedAndShownAtOnce) {
  struct row {
    double dp_before, dc_before;
    int offer;
    bool done;
    double dp_after, dc_after;
  };
  // One DP buys 3000 DC: 9 DP with offer 1 leaves 8 DP and 60000 + 3000 = 63000 DC. Offer 10 takes
  // 10 DP for 30000 DC, and 9 DP are refused with both amounts untouched. The last row goes past
  // ten million, 9990000 + 30000 = 10020000, to show that the total is not capped there.
  const row rows[] = {
      {0, 60000, 1, false, 0, 60000},        {0, 60000, 10, false, 0, 60000},
      {9, 60000, 10, false, 9, 60000},       {9, 60000, 1, true, 8, 63000},
      {10, 60000, 10, true, 0, 90000},       {10, 9990000, 10, true, 0, 10020000},
  };
  for (const row& c : rows) {
    SCOPED_TRACE(std::to_string(c.dp_before) + " DP, offer " + std::to_string(c.offer));
    game_fixture g;
    at_screen(g, 200);
    auto& r = *g.root;
    // Both pairs are set before the exchange opens, since its DC text is checked against the
    // amount set here.
    pair_set(r.devilpower_num_a, r.devilpower_num_b, c.dp_before, 100);
    pair_set(r.devilcoin_num_a, r.devilcoin_num_b, c.dc_before, 100);
    g.touch("btn_menu_mc0");
    g.touch("menu_block_shop_mc0");
    EXPECT_EQ(r.menu_shop_dc_text1->text(), std::to_string(static_cast<long long>(c.dc_before)));
    g.touch(c.offer == 1 ? "menu_shop_ex_1_dp_mc0" : "menu_shop_ex_10_dp_mc0");
    EXPECT_EQ(r.menu_message_text->text(), r.text_ok_not);
    // The exchange cannot be left while the question is open.
    EXPECT_FALSE(r.menu_btn_cancel_mc0->bound(platform::event_kind::tap, "remove_shop_act"));
    // Read once the question is already open, so the differences below belong to the answer alone.
    const int flushes = r.savedata.flush_count();
    const std::size_t from = g.be.sounds.size();
    // The same OK button serves twice: here it answers the question, and at the end of the loop
    // body it closes the result. A refused exchange also ends in a message that has to be closed.
    g.touch("menu_btn_ok_mc0");
    EXPECT_EQ(dp(r), c.dp_after);
    EXPECT_EQ(dc(r), c.dc_after);
    EXPECT_EQ(r.savedata.flush_count(), flushes + (c.done ? 1 : 0));
    EXPECT_EQ(plays(g, "happen_mp3", from), c.done ? 1 : 0);
    const std::string& refusal = c.offer == 1 ? r.text_need_1_dp : r.text_need_10_dp;
    EXPECT_EQ(r.menu_message_text->text(), c.done ? r.text_exchange_ok : refusal);
    // The result offers OK only, so Cancel must be off the display until the exchange is back.
    EXPECT_EQ(r.menu_btn_cancel_mc0->parent(), nullptr);
    if (c.done) {
      const std::string shown = std::to_string(static_cast<long long>(c.dc_after));
      EXPECT_EQ(r.menu_shop_dc_text1->text(), shown);
      EXPECT_EQ(r.devilcoin_text0->text(), shown);  // the panel's DC
      EXPECT_EQ(r.devilcoin_num, c.dc_after);
      EXPECT_EQ(r.devilpower_text0->text(), std::to_string(static_cast<long long>(c.dp_after)));
      // Read from the file itself, so the save must already hold the new amount when the result is
      // shown.
      EXPECT_EQ(on_disk(g)["devilcoin_num_b"], r.devilcoin_num_b);
    }
    // The result's OK: back on the exchange, its Cancel back at (680, 2).
    g.touch("menu_btn_ok_mc0");
    EXPECT_FALSE(r.sp_menu_dialog);
    EXPECT_TRUE(r.menu_btn_cancel_mc0->bound(platform::event_kind::tap, "remove_shop_act"));
    EXPECT_EQ(r.menu_btn_cancel_mc0->x(), 680);
    EXPECT_EQ(r.menu_btn_cancel_mc0->y(), 2);
  }
}

TEST(Exchange, CancelSavesNothingTwoExchangesSaveTwiceAndLeavingSavesNothing) {
  game_fixture g;
  at_screen(g, 200);
  auto& r = *g.root;
  // 12 DP are enough for both offers in turn: 12 - 1 - 10 = 1, and the DC grow by 3000 + 30000 =
  // 33000.
  pair_set(r.devilpower_num_a, r.devilpower_num_b, 12, 100);
  g.touch("btn_menu_mc0");
  g.touch("menu_block_shop_mc0");
  const int flushes = r.savedata.flush_count();
  const json state = dump_saved_state(r);
  const std::size_t from = g.be.sounds.size();
  g.touch("menu_shop_ex_10_dp_mc0");
  // Cancel has two roles: with a question open it withdraws only the question, and without one it
  // leaves the exchange, as at the end of this test.
  g.touch("menu_btn_cancel_mc0");
  EXPECT_EQ(dump_saved_state(r), state);
  EXPECT_EQ(r.savedata.flush_count(), flushes);
  EXPECT_EQ(g.be.sounds.size(), from);  // the question and its Cancel are silent
  EXPECT_FALSE(r.sp_menu_dialog);
  for (const char* offer : {"menu_shop_ex_1_dp_mc0", "menu_shop_ex_10_dp_mc0"}) {
    g.touch(offer);
    // The first OK accepts the offer and the second closes its result; without the second, the
    // next offer would be touched with a dialog still open.
    g.touch("menu_btn_ok_mc0");
    g.touch("menu_btn_ok_mc0");
  }
  EXPECT_EQ(dp(r), 1);
  EXPECT_EQ(dc(r), 60000 + 33000);
  EXPECT_EQ(r.savedata.flush_count(), flushes + 2);
  g.touch("menu_btn_cancel_mc0");  // leaves the exchange
  EXPECT_EQ(r.savedata.flush_count(), flushes + 2);
  EXPECT_EQ(column_of(r), four_entries);
  EXPECT_EQ(r.sp_menu->child_by_name("menu_shop_mc0"), nullptr);
  EXPECT_EQ(r.sp_menu->child_by_name("menu_shop_dc_text1"), nullptr);
}

// ---- The help -------------------------------------------------------------------

TEST(Help, FivePagesOfSixEntriesBoundedAtBothEndsForgottenOnClose) {
  game_fixture g;
  at_screen(g, 400);
  auto& r = *g.root;
  g.touch("btn_menu_mc0");
  g.touch("menu_block_dsc_mc0");
  // Five pages of six entries are 30, and the list is counted from 1, which makes 31 with entry 0.
  // Entry 30 is empty, so the last line of page 5 is blank.
  ASSERT_EQ(r.menu_dsc_arr.size(), 31u);
  EXPECT_EQ(r.menu_dsc_arr[1], "Devil Power (DP)");
  EXPECT_EQ(r.menu_dsc_arr[2], "Devil Coin (DC)");
  EXPECT_EQ(r.menu_dsc_arr[3], "\u25cf" + r.employees_army_num + " : " + r.employees_army_num_dsc);
  EXPECT_EQ(r.menu_dsc_arr[13], "\u25cf" + r.employees_talent + " : " + r.employees_talent_dsc);
  EXPECT_EQ(r.menu_dsc_arr[14], "\u25cf" + r.text_dsc_can_rename);
  EXPECT_EQ(r.menu_dsc_arr[29], "\u25cf" + r.text_dsc_be_atk);
  EXPECT_EQ(r.menu_dsc_arr[30], "");

  auto lines = [&] {
    std::vector<std::string> v;
    for (int i = 1; i <= 6; ++i) v.push_back(r.readme_text_arr[i]->text());
    return v;
  };
  auto page_of = [&](int p) {
    // Page p holds entries 6p - 5 to 6p, and the end iterator stands one further. Page 3 is
    // entries 13 to 18; page 5 is 25 to 30, with its end at 31, the list's size.
    return std::vector<std::string>(r.menu_dsc_arr.begin() + 6 * p - 5, r.menu_dsc_arr.begin() + 6 * p + 1);
  };
  auto pictures_shown = [&] { return shown_on(*r.sp_menu, r.readme_dp_mc0) && shown_on(*r.sp_menu, r.readme_dc_mc0); };
  auto expect_page1_layout = [&] {
    EXPECT_TRUE(pictures_shown());
    EXPECT_EQ(r.readme_dp_mc0->x(), 25);
    EXPECT_EQ(r.readme_dp_mc0->y(), 45);
    EXPECT_EQ(r.readme_dc_mc0->y(), 105);
    EXPECT_EQ(r.readme_text_arr[1]->x(), 65);
    EXPECT_EQ(r.readme_text_arr[2]->y(), 105);
    for (int i = 3; i <= 6; ++i) {
      EXPECT_EQ(r.readme_text_arr[i]->x(), 20);
      EXPECT_EQ(r.readme_text_arr[i]->y(), 50 + 65 * (i - 1));
    }
  };
  EXPECT_EQ(r.readme_page_num, 1);
  EXPECT_EQ(lines(), page_of(1));
  expect_page1_layout();
  // Compared only after the whole walk forward and back, so it also covers the touches at the two
  // ends.
  const std::size_t silent = g.be.sounds.size();
  g.touch("readme_pre_mc0");  // page 1: nothing happens
  EXPECT_EQ(r.readme_page_num, 1);
  EXPECT_EQ(lines(), page_of(1));

  std::vector<std::vector<std::string>> forward;
  for (int p = 2; p <= 5; ++p) {
    g.touch("readme_next_mc0");
    EXPECT_EQ(r.readme_page_num, p);
    EXPECT_FALSE(pictures_shown());
    for (int i = 1; i <= 6; ++i) {
      EXPECT_EQ(r.readme_text_arr[i]->x(), 20);
      EXPECT_EQ(r.readme_text_arr[i]->y(), 50 + 65 * (i - 1));
    }
    forward.push_back(lines());
  }
  EXPECT_EQ(forward.back(), page_of(5));
  EXPECT_EQ(forward.back()[5], "");
  g.touch("readme_next_mc0");  // page 5: nothing happens
  EXPECT_EQ(r.readme_page_num, 5);
  // forward[0] is page 2, so page p is forward[p - 2]. Page 1 was not stored and is checked after
  // the loop.
  for (int p = 4; p >= 1; --p) {
    g.touch("readme_pre_mc0");
    if (p > 1) EXPECT_EQ(lines(), forward[p - 2]);
  }
  EXPECT_EQ(lines(), page_of(1));
  expect_page1_layout();
  EXPECT_EQ(g.be.sounds.size(), silent);  // the arrows are silent

  // Closed on page 3 and opened again: page 1.
  g.touch("readme_next_mc0");
  g.touch("readme_next_mc0");
  const std::size_t from = g.be.sounds.size();
  g.touch("menu_btn_ok_mc0");
  EXPECT_EQ(plays(g, "cancel_mp3", from), 1);
  EXPECT_EQ(column_of(r), four_entries);
  EXPECT_EQ(r.sp_menu->child_by_name("readme_text1"), nullptr);
  EXPECT_EQ(r.sp_menu->child_by_name("readme_next_mc0"), nullptr);
  EXPECT_EQ(r.sp_menu->child_by_name("readme_page_mc0"), nullptr);  // the page under the lines goes too
  g.touch("menu_block_dsc_mc0");
  EXPECT_EQ(r.readme_page_num, 1);
  EXPECT_EQ(lines(), page_of(1));
  expect_page1_layout();
}

// ---- The volumes ------------------------------------------------------------------

TEST(Volumes, TapsMoveWholeTenthsToExactlyOneAndZeroAndEachIsHeardAtOnce) {
  game_fixture g;
  at_screen(g, 200);
  auto& r = *g.root;
  g.touch("btn_menu_mc0");
  // Music must be playing already, as each tap on its arrows is expected to stop it and start it
  // again.
  r.play_music(2);  // the map music of the command board
  g.touch("menu_block_music_mc0");
  EXPECT_EQ(r.vocontrol_music_show->text(), "5");
  EXPECT_EQ(r.vocontrol_sound_show->text(), "5");
  // From 5 tenths, five taps reach 10 and the sixth must stay there, yet that tap also restarts
  // the music.
  for (int k = 6; k <= 11; ++k) {
    const std::size_t from = g.be.sounds.size();
    g.touch("music_arrow_r_mc");
    EXPECT_EQ(r.vocontrol_music_show->text(), std::to_string(std::min(k, 10)));
    // The map music stops and starts from its beginning at the new volume.
    ASSERT_GE(g.be.sounds.size(), from + 2);
    EXPECT_EQ(g.be.sounds[from].op, "stop");
    EXPECT_EQ(g.be.sounds[from].asset, "bg_mp3");
    EXPECT_EQ(g.be.sounds.back().op, "play");
    EXPECT_EQ(g.be.sounds.back().asset, "bg_mp3");
    EXPECT_EQ(g.be.sounds.back().loops, 9999);
    // The comparison is exact, so a volume built up by adding 0.1 would fail: in doubles 0.7 + 0.1
    // comes out just below 0.8.
    EXPECT_EQ(g.be.sounds.back().volume, std::min(k, 10) / 10.0);
  }
  EXPECT_EQ(r.vocontrol_music, 1.0);
  // Seven taps from 5 tenths: five reach 0 and two go beyond it. The jingle is still played at
  // volume 0, so the log has an entry for each tap.
  for (int k = 4; k >= -2; --k) {
    const std::size_t from = g.be.sounds.size();
    g.touch("sound_arrow_l_mc");
    EXPECT_EQ(r.vocontrol_sound_show->text(), std::to_string(std::max(k, 0)));
    EXPECT_EQ(plays(g, "happy_end_sud", from), 1);
    EXPECT_EQ(g.be.sounds.back().volume, std::max(k, 0) / 10.0);
    EXPECT_EQ(plays(g, "ok_mp3", from) + plays(g, "cancel_mp3", from), 0);  // no click of their own
  }
  EXPECT_EQ(r.vocontrol_sound, 0.0);
  EXPECT_EQ(r.vocontrol_sound_tran.volume, 0.0);
  // A quick series of jingles: each stops the one before.
  const std::size_t from = g.be.sounds.size();
  g.touch("sound_arrow_r_mc");
  g.touch("sound_arrow_r_mc");
  const auto now = g.be.playing();
  // Two plays are logged but only one is still sounding. These two taps also lift the sound volume
  // from 0 to 0.2, the value expected of the OK effect and the file below.
  EXPECT_EQ(std::count_if(now.begin(), now.end(), [](const auto& p) { return p.asset == "happy_end_sud"; }), 1);
  EXPECT_EQ(plays(g, "happy_end_sud", from), 2);
  // Ten taps bring the music from 1.0 to 0, and the last two must leave it there.
  for (int k = 0; k < 12; ++k) g.touch("music_arrow_l_mc");
  EXPECT_EQ(r.vocontrol_music, 0.0);
  EXPECT_EQ(r.vocontrol_music_show->text(), "0");

  // OK saves both volumes and brings the column back.
  const int flushes = r.savedata.flush_count();
  const std::size_t ok_from = g.be.sounds.size();
  g.touch("menu_btn_ok_mc0");
  EXPECT_EQ(plays(g, "ok_mp3", ok_from), 1);
  EXPECT_EQ(g.be.sounds.back().volume, 0.2);
  EXPECT_EQ(r.savedata.flush_count(), flushes + 1);
  EXPECT_EQ(on_disk(g)["vocontrol_music"], 0.0);
  EXPECT_EQ(on_disk(g)["vocontrol_sound"], 0.2);
  EXPECT_EQ(column_of(r), four_entries);
  EXPECT_EQ(r.sp_menu->child_by_name("vocontrol_music_show"), nullptr);
}

TEST(Volumes, OkSavesUnchangedAndALoadedVolumeShowsItsTenthsUntilItsFirstTap) {
  struct row {
    double loaded;
    const char* shown;
    double after_up;
  };
  // The shown number is the volume rounded to whole tenths, and a tap steps from that number: 0.34
  // shows 3 and goes to 0.4, not 0.44. 0.96 shows 10, so the tap up is held at 1.0.
  for (const row& c : {row{0.2, "2", 0.3}, row{0.34, "3", 0.4}, row{0.96, "10", 1.0}}) {
    SCOPED_TRACE(c.loaded);
    game_fixture g;
    at_screen(g, 500);
    auto& r = *g.root;
    r.vocontrol_sound = c.loaded;
    g.touch("btn_menu_mc0");
    g.touch("menu_block_music_mc0");
    EXPECT_EQ(r.vocontrol_sound_show->text(), c.shown);
    const int flushes = r.savedata.flush_count();
    // OK saves even when nothing was changed, and it brings back the column that the next touch
    // needs.
    g.touch("menu_btn_ok_mc0");
    EXPECT_EQ(r.savedata.flush_count(), flushes + 1);
    EXPECT_EQ(on_disk(g)["vocontrol_sound"], c.loaded);  // kept until its first tap
    g.touch("menu_block_music_mc0");
    g.touch("sound_arrow_r_mc");
    EXPECT_EQ(r.vocontrol_sound, c.after_up);
  }
}

// ---- The website ------------------------------------------------------------------

TEST(Website, OkPutsTheColumnBackBeforeOpeningTheAddressItShowsAndCancelOpensNothing) {
  game_fixture g;
  at_screen(g, 200);
  auto& r = *g.root;
  g.touch("btn_menu_mc0");
  g.touch("menu_block_website_mc0");
  const std::string shown = r.menu_message_text->text();
  EXPECT_EQ(shown.rfind(r.text_discuss_website, 0), 0u);
  EXPECT_EQ(r.menu_message_text->format().size, 24);
  // The address is whatever follows the last line break of the message, so it must stay the final
  // line of the text.
  const std::string address = shown.substr(shown.find_last_of('\n') + 1);
  EXPECT_EQ(address, maker_page_url);
  EXPECT_EQ(address.rfind("https://", 0), 0u);
  EXPECT_NE(address.find(".example"), std::string::npos);

  // Cancel: the cancel effect, the column, nothing opened.
  std::size_t from = g.be.sounds.size();
  g.touch("menu_btn_cancel_mc0");
  EXPECT_EQ(plays(g, "cancel_mp3", from), 1);
  EXPECT_TRUE(g.be.urls.empty());
  EXPECT_EQ(column_of(r), four_entries);

  // OK, silent: the column stands when the address is asked for.
  g.touch("menu_block_website_mc0");
  std::vector<std::string> column_when_opened;
  // The hook runs at the moment the address is asked for and records the column then. Looking
  // after the touch could not show which came first, the column or the address.
  g.be.on_open_url = [&](const std::string&) { column_when_opened = column_of(r); };
  const json state = dump_saved_state(r);
  const int flushes = r.savedata.flush_count();
  from = g.be.sounds.size();
  g.touch("menu_btn_ok_mc0");
  // No sound at all may be logged, unlike Cancel above, which plays its effect.
  EXPECT_EQ(g.be.sounds.size(), from);
  ASSERT_EQ(g.be.urls.size(), 1u);
  EXPECT_EQ(g.be.urls[0], address);
  EXPECT_EQ(column_when_opened, four_entries);
  EXPECT_EQ(dump_saved_state(r), state);
  EXPECT_EQ(r.savedata.flush_count(), flushes);
}
