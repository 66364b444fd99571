// The store's writer thread: what lands on disk is always one whole save the
// game handed over, in the order handed, a newer one replacing the one still
// pending; each outcome comes back as a task on the game's thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/null/null_backend.hpp"
#include "platform/runtime.hpp"
#include "platform/store.hpp"
#include "support/temp_dir.hpp"
#include "support/writer_gate.hpp"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A store writing on its own thread, its outcomes posted to a runtime's tasks.
struct background_store {
  null_backend be;
  runtime rt{be, runtime_options{}};
  test_support::temp_dir dir;
  local_store store;
  std::vector<std::pair<int, bool>> told;  // (week, ok), in the order the game's thread heard them

  explicit background_store(const std::string& folder = "") {
    store.open(folder.empty() ? dir.path() : folder, "quellmar_save");
    store.write_in_background([this](std::function<void()> fn) { rt.post_from_worker(std::move(fn)); });
  }
  void save_week(int week) {
    store.set("week_num", week);
    store.flush_later([this, week](bool ok) { told.emplace_back(week, ok); });
  }
  static int week_on_disk(const std::string& file) {
    std::ifstream in(file);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    return j.is_object() ? j.value("week_num", -1) : -1;
  }
};

}  // namespace

TEST(StoreWriter, WritesLandInOrderAndANewerSaveReplacesTheOnePending) {
  test_support::writer_gate gate(true);
  background_store b;
  b.save_week(1);
  ASSERT_TRUE(b.store.wait_for_writes());
  b.rt.run_tasks();
  gate.close();
  b.save_week(2);  // under way, held at the gate
  gate.wait_for(2);
  b.save_week(3);  // pending
  b.save_week(4);  // replaces it
  EXPECT_EQ(b.told.size(), 1u);  // nothing is told inside the call that hands a save
  gate.open();
  EXPECT_TRUE(b.store.wait_for_writes());
  EXPECT_EQ(gate.reached(), 3);  // week 3 was never written
  b.rt.run_tasks();
  EXPECT_EQ(b.told, (std::vector<std::pair<int, bool>>{{1, true}, {2, true}, {4, true}}));
  EXPECT_EQ(b.week_on_disk(b.store.file()), 4);
  EXPECT_EQ(b.week_on_disk(b.store.backup_file()), 2);  // the save before the last that landed
  EXPECT_EQ(b.store.flush_count(), 4);
  for (const auto& e : fs::directory_iterator(b.dir.path())) {
    const std::string name = e.path().filename().string();
    EXPECT_TRUE(name == "quellmar_save.json" || name == "quellmar_save.json.bak") << name;
  }
}

TEST(StoreWriter, AWriteThatFailsIsToldOnTheGameThreadAndTheNextOneTriesAgain) {
  test_support::temp_dir dir;
  const std::string blocked = dir.path() + "/not_a_folder";
  { std::ofstream(blocked) << "a file where the save folder should be"; }
  background_store b(blocked + "/saves");
  b.save_week(1);
  EXPECT_FALSE(b.store.wait_for_writes());
  EXPECT_TRUE(b.told.empty());
  b.rt.run_tasks();
  EXPECT_EQ(b.told, (std::vector<std::pair<int, bool>>{{1, false}}));
  fs::remove(blocked);
  b.save_week(2);
  EXPECT_TRUE(b.store.wait_for_writes());
  b.rt.run_tasks();
  EXPECT_EQ(b.told.back(), (std::pair<int, bool>{2, true}));
}

// Reading, rejecting and the store's end all wait for the write in hand:
// none of them meets a save half put in place, and none is lost.
TEST(StoreWriter, TheStoreWaitsForItsWriterBeforeItTouchesItsFilesOrEnds) {
  test_support::temp_dir dir;
  {
    test_support::writer_gate gate(true);
    background_store b(dir.path());
    b.save_week(1);
    b.save_week(2);
    EXPECT_EQ(b.store.read().status, store_status::readable);
    EXPECT_EQ(b.store.get("week_num"), 2);
    b.save_week(3);
    EXPECT_EQ(b.store.reject_main("a check failed").status, store_status::readable);
    EXPECT_EQ(b.store.get("week_num"), 2);  // the backup: week 3 had landed before the rejection
    gate.close();
    const int before = gate.reached();
    b.save_week(5);
    gate.wait_for(before + 1);
    b.save_week(6);
    gate.open_once_reached(before + 1);
  }  // the store ends here, week 6 pending or under way
  local_store r;
  r.open(dir.path(), "quellmar_save");
  EXPECT_EQ(r.get("week_num"), 6);
}

TEST(StoreWriter, ATaskAWorkerPostsRunsOnTheGameThreadAtItsNextTurn) {
  null_backend be;
  runtime rt(be, runtime_options{});
  std::vector<std::string> ran;
  rt.post([&] { ran.push_back("posted"); });
  std::thread worker([&] { rt.post_from_worker([&] { ran.push_back("from the worker"); }); });
  worker.join();
  EXPECT_TRUE(ran.empty());
  EXPECT_TRUE(rt.tasks_waiting());
  rt.run_tasks();
  EXPECT_EQ(ran, (std::vector<std::string>{"posted", "from the worker"}));
}
