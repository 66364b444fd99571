#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "core/roster.hpp"
#include "core/talent_codes.hpp"
#include "core/value_pair.hpp"
#include "flow/phase_test_support.hpp"

namespace {

using test_support::game_fixture;
using chances = std::array<double, 6>;

// A game with its leaders made and texts loaded; every city the enemy's but the castle.
struct forces_game {
  forces_game() : r(*g.root) {
    phase_test::ready(g);
    for (std::size_t c = 1; c < r.po_stat.size(); ++c) r.po_stat[c] = 2;
    employees_po_count(r);
    first_new = r.employees_num + 1;
  }
  // The next draw 1 to n comes out as v.
  void give(double v, double n) { r.random.give_fractions({(v - 0.5) / n}); }
  void give_all(std::initializer_list<std::pair<double, double>> draws) {
    for (const auto& [v, n] : draws) give(v, n);
  }
  // A battle set up at the city: battle_now 1 and an empty enemy side.
  void battle_at(double city, double atk_time) {
    r.battle_now = 1;
    r.enemy_atk_time = atk_time;
    r.battle_po = {unset_entry, city};
    r.battle_num = 1;
    r.no_battle_army_2 = {unset_entry};
    r.no_battle_army_2_num = 0;
  }
  double made() const { return r.employees_num + 1 - first_new; }
  const varden_monster& member(double k) const { return r.employees[static_cast<std::size_t>(first_new + k - 1)]; }
  int city_of_kind(double kind) const {
    for (std::size_t c = 1; c < r.po_kind.size(); ++c)
      if (r.po_kind[c] == kind) return static_cast<int>(c);
    ADD_FAILURE() << "no city of kind " << kind;
    return 0;
  }

  game_fixture g;
  game_root& r;
  double first_new = 0;
};

double troops(const varden_monster& m) { return pair_value(m.army_num_a, m.army_num_b); }
chances chances_of(const varden_monster& m) {
  return {m.find_rate, m.hide_rate, m.kill_rate, m.anti_kill_rate, m.injured_rate, m.anti_injured_rate};
}
chances base_chances_of(const varden_monster& m) {
  return {m.org_find_rate, m.org_hide_rate, m.org_kill_rate, m.org_anti_kill_rate, m.org_injured_rate,
          m.org_anti_injured_rate};
}
chances race_chances(const game_root& r, double race, double bonus) {
  const auto& row = r.sortt_data[static_cast<std::size_t>(race)];
  return {row[11] + bonus, row[12] + bonus, row[13] + bonus, row[14] + bonus, row[15] + bonus, row[16] + bonus};
}

}  // namespace

TEST(EnemyForces, TheModeFollowsTheBattleAndTheAssaultCountdown) {
  struct row {
    const char* what;
    double battle_now, atk_time, city, members;
  };
  const row rows[] = {
      {"countdown 3", 1, 3, 50, 0},
      {"countdown 2", 1, 2, 50, 0},
      {"countdown 1", 1, 1, 50, 0},
      {"assault due, another assault city", 1, 0, 18, 10},
      {"assault due, an ordinary city", 1, 0, 50, 0},
      {"no assault: generic force", 1, -1, 50, -1},
      {"garrison during the countdown", 0, 2, 94, 5},
      {"garrison in the assault week", 0, 0, 94, 5},
      {"the castle", 1, -1, 0, 0},
      {"the castle outside a battle", 0, -1, 0, 0},
  };
  for (const row& c : rows) {
    SCOPED_TRACE(c.what);
    forces_game w;
    auto& r = w.r;
    w.battle_at(c.city, c.atk_time);
    r.battle_now = c.battle_now;
    r.enemy_atk_target = 40;
    r.battle_lv = 3;
    const double before = r.employees_num;
    r.enemy_employees_set(c.city);
    const double expected = c.members < 0 ? r.battle_lv_staff_num[3] : c.members;
    EXPECT_EQ(w.made(), expected);
    EXPECT_EQ(r.no_num, r.employees_num);
    EXPECT_EQ(r.no_battle_army_2_num, c.battle_now == 1 ? expected : 0);
    for (double k = 1; k <= w.made(); ++k) {
      EXPECT_EQ(w.member(k).who, 2);
      EXPECT_EQ(w.member(k).po, c.city);
      EXPECT_EQ(w.member(k).no, before + k);  // the staff number is the index
      if (c.battle_now == 1) EXPECT_EQ(r.no_battle_army_2[static_cast<std::size_t>(k)], before + k);
    }
    // Nothing else: not the enemy's list nor the staff per city.
    EXPECT_EQ(r.no_two_num, 0);
    EXPECT_EQ(r.po_man[static_cast<std::size_t>(c.city)], c.city == 0 ? 3 : 0);
  }
}

