/*
 * Checks the money side of the week's end: tax comes in, salaries go out, staff who cannot be paid
 * leave, and breeding locks tick down. The first two happen in one call to
 * week_end::tax_and_salaries_settle, which adds the tax, holds the DC at the cap and then pays
 * along the player's list no_one_arr from its last entry. That order decides who is still paid
 * when the DC runs short, so the tests set both the DC and the list order with care.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/week_end.hpp"
#include "economy/week_end_test_support.hpp"

using namespace week_end_test;

namespace {

using names = std::vector<std::string>;

struct tax_game : week_end_game {
  tax_game() {
    // Cities 1 to 100 go to the enemy, so a test has to call own() for every city that should pay
    // tax.
    enemy_everywhere();
    set(0, {100, 0, 0, 100, 0});  // the castle pays nothing unless the test says so
  }
  void dc_to(double v) { pair_set(r.devilcoin_num_a, r.devilcoin_num_b, v, 100); }
};

}  // namespace

// Tax is business x 20, raised by the largest tax magnitude in percent and rounded up at the end.
// Business 7.01 with 10 gives 140.2 x 1.1 = 154.22, so 155. Magnitudes do not add up: 20 and 10 on
// business 10 give 240.
TEST(Tax, EachCityPaysBusinessTimesTwentyRaisedByItsLargestTaxTalentRoundedUp) {
  struct row {
    const char* what;
    double business;
    std::vector<double> talents;
    double tax;
  };
  const row rows[] = {
      {"business 10", 10, {}, 200},
      {"business 10 with 20", 10, {20}, 240},
      {"business 10 with 20 and 10: 240, not 260", 10, {20, 10}, 240},
      {"business 7 with 10", 7, {10}, 154},
      {"business 2.51: 50.2 rounded up", 2.51, {}, 51},
      {"business 7.01 with 10: 154.22 rounded up", 7.01, {10}, 155},
      {"business 0", 0, {20}, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    tax_game w;
    auto& r = w.r;
    w.own(8, {100, row.business, 0, 100, 0});
    // These staff have salary 0, so the DC moves by the tax alone.
    for (double m : row.talents) w.add_staff(8, 1, talent_with(r, talent_rules::tax, m));
    w.add_staff(8, 2, talent_with(r, talent_rules::tax, 20));  // the enemy's staff count for nothing
    w.dc_to(1000);
    w.r.random.give_rolls({1});
    EXPECT_EQ(week_end::tax_and_salaries_settle(r), 0u);
    EXPECT_EQ(r.po_tax_total, row.tax);
    EXPECT_EQ(dc(r), 1000 + row.tax);
    EXPECT_EQ(r.random.given_left(), 1u);  // nothing is rolled
  }
}

// The cap of 9,999,999 is applied after the tax is added and before salaries are paid. 9,999,000 +
// 4,000 is cut to 9,999,999, and the salary of 1,000 then leaves 9,998,999; cutting after the
// salaries would leave 9,999,999 instead.
TEST(Tax, TheCastlePaysTooAndTheTotalAndTheDcAreHeldAtTheCap) {
  struct row {
    const char* what;
    double castle_business, dc_before;
    int cities;  // cities 1 to n of business 100 (2,000 each)
    double total, dc_after;
  };
  const row rows[] = {
      {"the castle and two cities", 5, 0, 2, 4100, 3100},
      {"9,999,000 and 5,000: the cap, before the salaries", 0, 9999000, 2, 4000, 9998999},
      {"DC already past the cap is cut back before the salaries", 0, 12000000, 0, 0, 9998999},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    tax_game w;
    auto& r = w.r;
    w.set(0, {100, row.castle_business, 0, 100, 0});
    for (int c = 1; c <= row.cities; ++c) w.own(c, {100, 100, 0, 100, 0});
    w.add_staff(0, 1, 0, 100, 1000);  // paid from the capped DC
    w.dc_to(row.dc_before);
    week_end::tax_and_salaries_settle(r);
    EXPECT_EQ(r.po_tax_total, row.total);
    EXPECT_EQ(dc(r), row.dc_after);
    EXPECT_EQ(r.devilcoin_num_a, 100);
  }
  // The total itself: 100 cities of business 6,000 would pay 12,000,000.
  tax_game big;
  for (int c = 1; c <= 100; ++c) big.own(c, {100, 6000, 0, 100, 0});
  big.dc_to(0);
  week_end::tax_and_salaries_settle(big.r);
  EXPECT_EQ(big.r.po_tax_total, 9999999);
  EXPECT_EQ(dc(big.r), 9999999);
}

// With 100 DC and no tax, Eighty is paid first and leaves 20, which covers neither Fifty nor
// Thirty. The report names the leavers in the order the pass reaches them, hence Fifty before
// Thirty.
TEST(Salaries, ArePaidFromTheEndOfTheListAndThoseTheDcCannotPayLeave) {
  tax_game w;
  auto& r = w.r;
  w.add_staff(0, 1, 0, 100, 30, "Thirty");
  w.add_staff(0, 1, 0, 100, 50, "Fifty");
  w.add_staff(5, 2, 0, 100, 70, "Enemy");  // paid nothing, owed nothing
  w.add_staff(4, 1, 0, 100, 80, "Eighty");
  w.dc_to(100);
  EXPECT_EQ(week_end::tax_and_salaries_settle(r), 2u);
  EXPECT_EQ(r.monster_salary_total, 160);  // owed, whether paid or not
  EXPECT_EQ(dc(r), 20);
  EXPECT_EQ(texts_of(r.game_array1), (names{"Fifty", "Thirty"}));
  EXPECT_EQ(r.report_city_num, 2);
  EXPECT_EQ(r.del_num, 2);
  // The leaders (salary 0) stay; the records are renumbered and recounted.
  ASSERT_EQ(r.employees_num, 5);
  // Entry 0 is a placeholder, so five records make a vector of six. Eighty was record 7 and moves
  // up to 5 once records 4 and 5 are gone.
  EXPECT_EQ(r.employees.size(), 6u);
  EXPECT_EQ(r.employees[4].namee, "Enemy");
  EXPECT_EQ(r.employees[5].namee, "Eighty");
  EXPECT_EQ(r.employees[5].no, 5);
  EXPECT_EQ(r.no_one_num, 4);
  EXPECT_EQ(r.no_two_num, 1);
  EXPECT_EQ(r.po_man[0], 3);
  EXPECT_EQ(r.po_man[4], 1);
}

// A salary is paid when the DC is at least as large. There is no part payment: at 49 against 50
// the member leaves and the 49 stays untouched.
TEST(Salaries, ADcThatJustCoversASalaryPaysItAndOneDcShortTheMemberLeaves) {
  struct row {
    const char* what;
    double salary, dc_before;
    bool leaves;
    double dc_after;
  };
  const row rows[] = {
      {"DC equal to the salary", 50, 50, false, 0},
      {"DC one short of the salary", 50, 49, true, 49},
      {"a salary of 1 with DC 0", 1, 0, true, 0},
      {"a salary of 1 with DC 1", 1, 1, false, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    tax_game w;
    auto& r = w.r;
    w.add_staff(0, 1, 0, 100, row.salary, "Paid");
    w.dc_to(row.dc_before);
    EXPECT_EQ(week_end::tax_and_salaries_settle(r), row.leaves ? 1u : 0u);
    EXPECT_EQ(dc(r), row.dc_after);
    EXPECT_EQ(r.monster_salary_total, row.salary);
    EXPECT_EQ(r.no_one_num, row.leaves ? 3 : 4);  // the three leaders stay
    EXPECT_EQ(texts_of(r.game_array1), row.leaves ? names{"Paid"} : names{});
  }
}

// Same salaries and DC as the test where two members leave. Here the last entry is Fifty, paid
// first and leaving 50; Eighty cannot be met and leaves; Thirty then takes 30, so one member goes
// and 20 remains.
TEST(Salaries, AnotherListOrderPaysAndLeavesDifferentlyAndASalaryOfZeroIsAlwaysPaid) {
  tax_game w;
  auto& r = w.r;
  const double eighty = w.add_staff(4, 1, 0, 100, 80, "Eighty");
  const double fifty = w.add_staff(0, 1, 0, 100, 50, "Fifty");
  const double thirty = w.add_staff(0, 1, 0, 100, 30, "Thirty");
  // The board order: leaders, thirty, fifty, eighty; the pass starts at eighty.
  r.no_one_arr = {unset_entry, 1, 2, 3, thirty, eighty, fifty};
  w.dc_to(100);
  EXPECT_EQ(week_end::tax_and_salaries_settle(r), 1u);
  EXPECT_EQ(texts_of(r.game_array1), (names{"Eighty"}));
  EXPECT_EQ(dc(r), 20);

  // DC below 0 still pays a salary of 0: the leaders never leave.
  tax_game poor;
  // Comparing the DC with the salary would not be enough here, since -50 is below 0; a salary of 0
  // has to count as paid whatever the DC.
  poor.dc_to(-50);
  EXPECT_EQ(week_end::tax_and_salaries_settle(poor.r), 0u);
  EXPECT_EQ(poor.r.no_one_num, 3);
  EXPECT_EQ(dc(poor.r), -50);
}

TEST(Salaries, NobodyLeavingStillRenumbersTheListInRecordOrder) {
  tax_game w;
  auto& r = w.r;
  const double a = w.add_staff(0, 1, 0, 100, 10);
  const double b = w.add_staff(0, 1, 0, 100, 10);
  // A shuffled list, which the call must rebuild as 1, 2, 3, a, b even though del_num stays 0. Any
  // order set before the call is lost.
  r.no_one_arr = {unset_entry, b, 3, 2, 1, a};
  w.dc_to(1000);
  EXPECT_EQ(week_end::tax_and_salaries_settle(r), 0u);
  EXPECT_EQ(r.del_num, 0);
  EXPECT_EQ(std::vector<double>(r.no_one_arr.begin() + 1, r.no_one_arr.end()), (std::vector<double>{1, 2, 3, a, b}));
  EXPECT_EQ(dc(r), 980);
}

// The lock is cleared by the step from 1 to 0, not by a count of 0 as such: {1, 1} becomes {0, 0},
// while {0, 1} keeps its lock. A count of 0 stays there and does not go negative.
TEST(BreedingLocks, CountDownOnceAndEndAtZero) {
  struct row {
    double times_before, lock_before, times_after, lock_after;
  };
  const row rows[] = {{2, 1, 1, 1}, {1, 1, 0, 0}, {0, 0, 0, 0}, {0, 1, 0, 1}};
  tax_game w;
  auto& r = w.r;
  std::vector<double> staff;
  for (const auto& row : rows) {
    const double no = w.add_staff(0, staff.size() % 2 == 0 ? 1 : 2);  // either side
    // Staff are looked up by number each time, because adding a record can move the employees
    // vector and leave a kept reference dangling.
    w.staff(no).dna_times = row.times_before;
    w.staff(no).dna_control = row.lock_before;
    staff.push_back(no);
  }
  week_end::breeding_locks_count_down(r);
  for (std::size_t i = 0; i < staff.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w.staff(staff[i]).dna_times, rows[i].times_after);
    EXPECT_EQ(w.staff(staff[i]).dna_control, rows[i].lock_after);
  }
}
