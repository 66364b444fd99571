#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/game_fixture.hpp"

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
  game_fixture g;
  const std::string file = g.saves.path() + "/quellmar_save.json";
  std::ofstream(file) << "{\"week_num\": 3, \"employees\": [";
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
