/*
 * Checks how two races combine into a third, and how the shared OK and cancel buttons are bound
 * and released. ok_cancel picks the handler pair from phase_num_2 and places the buttons relative
 * to the message box, so both must be set before the call. dis_ok_cancel releases the handlers
 * again and, depending on the code, also takes the buttons away, empties a layer or brings back
 * the fire list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boards/board_test_support.hpp"

using namespace board_test;
using platform::event_kind;

TEST(DnaCombine, RecipesInEitherOrderAndTheFirstParentOtherwise) {
  game_fixture g;
  phase_test::ready(g);
  const auto& r = *g.root;
  struct combine_case {
    double r1, r2, race;
  };
  // A pair without a recipe returns the first parent unchanged, even when it is outside the table:
  // 42 with 2 gives 42, 2 with 42 gives 2, and -1 with 9 gives -1.
  for (const auto& c : {combine_case{9, 2, 7}, combine_case{2, 9, 7}, combine_case{4, 4, 28}, combine_case{1, 1, 1},
                        combine_case{2, 1, 18}, combine_case{5, 5, 5}, combine_case{0, 2, 0}, combine_case{42, 2, 42},
                        combine_case{2, 42, 2}, combine_case{-1, 9, -1}})
    EXPECT_EQ(r.dna_combine(c.r1, c.r2), c.race) << c.r1 << " + " << c.r2;
  // The 27 recipes as the race table holds them.
  const std::vector<std::vector<double>> recipes = {
      {7, 9, 2},    {8, 10, 2},   {11, 16, 2},  {12, 9, 19},  {13, 6, 10},  {17, 21, 20}, {18, 1, 2},
      {19, 5, 2},   {22, 3, 2},   {23, 3, 1},   {24, 19, 3},  {25, 13, 21}, {26, 14, 3},  {27, 6, 15},
      {28, 4, 4},   {29, 10, 10}, {30, 29, 2},  {31, 7, 3},   {32, 27, 28}, {33, 14, 21}, {34, 30, 1},
      {35, 5, 11},  {37, 36, 19}, {38, 36, 3},  {39, 36, 21}, {40, 36, 10}, {41, 36, 33},
  };
  // The loop over the list below cannot notice a recipe that the table has in addition. Counting
  // the races with a nonzero column 7 closes that gap.
  int with_recipe = 0;
  for (std::size_t n = 1; n <= 41; ++n) with_recipe += r.sortt_data[n][7] != 0;
  EXPECT_EQ(with_recipe, 27);
  // An entry is the resulting race followed by its parents. For {7, 9, 2}, row 7 holds 9 and 2 in
  // columns 7 and 8, and both 9 + 2 and 2 + 9 must give 7.
  for (const auto& rc : recipes) {
    EXPECT_EQ(r.sortt_data[static_cast<std::size_t>(rc[0])][7], rc[1]) << rc[0];
    EXPECT_EQ(r.sortt_data[static_cast<std::size_t>(rc[0])][8], rc[2]) << rc[0];
    EXPECT_EQ(r.dna_combine(rc[1], rc[2]), rc[0]);
    EXPECT_EQ(r.dna_combine(rc[2], rc[1]), rc[0]);
  }
}

TEST(ConfirmButtons, EachCodeBindsItsPairAtTheBoxAndEveryClosingPathUnbindsIt) {
  struct code_case {
    double code;
    const char* ok;
    const char* cancel;
    bool buttons_removed;  // by dis_ok_cancel
    bool layers_emptied;
  };
  for (const auto& c : {code_case{511, "dna_control_ok", "dna_control_cancel", false, false},
                        code_case{521, "hire_ok", "hire_cancel", false, false},
                        code_case{531, "fire_ok", "fire_cancel", true, false},
                        code_case{552, "talent_give_ok", "talent_give_cancel", true, true},
                        code_case{561, "extract_ok", "extract_cancel", true, false}}) {
    SCOPED_TRACE(c.code);
    game_fixture g;
    phase_test::ready(g);
    auto& r = *g.root;
    r.phase_num = 5;
    r.phase_num_2 = c.code;
    r.order_num = c.code == 531 ? 3 : 0;
    auto& box = *r.message_box_mc4;
    // The box is placed before ok_cancel runs because the button positions checked below are
    // measured from its right and bottom edges.
    box.set_position((800 - box.width()) / 2, 50);
    r.sp_a5->add_child(r.message_box_mc4);
    // Puts a node into the layer, so that an emptied layer can be told from one that never held
    // anything.
    r.sp_a3->add_child(r.rt.make_clip("wood_pan_pic0"));
    r.ok_cancel();
    const auto& ok = *r.btn_ok_mc3;
    const auto& cancel = *r.btn_cancel_mc0;
    EXPECT_EQ(ok.parent(), r.sp_a5.get());
    EXPECT_EQ(ok.x(), box.x() + box.width() - ok.width() - 150);
    EXPECT_EQ(ok.y(), box.y() + box.height() - ok.height() - 10);
    EXPECT_EQ(cancel.x(), box.x() + box.width() - cancel.width() - 20);
    EXPECT_EQ(cancel.y(), box.y() + box.height() - cancel.height() - 10);
    EXPECT_TRUE(ok.bound(event_kind::tap, c.ok));
    EXPECT_TRUE(cancel.bound(event_kind::tap, c.cancel));
    // The OK runs the screen's handler: a hire or a gift without DP says so
    // and the box stays (the other OKs are tested with their screens).
    if (c.code == 521 || c.code == 552) {
      // The amount is the difference of the two halves, so making them equal leaves 0 DP.
      r.devilpower_num_b = r.devilpower_num_a;
      g.touch("btn_ok_mc3");
      ASSERT_TRUE(r.hint_text);
      EXPECT_EQ(r.hint_text->text(), r.text_need_1_dp);
      EXPECT_TRUE(ok.bound(event_kind::tap, c.ok));
      r.remove_message();
    }

    r.dis_ok_cancel();
    // The handlers must go for all five codes, also for 511 and 521, where the buttons themselves
    // stay on the layer.
    EXPECT_FALSE(ok.has_handlers(event_kind::tap));
    EXPECT_FALSE(cancel.has_handlers(event_kind::tap));
    EXPECT_EQ(ok.parent() == nullptr, c.buttons_removed);
    EXPECT_EQ(r.sp_a3->num_children() == 0, c.layers_emptied);
    if (c.code == 531) {
      EXPECT_EQ(r.phase_num_2, 531);  // the fire list again
      EXPECT_EQ(r.board_row_handler, "employees_fire_act");
    }
  }
}

TEST(ConfirmButtons, OutsideTheFiveScreensTheButtonsShowUnbound) {
  game_fixture g;
  phase_test::ready(g);
  auto& r = *g.root;
  r.phase_num_2 = 512;
  r.ok_cancel();
  EXPECT_FALSE(r.btn_ok_mc3->has_handlers(event_kind::tap));
  EXPECT_FALSE(r.btn_cancel_mc0->has_handlers(event_kind::tap));
  // A box closed after its code changed leaves nothing bound either.
  r.phase_num_2 = 521;
  r.ok_cancel();
  // The code changes between binding and closing, so dis_ok_cancel cannot rely on the current code
  // to know which handlers to take off: 522 has no pair, yet the pair of 521 must go.
  r.phase_num_2 = 522;
  r.dis_ok_cancel();
  EXPECT_FALSE(r.btn_ok_mc3->has_handlers(event_kind::tap));
  EXPECT_FALSE(r.btn_cancel_mc0->has_handlers(event_kind::tap));
}
