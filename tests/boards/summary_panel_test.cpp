/*
 * Gives both sides cities, staff and technology with known sums, calls r_menu_add and reads the
 * five figures back from the text fields. The figures are the player's unless scout mode is on and
 * the scouted city is the enemy's. The same call also writes the tax of that side's cities and
 * puts up the scroll arrows, so both are checked through it.
 */
#include <gtest/gtest.h>

#include <string>

#include "boards/staff_pages_support.hpp"
#include "core/value_pair.hpp"

using namespace pages_test;
using platform::event_kind;

namespace {

// The five figures as texts, top to bottom, so that a wrong number format fails as well as a wrong
// sum.
struct figures {
  std::string dc, tax, troops, salaries, tech;
};

// Holds the current figures only after r_menu_add has run, since the fields are filled there.
figures shown(const game_root& r) {
  return {r.devilcoin_text0->text(), r.tax_text0->text(), r.army_num_text0->text(), r.monster_salary_text0->text(),
          r.equ_tech_text0->text()};
}

// Player's cities 0 and 48 (business 7 and 0), enemy cities 10 and 20 with
// business 3 and 5; two enemy staff, one of them in city 10.
void two_sides(game_root& r) {
  r.po_stat[48] = 1;
  // Business is kept as a pair whose value is a minus b: 1 - (-6) = 7 here, and 1 - 1 = 0 for city
  // 48.
  r.po_busi_a[0] = 1, r.po_busi_b[0] = -6;
  r.po_busi_a[48] = 1, r.po_busi_b[48] = 1;
  // Sets the business of every enemy city to 1 - 1 = 0, so that only cities 10 and 20, changed
  // after this loop, add to the enemy's tax. Run later, it would wipe those two out.
  for (std::size_t c = 1; c <= 100; ++c)
    if (r.po_stat[c] == 2) r.po_busi_a[c] = 1, r.po_busi_b[c] = 1;
  r.po_busi_b[10] = -2;
  r.po_busi_b[20] = -4;
  auto& a = save_test::add_staff(r, 4, 2, 10);
  // Troops are a pair as well: 100 - (-900) = 1,000.
  a.army_num_a = 100, a.army_num_b = -900, a.salary = 30;
  auto& b = save_test::add_staff(r, 5, 2, 20);
  b.army_num_a = 100, b.army_num_b = 100, b.salary = 7;  // no troops
  r.equ_tech_enemy_b = -4;
  r.equ_tech_b = -1;
  // Counts again, because two staff have joined since nine_staff made its count.
  r.employees_count();
}

}  // namespace

TEST(SummaryPanel, ShowsTheSidesTotalsInItsFiveFields) {
  struct row {
    const char* what;
    double scout_mode, scout_city;
    figures expected;
  };
  // Player: 60,000 DC; tax (7 + 0) x 20; troops 3 x 400 + 50 + ... + 300 = 2,250;
  // salaries 0 x 3 + 10 + ... + 15 = 75; technology 2.
  // Enemy: 1,000 DC; tax (3 + 5) x 20; troops 1,000 + 0; salaries 37; technology 5.
  const figures player{"60000", "140", "2250", "75", "2"};
  const figures enemy{"1000", "160", "1000", "37", "5"};
  // The last row scouts a city of the player's own: scout mode by itself does not switch sides,
  // the owner of the city does.
  const row rows[] = {
      {"the player's board", 0, 0, player},
      {"scout view of enemy city 10", 1, 10, enemy},
      {"scout view of enemy city 20", 1, 20, enemy},
      {"scout view of the player's city 48", 1, 48, player},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    game_fixture g;
    nine_staff(g);
    auto& r = *g.root;
    two_sides(r);
    r.scout_mode = row.scout_mode;
    r.scout_po_num = row.scout_city;
    r.r_menu_add();
    const auto f = shown(r);
    EXPECT_EQ(f.dc, row.expected.dc);
    EXPECT_EQ(f.tax, row.expected.tax);
    EXPECT_EQ(f.troops, row.expected.troops);
    EXPECT_EQ(f.salaries, row.expected.salaries);
    EXPECT_EQ(f.tech, row.expected.tech);
    // The amount is also kept as a number, which must agree with the text on the panel.
    EXPECT_EQ(r.devilcoin_num, std::stod(row.expected.dc));
    EXPECT_EQ(r.r_menu_mc0->parent(), r.sp_a5.get());
    EXPECT_EQ(r.r_menu_mc0->x(), 500);
    EXPECT_EQ(r.r_menu_mc0->y(), 303);
    int k = 0;
    // The list has to stay in the panel's order from top to bottom, as k turns the place into a
    // height: 303, 338, 373, 408, 443.
    for (const auto& t : {r.devilcoin_text0, r.tax_text0, r.army_num_text0, r.monster_salary_text0, r.equ_tech_text0}) {
      EXPECT_EQ(t->parent(), r.sp_a5.get());
      EXPECT_EQ(t->x(), 655);
      EXPECT_EQ(t->y(), 303 + 35 * k++);
      EXPECT_EQ(t->width(), 140);
      EXPECT_EQ(t->height(), 35);
      EXPECT_EQ(t->effective_alignment(), platform::align::right);
      EXPECT_EQ(t->format().size, 30);
      EXPECT_EQ(t->format().color, 0x000000u);
      EXPECT_FALSE(t->selectable());
    }
  }
}

