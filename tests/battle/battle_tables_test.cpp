// The battle's two staff tables through the display tree: cells made once
// per build, pages of nine rows, talent covers named by the talent number,
// styles by state, and refreshes that make no node.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_fixture.hpp"

namespace {

struct battle_tables : ::testing::Test {
  test_support::game_fixture g;
  game_root& r() { return *g.root; }

  void SetUp() override { g.start_and_load(); }

  // n staff 11 up on the player's side and m staff 31 up on the enemy's.
  void sides(int n, int m) {
    r().employees.resize(60);
    r().no_battle_army_1 = {0};
    r().no_battle_army_2 = {0};
    for (int i = 0; i < n + m; ++i) {
      const int no = i < n ? 11 + i : 31 + (i - n);
      auto& s = r().employees[static_cast<std::size_t>(no)];
      s.no = no;
      s.namee = "staff " + std::to_string(no);
      s.abi_1 = 40 + i;
      s.abi_2 = 50 + i;
      s.army_num_a = 1000 + i;
      s.army_num_b = 100;
      (i < n ? r().no_battle_army_1 : r().no_battle_army_2).push_back(no);
    }
    r().no_battle_army_1_num = n;
    r().no_battle_army_2_num = m;
  }

  void build() {
    r().phase_four_battle_6();
    r().battle_data_me_set();
    r().battle_data_enemy_set();
    r().battle_data_me_show();
  }

