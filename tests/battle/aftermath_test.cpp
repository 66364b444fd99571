// The aftermath of a battle: lasting injuries, what lasted only for the
// battle, the city by result with its flag and values, the dead removed,
// the staff renumbered and the battle finished in the save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/phase_test_support.hpp"

namespace {

// A double like the game's own numbers, hence the cast wherever it serves as an index.
constexpr double city = 47;

// Sets up an enemy city with known values that the player can attack; a defence test turns the
// city over to the player first. Tests fill the armies with join, set the result, call
// stat_restore once and then read the game state.
struct aftermath : ::testing::Test {
  test_support::game_fixture g;
  game_root& r() { return *g.root; }

  void SetUp() override {
    phase_test::ready(g);
    r().poX.assign(101, 0);
    r().poY.assign(101, 0);
    r().poX[static_cast<std::size_t>(city)] = 200;
    r().poY[static_cast<std::size_t>(city)] = 120;
    r().po_stat[static_cast<std::size_t>(city)] = 2;
    // A city taken is expected to lose 10 domination, 5 business and 5 mining from these, giving
    // 20, 15 and 35.
    set_city(30, 20, 40, 55);
    r().battle_po = {unset_entry, 12, city};
    r().battle_report_city_num = 2;
    r().battle_num = 2;
    r().battle_now = 1;
    r().battle_stop = 3;
    r().phase_num = 4;
    r().phase_num_2 = 43722;
    // Slot 0 of both army lists is a filler, so the staff that join stand from index 1 and the
    // list is one longer than its count.
    r().no_battle_army_1 = {unset_entry};
    r().no_battle_army_2 = {unset_entry};
  }

  // The battle city's domination, business, mining and wall.
  void set_city(double domi, double busi, double mini, double wall) {
    const auto c = static_cast<std::size_t>(city);
    r().po_domi_a[c] = 100;
    r().po_domi_b[c] = 100 - domi;
    r().po_busi_a[c] = 100;
    r().po_busi_b[c] = 100 - busi;
    r().po_mini_a[c] = 100;
    r().po_mini_b[c] = 100 - mini;
    r().po_wall_a[c] = 100;
    r().po_wall_b[c] = 100 - wall;
  }
  double value(const std::vector<double>& a, const std::vector<double>& b) {
    const auto c = static_cast<std::size_t>(city);
    return a[c] - b[c];
  }

  // A staff record of side `who` in `at`, joined to army 1 or army 2.
  double join(int army, double who, double at, const std::string& name) {
    varden_monster& m = save_test::add_staff(r(), 1, who, at);
    m.namee = name;
    m.army_num_a = 500;
    m.org_abi_1 = m.abi_1 = 40;
    m.org_abi_2 = m.abi_2 = 50;
    m.org_abi_3 = m.abi_3 = 30;
    m.action = 3;
    auto& list = army == 1 ? r().no_battle_army_1 : r().no_battle_army_2;
    list.push_back(m.no);
    (army == 1 ? r().no_battle_army_1_num : r().no_battle_army_2_num) += 1;
    return m.no;
  }
  // A leader joins army 1.
  void leader_joins(double no) {
    r().no_battle_army_1.push_back(no);
    r().no_battle_army_1_num += 1;
  }
  // Looks staff up by name because stat_restore removes and renumbers records, so a number taken
  // before it may mean someone else afterwards. Null means that the record is gone, which is how
  // the tests recognise the dead.
  const varden_monster* named(const std::string& name) {
    for (std::size_t i = 1; i < r().employees.size(); ++i)
      if (r().employees[i].namee == name) return &r().employees[i];
    return nullptr;
  }
  // The size and null checks come first because the attack cases never fill flag_mc themselves, so
  // the city may have no clip when no flag was made.
  bool flag_shown() {
    const auto c = static_cast<std::size_t>(city);
    return c < r().flag_mc.size() && r().flag_mc[c] && r().flag_mc[c]->parent() == r().sp_a1.get();
  }
};

// One battle result: the first group of numbers is put into the game before stat_restore, the rest
// is what must be found after it.
struct result_case {
  const char* name;
  double atk_yn, outcome, enemy_atk_time, sp_stat;
  double owner;         // po_stat of the city after
  bool flag;            // the city's flag shown after
  double army_1_city;   // where army 1's staff stand after
  double army_1_action; // their standing order after
  double army_2_city;   // where army 2's surviving staff stand after (-1: none survive)
  double bonus;         // defend_bonus_num after
  double sp_stat_after;
  bool values_changed;
  double city_staff;    // po_man of the city after
};

// Outcome 2 is a win for the player, 1 a loss and 0 a retreat, whichever side attacked. The staff
// count follows from who ends in the city: A1 and A2 after an attack won, E1 and E2 after one
// lost, and all three attackers after a defence lost. The defence won pays a bonus of 3, one for
// each attacker. The two defences lost differ only in enemy_atk_time, and only with 0 there does
// po_sp_stat end as 1.
const result_case result_cases[] = {
    {"attack won", 1, 2, 3, 1, 1, true, city, 0, 12, 0, 0, true, 2},
    {"attack lost", 1, 1, 3, 1, 2, false, 5, 3, city, 0, 1, false, 2},
    {"retreat", 1, 0, 3, 1, 2, false, 5, 3, city, 0, 1, false, 2},
    {"defence won", 0, 2, 3, 1, 1, true, city, 3, -1, 3, 0, false, 2},
    {"defence lost", 0, 1, 3, 0, 2, false, 0, 0, city, 0, 0, true, 3},
    {"defence lost in the assault's week", 0, 1, 0, 0, 2, false, 0, 0, city, 0, 1, true, 3},
};

}  // namespace

