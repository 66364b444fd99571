#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/value_pair.hpp"
#include "flow/phase_test_support.hpp"
#include "support/staff_records.hpp"

using namespace phase_test;

namespace {

using calls = std::vector<std::string>;

// A game some weeks in: an assault countdown running, enemy cities worn
// down, an enemy staff member below its troops, scouted and unscouted cities.
void mid_game(game_fixture& g) {
  ready(g);
  auto& r = *g.root;
  r.week_num = 6;
  r.enemy_atk_time = 3;
  r.enemy_atk_target = 48;
  r.po_stat[48] = 1;
  r.own_city_num = 1;
  pair_set(r.po_domi_a[2], r.po_domi_b[2], 80, 1);
  pair_set(r.po_d_p_a[3], r.po_d_p_b[3], 60, 1);
  pair_set(r.po_wall_a[45], r.po_wall_b[45], 1, 1);
  r.po_scout.assign(101, unset_entry);
  r.po_scout[20] = 1;
  r.po_scout[21] = 3;
  varden_monster m = test_support::staff_record(2, 21, 7);
  pair_set(m.army_num_a, m.army_num_b, 300, 100);
  m.org_army_num = 500;
  test_support::join_staff(r, m);
  r.employees_count();
}

// What a reload must not move on.
struct kept {
  double week, atk_time, enemy_tech, domi2, dp3, wall45, troops4, scout20, scout21;
  bool operator==(const kept&) const = default;
};

kept values_of(const game_root& r) {
  return {r.week_num,
          r.enemy_atk_time,
          pair_value(r.equ_tech_enemy_a, r.equ_tech_enemy_b),
          pair_value(r.po_domi_a[2], r.po_domi_b[2]),
          pair_value(r.po_d_p_a[3], r.po_d_p_b[3]),
          pair_value(r.po_wall_a[45], r.po_wall_b[45]),
          pair_value(r.employees[4].army_num_a, r.employees[4].army_num_b),
          r.po_scout[20],
          r.po_scout[21]};
}

std::ostream& operator<<(std::ostream& os, const kept& k) {
  return os << "week " << k.week << ", assault in " << k.atk_time << ", enemy technology " << k.enemy_tech
            << ", domination " << k.domi2 << ", disaster prevention " << k.dp3 << ", wall " << k.wall45
            << ", troops " << k.troops4 << ", scouting " << k.scout20 << " and " << k.scout21;
}

}  // namespace

TEST(Resume, AGameSavedAtEachSavePointOfPhasesOneAndFiveOpensAgainWithNothingMovedOn) {
  struct row {
    const char* save_point;
    std::function<void(game_fixture&)> play;  // from mid_game to the save that closes the game
    const char* handler;
  };
  const row rows[] = {
      {"the driver's save in phase 1", [](game_fixture& g) { open(*g.root, 1, 100); }, "phase_one_1"},
      {"a save while the mining cards show",
       [](game_fixture& g) {
         open(*g.root, 1, 100);
         g.rt.advance(2000);
         g.root->save_game();
       },
       "phase_one_1"},
      {"the driver's save in phase 5", [](game_fixture& g) { open(*g.root, 5, 500); }, "phase_five_1"},
      {"a save on a screen of the phase-five menu",
       [](game_fixture& g) {
         open(*g.root, 5, 500);
         g.rt.advance(2000);
         g.root->phase_num_2 = 541;
         g.root->save_game();
       },
       "phase_five_1"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.save_point);
    game_fixture g;
    mid_game(g);
    row.play(g);
    const kept before = values_of(*g.root);
    json closed = dump_saved_state(*g.root);
    // Opened again twice in a row, each time from the store the last run left.
    std::unique_ptr<game_fixture> again;
    for (int reload = 1; reload <= 2; ++reload) {
      again = opened_again(again ? *again : g);
      auto& r = *again->root;
      EXPECT_EQ(values_of(r), before) << "reload " << reload;
      EXPECT_EQ(dump_saved_state(r), closed) << "reload " << reload;
      EXPECT_EQ(on_disk(*again), closed) << "reload " << reload;
      again->rt.advance(2000);
      // A game loaded on a screen of phase five opens at the menu, which saves.
      if (std::string(row.handler) == "phase_five_1") closed["phase_num_2"] = 500;
    }
  }
}

