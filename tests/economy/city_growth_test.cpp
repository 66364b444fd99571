/*
 * Runs the city growth step of the weekly report on small prepared games and compares city values,
 * staff orders and report rows with worked numbers. A game is built with chosen staff and start
 * values, phase_two_3 is called directly, and the results are read back from the game state, the
 * shown texts and the save. Growth is applied before the report's OK is tapped, so a test needs a
 * touch just to see the hand-over to the next step. Cities are addressed by index, and staff
 * follow the order in which they were added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/report_test_support.hpp"

using namespace report_test;

namespace {

// The order is the code that ends up in the employee's action, and an action of 0 afterwards means
// the order has ended. Several codes can feed one kind: 1, 49 and 98 all raise business.
struct worker {
  double city, order, command, domestic;
};

// The five kinds of a city, in the report's order.
struct city_values {
  // Tables fill these by position, so changing the field order silently shifts every expected
  // value below.
  double business, prevention, mining, domination, wall;
};

// Each value is kept as a pair split over two parallel arrays, so both halves must be written
// together through pair_set.
void set_city(game_root& r, int c, const city_values& v) {
  const auto i = static_cast<std::size_t>(c);
  pair_set(r.po_busi_a[i], r.po_busi_b[i], v.business, 1);
  pair_set(r.po_d_p_a[i], r.po_d_p_b[i], v.prevention, 1);
  pair_set(r.po_mini_a[i], r.po_mini_b[i], v.mining, 1);
  pair_set(r.po_domi_a[i], r.po_domi_b[i], v.domination, 1);
  pair_set(r.po_wall_a[i], r.po_wall_b[i], v.wall, 1);
}

city_values city_of(const game_root& r, int c) {
  // The braces fill city_values by position, so the reads must stay in its declaration order.
  return {city_value(r.po_busi_a, r.po_busi_b, c), city_value(r.po_d_p_a, r.po_d_p_b, c),
          city_value(r.po_mini_a, r.po_mini_b, c), city_value(r.po_domi_a, r.po_domi_b, c),
          city_value(r.po_wall_a, r.po_wall_b, c)};
}

std::string name_of(const game_root& r, int c) { return (*r.po_name)[static_cast<std::size_t>(c)]->text(); }

// A game at 230 with only the given staff of the player's; every city used starts at the given values.
game_root& growth_game(game_fixture& g, const std::vector<worker>& staff, const city_values& start) {
  auto& r = report_game(g);
  // Only these cities get the start values; a test that sends staff to another one must add it
  // here.
  for (int c : {0, 5, 7}) set_city(r, c, start);
  // Insertion order matters: it fixes both the employee index and the order of cities in the
  // report. The domestic figure is passed for both of the last two arguments.
  for (const auto& w : staff) add_player_staff(r, w.city, w.order, w.command, w.domestic, w.domestic);
  return r;
}

}  // namespace

// Comparing all five kinds also proves that an order leaves the other four alone.
TEST(CityGrowth, EachKindGrowsByItsOrdersInTheWrittenFloatOrder) {
  const city_values mid{50, 50, 50, 50, 50};
  struct row {
    const char* what;
    std::vector<worker> staff;
    city_values after;  // of city 5
  };
  // Gains round up after the magnitude is applied: wall 2.2 gives 3, so 50 becomes 53, while
  // magnitude 50 makes it 3.3, hence 4 and 54. Magnitude 30 on domination gives 2.86, still 3. The
  // c4 d24 row depends on a tiny floating-point excess, so reordering the arithmetic can break it.
  const row rows[] = {
      {"business c30 d50", {{5, 1, 30, 50}}, {53, 50, 50, 50, 50}},
      {"disaster prevention: ceil(2.1)", {{5, 2, 30, 50}}, {50, 53, 50, 50, 50}},
      {"mining: ceil(2.3)", {{5, 6, 30, 50}}, {50, 50, 53, 50, 50}},
      {"domination: ceil(2.2)", {{5, 7, 30, 50}}, {50, 50, 50, 53, 50}},
      {"wall: ceil(2.2)", {{5, 9, 30, 50}}, {50, 50, 50, 50, 53}},
      {"stronger domination, magnitude 30: ceil(2.86)", {{5, 121, 30, 50}}, {50, 50, 50, 53, 50}},
      {"stronger business, magnitude 100", {{5, 49, 30, 50}}, {55, 50, 50, 50, 50}},
      {"cheaper business counts like the plain order", {{5, 98, 30, 50}}, {53, 50, 50, 50, 50}},
      {"cheaper mining", {{5, 99, 30, 50}}, {50, 50, 53, 50, 50}},
      {"cheaper wall", {{5, 94, 30, 50}}, {50, 50, 50, 50, 53}},
      {"stronger wall, magnitude 50", {{5, 96, 30, 50}}, {50, 50, 50, 50, 54}},
      {"stronger disaster prevention, magnitude 50", {{5, 103, 30, 50}}, {50, 54, 50, 50, 50}},
      {"stronger mining, magnitude 30", {{5, 120, 30, 50}}, {50, 50, 53, 50, 50}},
      {"mining c4 d24 comes out just above 20: 2", {{5, 6, 4, 24}}, {50, 50, 52, 50, 50}},
      {"disaster prevention c97 d2: 3", {{5, 2, 97, 2}}, {50, 53, 50, 50, 50}},
      {"forced conscription takes 10", {{5, 8, 30, 50}}, {50, 50, 50, 40, 50}},
      {"stronger conscription takes 10 as well", {{5, 53, 30, 50}}, {50, 50, 50, 40, 50}},
      {"two in a city add up", {{5, 1, 30, 50}, {5, 1, 0, 100}}, {58, 50, 50, 50, 50}},
      {"domestic below 0 after injuries grows nothing, never shrinks", {{5, 1, 0, -40}, {5, 7, 0, -40}}, mid},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Growth changes values and orders in place, so each row needs a fresh game.
    game_fixture g;
    auto& r = growth_game(g, row.staff, mid);
    r.phase_two_3();
    const city_values v = city_of(r, 5);
    EXPECT_EQ(v.business, row.after.business);
    EXPECT_EQ(v.prevention, row.after.prevention);
    EXPECT_EQ(v.mining, row.after.mining);
    EXPECT_EQ(v.domination, row.after.domination);
    EXPECT_EQ(v.wall, row.after.wall);
    EXPECT_TRUE(r.btn_ok_mc1->bound(platform::event_kind::tap, "city_grow_check_ok"));
    // The save already holds step 240 while the report still waits for its OK.
    EXPECT_EQ(on_disk(g)["phase_num_2"], 240);
  }
}

TEST(CityGrowth, AValuePastOneHundredIsHeldThereAndEndsEveryOrderOfItsKindInTheCity) {
  struct row {
    const char* what;
    std::vector<worker> staff;
    city_values start;
    std::vector<std::string> rows;  // label and value cells of city 5's rows after its heading
    std::vector<double> orders_after;
  };
  // The limit is strict: 98 + 3 = 101 is cut to 100 and clears the orders, but 97 + 3 = 100 keeps
  // them. The worker with order 98 adds nothing and still loses it, while city 7 only reaches 99
  // and keeps its own. At the bottom, 5 - 10 is held at 0 without ending the conscription.
  const row rows[] = {
      {"98 + 3 ends both business orders there",
       {{5, 1, 30, 50}, {5, 98, 0, 0}, {7, 1, 30, 20}},  // city 7: 98 + 1
       {98, 50, 50, 50, 50},
       {"BUSINESS", "98 \u2192 100"},
       {0, 0, 1}},
      {"97 + 3 is exactly 100 and ends nothing", {{5, 1, 30, 50}}, {97, 50, 50, 50, 50}, {"BUSINESS", "97 \u2192 100"}, {1}},
      {"at 100 a gain ends the orders: 100 -> 100", {{5, 1, 30, 50}}, {100, 50, 50, 50, 50}, {"BUSINESS", "100 \u2192 100"}, {0}},
      {"domination 5 with conscription only: 0, the order stays",
       {{5, 8, 30, 50}},
       {50, 50, 50, 5, 50},
       {"DOMINATION", "5 \u2192 0"},
       {8}},
      {"domination past 100 ends the conscription orders too",
       {{5, 51, 100, 100}, {5, 51, 100, 100}, {5, 8, 30, 50}, {5, 1, 30, 50}},
       {50, 50, 50, 95, 50},
       {"BUSINESS", "50 \u2192 53", "DOMINATION", "95 \u2192 100"},
       {0, 0, 0, 1}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    game_fixture g;
    auto& r = growth_game(g, row.staff, row.start);
    r.phase_two_3();
    auto texts = report_texts(r);
    // Guards the iterator range below; more rows may follow, since other cities are listed too.
    ASSERT_GE(texts.size(), 2 + row.rows.size());
    EXPECT_EQ(texts[0], name_of(r, 5));
    // The first two cells are the city's heading: its name and an empty value cell.
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 2, texts.begin() + 2 + static_cast<long>(row.rows.size())),
              row.rows);
    for (std::size_t i = 0; i < row.orders_after.size(); ++i) {
      // The staff added by the test begin at index 4, after the records the fixture already holds.
      EXPECT_EQ(r.employees[4 + i].action, row.orders_after[i]) << "staff " << 4 + i;
      EXPECT_EQ(r.employees[4 + i].act_cost, 0);  // the charge is left as it was
    }
  }
}

TEST(CityGrowth, TheReportListsCitiesByTheirFirstWorkerAndTheKindsInTheirFixedOrder) {
  game_fixture g;
  // List order: a mining order in city 7, a business order in city 5, a
  // business order in 7, a wall order of the stronger kind in the castle.
  auto& r = growth_game(g, {{7, 6, 30, 50}, {5, 1, 30, 50}, {7, 1, 30, 50}, {0, 96, 30, 50}}, {50, 50, 50, 50, 50});
  // Moves the panel away first, so the zeros below prove that the report puts it back.
  r.sp_a3->set_position(-615, -400);
  r.phase_two_3();
  EXPECT_EQ(r.sp_a3->x(), 0);
  EXPECT_EQ(r.sp_a3->y(), 0);
  // City 7 comes first because its miner heads the staff list, yet business precedes mining inside
  // it.
  const std::vector<std::string> expected = {
      name_of(r, 7), "", "BUSINESS", "50 \u2192 53", "MiNING", "50 \u2192 53",
      name_of(r, 5), "", "BUSINESS", "50 \u2192 53",
      name_of(r, 0), "", r.text_city_wall, "50 \u2192 54"};
  EXPECT_EQ(report_texts(r), expected);
  // Entry 0 is skipped because the listed cities start at index 1.
  EXPECT_EQ(std::vector<double>(r.report_city.begin() + 1, r.report_city.end()), (std::vector<double>{7, 5, 0}));
  // Three headings plus four value rows.
  EXPECT_EQ(r.data_wood_pan_num, 7);
  EXPECT_EQ(city_value(r.po_domi_a, r.po_domi_b, 0), 50);  // a wall-only city's domination is untouched

  // Row k at y 37 + 33 k: strip, label at 0, value at 300, separator at 290;
  // headings on the heading strip with the gold separator.
  const auto& kids = r.sp_a3->children();
  ASSERT_EQ(kids.size(), 7u * 4);
  for (std::size_t k = 1; k <= 7; ++k) {
    const bool heading = k == 1 || k == 4 || k == 6;
    const auto* strip = dynamic_cast<platform::clip*>(kids[(k - 1) * 4].get());
    const auto* separator = dynamic_cast<platform::clip*>(kids[(k - 1) * 4 + 3].get());
    ASSERT_TRUE(strip && separator);
    EXPECT_EQ(strip->asset(), heading ? "wood_pan_head_pic0" : "wood_pan_pic0") << k;
    EXPECT_EQ(separator->asset(), heading ? "green_line_0_pic0" : "green_line_33_pic0") << k;
    EXPECT_EQ(strip->y(), 37 + 33.0 * k);
    EXPECT_EQ(kids[(k - 1) * 4 + 2]->x(), 300);
    EXPECT_EQ(separator->x(), 290);
  }
  EXPECT_TRUE(shown_on(*r.sp_a10, r.pre_page_mc0));
  EXPECT_TRUE(shown_on(*r.sp_a10, r.next_page_mc0));
  EXPECT_EQ(r.sp_a5->num_children(), 0u);
}

TEST(CityGrowth, WithoutACityOrderNothingShowsAndConscriptionFollowsWithItsOwnCode) {
  game_fixture g;
  // None of these three orders belongs to a growth kind, so the step must pass on without waiting
  // for a tap.
  auto& r = growth_game(g, {{5, 4, 30, 50}, {5, 3, 30, 50}, {5, 39, 30, 50}}, {50, 50, 50, 50, 50});
  r.phase_two_3();
  EXPECT_FALSE(contains(report_texts(r), "BUSINESS"));
  EXPECT_FALSE(r.btn_ok_mc1->bound(platform::event_kind::tap, "city_grow_check_ok"));
  EXPECT_EQ(city_value(r.po_busi_a, r.po_busi_b, 5), 50);
  EXPECT_EQ(city_value(r.po_domi_a, r.po_domi_b, 5), 50);
  // Conscription saved 240 as it began, found nobody and passed on to recruiting.
  EXPECT_TRUE(r.btn_ok_mc1->bound(platform::event_kind::tap, "summ_check_ok"));
  EXPECT_EQ(plays_of(g, "ok_mp3"), 0);
}

TEST(CityGrowth, OkPlaysOnceTakesTheReportAwayAndHandsOnToConscription) {
  game_fixture g;
  // The conscription order gives the next step something to report, so it stops at its own OK
  // instead of running on to recruiting.
  auto& r = growth_game(g, {{5, 1, 30, 50}, {5, 8, 30, 50}}, {50, 50, 50, 50, 50});
  r.phase_two_3();
  g.touch("btn_ok_mc1");
  EXPECT_EQ(plays_of(g, "ok_mp3"), 1);
  EXPECT_FALSE(r.btn_ok_mc1->bound(platform::event_kind::tap, "city_grow_check_ok"));
  EXPECT_TRUE(r.btn_ok_mc1->bound(platform::event_kind::tap, "army_grow_check_ok"));
  EXPECT_EQ(r.phase_num_2, 250);
  EXPECT_FALSE(contains(report_texts(r), "BUSINESS"));
}
