// The week's battles opened from their saves: due at 460, past their set-up
// at resume markers 2 to 4, and over with a defence bonus to pay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/value_pair.hpp"
#include "text/number_text.hpp"
#include "flow/phase_test_support.hpp"
#include "flow/save_test_support.hpp"

namespace {

using phase_test::json;
using phase_test::on_disk;
using phase_test::shown_on;
using test_support::game_fixture;

// A game that opens the fixture's store as START does: the loading pause,
// the driver's banner and its 2 s.
struct opened_store {
  explicit opened_store(const std::string& fixture) {
    save_test::write_bytes(save_test::store_file(g.saves.path()),
                           save_test::store_from_fixture(save_test::fixture(fixture)).dump());
    g.start_and_load();
    g.root->load_game();
    g.rt.advance(4000);
    saved = dump_saved_state(*g.root);
    on_disk_at_banner = on_disk(g);
    g.rt.advance(2000);
  }
  game_fixture g;
  json saved;              // the state as loaded, before the sequencer ran
  json on_disk_at_banner;  // the store the driver's banner saved
};

}  // namespace

TEST(BattleResume, BattlesDueAt460AreSetUpWithANewEnemyAndTheSaveIsLeftAsItWas) {
  opened_store o("battles_due_460.json");
  auto& r = *o.g.root;
  EXPECT_TRUE(phase_test::battle_board_shown(r, 48));
  EXPECT_EQ(r.message_text7->text(), r.text_invade_battle);
  EXPECT_EQ(r.battle_now, 1);
  EXPECT_EQ(r.battle_stop, 1);
  EXPECT_EQ(r.no_battle_army_1_num, 2);
  EXPECT_GE(r.no_battle_army_2_num, 1);  // the battle level's generic force
  EXPECT_TRUE(on_disk(o.g) == o.on_disk_at_banner);  // the set-up saves nothing
}

TEST(BattleResume, EachMarkerResumesItsStepWithTheSavedSidesAndNoSecondEnemy) {
  struct row {
    const char* fixture;
    double marker;
  };
  const row rows[] = {{"battle_marker_2.json", 2}, {"battle_marker_3.json", 3}, {"battle_marker_4.json", 4}};
  for (const row& c : rows) {
    SCOPED_TRACE(c.fixture);
    opened_store o(c.fixture);
    auto& r = *o.g.root;
    // The saved battle stands as it was: sides, posts, records, morale, rounds;
    // only the screen code is the sequencer's 431 (the opening's 4370 at 2).
    json now = dump_saved_state(r);
    EXPECT_EQ(now["phase_num_2"], c.marker == 2 ? 4370 : 431);
    now["phase_num_2"] = o.saved["phase_num_2"];
    // The reveal of the enemy counts troop counters 3 to 10 again from the sides.
    now["game_array4"] = o.saved["game_array4"];
    EXPECT_TRUE(now == o.saved);
    EXPECT_EQ(r.employees_num, 5);
    EXPECT_EQ(r.now_bg, 3);
    EXPECT_FALSE(shown_on(*r.sp_a3, r.wood_board_mc0));
    EXPECT_TRUE(shown_on(*r.sp_a2, r.black_mc));
    for (const auto& s : o.g.be.sounds) {
      EXPECT_NE(s.asset, "battle_enter_mp3");
    }
    if (c.marker == 3) {
      // The round hub stands: Battle and Retreat armed.
      EXPECT_TRUE(r.btn_battle_cover_mc1->bound(platform::event_kind::tap, "battle_go_on"));
      EXPECT_TRUE(r.btn_battle_cover_mc0->bound(platform::event_kind::tap, "battle_retreat"));
    }
    if (c.marker == 2) {
      // The opening again from its banner, saved with the sequencer's code.
      EXPECT_TRUE(shown_on(*r.sp_a5, r.message_box_mc2));
      EXPECT_EQ(r.message_text3->text(), r.text_battle_start);
      EXPECT_EQ(on_disk(o.g)["battle_stop"], 2);
      EXPECT_EQ(on_disk(o.g)["phase_num_2"], 431);
    }
    if (c.marker == 3) {
      EXPECT_TRUE(shown_on(*r.sp_a3, r.battle_bar_mc0));
      EXPECT_EQ(r.turn_num_now_text->text(), "11");
      EXPECT_EQ(r.turn_num_max_text->text(), "15");
      // With the screen's ambush box built, the player's sprung ambush is in it.
      if (r.game_array2[22] && r.game_array3[44]) {
        EXPECT_EQ(r.game_array3[44]->text(), number_text(scratch_at(r.game_array4, 10)));
        EXPECT_EQ(r.game_array3[46]->text(), "35 %");
      }
    }
    if (c.marker == 4) {
      ASSERT_TRUE(r.game_array3[49]);
      EXPECT_EQ(r.game_array3[49]->text(), "7");
      EXPECT_TRUE(shown_on(*r.sp_a3, r.game_array2[26]));
      EXPECT_TRUE(r.btn_battle_cover_mc1->bound(platform::event_kind::tap, "wall_atk_2"));
      EXPECT_EQ(r.turn_num_now_text->text(), "11");
    }
  }
}

TEST(BattleResume, TheWeeksBattlesOverWithABonusPayItOnceAcrossAReload) {
  opened_store o("battles_over_bonus.json");
  auto& r = *o.g.root;
  EXPECT_EQ(o.saved["backup4"], 3);
  const double dc_before = o.saved["devilcoin_num_a"].get<double>() - o.saved["devilcoin_num_b"].get<double>();
  EXPECT_TRUE(platform::find_shown(r.sp_a3, "wood_pan_block_pic6") != nullptr);
  const double dc = pair_value(r.devilcoin_num_a, r.devilcoin_num_b);
  EXPECT_GE(dc, dc_before + 3 * 4 * 200);
  EXPECT_EQ(on_disk(o.g)["backup4"], 0);

  // Closed at the box: the next start shows no box and goes on to phase five.
  auto again = phase_test::opened_again(o.g);
  auto& a = *again->root;
  EXPECT_EQ(a.defend_bonus_num, 0);
  again->rt.advance(2000);
  EXPECT_FALSE(platform::find_shown(a.sp_a3, "wood_pan_block_pic6") != nullptr);
  EXPECT_EQ(pair_value(a.devilcoin_num_a, a.devilcoin_num_b), dc);
  EXPECT_EQ(a.phase_num, 5);
  EXPECT_EQ(a.phase_bar_text0->text(), a.phase_text_dna);
}
