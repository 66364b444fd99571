#pragma once
// The thread that writes a store's flushes, so that the game's thread never
// waits for the disk. It holds at most one write pending: a newer one handed
// before the thread has taken the pending one replaces it, and the replaced
// one never lands. Writes land in the order they were handed, each whole;
// each write's outcome goes back to the game's thread through `post`.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace platform {

class store_writer {
 public:
  // Runs a function on the game's thread at its next turn (called from the writer's thread).
  using poster = std::function<void(std::function<void()>)>;
  // Puts the bytes on disk; true when they are there.
  using write_fn = std::function<bool(const std::string& bytes)>;

  explicit store_writer(poster post);
  // Finishes what is pending, then ends the thread.
  ~store_writer();
  store_writer(const store_writer&) = delete;
  store_writer& operator=(const store_writer&) = delete;

  // Copies `bytes` and hands them to the thread, to be written by `write`;
  // `done` gets the outcome on the game's thread (a write replaced before it
  // started is never told). False when no thread could be started: nothing
  // was handed and the caller writes itself.
  bool hand(std::string_view bytes, write_fn write, std::function<void(bool)> done);
  // Waits until nothing is pending or being written. True when the last
  // write landed (or none was ever made).
  bool wait();

 private:
  struct job {
    std::uint64_t number = 0;
    std::string bytes;
    write_fn write;
    std::function<void(bool)> done;
  };
  void run();

  poster post_;
  std::mutex lock_;
  std::condition_variable work_, idle_;
  job pending_;
  bool has_pending_ = false, busy_ = false, stop_ = false, last_ok_ = true;
  std::uint64_t handed_ = 0;
  std::string spare_;  // the buffer of the last write, for the next one's bytes
  bool report_ = false;
  std::thread thread_;
};

// A 64-bit digest of a save's bytes (FNV-1a), as the writer reports them.
std::uint64_t bytes_digest(std::string_view bytes);

}  // namespace platform
