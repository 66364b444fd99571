// Deployment through its prompts and covers: the commander, the adjutants,
// the pioneer and ambushers of the player's side, the enemy's posts at the
// confirmation, the cancel back to the formation choice, and paging.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/game_fixture.hpp"

namespace {

struct deployment : ::testing::Test {
  std::unique_ptr<test_support::game_fixture> fx = std::make_unique<test_support::game_fixture>();
  test_support::game_fixture& g() { return *fx; }
  game_root& r() { return *fx->root; }

  void SetUp() override {
    g().start_and_load();
    r().employees.resize(60);
  }
  // A new game for the next case of a table.
  void fresh() {
    fx.reset();
    fx = std::make_unique<test_support::game_fixture>();
    SetUp();
  }

  // The player's side of the staff numbers given, the enemy's of m staff 31
  // up with troops rising by place (so the last has most).
  void sides(std::vector<int> player, int m) {
    r().no_battle_army_1 = {0};
    r().no_battle_army_2 = {0};
    for (int no : player) {
      auto& s = r().employees[static_cast<std::size_t>(no)];
      s.no = no;
      s.abi_2 = 30 + no;
      s.army_num_a = 100;
      r().no_battle_army_1.push_back(no);
    }
    for (int i = 0; i < m; ++i) {
      auto& s = r().employees[static_cast<std::size_t>(31 + i)];
      s.no = 31 + i;
      s.abi_2 = 20;
      s.army_num_a = 100 + 10 * i;
      r().no_battle_army_2.push_back(31 + i);
    }
    r().no_battle_army_1_num = static_cast<double>(player.size());
    r().no_battle_army_2_num = m;
  }

  // The formation choice up to the pick of formation k.
  void pick(int k) {
    r().phase_four_battle_3();
    g().touch("btn_ok_mc1");
    g().touch("boar[" + std::to_string(k) + "]");
  }

  // The prompt shown in the deployment box, or "" with no box.
  std::string prompt() {
    return r().message_box_mc3->parent() == r().sp_a5.get() ? r().message_text1->text() : std::string("none");
  }

  // A step of a script: ok1, ok3, cancel, table_ok, or bat1 to bat9.
  void step(const std::string& s) {
    if (s == "ok1") g().touch("btn_ok_mc1");
    else if (s == "ok3") g().touch("btn_ok_mc3");
    else if (s == "cancel") g().touch("btn_cancel_mc0");
    else if (s == "table_ok") g().touch("btn_ok_mc1");
    else g().touch("bat[" + s.substr(3) + "]");
  }

  // The posts of a side list as digits, place by place.
  std::string posts(const std::vector<double>& side) {
    std::string out;
    for (std::size_t k = 1; k < side.size(); ++k)
      out += static_cast<char>('0' + static_cast<int>(r().employees[static_cast<std::size_t>(side[k])].battle_post));
    return out;
  }

  std::vector<std::string> covers() {
    std::vector<std::string> out;
    for (const auto& c : r().sp_a3->children()) {
      if (c->kind() != std::string("clip")) continue;
      const std::string& asset = std::static_pointer_cast<platform::clip>(c)->asset();
      if (asset == "battle_cover_pic1") out.push_back("held");
      if (asset == "battle_cover_pic0") out.push_back(c->name());
    }
    return out;
  }

  void ambush_talent(int staff, double talent, double category, double effect, double magnitude) {
    auto& t = r().talent_list[static_cast<std::size_t>(talent)];
    t.sortt_1 = category;
    t.sortt_3 = effect;
    t.sortt_6 = magnitude;
    r().employees[static_cast<std::size_t>(staff)].talent_1 = talent;
  }
};

}  // namespace

