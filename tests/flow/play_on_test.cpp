// A handler that fails where failures are caught (a release build): the game
// plays on from its last save, as a START on that save does; a failure that
// comes back each time ends the game with a message; a picture the manifest
// lacks is never caught.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/game_root.hpp"
#include "core/saved_fields.hpp"
#include "flow/game_entry.hpp"
#include "platform/null/null_backend.hpp"
#include "platform/runtime.hpp"
#include "support/game_fixture.hpp"
#include "support/handler_failures.hpp"
#include "support/temp_dir.hpp"

namespace fs = std::filesystem;

namespace {

// The game as the program starts it (its session included), on the null back end.
struct started_game {
  explicit started_game(const std::string& saves)
      : rt(be, platform::runtime_options{QUELLMAR_SOURCE_DATA_DIR, saves, "en"}), game(game::start_game(rt, 7)) {}

  game_root& root() { return static_cast<game_root&>(*game.root()); }
  void tap(double x, double y) {
    rt.pointer_down(x, y);
    rt.pointer_up(x, y);
  }
  void touch(const std::string& name) {
    auto n = platform::find_shown(rt.root(), name);
    ASSERT_TRUE(n) << name;
    platform::rect b;
    ASSERT_TRUE(n->bounds_on_stage(b));
    tap(b.x + b.width / 2, b.y + b.height / 2);
  }
  // The logo and the title, then START.
  void start() {
    rt.advance(1500);
    rt.run_frames(36);
    touch("start_btn_mc0");
  }
  // START on an empty store, the intro's pages and the loading pause: week 1's banner.
  void to_new_game_map() {
    start();
    for (int i = 0; i < 3; ++i) tap(30, 30);
    rt.advance(4000);
  }

  platform::null_backend be;
  platform::runtime rt;
  game::game_handle game;
};

// The shown nodes with their names and texts, bottom to top.
std::vector<std::string> shown(const std::shared_ptr<platform::container>& root) {
  std::vector<std::string> out;
  platform::walk(root, [&](platform::display_object& n) {
    if (!n.shown_under(root.get())) return;
    auto* t = dynamic_cast<platform::text_field*>(&n);
    if (!n.name().empty() || t) out.push_back(n.name() + (t ? " \"" + t->text() + "\"" : ""));
  });
  return out;
}

std::string bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void read_story(started_game& g);

// Plays into the mining phase of week 1 and turns a card: the last save is
// then the command phase's, while the card's reward still shows.
void to_first_card(started_game& g) {
  g.to_new_game_map();
  g.rt.advance(2500);
  ASSERT_EQ(g.root().phase_num, 1);
  read_story(g);  // the tutorial's pages
  g.touch("pokec01");
  g.rt.advance(3000);
}

// Closes the story's pages that show (a tutorial, say).
void read_story(started_game& g) {
  for (int i = 0; i < 40 && g.root().child_by_name("sp_story"); ++i) g.tap(400, 240);
}

}  // namespace

TEST(PlayOn, AHandlerFailureGoesBackToTheScreenOfTheLastSave) {
  test_support::handler_failure_mode caught(true);
  test_support::temp_dir dir;
  const std::string saves = dir.path() + "/saves";
  started_game g(saves);
  to_first_card(g);
  const std::string save = saves + "/quellmar_save.json";
  const std::string last_save = bytes_of(save);
  ASSERT_FALSE(last_save.empty());
  // What a player who closed the game now finds at the next START: a copy of the save folder.
  const std::string copy = dir.path() + "/copy";
  fs::copy(saves, copy, fs::copy_options::recursive);

  std::weak_ptr<platform::container> failed = g.game.root();
  g.root().bind(platform::event_kind::frame, "broken_step",
                [](const platform::event&) { throw std::runtime_error("a broken step"); });
  g.rt.advance(100);
  ASSERT_TRUE(g.game.root());
  EXPECT_NE(g.game.root(), failed.lock());
  EXPECT_TRUE(failed.expired());  // nothing of the failed root lives on
  EXPECT_EQ(g.rt.root(), g.game.root());
  g.rt.advance(8000);

  {
    started_game again(copy);
    again.start();
    again.rt.advance(8100);
    EXPECT_EQ(dump_saved_state(g.root()), dump_saved_state(again.root()));
    EXPECT_EQ(shown(g.rt.root()), shown(again.rt.root()));
  }
  EXPECT_EQ(g.root().phase_num, 2);
  EXPECT_EQ(g.root().phase_num_2, 200);
  EXPECT_FALSE(g.root().child_by_name("sp_notice"));

  // The game plays on: END saves the next step, and a failure after it plays on from that save.
  read_story(g);
  const auto before = g.root().savedata.flush_count();
  g.touch("btn_end_mc0");
  g.rt.advance(3000);
  ASSERT_GT(g.root().savedata.flush_count(), before);
  const double code = g.root().phase_num_2;
  EXPECT_NE(code, 200);
  g.root().bind(platform::event_kind::frame, "broken_step",
                [](const platform::event&) { throw std::runtime_error("a broken step"); });
  EXPECT_NO_THROW(g.rt.advance(8000));
  ASSERT_TRUE(g.game.root());
  EXPECT_EQ(g.root().phase_num_2, code);
}