TEST(SummaryPanel, WritesTheTaxFigureOfTheSidesCitiesOnlyAndZeroForNoBusiness) {
  game_fixture g;
  nine_staff(g);
  auto& r = *g.root;
  two_sides(r);
  // 99 is a mark that no city here can earn, tax being business x 20; a city that still shows it
  // was not written.
  r.po_tax.assign(101, 99);
  r.r_menu_add();
  EXPECT_EQ(r.po_tax[0], 140);
  EXPECT_EQ(r.po_tax[48], 0);   // business 0
  EXPECT_EQ(r.po_tax[10], 99);  // the other side keeps its figure
  r.scout_mode = 1;
  r.scout_po_num = 10;
  // The second call works on the same board, now for the enemy: 3 x 20 = 60 and 5 x 20 = 100,
  // while city 0 keeps the 140 from the first call.
  r.r_menu_add();
  EXPECT_EQ(r.po_tax[10], 60);
  EXPECT_EQ(r.po_tax[20], 100);
  EXPECT_EQ(r.po_tax[0], 140);
}

TEST(SummaryPanel, PutsUpBothArrowsWhenScrolledAndTheRightOneAloneOtherwise) {
  for (double x : {0.0, -300.0}) {
    SCOPED_TRACE(x);
    game_fixture g;
    nine_staff(g);
    auto& r = *g.root;
    // Must be set before r_menu_add, which decides on the left arrow from the layer's place at
    // that moment.
    r.sp_a3->set_x(x);
    r.r_menu_add();
    EXPECT_EQ(r.move_arrow_r_mc->parent(), r.sp_a5.get());
    EXPECT_EQ(r.move_arrow_r_mc->x(), 700);
    EXPECT_EQ(r.move_arrow_r_mc->y(), 130);
    EXPECT_TRUE(r.move_arrow_r_mc->bound(event_kind::press, "arrow_r_act"));
    const bool left = x != 0;
    // Compared with left instead of expected true, so the unscrolled case also proves that the
    // arrow is neither shown nor bound.
    EXPECT_EQ(r.move_arrow_l_mc->parent() == r.sp_a5.get(), left);
    EXPECT_EQ(r.move_arrow_l_mc->bound(event_kind::press, "arrow_l_act"), left);
    if (left) {
      EXPECT_EQ(r.move_arrow_l_mc->x(), 0);
      EXPECT_EQ(r.move_arrow_l_mc->y(), 130);
    }
  }
}

TEST(SummaryPanel, AScoutedCityOutsideTheMapShowsThePlayersFigures) {
  game_fixture g;
  nine_staff(g);
  auto& r = *g.root;
  r.scout_mode = 1;
  // Cities run from 0 to 100, so these are one below, one above and one far beyond the list. Scout
  // mode stays on throughout, and each must fall back to the player's 60,000.
  for (double city : {-1.0, 101.0, 1e9}) {
    r.scout_po_num = city;
    r.r_menu_add();
    EXPECT_EQ(r.devilcoin_text0->text(), "60000");
  }
}
