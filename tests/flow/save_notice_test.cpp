#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "save_test_support.hpp"
#include "support/game_fixture.hpp"
#include "support/handler_failures.hpp"
#include "every_save_loads_back.hpp"

using test_support::game_fixture;

TEST(SaveNotice, AFailedSaveIsToldOnceAndTheGameGoesOnTryingAtEachSavePoint) {
  game_fixture g;
  g.to_new_game_map();
  auto& r = *g.root;
  auto notices = [&] {
    int n = 0;
    for (const auto& c : r.children()) n += c->name() == "sp_notice";
    return n;
  };
  r.savedata.inject_fault(platform::local_store::fault::after_temp_written);
  r.save_game();
  r.save_game();
  EXPECT_EQ(notices(), 1);
  auto text = std::dynamic_pointer_cast<platform::text_field>(platform::find_shown(g.root, "notice_text"));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), r.text_save_failed);
  // A touch closes it; the next save that works clears the failure, and a later failure is told again.
  g.touch("notice_box_mc");
  EXPECT_EQ(notices(), 0);
  r.savedata.inject_fault(platform::local_store::fault::none);
  r.week_num = 7;
  r.save_game();
  platform::local_store again;
  again.open(g.saves.path(), "quellmar_save");
  EXPECT_EQ(again.get("week_num"), 7);
  r.savedata.inject_fault(platform::local_store::fault::before_rename);
  r.save_game();
  EXPECT_EQ(notices(), 1);
}

TEST(SaveNotice, ASaveThatDoesNotReadIsToldOnTheTitleAndKeptWhileANewGameBegins) {
  // Cut off; and nested 100,000 lists deep, which no walk over it may survive.
  std::string deep = save_test::saved_doc_bytes(save_test::first_week());
  deep.insert(1, "\"extra\":" + std::string(100000, '[') + std::string(100000, ']') + ",");
  for (const std::string& bad : {std::string("{\"week_num\": 3, \"employees\": ["), deep}) {
    SCOPED_TRACE(bad.substr(0, 20));
    game_fixture g;
    save_test::write_bytes(save_test::store_file(g.saves.path()), bad);
    g.to_title();
    auto text = std::dynamic_pointer_cast<platform::text_field>(platform::find_shown(g.root, "notice_text"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), g.root->text_save_unreadable);
    g.touch("notice_box_mc");
    g.touch("start_btn_mc0");
    EXPECT_EQ(g.root->employees_num, 3);  // a new game's leaders
    EXPECT_FALSE(platform::find_shown(g.root, "notice_text"));  // told once only
    bool kept = false;
    for (const auto& e : std::filesystem::directory_iterator(g.saves.path()))
      kept = kept || e.path().filename().string().find("unreadable") != std::string::npos;
    EXPECT_TRUE(kept);
  }
}

namespace {

int plays_of(const platform::null_backend& be, const std::string& asset) {
  int n = 0;
  for (const auto& s : be.sounds) n += s.op == "play" && s.asset == asset;
  return n;
}

int notices(game_root& r) {
  int n = 0;
  for (const auto& c : r.children()) n += c->name() == "sp_notice";
  return n;
}

}  // namespace

TEST(SaveNotice, StartPlaysItsSoundOnceForANewGameAndForALoadedOne) {
  game_fixture fresh;
  fresh.to_new_game_map();
  EXPECT_EQ(plays_of(fresh.be, "battle_outcome_wav"), 1);

  game_fixture loaded;
  save_test::write_bytes(save_test::store_file(loaded.saves.path()), save_test::saved_doc_bytes(save_test::first_week()));
  loaded.to_title();
  EXPECT_EQ(plays_of(loaded.be, "battle_outcome_wav"), 0);
  loaded.touch("start_btn_mc0");
  loaded.rt.advance(4000);
  EXPECT_EQ(plays_of(loaded.be, "battle_outcome_wav"), 1);
}

namespace {

// The bytes of a save of week 5.
std::string week_five() {
  game_state s = save_test::first_week();
  s.week_num = 5;
  return save_test::saved_doc_bytes(s);
}

}  // namespace

