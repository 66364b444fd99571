// Whole battles, seeded: a driver makes the set-up's touches, answers every
// box, clicks Battle, Retreat and the rear guard as its case says, and runs
// the clock to the aftermath's save. Each case's fixture makes its outcome
// certain whatever the rolls; two runs with one seed leave byte-identical logs
// (box texts, sounds played, the store after each save), another seed the
// same outcome.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/battle_test_support.hpp"
#include "platform/store.hpp"
#include "text/number_text.hpp"
#include "battle/outcome_rules.hpp"
#include "core/value_pair.hpp"
#include "flow/phase_test_support.hpp"

namespace {

using platform::event_kind;
using json = nlohmann::json;

// How the driver plays a battle.
struct policy {
  int retreat_after = -1;  // Battle clicks before Retreat; -1 never retreats
  bool rear_guard = false; // OK to the rear-guard question
  double rear_page = 1, rear_row = 1;
  // Touches of the set-up (the formation, the deployment), each made as soon
  // as its button stands armed on the screen.
  std::vector<std::string> setup = {};
};

struct driver {
  test_support::game_fixture& g;
  policy p;
  std::vector<std::string> log;   // boxes, clicks, sounds and saves in order
  std::vector<json> saves;        // the store after each save
  std::size_t sounds_seen = 0;
  int clicks = 0;
  std::size_t setup_done = 0;
  std::function<void(const std::string&)> observer_before;

  driver(test_support::game_fixture& fixture, policy given) : g(fixture), p(given) {
    observer_before = platform::local_store::write_observer;
    platform::local_store::write_observer = [this](const std::string& path) {
      if (observer_before) observer_before(path);
      note_sounds();
      const std::string bytes = save_test::read_bytes(path);
      log.push_back("save " + bytes);
      saves.push_back(json::parse(bytes));
    };
  }
  ~driver() { platform::local_store::write_observer = observer_before; }

  game_root& r() { return *g.root; }

  void note_sounds() {
    for (; sounds_seen < g.be.sounds.size(); ++sounds_seen)
      if (g.be.sounds[sounds_seen].op == "play") log.push_back("sound " + g.be.sounds[sounds_seen].asset);
  }
  void note() { note_sounds(); }

  // The aftermath's save: the first that finished the battle.
  const json& aftermath_save() const {
    for (const json& s : saves)
      if (s["battle_stop"] == 0) return s;
    static const json none;
    return none;
  }

  std::string box_text() {
    for (const text_ptr& t : {r().message_text5, r().message_text6})
      if (t->parent() == r().sp_a5.get()) return t->text();
    return {};
  }

  bool rear_choice_open() {
    for (const clip_ptr& c : r().wood_pan_cover_mc_arr)
      if (c && c->bound(event_kind::tap, "choose_rear_ok")) return true;
    return false;
  }

  // The aftermath has saved the battle finished: the sequencer then stands
  // at the next battle or in phase five.
  bool ended(double first) { return r().battle_num != first || r().phase_num != 4; }

  // One answer to what the screen asks, or a tenth of a second of the clock.
  void step() {
    if (setup_done < p.setup.size()) {
      const std::string& name = p.setup[setup_done];
      const auto n = platform::find_shown(g.root, name);
      if (n && n->has_handlers(event_kind::tap)) {
        log.push_back("setup " + name);
        g.touch(name);
        ++setup_done;
      } else {
        g.rt.advance(100);
      }
    } else if (r().battle_box_shown() && r().battle_box_ok_button) {
      const std::string text = box_text();
      log.push_back("box " + text);
      if (text == r().text_rear) g.touch(p.rear_guard ? "btn_ok_mc3" : "btn_cancel_mc0");
      else g.touch(r().battle_box_ok_button->name());
    } else if (rear_choice_open()) {
      if (r().page_num != p.rear_page) g.touch(p.rear_page == 2 ? "next_page_mc0" : "pre_page_mc0");
      else g.touch("bat[" + std::to_string(static_cast<int>(p.rear_row)) + "]");
    } else if (r().btn_battle_cover_mc1->bound(event_kind::tap, "battle_go_on")) {
      log.push_back(clicks == p.retreat_after ? "retreat" : "battle");
      g.touch(clicks == p.retreat_after ? "btn_battle_cover_mc0" : "btn_battle_cover_mc1");
      ++clicks;
    } else if (r().btn_battle_cover_mc1->bound(event_kind::tap, "wall_atk_2")) {
      log.push_back("wall round");
      g.touch("btn_battle_cover_mc1");
    } else {
      g.rt.advance(100);
    }
    note();
  }

