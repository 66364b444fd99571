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

TEST(SaveNotice, AMainFileThatDoesNotReadIsReplacedByItsBackupAndThePlayerIsToldOnce) {
  game_fixture g;
  const std::string file = save_test::store_file(g.saves.path());
  game_state week5 = save_test::first_week();
  week5.week_num = 5;
  save_test::write_bytes(file + ".bak", save_test::saved_doc_bytes(week5));
  save_test::write_bytes(file, "{\"week_num\": 6, \"employees\": [");
  g.to_title();
  EXPECT_EQ(notices(*g.root), 0);
  g.touch("start_btn_mc0");
  EXPECT_EQ(g.root->week_num, 5);
  ASSERT_EQ(notices(*g.root), 1);
  auto text = std::dynamic_pointer_cast<platform::text_field>(platform::find_shown(g.root, "notice_text"));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), g.root->text_save_from_backup);
  g.touch("notice_box_mc");
  g.rt.advance(4000);
  EXPECT_EQ(notices(*g.root), 0);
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
