#include <gtest/gtest.h>

#include "platform/display.hpp"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // A handler that throws fails its test in every build: a release build's
  // default, which catches it, would hide the fault. A test of the catching
  // mode sets it for itself.
  platform::set_handler_failures_caught(false);
  return RUN_ALL_TESTS();
}