  // Plays until `done` holds or the battle has ended; false when neither
  // came within the steps a battle can take.
  bool play_until(const std::function<bool()>& done) {
    const double first = r().battle_num;
    note();
    for (int i = 0; i < 20000; ++i) {
      if (done() || ended(first)) return true;
      step();
    }
    return false;
  }
  void play() {
    EXPECT_TRUE(play_until([] { return false; }))
        << "the battle did not end; set-up touches made: " << setup_done << ", last: " << (log.empty() ? "" : log.back());
  }
};

// A fixture of the hub with changes laid over it, as a store.
json hub_store(const std::string& fixture, const std::function<void(json&)>& change) {
  json fx = save_test::fixture(fixture);
  change(fx);
  return save_test::store_from_fixture(fx);
}

// START on that store, to the resumed hub.
void open_hub(test_support::game_fixture& g, const json& store, std::uint64_t seed) {
  save_test::write_bytes(save_test::store_file(g.saves.path()), store.dump());
  g.to_title();
  g.root->random.seed(seed);
  g.touch("start_btn_mc0");
  g.rt.advance(4000);
  g.rt.advance(2000);
  g.be.sounds.clear();
}

struct battle_case {
  const char* name;
  const char* fixture;
  std::function<void(json&)> change;
  policy p;
  std::function<void(const driver&, game_root&)> check;
};

}  // namespace

