#pragma once
// Included by the tests that save: every save that any test of the program
// writes is loaded back as the game would load it, and a save the game wrote
// but could not read again fails the test that wrote it.
#include <gtest/gtest.h>

#include <string>

#include "platform/store.hpp"
#include "save_test_support.hpp"

namespace save_test {

inline const bool every_save_loads_back = [] {
    platform::local_store::write_observer = [](const std::string& path) {
        const std::string why = why_save_does_not_load(path);
        if (!why.empty()) ADD_FAILURE() << "the save just written does not load back: " << why;
    };
    return true;
}();

}  // namespace save_test
