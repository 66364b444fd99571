// The headless game playing a whole week, killed with SIGKILL again and again
// at random moments: after the n-th change in its save folder (inside a save's
// write, between its steps, or just after it) or after a random share of the
// run's time. After each kill the folder holds nothing but the save, its
// backup and the temporary files of a save cut off; every save there loads;
// and the next start loads the last save whole (never a new game once a save
// existed), leaving no temporary file behind. Sometimes that start is killed
// in its turn, and the one after it must load the save just the same.
//
// The game writes its saves on a thread of their own and reports each save
// it hands over (QUELLMAR_REPORT_SAVES): a kill loses at most the saves whose
// write had not landed, which is the one being written and the one pending
// (a newer save replaces a pending one); the save on disk is always one the
// game made.
//
// QUELLMAR_KILLS sets the number of kills (a short run by default),
// QUELLMAR_KILL_SEED the seed of the kill moments. A failure names the kill's
// moment; the same seed draws the same moments again.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/e2e_support.hpp"
#include "flow/save_test_support.hpp"
#include "platform/random.hpp"
#include "platform/store_writer.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using steady = std::chrono::steady_clock;
using json = nlohmann::json;

const std::string save_name = std::string(save_test::store_name) + ".json";

std::string script_path(const char* name) { return std::string(QUELLMAR_TEST_FIXTURES) + "/../kill/" + name; }

long env_number(const char* name, long otherwise) {
  const char* v = std::getenv(name);
  if (!v || !*v) return otherwise;
  char* end = nullptr;
  const long n = std::strtol(v, &end, 10);
  return *end == '\0' && n > 0 ? n : otherwise;
}

// Under the sanitizers every run is several times slower: fewer kills.
#if defined(__SANITIZE_ADDRESS__)
constexpr long default_kills = 6;
#else
constexpr long default_kills = 24;
#endif

// When a run is killed: once it has seen `after_events` changes in its save
// folder, a pause of `then` later; or, with no event count, `then` after its
// start. Neither: it plays to its end.
struct kill_plan {
  int after_events = 0;
  std::chrono::microseconds then{0};
  bool kills() const { return after_events > 0 || then.count() > 0; }
};

std::string moment_of(const kill_plan& plan) {
  if (!plan.kills()) return "no kill";
  if (plan.after_events == 0) return std::to_string(plan.then.count()) + " us after the start";
  return "after " + std::to_string(plan.after_events) + " changes in the save folder and " +
         std::to_string(plan.then.count()) + " us";
}

// A save the game handed to its writer, as it reported it.
struct handed_save {
  unsigned long long number = 0, replaced = 0;
  std::uint64_t digest = 0;
};

// What a run did: the changes in its save folder, the saves put in place, and
// how it ended.
struct run_record {
  int events = 0;
  int saves_done = 0;
  bool killed = false;
  bool timed_out = false;
  int exit_code = -1;  // when it ended by itself
  steady::duration took{};
  std::vector<handed_save> handed;
};

// The saves a run reported from `offset` on in its log.
std::vector<handed_save> handed_in(const std::string& log, std::streamoff offset) {
  std::vector<handed_save> out;
  std::ifstream in(log);
  in.seekg(offset);
  std::string line;
  while (std::getline(in, line)) {
    handed_save h;
    char digest[17] = {};
    if (std::sscanf(line.c_str(), "save-handed %llu %16s %llu", &h.number, digest, &h.replaced) != 3) continue;
    h.digest = std::strtoull(digest, nullptr, 16);
    out.push_back(h);
  }
  return out;
}

