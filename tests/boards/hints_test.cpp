/*
 * Checks the hint box from code to closing: show_message turns a code into a text and opens
 * sp_hint, while get_message_num takes the code from the touched clip's name and leaves it in e_e.
 * Opening a hint replaces the one before it, and message_app_yn is 1 while one is open. While it
 * is open, touches do not reach the board; its OK button closes it and gives the board back.
 */
#include <gtest/gtest.h>

#include <string>

#include "boards/board_test_support.hpp"

using namespace board_test;
using platform::event_kind;

TEST(Hints, CodesShowTheirTextsAndEveryOtherCodeAnEmptyBox) {
  game_fixture g;
  nine_staff(g);
  auto& r = *g.root;
  // Code ac05 takes its text from the special order in sp_action. With 0 there is none, so the
  // table expects an empty text; the end of the test sets 42 and gets that talent's description.
  r.sp_action = 0;
  struct hint_case {
    std::string code, text;
  };
  const hint_case cases[] = {
      {"t007", r.talent_list[7].dsc}, {"t042", r.talent_list[42].dsc}, {"t150", r.talent_list[150].dsc},
      {"ta05", "+"},                  {"st01", r.dc_is_not_enough},    {"mmap", r.text_can_move_map},
      {"re11", r.employees_talent_dsc}, {"ac10", r.action_cancel_dsc}, {"xxxx", ""},
      {"ta04", ""},                   {"t000", ""},                    {"t151", ""},
      {"ac05", ""},                   {"", ""},                        {"t15", ""},
  };
  for (const auto& c : cases) {
    // The hints are not closed between cases, so each call also has to replace the box of the case
    // before.
    r.show_message(c.code);
    ASSERT_TRUE(r.sp_hint) << c.code;
    EXPECT_EQ(r.hint_text->text(), c.text) << c.code;
    EXPECT_EQ(r.message_app_yn, 1);
  }
  // Guards the table: with an empty description, the t042 case would pass even if the lookup found
  // nothing.
  EXPECT_FALSE(r.talent_list[42].dsc.empty());
  r.sp_action = 42;
  EXPECT_EQ(r.message_text_of("ac05"), r.talent_list[42].dsc);
}

TEST(Hints, OneBoxAtMostAboveEverythingAndOkGivesTheScreenBack) {
  game_fixture g;
  nine_staff(g);
  auto& r = *g.root;
  show_board(r, 200);
  r.show_message("t007");
  // The copy keeps the first box alive, so its missing parent can be checked after the second has
  // replaced it.
  const auto first = r.sp_hint;
  r.show_message("st01");
  EXPECT_EQ(first->parent(), nullptr);
  int boxes = 0;
  for (const auto& c : r.children()) boxes += c->name() == "sp_hint";
  EXPECT_EQ(boxes, 1);
  // The last child is drawn on top, so the box lies above all other layers.
  EXPECT_EQ(r.children().back(), r.sp_hint);
  // The box, its text and OK: centred at y 50, the text 10 in, OK 10 in from the corner.
  EXPECT_EQ(r.hint_box_mc->x(), (800 - r.hint_box_mc->width()) / 2);
  EXPECT_EQ(r.hint_box_mc->y(), 50);
  EXPECT_EQ(r.hint_text->x(), r.hint_box_mc->x() + 10);
  EXPECT_EQ(r.hint_text->width(), r.hint_box_mc->width() - 20);
  EXPECT_TRUE(r.hint_text->word_wrap());
  EXPECT_FALSE(r.hint_text->selectable());
  EXPECT_EQ(r.hint_text->format(), r.textfo24_bla);
  EXPECT_EQ(r.hint_ok_mc->x() + r.hint_ok_mc->width(), r.hint_box_mc->x() + r.hint_box_mc->width() - 10);
  EXPECT_EQ(r.hint_ok_mc->y() + r.hint_ok_mc->height(), r.hint_box_mc->y() + r.hint_box_mc->height() - 10);

  // Nothing under the cover answers, not even a row below the box's OK.
  int row_touches = 0;
  r.wood_pan_cover_mc_arr[7]->bind(event_kind::tap, "employees_action_act",
                                   [&](const platform::event&) { ++row_touches; });
  g.rt.pointer_down(400, 37 + 33 * 7 + 16);
  g.rt.pointer_up(400, 37 + 33 * 7 + 16);
  EXPECT_EQ(row_touches, 0);
  EXPECT_EQ(r.hint_text->text(), r.dc_is_not_enough);

  const auto children_before = r.sp_a3->num_children();
  // Clears earlier sounds, so the last one recorded must come from the touch on OK.
  g.be.sounds.clear();
  g.touch("hint_ok_mc");
  EXPECT_FALSE(r.sp_hint);
  EXPECT_EQ(r.message_app_yn, 0);
  EXPECT_FALSE(r.hint_ok_mc->has_handlers(event_kind::tap));
  EXPECT_EQ(r.sp_a3->num_children(), children_before);
  ASSERT_FALSE(g.be.sounds.empty());
  EXPECT_EQ(g.be.sounds.back().asset, "ok_mp3");
  EXPECT_EQ(g.be.sounds.back().op, "play");
  // The same point as before now reaches row 7, which shows that the open hint had held the touch
  // back and not a wrong position.
  g.rt.pointer_down(400, 37 + 33 * 7 + 16);
  g.rt.pointer_up(400, 37 + 33 * 7 + 16);
  EXPECT_EQ(row_touches, 1);
}

TEST(Hints, TalentCellOfTheBattleBoardReadsTheBattleList) {
  game_fixture g;
  nine_staff(g);
  auto& r = *g.root;
  // Nine candidates: the leaders stand at the castle, whose road leads to
  // 48, the others hold talent 150; entry 9 of the battle list is staff 1.
  for (std::size_t i = 1; i <= 9; ++i) r.employees[i].talent_1 = 150;
  // Staff 1 gets a talent of its own, so a lookup that lands on another entry would show t150.
  // Without talent 150 it is a candidate only through the road from the castle.
  r.employees[1].talent_1 = 7;
  r.choose_battle_city_num = 48;
  r.page_num = 2;
  show_board(r, 430);
  ASSERT_EQ(r.battle_no_one_num, 9);
  EXPECT_EQ(r.battle_no_one_arr[9], 1);
  // Row 2 of page 2 is entry 7 + 2 = 9 of the battle list, which is staff 1 with talent 7.
  g.touch("tal2");
  EXPECT_EQ(r.e_e, "t007");
  EXPECT_EQ(r.hint_text->text(), r.talent_list[7].dsc);
}

TEST(Hints, GetMessageNumReadsTheCodeFromTheClipsName) {
  game_fixture g;
  nine_staff(g);
  auto& r = *g.root;
  // The asset name also contains a number, 150, but the hint must follow the clip's own name and
  // show talent 42.
  auto cell = r.rt.make_clip("cover_150_talent", "t042");
  r.sp_a3->add_child(cell);
  cell->bind(event_kind::tap, "get_message_num", [&r](const platform::event& e) { r.get_message_num(e); });
  g.touch("t042");
  EXPECT_EQ(r.e_e, "t042");
  EXPECT_EQ(r.hint_text->text(), r.talent_list[42].dsc);
}
