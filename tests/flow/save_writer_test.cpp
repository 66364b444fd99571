// The game's saves written on the store's own thread, as the window and the
// headless program write them: the failure is told on the game's thread, and
// the back key's exit and the life-cycle pause wait for the write in hand.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "save_test_support.hpp"
#include "support/game_fixture.hpp"
#include "support/writer_gate.hpp"

using test_support::game_fixture;

namespace {

struct background_game : game_fixture {
  background_game() {
    be.background_writes = true;
    to_new_game_map();
    root->savedata.wait_for_writes();
    rt.run_tasks();
  }
  int notices() const {
    int n = 0;
    for (const auto& c : root->children()) n += c->name() == "sp_notice";
    return n;
  }
  double week_on_disk() {
    platform::local_store r;
    r.open(saves.path(), "quellmar_save");
    return platform::stored_number(r.get("week_num"));
  }
};

}  // namespace

TEST(SaveWriter, AFailedWriteIsToldOnTheGameThreadOnceItsOutcomeComesBack) {
  background_game g;
  auto& r = *g.root;
  ASSERT_TRUE(r.savedata.writes_in_background());
  r.savedata.inject_fault(platform::local_store::fault::before_rename);
  r.save_game();
  EXPECT_EQ(g.notices(), 0);  // the step goes on before the disk answers
  EXPECT_FALSE(r.savedata.wait_for_writes());
  EXPECT_EQ(g.notices(), 0);
  g.rt.run_tasks();
  ASSERT_EQ(g.notices(), 1);
  auto text = std::dynamic_pointer_cast<platform::text_field>(platform::find_shown(g.root, "notice_text"));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), r.text_save_failed);
  // The next save that lands clears the failure.
  r.savedata.inject_fault(platform::local_store::fault::none);
  r.week_num = 7;
  r.save_game();
  EXPECT_TRUE(r.savedata.wait_for_writes());
  g.rt.run_tasks();
  EXPECT_FALSE(r.save_failed_notice_shown);
  EXPECT_EQ(g.week_on_disk(), 7);
}

TEST(SaveWriter, TheBackKeysExitAndThePauseWaitForTheWriteInHand) {
  const std::vector<std::pair<std::string, std::function<void(platform::runtime&)>>> ends = {
      {"the back key", [](platform::runtime& rt) { rt.key_down(platform::key_back); }},
      {"the pause", [](platform::runtime& rt) { rt.deactivate(); }},
  };
  for (const auto& [name, end] : ends) {
    SCOPED_TRACE(name);
    test_support::writer_gate gate(true);
    background_game g;
    gate.close();
    const int before = gate.reached();
    g.root->week_num = 9;
    g.root->save_game();
    gate.wait_for(before + 1);  // the write is under way
    g.root->week_num = 10;
    g.root->save_game();  // and this one pending
    gate.open_once_reached(before + 1);
    end(g.rt);
    EXPECT_EQ(g.week_on_disk(), 10);
  }
}