// Starts the game on `script` in `dir` with `saves` as its save folder,
// watches the folder and kills the game as `plan` says.
run_record play(const std::string& dir, const std::string& script, const std::string& saves, const kill_plan& plan) {
  fs::create_directories(saves);
  run_record rec;
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch < 0) {
    ADD_FAILURE() << "inotify_init1 failed";
    return rec;
  }
  ::inotify_add_watch(watch, saves.c_str(), IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE);
  const std::string log = dir + "/run.log";
  std::error_code size_error;
  const auto log_size = fs::exists(log) ? static_cast<std::streamoff>(fs::file_size(log, size_error)) : 0;
  const auto start = steady::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (out < 0 || ::chdir(dir.c_str()) != 0) ::_exit(126);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::execl(QUELLMAR_BINARY, QUELLMAR_BINARY, "--headless", "--seed", "7", "--script", script.c_str(), "--save-dir",
            saves.c_str(), "--lang", "en", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Reads what is queued; true when the plan's event count is reached.
  auto read_events = [&] {
    alignas(inotify_event) char buf[8192];
    for (;;) {
      const ssize_t n = ::read(watch, buf, sizeof buf);
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
        ++rec.events;
        if ((e->mask & IN_MOVED_TO) && e->len > 0 && save_name == e->name) ++rec.saves_done;
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
    return plan.after_events > 0 && rec.events >= plan.after_events;
  };
  const auto deadline = start + std::chrono::seconds(120);
  int status = 0;
  bool ended = false;
  for (;;) {
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      ended = true;
      break;
    }
    const auto now = steady::now();
    const bool by_time = plan.after_events == 0 && plan.kills() && now - start >= plan.then;
    if (by_time || now >= deadline) {
      rec.timed_out = now >= deadline;
      break;
    }
    pollfd p{watch, POLLIN, 0};
    ::poll(&p, 1, 1);  // a millisecond at most: the child's end is looked for as often
    if (read_events()) {
      // The pause after the event, short enough to fall inside the save's
      // write or just after it.
      const auto until = steady::now() + plan.then;
      while (steady::now() < until) {
      }
      break;
    }
  }
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  read_events();  // what happened up to the end is queued still
  ::close(watch);
  rec.took = steady::now() - start;
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && !ended) rec.killed = true;
  if (WIFEXITED(status)) rec.exit_code = WEXITSTATUS(status);
  rec.handed = handed_in(log, log_size);
  return rec;
}

std::string log_of(const std::string& dir) {
  std::ostringstream s;
  s << std::ifstream(dir + "/run.log").rdbuf();
  return s.str();
}

std::set<std::string> files_in(const std::string& saves) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(saves, ec)) names.insert(e.path().filename().string());
  return names;
}

// The files a save folder may hold after a kill: the save, its backup and
// the temporary files of a save that was cut off (cleared at the next start).
bool allowed_after_kill(const std::string& name) {
  return name == save_name || name == save_name + ".bak" || name == save_name + ".tmp" ||
         name == save_name + ".bak.tmp";
}

struct tally {
  int kills = 0, before_first_save = 0, temp_left = 0, starts_killed = 0, loads = 0, new_games = 0, ended_first = 0;
  int most_lost = 0;  // the most saves a kill lost
};

// What a kill lost: the save on disk (`on_disk`, "" for none) is one the run
// handed over, or the one it started with (`from_before`); of the saves
// handed after it, all but the one being written and the one pending were
// replaced before their write began.
void check_loss_bound(const run_record& rec, const std::string& on_disk, bool from_before, tally& t) {
  std::size_t landed = 0;  // the saves handed up to the one on disk
  bool found = on_disk.empty() || from_before;
  if (!on_disk.empty()) {
    const std::uint64_t digest = platform::bytes_digest(on_disk);
    for (std::size_t i = rec.handed.size(); i-- > 0;) {
      if (rec.handed[i].digest != digest) continue;
      landed = i + 1;
      found = true;
      break;
    }
  }
  EXPECT_TRUE(found) << "the save on disk is none the game handed to its writer";
  std::set<unsigned long long> replaced;
  for (const auto& h : rec.handed)
    if (h.replaced) replaced.insert(h.replaced);
  int lost = 0;
  for (std::size_t i = landed; i < rec.handed.size(); ++i)
    if (!replaced.count(rec.handed[i].number)) ++lost;
  t.most_lost = std::max(t.most_lost, lost);
  EXPECT_LE(lost, 2) << "a kill lost more than the save being written and the one pending (" << rec.handed.size()
                     << " saves handed, " << landed << " up to the one on disk)";
}

