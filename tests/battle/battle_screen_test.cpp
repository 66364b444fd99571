// The battle screen's head, formation boards and ambush boxes through their
// slots: what the first build places, what waits for the opening, and the
// morale masks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/opening_rules.hpp"
#include "support/game_fixture.hpp"

namespace {

// Two staff of the player's against one of the enemy's, with their
// formations' parameters, totals, technology and morale.
void stand_two_sides(game_root& r) {
  r.employees.resize(40);
    r.no_battle_army_1 = {0, 11, 12};
    r.no_battle_army_2 = {0, 31};
    r.no_battle_army_1_num = 2;
    r.no_battle_army_2_num = 1;
    r.game_array1.assign(19, unset_entry);
    const double enemy[] = {7, 0, 4, 90, 80, 170, 160, 100}, player[] = {2, 0, 1, 140, 60, 130, 70, 100};
    for (std::size_t i = 0; i < 8; ++i) {
      r.game_array1[1 + i] = enemy[i];
      r.game_array1[11 + i] = player[i];
    }
    r.game_array4.assign(11, 0.0);
    r.game_array4[1] = 2500.0;
    r.game_array4[2] = 1200.0;
    r.battle_equ_tech_a = 7, r.battle_equ_tech_b = 2;
    r.battle_equ_tech_enemy_a = 4, r.battle_equ_tech_enemy_b = 1;
    r.morale_a = 100, r.morale_b = 10;
  r.morale_enemy_a = 100, r.morale_enemy_b = 0;
}

// The screen as the formation pick builds it.
void first_build(game_root& r) {
  r.phase_four_battle_5_1();
  r.phase_four_battle_5_2();
  r.phase_four_battle_6();
  r.battle_data_me_set();
  r.battle_data_enemy_set();
  r.battle_data_me_show();
}

struct battle_screen : ::testing::Test {
  test_support::game_fixture g;
  game_root& r() { return *g.root; }

  void SetUp() override {
    g.start_and_load();
    stand_two_sides(r());
  }

  void first_build() { ::first_build(r()); }

  bool shown(const std::shared_ptr<platform::display_object>& n) { return n && n->parent() == r().sp_a3.get(); }
};

}  // namespace

TEST_F(battle_screen, TheFirstBuildFillsEverySlotWithItsAssetAndLeavesArmyTwosSideForTheOpening) {
  first_build();
  const auto& clips = r().game_array2;
  const auto& texts = r().game_array3;
  ASSERT_EQ(clips.size(), 27u);
  ASSERT_EQ(texts.size(), 50u);
  const std::vector<std::pair<std::size_t, const char*>> assets = {
      {1, "wood_pan_25_pic0"},        {2, "wood_pan_25_pic0"},
      {4, "format_board_pic1"},       {5, "format_board_pic2"},
      {6, "battle_data_board_pic0"},  {7, "battle_data_board_head_pic0"},
      {8, "equip_pic0"},              {9, "equip_pic0"},
      {10, "btn_wood_pan_25_pic0"},   {11, "btn_wood_pan_25_pic0"},
      {12, "btn_wood_pan_25_pic1"},   {13, "btn_wood_pan_25_pic1"},
      {14, "fire_25_pic0"},           {15, "black_50_pic0"},
      {16, "black_50_pic0"},          {17, "bar_pic0"},
      {18, "bar_pic1"},               {19, "wood_pan_25_pic1"},
      {20, "bar_mask_pic0"},          {21, "bar_mask_pic0"},
      {22, "wood_board_small_pic0"},  {23, "wood_board_small_pic1"},
      {24, "format_turtle_100_pic0"}, {25, "format_triangle_100_pic1"},
  };
  for (const auto& [slot, asset] : assets) {
    ASSERT_TRUE(clips[slot]) << slot;
    EXPECT_EQ(clips[slot]->asset(), asset) << slot;
    EXPECT_EQ(shown(clips[slot]), slot != 24) << slot;
  }
  EXPECT_FALSE(clips[3]);
  EXPECT_FALSE(clips[26]);  // the wall stage's
  for (std::size_t s = 1; s <= 47; ++s) {
    ASSERT_TRUE(texts[s]) << s;
    const bool placed = s <= 17 || (s >= 22 && s <= 27) || s == 32 || s == 33 || (s >= 38 && s <= 41);
    EXPECT_EQ(shown(texts[s]), placed) << s;
  }
  EXPECT_FALSE(texts[48]);
  EXPECT_FALSE(texts[49]);
  // Both pictures at their board's origin.
  EXPECT_EQ(clips[25]->x(), clips[5]->x());
  EXPECT_EQ(clips[25]->y(), clips[5]->y());
  EXPECT_EQ(clips[24]->x(), clips[4]->x());
  // Army 1's picture lies under its board's labels and rates.
  EXPECT_LT(r().sp_a3->child_index(clips[25].get()), r().sp_a3->child_index(texts[22].get()));
  EXPECT_LT(r().sp_a3->child_index(clips[25].get()), r().sp_a3->child_index(texts[38].get()));
  // Army 2's half on the left, army 1's on the right.
  EXPECT_LT(clips[4]->x(), 400);
  EXPECT_GE(clips[5]->x(), 400);
  EXPECT_LT(clips[22]->x(), clips[4]->x());
  EXPECT_GT(clips[23]->x(), clips[5]->x());
  EXPECT_LT(clips[17]->x(), clips[14]->x());
  EXPECT_GT(clips[18]->x(), clips[14]->x());
  EXPECT_EQ(clips[14]->x() + clips[14]->width() / 2, 400);  // the fire at the centre
}

