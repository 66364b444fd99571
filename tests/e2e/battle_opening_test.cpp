#include <gtest/gtest.h>

#include <string>

#include "battle/formation_rules.hpp"
#include "e2e/e2e_support.hpp"
#include "flow/save_test_support.hpp"
#include "support/game_fixture.hpp"
#include "support/temp_dir.hpp"
#include "text/number_text.hpp"

namespace {

using e2e::bound;
using e2e::on_screen;
using e2e::text_of;
using json = nlohmann::json;

// A layer of a tree dump (sp_a3 holds the battle screen, sp_a5 its boxes).
json layer(const json& tree, const std::string& name) {
  const json* n = e2e::find_node(tree, name);
  return n ? *n : json();
}

double number(const json& v) { return v.is_number() ? v.get<double>() : 0; }

// The staff record a side list of a state dump names at place k.
const json& member(const json& state, const char* side, std::size_t k) {
  return state["employees"][static_cast<std::size_t>(number(state[side][k]))];
}

// One side of the battle screen as the state holds it: its formation picture
// over its board, its four rates on their labels' rows, and one table row per
// member with the member's name and troops.
void expect_side(const json& tree, const json& state, bool player) {
  SCOPED_TRACE(player ? "army 1" : "army 2");
  const auto& a = state["game_array1"];
  const auto& f = formation_rules::table()[static_cast<std::size_t>(number(a[player ? 11 : 1]))];
  const std::string picture = player ? "battle_clip25" : "battle_clip24", board = player ? "battle_clip5" : "battle_clip4";
  EXPECT_EQ(e2e::asset_of(tree, picture), player ? f.battle_picture_player : f.battle_picture_enemy);
  const json* p = e2e::find_node(tree, picture);
  const json* b = e2e::find_node(tree, board);
  ASSERT_TRUE(p && b);
  EXPECT_EQ((*p)["x"], (*b)["x"]);
  EXPECT_EQ((*p)["y"], (*b)["y"]);
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string rate = "battle_text" + std::to_string((player ? 38 : 34) + i);
    const std::string label = "battle_text" + std::to_string((player ? 22 : 12) + (i < 2 ? 0 : 1));  // ATK, DEF
    EXPECT_EQ(text_of(tree, rate), number_text(number(a[(player ? 14 : 4) + i])) + "%") << i;
    const json* r = e2e::find_node(tree, rate);
    const json* l = e2e::find_node(tree, label);
    ASSERT_TRUE(r && l) << i;
    EXPECT_EQ((*r)["y"], (*l)["y"]) << i;  // on its label's row
  }
  const char* side = player ? "no_battle_army_1" : "no_battle_army_2";
  const std::string table = player ? "battle_me[" : "battle_enemy[";
  const auto n = static_cast<std::size_t>(number(state[player ? "no_battle_army_1_num" : "no_battle_army_2_num"]));
  ASSERT_GE(n, 1u);
  for (std::size_t k = 1; k <= n; ++k) {
    const json& m = member(state, side, k);
    const std::string row = table + std::to_string(k) + "]";
    EXPECT_EQ(text_of(tree, row + "[1]"), m["namee"].get<std::string>()) << k;
    EXPECT_EQ(text_of(tree, row + "[4]"), number_text(e2e::pair_of(m, "army_num_a", "army_num_b"))) << k;
  }
}

// The four table pagers of the battle screen, each bound to its step.
void expect_pagers_bound(const json& tree) {
  for (const char* p : {"next_page", "pre_page", "next_page_enemy", "pre_page_enemy"})
    EXPECT_TRUE(bound(tree, std::string(p) + "_mc0", std::string("tap:") + p + "_act_2")) << p;
}

}  // namespace

