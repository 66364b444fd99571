/*
 * Runs text scripts against the runtime, first through a script_runner on a null back end and then
 * through the built program as a child process. A script is read line by line: commands move the
 * clock, touch nodes or write dumps, and a bad line ends the run with its number and a message.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/null/null_backend.hpp"
#include "platform/script.hpp"
#include "support/temp_dir.hpp"

using namespace platform;

TEST(ScriptDriver, WaitsTouchesAndDumpsDriveTheRuntime) {
  null_backend be;
  runtime rt{be, runtime_options{}};
  rt.assets().add({"btn", asset_kind::picture, 100, 40, 1, {}});
  auto root = container::create("root");
  rt.set_root(root);
  auto b = rt.make_clip("btn", "start_btn_mc0");
  b->set_position(190, 280);
  root->add_child(b);
  int taps = 0;
  b->bind(event_kind::tap, "load_game", [&](const event&) { ++taps; });
  test_support::temp_dir dir;
  script_runner runner(rt);
  runner.set_state_dump([] { return nlohmann::ordered_json{{"week_num", 1}}; });
  // The comment and the blank line are skipped. The button covers x 190 to 290 and y 280 to 320,
  // so the tap at (200, 290) hits it as the touch by name does, which makes two taps. Quit ends
  // the run before the last line, whose argument is no number.
  std::istringstream in("# a comment\n\nwait 1500\nframes 3\ntouch start_btn_mc0\ntap 200 290\n"
                        "tree " + dir.path() + "/t.json\nstate " + dir.path() + "/s.json\nquit\nwait x\n");
  const auto r = runner.run(in);
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_TRUE(r.quit);
  EXPECT_EQ(taps, 2);
  EXPECT_EQ(rt.now_ms(), 1600);
  std::ifstream s(dir.path() + "/s.json");
  EXPECT_EQ(nlohmann::json::parse(s)["week_num"], 1);
}

TEST(ScriptDriver, ABadLineStopsTheScriptWithItsNumber) {
  struct row { const char* script; int line; const char* says; };
  const row rows[] = {
      {"wait 10\nfly away\n", 2, "unknown command"},
      {"wait 10\nwait\n", 2, "takes 1 number"},
      {"touch nothing_here\n", 1, "nothing_here"},
      {"wait 5\n\ntap 1 zz\n", 3, "not a number"},
      {"key home\n", 1, "back or enter"},
  };
  for (const auto& r : rows) {
    null_backend be;
    runtime rt{be, runtime_options{}};
    rt.set_root(container::create("root"));
    script_runner runner(rt);
    std::istringstream in(r.script);
    const auto res = runner.run(in);
    EXPECT_FALSE(res.ok) << r.script;
    EXPECT_EQ(res.line, r.line) << r.script;
    EXPECT_NE(res.message.find(r.says), std::string::npos) << res.message;
  }
}

TEST(ScriptDriver, TheProgramPlaysAScriptHeadlessAndNamesABadLine) {
  test_support::temp_dir dir;
  const std::string good = dir.path() + "/good.txt", bad = dir.path() + "/bad.txt";
  // The temporary stream closes at the end of the statement, so the script is on disk before the
  // program starts.
  std::ofstream(good) << "wait 100\ntap 10 10\nframes 2\nquit\n";
  std::ofstream(bad) << "wait 100\njump\n";
  const std::string bin = QUELLMAR_BINARY;
  const std::string common = " --headless --save-dir " + dir.path();
  EXPECT_EQ(std::system((bin + common + " --script " + good).c_str()), 0);
  const std::string err = dir.path() + "/err.txt";
  const int rc = std::system((bin + common + " --script " + bad + " 2>" + err).c_str());
  EXPECT_NE(rc, 0);
  std::ifstream e(err);
  std::string msg((std::istreambuf_iterator<char>(e)), {});
  EXPECT_NE(msg.find(":2:"), std::string::npos) << msg;
}
