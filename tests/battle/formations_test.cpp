// The choice of formation on screen: the prompt, the grid with covers for
// what the player may use, and the pick's formation parameters and totals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/game_fixture.hpp"

namespace {

struct formation_choice : ::testing::Test {
  test_support::game_fixture g;
  game_root& r() { return *g.root; }

  void SetUp() override { g.start_and_load(); }

  // Staff 11 to 10 + n on the player's side and 31 to 30 + m on the enemy's,
  // with the troops and talents given (the rest 100 troops, no talent).
  void sides(int n, int m, std::vector<double> troops_1 = {}, std::vector<double> troops_2 = {},
             std::vector<double> talents_2 = {}) {
    r().employees.resize(60);
    r().no_battle_army_1 = {0};
    r().no_battle_army_2 = {0};
    for (int i = 0; i < n; ++i) {
      auto& s = r().employees[static_cast<std::size_t>(11 + i)];
      s.no = 11 + i;
      s.army_num_a = i < static_cast<int>(troops_1.size()) ? troops_1[static_cast<std::size_t>(i)] : 100;
      s.army_num_b = 0;
      r().no_battle_army_1.push_back(11 + i);
    }
    for (int i = 0; i < m; ++i) {
      auto& s = r().employees[static_cast<std::size_t>(31 + i)];
      s.no = 31 + i;
      s.army_num_a = i < static_cast<int>(troops_2.size()) ? troops_2[static_cast<std::size_t>(i)] : 100;
      s.army_num_b = 0;
      s.talent_1 = i < static_cast<int>(talents_2.size()) ? talents_2[static_cast<std::size_t>(i)] : 0;
      r().no_battle_army_2.push_back(31 + i);
    }
    r().no_battle_army_1_num = n;
    r().no_battle_army_2_num = m;
  }

  // The prompt's OK, to the grid.
  void to_grid() {
    r().phase_four_battle_3();
    g.touch("btn_ok_mc1");
  }

  double number(const scratch_list& l, std::size_t i) {
    if (i >= l.size()) return -1;
    const double* d = std::get_if<double>(&l[i]);
    return d ? *d : -1;
  }
};

}  // namespace

TEST_F(formation_choice, TheTickStopsItsTimerAndShowsThePromptWhoseOkShowsTheGrid) {
  sides(2, 1);
  r().timer20->bind("phase_four_battle_3", [] {});
  r().timer20->start();
  r().sp_a3->add_child(r().wood_board_mc0);  // the battle board
  r().phase_four_battle_3();
  EXPECT_FALSE(r().timer20->running());
  EXPECT_FALSE(r().timer20->bound("phase_four_battle_3"));
  EXPECT_EQ(r().sp_a3->num_children(), 0u);
  EXPECT_TRUE(platform::find_shown(r().sp_a5, "message_box_mc2"));
  EXPECT_EQ(r().message_text5->text(), r().text_choose_format);
  EXPECT_EQ(r().message_text5->format(), r().textfo24_whi);  // white on the dark battle box
  EXPECT_EQ(r().enemy_format_choose, 0);
  g.touch("btn_ok_mc1");
  EXPECT_FALSE(platform::find_shown(r().sp_a5, "message_box_mc2"));
  EXPECT_FALSE(platform::find_shown(r().sp_a5, "btn_ok_mc1"));
  EXPECT_FALSE(r().btn_ok_mc1->has_handlers(platform::event_kind::tap));
  EXPECT_TRUE(std::any_of(g.be.sounds.begin(), g.be.sounds.end(), [](const platform::sound_log_entry& e) {
    return e.op == "play" && e.asset == "ok_mp3";
  }));
}