// The opening from its save with the commander's round talent: the first run
// shows the banner and the talent's notice, whose save a second run on the
// same folder opens; there the talent does not act again, the rounds stay 19
// and the duel notice and its result follow.
TEST(BattleOpeningScript, AReloadedOpeningShowsItsBannerAgainAndATalentActsOnceInEachLanguage) {
  const nlohmann::json saved = save_test::store_from_fixture(save_test::fixture("battle_opening_talent.json"));
  for (const char* lang : e2e::languages) {
    SCOPED_TRACE(lang);
    const game_texts texts = e2e::texts_in(lang);
    const std::string banner_text = texts.text_battle_start;
    const std::string duel_title = "<" + texts.text_pionier_battle + ">";
    const std::string no_pioneer = texts.text_none;
    const std::string talent_line = "  " + texts.text_act;
    test_support::temp_dir first, second;
    const std::string saves = e2e::saves_holding(first.path(), saved);  // one save folder for both runs

    ASSERT_TRUE(e2e::played(first.path(), "battle_opening.script", saves, lang));
    e2e::expect_screens(first.path(), {"banner.png", "notice.png", "duel.png", "result.png"});
    const auto banner = e2e::read_json(first.path() + "/banner.json");
    EXPECT_TRUE(on_screen(banner, "message_box_mc2"));
    EXPECT_EQ(e2e::text_of(banner, "message_text3"), banner_text);
    const auto notice = e2e::read_json(first.path() + "/notice.json");
    EXPECT_TRUE(on_screen(notice, "talent_act_text_box"));
    const std::string line = e2e::text_of(notice, "talent_act_text");
    // The holder, the talent's name as the save's catalogue holds it, and the language's word.
    EXPECT_EQ(line, saved["employees"][1]["namee"].get<std::string>() + "  " +
                        saved["talent_list"][9]["namee"].get<std::string>() + talent_line);
    EXPECT_TRUE(on_screen(notice, "battle_bar_mc0"));
    EXPECT_EQ(e2e::text_of(notice, "turn_num_now_text"), "19");
    EXPECT_EQ(e2e::text_of(notice, "turn_num_max_text"), "19");
    const auto before = e2e::read_json(first.path() + "/notice.json.state");
    EXPECT_EQ(before["battle_stop"], 2);
    EXPECT_EQ(before["phase_num_2"], 4370);
    EXPECT_EQ(before["turn_num_max"], 19);
    EXPECT_EQ(before["employees"][1]["talent_yn"], 1);
    const auto duel = e2e::read_json(first.path() + "/duel.json");
    EXPECT_EQ(e2e::text_of(duel, "message_text5"), duel_title + "   " + no_pioneer);

    ASSERT_TRUE(e2e::played(second.path(), "battle_opening.script", saves, lang));
    e2e::expect_screens(second.path(), {"banner.png", "notice.png", "duel.png", "result.png"});
    const auto again = e2e::read_json(second.path() + "/banner.json");
    EXPECT_EQ(e2e::text_of(again, "message_text3"), banner_text);
    const auto at_banner = e2e::read_json(second.path() + "/banner.json.state");
    EXPECT_TRUE(at_banner == before) << at_banner.dump() << "\n" << before.dump();
    // The talent acted once: no notice, the duel at once, the rounds stay 19.
    const auto next = e2e::read_json(second.path() + "/notice.json");
    EXPECT_FALSE(on_screen(next, "talent_act_text_box"));
    EXPECT_EQ(e2e::text_of(next, "message_text5"), duel_title + "   " + no_pioneer);
    EXPECT_EQ(e2e::text_of(next, "turn_num_now_text"), "19");
    const auto result = e2e::read_json(second.path() + "/result.json");
    EXPECT_EQ(e2e::text_of(result, "message_text5"), no_pioneer);
    const auto end = e2e::read_json(second.path() + "/result.json.state");
    EXPECT_EQ(end["turn_num_max"], 19);
    EXPECT_EQ(end["phase_num_2"], 4371);
  }
}