TEST(EnemyForces, TheAssaultForceOfCity18IsTenOfLevelFourWhateverTheTarget) {
  forces_game w;
  w.battle_at(18, 0);
  w.r.enemy_atk_target = 40;
  w.r.enemy_employees_set(18);
  ASSERT_EQ(w.made(), 10);
  for (double k = 1; k <= 10; ++k) {
    const varden_monster& m = w.member(k);
    EXPECT_EQ(m.army_num_a, 0);
    EXPECT_EQ(m.army_num_b, -2000);
    EXPECT_EQ(m.org_army_num, 2000);
    EXPECT_EQ(m.sortt, 2);
    for (double a : {m.org_abi_1, m.org_abi_2, m.org_abi_3}) {
      EXPECT_GE(a, 36);
      EXPECT_LE(a, 55);
    }
    EXPECT_EQ(chances_of(m), (chances{18, 8, 13, 3, 13, 3}));
  }
}

TEST(EnemyForces, AGarrisonDrawsNameTroopsSpreadsAddsAndTalentInThatOrder) {
  forces_game w;
  auto& r = w.r;
  const int city = w.city_of_kind(1);
  r.battle_now = 0;
  const double level = r.po_battle_lv[city];
  const double base = r.po_abi_num[city];
  r.po_staff_num[city] = 1;
  // Talents the enemy never carries, one of the wrong rank, then one it may.
  std::vector<double> refused;
  double wrong_rank = 0, accepted = 0;
  const std::pair<double, double> pairs[] = {{2, 4}, {2, 10}, {1, 14}};
  for (const auto& [cat, effect] : pairs) {
    for (const auto& t : r.talent_list)
      if (t.sortt_1 == cat && t.sortt_3 == effect) { refused.push_back(t.no); break; }
  }
  for (double cat : {3.0, 4.0}) {
    for (const auto& t : r.talent_list)
      if (t.sortt_1 == cat) { refused.push_back(t.no); break; }
  }
  for (const auto& t : r.talent_list) {
    if (!talent_open_to_enemy_draw(t)) continue;
    if (t.rank == level && accepted == 0) accepted = t.no;
    if (t.rank != level && wrong_rank == 0) wrong_rank = t.no;
  }
  ASSERT_EQ(refused.size(), 5u);
  ASSERT_NE(accepted, 0);
  ASSERT_NE(wrong_rank, 0);
  w.give_all({{7, r.name_num}, {42, 100}, {70, 100}, {5, 5}, {71, 100}, {10, 10}, {98, 100}, {30, 30}});
  for (double t : refused) w.give(t, 150);
  w.give(wrong_rank, 150);
  w.give(accepted, 150);
  r.enemy_employees_set(city);
  ASSERT_EQ(w.made(), 1);
  EXPECT_EQ(r.random.given_left(), 0u);
  const varden_monster& m = w.member(1);
  EXPECT_EQ(m.namee, (*r.name_arr)[7]);
  EXPECT_EQ(m.army_num_a, r.po_army_num[city] + 42);
  EXPECT_EQ(m.army_num_b, 0);
  EXPECT_EQ(m.org_army_num, r.po_army_num[city] + 42);
  EXPECT_EQ(m.org_abi_1, base + 5);
  EXPECT_EQ(m.org_abi_2, base + 10);
  EXPECT_EQ(m.org_abi_3, std::min(100.0, base + 30));
  EXPECT_EQ(m.abi_3, m.org_abi_3);
  EXPECT_EQ(m.talent_1, accepted);
  EXPECT_EQ(m.salary, std::ceil((m.org_abi_1 + m.org_abi_2 + m.org_abi_3) / 3));
  EXPECT_EQ(m.abi_4, m.salary);
  // Kind 1, level 1: a bonus of 1 on the human's chances, base copies alike.
  EXPECT_EQ(chances_of(m), (chances{11, 6, 6, 1, 6, 1}));
  EXPECT_EQ(base_chances_of(m), chances_of(m));
}