// What stands at the save's path does not read: a file cut off, or a folder
// (made on the disk the build tree lives on, where a folder read as a file
// fails otherwise than in memory). It is set aside, the backup is loaded and
// the player is told once; the next save lands in its place.
TEST(SaveNotice, AMainFileThatDoesNotReadIsReplacedByItsBackupAndThePlayerIsToldOnce) {
  struct in_the_way {
    const char* what;
    void (*make)(const std::string& path);
    bool (*kept)(const std::string& set_aside);
  };
  const in_the_way cases[] = {
      {"a file cut off", [](const std::string& p) { save_test::write_bytes(p, "{\"week_num\": 6, \"employees\": ["); },
       [](const std::string& p) { return save_test::read_bytes(p) == "{\"week_num\": 6, \"employees\": ["; }},
      {"an empty folder", [](const std::string& p) { std::filesystem::create_directory(p); },
       [](const std::string& p) { return std::filesystem::is_directory(p); }},
      {"a folder holding a file",
       [](const std::string& p) {
         std::filesystem::create_directory(p);
         save_test::write_bytes(p + "/inside", "kept");
       },
       [](const std::string& p) { return save_test::read_bytes(p + "/inside") == "kept"; }},
  };
  for (const in_the_way& c : cases) {
    SCOPED_TRACE(c.what);
    game_fixture g("en", QUELLMAR_SOURCE_DATA_DIR, test_support::build_disk());
    const std::string file = save_test::store_file(g.saves.path());
    save_test::write_bytes(file + ".bak", week_five());
    c.make(file);
    g.to_title();
    EXPECT_EQ(notices(*g.root), 0);
    g.touch("start_btn_mc0");
    EXPECT_EQ(g.root->week_num, 5);
    ASSERT_EQ(notices(*g.root), 1);
    auto text = std::dynamic_pointer_cast<platform::text_field>(platform::find_shown(g.root, "notice_text"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), g.root->text_save_from_backup);
    EXPECT_EQ(text->text(), "The last save could not be read. The game goes on from the save before it.");
    EXPECT_TRUE(c.kept(file + ".unreadable-1"));
    g.touch("notice_box_mc");
    g.rt.advance(4000);
    EXPECT_EQ(notices(*g.root), 0);
    g.root->week_num = 6;
    g.root->save_game();
    EXPECT_EQ(notices(*g.root), 0);
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_EQ(save_test::read_json_file(file)["week_num"], 6);
  }
}

// Where the save that does not read cannot be moved aside, the player is
// told that the game cannot be saved, and no save replaces it until it can be.
TEST(SaveNotice, ASaveThatCannotBeSetAsideIsToldAsASaveThatFails) {
  for (bool with_backup : {true, false}) {
    SCOPED_TRACE(with_backup ? "with a backup" : "without a backup");
    game_fixture g("en", QUELLMAR_SOURCE_DATA_DIR, test_support::build_disk());
    const std::string file = save_test::store_file(g.saves.path());
    if (with_backup) save_test::write_bytes(file + ".bak", week_five());
    std::filesystem::create_directory(file);
    g.root->savedata.inject_fault(platform::local_store::fault::set_aside_fails);
    g.to_title();
    if (!with_backup) g.touch("notice_box_mc");  // the title's notice of a save that does not read
    g.touch("start_btn_mc0");
    EXPECT_EQ(g.root->week_num, with_backup ? 5 : 0);
    auto text = std::dynamic_pointer_cast<platform::text_field>(platform::find_shown(g.root, "notice_text"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), g.root->text_save_failed);
    g.root->save_game();
    EXPECT_TRUE(std::filesystem::is_directory(file));
    if (with_backup) EXPECT_EQ(save_test::read_bytes(file + ".bak"), week_five());
    // Once it can be moved aside, the next save point saves.
    g.root->savedata.inject_fault(platform::local_store::fault::none);
    g.root->week_num = 7;
    g.root->save_game();
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_EQ(save_test::read_json_file(file)["week_num"], 7);
    EXPECT_TRUE(std::filesystem::is_directory(file + ".unreadable-1"));
  }
}

// A handler that throws ends a test or a debug build at once; a release
// build logs it with the handler's key and the dispatch goes on (the
// fixture's root has no game session to take over from it).
TEST(SaveNotice, AHandlerThatThrowsLeavesAReleaseBuildRunning) {
  game_fixture g;
  g.to_new_game_map();
  auto& r = *g.root;
  r.secret_point_mc->bind(platform::event_kind::tap, "broken_handler",
                          [](const platform::event&) { throw std::runtime_error("a broken step"); });
  {
    test_support::handler_failure_mode loud(false);  // as tests and debug builds run
    EXPECT_THROW(g.touch("secret_point_mc"), std::runtime_error);
  }
  const double dp = r.devilpower_num;
  {
    test_support::handler_failure_mode caught(true);  // as a release build runs
    EXPECT_NO_THROW(g.touch("secret_point_mc"));
    EXPECT_NO_THROW(g.touch("secret_point_mc"));
  }
  ASSERT_GE(platform::caught_handler_failures().size(), 2u);
  EXPECT_EQ(platform::caught_handler_failures().back(), "broken_handler");
  // The spot's own handler ran each time, and the game goes on: the banner's pause ends and the week's first step shows.
  EXPECT_EQ(r.devilpower_num, dp + 20);
  g.rt.advance(2000);
  EXPECT_EQ(r.phase_bar_mc->parent(), nullptr);
  EXPECT_EQ(r.week_num, 1);
}
