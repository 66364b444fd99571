// The battle's screens as a player reads them, drawn with the game's fonts in
// each language: the grid of formations, shown again after each cancelled
// deployment, with every text inside its card and apart from the others; the
// battle screen's formation boards with their rows beside the formation's
// dots; and the turn circle's two numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "e2e/e2e_support.hpp"
#include "e2e/game_driver.hpp"
#include "e2e/text_fit.hpp"
#include "flow/save_test_support.hpp"
#include "platform/sdl/fonts.hpp"
#include "support/temp_dir.hpp"

namespace {

using text_fit::stage_rect;

std::string describe(const stage_rect& r) {
  return "(" + std::to_string(r.x0) + ", " + std::to_string(r.y0) + ") to (" + std::to_string(r.x1) + ", " +
         std::to_string(r.y1) + ")";
}

// Whether two rectangles come closer than `gap` to each other.
bool close(const stage_rect& a, const stage_rect& b, double gap) {
  return a.x0 < b.x1 + gap && b.x0 < a.x1 + gap && a.y0 < b.y1 + gap && b.y0 < a.y1 + gap;
}

bool inside(const stage_rect& in, const stage_rect& out) {
  return in.x0 >= out.x0 && in.y0 >= out.y0 && in.x1 <= out.x1 && in.y1 <= out.y1;
}

// A node's bounds on the stage.
stage_rect bounds_of(const platform::display_object& n) {
  platform::rect b;
  stage_rect out;
  if (!n.bounds_in_parent(b) || !n.parent()) return out;
  n.parent()->local_to_stage(b.x, b.y, out.x0, out.y0);
  n.parent()->local_to_stage(b.x + b.width, b.y + b.height, out.x1, out.y1);
  return out;
}

// A battle played in process from a fixture's save, its texts measured with
// the game's fonts on every screen it passes.
struct battle_run {
  test_support::temp_dir dir;
  std::string lang;
  drive::game_driver d;
  text_fit::screen_watch watch{d};
  platform::sdl::font_library fonts;
  text_fit::checker check{fonts};

  battle_run(const char* fixture, const char* language)
      : lang(language),
        d({.lang = language,
           .seed = 7,
           .save_dir = e2e::saves_holding(dir.path(), save_test::store_from_fixture(save_test::fixture(fixture)))}) {}

  // START, the loading and the banner, to the first screen of the battle.
  void start() {
    d.to_title();
    ASSERT_TRUE(d.touch("start_btn_mc0"));
    d.wait(4000);
  }

  stage_rect ink(const std::shared_ptr<platform::display_object>& n) {
    stage_rect r;
    auto* f = dynamic_cast<platform::text_field*>(n.get());
    EXPECT_TRUE(f && check.ink_on_stage(*f, lang, r)) << (n ? n->name() : "no node");
    return r;
  }
};

// The formation prompt, then its OK: the grid.
void to_grid(battle_run& b) {
  ASSERT_TRUE(b.d.wait_until([&] { return b.d.can_touch("btn_ok_mc1") && b.d.is_shown("message_box_mc2"); }));
  ASSERT_TRUE(b.d.touch("btn_ok_mc1"));
  ASSERT_TRUE(b.d.is_shown("boar[2]"));
}

// The triangle for the two leaders, the second as adjutant, and CANCEL of the confirmation.
void deploy_and_cancel(battle_run& b) {
  ASSERT_TRUE(b.d.touch("boar[2]"));
  ASSERT_TRUE(b.d.touch("btn_ok_mc1"));  // the first leader commands
  ASSERT_TRUE(b.d.touch("btn_ok_mc1"));  // the adjutant prompt
  ASSERT_TRUE(b.d.touch("bat[1]"));
  ASSERT_TRUE(b.d.touch("btn_cancel_mc0"));
}

}  // namespace

TEST(BattleScreens, TheGridShownAgainAfterEachCancelledDeploymentIsTheFirstNodeForNodeInEachLanguage) {
  for (const char* lang : e2e::languages) {
    SCOPED_TRACE(lang);
    battle_run b("battles_due_460.json", lang);
    b.start();
    to_grid(b);
    const auto first = b.d.screen();
    for (int cancel = 1; cancel <= 2; ++cancel) {
      SCOPED_TRACE(cancel);
      deploy_and_cancel(b);
      to_grid(b);
      EXPECT_TRUE(b.d.screen() == first) << "the grid after " << cancel << " cancels differs from the first";
    }
    EXPECT_TRUE(b.watch.found().empty()) << text_fit::describe(b.watch.found());
  }
}