// The week's battle from its 460 save, where the first leader holds the
// round talent: the formation and the deployment, the opening's banner and
// the talent's notice right after its place's save, then quit. A second run
// on the same folder opens at that save: the battle screen rebuilt as the
// deployment built it, the banner again, the talent spent, the rounds 19, the
// duel and its result.
TEST(BattleOpeningScript, TheWeeksBattleSetUpOpensWithTheCommandersRoundTalentAndReopensAtItsSaveInEachLanguage) {
  const json saved = save_test::store_from_fixture(save_test::fixture("battles_due_460_talent.json"));
  for (const char* lang : e2e::languages) {
    SCOPED_TRACE(lang);
    const game_texts texts = e2e::texts_in(lang);
    const std::string banner_text = texts.text_battle_start;
    const std::string duel_title = "<" + texts.text_pionier_battle + ">";
    const std::string no_pioneer = texts.text_none;
    const std::string talent_word = texts.text_act;
    const std::string minus_five = texts.text_morale + " -5";
    test_support::temp_dir first, second;
    const std::string saves = e2e::saves_holding(first.path(), saved);  // one save folder for both runs

    ASSERT_TRUE(e2e::played(first.path(), "battle_opening_deploy.script", saves, lang));
    e2e::expect_screens(first.path(), {"banner.png", "notice.png"});
    const auto banner = e2e::read_json(first.path() + "/banner.json");
    const auto at_banner = e2e::read_json(first.path() + "/banner.json.state");
    EXPECT_TRUE(on_screen(banner, "message_box_mc2"));
    EXPECT_EQ(text_of(banner, "message_text3"), banner_text);
    expect_side(banner, at_banner, false);
    expect_side(banner, at_banner, true);
    expect_pagers_bound(banner);
    EXPECT_EQ(at_banner["battle_stop"], 2);
    EXPECT_EQ(at_banner["phase_num_2"], 4370);
    EXPECT_EQ(at_banner["turn_num_max"], 15);
    EXPECT_EQ(at_banner["boss"], 1);  // the talent's holder commands
    EXPECT_EQ(at_banner["employees"][1]["talent_yn"], 0);

    const auto notice = e2e::read_json(first.path() + "/notice.json");
    EXPECT_TRUE(on_screen(notice, "talent_act_text_box"));
    EXPECT_EQ(text_of(notice, "talent_act_text"), saved["employees"][1]["namee"].get<std::string>() + "  " +
                                                      saved["talent_list"][9]["namee"].get<std::string>() + "  " +
                                                      talent_word);
    EXPECT_EQ(text_of(notice, "turn_num_now_text"), "19");
    EXPECT_EQ(text_of(notice, "turn_num_max_text"), "19");
    const auto before = e2e::read_json(first.path() + "/before.json");
    EXPECT_EQ(before["battle_stop"], 2);
    EXPECT_EQ(before["phase_num_2"], 4370);
    EXPECT_EQ(before["turn_num_max"], 19);
    EXPECT_EQ(before["turn_num_now"], 19);
    EXPECT_EQ(before["employees"][1]["talent_yn"], 1);
    // Quit at the notice: the store holds the place's save (beside what else it held).
    const auto on_disk = e2e::read_json(save_test::store_file(saves));
    for (const auto& item : before.items()) EXPECT_EQ(on_disk[item.key()], item.value()) << item.key();

    ASSERT_TRUE(e2e::played(second.path(), "battle_opening.script", saves, lang));
    e2e::expect_screens(second.path(), {"banner.png", "notice.png", "duel.png", "result.png"});
    const auto again_state = e2e::read_json(second.path() + "/banner.json.state");
    EXPECT_TRUE(again_state == before) << again_state.dump() << "\n" << before.dump();
    const auto again = e2e::read_json(second.path() + "/banner.json");
    EXPECT_TRUE(on_screen(again, "message_box_mc2"));
    EXPECT_EQ(text_of(again, "message_text3"), banner_text);
    // The screen rebuilt from the save is the one the deployment built.
    EXPECT_TRUE(layer(again, "sp_a3") == layer(banner, "sp_a3"));
    expect_side(again, again_state, false);
    expect_pagers_bound(again);

    // The talent spent: no notice, the duel at once, the rounds stay 19.
    const auto next = e2e::read_json(second.path() + "/notice.json");
    EXPECT_FALSE(on_screen(next, "talent_act_text_box"));
    EXPECT_EQ(text_of(next, "turn_num_now_text"), "19");
    EXPECT_EQ(text_of(next, "turn_num_max_text"), "19");
    const std::string duel = text_of(e2e::read_json(second.path() + "/duel.json"), "message_text5");
    EXPECT_EQ(duel.rfind(duel_title + "   ", 0), 0u) << duel;
    // The enemy's pioneer against none of the player's.
    std::string enemy_pioneer;
    for (std::size_t k = 1; k <= static_cast<std::size_t>(number(before["no_battle_army_2_num"])); ++k)
      if (member(before, "no_battle_army_2", k)["battle_post"] == 2)
        enemy_pioneer = member(before, "no_battle_army_2", k)["namee"].get<std::string>();
    ASSERT_FALSE(enemy_pioneer.empty());
    EXPECT_NE(duel.find("  " + enemy_pioneer + "  "), std::string::npos) << duel;
    EXPECT_TRUE(duel.ends_with("VS  " + no_pioneer)) << duel;
    // The side without a pioneer loses 5 of its morale's target.
    const std::string result = text_of(e2e::read_json(second.path() + "/result.json"), "message_text5");
    EXPECT_TRUE(result.ends_with(minus_five)) << result;
    const auto end = e2e::read_json(second.path() + "/result.json.state");
    EXPECT_EQ(e2e::pair_of(end, "morale_new_a", "morale_new_b"),
              e2e::pair_of(before, "morale_new_a", "morale_new_b") - 5);
    EXPECT_EQ(e2e::pair_of(end, "morale_enemy_new_a", "morale_enemy_new_b"),
              e2e::pair_of(before, "morale_enemy_new_a", "morale_enemy_new_b"));
    EXPECT_EQ(end["turn_num_max"], 19);
    EXPECT_EQ(end["phase_num_2"], 4371);
    EXPECT_EQ(end["employees"][1]["talent_yn"], 1);
  }
}

