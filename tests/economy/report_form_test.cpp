/*
 * Checks the pieces the weekly reports share, from the smallest up: the text of a number and of a
 * before-and-after pair, the placing of one two-column row, then the showing and closing of a
 * whole report. The last two tests build a game and drive its root directly, reading back the
 * display layers, the row records kept beside them, the saved state and the sounds. Showing must
 * come before the OK touch, because it binds the callback that closes the report.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "economy/report_form.hpp"
#include "economy/report_test_support.hpp"

using namespace report_test;

TEST(ReportForm, NumbersAreWholeDecimalsAndTheArrowStandsBetweenBlanks) {
  struct row {
    double before, after;
    const char* plain;
    const char* research;
  };
  // Both signs of zero print as a plain "0", and 1e12 prints in full digits without an exponent.
  // The two forms differ only in having one or two blanks on each side of the arrow.
  const row rows[] = {
      {12, 15, "12 \u2192 15", "12  \u2192  15"},
      {7, 9, "7 \u2192 9", "7  \u2192  9"},
      {-0.0, 0, "0 \u2192 0", "0  \u2192  0"},
      {5, -0.0, "5 \u2192 0", "5  \u2192  0"},
      {9950, 10000, "9950 \u2192 10000", "9950  \u2192  10000"},
      {-3, 1, "-3 \u2192 1", "-3  \u2192  1"},
      {9999999, 1e12, "9999999 \u2192 1000000000000", "9999999  \u2192  1000000000000"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.plain);
    EXPECT_EQ(report_before_after(r.before, r.after), r.plain);
    EXPECT_EQ(research_before_after(r.before, r.after), r.research);
  }
  EXPECT_EQ(report_number(-0.4), "0");  // rounds to a whole number, never "-0"
  // A value that is not a number gives an empty text instead of "nan".
  EXPECT_EQ(report_number(std::numeric_limits<double>::quiet_NaN()), "");
}

TEST(ReportForm, ATwoColumnRowLaysItsStripCellsAndSeparatorAtItsRow) {
  game_fixture g;
  ready_for_reports(g);
  auto& r = *g.root;
  struct row {
    bool heading;
    int k;
    const char* strip;
    const char* separator;
  };
  const row rows[] = {{true, 1, "wood_pan_head_pic0", "green_line_0_pic0"}, {false, 4, "wood_pan_pic0", "green_line_33_pic0"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.strip);
    // Emptying the layer first makes kids[0] this row's strip on the second pass too.
    r.sp_a3->remove_all_children();
    r.report_two_column_row(row.k, row.heading, "Label", "1 \u2192 2", 500);
    const auto& kids = r.sp_a3->children();
    // Children are in stacking order: the strip lies beneath the two texts and the separator is on
    // top.
    ASSERT_EQ(kids.size(), 4u);
    // Row 1 lands at 37 + 33 = 70 and row 4 at 37 + 132 = 169.
    const double y = 37 + 33 * row.k;
    auto strip = std::dynamic_pointer_cast<platform::clip>(kids[0]);
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->asset(), row.strip);
    EXPECT_EQ(strip->x(), 0);
    EXPECT_EQ(strip->y(), y);
    auto label = std::dynamic_pointer_cast<platform::text_field>(kids[1]);
    auto value = std::dynamic_pointer_cast<platform::text_field>(kids[2]);
    ASSERT_TRUE(label && value);
    EXPECT_EQ(label->text(), "Label");
    EXPECT_EQ(label->x(), 0);
    // A heading's label keeps its width; an item's ends at the separator and narrows to it.
    EXPECT_EQ(label->width(), row.heading ? 500 : 290);
    EXPECT_EQ(label->cut(), true);
    EXPECT_GT(label->shrink_floor(), 0);
    EXPECT_EQ(value->text(), "1 \u2192 2");
    EXPECT_EQ(value->x(), 300);
    // The 500 passed in sets only a heading's label; the value field is 800 wide in both rows.
    EXPECT_EQ(value->width(), 800);
    for (const auto& t : {label, value}) {
      EXPECT_EQ(t->y(), y);
      EXPECT_EQ(t->format(), r.textfo24_whi);
      EXPECT_EQ(t->effective_alignment(), platform::align::left);
      EXPECT_FALSE(t->selectable());
    }
    auto separator = std::dynamic_pointer_cast<platform::clip>(kids[3]);
    ASSERT_TRUE(separator);
    EXPECT_EQ(separator->asset(), row.separator);
    EXPECT_EQ(separator->x(), 290);
    EXPECT_EQ(separator->y(), y);
    // The records are reached by row number, so row 4 is found at 4 although rows 2 and 3 were not
    // drawn here.
    const auto k = static_cast<std::size_t>(row.k);
    EXPECT_EQ(r.report_city_wood_arr.at(k), strip);
    EXPECT_EQ(r.report_city_text.at(k), label);
    EXPECT_EQ(r.report_city_text2.at(k), value);
    EXPECT_EQ(r.report_city_green_lin_arr.at(k), separator);
  }
}

TEST(ReportForm, EachReportShowsItsControlsSavesTheNextStepAndItsOkTakesEverythingAway) {
  struct row {
    report_kind kind;
    bool page_arrows, scroll_arrow;
    // The step a reloaded game goes on with, which is the one after the report on screen: 240
    // while growth is shown, for example.
    double saved_phase, saved_code;
    bool side_layers_emptied;
  };
  const row rows[] = {
      {report_kind::research, false, false, 2, 230, false}, {report_kind::growth, true, false, 2, 240, false},
      {report_kind::troops, true, false, 2, 250, false},    {report_kind::recruiting, true, true, 4, 400, true},
      {report_kind::disasters, true, true, 6, 620, true},   {report_kind::riots, true, true, 6, 630, true},
      {report_kind::moves, true, true, 6, 640, true},       {report_kind::tax, true, false, 1, 100, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.saved_code);
    game_fixture g;
    ready_for_reports(g);
    auto& r = *g.root;
    r.sp_a3->set_position(0, 0);
    // A row and two clips are planted on the layers so that the checks after OK can tell an
    // emptied layer from one that never held anything.
    r.report_two_column_row(1, true, "City", "");
    r.sp_a4->add_child(r.rt.make_clip("wood_pan_pic0"));
    r.sp_a5->add_child(r.rt.make_clip("wood_pan_pic0"));
    int oks = 0;
    // The callback closes the report itself, and its counter shows whether OK ran once or more.
    r.report_show(row.kind, "the_steps_ok", [&] {
      r.report_close(row.kind);
      ++oks;
    });

    EXPECT_TRUE(shown_on(*r.sp_a10, r.btn_ok_mc1));
    // This corner also places the raw touch at the end: 720, 20 is 30 to the right and 15 below
    // it.
    EXPECT_EQ(r.btn_ok_mc1->x(), 690);
    EXPECT_EQ(r.btn_ok_mc1->y(), 5);
    EXPECT_TRUE(r.btn_ok_mc1->bound(platform::event_kind::tap, "the_steps_ok"));
    EXPECT_EQ(shown_on(*r.sp_a10, r.pre_page_mc0), row.page_arrows);
    EXPECT_EQ(shown_on(*r.sp_a10, r.next_page_mc0), row.page_arrows);
    if (row.page_arrows) {
      EXPECT_EQ(r.pre_page_mc0->x(), 450);
      EXPECT_EQ(r.pre_page_mc0->y(), 7);
      EXPECT_EQ(r.next_page_mc0->x(), 580);
      EXPECT_EQ(r.next_page_mc0->y(), 7);
      EXPECT_TRUE(r.pre_page_mc0->bound(platform::event_kind::tap, "y_arrow_pre_page"));
      EXPECT_TRUE(r.next_page_mc0->bound(platform::event_kind::tap, "y_arrow_next_page"));
    }
    EXPECT_EQ(shown_on(*r.sp_a5, r.move_arrow_r_mc), row.scroll_arrow);
    // The handler must be absent as well as the arrow, since a node can stay bound while off
    // screen.
    EXPECT_EQ(r.move_arrow_r_mc->bound(platform::event_kind::press, "arrow_r_act"), row.scroll_arrow);
    // The next step is already on disk before OK is touched, so closing the game here does not
    // repeat the report's step.
    const json saved = on_disk(g);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["phase_num"], row.saved_phase);
    EXPECT_EQ(saved["phase_num_2"], row.saved_code);
    EXPECT_EQ(plays_of(g, "ok_mp3"), 0);

    g.touch("btn_ok_mc1");
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(plays_of(g, "ok_mp3"), 1);
    EXPECT_FALSE(controls_bound(r));
    EXPECT_EQ(r.btn_ok_mc1->parent(), nullptr);
    EXPECT_EQ(r.pre_page_mc0->parent(), nullptr);
    EXPECT_EQ(r.next_page_mc0->parent(), nullptr);
    EXPECT_EQ(r.sp_a3->num_children(), 0u);
    // The row records are checked apart from the layer, as they are kept in containers of their
    // own.
    EXPECT_TRUE(r.report_city_wood_arr.empty() && r.report_city_text.empty() && r.report_city_text2.empty() &&
                r.report_city_green_lin_arr.empty());
    // Research, growth and troops must leave the planted clips alone; the other kinds clear both
    // side layers, including the scroll arrow where they showed one.
    EXPECT_EQ(r.sp_a4->num_children() == 0, row.side_layers_emptied);
    EXPECT_EQ(r.sp_a5->num_children() == 0, row.side_layers_emptied);
    // OK is gone: a second touch there reaches nothing of the report.
    g.rt.pointer_down(720, 20);
    g.rt.pointer_up(720, 20);
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(plays_of(g, "ok_mp3"), 1);
  }
}