TEST(BattleScreens, EveryTextOfTheGridLiesInsideItsCardClearOfTheStudsThePictureAndEveryOtherText) {
  for (const char* lang : e2e::languages) {
    SCOPED_TRACE(lang);
    battle_run b("battles_due_460.json", lang);
    b.start();
    to_grid(b);
    const game_root& r = b.d.root();
    ASSERT_EQ(r.format_array.size(), 10u);
    double name_size = 0, figure_size = 0;
    for (std::size_t k = 1; k <= 9; ++k) {
      SCOPED_TRACE(k);
      const auto& board = r.format_array[k];
      ASSERT_EQ(board.size(), 13u);  // the clip, the name, the adjutants and two rows of five
      const stage_rect card = bounds_of(*board[0]);
      ASSERT_NEAR(card.x1 - card.x0, 260, 0.5);
      // Within the rim, and clear of the studs within 18 units of each corner.
      const stage_rect rim{card.x0 + 3, card.y0 + 3, card.x1 - 3, card.y1 - 3};
      const stage_rect studs[] = {{card.x0, card.y0, card.x0 + 18, card.y0 + 18},
                                  {card.x1 - 18, card.y0, card.x1, card.y0 + 18},
                                  {card.x0, card.y1 - 18, card.x0 + 18, card.y1},
                                  {card.x1 - 18, card.y1 - 18, card.x1, card.y1}};
      const stage_rect picture = bounds_of(*r.format_array_detail[k].picture);
      std::vector<stage_rect> inks;
      for (std::size_t t = 1; t < board.size(); ++t) {
        const stage_rect ink = b.ink(board[t]);
        const std::string what = board[t]->name() + " \"" + static_cast<platform::text_field&>(*board[t]).text() +
                                 "\" at " + describe(ink);
        EXPECT_TRUE(inside(ink, rim)) << what;
        for (const auto& stud : studs) EXPECT_FALSE(close(ink, stud, 0)) << what << " lies on a stud";
        EXPECT_FALSE(close(ink, picture, 0)) << what << " lies on the picture";
        for (std::size_t o = 0; o < inks.size(); ++o)
          EXPECT_FALSE(close(ink, inks[o], 2)) << what << " touches " << board[o + 1]->name();
        inks.push_back(ink);
      }
      // The names at one size on the nine cards, and the letters and rates too.
      const auto size = [&](std::size_t t) { return static_cast<platform::text_field&>(*board[t]).drawn_size(); };
      if (k == 1) name_size = size(1), figure_size = size(4);
      EXPECT_EQ(size(1), name_size);
      for (std::size_t t : {4, 5, 6, 7, 9, 10, 11, 12}) EXPECT_EQ(size(t), figure_size) << board[t]->name();
    }
    EXPECT_GE(figure_size, 16);
    EXPECT_TRUE(b.watch.found().empty()) << text_fit::describe(b.watch.found());
  }
}

namespace {

// The rows of both formation boards lie on their boards, right of the
// pictures' dots and apart from each other; a letter and its rate keep apart.
void expect_boards_read(battle_run& b, bool enemy_shown) {
  const game_root& r = b.d.root();
  struct side {
    std::size_t board, picture, first_label, first_rate, troops;
  };
  for (const side& s : {side{5, 25, 22, 38, 43}, side{4, 24, 12, 34, 42}}) {
    const bool enemy = s.board == 4;
    if (enemy && !enemy_shown) continue;
    SCOPED_TRACE(enemy ? "army 2's board" : "army 1's board");
    const stage_rect board = bounds_of(*r.game_array2[s.board]);
    const stage_rect rim{board.x0 + 3, board.y0 + 3, board.x1 - 3, board.y1 - 3};
    const stage_rect dots = bounds_of(*r.game_array2[s.picture]);
    std::vector<std::size_t> slots;
    for (std::size_t i = 0; i < 6; ++i) slots.push_back(s.first_label + i);
    for (std::size_t i = 0; i < 4; ++i) slots.push_back(s.first_rate + i);
    slots.push_back(s.troops);
    std::vector<std::pair<std::size_t, stage_rect>> inks;
    for (std::size_t slot : slots) {
      const auto& t = r.game_array3[slot];
      ASSERT_TRUE(t);
      if (t->text().empty() || !t->parent()) continue;
      const stage_rect ink = b.ink(t);
      const std::string what = "slot " + std::to_string(slot) + " \"" + t->text() + "\" at " + describe(ink);
      EXPECT_TRUE(inside(ink, rim)) << what;
      EXPECT_FALSE(close(ink, dots, 0)) << what << " lies on the formation's dots";
      for (const auto& [o, other] : inks) EXPECT_FALSE(close(ink, other, 2)) << what << " touches slot " << o;
      inks.emplace_back(slot, ink);
    }
    // The red labels (bold) read as large text, from 19 units on.
    for (std::size_t slot : {s.first_label, s.first_label + 1})
      EXPECT_GE(r.game_array3[slot]->drawn_size(), 19) << "slot " << slot;
  }
}

// The turn circle's numbers, each centred across the circle, inside it, apart.
void expect_turn_circle_reads(battle_run& b) {
  const game_root& r = b.d.root();
  const stage_rect circle = bounds_of(*r.turn_circle_mc0);
  const stage_rect now = b.ink(r.turn_num_now_text), max = b.ink(r.turn_num_max_text);
  const double middle = (circle.x0 + circle.x1) / 2;
  for (const stage_rect& n : {now, max}) {
    EXPECT_TRUE(inside(n, circle)) << describe(n) << " in " << describe(circle);
    EXPECT_NEAR((n.x0 + n.x1) / 2, middle, 1.5) << describe(n);
  }
  EXPECT_LE(now.y1 + 4, max.y0) << "the rounds left " << describe(now) << " over the rounds " << describe(max);
  EXPECT_EQ(r.turn_num_now_text->drawn_size(), 24);
  EXPECT_EQ(r.turn_num_max_text->drawn_size(), 24);
}

}  // namespace

TEST(BattleScreens, TheFormationBoardsRowsStandApartFromTheDotsDuringTheDeploymentAndAtTheHubInEachLanguage) {
  for (const char* lang : e2e::languages) {
    SCOPED_TRACE(lang);
    {
      battle_run b("battles_due_460.json", lang);
      b.start();
      to_grid(b);
      ASSERT_TRUE(b.d.touch("boar[2]"));
      expect_boards_read(b, false);
      EXPECT_TRUE(b.watch.found().empty()) << text_fit::describe(b.watch.found());
    }
    battle_run b("battle_attack_hub.json", lang);
    b.start();
    ASSERT_TRUE(b.d.wait_until([&] { return b.d.can_touch("btn_battle_cover_mc1"); }));
    expect_boards_read(b, true);
    expect_turn_circle_reads(b);
    EXPECT_TRUE(b.watch.found().empty()) << text_fit::describe(b.watch.found());
  }
}
