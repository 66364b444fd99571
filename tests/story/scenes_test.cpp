// The catalogue of scenes: its pages and texts in every language, the
// conditions in the order they are tested, and each family's effect.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/roster.hpp"
#include "core/static_tables.hpp"
#include "story/story_support.hpp"
#include "text/game_texts.hpp"

namespace {

using namespace story_test;

// ---- catalogue ----

TEST(StoryCatalogue, EveryPageOfEverySceneHasATextInEachLanguage) {
  // The texts are composed from a running game, so each language gets a game of its own.
  for (const char* lang : {"en", "ja", "zh-TW"}) {
    SCOPED_TRACE(lang);
    game_fixture g(lang);
    auto& r = story_game(g, 2, 5, 500);
    for (int n = 1; n <= story::scene_count; ++n) {
      const auto texts = r.story_page_texts(n);
      // Must hold before the loop below: a missing text would otherwise go unnoticed, as the loop
      // only visits the texts that were returned.
      ASSERT_EQ(texts.size(), story::scene_of(n).pages.size()) << n;
      ASSERT_GE(texts.size(), 3u) << n;
      ASSERT_LE(texts.size(), 13u) << n;
      for (std::size_t p = 0; p < texts.size(); ++p) EXPECT_FALSE(texts[p].empty()) << n << "_" << p + 1;
    }
  }
}

// Equality works both ways: a page naming a field that does not exist fails, and so does a story
// text that no page uses.
TEST(StoryCatalogue, ThePagesUseExactlyTheStoryFieldsOfTheTextFile) {
  std::set<std::string> used, fields;
  for (int n = 1; n <= story::scene_count; ++n)
    for (std::size_t p = 1; p <= story::scene_of(n).pages.size(); ++p)
      for (const auto& f : story::page_fields(n, static_cast<int>(p))) used.insert(f);
  game_texts t;
  for_each_text(t, [&](const char* name, const std::string&) {
    // rfind with position 0 can match only at the start, so this is a prefix test.
    if (std::string(name).rfind("text_story_", 0) == 0) fields.insert(name);
  });
  // The count keeps the comparison below from passing on two empty sets. It has to change together
  // with the number of story texts.
  EXPECT_EQ(fields.size(), 132u);
  EXPECT_EQ(used, fields);
}

// Scenes 21, 24, 26 and 42 page by page: speakers, colours, portraits.
TEST(StoryCatalogue, FourScenesPageByPage) {
  struct c {
    int scene;
    // One letter per page, L for speaker 1 and R for speaker 2. left and right hold one portrait
    // per page and must be as long as this string, while reds lists page numbers counted from 1.
    const char* speakers;
    std::vector<int> left, right, reds;
  };
  const c cases[] = {
      {21, "LRLRRLLRRRL", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {6, 6, 6, 2, 5, 2, 2, 5, 4, 5, 5}, {11}},
      {24, "LRLL", {7, 7, 1, 1}, {6, 6, 6, 6}, {4}},
      {26, "RLRRLRLR", {1, 1, 1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2, 2, 2}, {4, 6}},
      {42, "LRLRLLRLRRLRL", {1, 1, 4, 4, 4, 1, 1, 1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4}, {}},
  };
  for (const c& k : cases) {
    SCOPED_TRACE(k.scene);
    const auto& pages = story::scene_of(k.scene).pages;
    // Guards the indexing below: the expected lists are read at p without a check of their own.
    ASSERT_EQ(pages.size(), std::string(k.speakers).size());
    for (std::size_t p = 0; p < pages.size(); ++p) {
      SCOPED_TRACE(p + 1);
      EXPECT_EQ(pages[p].speaker, k.speakers[p] == 'L' ? 1 : 2);
      EXPECT_EQ(pages[p].left, k.left[p]);
      EXPECT_EQ(pages[p].right, k.right[p]);
      bool red = false;
      // reds counts pages from 1 and p from 0, hence the + 1. In scene 24 the entry 4 means
      // pages[3].
      for (int q : k.reds) red |= q == static_cast<int>(p) + 1;
      EXPECT_EQ(pages[p].colour, red ? story::red : story::white);
    }
  }
  EXPECT_EQ(story::scene_of(25).opening_right, 3);
  EXPECT_EQ(story::scene_of(24).opening_left, 1);
}

TEST(StoryCatalogue, TheSpecialPlacesAgreeWithTheUnlockScenes) {
  const int races[] = {7, 13, 20, 8, 12, 21, 11, 19};
  // City and unlock scene differ by 87 in both directions: city 93 belongs to scene 6 and city 100
  // to scene 13. City 92, just below the range, gives 0 for both lookups.
  for (int c = 93; c <= 100; ++c) {
    EXPECT_EQ(special_place_scene(c), c - 87) << c;
    EXPECT_EQ(story::unlock_city(c - 87), c);
    EXPECT_EQ(special_place_race(c), races[c - 93]) << c;
  }
  EXPECT_EQ(special_place_race(92), 0);
  EXPECT_EQ(special_place_scene(92), 0);
}

TEST(StoryCatalogue, ThePortraitsAreTheLeadersAndTheHeroesRaces) {
  game_fixture g;
  auto& r = story_game(g, 3, 5, 500);
  shown(r, 1, 4);
  hold(r, 59);  // hero 45: portraits 6, 5, 4, 7 and 1 on its pages
  r.story_readme();
  g.rt.advance(200);
  EXPECT_EQ(portrait(r, 1), "head_giant_dragon_pic0");
  EXPECT_EQ(portrait(r, 2), "head_power_orc_pic0");
  for (int p = 0; p < 3; ++p) press_anywhere(g);
  EXPECT_EQ(portrait(r, 1), "head_fallen_angel_pic0");
  EXPECT_EQ(portrait(r, 2), "head_element_devil_pic0");
  press_anywhere(g);
  EXPECT_EQ(portrait(r, 1), "head_devilking_pic0");
}

// ---- composed pages ----

TEST(StoryPages, FiguresNamesAndTheRewardLineAreComposedAsTheyStand) {
  game_fixture g;
  auto& r = story_game(g, 2, 5, 500);
  // The gift shown on the page grows with battle_lv: 500 * 3 = 1500. It must match the sum that is
  // really paid.
  r.battle_lv = 3;
  EXPECT_EQ(r.story_page_texts(25)[3], "DC +1500 !");
  EXPECT_EQ(r.story_page_texts(26)[3], r.text_story_26_4 + " 13000 !");
  EXPECT_EQ(r.story_page_texts(33)[3], r.text_story_26_4 + " 120000 !");
  EXPECT_EQ(r.story_page_texts(27)[5], r.text_story_26_6 + " " + r.city_name(18));
  EXPECT_EQ(r.story_page_texts(6)[2], r.get_sortt_text(7));
  EXPECT_EQ(r.story_page_texts(13)[2], r.get_sortt_text(19));
  EXPECT_EQ(r.story_page_texts(36)[2], r.text_story_34_3);
  // The gaps differ on purpose: two spaces before the first and second names, one before the
  // third. The expected string repeats the spacing exactly as the page composes it.
  const std::string line = r.text_story_14_3 + "  " + r.employees[1].namee + "  " + r.employees[2].namee + " " +
                           r.employees[3].namee + "  " + r.text_story_14_4;
  EXPECT_EQ(r.story_page_texts(14)[2], line);
  EXPECT_EQ(r.story_page_texts(21)[10], line);
  // A leader no longer the player's is left out of the line.
  r.employees[2].who = 2;
  // The gap before a name goes with the name. Without leader 2 there are two spaces before the
  // first name and one before the third.
  EXPECT_EQ(r.story_page_texts(14)[2], r.text_story_14_3 + "  " + r.employees[1].namee + " " +
                                           r.employees[3].namee + "  " + r.text_story_14_4);
}

// ---- conditions ----

struct due_case {
  // Names the case in the failure message. held lists cities and shown_flags lists scenes already
  // played; both are written into a fresh state.
  const char* what;
  double week, phase;
  std::vector<int> held, shown_flags;
  int expected;
};

game_state base_state() {
  game_state s;
  init_game_state_new(s);
  static_tables_state t;
  new_world_build(s, t);
  race_tables_build(s, t);
  // Three staff leave free places in the roster. With a full one no hero scene could come due.
  s.no_one_num = 3;
  return s;
}

// The default roll of 50 is too high for the gift scene, so a case in the command phase is decided
// by its flags alone.
int due_in(const due_case& k, double roll = 50) {
  game_state s = base_state();
  s.week_num = k.week;
  s.phase_num = k.phase;
  for (int c : k.held) list_put(s.po_stat, static_cast<std::size_t>(c), 1);
  for (int n : k.shown_flags) list_put(s.story_readme_arr, static_cast<std::size_t>(n), 1);
  // The count is taken from the state itself and not from the size of k.held, so own_city_num
  // agrees with the cities that story::holds reports.
  double held = 0;
  for (int c = 1; c <= 100; ++c) held += story::holds(s, c);
  s.own_city_num = held;
  return story::first_due_scene(s, [roll] { return roll; });
}

// Both ends are included: range(1, 12) gives twelve cities.
std::vector<int> range(int a, int b) {
  std::vector<int> v;
  for (int i = a; i <= b; ++i) v.push_back(i);
  return v;
}

TEST(StoryConditions, TheFirstSceneDueInTheTestOrder) {
  const std::vector<int> tutorial = {1, 2, 3, 4};
  // Several cases make more than one scene due, and the expected one shows which is tested first.
  // With cities 1, 90 and 95 held, the unlock 95 - 87 = 8 comes before hero 42 and milestone 14;
  // without city 95 it is 42.
  const due_case cases[] = {
      {"mining of week 1", 1, 1, {}, {}, 1},
      {"command phase of week 1", 1, 2, {}, {1}, 2},
      {"orders menu of week 1", 1, 4, {}, {1, 2}, 3},
      {"phase five of week 1", 1, 5, {}, {1, 2, 3}, 4},
      {"no milestone in week 1", 1, 5, {1, 2, 3}, tutorial, 0},
      {"the first milestone in week 2", 2, 5, {1}, tutorial, 14},
      {"passed milestones in order", 2, 5, range(1, 12), {1, 2, 3, 4, 14}, 15},
      {"an unlock before a hero and a milestone", 9, 5, {1, 90, 95}, tutorial, 8},
      {"a hero before the milestones", 9, 5, {1, 90}, tutorial, 42},
      {"a hint once the milestones are told", 9, 5, {50}, {1, 2, 3, 4, 14}, 34},
      {"no hint once its unlock has played", 9, 5, {50}, {1, 2, 3, 4, 14, 7}, 0},
      {"the ending before every other scene of phase five", 40, 5, range(1, 100), tutorial, 5},
      {"after the ending no unlock with every city held", 40, 5, range(1, 100), {1, 2, 3, 4, 5}, 42},
      {"a warning of city 40 in phase 1", 5, 1, {40}, tutorial, 26},
      {"no warning for a city not held", 5, 1, {41}, tutorial, 0},
  };
  for (const due_case& k : cases) EXPECT_EQ(due_in(k), k.expected) << k.what;
}

TEST(StoryConditions, WarningsComeInTheOrderOfTheAssaultCitiesAndNoneWhileOneIsScheduled) {
  game_state s = base_state();
  s.week_num = 5;
  s.phase_num = 1;
  list_put(s.story_readme_arr, 1, 1);
  // The cities are entered in ascending order, so the different order expected below can only come
  // from the scenes themselves.
  for (int c : {12, 18, 27, 40, 42, 56, 62, 72}) list_put(s.po_stat, static_cast<std::size_t>(c), 1);
  const auto never = [] { return 100.0; };
  std::vector<int> cities;
  // Eight passes collect the warnings and the ninth finds nothing due. The bound also ends the
  // loop if a scene stays due despite its flag.
  for (int guard = 0; guard < 9; ++guard) {
    const int n = story::first_due_scene(s, never);
    if (n == 0) break;
    cities.push_back(story::warning_city(n));
    list_put(s.story_readme_arr, static_cast<std::size_t>(n), 1);
  }
  EXPECT_EQ(cities, (std::vector<int>{40, 18, 56, 27, 12, 62, 42, 72}));
  // With the flags cleared all eight warnings are possible again, so only enemy_atk_time can hold
  // them back.
  for (int n = 26; n <= 33; ++n) list_put(s.story_readme_arr, static_cast<std::size_t>(n), 0);
  // A time of 0 still counts as a scheduled assault; only the -1 set below means that there is
  // none.
  for (double time : {3.0, 1.0, 0.0}) {
    s.enemy_atk_time = time;
    EXPECT_EQ(story::first_due_scene(s, never), 0) << time;
  }
  s.enemy_atk_time = -1;
  EXPECT_EQ(story::first_due_scene(s, never), 26);
}

TEST(StoryConditions, NoUnlockForARaceAlreadyHireableWhileItsHintStillPlays) {
  game_state s = base_state();
  s.week_num = 9;
  s.phase_num = 5;
  for (int n = 1; n <= 4; ++n) list_put(s.story_readme_arr, static_cast<std::size_t>(n), 1);
  list_put(s.po_stat, 93, 1);
  // City 12 carries the hint and city 93 the unlock. Both are held from the start, so only the
  // hireable mark and the milestone's flag change between the checks.
  list_put(s.po_stat, 12, 1);
  s.own_city_num = 2;
  s.sortt_data[7][0] = 1;  // the race of 93 is hireable already
  EXPECT_EQ(story::first_due_scene(s, [] { return 100.0; }), 14);  // no unlock; the milestone
  list_put(s.story_readme_arr, 14, 1);
  EXPECT_EQ(story::first_due_scene(s, [] { return 100.0; }), 39);  // the hint held at city 12
  s.sortt_data[7][0] = 0;
  // With the race no longer hireable the unlock 93 - 87 = 6 is due, and it goes before the hint
  // that was due a moment ago.
  EXPECT_EQ(story::first_due_scene(s, [] { return 100.0; }), 6);
}

TEST(StoryConditions, AHeroWaitsForAFreePlaceOrABoughtPage) {
  game_state s = base_state();
  s.week_num = 9;
  s.phase_num = 5;
  // Milestone 14 is flagged as well, so that a blocked hero leaves nothing due and the result is
  // 0.
  for (int n : {1, 2, 3, 4, 14}) list_put(s.story_readme_arr, static_cast<std::size_t>(n), 1);
  list_put(s.po_stat, 85, 1);
  s.own_city_num = 1;
  s.no_one_num = 21;  // three pages of seven: full
  const auto never = [] { return 100.0; };
  EXPECT_EQ(story::first_due_scene(s, never), 0);
  // Lowering this number by one adds a page of seven places, so 21 staff no longer fill the
  // roster.
  s.data_page_num_b = -1;  // a page bought
  EXPECT_EQ(story::first_due_scene(s, never), 43);
  s.data_page_num_b = 0;
  s.no_one_num = 20;  // a place freed
  EXPECT_EQ(story::first_due_scene(s, never), 43);
}

TEST(StoryConditions, TheGiftIsRolledOncePerCallOnlyFromWeekTwoInTheCommandPhase) {
  game_state s = base_state();
  for (int n = 1; n <= 4; ++n) list_put(s.story_readme_arr, static_cast<std::size_t>(n), 1);
  list_put(s.story_readme_arr, 25, 1);  // its flag is never tested
  struct c {
    double week, phase, roll;
    int due, rolls;
  };
  // The limit lies between 8, which gives the scene, and 9, which does not. Week 1 and phase 5
  // must not draw at all, since an extra draw would shift every later roll.
  const c cases[] = {{1, 2, 1, 0, 0}, {2, 2, 8, 25, 1}, {2, 2, 9, 0, 1}, {2, 5, 1, 0, 0}, {7, 2, 1, 25, 1}};
  for (const c& k : cases) {
    s.week_num = k.week;
    s.phase_num = k.phase;
    int rolls = 0;
    // The comma expression counts the call and then returns the fixed roll. The counter is checked
    // in a separate statement, after the call has finished.
    EXPECT_EQ(story::first_due_scene(s, [&] { return ++rolls, k.roll; }), k.due) << k.week << " " << k.roll;
    EXPECT_EQ(rolls, k.rolls);
  }
}

// ---- effects ----

TEST(StoryEffects, AMilestoneGivesOneDpAndSevenToTheLeadersCappedAt100) {
  game_fixture g;
  auto& r = story_game(g, 2, 5, 500);
  shown(r, 1, 4);
  hold(r, 1);
  // 93 + 7 lands exactly on 100. The 110 below is already over the limit and is brought down to
  // it, while 50 shows the plain gain to 57.
  r.employees[1].abi_1 = 93;
  r.employees[1].org_abi_2 = 110;
  r.employees[2].abi_3 = 50;
  r.employees[3].who = 2;  // taken by the enemy
  const double third = r.employees[3].abi_1;
  r.story_readme();
  play_through(g);
  EXPECT_EQ(r.employees[1].abi_1, 100);
  EXPECT_EQ(r.employees[1].org_abi_2, 100);
  EXPECT_EQ(r.employees[2].abi_3, 57);
  EXPECT_EQ(r.employees[3].abi_1, third);
  EXPECT_EQ(dp(r), 21);
  EXPECT_EQ(r.devilpower_text0->text(), "21");
}

TEST(StoryEffects, TheGiftIsPaidAsItStartsCappedAt9999999) {
  struct c {
    double level, dc, expected;
  };
  // The gift is 500 times the level: 60000 + 500 * 3 = 61500. 9999800 + 500 would pass the limit
  // and stops at 9999999, and a full purse stays as it is.
  const c cases[] = {{1, 60000, 60500}, {3, 60000, 61500}, {1, 9999800, 9999999}, {2, 9999999, 9999999}};
  for (const c& k : cases) {
    SCOPED_TRACE(k.dc);
    game_fixture g;
    auto& r = story_game(g, 2, 2, 200);
    shown(r, 1, 4);
    r.battle_lv = k.level;
    pair_set(r.devilcoin_num_a, r.devilcoin_num_b, k.dc, 100);
    r.random.give_rolls({1});
    r.story_readme();
    // The dialogue is still open here, so the sum has been paid before a single page is turned.
    // Playing to the end must not pay it again.
    ASSERT_TRUE(dialogue(r));
    EXPECT_EQ(dc(r), k.expected);
    EXPECT_EQ(r.devilcoin_text0->text(), std::to_string(static_cast<long long>(k.expected)));
    if (k.expected == 9999999) {
      // The amount is the difference of the pair. With the first number at 100 the second has to
      // be 100 - 9999999 = -9999899.
      EXPECT_EQ(r.devilcoin_num_b, -9999899);
    }
    play_through(g);
    EXPECT_EQ(dc(r), k.expected);  // paid once
  }
}

TEST(StoryEffects, AWarningSchedulesTheAssaultOnItsCity) {
  game_fixture g;
  auto& r = story_game(g, 5, 1, 100);
  shown(r, 1, 4);
  shown(r, 26, 26);
  // City 18 is the place of warning 27, so that flag and this city as the target are expected
  // after the scene.
  hold(r, 18);
  r.story_readme();
  play_through(g);
  EXPECT_TRUE(flag(r, 27));
  EXPECT_EQ(r.enemy_atk_time, 3);
  EXPECT_EQ(r.enemy_atk_target, 18);
  EXPECT_EQ(list_at(r.po_sp_stat, 18), 1);
}

TEST(StoryEffects, AnUnlockMakesItsRaceHireable) {
  game_fixture g;
  auto& r = story_game(g, 5, 5, 500);
  shown(r, 1, 4);
  // City 99 leads to scene 99 - 87 = 12, whose race is 11. Column 0 of that race's row is the
  // hireable mark.
  hold(r, 99);
  r.story_readme();
  play_through(g);
  EXPECT_TRUE(flag(r, 12));
  EXPECT_EQ(r.sortt_data[11][0], 1);
}

TEST(StoryEffects, AHeroJoinsWithItsRecordItsPostAndItsMarks) {
  game_fixture g;
  auto& r = story_game(g, 5, 5, 500);
  shown(r, 1, 4);
  hold(r, 29);
  // Starts with no post open, so that the 6 found afterwards comes from the hero.
  r.appoint_open_yn = 0;
  // Read before the scene, because the hero must raise both the roster and the head count at place
  // 0 by exactly one.
  const double staff = r.no_one_num, at_castle = list_at(r.po_man, 0);
  r.story_readme();
  play_through(g);
  ASSERT_TRUE(flag(r, 44));
  const varden_monster& m = r.employees[static_cast<std::size_t>(r.employees_num)];
  // A reference, not a copy: the rates below are compared with the race's own row, and column 9 is
  // read as it stands after the scene.
  const auto& row = r.sortt_data[26];
  EXPECT_EQ(m.no, 4);
  EXPECT_EQ(m.namee, r.name_dragon);
  EXPECT_EQ(m.sortt, 26);
  EXPECT_EQ(m.army_num_a - m.army_num_b, 0);
  EXPECT_EQ(m.org_abi_1, 65);
  EXPECT_EQ(m.abi_2, 80);
  EXPECT_EQ(m.org_abi_3, 45);
  EXPECT_EQ(m.talent_1, 37);
  EXPECT_EQ(m.salary, 0);
  EXPECT_EQ(m.po, 0);
  EXPECT_EQ(m.who, 1);
  EXPECT_EQ(m.now_position, 6);
  EXPECT_EQ(m.find_rate, row[11]);
  EXPECT_EQ(m.org_hide_rate, row[12]);
  EXPECT_EQ(m.anti_kill_rate, row[14]);
  EXPECT_EQ(m.org_anti_injured_rate, row[16]);
  EXPECT_EQ(m.targett, -1);
  EXPECT_EQ(m.max_army_num, 10000);
  EXPECT_EQ(r.appoint_open_yn, 6);
  EXPECT_EQ(list_at(r.position_who_arr, 6), 4);
  EXPECT_EQ(r.no_one_num, staff + 1);
  EXPECT_EQ(list_at(r.no_one_arr, static_cast<std::size_t>(r.no_one_num)), 4);
  EXPECT_EQ(list_at(r.po_man, 0), at_castle + 1);
  EXPECT_EQ(r.talent_list[37].yn, 1);
  EXPECT_EQ(row[9], 1);
}

TEST(StoryEffects, PostsOnlyOpenAndAnAppointeeOnAHerosPostIsReplaced) {
  game_fixture g;
  auto& r = story_game(g, 5, 5, 500);
  shown(r, 1, 4);
  auto& appointee = save_test::add_staff(r, 5, 1, 0);
  // The star in front of the name goes with the post and has to be gone once the hero takes it
  // over.
  appointee.namee = "\u2605Rook";
  // Losing this post costs 40 points per ability, stopping at 0: 60 falls to 20 and 30 to 0. The
  // kill rate loses 5 and the anti-kill rate 100.
  appointee.abi_1 = appointee.org_abi_1 = 60;
  appointee.abi_2 = 30;
  appointee.kill_rate = 15;
  appointee.anti_kill_rate = 100;
  appointee.now_position = 4;
  r.employees_count();
  r.appoint_open_yn = 7;
  // Posts count from 1, so entry 0 is only a filler. The appointee is number 4 and sits on post 4,
  // the one this hero claims.
  r.position_who_arr = {unset_entry, 1, 2, 3, 4, 0, 0, 0};
  hold(r, 90);
  r.story_readme();
  play_through(g);
  ASSERT_TRUE(flag(r, 42));
  EXPECT_EQ(r.appoint_open_yn, 7);  // not lowered to 4
  EXPECT_EQ(list_at(r.position_who_arr, 4), 5);
  const varden_monster& old = r.employees[4];
  EXPECT_EQ(old.namee, "Rook");
  EXPECT_EQ(old.now_position, 0);
  EXPECT_EQ(old.abi_1, 20);
  EXPECT_EQ(old.org_abi_1, 20);
  EXPECT_EQ(old.abi_2, 0);
  EXPECT_EQ(old.kill_rate, 10);
  EXPECT_EQ(old.anti_kill_rate, 0);
  // The roster rebuilt from the records agrees.
  game_state copy = r;
  // Run on a copy, so the live game stays as the scene left it. The rebuild reads the posts from
  // the staff records, which must name the hero just as the list does.
  re_no(copy);
  EXPECT_EQ(list_at(copy.position_who_arr, 4), 5);
}

TEST(StoryEffects, TheFirstHeroRenewsThePositionsEntryOfTheMenuBeneath) {
  for (int held : {90, 85}) {
    SCOPED_TRACE(held);
    game_fixture g;
    auto& r = story_game(g, 3, 5, 500);
    shown(r, 1, 4);
    hold(r, held);
    r.phase_five_1();
    // Searched anew on each call, because the scene replaces the menu entry and a pointer kept
    // from before would show the old one.
    auto entry = [&] {
      for (const auto& c : r.sp_a3->children())
        if (c->name() == "da07") return std::static_pointer_cast<platform::clip>(c);
      return std::shared_ptr<platform::clip>();
    };
    ASSERT_TRUE(entry());
    EXPECT_EQ(entry()->asset(), "wood_pan_300_cover1");
    play_through(g);
    ASSERT_TRUE(entry());
    EXPECT_EQ(entry()->asset(), "wood_pan_300_cover");
    EXPECT_EQ(entry()->x(), 250);
    // The seventh entry of a column that starts at 100 with steps of 40, so y is 340. The renewed
    // entry must stand where the old one stood.
    EXPECT_EQ(entry()->y(), 100 + 6 * 40);
    g.touch("da07");  // the positions screen, with the hero's post open
    EXPECT_EQ(r.phase_num_2, 533);
    // The hero of city 90 opens post 4 and the hero of city 85 opens post 5.
    const std::string name = held == 90 ? "position04" : "position05";
    auto post = std::dynamic_pointer_cast<platform::clip>(platform::find_shown(g.root, name));
    ASSERT_TRUE(post);
    EXPECT_EQ(post->asset(), "wood_pan_block_pic12_cover0");
  }
}

TEST(StoryEffects, TheEndingAndTheGiftAreKeptWhenTheGameIsLeftMidScene) {
  {
    game_fixture g;
    auto& r = story_game(g, 40, 5, 500);
    shown(r, 1, 4);
    hold_first(r, 100);
    r.phase_five_1();
    ASSERT_TRUE(dialogue(r));
    auto saved = on_disk(g);
    // The end of the game is on disk as soon as the scene opens, while the scene's own flag is
    // still 0 because its pages have not been played.
    EXPECT_EQ(saved["game_end"], 1);
    EXPECT_EQ(saved["story_readme_arr"][5], 0);
  }
  {
    game_fixture g;
    auto& r = story_game(g, 3, 2, 200);
    shown(r, 1, 4);
    r.battle_lv = 2;
    r.random.give_rolls({1});
    r.story_readme();
    r.save_game();  // the command board's own save
    ASSERT_TRUE(dialogue(r));
    auto saved = on_disk(g);
    // At level 2 the gift is 1000, already in the sum of 61000 although the dialogue is still
    // open.
    EXPECT_EQ(saved["devilcoin_num_a"].get<double>() - saved["devilcoin_num_b"].get<double>(), 61000);
  }
}

}  // namespace