TEST_F(deployment, ThePlayersStepsByTheSideAndTheFormation) {
  struct row {
    const char* name;
    std::vector<int> player;
    int formation;
    std::vector<std::string> steps;
    std::string posts;
    double boss;
    std::vector<double> adjutants;
    std::string last_prompt;  // "confirm", "pionier", "ambush"
  };
  const std::vector<row> rows = {
      {"a lone staff member who is not the first leader", {11}, 3, {}, "1", 11, {}, "confirm"},
      {"a lone first leader", {1}, 3, {"ok1"}, "1", 1, {}, "confirm"},
      {"the first leader in a larger side", {11, 1, 12}, 2, {"ok1", "ok1", "bat3"}, "013", 1, {12}, "pionier"},
      {"circle: no adjutants", {11, 12, 13}, 3, {"ok1", "bat2"}, "010", 12, {}, "pionier"},
      {"A + 1: no pioneer or ambush question", {11, 12}, 2, {"ok1", "bat1", "ok1", "bat2"}, "13", 11, {12}, "confirm"},
      {"A + 2 with a pioneer", {11, 12, 13}, 2, {"ok1", "bat1", "ok1", "bat2", "ok3", "bat3"}, "132", 11, {12},
       "confirm"},
      {"A + 2 without a pioneer: the last ambusher ends the picks",
       {11, 12, 13}, 2, {"ok1", "bat1", "ok1", "bat2", "cancel", "ok3", "bat3"}, "134", 11, {12}, "confirm"},
      {"A + 2 without a pioneer or ambushers", {11, 12, 13}, 2, {"ok1", "bat1", "ok1", "bat2", "cancel", "cancel"},
       "130", 11, {12}, "confirm"},
      {"square: two adjutants in the order picked", {11, 12, 13, 14}, 1,
       {"ok1", "bat4", "ok1", "bat3", "bat1", "ok3", "bat2"}, "3231", 14, {13, 11}, "confirm"},
  };
  for (const auto& c : rows) {
    SCOPED_TRACE(c.name);
    fresh();
    sides(c.player, 1);
    pick(c.formation);
    for (const auto& s : c.steps) step(s);
    EXPECT_EQ(posts(r().no_battle_army_1), c.posts);
    EXPECT_EQ(r().boss, c.boss);
    EXPECT_EQ(r().format_man_arr, c.adjutants);
    const std::string expected = c.last_prompt == "confirm"   ? r().text_confirm_deployment
                                 : c.last_prompt == "pionier" ? r().text_choose_pionier
                                                              : r().text_choose_ambush;
    EXPECT_EQ(prompt(), expected);
    EXPECT_TRUE(covers().empty());
  }
}

TEST_F(deployment, TheConfirmationsLineAndButtonsStandClearOfTheBoxsCornerStuds) {
  sides({11, 12}, 1);
  pick(2);
  for (const char* s : {"ok1", "bat1", "ok1", "bat2"}) step(s);
  ASSERT_EQ(prompt(), r().text_confirm_deployment);
  // The studs lie within 19.5 units of the box's corners.
  const auto& box = r().message_box_mc3;
  const double x0 = box->x(), y0 = box->y(), x1 = x0 + box->width(), y1 = y0 + box->height();
  const auto& line = r().message_text1;
  EXPECT_GE(line->y(), y0 + 19.5);
  EXPECT_GE(line->x(), x0);
  EXPECT_LE(line->x() + line->width(), x1);
  for (const auto& b : {r().btn_ok_mc3, r().btn_cancel_mc0}) {
    SCOPED_TRACE(b->name());
    EXPECT_TRUE(r().sp_a5->contains_child(b.get()));
    EXPECT_LE(b->x() + b->width(), x1 - 19.5);
    EXPECT_LE(b->y() + b->height(), y1);
    EXPECT_LE(line->y() + line->height(), b->y());
  }
}

