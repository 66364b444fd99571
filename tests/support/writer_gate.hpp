#pragma once
// Holds the store's writer thread at the start of each write until the test
// opens the gate, so that a test knows which write is under way and which is
// pending, without timing. Installed as local_store::before_write for the
// gate's lifetime.
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/store.hpp"

namespace test_support {

class writer_gate {
 public:
  // Outlives every write that may pass it: declare it before the store.
  explicit writer_gate(bool open = false) : open_(open) {
    platform::local_store::before_write = [this] { pass(); };
  }
  ~writer_gate() {
    open();
    platform::local_store::before_write = nullptr;
    if (opener_.joinable()) opener_.join();
  }
  // Waits until `n` writes have reached the gate.
  void wait_for(int n) {
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [&] { return reached_ >= n; });
  }
  void open() {
    std::lock_guard<std::mutex> hold(lock_);
    open_ = true;
    changed_.notify_all();
  }
  void close() {
    std::lock_guard<std::mutex> hold(lock_);
    open_ = false;
  }
  // Opens the gate from another thread once `n` writes have reached it, for
  // a test whose own thread is about to wait for the writer.
  void open_once_reached(int n) {
    opener_ = std::thread([this, n] {
      wait_for(n);
      open();
    });
  }
  int reached() {
    std::lock_guard<std::mutex> hold(lock_);
    return reached_;
  }

 private:
  void pass() {
    std::unique_lock<std::mutex> hold(lock_);
    ++reached_;
    changed_.notify_all();
    changed_.wait(hold, [&] { return open_; });
  }
  std::mutex lock_;
  std::condition_variable changed_;
  int reached_ = 0;
  bool open_ = false;
  std::thread opener_;
};

}  // namespace test_support
