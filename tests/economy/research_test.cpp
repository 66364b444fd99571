/*
 * Runs the research step directly on a prepared game and follows it from the staff's orders to the
 * raised technology, the report on screen, the saved state and the hand-over to city growth. The
 * amount added depends on each researcher's fighting value and on the strength of the order given.
 * When nobody researches, the step shows nothing and control passes on within the same call;
 * otherwise it waits for the OK touch. Orders must be in place before the step is called, because
 * it reads them at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/report_test_support.hpp"

using namespace report_test;

namespace {

struct researcher {
  // The order is the code stored as the member's action, while own_talent is what the member holds
  // now; the two are separate so that a row can let them disagree.
  double order, fighting, own_talent;
};

}  // namespace

TEST(Research, EachResearcherRaisesTheArmedTechnologyByItsFightingAndTheReportShowsBeforeAndAfter) {
  struct row {
    const char* what;
    double technology;
    std::vector<researcher> staff;
    double after;
  };
  // Each started 20 points of fighting add 1, so 20 gives 1 and 21 gives 2; researchers of 25 and
  // 60 add 2 and 3, taking 1 to 6. A magnitude of 50 lifts fighting 30 from 2 to 3, and 100
  // doubles fighting 20 from 1 to 2, while the cheaper order adds no more than the plain one.
  const row rows[] = {
      {"fighting 0 adds nothing but reports", 1, {{4, 0, 0}}, 1},
      {"fighting 1", 1, {{4, 1, 0}}, 2},
      {"fighting 20", 1, {{4, 20, 0}}, 2},
      {"fighting 21", 1, {{4, 21, 0}}, 3},
      {"fighting 40", 1, {{4, 40, 0}}, 3},
      {"fighting 100", 1, {{4, 100, 0}}, 6},
      {"two researchers 25 and 60", 1, {{4, 25, 0}, {4, 60, 0}}, 6},
      {"stronger order of magnitude 50, fighting 30", 1, {{82, 30, 82}}, 4},
      {"stronger order of magnitude 100, fighting 20", 1, {{52, 20, 52}}, 3},
      {"cheaper order of magnitude 20, fighting 30", 1, {{100, 30, 100}}, 3},
      {"the stored talent acts after its holder lost it", 1, {{82, 30, 0}}, 4},
      {"technology 7, fighting 40", 7, {{4, 40, 0}}, 9},
      {"a researcher among others", 3, {{1, 100, 0}, {4, 40, 0}, {8, 100, 0}}, 5},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    game_fixture g;
    auto& r = report_game(g);
    pair_set(r.equ_tech_a, r.equ_tech_b, row.technology, 1);
    // Fighting goes in as the second ability; the other two stay at 10 so they cannot account for
    // differences between rows.
    for (const auto& s : row.staff) add_player_staff(r, 0, s.order, 10, s.fighting, 10).talent_1 = s.own_talent;
    r.phase_two_2();
    EXPECT_EQ(pair_value(r.equ_tech_a, r.equ_tech_b), row.after);
    EXPECT_EQ(r.equ_tech_old, row.technology);
    EXPECT_EQ(r.equ_tech_new, row.after);
    // Comparing the whole list also proves that no other text is on the layer.
    EXPECT_EQ(report_texts(r), (std::vector<std::string>{r.city_armed_technology,
                                                         research_before_after(row.technology, row.after)}));
    EXPECT_TRUE(r.btn_ok_mc1->bound(platform::event_kind::tap, "equ_tech_check_ok"));
    const json saved = on_disk(g);
    // The code of the next step and the raised technology are on disk together, so a reload
    // neither loses the raise nor applies it again.
    EXPECT_EQ(saved["phase_num_2"], 230);
    EXPECT_EQ(saved["equ_tech_b"], r.equ_tech_b);
  }
}

TEST(Research, TheReportIsOneCentredHeadingAndValueAtY70And103WithOnlyOk) {
  game_fixture g;
  auto& r = report_game(g);
  r.sp_a3->set_position(-300, -800);  // left scrolled by the board before
  add_player_staff(r, 0, 4, 10, 40, 10);
  r.phase_two_2();
  EXPECT_EQ(r.sp_a3->x(), 0);
  EXPECT_EQ(r.sp_a3->y(), 0);
  EXPECT_EQ(r.wood_pan_num, 1);
  EXPECT_EQ(r.data_num, 1);
  // The column runs from 0 to 800, which gives the text width of 800 expected below.
  EXPECT_EQ(r.data_x, (std::vector<double>{0, 800}));
  EXPECT_EQ(r.data_arr[0][1], "ARMED TECHNOLOGY");
  EXPECT_EQ(r.data_arr[1][1], "1  \u2192  3");
  const auto& kids = r.sp_a3->children();
  ASSERT_EQ(kids.size(), 4u);
  // Both strips are added before both texts, unlike the two-column rows, which add strip and texts
  // row by row. The heights are those of rows 1 and 2: 37 + 33 and 37 + 66.
  const double ys[] = {70, 103, 70, 103};
  const char* strips[] = {"wood_pan_head_pic0", "wood_pan_pic0"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(kids[i]->x(), 0);
    EXPECT_EQ(kids[i]->y(), ys[i]);
    if (i < 2) {
      EXPECT_EQ(std::dynamic_pointer_cast<platform::clip>(kids[i])->asset(), strips[i]);
    } else {
      auto t = std::dynamic_pointer_cast<platform::text_field>(kids[i]);
      ASSERT_TRUE(t);
      EXPECT_EQ(t->width(), 800);
      EXPECT_EQ(t->height(), 40);
      EXPECT_EQ(t->effective_alignment(), platform::align::center);
      EXPECT_EQ(t->format(), r.textfo24_whi);
    }
  }
  EXPECT_FALSE(shown_on(*r.sp_a10, r.pre_page_mc0));
  EXPECT_FALSE(shown_on(*r.sp_a10, r.next_page_mc0));
  EXPECT_EQ(r.sp_a5->num_children(), 0u);
}

TEST(Research, WithoutAResearcherNothingIsShownOrRaisedAndCityGrowthRunsAtOnce) {
  struct row {
    const char* what;
    double order;
  };
  // Effect code 6 (talent 39) is a special order that no step carries out.
  const row rows[] = {{"no orders", 0}, {"a business order", 1}, {"the inert special order", 39}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    game_fixture g;
    auto& r = report_game(g);
    // Fighting 100 would add 5 if this member counted as a researcher, so an unchanged technology
    // shows that the order alone decides.
    add_player_staff(r, 0, row.order, 10, 100, 10).talent_1 = row.order == 39 ? 39 : 0;
    r.phase_two_2();
    EXPECT_EQ(pair_value(r.equ_tech_a, r.equ_tech_b), 1);
    EXPECT_EQ(r.report_yn, row.order == 1 ? 1 : 0);  // growth's decision, made after research's
    EXPECT_FALSE(r.btn_ok_mc1->bound(platform::event_kind::tap, "equ_tech_check_ok"));
    if (row.order == 1) {
      EXPECT_TRUE(r.btn_ok_mc1->bound(platform::event_kind::tap, "city_grow_check_ok"));
    } else {
      // With no report to wait for, the single call runs through the remaining steps to phase 4.
      EXPECT_EQ(r.phase_num, 4);  // every step passed on to the orders phase
      EXPECT_EQ(r.phase_num_2, 400);
    }
    EXPECT_EQ(plays_of(g, "ok_mp3"), 0);
  }
}

TEST(Research, OkPlaysOnceLeavesNothingBoundAndHandsOnToCityGrowth) {
  game_fixture g;
  auto& r = report_game(g);
  add_player_staff(r, 0, 4, 10, 40, 10);
  // The business order gives city growth something to report; without it the touch on OK would
  // pass straight through that step.
  add_player_staff(r, 0, 1, 10, 10, 50);
  r.phase_two_2();
  g.touch("btn_ok_mc1");
  EXPECT_EQ(plays_of(g, "ok_mp3"), 1);
  EXPECT_EQ(r.phase_num_2, 240);  // the growth report is up and has saved its next code
  EXPECT_TRUE(r.btn_ok_mc1->bound(platform::event_kind::tap, "city_grow_check_ok"));
  // The same button serves both reports, so the research handler has to be gone or the next OK
  // would run it again.
  EXPECT_FALSE(r.btn_ok_mc1->bound(platform::event_kind::tap, "equ_tech_check_ok"));
  // Fighting 40 took the technology from 1 to 3, and handing on must not add the 2 a second time.
  EXPECT_EQ(pair_value(r.equ_tech_a, r.equ_tech_b), 3);
  // The growth report alone is on the layer.
  const auto texts = report_texts(r);
  EXPECT_FALSE(contains(texts, r.city_armed_technology));
  EXPECT_TRUE(contains(texts, r.city_business));
}