TEST_F(deployment, ScreenCodesFollowTheStepsAndTheFirstLeadersPlaceStaysHeld) {
  sides({11, 1, 12, 13, 14}, 1);
  r().texts_ready = false;  // no whole saved game: the opening after the confirmation saves nothing here
  pick(2);
  EXPECT_EQ(r().phase_num_2, 432);
  EXPECT_EQ(prompt(), r().text_no_choose_commander);
  EXPECT_EQ(r().employees[1].battle_post, 1);
  step("ok1");
  EXPECT_EQ(prompt(), r().text_choose_adjutant);  // the box stays for the next prompt
  step("ok1");
  EXPECT_EQ(r().phase_num_2, 433);
  EXPECT_EQ(prompt(), "none");
  EXPECT_EQ(covers(), (std::vector<std::string>{"bat[1]", "held", "bat[3]", "bat[4]", "bat[5]"}));
  // A touch on the held place does nothing.
  g().rt.pointer_down(600, 155 + 25 * 2 + 12);
  g().rt.pointer_up(600, 155 + 25 * 2 + 12);
  EXPECT_EQ(r().phase_num_2, 433);
  EXPECT_EQ(covers().size(), 5u);
  step("bat1");
  EXPECT_EQ(prompt(), r().text_choose_pionier);
  step("ok3");
  EXPECT_EQ(r().phase_num_2, 434);
  EXPECT_EQ(covers(), (std::vector<std::string>{"held", "held", "bat[3]", "bat[4]", "bat[5]"}));
  step("bat3");
  EXPECT_EQ(prompt(), r().text_choose_ambush);
  step("ok3");
  EXPECT_EQ(r().phase_num_2, 435);
  EXPECT_EQ(r().btn_ok_mc1->parent(), r().sp_a3.get());
  EXPECT_EQ(r().btn_ok_mc1->x(), 660);
  EXPECT_EQ(r().btn_ok_mc1->y(), 407);
  step("table_ok");  // ends the picks before the first
  EXPECT_EQ(prompt(), r().text_confirm_deployment);
  EXPECT_TRUE(covers().empty());
  EXPECT_NE(r().btn_ok_mc1->parent(), r().sp_a3.get());
  EXPECT_FALSE(r().pre_page_mc0->has_handlers(platform::event_kind::tap));
  step("ok3");
  EXPECT_EQ(prompt(), "none");
  // The opening follows: the battle saved at marker 2 (with 436), then its code and banner.
  EXPECT_EQ(r().battle_stop, 2);
  EXPECT_EQ(r().phase_num_2, 4370);
  EXPECT_EQ(r().message_box_mc2->parent(), r().sp_a5.get());
  EXPECT_EQ(r().message_text3->text(), r().text_battle_start);
}

TEST_F(deployment, AmbushTalentsRaiseTheRateAndShortenTheTurns) {
  sides({11, 12, 13, 14, 15}, 1);
  ambush_talent(12, 140, 2, 10, 30);
  ambush_talent(13, 141, 2, 10, 5);
  ambush_talent(14, 142, 1, 14, 3);
  r().employees[15].ambush_turn = 9;
  pick(3);
  for (const char* s : {"ok1", "bat1", "cancel", "ok3", "bat2", "bat3", "bat4"}) step(s);
  EXPECT_EQ(r().phase_num_2, 435);  // one staff member is still free
  EXPECT_EQ(covers(), (std::vector<std::string>{"held", "held", "held", "held", "bat[5]"}));
  step("table_ok");
  EXPECT_EQ(posts(r().no_battle_army_1), "14440");
  EXPECT_EQ(scratch_at(r().game_array1, 18), 135);
  EXPECT_EQ(scratch_at(r().game_array1, 8), 100);
  EXPECT_EQ(r().employees[12].ambush_turn, 4);
  EXPECT_EQ(r().employees[13].ambush_turn, 4);
  EXPECT_EQ(r().employees[14].ambush_turn, 1);
  EXPECT_EQ(r().employees[15].ambush_turn, 9);
}

