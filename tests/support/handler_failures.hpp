#pragma once
// Whether handler failures are caught, set for one test and put back after
// it: a test that needs one mode sets it, whatever the build's default.
#include "platform/display.hpp"

namespace test_support {

class handler_failure_mode {
 public:
  explicit handler_failure_mode(bool caught) : before_(platform::handler_failures_caught()) {
    platform::set_handler_failures_caught(caught);
  }
  ~handler_failure_mode() { platform::set_handler_failures_caught(before_); }
  handler_failure_mode(const handler_failure_mode&) = delete;
  handler_failure_mode& operator=(const handler_failure_mode&) = delete;

 private:
  bool before_;
};

}  // namespace test_support
