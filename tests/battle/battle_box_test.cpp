// The battle's message box: where it stands, its two kinds of text, and its
// buttons, which unbind both before their step runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_fixture.hpp"

namespace {

// A node counts as shown here when it is a child of the dialog layer sp_a5.
struct battle_box : ::testing::Test {
  test_support::game_fixture g;
  game_root& r() { return *g.root; }
  void SetUp() override { g.start_and_load(); }
  bool on_dialog(const std::shared_ptr<platform::display_object>& n) { return r().sp_a5->contains_child(n.get()); }
};

// The positions are worked out from the box's own size, so another picture size does not break the
// test as long as the margins hold.
TEST_F(battle_box, a_line_stands_in_the_box_centred_across_the_screen_at_165_clear_of_its_studs_with_ok_150_in_and_10_up) {
  int oks = 0;
  r().show_battle_box("Found", [&] { ++oks; });
  const auto& box = r().message_box_mc2;
  EXPECT_TRUE(on_dialog(box));
  EXPECT_DOUBLE_EQ(box->x(), (800 - box->width()) / 2);
  EXPECT_DOUBLE_EQ(box->y(), 165);
  EXPECT_EQ(r().message_text5->text(), "Found");
  EXPECT_EQ(r().message_text5->format(), r().textfo24_whi);
  // The line 10 in from the box's sides, its top below the corner studs (19.5 in and down), its foot above OK.
  const auto& line = r().message_text5;
  EXPECT_DOUBLE_EQ(line->x(), box->x() + 10);
  EXPECT_DOUBLE_EQ(line->width(), box->width() - 20);
  EXPECT_GE(line->y(), 165 + 19.5);
  EXPECT_LE(line->y() + line->height(), r().btn_ok_mc3->y());
  EXPECT_TRUE(on_dialog(r().btn_ok_mc3));
  // OK's right edge 150 in from the box's right edge, its bottom 10 above the box's bottom.
  EXPECT_DOUBLE_EQ(r().btn_ok_mc3->x() + r().btn_ok_mc3->width(), box->x() + box->width() - 150);
  EXPECT_DOUBLE_EQ(r().btn_ok_mc3->y() + r().btn_ok_mc3->height(), 165 + box->height() - 10);
  // No cancel step was passed, so that button must stay off the layer.
  EXPECT_FALSE(on_dialog(r().btn_cancel_mc0));
  g.touch("btn_ok_mc3");
  EXPECT_EQ(oks, 1);
}

// The result text has its own field, message_text6, and the style picks which OK button is used;
// the line's field and the usual OK must not appear beside them.
TEST_F(battle_box, a_result_is_30_point_white_centred_55_below_the_top_and_can_use_the_other_ok) {
  battle_box_style style;
  style.kind = battle_box_text::result;
  style.ok_mc1 = true;
  r().show_battle_box("Victory", [] {}, nullptr, style);
  EXPECT_EQ(r().message_text6->text(), "Victory");
  EXPECT_EQ(r().message_text6->format().size, 30);
  EXPECT_EQ(r().message_text6->format().color, r().textfo30_whi.color);
  EXPECT_EQ(r().message_text6->effective_alignment(), platform::align::center);
  EXPECT_DOUBLE_EQ(r().message_text6->y(), 165 + 55);
  EXPECT_FALSE(on_dialog(r().message_text5));
  EXPECT_TRUE(on_dialog(r().btn_ok_mc1));
  EXPECT_FALSE(on_dialog(r().btn_ok_mc3));
}

TEST_F(battle_box, either_button_unbinds_both_before_its_step_so_a_second_tap_runs_nothing) {
  std::vector<std::string> steps;
  // Both start as true, so the test also fails if the OK step never runs.
  bool ok_bound_in_step = true, cancel_bound_in_step = true;
  r().show_battle_box(
      "Fight?",
      [&] {
        steps.push_back("ok");
        // Asked from inside the step, because a look after the tap could not tell whether the
        // unbinding came before the step or after it.
        ok_bound_in_step = r().btn_ok_mc3->bound(platform::event_kind::tap, "battle_box_ok");
        cancel_bound_in_step = r().btn_cancel_mc0->bound(platform::event_kind::tap, "battle_box_cancel");
      },
      [&] { steps.push_back("cancel"); });
  EXPECT_TRUE(on_dialog(r().btn_cancel_mc0));
  EXPECT_LT(r().btn_cancel_mc0->x(), r().btn_ok_mc3->x());
  g.touch("btn_ok_mc3");
  EXPECT_FALSE(ok_bound_in_step);
  EXPECT_FALSE(cancel_bound_in_step);
  // The step did not close the box, so what stops these two taps is the missing binding and not a
  // missing button.
  g.touch("btn_ok_mc3");
  g.touch("btn_cancel_mc0");
  EXPECT_EQ(steps, std::vector<std::string>{"ok"});
}

// The first step binds the buttons anew while it runs. This works only because the old bindings go
// before the step: unbinding after it would remove the new ones too, and the second text could not
// be answered.
TEST_F(battle_box, a_step_may_show_the_next_text_in_the_box_that_stays_and_the_last_closes_it) {
  std::vector<std::string> steps;
  r().show_battle_box(
      "notice", [&] {
        steps.push_back("notice");
        r().show_battle_box("match-up", [&] {
          steps.push_back("match-up");
          r().close_battle_box();
        }, [&] { steps.push_back("declined"); });
      });
  // One tap runs only the first step; the match-up waits for a tap of its own.
  g.touch("btn_ok_mc3");
  EXPECT_TRUE(r().battle_box_shown());
  EXPECT_EQ(r().message_text5->text(), "match-up");
  EXPECT_TRUE(on_dialog(r().btn_cancel_mc0));
  g.touch("btn_ok_mc3");
  EXPECT_EQ(steps, (std::vector<std::string>{"notice", "match-up"}));
  EXPECT_FALSE(r().battle_box_shown());
  // The text and the buttons have different types, so each is cast to the common base to stand in
  // one list.
  for (const auto& n : {std::static_pointer_cast<platform::display_object>(r().message_text5),
                        std::static_pointer_cast<platform::display_object>(r().btn_ok_mc3),
                        std::static_pointer_cast<platform::display_object>(r().btn_cancel_mc0)})
    EXPECT_FALSE(on_dialog(n));
}

// Even an empty cancel step brings the button up; leaving the argument out is what removes it. The
// binding must go as well, or the first box's step would remain on the button.
TEST_F(battle_box, a_box_without_cancel_after_one_with_it_takes_cancel_off) {
  r().show_battle_box("a", [] {}, [] {});
  r().show_battle_box("b", [] {});
  EXPECT_FALSE(on_dialog(r().btn_cancel_mc0));
  EXPECT_FALSE(r().btn_cancel_mc0->bound(platform::event_kind::tap, "battle_box_cancel"));
}

}  // namespace
