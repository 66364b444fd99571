#include "platform/store_writer.hpp"

#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace platform {

std::uint64_t bytes_digest(std::string_view bytes) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (const unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  return h;
}

// For the kill test: with QUELLMAR_REPORT_SAVES set, every save handed goes
// to the standard output before the thread can take it ("save-handed <number>
// <digest> <number of the pending save it replaced, 0 if none>").
store_writer::store_writer(poster post) : post_(std::move(post)), report_(std::getenv("QUELLMAR_REPORT_SAVES")) {}

store_writer::~store_writer() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stop_ = true;
  }
  work_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool store_writer::hand(std::string_view bytes, write_fn write, std::function<void(bool)> done) {
  std::lock_guard<std::mutex> hold(lock_);
  if (!thread_.joinable()) {
    try {
      thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
      return false;
    }
  }
  // The bytes go into the buffer of the save they replace, or of the last
  // one written: no allocation while the save's size holds.
  const std::uint64_t replaced = has_pending_ ? pending_.number : 0;
  std::string buffer = has_pending_ ? std::move(pending_.bytes) : std::move(spare_);
  buffer.assign(bytes);
  pending_ = job{++handed_, std::move(buffer), std::move(write), std::move(done)};
  if (report_) {
    std::printf("save-handed %llu %016llx %llu\n", static_cast<unsigned long long>(pending_.number),
                static_cast<unsigned long long>(bytes_digest(pending_.bytes)),
                static_cast<unsigned long long>(replaced));
    std::fflush(stdout);
  }
  has_pending_ = true;
  work_.notify_one();
  return true;
}

bool store_writer::wait() {
  std::unique_lock<std::mutex> hold(lock_);
  idle_.wait(hold, [this] { return !has_pending_ && !busy_; });
  return last_ok_;
}

void store_writer::run() {
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    work_.wait(hold, [this] { return has_pending_ || stop_; });
    if (!has_pending_) return;  // asked to stop, and nothing is left to write
    job j = std::move(pending_);
    pending_ = job{};
    has_pending_ = false;
    busy_ = true;
    hold.unlock();
    const bool ok = j.write(j.bytes);
    if (j.done) post_([done = std::move(j.done), ok] { done(ok); });
    j.write = nullptr;
    hold.lock();
    if (spare_.capacity() < j.bytes.capacity()) spare_ = std::move(j.bytes);
    busy_ = false;
    last_ok_ = ok;
    idle_.notify_all();
  }
}

}  // namespace platform