struct aftermath_results : aftermath, ::testing::WithParamInterface<result_case> {};

INSTANTIATE_TEST_SUITE_P(all, aftermath_results, ::testing::ValuesIn(result_cases),
                         [](const auto& info) {
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // so "attack won" becomes attack_won and the apostrophe is replaced
                           // too.
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (ch == ' ' || ch == '\'') ch = '_';
                           return n;
                         });

TEST_P(aftermath_results, TheCityTheStaffAndTheFlagMoveByTheResult) {
  {
    const result_case& k = GetParam();
    const bool player_attacks = k.atk_yn == 1;
    // SetUp leaves the city with the enemy. A defence needs it in the player's hands with its flag
    // already up, or the lost cases could not show that the flag is taken down.
    if (!player_attacks) {
      r().po_stat[static_cast<std::size_t>(city)] = 1;
      r().flag_mc.assign(101, nullptr);
      r().flag_mc[static_cast<std::size_t>(city)] = r().rt.make_clip("flag_pic0", "flag_mc");
      r().sp_a1->add_child(r().flag_mc[static_cast<std::size_t>(city)]);
    }
    r().atk_yn = k.atk_yn;
    r().battle_outcome = k.outcome;
    r().enemy_atk_time = k.enemy_atk_time;
    r().po_sp_stat[static_cast<std::size_t>(city)] = k.sp_stat;
    r().defend_bonus_num = 0;
    // Attackers start in city 5, so that moving into the taken city and staying at home give
    // different numbers.
    const double own_city = player_attacks ? 5 : city;
    join(1, 1, own_city, "A1");
    join(1, 1, own_city, "A2");
    // Army 2: two of the city's garrison when the player attacks, one from
    // elsewhere; all three attackers when the player defends.
    join(2, 2, player_attacks ? city : 12, "E1");
    join(2, 2, player_attacks ? city : 12, "E2");
    join(2, 2, 12, "E3");
    r().stat_restore();

    EXPECT_EQ(r().po_stat[static_cast<std::size_t>(city)], k.owner);
    EXPECT_EQ(flag_shown(), k.flag);
    if (k.flag && player_attacks) {
      const auto& f = r().flag_mc[static_cast<std::size_t>(city)];
      EXPECT_EQ(f->asset(), "flag_pic0");
      // The flag stands 30 right of the city's own x of 200 and level with its y of 120.
      EXPECT_EQ(f->x(), 230);
      EXPECT_EQ(f->y(), 120);
    }
    for (const char* n : {"A1", "A2"}) {
      ASSERT_TRUE(named(n)) << n;
      EXPECT_EQ(named(n)->po, k.army_1_city) << n;
      EXPECT_EQ(named(n)->action, k.army_1_action) << n;
    }
    // A negative city in the table means that the whole of army 2 is gone, so there is no place to
    // compare.
    if (k.army_2_city < 0) {
      for (const char* n : {"E1", "E2", "E3"}) EXPECT_FALSE(named(n)) << n;
    } else if (k.atk_yn == 1 && k.outcome == 2) {
      EXPECT_FALSE(named("E1"));
      EXPECT_FALSE(named("E2"));
      ASSERT_TRUE(named("E3"));  // not of the city: it lives
      EXPECT_EQ(named("E3")->po, 12);
    } else {
      for (const char* n : {"E1", "E2"}) {
        ASSERT_TRUE(named(n)) << n;
        EXPECT_EQ(named(n)->po, player_attacks ? city : k.army_2_city) << n;
      }
    }
    EXPECT_EQ(r().defend_bonus_num, k.bonus);
    EXPECT_EQ(r().po_sp_stat[static_cast<std::size_t>(city)], k.sp_stat_after);
    // Only a city that changes hands loses value, whichever side takes it. Its wall pair is set to
    // 1 and 0, a wall of 1, instead of being lowered from 55.
    if (k.values_changed) {
      EXPECT_EQ(value(r().po_domi_a, r().po_domi_b), 20);
      EXPECT_EQ(value(r().po_busi_a, r().po_busi_b), 15);
      EXPECT_EQ(value(r().po_mini_a, r().po_mini_b), 35);
      EXPECT_EQ(r().po_wall_a[static_cast<std::size_t>(city)], 1);
      EXPECT_EQ(r().po_wall_b[static_cast<std::size_t>(city)], 0);
    } else {
      EXPECT_EQ(value(r().po_domi_a, r().po_domi_b), 30);
      EXPECT_EQ(value(r().po_wall_a, r().po_wall_b), 55);
    }
    // Staff counted again by city, the battle finished and saved.
    EXPECT_EQ(r().po_man[static_cast<std::size_t>(city)], k.city_staff);
    EXPECT_EQ(r().battle_stop, 0);
    EXPECT_EQ(r().battle_num, 3);
    // Reads the save back, which shows that it was written after the results were applied and not
    // before. The defence bonus is stored there under the key backup4.
    const auto disk = phase_test::on_disk(g);
    ASSERT_FALSE(disk.is_null());
    EXPECT_EQ(disk["battle_stop"], 0);
    EXPECT_EQ(disk["battle_num"], 3);
    EXPECT_EQ(disk["po_stat"][static_cast<std::size_t>(city)], k.owner);
    EXPECT_EQ(disk["backup4"], r().defend_bonus_num);
  }
}