// The folder a kill left: only the files the store makes; the save and its
// backup load whenever a save was put in place before the kill. Returns the
// save's bytes ("" when there is none).
std::string check_after_kill(const std::string& saves, bool a_save_existed, tally& t) {
  const auto names = files_in(saves);
  for (const auto& n : names) EXPECT_TRUE(allowed_after_kill(n)) << "a kill left " << n;
  if (names.count(save_name + ".tmp") || names.count(save_name + ".bak.tmp")) ++t.temp_left;
  const std::string main = saves + "/" + save_name, backup = main + ".bak";
  if (!a_save_existed) {
    EXPECT_FALSE(fs::exists(main)) << "a save nobody finished is in place";
    return {};
  }
  EXPECT_TRUE(fs::exists(main)) << "the save is gone after a kill";
  if (!fs::exists(main)) return {};
  EXPECT_EQ(save_test::why_save_does_not_load(main), "") << "the save does not load after a kill";
  if (fs::exists(backup)) {
    EXPECT_EQ(save_test::why_save_does_not_load(backup), "") << "the backup does not load";
  }
  return save_test::read_bytes(main);
}

// Starts the game again on the folder a kill left (and kills that start too
// now and then); the start that ends by itself must have loaded `last_save`.
void check_next_start(const std::string& dir, const std::string& saves, std::string last_save,
                      platform::random_source& rs, tally& t) {
  for (int attempt = 0;; ++attempt) {
    fs::remove(dir + "/loaded.json");
    fs::remove(dir + "/opened.json");
    kill_plan plan;
    // A third of the starts on a save are killed as they save again: at the
    // banner's save, after its first or second change in the folder.
    if (!last_save.empty() && attempt == 0 && rs.whole(3) == 1) {
      plan.after_events = rs.whole(2);
      plan.then = std::chrono::microseconds(rs.whole(400) - 1);
    }
    SCOPED_TRACE("the next start: " + moment_of(plan));
    const run_record rec = play(dir, script_path("resume.script"), saves, plan);
    ASSERT_FALSE(rec.timed_out) << "the next start did not end:\n" << log_of(dir);
    if (rec.killed) {
      ++t.starts_killed;
      const std::string now = check_after_kill(saves, true, t);
      check_loss_bound(rec, now, now == last_save, t);
      if (::testing::Test::HasFailure()) return;
      // The start loaded and may have saved the same game again before it was killed.
      last_save = now;
      continue;
    }
    ASSERT_EQ(rec.exit_code, 0) << "the next start failed:\n" << log_of(dir);
    const json loaded = e2e::read_json(dir + "/loaded.json");
    const json opened = e2e::read_json(dir + "/opened.json");
    if (last_save.empty()) {
      // No save had been put in place: a new game, its intro on the screen.
      ++t.new_games;
      EXPECT_NE(opened.dump().find("message_text_open"), std::string::npos) << "no intro without a save";
    } else {
      ++t.loads;
      // The state the start restored is the last save, key for key.
      const json saved = json::parse(last_save, nullptr, false);
      ASSERT_TRUE(saved.is_object());
      for (const auto& [key, value] : saved.items()) EXPECT_EQ(loaded.value(key, json()), value) << key;
      EXPECT_EQ(opened.dump().find("message_text_open"), std::string::npos) << "a new game where a save existed";
      EXPECT_NE(opened.dump().find("phase_bar_text0"), std::string::npos) << "no phase banner after the load";
    }
    // The start cleared what a cut-off save left and set nothing aside.
    for (const auto& n : files_in(saves))
      EXPECT_TRUE(n == save_name || n == save_name + ".bak") << "after the next start the folder holds " << n;
    if (!last_save.empty()) {
      EXPECT_EQ(save_test::why_save_does_not_load(saves + "/" + save_name), "");
    }
    return;
  }
}

}  // namespace

