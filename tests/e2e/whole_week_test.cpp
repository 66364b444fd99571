// A whole first week played as a player plays it, in each language: START,
// the intro, the mining card, a standing order set on the command board and
// committed, the reports, an attack ordered in the orders phase and its
// battle fought to its end, a breeding with its newborn's talent in phase
// five, the week's end and the banner of week 2. Then the same week quit
// right after each of its saves and opened again from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/value_pair.hpp"
#include "e2e/e2e_support.hpp"
#include "e2e/game_driver.hpp"
#include "e2e/text_fit.hpp"
#include "support/temp_dir.hpp"

namespace {

using json = nlohmann::ordered_json;

// One thing the player does when the screen offers it.
struct move {
  const char* name;
  std::function<bool(drive::game_driver&)> when;
  std::function<void(drive::game_driver&)> act;
};

bool offered(drive::game_driver& d, const std::string& node) { return d.can_touch(node); }

// The banner of week 2 stands on the screen.
bool week_two_banner(drive::game_driver& d) {
  return d.root().week_num == 2 && d.is_shown("phase_bar_text0");
}

bool tracing() { return std::getenv("QUELLMAR_WEEK_TRACE") != nullptr; }

std::string offer_list(drive::game_driver& d) {
  std::string s;
  for (const auto& t : d.touchables()) s += " " + t.name + (t.text.empty() ? "" : "(" + t.text.substr(0, 24) + ")");
  return s;
}

bool at(drive::game_driver& d, double code) { return d.root().phase_num_2 == code; }

// The standing order given on the command board: the third button.
constexpr double order = 3;
constexpr const char* order_button = "ac03";
// Whether a staff member of the player's holds that order.
bool ordered(drive::game_driver& d) {
  for (const auto& m : d.root().employees)
    if (m.who == 1 && m.action == order) return true;
  return false;
}

// Whether a staff member of the player's is ordered to attack.
bool attack_ordered(drive::game_driver& d) {
  for (const auto& m : d.root().employees)
    if (m.who == 1 && m.battle_action == 3) return true;
  return false;
}

// The city icon to attack: of the marked targets a touch reaches, the one where
// most enemy staff stand (the lowest number among equals).
std::string target(drive::game_driver& d) {
  const auto& r = d.root();
  std::string best;
  int most = -1;
  for (std::size_t c = 0; c < r.po_choose.size(); ++c) {
    if (r.po_choose[c] != 1) continue;
    char name[16];
    std::snprintf(name, sizeof name, "po[%03zu]", c);
    if (!d.can_touch(name)) continue;
    int enemies = 0;
    for (const auto& m : r.employees)
      if (m.who == 2 && m.po == static_cast<double>(c)) ++enemies;
    if (tracing()) std::cout << "  target " << name << " enemies " << enemies << " stat " << r.po_stat[c] << "\n";
    if (enemies > most) most = enemies, best = name;
  }
  return best;
}

bool in_battle(drive::game_driver& d) { return d.root().phase_num == 4 && d.root().phase_num_2 > 430 && !at(d, 440); }

// The first node offered whose name begins so, topmost first ("" when none).
std::string first_named(drive::game_driver& d, const std::string& prefix) {
  for (const auto& t : d.touchables())
    if (t.name.starts_with(prefix)) return t.name;
  return {};
}

// The row of the k-th parent (0 or 1): the player's staff who may breed,
// by record number, wherever the list puts them ("" when not on the page).
std::string parent_row(drive::game_driver& d, int k) {
  const auto& r = d.root();
  std::vector<double> parents;
  for (const auto& m : r.employees)
    if (m.who == 1 && m.dna_control == 0 && m.now_position <= 3) parents.push_back(m.no);
  if (parents.size() < 2) return {};
  for (int row = 1; row <= 7; ++row)
    if (list_at(r.no_one_arr, static_cast<std::size_t>((r.page_num - 1) * 7 + row)) == parents[static_cast<std::size_t>(k)]) {
      const std::string name = "emp[" + std::to_string(row) + "]";
      return d.can_touch(name) ? name : std::string();
    }
  return {};
}

double dp(drive::game_driver& d) { return pair_value(d.root().devilpower_num_a, d.root().devilpower_num_b); }

// The newborn's name, typed after the offered race name.
std::string newborn_name(const std::string& lang) {
  if (lang == "ja") return "ニクス";
  if (lang == "zh-TW") return "尼克斯";
  return "Nyx";
}

// The week's moves, the first that the screen offers taken each time. Each
// reads the screen and the state only, so that a game opened again from any
// save goes on with the same choices.
std::vector<move> week_moves() {
  return {
      {"start", [](auto& d) { return offered(d, "start_btn_mc0"); }, [](auto& d) { d.touch("start_btn_mc0"); }},
      {"page", [](auto& d) {
         const auto all = d.touchables();
         return all.size() == 1 && (all[0].name == "sp_story_cover" || all[0].node.get() == &d.root());
       },
       [](auto& d) { d.touch(d.touchables()[0]); }},
      {"mining card", [](auto& d) { return offered(d, "pokec01"); }, [](auto& d) { d.touch("pokec01"); }},
      {"hint", [](auto& d) { return offered(d, "hint_ok_mc"); }, [](auto& d) { d.touch("hint_ok_mc"); }},
      {"order board", [](auto& d) { return at(d, 200) && offered(d, "emp[1]") && !ordered(d); },
       [](auto& d) { d.touch("emp[1]"); }},
      {"order", [](auto& d) { return at(d, 210) && offered(d, order_button) && d.root().act_temp != order; },
       [](auto& d) { d.touch(order_button); }},
      {"troops", [](auto& d) { return at(d, 210) && d.root().act_temp == order && d.root().army_num_temp == 0; },
       [](auto& d) { d.touch("arrow[1]"); }},
      {"commit", [](auto& d) { return at(d, 210) && d.root().act_temp == order && d.root().army_num_temp > 0; },
       [](auto& d) { d.touch("btn_ok_mc3"); }},
      {"name", [](auto& d) { return d.is_shown("rename_input") && !d.text_of("rename_input").ends_with(newborn_name(d.opts().lang)); },
       [](auto& d) {
         d.touch("rename_input");
         d.type(newborn_name(d.opts().lang));
         d.key_enter();
       }},
      {"report", [](auto& d) { return offered(d, "btn_ok_mc1"); }, [](auto& d) { d.touch("btn_ok_mc1"); }},
      {"battle order", [](auto& d) { return at(d, 400) && offered(d, "ba03") && !attack_ordered(d); },
       [](auto& d) { d.touch("ba03"); }},
      {"target", [](auto& d) { return at(d, 430) && d.root().inchoose == 0 && !target(d).empty(); },
       [](auto& d) { d.touch(target(d)); }},
      {"target ok", [](auto& d) { return at(d, 430) && d.root().inchoose == 1 && offered(d, "btn_ok_mc3"); },
       [](auto& d) { d.touch("btn_ok_mc3"); }},
      {"send", [](auto& d) { return at(d, 430) && offered(d, "emp[1]") && !attack_ordered(d); },
       [](auto& d) { d.touch("emp[1]"); }},
      {"send ok", [](auto& d) { return at(d, 430) && offered(d, "emp[1]") && attack_ordered(d); },
       [](auto& d) { d.touch("btn_ok_mc3"); }},
      {"end", [](auto& d) { return at(d, 400) && offered(d, "btn_end_mc0") && attack_ordered(d); },
       [](auto& d) { d.touch("btn_end_mc0"); }},
      // The battle: the first formation offered, every free place's pick in turn,
      // OK to each question, Battle at each round.
      {"formation", [](auto& d) { return in_battle(d) && !first_named(d, "boar[").empty(); },
       [](auto& d) { d.touch(first_named(d, "boar[")); }},
      {"post", [](auto& d) { return in_battle(d) && !first_named(d, "bat[").empty(); },
       [](auto& d) { d.touch(first_named(d, "bat[")); }},
      {"yes", [](auto& d) { return in_battle(d) && offered(d, "btn_ok_mc3"); }, [](auto& d) { d.touch("btn_ok_mc3"); }},
      {"fight", [](auto& d) { return in_battle(d) && offered(d, "btn_battle_cover_mc1"); },
       [](auto& d) { d.touch("btn_battle_cover_mc1"); }},
      {"breeding", [](auto& d) { return at(d, 500) && offered(d, "da01") && list_at(d.root().phase_5_times, 1) == 0; },
       [](auto& d) { d.touch("da01"); }},
      {"first parent", [](auto& d) { return at(d, 511) && d.root().inchoose == 0 && !parent_row(d, 0).empty(); },
       [](auto& d) { d.touch_offered(parent_row(d, 0)); }},
      {"second parent", [](auto& d) { return at(d, 511) && d.root().inchoose == 1 && !parent_row(d, 1).empty(); },
       [](auto& d) { d.touch_offered(parent_row(d, 1)); }},
      {"pair", [](auto& d) { return at(d, 511) && d.root().inchoose == 1 && offered(d, "btn_ok_mc3"); },
       [](auto& d) { d.touch("btn_ok_mc3"); }},
      // The stepper's arrows carry the names the order board gave them once it has been open.
      {"stake ten", [](auto& d) { return at(d, 512) && d.root().arrow_uu_mc0->parent() && dp(d) >= 10; },
       [](auto& d) { d.touch(d.root().arrow_uu_mc0->name()); }},
      {"stake one", [](auto& d) { return at(d, 512) && d.root().arrow_u_mc0->parent() && dp(d) >= 1; },
       [](auto& d) { d.touch(d.root().arrow_u_mc0->name()); }},
      {"candidate", [](auto& d) { return at(d, 512) && d.can_touch("dna[3]") && !offered(d, "btn_ok_mc3"); },
       [](auto& d) { d.touch_offered("dna[3]"); }},
      {"breed", [](auto& d) { return at(d, 512) && offered(d, "btn_ok_mc3"); }, [](auto& d) { d.touch("btn_ok_mc3"); }},
      {"end", [](auto& d) { return at(d, 500) && offered(d, "btn_end_mc0") && list_at(d.root().phase_5_times, 1) > 0; },
       [](auto& d) { d.touch("btn_end_mc0"); }},
      {"end", [](auto& d) { return at(d, 200) && offered(d, "btn_end_mc0") && ordered(d); },
       [](auto& d) { d.touch("btn_end_mc0"); }},
  };
}

// A move the player made and the screen it was made on.
struct played {
  std::string name;
  double phase = 0, code = 0;
  std::size_t after_steps;  // the driver's steps done before it
  std::vector<drive::shown_node> screen;
};

// Plays until the banner of week 2 or until nothing is offered for a minute
// of the clock; returns whether the banner came. Each move is logged.
bool play_week(drive::game_driver& d, std::vector<played>* log = nullptr) {
  static const std::vector<move> moves = week_moves();
  std::int64_t idle = 0;
  int moves_now = 0;  // moves since the clock last moved
  std::int64_t last_clock = -1;
  while (!d.stopped()) {
    if (week_two_banner(d)) return true;
    const move* chosen = nullptr;
    for (const auto& m : moves)
      if (m.when(d)) {
        chosen = &m;
        break;
      }
    if (!chosen) {
      if (idle >= 60000) {
        ADD_FAILURE() << "stuck at " << d.root().phase_num << "/" << d.root().phase_num_2 << "; offered:"
                      << offer_list(d);
        return false;
      }
      d.wait(100);
      idle += 100;
      continue;
    }
    idle = 0;
    if (d.runtime().now_ms() != last_clock) moves_now = 0;
    last_clock = d.runtime().now_ms();
    if (++moves_now > 200) {
      ADD_FAILURE() << "\"" << chosen->name << "\" goes round at " << d.root().phase_num << "/"
                    << d.root().phase_num_2 << "; offered:" << offer_list(d);
      return false;
    }
    if (tracing()) {
      std::cout << "t=" << d.runtime().now_ms() << " " << d.root().phase_num << "/" << d.root().phase_num_2 << " "
                << chosen->name << "\n";
      if (std::getenv("QUELLMAR_WEEK_TRACE")[0] == '2')
        for (const auto& n : d.shown())
          if (n.text.size() > 3 && !n.name.starts_with("po_name")) std::cout << "    " << n.name << ": " << n.text.substr(0, 90) << "\n";
    }
    if (log) log->push_back({chosen->name, d.root().phase_num, d.root().phase_num_2, d.steps(), d.shown()});
    chosen->act(d);
  }
  return false;
}

// The whole week from an empty save folder, as a player with these choices plays it.
struct whole_week {
  std::vector<drive::save_record> saves;
  std::vector<played> moves;
  json state;                                // at the banner of week 2
  json tree;                                 // the display tree then
  std::vector<drive::shown_node> screen;     // the shown nodes then
  std::string transcript;
  bool reached = false;
  std::vector<text_fit::overflow> overflows;  // texts that ran out of their boxes on the screens passed
  int screens_measured = 0;
};

constexpr std::uint64_t week_seed = 7;

whole_week play_whole_week(const std::string& lang, const std::string& dir) {
  whole_week w;
  drive::game_driver d({.lang = lang, .seed = week_seed, .save_dir = dir});
  text_fit::screen_watch watch(d);
  d.to_title();
  w.reached = play_week(d, &w.moves);
  w.overflows = watch.found();
  w.screens_measured = watch.screens();
  w.saves = d.saves();
  w.state = d.state();
  w.tree = d.screen();
  w.screen = d.shown();
  w.transcript = d.transcript_text();
  return w;
}

// The first move made after `steps` steps, or null.
const played* first_move_after(const std::vector<played>& moves, std::size_t steps) {
  for (const auto& m : moves)
    if (m.after_steps >= steps) return &m;
  return nullptr;
}

bool made(const whole_week& w, const std::string& move) {
  return std::any_of(w.moves.begin(), w.moves.end(), [&](const played& p) { return p.name == move; });
}

// The saves of the week's store in a phase and step (any step when code is 0).
std::size_t saves_at(const whole_week& w, double phase, double code = 0) {
  return static_cast<std::size_t>(std::count_if(w.saves.begin(), w.saves.end(), [&](const drive::save_record& s) {
    return s.store["phase_num"] == phase && (code == 0 || s.store["phase_num_2"] == code);
  }));
}

// Where the pictures of a language's week go: beside the test program, in
// the build folder (never committed).
std::string pictures_dir(const std::string& lang) {
  const std::string dir =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/whole_week_pictures/" + lang;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

class WholeWeek : public ::testing::TestWithParam<const char*> {};

TEST_P(WholeWeek, AFirstWeekFromStartToTheBannerOfWeekTwo) {
  const std::string lang = GetParam();
  test_support::temp_dir dir;
  const whole_week w = play_whole_week(lang, dir.path() + "/saves");
  ASSERT_TRUE(w.reached);

  // Every part of the week was played.
  for (const char* m : {"start", "page", "mining card", "order board", "order", "troops", "commit", "report",
                        "battle order", "target", "target ok", "send", "send ok", "formation", "fight", "breeding",
                        "first parent", "second parent", "pair", "candidate", "breed", "name"})
    EXPECT_TRUE(made(w, m)) << m;
  // The card's reward kept with the command phase; the order committed there.
  EXPECT_GT(saves_at(w, 2, 200), 0u);
  const auto& staff = w.state["employees"];
  auto holding = [&](const char* field, double value) {
    return std::count_if(staff.begin(), staff.end(), [&](const json& m) {
      return m.is_object() && m["who"] == 1 && m[field] == value;
    });
  };
  EXPECT_EQ(holding("action", order), 1);
  // The attack was fought, from its board to its end, in the week's phase four.
  EXPECT_GT(saves_at(w, 4, 431) + saves_at(w, 4, 436), 0u);
  EXPECT_GT(saves_at(w, 4, 439), 0u);
  EXPECT_EQ(w.state["battle_stop"], 0);
  // The newborn of candidate 3, its race and talent drawn, named by the player.
  const json& newborn = staff.back();
  EXPECT_TRUE(newborn["namee"].get<std::string>().ends_with(newborn_name(lang))) << newborn["namee"];
  EXPECT_GT(newborn["talent_1"].get<double>(), 0);
  EXPECT_GT(saves_at(w, 5, 512), 0u);
  // Week 2 opens with its banner.
  EXPECT_EQ(w.state["week_num"], 2);
  EXPECT_EQ(w.state["phase_num"], 1);
  EXPECT_EQ(e2e::text_of(nlohmann::json::parse(w.tree.dump()), "week_text0"), "2");
  // Every screen of the week shows its texts within their boxes.
  EXPECT_GT(w.screens_measured, 50);
  EXPECT_TRUE(w.overflows.empty()) << text_fit::describe(w.overflows);

  // The same touches on the program itself, headless, draw every screen the
  // week passed and end in the same state.
  const std::string pictures = pictures_dir(lang);
  {
    std::ofstream script(pictures + "/week.script");
    script << w.transcript << "state state.json\nquit\n";
  }
  ASSERT_TRUE(e2e::played(pictures, pictures + "/week.script", dir.path() + "/headless_saves", lang, week_seed,
                          "--data-dir '" + std::string(QUELLMAR_SOURCE_DATA_DIR) + "'"));
  EXPECT_EQ(e2e::read_json(pictures + "/state.json"), nlohmann::json::parse(w.state.dump()));
  // One picture each time the shown nodes changed, every one a whole screen.
  int shots = 0;
  std::istringstream lines(w.transcript);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("shot ")) {
      ++shots;
      EXPECT_EQ(e2e::png_size(pictures + "/" + line.substr(5)), (std::pair<std::uint32_t, std::uint32_t>{800, 480}))
          << line;
    }
  EXPECT_GT(shots, 50);
}

INSTANTIATE_TEST_SUITE_P(Languages, WholeWeek, ::testing::ValuesIn(e2e::languages),
                         [](const auto& info) { return std::string(info.param) == "zh-TW" ? std::string("zh_TW") : std::string(info.param); });

// Resume at every save: a run that quits right after save n (the folder
// left as it was then), a new game on that folder that loads it and plays on
// with the same choices. The saves are shared out among the tests in turn,
// each test in one language, so that every save is played once and all
// three languages have their turns.
constexpr int resume_shares = 8;

std::string where(const drive::save_record& s) {
  std::ostringstream out;
  out << s.store["phase_num"].get<double>() << "/" << s.store["phase_num_2"].get<double>();
  return out.str();
}

// The keys (and entries) where two state dumps differ, one a line.
std::string state_difference(const json& a, const json& b, const std::string& at = "") {
  if (a == b) return {};
  if (a.is_object() && b.is_object()) {
    std::string out;
    for (const auto& [k, v] : a.items()) out += state_difference(v, b.contains(k) ? b[k] : json(), at + "." + k);
    for (const auto& [k, v] : b.items())
      if (!a.contains(k)) out += at + "." + k + ": missing | " + v.dump() + "\n";
    return out;
  }
  if (a.is_array() && b.is_array() && a.size() == b.size()) {
    std::string out;
    for (std::size_t i = 0; i < a.size(); ++i) out += state_difference(a[i], b[i], at + "[" + std::to_string(i) + "]");
    return out;
  }
  const std::string x = a.dump(), y = b.dump();
  return at + ": " + x.substr(0, 120) + " | " + y.substr(0, 120) + "\n";
}

// A breeding saved between the pair's confirmation and the newborn's name:
// the game opens such a save at the phase-five menu, as it opens every
// phase-five screen but the menu.
bool breeding_left_unfinished(const drive::save_record& s) {
  return s.store["phase_num"] == 5 && s.store["phase_num_2"] == 512;
}

void blank_text(json& tree, const std::string& name) {
  if (tree.value("name", "") == name && tree.contains("text")) tree["text"] = "";
  if (tree.contains("children"))
    for (auto& c : tree["children"]) blank_text(c, name);
}

class WholeWeekResume : public ::testing::TestWithParam<int> {};

TEST_P(WholeWeekResume, QuitRightAfterEachSaveOpenedAgainPlaysOnToTheSameWeekTwo) {
  const int share = GetParam();
  const std::string lang = e2e::languages[share % 3];
  test_support::temp_dir dir;
  const whole_week w = play_whole_week(lang, dir.path() + "/whole");
  ASSERT_TRUE(w.reached);
  ASSERT_GT(w.saves.size(), static_cast<std::size_t>(resume_shares));
  const json tree = nlohmann::json::parse(w.tree.dump());

  for (std::size_t n = static_cast<std::size_t>(share); n < w.saves.size(); n += resume_shares) {
    const drive::save_record& save = w.saves[n];
    SCOPED_TRACE("save " + std::to_string(n + 1) + " of " + std::to_string(w.saves.size()) + " at " + where(save) +
                 " in " + lang);
    const std::string folder = dir.path() + "/save" + std::to_string(n + 1);
    {
      drive::game_driver first({.lang = lang, .seed = week_seed, .save_dir = folder});
      first.stop_after_save(n + 1);
      first.to_title();
      EXPECT_FALSE(play_week(first));
      ASSERT_EQ(first.saves().size(), n + 1);
      // Up to its quit the run played the week the whole run played.
      EXPECT_EQ(first.saves()[n].store, save.store);
      first.quit();
    }
    drive::game_driver again({.lang = lang, .seed = week_seed, .save_dir = folder});
    again.to_title();
    // The rolls go on where they stood when the saved step began (a load
    // opens the step at its start and draws again what it drew there): at
    // the first of the saves in a row with this save's step.
    std::size_t began = n;
    while (began > 0 && where(w.saves[began - 1]) == where(save)) --began;
    again.root().random = w.saves[began].random;
    std::vector<played> moves;
    ASSERT_TRUE(play_week(again, &moves));
    EXPECT_EQ(moves[0].name, "start");
    // The first screen after the load that asks the player for something is
    // the one the whole run showed when it next asked after that save.
    //
    // That moment: a save taken as the player answered a question records
    // either that question's step (the load asks it again: the screen is the
    // one the whole run answered, the move that led to the save) or the step
    // it led to (the load asks the next question: the screen of the whole
    // run's next move). Whichever the resumed run is asked, its screen is the
    // whole run's screen of that move, node for node, text for text.
    //
    // A report box shown after the save that took the step beyond it (the
    // recruiting report once phase four is saved, the tax report once week 2
    // is) is not shown again: its figures are in the save.
    const played* next = first_move_after(w.moves, save.step);
    for (; next && next->name == "report" && moves.size() > 1 && moves[1].name != "report";)
      next = first_move_after(w.moves, next->after_steps + 1);
    if (!next || moves.size() == 1) {
      // No question was left before the banner of week 2 but read reports.
      EXPECT_EQ(moves.size(), 1u);
      for (; next; next = first_move_after(w.moves, next->after_steps + 1)) EXPECT_EQ(next->name, "report");
    } else if (breeding_left_unfinished(save)) {
      // A breeding saved at its candidates or its roll is not offered again:
      // the load opens the phase-five menu, the week's breeding spent.
      EXPECT_EQ(moves[1].code, 500);
      EXPECT_EQ(moves[1].name, "end");
    } else {
      ASSERT_GE(moves.size(), 2u);
      // The moments to match: the whole run's moves of the resumed move's
      // name from the one that made the save before the saved step's first
      // save up to the one that made this save, and its next move.
      const std::size_t from = began > 0 ? w.saves[began - 1].step - 1 : 0;
      std::vector<const played*> moments;
      for (const auto& m : w.moves)
        if (m.after_steps >= from && m.after_steps < save.step && m.name == moves[1].name) moments.push_back(&m);
      moments.push_back(next);
      const played* same = nullptr;
      for (const played* m : moments)
        if (m->name == moves[1].name && drive::difference(moves[1].screen, m->screen).empty()) same = m;
      EXPECT_NE(same, nullptr) << "after the load \"" << moves[1].name << "\"; the whole run went on with \""
                               << next->name << "\"; the nearest screen differs:\n"
                               << drive::difference(moves[1].screen, moments.size() > 1 ? moments[moments.size() - 2]->screen : next->screen);
    }
    // At the banner of week 2: the same state, the same nodes with the same handlers.
    if (breeding_left_unfinished(save)) {
      // What the breeding left undone stays undone (no newborn, or its
      // provisional name; the stake not spent); everything else is as the
      // whole run left it.
      json a = again.state(), b = w.state;
      for (const char* unfinished : {"employees", "employees_num", "no_num", "talent_list", "devilpower_num_b",
                                     "devilcoin_num_b"}) {
        a.erase(unfinished);
        b.erase(unfinished);
      }
      EXPECT_EQ(state_difference(a, b), "");
      const json staff = again.state()["employees"];
      EXPECT_EQ(staff.size(), save.store["employees"].size());
      EXPECT_EQ(staff.back()["namee"], save.store["employees"].back()["namee"]);
      for (std::size_t no = 1; no < staff.size() && no < w.state["employees"].size(); ++no)
        EXPECT_EQ(staff[no]["dna_control"], w.state["employees"][no]["dna_control"]) << "staff " << no;
    } else {
      EXPECT_EQ(state_difference(again.state(), w.state), "");
    }
    json shown = nlohmann::json::parse(again.screen().dump()), expected = tree;
    if (breeding_left_unfinished(save)) {
      // The DP the unfinished breeding did not spend show on the top bar.
      blank_text(shown, "devilpower_text0");
      blank_text(expected, "devilpower_text0");
    }
    EXPECT_EQ(state_difference(shown, expected), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Shares, WholeWeekResume, ::testing::Range(0, resume_shares));

}  // namespace
