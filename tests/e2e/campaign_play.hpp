#pragma once
// A campaign: START on an empty store, then the seeded policy plays until
// the week limit (or until a caller's condition holds), checking the game's
// invariants at every week's banner. A campaign that makes no progress of
// week or phase within its step limit stops with the steps it took last and
// the screen's dump.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <functional>
#include <string>

#include "e2e/campaign_invariants.hpp"
#include "e2e/campaign_policy.hpp"
#include "e2e/game_driver.hpp"
#include "platform/store.hpp"

namespace campaign {

struct outcome {
  int weeks_checked = 0;   // banners at which the invariants were checked
  int battles = 0;         // battles set up (the sequencer's board shown)
  int scenes = 0;          // story scenes begun
  int staff_screens = 0;   // screens of staff development opened from the phase-five menu
  bool stuck = false;
  std::string failure;     // the first faults found, or why it stuck
};

class campaign_run {
 public:
  // The week's banner is met where it saves: phase_ready_1's save of the
  // mining phase with a new week number, the banner up and its pause started.
  campaign_run(drive::game_driver& d, std::uint64_t policy_seed) : d_(d), p_(policy_seed) {
    observer_before_ = platform::local_store::write_observer;
    platform::local_store::write_observer = [this](const std::string& path) {
      if (observer_before_) observer_before_(path);
      const game_root& g = r();
      if (g.phase_num == 1 && g.week_num != checked_week_) {
        checked_week_ = g.week_num;
        check_banner();
      }
    };
  }
  ~campaign_run() { platform::local_store::write_observer = observer_before_; }
  campaign_run(const campaign_run&) = delete;
  campaign_run& operator=(const campaign_run&) = delete;

  // The steps without progress of week or phase after which the game is stuck.
  int stuck_after = 3000;

  // START, the intro's three pages and the loading pause: week 1's banner.
  void start_new_game() {
    d_.to_title();
    d_.touch("start_btn_mc0");
    for (int i = 0; i < 3; ++i) d_.tap(30, 30);
    d_.wait(4000);
  }

  // Plays until week `last_week`'s banner has been checked, or `done` holds
  // (tested after every step); false when it stopped on a fault.
  bool play_to_week(double last_week, const std::function<bool()>& done = {}) {
    for (;;) {
      if (!watch()) return false;
      if (r().week_num >= last_week && checked_week_ == r().week_num) return true;
      if (done && done()) return true;
      recent_.push_back(p_.step(d_));
      if (trace_) std::fprintf(stderr, "w%g p%g c%g | %s\n", r().week_num, r().phase_num, r().phase_num_2, recent_.back().c_str());
      if (recent_.size() > 40) recent_.pop_front();
    }
  }

  // Forgets the week-over-week baseline (after a restart, which draws a new map).
  void new_baseline() { baseline_.reset(); }

  const outcome& result() const { return out_; }

 private:
  game_root& r() { return d_.root(); }

  bool fail(const std::string& why) {
    std::string story;
    for (const auto& s : recent_) story += "  " + s + "\n";
    out_.failure = "week " + num(r().week_num) + ", phase " + num(r().phase_num) + ", code " +
                   num(r().phase_num_2) + ": " + why + "\nlast steps:\n" + story + "shown:\n" + shown_nodes();
    return false;
  }

  // The shown nodes with their texts, one a line (nodes without a name left out).
  std::string shown_nodes() const {
    std::string t;
    for (const auto& n : d_.shown())
      if (!n.name.empty() && !n.name.starts_with("po[") && !n.name.starts_with("po_name_")) t += "  " + n.name + (n.text.empty() ? "" : " \"" + n.text + "\"") + "\n";
    return t;
  }

  // After each step: the banner's checks once a week, the story and battle
  // counts, and the progress watch.
  bool watch() {
    const game_root& g = r();
    if (!banner_faults_.empty()) return fail(banner_faults_);
    if (const faults f = battle_faults(g); !f.empty()) {
      std::string all = "in the battle:";
      for (const auto& s : f) all += "\n  " + s;
      return fail(all);
    }
    if (g.phase_num == 4 && g.phase_num_2 == 431 && last_code_ != 431) ++out_.battles;
    if (g.phase_num == 5 && g.phase_num_2 > 500 && g.phase_num_2 != last_code_) ++out_.staff_screens;
    last_code_ = g.phase_num_2;
    const bool story_up = g.child_by_name("sp_story") != nullptr;
    if (story_up && !story_up_) ++out_.scenes;
    story_up_ = story_up;

    const auto key = std::make_pair(g.week_num, g.phase_num);
    if (key != progress_) {
      progress_ = key;
      since_progress_ = 0;
    } else if (++since_progress_ > stuck_after) {
      out_.stuck = true;
      return fail("no progress of week or phase in " + std::to_string(stuck_after) + " steps");
    }
    return true;
  }

  // The week start has just run and its banner shows: every invariant holds,
  // and the stage has not grown since the last banner. What fails is kept
  // for the step's end.
  void check_banner() {
    const game_root& g = r();
    faults f = state_faults(g);
    const census c = take_census(g);
    check_clock(g, c, f);
    if (baseline_ && !(*baseline_ == c))
      f.push_back("the stage changed since week " + num(g.week_num - 1) + "'s banner: " + baseline_->describe() +
                  " then, " + c.describe() + " now" + c.changes_since(*baseline_));
    baseline_ = c;
    ++out_.weeks_checked;
    if (f.empty()) return;
    banner_faults_ = "at the week's banner:";
    for (const auto& s : f) banner_faults_ += "\n  " + s;
  }

  drive::game_driver& d_;
  policy p_;
  outcome out_;
  std::deque<std::string> recent_;
  std::optional<census> baseline_;
  double checked_week_ = -1, last_code_ = -1;
  bool story_up_ = false;
  // CAMPAIGN_TRACE=1 prints every step (for looking into a campaign by hand).
  bool trace_ = std::getenv("CAMPAIGN_TRACE") != nullptr;
  std::string banner_faults_;
  std::function<void(const std::string&)> observer_before_;
  std::pair<double, double> progress_{-1, -1};
  int since_progress_ = 0;
};

}  // namespace campaign