// Battles saved past the opening, opened again: the state at the driver's
// banner is the fixture's store, and 2 s later the screen of the saved step.
class BattleResumeScript : public ::testing::Test {
 protected:
  struct run {
    json saved, banner_state, screen, screen_state;
  };
  static run opened(const char* fixture, const char* lang, const test_support::temp_dir& dir) {
    run r;
    r.saved = save_test::store_from_fixture(save_test::fixture(fixture));
    EXPECT_TRUE(e2e::played(dir.path(), "battle_opening_resume.script", e2e::saves_holding(dir.path(), r.saved), lang));
    e2e::expect_screens(dir.path(), {"screen.png"});
    r.banner_state = e2e::read_json(dir.path() + "/banner.json.state");
    r.screen = e2e::read_json(dir.path() + "/screen.json");
    r.screen_state = e2e::read_json(dir.path() + "/screen.json.state");
    EXPECT_TRUE(r.banner_state == r.saved) << r.banner_state.dump() << "\n" << r.saved.dump();
    return r;
  }
};

// At the round hub, the player's morale at half and the player's ambush sprung.
TEST_F(BattleResumeScript, AtTheRoundHubTheWholeBattleScreenIsRebuiltAndTheHubArmedInEachLanguage) {
  for (const char* lang : e2e::languages) {
    SCOPED_TRACE(lang);
    std::string battle, retreat;
    double mask_width = 0;
    {
      test_support::game_fixture texts(lang);
      texts.start_and_load();
      battle = texts.root->text_battle;
      retreat = texts.root->text_battle_retreat;
      mask_width = texts.rt.make_clip("bar_mask_pic0")->width();
    }
    test_support::temp_dir dir;
    const run r = opened("battle_marker_3.json", lang, dir);
    const json& tree = r.screen;
    const json& state = r.screen_state;
    expect_side(tree, state, false);
    expect_side(tree, state, true);
    EXPECT_TRUE(on_screen(tree, "turn_circle_mc0"));
    EXPECT_EQ(text_of(tree, "turn_num_now_text"), "11");
    EXPECT_EQ(text_of(tree, "turn_num_max_text"), "15");
    // Each bar under its own mask: the enemy's whole at 100 of 100, the player's
    // shifted left by half the mask at 50 of 100.
    for (const auto& [bar, mask, shift] : {std::tuple{"battle_clip17", "battle_clip20", 0.0},
                                           std::tuple{"battle_clip18", "battle_clip21", -mask_width / 2}}) {
      SCOPED_TRACE(bar);
      const json* b = e2e::find_node(tree, bar);
      const json* m = e2e::find_node(tree, mask);
      ASSERT_TRUE(b && m);
      EXPECT_EQ((*b)["mask"], mask);
      EXPECT_EQ((*m)["x"].get<double>(), (*b)["x"].get<double>() + shift);
    }
    // The sprung ambush in the left box: its troops as the ambushers' records
    // hold them, and its rate.
    double ambushers = 0;
    for (std::size_t k = 1; k <= static_cast<std::size_t>(number(state["no_battle_army_1_num"])); ++k)
      if (member(state, "no_battle_army_1", k)["battle_post"] == 4)
        ambushers += e2e::pair_of(member(state, "no_battle_army_1", k), "army_num_a", "army_num_b");
    ASSERT_GT(ambushers, 0);
    const json* box = e2e::find_node(tree, "battle_clip22");
    const json* troops = e2e::find_node(tree, "battle_text44");
    ASSERT_TRUE(box && troops);
    EXPECT_EQ((*troops)["text"], number_text(ambushers));
    EXPECT_EQ((*troops)["x"].get<double>(), (*box)["x"].get<double>() + 10);
    EXPECT_EQ((*troops)["y"].get<double>(), (*box)["y"].get<double>() + 36);  // the first line, under the label
    EXPECT_EQ(text_of(tree, "battle_text46"), "35 %");
    EXPECT_FALSE(on_screen(tree, "battle_text45"));  // the enemy has no ambush
    expect_pagers_bound(tree);
    // The round hub: Battle and Retreat armed, no box over them.
    EXPECT_EQ(text_of(tree, "message_text7"), battle);
    EXPECT_EQ(text_of(tree, "message_text3"), retreat);
    EXPECT_TRUE(bound(tree, "btn_battle_cover_mc1", "tap:battle_go_on"));
    EXPECT_TRUE(bound(tree, "btn_battle_cover_mc0", "tap:battle_retreat"));
    EXPECT_FALSE(on_screen(layer(tree, "sp_a5"), "message_box_mc2"));
    EXPECT_EQ(state["battle_stop"], 3);
    EXPECT_EQ(state["turn_num_now"], 11);
    EXPECT_EQ(e2e::pair_of(state, "morale_a", "morale_b"), 50);
  }
}