TEST(EnemyForces, TheGarrisonOf94IsFiveOfRace13WithRankOneTalents) {
  forces_game w;
  auto& r = w.r;
  r.battle_now = 0;
  r.enemy_employees_set(94);
  ASSERT_EQ(w.made(), 5);
  EXPECT_EQ(r.no_battle_army_2_num, 0);
  for (double k = 1; k <= 5; ++k) {
    const varden_monster& m = w.member(k);
    EXPECT_EQ(m.sortt, 13);
    EXPECT_EQ(m.namee, r.get_sortt_text(13));
    EXPECT_GE(troops(m), 951);
    EXPECT_LE(troops(m), 1050);
    for (double a : {m.org_abi_1, m.org_abi_2, m.org_abi_3}) {
      EXPECT_GE(a, 31);
      EXPECT_LE(a, 60);
    }
    EXPECT_EQ(talent_of(r.talent_list, m.talent_1).rank, 1);
    EXPECT_EQ(chances_of(m), race_chances(r, 13, 0));  // special places: no bonus
  }
}

TEST(EnemyForces, AGenericForceAtLevelTenAt99IsEightOfRace11WithoutDomesticAbility) {
  forces_game w;
  auto& r = w.r;
  w.battle_at(99, -1);
  r.battle_lv = 10;
  r.enemy_employees_set(99);
  ASSERT_EQ(w.made(), 8);
  for (double k = 1; k <= 8; ++k) {
    const varden_monster& m = w.member(k);
    EXPECT_EQ(m.sortt, 11);
    EXPECT_EQ(m.namee, r.get_sortt_text(11));
    EXPECT_EQ(m.org_abi_3, 0);
    EXPECT_EQ(m.abi_3, 0);
    EXPECT_EQ(m.salary, std::ceil((m.org_abi_1 + m.org_abi_2) / 3));
    EXPECT_EQ(talent_of(r.talent_list, m.talent_1).rank, 4);
    EXPECT_EQ(chances_of(m), race_chances(r, 11, 0));
    EXPECT_GE(troops(m), r.battle_lv_army_num[10] + 1);
  }
}

TEST(EnemyForces, AtLevel16AKindOneCityMeetsTenCappedAtAHundredWithABonusOfOne) {
  forces_game w;
  auto& r = w.r;
  const int city = w.city_of_kind(1);
  w.battle_at(city, -1);
  r.battle_lv = 16;
  // The first member draws the widest spread and the top add three times.
  w.give_all({{1, r.name_num}, {100, 100}, {100, 100}, {30, 30}, {100, 100}, {30, 30}, {100, 100}, {30, 30}});
  r.enemy_employees_set(city);
  ASSERT_EQ(w.made(), 10);
  EXPECT_EQ(w.member(1).org_abi_1, 100);
  EXPECT_EQ(troops(w.member(1)), 10099);
  for (double k = 1; k <= 10; ++k) {
    const varden_monster& m = w.member(k);
    EXPECT_GE(troops(m), 10000);
    EXPECT_LE(troops(m), 10099);
    for (double a : {m.org_abi_1, m.org_abi_2, m.org_abi_3}) {
      EXPECT_GE(a, 96);
      EXPECT_LE(a, 100);
    }
    EXPECT_EQ(talent_of(r.talent_list, m.talent_1).rank, 5);
    EXPECT_EQ(chances_of(m), race_chances(r, 2, 1));
  }
}

