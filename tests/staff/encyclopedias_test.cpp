// The race and talent books: what a new game shows, the last race page, the
// stock shown, the page kept while the program runs, and nothing saved.
#include <gtest/gtest.h>

#include "flow/phase_test_support.hpp"
#include "staff/phase_five_support.hpp"
#include "staff/staff_rows.hpp"

namespace {

using namespace five_test;
using platform::event_kind;

// A new game's three leaders at the menu.
game_root& new_game_menu(game_fixture& g) {
  phase_test::ready(g);
  auto& r = *g.root;
  r.phase_num = 5;
  r.week_num = 10;
  r.show_tool_bar();
  r.phase_five_1();
  return r;
}

// The row of data_arr whose first cell is the text, or 0.
std::size_t row_named(const game_root& r, const std::string& name) {
  for (std::size_t k = 1; k < r.data_arr.size(); ++k)
    if (r.data_arr[k].size() > 1 && r.data_arr[k][1] == name) return k;
  return 0;
}

TEST(Encyclopedias, ANewGameShowsItsThreeRacesWithCountOneAndTheRestUnknown) {
  game_fixture g;
  auto& r = new_game_menu(g);
  const auto saved = phase_test::on_disk(g);
  const auto sounds = g.be.sounds.size();
  g.touch("race_block_mc0");
  ASSERT_EQ(r.phase_num_2, 591);
  EXPECT_FALSE(phase_test::shown_on(*r.sp_a10, r.btn_end_mc0));
  EXPECT_FALSE(phase_test::wmap_button_shown(r));
  int seen = 0;
  for (int page = 1; page <= 5; ++page) {
    for (std::size_t k = 1; k < r.data_arr.size(); ++k) {
      const auto& row = r.data_arr[k];
      if (row[1] == "?") {
        EXPECT_EQ(row[2], "0");
        EXPECT_EQ(row[3], "?");
        EXPECT_EQ(row[4], row[6]);
        continue;
      }
      ++seen;
      EXPECT_EQ(row[2], "1") << row[1];
      EXPECT_EQ(row[4], "-") << row[1];
      EXPECT_EQ(row[6], "-") << row[1];
    }
    if (page == 5) EXPECT_EQ(r.data_arr.size(), 2u);  // one race on the last page
    r.arrow_next_page();
  }
  EXPECT_EQ(seen, 3);
  EXPECT_EQ(r.race_page_num, 5);
  EXPECT_EQ(g.be.sounds.size(), sounds);  // silent opening and paging
  EXPECT_EQ(phase_test::on_disk(g), saved);
  g.touch("btn_cancel_mc1");
  EXPECT_EQ(r.phase_num_2, 500);
  EXPECT_EQ(effects_played(g, "cancel_mp3"), 1);
  EXPECT_FALSE(r.next_page_mc0->parent());

  // The page stays for the program's life, a restart included; a new program starts at 1.
  r.init_game_state(true);
  EXPECT_EQ(r.race_page_num, 5);
  g.touch("race_block_mc0");
  EXPECT_EQ(r.race_page_num_text->text(), "5");
  game_fixture fresh;
  phase_test::ready(fresh);
  EXPECT_EQ(fresh.root->race_page_num, 1);
}

TEST(Encyclopedias, ASeenTalentOutOfStockShowsZeroThenOneAfterAnExtraction) {
  game_fixture g;
  auto& r = at_menu(g, 10, 5);
  in_record_order(r);
  r.employees[4].talent_1 = 41;
  r.talent_list[41].yn = 1;
  const std::size_t place = [&] {
    for (std::size_t p = 1; p < r.talent_list_app.size(); ++p)
      if (r.talent_list_app[p].no == 41) return p;
    return std::size_t{0};
  }();
  r.talent_page_num = static_cast<double>((place - 1) / 10 + 1);
  g.touch("talent_block_mc0");
  ASSERT_EQ(r.phase_num_2, 571);
  std::size_t row = row_named(r, r.talent_list[41].namee);
  ASSERT_GT(row, 0u);
  EXPECT_EQ(r.data_arr[row][2], "0");
  g.touch("btn_cancel_mc1");

  g.touch("da06");
  if (r.sp_hint) r.remove_message();
  touch_left(g, "emp[4]");
  g.touch("btn_ok_mc3");
  g.touch("btn_cancel_mc1");
  g.touch("talent_block_mc0");
  row = row_named(r, r.talent_list[41].namee);
  ASSERT_GT(row, 0u);
  EXPECT_EQ(r.data_arr[row][2], "1");
  EXPECT_TRUE(r.btn_cancel_mc1->bound(event_kind::tap, "show_talent_cancel"));
}

}  // namespace