TEST_F(formation_choice, TheGridCoversWhatThePlayerMayUseAndDarkCoversAnswerNothing) {
  sides(2, 6, {}, {}, {61, 0, 0, 0, 0, 13});
  to_grid();
  // Two staff: the triangle and the circle.
  for (int k = 1; k <= 9; ++k) {
    const auto cover = r().format_board_cover[static_cast<std::size_t>(k)];
    ASSERT_TRUE(cover) << k;
    const bool open = k == 2 || k == 3;
    EXPECT_EQ(cover->name(), open ? "boar[" + std::to_string(k) + "]" : std::string("format_board_dark_cover")) << k;
    EXPECT_EQ(cover->asset(), open ? "format_board_cover_pic0" : "format_board_dark_cover_pic0") << k;
    EXPECT_EQ(r().format_player_flag[static_cast<std::size_t>(k)], open ? 1 : 0) << k;
  }
  // The grid's places: 1 to 3 across the top, 7 to 9 at the bottom.
  EXPECT_EQ(r().format_board_cover[1]->x(), 5);
  EXPECT_EQ(r().format_board_cover[3]->x(), 535);
  EXPECT_EQ(r().format_board_cover[7]->y(), 334);
  // The enemy of six with 61 and 13 may use goose, snake, tiger and dragon.
  EXPECT_EQ(r().enemy_format_choose, 1);
  for (int k : {5, 6, 8, 9}) EXPECT_EQ(r().format_enemy_flag[static_cast<std::size_t>(k)], 1) << k;
  EXPECT_EQ(r().format_enemy_flag[7], 0);
  // A board's texts: the red attack label and the rates with "%".
  const auto& square = r().format_array[1];
  auto text = [&](std::size_t i) { return std::static_pointer_cast<platform::text_field>(square[i]); };
  ASSERT_EQ(square.size(), 13u);
  EXPECT_EQ(text(3)->text(), r().text_atk);
  EXPECT_EQ(text(3)->format().color, 0xFF0000u);
  EXPECT_EQ(text(8)->format().color, 0xFF0000u);
  EXPECT_EQ(text(4)->format().color, 0u);
  EXPECT_EQ(text(5)->text(), "120%");
  EXPECT_EQ(text(12)->text(), "80%");
  EXPECT_EQ(text(2)->text(), "2" + r().text_people);
  EXPECT_EQ(r().format_array_detail[5].talents, (std::vector<double>{84, 61}));
  // A dark board does nothing.
  g.touch("format_board_dark_cover");
  EXPECT_EQ(r().game_array1.size(), 0u);
}

TEST_F(formation_choice, ThePickWritesBothSidesParametersAndTotalsAndHandsOver) {
  // The player attacks with 200 against 100; the enemy of four may use goose and snake.
  sides(2, 4, {150, 50}, {25, 25, 25, 25}, {61});
  r().atk_yn = 1;
  to_grid();
  g.touch("boar[2]");
  const auto& a = r().game_array1;
  ASSERT_EQ(a.size(), 19u);
  EXPECT_EQ(number(a, 11), 2);
  EXPECT_EQ(std::get<std::string>(a[12]), r().format_triangle);
  EXPECT_EQ(number(a, 13), 1);
  EXPECT_EQ(number(a, 14), 140);
  EXPECT_EQ(number(a, 17), 70);
  EXPECT_EQ(number(a, 18), 100);
  EXPECT_EQ(number(a, 1), 6);  // o = 2e: snake before goose
  EXPECT_EQ(std::get<std::string>(a[2]), r().format_snake);
  EXPECT_EQ(number(a, 3), 3);
  EXPECT_EQ(number(a, 8), 100);
  EXPECT_TRUE(std::isnan(number(a, 0)) && std::isnan(number(a, 9)) && std::isnan(number(a, 10)));
  EXPECT_EQ(number(r().game_array4, 0), 0);
  EXPECT_EQ(number(r().game_array4, 1), 200);
  EXPECT_EQ(number(r().game_array4, 2), 100);
  for (int k = 1; k <= 9; ++k)  // the grid has gone
    EXPECT_EQ(r().format_board_cover[static_cast<std::size_t>(k)]->parent(), nullptr) << k;
  for (int k : {2, 3}) EXPECT_FALSE(r().format_board_cover[static_cast<std::size_t>(k)]->has_handlers(platform::event_kind::tap));
  // The battle screen is built with the player's table on page 1 and
  // deployment asks for the commander.
  ASSERT_TRUE(r().game_array2[25]);
  EXPECT_EQ(r().game_array2[25]->asset(), "format_triangle_100_pic1");
  ASSERT_EQ(r().game_array8.size(), 3u);
  EXPECT_EQ(r().game_array8[2][1]->parent(), r().sp_a3.get());
  ASSERT_EQ(r().game_array7_enemy.size(), 5u);
  EXPECT_EQ(r().game_array7_enemy[1][1]->parent(), nullptr);
  EXPECT_EQ(r().phase_num_2, 432);
  EXPECT_EQ(r().message_text1->text(), r().text_choose_commander);
}

TEST_F(formation_choice, APickAfterACancelReplacesTheParametersWholeWithBothAmbushRatesAt100) {
  sides(3, 1);
  r().atk_yn = 0;
  to_grid();
  g.touch("boar[1]");
  r().game_array1[18] = 135.0;  // raised by ambushers at deployment
  r().game_array1.push_back(7.0);
  // The cancel of the confirmation asks again with the same flags.
  r().sp_a3->remove_all_children();
  r().choose_format_message();
  g.touch("btn_ok_mc1");
  g.touch("boar[3]");
  const auto& a = r().game_array1;
  ASSERT_EQ(a.size(), 19u);
  EXPECT_EQ(number(a, 11), 3);
  EXPECT_EQ(number(a, 13), 0);
  EXPECT_EQ(number(a, 16), 140);
  EXPECT_EQ(number(a, 18), 100);
  EXPECT_EQ(number(a, 1), 3);  // a lone defender in an attack of its own takes the circle
  EXPECT_EQ(number(a, 8), 100);
}