TEST_F(battle_screen, TheHeadAndTheBoardsShowTheBattlesNumbers) {
  first_build();
  const auto& t = r().game_array3;
  struct row {
    std::size_t slot;
    std::string text;
  };
  const std::vector<row> rows = {
      {1, r().text_army2_name}, {2, r().text_army1_name}, {3, r().employees_army_num}, {4, r().employees_army_num},
      {5, "1200"},              {6, "2500"},              {7, "VS"},                   {8, "3"},
      {9, "5"},                 {10, "100"},              {11, "90"},                  {12, r().text_atk},
      {13, r().text_def},       {14, r().text_f},         {15, r().text_f},            {16, r().text_b},
      {17, r().text_b},         {22, r().text_atk},       {27, r().text_b},            {32, r().text_ambush},
      {33, r().text_ambush},    {34, "90%"},              {35, "80%"},                 {36, "170%"},
      {37, "160%"},             {38, "140%"},             {39, "60%"},                 {40, "130%"},
      {41, "70%"},              {18, ""},                 {42, ""},                    {47, ""},
  };
  for (const auto& c : rows) EXPECT_EQ(t[c.slot]->text(), c.text) << c.slot;
  // Right-aligned: army 2's troops label and total, army 1's name, army 1's
  // technology and the right ambush label.
  for (std::size_t s : {2, 3, 5, 9, 33}) EXPECT_EQ(t[s]->effective_alignment(), platform::align::right) << s;
  for (std::size_t s : {1, 4, 6, 8, 32}) EXPECT_EQ(t[s]->effective_alignment(), platform::align::left) << s;
  // F toward the centre, B toward the edge, on both boards.
  EXPECT_GT(t[14]->x(), t[16]->x());
  EXPECT_LT(t[24]->x(), t[26]->x());
  EXPECT_GT(t[34]->x(), t[35]->x());  // army 2's ATK F right of its ATK B
  EXPECT_LT(t[38]->x(), t[39]->x());
  EXPECT_EQ(t[12]->y(), t[14]->y());
  EXPECT_GT(t[13]->y(), t[12]->y());
}

TEST_F(battle_screen, TheFormationPicturesFollowTheFormationNumbersAndABrokenOneShowsTheNone) {
  r().game_array1[1] = 0.0;
  r().game_array1[11] = 9.0;
  first_build();
  EXPECT_EQ(r().game_array2[24]->asset(), "format_none_100_pic0");
  EXPECT_EQ(r().game_array2[25]->asset(), "format_dragon_100_pic1");
  // A number the table does not hold (a damaged save) shows the none picture.
  r().game_array1[11] = 12.0;
  r().sp_a3->remove_all_children();
  first_build();
  EXPECT_EQ(r().game_array2[25]->asset(), "format_none_100_pic1");
}