// A failure that comes back at every resume (here a timer of the test's own,
// which no new root stops) plays on from the same save twice, then ends the
// game: whether it comes before the resumed game's first save (its banner's,
// after the 4 s loading pause) or after it, as that save writes the same again.
TEST(PlayOn, AFailureThatComesBackAtEachResumeEndsTheGameWithAMessage) {
  for (const double every_ms : {1000.0, 7000.0}) {
    SCOPED_TRACE(every_ms);
    test_support::handler_failure_mode caught(true);
    test_support::temp_dir dir;
    started_game g(dir.path());
    g.to_new_game_map();
    g.rt.advance(2500);
    const std::string last_save = bytes_of(dir.path() + "/quellmar_save.json");

    auto broken = g.rt.make_timer(every_ms, "broken_timer");
    broken->bind("broken_timer", [] { throw std::runtime_error("a broken timer"); });
    broken->start();
    std::vector<std::weak_ptr<platform::container>> roots{g.game.root()};
    try {
      for (int i = 0; i < 200; ++i) {
        g.rt.advance(500);
        if (g.game.root() && g.game.root() != roots.back().lock()) roots.push_back(g.game.root());
      }
      ADD_FAILURE() << "the game never stopped";
    } catch (const platform::fatal_fault& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("failed again each time it played on from its last save"), std::string::npos) << what;
      EXPECT_NE(what.find("broken_timer failed: a broken timer"), std::string::npos) << what;
    }
    EXPECT_EQ(roots.size(), 1u + game::resumes_from_one_save);
    EXPECT_FALSE(g.game.root());  // the game has ended
    EXPECT_EQ(bytes_of(dir.path() + "/quellmar_save.json"), last_save);
  }
}

// A failure after each new save plays on each time, up to the most resumes of
// one run: the next failure ends the game all the same.
TEST(PlayOn, AGameThatFailsAfterEveryNewSaveEndsAfterTheMostResumesOfARun) {
  test_support::handler_failure_mode caught(true);
  test_support::temp_dir dir;
  started_game g(dir.path());
  g.to_new_game_map();
  g.rt.advance(2500);
  const std::string save = dir.path() + "/quellmar_save.json";
  int resumes = 0;
  try {
    for (int i = 0; i < 2 * game::resumes_in_one_run; ++i) {
      std::ofstream(save, std::ios::app) << ' ';  // a save unlike the one before, which loads the same
      auto before = g.game.root();
      g.rt.post([] { throw std::runtime_error("a broken task"); });
      g.rt.advance(10);
      resumes += g.game.root() != before;
    }
    ADD_FAILURE() << "the game never stopped";
  } catch (const platform::fatal_fault& e) {
    EXPECT_NE(std::string(e.what()).find("posted task failed: a broken task"), std::string::npos) << e.what();
  }
  EXPECT_EQ(resumes, game::resumes_in_one_run);
}

// A name the manifest lacks is a fault of the game's data: it passes the
// guard in either mode, for the program to name it on its fault screen.
TEST(PlayOn, AnUnknownAssetInAHandlerIsNeverCaught) {
  for (const bool catching : {false, true}) {
    SCOPED_TRACE(catching ? "caught" : "loud");
    test_support::handler_failure_mode mode(catching);
    test_support::game_fixture g;
    g.to_new_game_map();
    g.root->secret_point_mc->bind(platform::event_kind::tap, "missing_picture",
                                  [&g](const platform::event&) { g.rt.make_clip("no_such_picture"); });
    try {
      g.touch("secret_point_mc");
      ADD_FAILURE() << "the touch went through";
    } catch (const platform::unknown_asset& e) {
      EXPECT_EQ(e.name(), "no_such_picture");
    }
  }
}