TEST(EnemyForces, AssaultForcesCarryTheirTeamsColumnsAndChances) {
  struct row {
    double city;
    chances expected;
    std::vector<double> talents;
    std::string first_name;
  };
  forces_game names;
  const row rows[] = {
      {40, {17, 7, 12, 2, 12, 2}, {88, 72, 73, 97, 75, 89, 76, 90, 68, 74}, names.r.text_name_team_1_1},
      {56, {19, 9, 14, 4, 14, 4}, {57, 42, 64, 70, 45, 65, 46, 61, 65, 44}, names.r.text_name_team_2_1},
      {12, {23, 13, 18, 8, 18, 8}, {30, 22, 10, 38, 25, 31, 26, 27, 36, 24}, names.r.text_name_team_3_1},
      {72, {27, 17, 22, 12, 22, 12}, {8, 2, 14, 20, 19, 15, 6, 13, 5, 4}, names.r.text_name_team_3_1},
  };
  for (const row& c : rows) {
    SCOPED_TRACE(c.city);
    forces_game w;
    auto& r = w.r;
    w.battle_at(c.city, 0);
    // The first member: the widest spread, then the top add of each ability.
    w.give_all({{1, 100}, {20, 20}, {20, 20}, {20, 20}});
    r.enemy_employees_set(c.city);
    ASSERT_EQ(w.made(), 10);
    const double base = r.battle_lv_abi_num[static_cast<std::size_t>(c.city == 40 ? 2 : c.city == 56 ? 6 : c.city == 12 ? 12 : 16)];
    EXPECT_EQ(w.member(1).org_abi_1, base + 20);  // not capped: 115 at city 72
    EXPECT_EQ(w.member(1).abi_3, base + 20);
    EXPECT_EQ(w.member(1).namee, c.first_name);
    for (double k = 1; k <= 10; ++k) {
      const varden_monster& m = w.member(k);
      EXPECT_EQ(m.talent_1, c.talents[static_cast<std::size_t>(k - 1)]);
      EXPECT_EQ(chances_of(m), c.expected);
      EXPECT_EQ(base_chances_of(m), c.expected);
      EXPECT_EQ(m.abi_4, 0);
      EXPECT_EQ(m.talent_2, 0);
      EXPECT_EQ(m.salary, 0);
    }
  }
}

TEST(EnemyForces, TheSecondTalentMarksAMeanOfSeventy) {
  struct row {
    double third_add, mean, marked;
  };
  for (const row& c : {row{9, 69, 0}, row{10, 70, 1}}) {
    forces_game w;
    auto& r = w.r;
    r.battle_now = 0;
    r.po_staff_num[94] = 1;
    r.po_abi_num[94] = 60;
    w.give_all({{1, 100}, {75, 100}, {9, 10}, {75, 100}, {9, 10}, {75, 100}, {c.third_add, 10}});
    r.enemy_employees_set(94);
    ASSERT_EQ(w.made(), 1);
    EXPECT_EQ(w.member(1).abi_4, c.mean);
    EXPECT_EQ(w.member(1).talent_2, c.marked);
  }
}

TEST(EnemyForces, ASecondCallAddsASecondSet) {
  forces_game w;
  auto& r = w.r;
  r.battle_now = 0;
  r.enemy_employees_set(94);
  r.enemy_employees_set(94);
  EXPECT_EQ(w.made(), 10);
  for (std::size_t i = 1; i < r.employees.size(); ++i) EXPECT_EQ(r.employees[i].no, static_cast<int>(i));
  EXPECT_EQ(r.employees_num, r.no_num);
}

TEST(EnemyForces, AWindowWithoutAnAcceptableTalentGivesNone) {
  forces_game w;
  auto& r = w.r;
  r.battle_now = 0;
  r.po_staff_num[94] = 1;
  for (auto& t : r.talent_list)
    if (t.rank == 1) t.sortt_1 = 4;  // a catalogue in which rank 1 holds only economy talents
  w.give_all({{1, 100}, {1, 100}, {1, 5}, {1, 100}, {1, 5}, {1, 100}, {1, 5}});
  r.enemy_employees_set(94);
  ASSERT_EQ(w.made(), 1);
  EXPECT_EQ(w.member(1).talent_1, 0);
}