TEST(Resume, ThePhaseSixSaveBeforeTheNextWeekLeadsToExactlyOneWeekStart) {
  game_fixture g;
  mid_game(g);
  auto& r = *g.root;
  open(r, 6, 600);
  g.rt.advance(2000);
  // The last step of the week sets phase 1, code 100 and saves before the player confirms.
  r.phase_num = 1;
  r.phase_num_2 = 100;
  r.save_game();
  const kept before = values_of(r);

  // Closed there: opening again runs the week start, once.
  auto again = opened_again(g);
  const kept reopened = values_of(*again->root);
  EXPECT_EQ(reopened.week, before.week + 1);
  EXPECT_EQ(reopened.atk_time, before.atk_time - 1);
  EXPECT_EQ(reopened.enemy_tech, before.enemy_tech + 1);
  EXPECT_EQ(reopened.domi2, 85);
  EXPECT_EQ(reopened.wall45, 6);
  EXPECT_EQ(reopened.troops4, 500);
  EXPECT_EQ(reopened.scout21, before.scout21);
  // And once more: nothing moves on.
  auto third = opened_again(*again);
  EXPECT_EQ(values_of(*third->root), reopened);

  // Not closed: the player's confirmation runs the same week start, once.
  open(r, 1, 100);
  EXPECT_EQ(values_of(r), reopened);
  auto after_confirm = opened_again(g);
  EXPECT_EQ(values_of(*after_confirm->root), reopened);
}

TEST(Resume, CommandBoardOrdersMenuAndBattleResumeAtTheirEntry) {
  struct row {
    const char* saved_at;
    double phase, code, battle_now;
    const char* handler;  // or, for a report, the key its OK is bound under
    bool wmap_button, tool_bar;
  };
  const row rows[] = {
      {"order board 210", 2, 210, 0, "phase_two_1", true, true},
      {"command board 200", 2, 200, 0, "phase_two_1", true, true},
      {"staff board of the orders menu 450", 4, 450, 0, "phase_four_1", true, true},
      {"choosing a scout target 420", 4, 420, 0, "phase_four_1", true, true},
      {"battle start 4370", 4, 4370, 1, "phase_four_battle_1", false, false},
      {"battles due 460", 4, 460, 0, "phase_four_battle_1", false, false},
      {"growth report 230", 2, 230, 0, "city_grow_check_ok", false, true},
      {"riots 620", 6, 620, 0, "riots_check_ok", false, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.saved_at);
    game_fixture g;
    mid_game(g);
    auto& c = *g.root;
    c.phase_num = row.phase;
    c.phase_num_2 = row.code;
    c.battle_now = row.battle_now;
    if (row.phase == 4 && (row.battle_now == 1 || row.code == 460)) {
      c.battle_po = {unset_entry, 45};
      c.battle_report_city_num = 1;
      c.battle_num = 1;
      c.battle_stop = 1;
    }
    const bool report = (row.phase == 2 && row.code >= 220) || row.phase == 6;
    if (row.phase == 2 && report) c.employees[1].action = 1;  // a business order: the growth report shows
    if (row.phase == 6) pair_set(c.po_domi_a[48], c.po_domi_b[48], 10, 1);  // city 48 riots on a roll of 1
    c.save_game();
    auto again = opened_again(g);
    auto& r = *again->root;
    ASSERT_EQ(r.phase_num, row.phase);
    EXPECT_EQ(r.week_num, 6);
    if (row.phase == 6) r.random.give_rolls({1});
    again->rt.advance(2000);
    if (report) {
      EXPECT_TRUE(r.btn_ok_mc1->bound(platform::event_kind::tap, row.handler));
    } else {
      expect_handler_ran(r, row.handler);
    }
    EXPECT_EQ(wmap_button_shown(r), row.wmap_button);
    if (row.tool_bar) EXPECT_TRUE(tool_bar_shown(r));
    else EXPECT_TRUE(tool_bar_gone(r));
  }
}

TEST(Resume, ASaveOfAnOlderVersionRepeatsTheWeekStartOnceAndThenNoMore) {
  game_fixture g;
  mid_game(g);
  open(*g.root, 1, 100);
  const kept before = values_of(*g.root);
  // The same save as an older version wrote it: without the phase the driver opened.
  json doc = on_disk(g);
  doc["backup2"] = 0;
  doc["version_num"] = 1.55;
  {
    std::ofstream out(store_path(g), std::ios::trunc);
    out << doc.dump();
  }
  auto again = opened_again(g);
  const kept first = values_of(*again->root);
  EXPECT_EQ(first.week, before.week + 1);  // as that version did
  EXPECT_EQ(first.atk_time, before.atk_time - 1);
  EXPECT_EQ(again->root->version_num, 1.55);  // the version stays until the next mining step
  // Saved by this version from then on: the next reload moves nothing on.
  auto third = opened_again(*again);
  EXPECT_EQ(values_of(*third->root), first);
}