TEST_F(battle_screen, TheMasksLieOnTheirBarsAndARebuildAtHalfMoraleShiftsEachByHalfItsLength) {
  first_build();
  const auto& c = r().game_array2;
  for (const auto& [bar, mask] : {std::pair{17, 20}, std::pair{18, 21}}) {
    EXPECT_EQ(c[static_cast<std::size_t>(bar)]->mask(), c[static_cast<std::size_t>(mask)]);
    EXPECT_EQ(c[static_cast<std::size_t>(mask)]->x(), c[static_cast<std::size_t>(bar)]->x());
    EXPECT_EQ(c[static_cast<std::size_t>(mask)]->y(), c[static_cast<std::size_t>(bar)]->y());
    EXPECT_EQ(c[static_cast<std::size_t>(mask)]->width(), c[static_cast<std::size_t>(bar)]->width());
  }
  // The rebuild of a reloaded battle at morale 50 of 100 on both sides.
  r().morale_a = 50, r().morale_b = 0;
  r().morale_enemy_a = 50, r().morale_enemy_b = 0;
  r().sp_a3->remove_all_children();
  first_build();
  r().set_morale_masks();
  const double length = c[20]->width();
  EXPECT_EQ(c[20]->x(), c[17]->x() + length / 2);  // army 2's bar loses its left half
  EXPECT_EQ(c[21]->x(), c[18]->x() - length / 2);  // army 1's its right half
}

TEST(battle_screen_sizes, NumbersTheOpeningAndItsTalentsWriteAgainKeepTheSizeTheBuildGaveThemInEachLanguage) {
  for (const char* lang : {"en", "ja", "zh-TW"}) {
    SCOPED_TRACE(lang);
    test_support::game_fixture g(lang);
    g.start_and_load();
    game_root& r = *g.root;
    stand_two_sides(r);
    first_build(r);
    r.battle_bar_show();
    const auto& t = r.game_array3;
    // The army totals and the morale numbers 24-point, as the rounds write them.
    for (std::size_t s : {5, 6, 10, 11}) EXPECT_EQ(t[s]->drawn_size(), 24) << s;
    // Every number's size from the build, the turn circle's included.
    std::vector<std::pair<text_ptr, double>> built;
    for (std::size_t s : {5, 6, 8, 9, 10, 11, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43})
      built.emplace_back(t[s], t[s]->format().size);
    built.emplace_back(r.turn_num_now_text, 24);
    built.emplace_back(r.turn_num_max_text, 24);
    // The enemy's side revealed, every start talent's effect written for both
    // sides, then a surprise attack's totals.
    r.show_last_data();
    using namespace opening_rules;
    r.game_array1[4] = 160.0;
    r.game_array1[14] = 150.0;
    r.turn_num_max = r.turn_num_now = 11;
    r.morale_a = 110, r.morale_b = 0;
    for (const bool player : {true, false})
      for (const double entry : {start_effect::rounds, start_effect::max_morale, start_effect::technology,
                                 start_effect::rates})
        r.show_start_effect(player, entry);
    EXPECT_EQ(t[34]->text(), "160%");
    EXPECT_EQ(t[38]->text(), "150%");
    EXPECT_EQ(t[11]->text(), "110");
    EXPECT_EQ(r.turn_num_now_text->text(), "11");
    r.surprise_attack_act();
    for (const auto& [field, size] : built) {
      EXPECT_EQ(field->format().size, size) << field->name() << " \"" << field->text() << "\"";
      EXPECT_EQ(field->drawn_size(), size) << field->name() << " \"" << field->text() << "\"";
    }
    // The troops outside ambush, filled by the reveal, at the size the build gave them.
    EXPECT_FALSE(t[42]->text().empty());
  }
}