namespace {

double troops_of(const json& record) { return record["army_num_a"].get<double>() - record["army_num_b"].get<double>(); }

// Seven more staff of the player's, 100 troops each, join army 1 of the
// attack's hub: ten in all, the tenth (record 13) alone on page 2.
void ten_attackers(json& fx) {
  for (int i = 0; i < 7; ++i)
    fx["staff"].push_back({{"sortt", 9}, {"who", 1}, {"po", 0}, {"namee", "Raider " + std::to_string(i + 1)},
                           {"army_num_a", 100}, {"org_army_num", 100}, {"abi_1", 20}, {"abi_2", 20},
                           {"org_abi_1", 20}, {"org_abi_2", 20}});
  fx["set"]["no_battle_army_1"] = {nullptr, 1, 2, 4, 7, 8, 9, 10, 11, 12, 13};
  fx["set"]["no_battle_army_1_num"] = 10;
}

// The saves of a battle, by what they hold: the first at that marker.
const json& first_at_marker(const driver& d, double marker) {
  for (const json& s : d.saves)
    if (s["battle_stop"] == marker) return s;
  static const json none;
  return none;
}

const battle_case cases[] = {
    {"attack_from_460_won_at_the_wall", "battle_garrison_460.json", [](json&) {},
     {-1, false, 1, 1,
      {"btn_ok_mc1", "boar[2]", "btn_ok_mc1", "btn_ok_mc1", "bat[2]", "btn_cancel_mc0", "btn_ok_mc3", "bat[1]",
       "btn_ok_mc3"}},
     [](const driver& d, game_root& r) {
       const auto has = [&](const std::string& line) { return std::find(d.log.begin(), d.log.end(), line) != d.log.end(); };
       // The deployment as the opening saved it: the first leader commands, the
       // second his adjutant, the third in ambush; the warden alone in the circle.
       const json& opening = first_at_marker(d, 2);
       ASSERT_FALSE(opening.is_null());
       EXPECT_EQ(opening["boss"], 1);
       EXPECT_EQ(opening["format_man_arr"], json::array({2}));
       EXPECT_EQ(opening["employees"][3]["battle_post"], 4);
       EXPECT_EQ(opening["employees"][3]["ambush_turn"], 1);
       EXPECT_EQ(opening["boss_enemy"], 4);
       EXPECT_EQ(opening["game_array1"][1], 3);
       EXPECT_EQ(opening["game_array1"][11], 2);
       // Round 1 ends with the triangle broken and the ambush sprung; the warden
       // falls in round 3 and the wall at the first wall round.
       EXPECT_TRUE(has("box " + r.text_format_broken));
       EXPECT_TRUE(has("box " + r.text_ambush_happen + "  " + r.text_morale + " ++"));
       EXPECT_TRUE(has("box " + r.text_enemy + " " + r.text_commander_dead));
       EXPECT_EQ(std::count(d.log.begin(), d.log.end(), "battle"), 3);
       EXPECT_EQ(std::count(d.log.begin(), d.log.end(), "wall round"), 1);
       EXPECT_TRUE(has("box " + r.text_city_wall + "  0  " + r.text_victory));
       // The city is the player's, with its flag and the values of a city taken.
       const json& s = d.aftermath_save();
       EXPECT_EQ(r.battle_outcome, 2);
       EXPECT_EQ(s["po_stat"][48], 1);
       ASSERT_GT(r.flag_mc.size(), 48u);
       ASSERT_TRUE(r.flag_mc[48]);
       EXPECT_EQ(r.flag_mc[48]->parent(), r.sp_a1.get());
       EXPECT_EQ(r.flag_mc[48]->asset(), "flag_pic0");
       EXPECT_EQ(r.flag_mc[48]->x(), r.poX[48] + 30);
       EXPECT_EQ(r.flag_mc[48]->y(), r.poY[48]);
       const auto value = [&](const char* a, const char* b) { return s[a][48].get<double>() - s[b][48].get<double>(); };
       EXPECT_EQ(value("po_domi_a", "po_domi_b"), -5);
       EXPECT_EQ(s["po_busi_a"][48], 1);
       EXPECT_EQ(s["po_busi_b"][48], 1);
       EXPECT_EQ(value("po_mini_a", "po_mini_b"), 15);
       EXPECT_EQ(s["po_wall_a"][48], 1);
       EXPECT_EQ(s["po_wall_b"][48], 0);
       // The warden is gone; the three leaders stand in the city without orders.
       EXPECT_EQ(s["employees"].size(), 4u);
       EXPECT_EQ(s["employees_num"], 3);
       ASSERT_GT(r.po_man.size(), 48u);
       EXPECT_EQ(r.po_man[48], 3);
       for (const json& m : s["employees"]) {
         if (!m.is_object()) continue;
         EXPECT_EQ(m["who"], 1) << m["namee"];
       }
       for (int no : {1, 2, 3}) {
         EXPECT_EQ(s["employees"][no]["po"], 48) << no;
         EXPECT_EQ(s["employees"][no]["action"], 0) << no;
       }
     }},
    {"attack_lost_on_rounds", "battle_attack_hub.json",
     [](json& fx) {
       fx["set"]["turn_num_now"] = 0;
       // Black Varden was hurt in the battle: the injury lasts.
       fx["leaders"][1]["injured_yn"] = 1;
       fx["leaders"][1]["abi_1"] = 10;
     },
     {},
     [](const driver& d, game_root& r) {
       const json& s = d.aftermath_save();
       EXPECT_EQ(s["po_stat"][1], 2);
       EXPECT_EQ(r.battle_outcome, 1);
       for (int no : {1, 2}) EXPECT_EQ(s["employees"][no]["po"], 0) << no;
       EXPECT_EQ(s["employees"][2]["org_abi_1"], 15);
       EXPECT_EQ(s["employees"][2]["org_abi_2"], 30);
       EXPECT_EQ(s["employees"][2]["injured_yn"], 0);
       EXPECT_EQ(s["employees"].size(), 7u);  // nobody fell
     }},
    {"retreat_with_a_rear_guard_on_page_2", "battle_attack_hub.json", ten_attackers, {0, true, 2, 1},
     [](const driver& d, game_root& r) {
       const json& s = d.aftermath_save();
       EXPECT_EQ(s["po_stat"][1], 2);
       EXPECT_EQ(r.battle_outcome, 0);
       EXPECT_EQ(std::count(d.log.begin(), d.log.end(), "sound battle_go_on_mp3"), 3);
       EXPECT_EQ(r.who_rear, 13);
       // The tenth covered the retreat alone and paid for it; the others kept their troops.
       EXPECT_LT(troops_of(s["employees"][13]), 100);
       EXPECT_EQ(troops_of(s["employees"][12]), 100);
       for (int no : {1, 2, 13}) EXPECT_EQ(s["employees"][no]["po"], 0) << no;
     }},
    {"defence_won_when_the_enemy_commander_falls", "battle_defence_hub.json",
     [](json& fx) {
       fx["staff"][1]["army_num_a"] = 1;  // Bone Marshal
     },
     {},
     [](const driver& d, game_root& r) {
       const json& s = d.aftermath_save();
       EXPECT_EQ(r.battle_outcome, 2);
       EXPECT_EQ(s["po_stat"][1], 1);
       EXPECT_EQ(s["backup4"], 3);  // the three attackers, paid after the last battle
       EXPECT_EQ(s["employees"].size(), 5u);  // entry 0, the leaders and Shade Lurker
       EXPECT_NE(std::find(d.log.begin(), d.log.end(), "box " + r.text_enemy + "  " + r.text_commander_dead),
                 d.log.end());
       EXPECT_EQ(std::count(d.log.begin(), d.log.end(), "sound battle_go_on_mp3"), 1 + 3);  // the round, the pursuit
     }},
    {"defence_lost_at_the_wall_in_the_assaults_week", "battle_defence_hub.json",
     [](json& fx) {
       fx["entries"]["po_wall_a"] = {{"1", 3}};
       fx["entries"]["po_wall_b"] = {{"1", 0}};
       fx["set"]["enemy_atk_time"] = 0;
       fx["set"]["enemy_atk_target"] = 1;
     },
     {0},
     [](const driver& d, game_root& r) {
       const json& s = d.aftermath_save();
       EXPECT_EQ(r.battle_outcome, 1);
       EXPECT_EQ(s["po_stat"][1], 2);
       EXPECT_EQ(s["po_sp_stat"][1], 1);
       EXPECT_EQ(s["po_wall_a"][1], 1);
       EXPECT_EQ(s["po_wall_b"][1], 0);
       for (int no : {1, 2, 4}) EXPECT_EQ(s["employees"][no]["po"], 0) << no;
       for (int no : {5, 6, 7}) EXPECT_EQ(s["employees"][no]["po"], 1) << no;
       EXPECT_FALSE(r.flag_mc.size() > 1 && r.flag_mc[1] && r.flag_mc[1]->parent());
       EXPECT_NE(std::find(d.log.begin(), d.log.end(), "wall round"), d.log.end());
     }},
};

struct whole_battle : ::testing::TestWithParam<battle_case> {};

INSTANTIATE_TEST_SUITE_P(cases, whole_battle, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST_P(whole_battle, ItsOutcomeIsCertainAndOneSeedPlaysItTheSameWayTwice) {
  const battle_case& k = GetParam();
  const json store = hub_store(k.fixture, k.change);
  std::vector<std::string> first_log;
  for (std::uint64_t seed : {7u, 7u, 8u}) {
    SCOPED_TRACE(seed);
    test_support::game_fixture g;
    open_hub(g, store, seed);
    driver d(g, k.p);
    d.play();
    ASSERT_FALSE(d.aftermath_save().is_null());
    EXPECT_EQ(d.aftermath_save()["battle_num"], 2);
    k.check(d, *g.root);
    if (first_log.empty()) {
      first_log = d.log;
    } else if (seed == 7) {
      EXPECT_EQ(d.log, first_log);
    }
  }
}

namespace {

// The hub armed as a reload leaves it: Battle and Retreat, the four pagers.
bool hub_armed(game_root& r) {
  return r.battle_stop == 3 && r.btn_battle_cover_mc1->bound(event_kind::tap, "battle_go_on") &&
         r.btn_battle_cover_mc0->bound(event_kind::tap, "battle_retreat") &&
         r.next_page_mc0->bound(event_kind::tap, "next_page_act_2") &&
         r.pre_page_enemy_mc0->bound(event_kind::tap, "pre_page_enemy_act_2");
}

// The keys two stores differ in.
std::string differing(const json& a, const json& b) {
  std::string keys;
  for (const auto& item : a.items())
    if (!b.contains(item.key()) || b[item.key()] != item.value()) keys += item.key() + " ";
  return keys;
}

// Opens the store the closed game left, through its banner; the banner's
// save must write it unchanged.
std::unique_ptr<test_support::game_fixture> reopened(const test_support::game_fixture& closed) {
  const json before = phase_test::on_disk(closed);
  auto g = phase_test::opened_again(closed);
  EXPECT_EQ(differing(phase_test::on_disk(*g), before), "");
  g->rt.advance(2000);
  return g;
}

}  // namespace

TEST(whole_battle_resume, ARetreatClosedAtItsQuestionOrItsPursuitResumesAtTheHubAndAfterItsAftermathInPhaseFive) {
  const json store = hub_store("battle_attack_hub.json", ten_attackers);
  const policy rear{0, true, 2, 1};
  struct stop {
    const char* at;
    std::function<bool(game_root&)> reached;
  };
  const stop stops[] = {
      {"the hub", [](game_root&) { return true; }},
      {"the retreat question", [](game_root& r) { return r.battle_box_shown() && r.message_text5->text() == r.text_ok_not; }},
      {"the rear-guard choice", [](game_root& r) { return r.page_num == 2 && r.who_rear == 0 && r.phase_num_2 == 439 && !r.battle_box_shown(); }},
      {"the pursuit", [](game_root& r) { return r.pursuit_round_num == 2; }},
  };
  for (const stop& s : stops) {
    SCOPED_TRACE(s.at);
    test_support::game_fixture g;
    open_hub(g, store, 7);
    const json at_hub = phase_test::on_disk(g);
    driver d(g, rear);
    ASSERT_TRUE(d.play_until([&] { return s.reached(*g.root); }));
    EXPECT_EQ(differing(phase_test::on_disk(g), at_hub), "");  // nothing of the retreat is saved
    auto again = reopened(g);
    EXPECT_TRUE(hub_armed(*again->root));
    EXPECT_EQ(again->root->no_battle_army_1_num, 10);
  }
  // After the aftermath: the week's only battle is over, phase five opens at 500.
  test_support::game_fixture g;
  open_hub(g, store, 7);
  driver d(g, rear);
  d.play();
  auto again = reopened(g);
  EXPECT_EQ(again->root->phase_num, 5);
  EXPECT_EQ(again->root->phase_num_2, 500);
  EXPECT_EQ(again->root->battle_now, 0);
}

TEST(whole_battle_resume, TheWallStageResumesAtItsOpeningAndAtEachRoundsStartWithBattleBound) {
  const json store = hub_store("battle_defence_hub.json", [](json& fx) {
    fx["entries"]["po_wall_a"] = {{"1", 30}};
    fx["entries"]["po_wall_b"] = {{"1", 0}};
  });
  for (int rounds : {0, 1, 2}) {
    SCOPED_TRACE(rounds);
    test_support::game_fixture g;
    open_hub(g, store, 7);
    driver d(g, {0});
    // Retreat into the wall stage, then `rounds` wall rounds played to rest.
    ASSERT_TRUE(d.play_until([&] {
      return std::count(d.log.begin(), d.log.end(), "wall round") == rounds &&
             g.root->btn_battle_cover_mc1->bound(event_kind::tap, "wall_atk_2");
    }));
    const json saved = phase_test::on_disk(g);
    EXPECT_EQ(saved["battle_stop"], 4);
    EXPECT_EQ(saved["turn_num_now"], 15 - std::max(0, rounds - 1));  // each round saves before it spends one
    auto again = reopened(g);
    game_root& r = *again->root;
    EXPECT_EQ(r.battle_stop, 4);
    EXPECT_TRUE(r.btn_battle_cover_mc1->bound(event_kind::tap, "wall_atk_2"));
    EXPECT_EQ(r.game_array3[49]->text(), number_text(saved["po_wall_a"][1].get<double>() - saved["po_wall_b"][1].get<double>()));
  }
}

namespace {

// Every store the game wrote while it opened a case's battle and played it
// through, in order.
std::vector<std::string> saves_of(const battle_case& k, const std::function<void(json&)>& more, std::uint64_t seed) {
  std::vector<std::string> out;
  const auto before = platform::local_store::write_observer;
  platform::local_store::write_observer = [&](const std::string& path) {
    if (before) before(path);
    if (std::filesystem::path(path).filename() == std::filesystem::path(save_test::store_file("")).filename())
      out.push_back(save_test::read_bytes(path));
  };
  {
    test_support::game_fixture g;
    open_hub(g, hub_store(k.fixture, [&](json& fx) {
               k.change(fx);
               more(fx);
             }),
             seed);
    driver d(g, k.p);
    d.play();
  }
  platform::local_store::write_observer = before;
  return out;
}

const battle_case& case_named(const std::string& name) {
  for (const battle_case& k : cases)
    if (name == k.name) return k;
  throw std::logic_error("no case " + name);
}

// What a save was made at, told by what it holds.
std::string save_point(const json& s, bool wall_seen) {
  const double marker = s["battle_stop"].get<double>(), code = s["phase_num_2"].get<double>();
  if (s["phase_num"] != 4) return "past the battles";
  if (marker == 0) return s["battle_num"] == 1 ? "battles due" : "aftermath";
  if (marker == 2) return "opening";
  if (marker == 4) return wall_seen ? "wall round" : "wall opening";
  if (marker == 3 && code == 43721) return "Battle click";
  if (marker == 3 && code == 43722) return s["ambush_now"] == 1 || s["ambush_now_enemy"] == 1 ? "round end after the ambush's bars" : "round end";
  if (marker == 3) return "hub entry";
  return "unknown";
}

}  // namespace

TEST(whole_battle_resume, AGameClosedRightAfterAnySaveOfItsBattleOpensThatSaveAndTheScreenOfItsMarker) {
  struct row {
    const char* name;
    std::function<void(json&)> more;  // laid over the case's fixture
    std::vector<std::string> points;  // the save points reopened, each passed once or more
  };
  const auto nothing = [](json&) {};
  // A second battle in the week: a raider of the player's at the castle attacks city 47.
  const auto second_battle = [](json& fx) {
    fx["staff"].push_back({{"sortt", 9}, {"who", 1}, {"po", 0}, {"namee", "Raider"}, {"battle_action", 3}, {"targett", 47},
                           {"army_num_a", 100}, {"org_army_num", 100}});
    fx["set"]["battle_po"] = {nullptr, 48, 47};
    fx["set"]["battle_report_city_num"] = 2;
    fx["entries"]["po_stat"]["47"] = 2;
  };
  const row rows[] = {
      {"attack_from_460_won_at_the_wall", nothing,
       {"battles due", "opening", "hub entry", "Battle click", "round end after the ambush's bars", "round end",
        "wall opening", "wall round", "aftermath"}},
      {"attack_from_460_won_at_the_wall", second_battle, {"battles due", "aftermath"}},
      {"retreat_with_a_rear_guard_on_page_2", nothing, {"hub entry", "aftermath"}},
  };
  for (const row& c : rows) {
    SCOPED_TRACE(c.name);
    const battle_case& k = case_named(c.name);
    std::vector<std::string> seen;
    bool wall_seen = false;
    for (const std::string& bytes : saves_of(k, c.more, 7)) {
      const json saved = json::parse(bytes);
      const std::string point = save_point(saved, wall_seen);
      wall_seen = wall_seen || point == "wall opening";
      SCOPED_TRACE(point);
      // The first save of each point named is reopened.
      if (std::find(c.points.begin(), c.points.end(), point) == c.points.end()) continue;
      if (std::find(seen.begin(), seen.end(), point) != seen.end()) continue;
      seen.push_back(point);

      // Closed right after the save: a new game on that store.
      test_support::game_fixture closed;
      save_test::write_bytes(save_test::store_file(closed.saves.path()), bytes);
      int writes = 0;
      const auto before = platform::local_store::write_observer;
      platform::local_store::write_observer = [&](const std::string& path) {
        if (before) before(path);
        ++writes;
      };
      auto again = phase_test::opened_again(closed);
      platform::local_store::write_observer = before;
      game_root& r = *again->root;
      // The game holds the store as that save left it, and the banner's save writes it unchanged.
      EXPECT_EQ(differing(dump_saved_state(r), saved), "");
      EXPECT_GE(writes, 1);
      EXPECT_EQ(differing(phase_test::on_disk(*again), saved), "");
      EXPECT_EQ(differing(saved, phase_test::on_disk(*again)), "");
      again->rt.advance(2000);
      const double marker = saved["battle_stop"].get<double>();
      if (point == "battles due") {
        EXPECT_TRUE(phase_test::battle_board_shown(r, 48));
        EXPECT_EQ(r.message_text7->text(), r.text_invade_battle);
      } else if (marker == 2) {
        EXPECT_TRUE(phase_test::shown_on(*r.sp_a5, r.message_box_mc2));
        EXPECT_EQ(r.message_text3->text(), r.text_battle_start);
        EXPECT_EQ(r.battle_stop, 2);
      } else if (marker == 3) {
        EXPECT_TRUE(hub_armed(r));
        if (saved["ambush_yn"] == 1) {
          // The sprung ambush's figures stand in army 1's box.
          ASSERT_TRUE(r.game_array3[44] && r.game_array3[46]);
          EXPECT_TRUE(phase_test::shown_on(*r.sp_a3, r.game_array3[44]));
          EXPECT_EQ(r.game_array3[44]->text(), number_text(saved["game_array4"][10].get<double>()));
          EXPECT_EQ(r.game_array3[46]->text(), number_text(saved["game_array1"][18].get<double>()) + " %");
        }
      } else if (marker == 4) {
        EXPECT_EQ(r.battle_stop, 4);
        EXPECT_TRUE(phase_test::shown_on(*r.sp_a3, r.game_array2[26]));
        EXPECT_TRUE(r.btn_battle_cover_mc1->bound(event_kind::tap, "wall_atk_2"));
        EXPECT_FALSE(r.btn_battle_cover_mc0->bound(event_kind::tap, "battle_retreat"));
      } else if (point == "aftermath" && saved["battle_num"] <= saved["battle_report_city_num"]) {
        // After the aftermath the week's next battle is set up.
        EXPECT_TRUE(phase_test::battle_board_shown(r, 47));
        EXPECT_EQ(r.message_text7->text(), r.text_invade_battle);
        EXPECT_EQ(r.battle_num, 2);
      } else {
        // After the aftermath of the week's last battle: phase five at 500.
        EXPECT_EQ(r.phase_num, 5);
        EXPECT_EQ(r.phase_num_2, 500);
        EXPECT_EQ(r.battle_now, 0);
      }
    }
    for (const std::string& p : c.points)
      EXPECT_NE(std::find(seen.begin(), seen.end(), p), seen.end()) << "no save at " << p;
  }
}

TEST(whole_battle_resume, AnAttackClosedAtARoundsNoticeOrAVerdictResumesAtItsLastHubOrWallSave) {
  const battle_case& k = case_named("attack_from_460_won_at_the_wall");
  const json store = hub_store(k.fixture, k.change);
  struct stop {
    const char* at;
    std::function<std::string(const game_root&)> text;  // the box's text
    double code;  // the code of the last save: the Battle click or the wall round
  };
  const stop stops[] = {
      {"the formation notice", [](const game_root& r) { return r.text_format_broken; }, 43721},
      {"the commander box", [](const game_root& r) { return r.text_enemy + " " + r.text_commander_dead; }, 43721},
      {"the verdict", [](const game_root& r) { return r.text_city_wall + "  0  " + r.text_victory; }, 4373},
  };
  for (const stop& s : stops) {
    SCOPED_TRACE(s.at);
    test_support::game_fixture g;
    open_hub(g, store, 7);
    driver d(g, k.p);
    ASSERT_TRUE(d.play_until([&] { return g.root->battle_box_shown() && d.box_text() == s.text(*g.root); }));
    ASSERT_FALSE(d.saves.empty());
    const json last = d.saves.back();
    EXPECT_EQ(last["phase_num_2"], s.code);
    EXPECT_EQ(differing(phase_test::on_disk(g), last), "");  // nothing of the round or the verdict is saved
    auto again = reopened(g);
    game_root& r = *again->root;
    if (s.code == 4373) {
      EXPECT_EQ(r.battle_stop, 4);
      EXPECT_TRUE(r.btn_battle_cover_mc1->bound(event_kind::tap, "wall_atk_2"));
      EXPECT_EQ(r.game_array3[49]->text(), "1");  // the wall stands again
    } else {
      EXPECT_TRUE(hub_armed(r));
      EXPECT_EQ(r.turn_num_now, last["turn_num_now"]);
    }
    EXPECT_EQ(r.po_stat[48], 2);
  }
}