TEST_F(deployment, TheEnemyDeploysByTroopsAtTheConfirmation) {
  struct row {
    double atk_yn;
    int m;
    double adjutants;
    std::string posts;  // by place; the last place has most troops
  };
  const row rows[] = {
      {0, 4, 3, "3331"},          // defence: three, E + 1
      {0, 5, 3, "23331"},         // E + 2: a pioneer
      {0, 9, 3, "000023331"},     // E + 6: still no ambusher
      {0, 10, 3, "0004423331"},   // E + 7: two ambushers after the pioneer
      {1, 7, 0, "0004421"},       // attack: circle with seven
  };
  for (const auto& c : rows) {
    SCOPED_TRACE(c.m);
    fresh();
    sides({11}, c.m);
    r().atk_yn = c.atk_yn;
    // These sides are no whole saved game: the opening that follows the
    // confirmation saves nothing here (its save is tested with the opening).
    r().texts_ready = false;
    pick(3);
    EXPECT_EQ(scratch_at(r().game_array1, 3), c.adjutants);
    step("ok3");
    EXPECT_EQ(posts(r().no_battle_army_2), c.posts);
    EXPECT_EQ(r().boss_enemy, 30 + c.m);
    EXPECT_EQ(r().format_man_enemy_arr.size(), static_cast<std::size_t>(c.adjutants));
    if (c.adjutants == 3) {
      EXPECT_EQ(r().format_man_enemy_arr, (std::vector<double>{29.0 + c.m, 28.0 + c.m, 27.0 + c.m}));
    }
    for (std::size_t k = 1; k < r().no_battle_army_2.size(); ++k) {
      const auto& s = r().employees[static_cast<std::size_t>(r().no_battle_army_2[k])];
      EXPECT_EQ(s.ambush_turn, s.battle_post == 4 ? 4 : 0);
    }
  }
}

TEST_F(deployment, TheCancelTakesEveryPostBackAndAsksForTheFormationAgain) {
  sides({11, 12, 13, 14}, 2);
  pick(2);
  for (const char* s : {"ok1", "bat1", "ok1", "bat2", "ok3", "bat3", "ok3", "bat4"}) step(s);
  ASSERT_EQ(prompt(), r().text_confirm_deployment);
  r().employees[12].atk = 99;
  r().employees[31].battle_post = 1;
  step("cancel");
  EXPECT_EQ(posts(r().no_battle_army_1), "0000");
  EXPECT_EQ(posts(r().no_battle_army_2), "00");
  for (int no : {11, 12, 31}) {
    EXPECT_EQ(r().employees[static_cast<std::size_t>(no)].atk, r().employees[static_cast<std::size_t>(no)].abi_2);
    EXPECT_EQ(r().employees[static_cast<std::size_t>(no)].def, r().employees[static_cast<std::size_t>(no)].abi_2);
  }
  EXPECT_TRUE(r().format_man_arr.empty());
  EXPECT_EQ(r().sp_a3->num_children(), 0u);
  EXPECT_EQ(prompt(), "none");
  EXPECT_TRUE(platform::find_shown(r().sp_a5, "message_box_mc2"));
  EXPECT_EQ(r().message_text5->text(), r().text_choose_format);
  // Once more with the square and other adjutants.
  g().touch("btn_ok_mc1");
  g().touch("boar[1]");
  EXPECT_EQ(r().phase_num_2, 432);
  for (const char* s : {"ok1", "bat4", "ok1", "bat3", "bat2", "ok3", "bat1"}) step(s);
  EXPECT_EQ(r().format_man_arr, (std::vector<double>{13, 12}));
  EXPECT_EQ(posts(r().no_battle_army_1), "2331");
  EXPECT_EQ(prompt(), r().text_confirm_deployment);
}

TEST_F(deployment, PagingTurnsTheTableWithItsCovers) {
  sides({11, 12, 13}, 1);
  pick(3);
  step("ok1");
  g().touch("next_page_mc0");
  EXPECT_EQ(r().page_num, 2);
  EXPECT_TRUE(covers().empty());
  EXPECT_EQ(r().game_array8[0][1]->parent(), r().sp_a3.get());
  EXPECT_EQ(r().game_array8[1][1]->parent(), nullptr);
  g().touch("pre_page_mc0");
  EXPECT_EQ(covers(), (std::vector<std::string>{"bat[1]", "bat[2]", "bat[3]"}));
  g().touch("pre_page_mc0");  // page 1 again
  EXPECT_EQ(covers().size(), 3u);
  EXPECT_EQ(r().battle_talent_cover_arr.size(), 4u);

  // Ten staff: row 1 of page 2 is place 10.
  fresh();
  sides({11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 1);
  pick(3);
  step("ok1");
  g().touch("next_page_mc0");
  EXPECT_EQ(covers(), (std::vector<std::string>{"bat[1]"}));
  EXPECT_EQ(r().game_array8[10][1]->y(), 182);
  step("bat1");
  EXPECT_EQ(r().boss, 20);
  EXPECT_EQ(r().employees[20].battle_post, 1);
}