// The parameter is atk_yn: 1 when the player attacks, 0 when the player defends.
struct aftermath_injuries : aftermath, ::testing::WithParamInterface<double> {};

INSTANTIATE_TEST_SUITE_P(by_side, aftermath_injuries, ::testing::Values(1.0, 0.0));

TEST_P(aftermath_injuries, LastForArmyOneAlwaysAndForArmyTwoOnlyWhenThePlayerAttacked) {
  {
    const double atk = GetParam();
    r().atk_yn = atk;
    // The player loses in both runs, so both A1 and E1 survive and their marks can be compared.
    r().battle_outcome = 1;
    const double a = join(1, 1, atk == 1 ? 5 : city, "A1");
    const double e = join(2, 2, atk == 1 ? city : 12, "E1");
    for (double no : {a, e}) {
      auto& m = r().employees[static_cast<std::size_t>(no)];
      m.injured_yn = 1;
      m.abi_1 = 20;  // halved in the battle
      m.abi_2 = 25;
    }
    r().stat_restore();
    const varden_monster* mine = named("A1");
    ASSERT_TRUE(mine);
    // A lasting injury takes 5 from each original ability: 40, 50 and 30 become 35, 45 and 25. The
    // current abilities are then set from these, not from the halved 20 and 25, and the injury
    // mark is cleared.
    EXPECT_EQ(mine->org_abi_1, 35);
    EXPECT_EQ(mine->org_abi_2, 45);
    EXPECT_EQ(mine->org_abi_3, 25);
    EXPECT_EQ(mine->abi_1, 35);
    EXPECT_EQ(mine->abi_3, 25);
    EXPECT_EQ(mine->injured_yn, 0);
    // atk and def take the battle's last fighting, the halved one.
    EXPECT_EQ(mine->atk, 25);
    EXPECT_EQ(mine->def, 25);
    const varden_monster* theirs = named("E1");
    ASSERT_TRUE(theirs);
    if (atk == 1) {
      EXPECT_EQ(theirs->org_abi_1, 35);
      EXPECT_EQ(theirs->injured_yn, 0);
    } else {
      // The enemy that won a defence the player lost keeps its marks whole.
      EXPECT_EQ(theirs->org_abi_1, 40);
      EXPECT_EQ(theirs->injured_yn, 1);
      EXPECT_EQ(theirs->abi_1, 40);
    }
  }
}