  // Nodes on the board layer whose name begins so.
  std::vector<std::shared_ptr<platform::display_object>> on_board(const std::string& prefix) {
    std::vector<std::shared_ptr<platform::display_object>> out;
    for (const auto& c : r().sp_a3->children())
      if (c->name().rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
  std::size_t node_count() {
    std::size_t n = 0;
    platform::walk(r().sp_a3, [&](platform::display_object&) { ++n; });
    return n;
  }
  bool shown(const text_ptr& t) { return t && t->parent() == r().sp_a3.get(); }

  // Army 1's page turn as its callers make it: the old page's header, rows
  // and covers go, the page is set, the page is shown.
  void turn_me(double page) {
    r().take_table_page_off(1);
    r().page_num = page;
    r().battle_data_me_show();
  }
};

}  // namespace

TEST_F(battle_tables, TenStaffShowNineRowsOnPageOneAndTheTenthAloneOnPageTwo) {
  sides(10, 3);
  build();
  ASSERT_EQ(r().game_array8.size(), 11u);
  ASSERT_EQ(r().game_array7_enemy.size(), 4u);
  EXPECT_EQ(r().data_x, (std::vector<double>{0, 166, 214, 262, 320, 400}));
  // Page 1: the header at y 157, rows 1 to 9 below, army 1 shifted by 400.
  const auto& t = r().game_array8;
  EXPECT_TRUE(shown(t[0][1]));
  EXPECT_EQ(t[0][1]->y(), 157);
  EXPECT_EQ(t[0][1]->x(), 400);
  EXPECT_EQ(t[0][5]->x(), 720);
  EXPECT_EQ(t[0][3]->width(), 48);
  for (std::size_t k = 1; k <= 9; ++k) {
    EXPECT_TRUE(shown(t[k][1])) << k;
    EXPECT_EQ(t[k][2]->y(), 157 + 25.0 * static_cast<double>(k)) << k;
  }
  EXPECT_FALSE(shown(t[10][1]));
  EXPECT_EQ(t[1][1]->text(), "staff 11");
  EXPECT_EQ(t[1][1]->effective_alignment(), platform::align::left);
  EXPECT_EQ(t[1][2]->effective_alignment(), platform::align::center);
  EXPECT_EQ(t[1][4]->text(), "900");  // troops: the first half of the pair less the second
  EXPECT_EQ(t[0][4]->text(), r().employees_army_num);
  EXPECT_EQ(on_board("t0").size(), 9u);
  // Army 2's table waits for the opening.
  EXPECT_FALSE(shown(r().game_array7_enemy[0][1]));
  EXPECT_EQ(r().game_array7_enemy[2][1]->text(), "staff 32");

  const std::size_t before = node_count();
  turn_me(2);
  EXPECT_TRUE(shown(t[10][1]));
  EXPECT_EQ(t[10][1]->y(), 182);
  for (std::size_t k = 1; k <= 9; ++k) EXPECT_FALSE(shown(t[k][1])) << k;
  EXPECT_EQ(on_board("t0").size(), 1u);
  turn_me(1);
  EXPECT_EQ(node_count(), before);  // no second cell or cover
  EXPECT_EQ(on_board("battle_me").size(), 50u);
}

TEST_F(battle_tables, PageTwoOfNineOrFewerShowsTheHeaderAlone) {
  sides(9, 1);
  build();
  turn_me(2);
  EXPECT_EQ(on_board("battle_me").size(), 5u);
  EXPECT_TRUE(shown(r().game_array8[0][1]));
  EXPECT_TRUE(on_board("t0").empty());
}

TEST_F(battle_tables, AShowOfAShownPageDoublesNoCellAndKeepsOneCoverARow) {
  sides(3, 2);
  build();
  r().battle_data_enemy_show();
  const std::size_t before = node_count();
  r().battle_data_me_set();
  r().battle_data_enemy_set();
  r().battle_data_me_show();
  r().battle_data_enemy_show();
  EXPECT_EQ(node_count(), before);
  EXPECT_EQ(r().battle_talent_cover_arr_enemy[1]->x(), 320);
  EXPECT_EQ(r().battle_talent_cover_arr[1]->x(), 720);
}

TEST_F(battle_tables, TalentCoversCarryTheTalentNumberInThreeDigitsAndOpenItsDescription) {
  sides(4, 1);
  const double talents[] = {7, 45, 123, 0};
  for (int i = 0; i < 4; ++i) r().employees[static_cast<std::size_t>(11 + i)].talent_1 = talents[i];
  build();
  const auto& covers = r().battle_talent_cover_arr;
  ASSERT_EQ(covers.size(), 5u);
  EXPECT_EQ(covers[1]->name(), "t007");
  EXPECT_EQ(covers[2]->name(), "t045");
  EXPECT_EQ(covers[3]->name(), "t123");
  EXPECT_EQ(covers[4]->name(), "t000");
  EXPECT_EQ(covers[2]->asset(), "cover_80_talent");
  EXPECT_EQ(r().game_array8[2][5]->text(), r().get_talent_text(45));
  EXPECT_EQ(r().game_array8[4][5]->text(), "");
  g.touch("t045");
  ASSERT_TRUE(r().hint_text);
  EXPECT_EQ(r().hint_text->text(), r().talent_list[45].dsc);
  EXPECT_FALSE(r().hint_text->text().empty());
  g.touch("hint_ok_mc");
  g.touch("t000");
  ASSERT_TRUE(r().hint_text);
  EXPECT_EQ(r().hint_text->text(), "");
  EXPECT_EQ(r().message_app_yn, 1);
}

TEST_F(battle_tables, RowsAreStyledByStateAndGreyWinsOverRed) {
  sides(4, 1);
  auto& e = r().employees;
  e[12].injured_yn = 1;                         // injured on the field: red
  e[13].battle_post = 6;                        // out: grey
  e[14].battle_post = 6, e[14].injured_yn = 1;  // out and injured: grey
  build();
  const auto& t = r().game_array8;
  EXPECT_EQ(t[0][1]->format().color, 0xFFFFFFu);
  EXPECT_EQ(t[1][3]->format().color, 0x000000u);
  EXPECT_EQ(t[2][3]->format().color, 0xFF0000u);
  EXPECT_EQ(t[3][3]->format().color, 0x999999u);
  EXPECT_EQ(t[4][5]->format().color, 0x999999u);
  EXPECT_TRUE(t[1][1]->format().bold);
  EXPECT_EQ(t[1][1]->format().size, 20);
  // A refresh after the rounds restyles and rewrites, placing nothing.
  e[11].battle_post = 6;
  e[12].injured_yn = 0;
  e[12].army_num_b = 1000;
  const std::size_t before = node_count();
  const auto cover = r().battle_talent_cover_arr[1];
  r().battle_data_me_set();
  r().battle_data_enemy_set();
  r().battle_data_me_show_2();
  r().battle_data_enemy_show_2();
  EXPECT_EQ(node_count(), before);
  EXPECT_EQ(r().battle_talent_cover_arr[1], cover);
  EXPECT_EQ(t[1][2]->format().color, 0x999999u);
  EXPECT_EQ(t[2][2]->format().color, 0x000000u);
  EXPECT_EQ(t[2][4]->text(), "1");
  EXPECT_EQ(t[2][1]->effective_alignment(), platform::align::left);
}

TEST_F(battle_tables, TheBuildPlacesTheRulesAndThePageArrows) {
  sides(2, 2);
  build();
  const auto& rules = r().game_array9;
  ASSERT_EQ(rules.size(), 31u);
  EXPECT_EQ(rules[1]->asset(), "brown_line_400_pic0");
  EXPECT_EQ(rules[1]->y(), 180);
  EXPECT_EQ(rules[11]->y(), 430);
  EXPECT_EQ(rules[12]->x(), 400);
  EXPECT_EQ(rules[23]->asset(), "green_line_pic1");
  EXPECT_EQ(rules[23]->x(), 166);
  EXPECT_EQ(rules[26]->x(), 320);
  EXPECT_EQ(rules[30]->x(), 720);
  for (const auto& rule : rules)
    if (rule) {
      EXPECT_EQ(rule->parent(), r().sp_a3.get());
    }
  EXPECT_EQ(r().pre_page_enemy_mc0->x(), 150);
  EXPECT_EQ(r().next_page_enemy_mc0->x(), 270);
  EXPECT_EQ(r().pre_page_mc0->x(), 430);
  EXPECT_EQ(r().next_page_mc0->x(), 550);
  EXPECT_EQ(r().next_page_mc0->y(), 407);
  EXPECT_EQ(r().next_page_mc0->parent(), r().sp_a3.get());
  EXPECT_EQ(r().page_num, 1);
  EXPECT_EQ(r().page_num_enemy, 1);
}

TEST_F(battle_tables, EachColumnOfAPageReadsAtOneSizeTheLargestItsLongestEntryFitsAndTheOtherPageKeepsItsOwn) {
  sides(10, 1);
  // Page 1 holds one long name and one long talent among short ones; page 2 only a short name.
  r().employees[12].namee = "Mammon Warmonger the Elder";
  r().employees[11].talent_1 = 1;
  r().employees[13].talent_1 = 2;
  r().talent_list[1].namee = "Bloodlust";
  r().talent_list[2].namee = "Battle Fury of the Deep";
  build();
  const auto& t = r().game_array8;
  auto sizes_of = [&](std::size_t c, std::size_t from, std::size_t to) {
    std::vector<double> out;
    for (std::size_t k = from; k <= to; ++k)
      if (!t[k][c]->text().empty()) out.push_back(t[k][c]->drawn_size());
    return out;
  };
  for (std::size_t c : {1, 5}) {
    SCOPED_TRACE(c);
    const auto page = sizes_of(c, 1, 9);
    ASSERT_GE(page.size(), 2u);
    EXPECT_LT(page.front(), 20) << "the longest entry narrows";
    for (double s : page) EXPECT_EQ(s, page.front());
  }
  // The numbers stand at the full size.
  for (double s : sizes_of(2, 1, 9)) EXPECT_EQ(s, 20);
  turn_me(2);
  EXPECT_EQ(t[10][1]->drawn_size(), 20);  // the short name on its own page
}
