// Roster upkeep after staff records were removed or moved.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/game_state.hpp"
#include "core/roster.hpp"

namespace {

game_state with_staff(const std::vector<std::pair<double, double>>& side_and_city) {
    game_state s;
    init_game_state_new(s);
    for (const auto& [who, city] : side_and_city) {
        s.employees_num += 1;
        s.no_num += 1;
        varden_monster m;
        m.no = static_cast<int32_t>(s.no_num);
        m.who = who;
        m.po = city;
        m.namee = "Staff " + std::to_string(m.no);
        s.employees.push_back(m);
    }
    return s;
}

// A list counted from 1, without its empty entry 0.
std::vector<double> from_one(const std::vector<double>& list) {
    EXPECT_FALSE(list.empty());
    EXPECT_TRUE(list.empty() || std::isnan(list[0]));
    return list.empty() ? list : std::vector<double>(list.begin() + 1, list.end());
}

}  // namespace

TEST(Roster, RemovingRecord5Of12RenumbersTheRestAndVacatesItsPosition) {
    // Sides: the leaders and staff 4 to 9 the player's, 10 and 11 the enemy's, 12 leaving.
    std::vector<std::pair<double, double>> staff;
    for (int n = 1; n <= 12; ++n) staff.push_back({n <= 9 ? 1.0 : n <= 11 ? 2.0 : 0.0, 0.0});
    game_state s = with_staff(staff);
    s.employees[5].now_position = 6;  // the holder who leaves
    s.employees[8].now_position = 4;
    s.position_who_arr = {unset_entry, 1, 2, 3, 8, 0, 5, 0};
    s.no_battle_army_1 = {unset_entry, 8, 12};
    s.boss = 12;

    s.employees.erase(s.employees.begin() + 5);
    s.del_num = 1;
    re_no(s);

    ASSERT_EQ(s.employees.size(), 12u);
    for (std::size_t i = 1; i <= 11; ++i) EXPECT_EQ(s.employees[i].no, static_cast<int32_t>(i)) << i;
    // The former records 6 to 12 carry the numbers 5 to 11.
    for (int old = 6; old <= 12; ++old) EXPECT_EQ(s.employees[old - 1].namee, "Staff " + std::to_string(old));
    EXPECT_EQ(s.employees_num, 11);
    EXPECT_EQ(s.no_num, 11);
    EXPECT_EQ(s.no_num + 1, 12);  // the next new staff member's number
    // The vacated position reads 0; the moved holder keeps position 4 under its new number.
    EXPECT_EQ(s.position_who_arr[6], 0);
    EXPECT_EQ(s.position_who_arr[4], 7);
    EXPECT_EQ(std::vector<double>(s.position_who_arr.begin() + 1, s.position_who_arr.end()),
              (std::vector<double>{1, 2, 3, 7, 0, 0, 0}));
    // Side lists in index order, with their counts.
    EXPECT_EQ(from_one(s.no_one_arr), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(s.no_one_num, 8);
    EXPECT_EQ(from_one(s.no_two_arr), (std::vector<double>{9, 10}));
    EXPECT_EQ(s.no_two_num, 2);
    EXPECT_EQ(from_one(s.no_zero_arr), (std::vector<double>{11}));
    EXPECT_EQ(s.no_zero_num, 1);
    // Nothing else is renumbered, and del_num stays for the caller.
    EXPECT_EQ(s.no_battle_army_1[1], 8);
    EXPECT_EQ(s.boss, 12);
    EXPECT_EQ(s.del_num, 1);
}

TEST(Roster, APositionHeldTwiceGoesToTheLastHolderAndAWrongRemovalCountCannotOverrunTheList) {
    game_state s = with_staff({{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}});
    s.employees[4].now_position = 5;
    s.employees[6].now_position = 5;
    s.employees.erase(s.employees.begin() + 2, s.employees.begin() + 4);  // two removed
    s.del_num = 1;                                                          // but one counted
    re_no(s);
    EXPECT_EQ(s.position_who_arr[5], 4);  // former 6, the last in index order
    EXPECT_EQ(s.employees_num, 4);
    EXPECT_EQ(s.no_num, 4);
}

TEST(Roster, StaffAreCountedInTheirCities) {
    game_state s = with_staff({{1, 0}, {1, 0}, {2, 0}, {2, 17}, {1, 17}, {0, 100}, {2, 101}, {2, -1}, {1, unset_entry}});
    s.po_man.assign(101, 9);  // stale counts
    employees_po_count(s);
    ASSERT_EQ(s.po_man.size(), 101u);
    struct expect_count { std::size_t city; double staff; };
    const expect_count cases[] = {{0, 3}, {17, 2}, {100, 1}, {1, 0}, {50, 0}};
    for (const auto& c : cases) EXPECT_EQ(s.po_man[c.city], c.staff) << c.city;
    double total = 0;
    for (double n : s.po_man) total += n;
    EXPECT_EQ(total, 6);  // cities outside 0 to 100 are not counted
}

TEST(Roster, TheBattleLevelRisesToTheHighestCityThePlayerHoldsAndNeverFalls) {
    game_state s;
    init_game_state_new(s);
    s.po_battle_lv.assign(101, unset_entry);
    for (std::size_t c = 1; c <= 100; ++c) s.po_battle_lv[c] = static_cast<double>(c % 17);
    struct level_case {
        const char* what;
        std::vector<std::size_t> held;  // cities of the player's besides the castle
        double before, after;
    };
    const level_case cases[] = {
        {"only the castle", {}, 1, 1},
        {"only the castle, level already higher", {}, 6, 6},
        {"a city of level 9", {9}, 1, 9},
        {"cities of levels 3 and 16", {3, 16}, 4, 16},
        {"a lower city never lowers it", {2}, 12, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        s.po_stat.assign(101, 2);
        s.po_stat[0] = 1;
        for (std::size_t city : c.held) s.po_stat[city] = 1;
        s.po_stat[33] = 2;  // an enemy city of level 16 is not counted
        s.battle_lv = c.before;
        battle_lv_count(s);
        EXPECT_EQ(s.battle_lv, c.after);
    }
}