TEST(KillTest, AWeekKilledAtRandomMomentsAlwaysStartsAgainFromItsLastSave) {
  const long kills = env_number("QUELLMAR_KILLS", default_kills);
  const auto seed = static_cast<std::uint64_t>(env_number("QUELLMAR_KILL_SEED", 31));
  // The kill moments have a source of their own: the same seed draws the
  // same moments whatever the starts after them draw.
  platform::random_source rs(seed), next_starts(seed * 2 + 1);
  ::setenv("QUELLMAR_REPORT_SAVES", "1", 1);

  // The whole week once, to its end: its length in time and in folder changes.
  test_support::temp_dir whole;
  const std::string whole_saves = whole.path() + "/saves";
  const run_record full = play(whole.path(), script_path("week.script"), whole_saves, {});
  ASSERT_EQ(full.exit_code, 0) << log_of(whole.path());
  const json week_2 = e2e::read_json(whole.path() + "/week_2_state.json");
  ASSERT_EQ(week_2.value("week_num", json()), 2);
  ASSERT_EQ(week_2.value("phase_num", json()), 1);
  ASSERT_GT(full.saves_done, 10);
  // The saves went through the writer, and the last one handed landed before the game ended.
  ASSERT_GT(full.handed.size(), 10u) << log_of(whole.path());
  EXPECT_EQ(full.handed.back().digest, platform::bytes_digest(save_test::read_bytes(whole_saves + "/" + save_name)));

  tally t;
  for (long k = 0; k < kills && !HasFailure(); ++k) {
    test_support::temp_dir run;
    const std::string saves = run.path() + "/saves";
    kill_plan plan;
    if (k % 2 == 0) {
      // Inside or just after a change in the folder.
      plan.after_events = rs.whole(full.events);
      plan.then = std::chrono::microseconds(rs.whole(300) - 1);
    } else {
      // Anywhere in the run's time.
      plan.then = std::chrono::duration_cast<std::chrono::microseconds>(full.took * rs.fraction());
      if (plan.then.count() == 0) plan.then = std::chrono::microseconds(1);
    }
    SCOPED_TRACE("kill " + std::to_string(k + 1) + " of " + std::to_string(kills) + " (QUELLMAR_KILL_SEED=" +
                 std::to_string(seed) + "): " + moment_of(plan));
    const run_record rec = play(run.path(), script_path("week.script"), saves, plan);
    ASSERT_FALSE(rec.timed_out) << log_of(run.path());
    if (!rec.killed) {
      // It ended before the kill came: it must have played the week.
      ++t.ended_first;
      ASSERT_EQ(rec.exit_code, 0) << log_of(run.path());
    } else {
      ++t.kills;
    }
    if (rec.saves_done == 0) ++t.before_first_save;
    const std::string last_save = check_after_kill(saves, rec.saves_done > 0, t);
    check_loss_bound(rec, last_save, false, t);
    if (HasFailure()) break;
    check_next_start(run.path(), saves, last_save, next_starts, t);
  }
  std::printf("[ kills ] the week: %d saves in %.2f s; %d kills (%d before the first save), %d runs ended "
              "before their kill, %d next starts killed in turn; %d folders left with a cut-off save's "
              "temporary file; %d loads of the last save, %d new games where no save existed; at most %d "
              "saves lost to a kill\n",
              full.saves_done, std::chrono::duration<double>(full.took).count(), t.kills, t.before_first_save,
              t.ended_first, t.starts_killed, t.temp_left, t.loads, t.new_games, t.most_lost);
}