// The originals 3, 4 and 2 fall by 5 to -2, -1 and -3 and stay negative. Only the current abi_1
// and abi_2 are raised to 0, while abi_3 keeps -3.
TEST_F(aftermath, BattleValuesReturnAndOnlyCommandAndFightingAreFloored) {
  r().atk_yn = 1;
  r().battle_outcome = 0;
  const double a = join(1, 1, 5, "A1");
  auto& m = r().employees[static_cast<std::size_t>(a)];
  m.org_abi_1 = 3;
  m.org_abi_2 = 4;
  m.org_abi_3 = 2;
  m.injured_yn = 1;
  m.talent_yn = 1;
  m.anti_kill_rate = 60;  // a round talent's raise
  m.find_rate = 90;
  m.hide_rate = 1;
  m.kill_rate = 70;
  m.injured_rate = 0;
  m.anti_injured_rate = 44;
  // Unlike the original 4 and the floored 0, so the atk of 7 below can only come from the value
  // held at the battle's end.
  m.abi_2 = 7;
  r().stat_restore();
  const varden_monster* after = named("A1");
  ASSERT_TRUE(after);
  EXPECT_EQ(after->org_abi_1, -2);
  EXPECT_EQ(after->org_abi_2, -1);
  EXPECT_EQ(after->org_abi_3, -3);
  EXPECT_EQ(after->abi_1, 0);
  EXPECT_EQ(after->abi_2, 0);
  EXPECT_EQ(after->abi_3, -3);
  EXPECT_EQ(after->atk, 7);
  EXPECT_EQ(after->talent_yn, 0);
  // The rates are compared with the record's own originals, so the test does not depend on the
  // numbers a new record starts with.
  EXPECT_EQ(after->anti_kill_rate, after->org_anti_kill_rate);
  EXPECT_EQ(after->find_rate, after->org_find_rate);
  EXPECT_EQ(after->hide_rate, after->org_hide_rate);
  EXPECT_EQ(after->kill_rate, after->org_kill_rate);
  EXPECT_EQ(after->injured_rate, after->org_injured_rate);
  EXPECT_EQ(after->anti_injured_rate, after->org_anti_injured_rate);
}

TEST_F(aftermath, ACityTakenFloorsBusinessAndMiningAtZeroButNotDomination) {
  // Domination 6 less 10 gives -4 and is left so. Business 3 less 5 would be -2, so its pair is
  // reset to 1 and 1, which reads as 0.
  set_city(6, 3, 5, 80);
  r().atk_yn = 1;
  r().battle_outcome = 2;
  join(1, 1, 5, "A1");
  r().stat_restore();
  EXPECT_EQ(value(r().po_domi_a, r().po_domi_b), -4);
  const auto c = static_cast<std::size_t>(city);
  EXPECT_EQ(r().po_busi_a[c], 1);
  EXPECT_EQ(r().po_busi_b[c], 1);
  EXPECT_EQ(value(r().po_mini_a, r().po_mini_b), 0);
  EXPECT_EQ(r().po_mini_a[c], 100);  // exactly 5 falls to 0 the usual way
  // Taken with no army 2 at all: the player's staff move in.
  EXPECT_EQ(r().po_stat[c], 1);
  EXPECT_EQ(named("A1")->po, city);
  EXPECT_TRUE(flag_shown());
}