// At the wall stage, the wall at 7.
TEST_F(BattleResumeScript, AtTheWallStageTheWallBoardReturnsWithBattleBoundToTheWallInEachLanguage) {
  for (const char* lang : e2e::languages) {
    SCOPED_TRACE(lang);
    const game_texts texts = e2e::texts_in(lang);
    const std::string city_wall = texts.text_city_wall;
    test_support::temp_dir dir;
    const run r = opened("battle_marker_4.json", lang, dir);
    const json& tree = r.screen;
    EXPECT_TRUE(on_screen(tree, "wall_pic0"));
    EXPECT_TRUE(on_screen(tree, "wall_num_pic0"));
    EXPECT_EQ(text_of(tree, "wall_label_text"), city_wall);
    EXPECT_EQ(text_of(tree, "wall_value_text"), "7");
    EXPECT_TRUE(bound(tree, "btn_battle_cover_mc1", "tap:wall_atk_2"));
    EXPECT_FALSE(on_screen(tree, "btn_battle_mc0"));  // no retreat at the wall
    EXPECT_FALSE(on_screen(tree, "battle_clip4"));    // the formation boards are gone
    EXPECT_EQ(text_of(tree, "turn_num_now_text"), "11");
    EXPECT_EQ(r.screen_state["battle_stop"], 4);
  }
}
