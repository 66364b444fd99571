/*
 * Exercises the local store against real files in temporary folders: values set in memory are
 * flushed to a main file, the save before it stays as a backup, and a second store reads the
 * result back. Faults, size limits and odd things placed at the save's path break a flush or a
 * read at a chosen point. Through all of this a readable earlier save must survive, and a file
 * that does not read must be moved aside with its bytes intact. Most tests open or attach first,
 * then set, flush and reopen with a fresh store, so that what they check comes from disk and not
 * from memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

#include "platform/store.hpp"
#include "support/temp_dir.hpp"

using namespace platform;
namespace fs = std::filesystem;

TEST(LocalStore, KeepsHolesNaNListsOfListsAndUtf8RecordsThroughAFlushAndAReopen) {
  test_support::temp_dir dir;
  local_store s;
  // An empty folder is reported as none, not as unreadable, and the store can be filled and
  // flushed from there.
  EXPECT_EQ(s.open(dir.path(), "quellmar_save").status, store_status::none);
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  list.push_back(store_number(1));
  // JSON has no NaN, so the value goes through store_number on the way in and stored_number on the
  // way out. The hole two lines down reads back as NaN as well, so a reader using stored_number
  // sees no difference between them.
  list.push_back(store_number(std::nan("")));
  list.push_back(nullptr);  // a hole
  s.set("po_scout", list);
  s.set("po", nlohmann::ordered_json::array({nlohmann::ordered_json::array({0, 1}), nlohmann::ordered_json::array({1, 0})}));
  nlohmann::ordered_json rec;
  rec["no"] = 1;
  rec["namee"] = "魔王ヴァルデン";
  rec["army_num_a"] = 100;
  s.set("employees", nlohmann::ordered_json::array({rec}));
  ASSERT_TRUE(s.flush());

  local_store r;
  ASSERT_EQ(r.open(dir.path(), "quellmar_save").status, store_status::readable);
  const auto& sc = r.get("po_scout");
  ASSERT_EQ(sc.size(), 3u);
  EXPECT_EQ(stored_number(sc[0]), 1);
  EXPECT_TRUE(std::isnan(stored_number(sc[1])));
  EXPECT_TRUE(std::isnan(stored_number(sc[2])));
  EXPECT_EQ(r.get("po")[1][0], 1);
  EXPECT_EQ(r.get("employees")[0]["namee"], "魔王ヴァルデン");
  // The record keeps its fields in order.
  EXPECT_EQ(r.get("employees")[0].begin().key(), "no");
  // Asking for a key that was not saved gives null and does not throw.
  EXPECT_TRUE(r.get("missing").is_null());
}

TEST(LocalStore, AFlushCutOffLeavesThePreviousSaveReadable) {
  for (auto cut : {local_store::fault::after_temp_written, local_store::fault::before_rename}) {
    test_support::temp_dir dir;
    local_store s;
    s.open(dir.path(), "quellmar_save");
    s.set("week_num", 3);
    ASSERT_TRUE(s.flush());
    s.set("week_num", 4);
    // The fault stops the flush of week 4 partway. The store in memory still holds 4, so the check
    // needs a second store that knows only the disk.
    s.inject_fault(cut);
    EXPECT_FALSE(s.flush());

    local_store r;
    ASSERT_EQ(r.open(dir.path(), "quellmar_save").status, store_status::readable);
    EXPECT_EQ(r.get("week_num"), 3);
    EXPECT_FALSE(fs::exists(r.temp_file()));  // the cut-off file is not taken for the save
  }
}

TEST(LocalStore, APreviousSaveIsKeptAsBackupAndServesWhenTheMainFileDoesNotRead) {
  test_support::temp_dir dir;
  local_store s;
  s.open(dir.path(), "quellmar_save");
  s.set("week_num", 1);
  ASSERT_TRUE(s.flush());
  s.set("week_num", 2);
  // The second flush makes the week 1 save the backup, so once the main file is cut short below,
  // opening answers with 1 and not 2.
  ASSERT_TRUE(s.flush());
  { std::ofstream(s.file(), std::ios::trunc) << "{\"week_num\": 2, \"po"; }  // cut off on disk

  local_store r;
  const auto res = r.open(dir.path(), "quellmar_save");
  EXPECT_EQ(res.status, store_status::readable);
  EXPECT_TRUE(res.from_backup);
  EXPECT_EQ(r.get("week_num"), 1);
  ASSERT_FALSE(res.set_aside.empty());
  EXPECT_TRUE(fs::exists(res.set_aside));  // the file that did not read is kept
}

TEST(LocalStore, AFileThatDoesNotParseIsReportedUnreadableAndKeptOnDisk) {
  test_support::temp_dir dir;
  const auto file = dir.path() + "/quellmar_save.json";
  { std::ofstream(file) << "not json at all"; }
  local_store s;
  const auto res = s.open(dir.path(), "quellmar_save");
  // There is no backup in this folder, so nothing can serve and the status is unreadable; with a
  // backup the same bad file would still give readable.
  EXPECT_EQ(res.status, store_status::unreadable);
  EXPECT_FALSE(res.error.empty());
  ASSERT_FALSE(res.set_aside.empty());
  std::ifstream in(res.set_aside);
  std::string content((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(content, "not json at all");
  // A new save never overwrites the file that did not read.
  s.set("week_num", 1);
  // The flush works even after an unreadable open, because the bad file has already been moved
  // away from the save's name.
  ASSERT_TRUE(s.flush());
  std::ifstream again(res.set_aside);
  std::string still((std::istreambuf_iterator<char>(again)), {});
  EXPECT_EQ(still, "not json at all");
}

TEST(LocalStore, TheGameCanRejectAStoreThatReadsButFailsItsChecks) {
  test_support::temp_dir dir;
  local_store s;
  s.open(dir.path(), "quellmar_save");
  s.set("week_num", 5);
  ASSERT_TRUE(s.flush());
  s.set("week_num", 99999);
  ASSERT_TRUE(s.flush());
  local_store r;
  r.open(dir.path(), "quellmar_save");
  // The value 99999 parses, so open accepts it and the caller has to turn it down. The store then
  // sets the main file aside and loads the backup, which holds 5 from the first flush.
  auto res = r.reject_main("week out of range");
  EXPECT_EQ(res.status, store_status::readable);
  EXPECT_TRUE(res.from_backup);
  EXPECT_EQ(r.get("week_num"), 5);
  EXPECT_TRUE(fs::exists(res.set_aside));
  // With both files rejected no source is left: the status turns unreadable and the values loaded
  // from the backup are dropped.
  r.reject_backup("also bad");
  EXPECT_EQ(r.open_result().status, store_status::unreadable);
  EXPECT_FALSE(r.has("week_num"));
}

TEST(LocalStore, NestingIsCountedOutsideStringsOnly) {
  // The outer object is level 1, its list 2, the inner object 3 and the list holding 2 is level 4,
  // which is not deeper than 4. The extra brackets in the next case reach level 5.
  EXPECT_FALSE(nested_deeper_than(R"({"a": [[1], {"b": [2]}]})", 4));
  EXPECT_TRUE(nested_deeper_than(R"({"a": [[1], {"b": [[2]]}]})", 4));
  // The escaped quote does not end the string, so the brackets after it still count as text and
  // the depth stays 1.
  EXPECT_FALSE(nested_deeper_than(R"({"a": "[[[[[[\"[[[["})", 1));
  // Together with the next line this pins the limit: 64 levels are accepted and 65 are too many.
  EXPECT_FALSE(nested_deeper_than(std::string(64, '[') + std::string(64, ']'), local_store::max_nesting));
  EXPECT_TRUE(nested_deeper_than(std::string(65, '[') + std::string(65, ']'), local_store::max_nesting));
}

// A file size limit below the save's size: the write fails with an error
// instead of ending the program, and its partial file is gone.
TEST(LocalStore, AWriteThatFailsLeavesNoTemporaryFileAndThePreviousSave) {
  test_support::temp_dir dir;
  local_store s;
  s.open(dir.path(), "quellmar_save");
  s.set("week_num", 3);
  ASSERT_TRUE(s.flush());
  s.set("padding", std::string(64 * 1024, 'x'));
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  // Only the soft limit is lowered, since a process may raise that again up to its hard limit
  // without special rights. Going past it raises SIGXFSZ, which ends a process by default, and
  // this test does nothing itself to ignore the signal.
  small.rlim_cur = 16 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool flushed = s.flush();
  // The limit holds for the whole process, so it is put back before any check can report or leave
  // the test.
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_FALSE(flushed);
  EXPECT_FALSE(fs::exists(s.temp_file()));
  local_store r;
  ASSERT_EQ(r.open(dir.path(), "quellmar_save").status, store_status::readable);
  EXPECT_EQ(r.get("week_num"), 3);
}

TEST(LocalStore, ARenameThatFailsLeavesNoTemporaryFile) {
  test_support::temp_dir dir;
  local_store s;
  s.open(dir.path(), "quellmar_save");
  // The folder is made after open has looked at the path. Had it stood there earlier, the read
  // would have moved it aside and the flush would have had a free name to rename onto.
  fs::create_directories(s.file() + "/in_the_way");  // the main file's name is a folder that is not empty
  s.set("week_num", 3);
  EXPECT_FALSE(s.flush());
  EXPECT_FALSE(fs::exists(s.temp_file()));
}

TEST(LocalStore, OpeningClearsTheTemporaryFilesOfAFlushThatWasCutOff) {
  test_support::temp_dir dir;
  local_store s;
  s.open(dir.path(), "quellmar_save");
  s.set("week_num", 3);
  ASSERT_TRUE(s.flush());
  // Killed between the backup's rename and the main file's, and once before.
  std::ofstream(s.temp_file()) << "{\"week_num\": 4}";
  // The backup has a temporary name of its own, so opening has two leftovers to clear. Neither is
  // loaded, although the first holds a later week than the main file.
  std::ofstream(s.backup_file() + ".tmp") << "{\"week_num\": 2}";
  local_store r;
  ASSERT_EQ(r.open(dir.path(), "quellmar_save").status, store_status::readable);
  EXPECT_EQ(r.get("week_num"), 3);
  EXPECT_FALSE(fs::exists(r.temp_file()));
  EXPECT_FALSE(fs::exists(r.backup_file() + ".tmp"));
}

TEST(LocalStore, TheFirstFlushAfterOneCutOffBeforeItsRenameLeavesNoTemporaryFile) {
  test_support::temp_dir dir;
  local_store s;
  s.open(dir.path(), "quellmar_save");
  // Two flushes are needed so that a backup (week 3) exists before the cut-off one starts.
  for (int week : {3, 4}) {
    s.set("week_num", week);
    ASSERT_TRUE(s.flush());
  }
  // Cut off after the backup was made a second name of the main file.
  s.set("week_num", 5);
  s.inject_fault(local_store::fault::before_rename);
  EXPECT_FALSE(s.flush());
  // Both names now lead to one file holding week 4, and the week 3 backup is gone.
  ASSERT_TRUE(fs::equivalent(s.file(), s.backup_file()));

  local_store r;
  ASSERT_EQ(r.open(dir.path(), "quellmar_save").status, store_status::readable);
  EXPECT_EQ(r.get("week_num"), 4);
  r.set("week_num", 6);
  ASSERT_TRUE(r.flush());
  EXPECT_FALSE(fs::exists(r.temp_file()));
  // On POSIX, renaming one name of a file onto another name of the same file does nothing and
  // leaves both. With main and backup already one file, a temporary link to it would outlast such
  // a rename unless it is removed.
  EXPECT_FALSE(fs::exists(r.backup_file() + ".tmp"));
  // The backup is the save the flush replaced.
  EXPECT_EQ(nlohmann::json::parse(std::ifstream(r.backup_file()))["week_num"], 4);
  local_store again;
  ASSERT_EQ(again.open(dir.path(), "quellmar_save").status, store_status::readable);
  EXPECT_EQ(again.get("week_num"), 6);
}

// Assigned members replace the keys they claim; every other key stays after
// them in its order, through repeated assignments (whose kept text is made
// once), a key claimed later, an edit, a write to disk and a reopen.
TEST(LocalStore, AssignedMembersKeepTheUnclaimedKeysInTheirOrder) {
  struct step {
    const char* what;
    // Keys the assignment owns. They are dropped from the kept ones even when the members text
    // does not write them, as the step with no members shows for week_num.
    std::vector<std::string> claimed;
    // Raw JSON members without the outer braces; the store puts them first and joins the kept keys
    // after them.
    std::string members;
    const char* edit_key;  // set to 5 before the assignment (nullptr: none)
    bool reopen;           // flush and reopen before the assignment
    std::string expected;
  };
  // The steps run in turn on one store, so each result builds on the one before. Once note has
  // been claimed in the third step its old value is gone, and the fourth step, which neither
  // claims nor writes it, does not bring it back.
  const std::vector<step> steps = {
      {"first", {"week_num"}, R"("week_num":1)", nullptr, false, R"({"week_num":1,"note":"a","list":[1,null]})"},
      {"again", {"week_num"}, R"("week_num":2)", nullptr, false, R"({"week_num":2,"note":"a","list":[1,null]})"},
      {"a kept key claimed", {"week_num", "note"}, R"("week_num":3,"note":"b")", nullptr, false,
       R"({"week_num":3,"note":"b","list":[1,null]})"},
      {"no longer claimed", {"week_num"}, R"("week_num":4)", nullptr, false, R"({"week_num":4,"list":[1,null]})"},
      {"after an edit", {"week_num"}, R"("week_num":5)", "extra", false,
       R"({"week_num":5,"list":[1,null],"extra":5})"},
      {"no members", {"week_num"}, "", nullptr, false, R"({"list":[1,null],"extra":5})"},
      {"after a reopen", {"week_num"}, R"("week_num":6)", nullptr, true,
       R"({"week_num":6,"list":[1,null],"extra":5})"},
      {"all claimed", {"week_num", "list", "extra"}, R"("week_num":7)", nullptr, false, R"({"week_num":7})"},
  };
  test_support::temp_dir dir;
  local_store s;
  s.open(dir.path(), "quellmar_save");
  s.set("note", "a");
  s.set("list", nlohmann::ordered_json::array({1, nullptr}));
  for (const step& st : steps) {
    SCOPED_TRACE(st.what);
    if (st.edit_key != nullptr) s.set(st.edit_key, 5);
    if (st.reopen) {
      ASSERT_TRUE(s.flush());
      // Opening again replaces the data in memory, so the kept keys of this step come from the
      // parsed file and must still be in their order.
      s.open(dir.path(), "quellmar_save");
    }
    s.assign_members([&](std::string& text) { text += st.members; },
                     [&](std::string_view key) {
                       return std::find(st.claimed.begin(), st.claimed.end(), key) != st.claimed.end();
                     });
    // The text, the parsed data and the bytes on disk must all agree, so an assignment may not
    // leave one of them behind the others.
    EXPECT_EQ(s.serialise(), st.expected);
    EXPECT_EQ(s.data().dump(), st.expected);
    ASSERT_TRUE(s.flush());
    std::ifstream in(s.file(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), st.expected);
  }
}

// What stands at the save's path and is no regular file, made in a folder on
// the disk the build tree lives on.
struct not_a_file {
  const char* name;
  // Makes the thing at the given path. It returns void because ASSERT_EQ needs that, and a failed
  // assertion inside ends this function but not the test that called it.
  void (*make)(const std::string& path);
};
const not_a_file not_files[] = {
    {"an empty folder", [](const std::string& p) { fs::create_directory(p); }},
    {"a folder holding a file", [](const std::string& p) {
       fs::create_directory(p);
       std::ofstream(p + "/inside") << "{}";
     }},
    {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    {"a link to a folder", [](const std::string& p) {
       // The target stands beside the link under its own name, so moving the link aside leaves the
       // target where it is.
       fs::create_directory(p + "-target");
       fs::create_directory_symlink(p + "-target", p);
     }},
};

TEST(LocalStore, APathThatIsNoRegularFileIsSetAsideAndTheBackupServes) {
  for (const not_a_file& n : not_files) {
    SCOPED_TRACE(n.name);
    test_support::temp_dir dir(test_support::build_disk());
    local_store s;
    // Attaching names the files without reading them, which leaves room to put the backup and the
    // odd path in place before read is called.
    s.attach(dir.path(), "quellmar_save");
    std::ofstream(s.backup_file()) << "{\"week_num\": 5}";
    n.make(s.file());
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a store
    // that opened the path before checking its type would hang this test.
    const auto res = s.read();
    ASSERT_EQ(res.status, store_status::readable) << res.error;
    EXPECT_TRUE(res.from_backup);
    // The error still tells what was wrong with the main file although the status is readable.
    EXPECT_NE(res.error.find("not a regular file"), std::string::npos) << res.error;
    EXPECT_EQ(s.get("week_num"), 5);
    EXPECT_EQ(res.set_aside, s.file() + ".unreadable-1");
    // symlink_status looks at the link and not at what it leads to, so this sees the very thing
    // that was moved.
    EXPECT_TRUE(fs::symlink_status(res.set_aside).type() != fs::file_type::regular);
    EXPECT_FALSE(s.save_blocked());
    // The next flush lands where it stood.
    s.set("week_num", 6);
    ASSERT_TRUE(s.flush());
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(s.file())));
    local_store again;
    ASSERT_EQ(again.open(dir.path(), "quellmar_save").status, store_status::readable);
    EXPECT_EQ(again.get("week_num"), 6);
  }
}

TEST(LocalStore, AFileThatCannotBeSetAsideIsNeverReplacedUntilItCanBe) {
  test_support::temp_dir dir(test_support::build_disk());
  local_store s;
  s.attach(dir.path(), "quellmar_save");
  std::ofstream(s.file()) << "{\"week_num\": 6, \"po";
  std::ofstream(s.backup_file()) << "{\"week_num\": 5}";
  // The truncated main file does not read and cannot be moved either. The backup still serves, but
  // saving is blocked, because a flush would replace the only copy of those bytes.
  s.inject_fault(local_store::fault::set_aside_fails);
  const auto res = s.read();
  ASSERT_EQ(res.status, store_status::readable);
  EXPECT_TRUE(res.from_backup);
  EXPECT_TRUE(res.set_aside.empty());
  EXPECT_TRUE(s.save_blocked());
  s.set("week_num", 7);
  // The second try shows that the refusal does not wear off after one failed flush.
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(s.flush());
  auto bytes = [](const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(bytes(s.file()), "{\"week_num\": 6, \"po");
  EXPECT_EQ(bytes(s.backup_file()), "{\"week_num\": 5}");
  EXPECT_FALSE(fs::exists(s.temp_file()));
  // Once it can be moved, the flush moves it aside and writes.
  s.inject_fault(local_store::fault::none);
  // The flush tries the move again by itself, without another read, and writes the week 7 that
  // stayed in memory through the refusals.
  ASSERT_TRUE(s.flush());
  EXPECT_FALSE(s.save_blocked());
  EXPECT_EQ(bytes(s.file() + ".unreadable-1"), "{\"week_num\": 6, \"po");
  // The backup still holds week 5: the broken main file went aside and did not take the backup's
  // place.
  EXPECT_EQ(bytes(s.backup_file()), "{\"week_num\": 5}");
  EXPECT_EQ(nlohmann::json::parse(bytes(s.file()))["week_num"], 7);
}

// A store named but never read (the game saves before START has loaded):
// a main file that does not read is moved aside before the first flush, and
// no later flush takes its bytes.
TEST(LocalStore, AFlushNeverReplacesAFileThatWasNotReadAndDoesNotRead) {
  test_support::temp_dir dir;
  local_store s;
  s.attach(dir.path(), "quellmar_save");
  std::ofstream(s.file()) << "not a save";
  for (int week : {1, 2, 3}) {
    s.set("week_num", week);
    ASSERT_TRUE(s.flush());
  }
  // The first flush moved the foreign file here. The two after it replaced saves of the store's
  // own, so these bytes are still the first ones.
  std::ifstream in(s.file() + ".unreadable-1", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a save");
  local_store r;
  ASSERT_EQ(r.open(dir.path(), "quellmar_save").status, store_status::readable);
  EXPECT_EQ(r.get("week_num"), 3);
}

// A file read in chunks comes back whole, whatever its size.
TEST(LocalStore, AFileLargerThanOneReadComesBackWhole) {
  test_support::temp_dir dir;
  for (std::size_t size : {std::size_t{0}, std::size_t{65535}, std::size_t{65536}, std::size_t{300000}}) {
    SCOPED_TRACE(size);
    local_store s;
    // The folder is shared by all sizes, so each pass after the first opens the save of the one
    // before and replaces its padding.
    s.open(dir.path(), "quellmar_save");
    s.set("padding", std::string(size, 'x'));
    ASSERT_TRUE(s.flush());
    local_store r;
    ASSERT_EQ(r.open(dir.path(), "quellmar_save").status, store_status::readable);
    // The key, quotes and braces add 14 bytes, so the files run from 14 bytes to 300014. Comparing
    // the whole text on the next line also catches chunks that are joined in the wrong order or
    // altered at the same length.
    EXPECT_EQ(r.get("padding").get<std::string>().size(), size);
    EXPECT_EQ(r.serialise(), s.serialise());
  }
}