TEST_F(aftermath, ADefenceWonAgainstNoAttackersPaysNoBonus) {
  r().po_stat[static_cast<std::size_t>(city)] = 1;
  r().atk_yn = 0;
  r().battle_outcome = 2;
  // Starts at 4, so that a bonus wrongly reset to 0 would show as well as one wrongly paid.
  r().defend_bonus_num = 4;
  join(1, 1, city, "A1");
  r().stat_restore();
  EXPECT_EQ(r().defend_bonus_num, 4);
  EXPECT_EQ(r().po_stat[static_cast<std::size_t>(city)], 1);
}

// The dead stand next to each other on purpose: removing a record moves the next one into its
// place, and a loop that then stepped on would miss it. With leaders at 1 to 3, A3 is record 6 and
// drops to 4 once A1 and A2 are gone.
TEST_F(aftermath, TheDeadOfBothSidesGoWithoutSkippingOneAndTheRestAreRenumbered) {
  r().atk_yn = 1;
  r().battle_outcome = 1;
  const double a1 = join(1, 1, 5, "A1");
  const double a2 = join(1, 1, 5, "A2");
  join(1, 1, 5, "A3");
  const double e1 = join(2, 2, city, "E1");
  const double e2 = join(2, 2, city, "E2");
  for (double no : {a1, a2, e1, e2}) r().employees[static_cast<std::size_t>(no)].dead_yn = 1;
  const double before = r().employees_num;
  r().stat_restore();
  EXPECT_EQ(r().del_num, 4);
  EXPECT_EQ(r().employees_num, before - 4);
  EXPECT_FALSE(named("A1"));
  EXPECT_FALSE(named("A2"));
  EXPECT_FALSE(named("E1"));
  EXPECT_FALSE(named("E2"));
  ASSERT_TRUE(named("A3"));
  EXPECT_EQ(named("A3")->no, 4);
  EXPECT_EQ(r().no_one_num, 4);
  // One more than the count, because slot 0 holds no staff.
  EXPECT_EQ(r().employees.size(), static_cast<std::size_t>(r().employees_num) + 1);
}

// Closing the gap by a plain shift would put the garrison third and the hired staff fourth. The
// player's records must stay together in front, so Hired takes 3 and Garrison 4, and the lists of
// both sides have to carry the new numbers.
TEST_F(aftermath, ALeaderWhoFellIsReplacedByThePlayersNextRecordNotByAnEnemysRecord) {
  // Records: leaders 1 to 3, an enemy garrison of another city at 4, the
  // player's hired staff at 5. Leader 2 fell as a rear guard.
  r().atk_yn = 1;
  r().battle_outcome = 0;
  save_test::add_staff(r(), 2, 2, 30).namee = "Garrison";
  join(1, 1, 5, "Hired");
  leader_joins(2);
  r().employees[2].dead_yn = 1;
  // Copied before the call, since another record stands at index 3 afterwards.
  const std::string third = r().employees[3].namee;
  r().stat_restore();
  ASSERT_EQ(r().employees_num, 4);
  EXPECT_EQ(r().employees[2].namee, third);
  EXPECT_EQ(r().employees[3].namee, "Hired");
  EXPECT_EQ(r().employees[3].who, 1);
  EXPECT_EQ(r().employees[4].namee, "Garrison");
  EXPECT_EQ(r().no_one_num, 3);
  EXPECT_EQ(r().no_one_arr[3], 3);
  EXPECT_EQ(r().no_two_arr[1], 4);
  EXPECT_EQ(r().position_who_arr[3], 3);
}
