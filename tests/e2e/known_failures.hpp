#pragma once
// The texts the screen checks still find, each being mended where its screen
// is laid out: named in one place, tests/e2e/known_failures.txt, so that the
// checks run on every screen and pass. Take a line out as soon as its screen
// is mended.
#include <string>
#include <vector>

#include "e2e/contrast.hpp"
#include "e2e/text_fit.hpp"

namespace e2e {

// A field by the last name of its path ("[]" for any index, a closing "*" for
// any ending) and, when not empty, a part of the text it showed or was
// measured with.
struct known_case {
  std::string field;
  std::string text;
  std::string why;  // where it is being mended
};

// Texts that do not fit their boxes, at the values shown or at the longest
// value of their kind.
const std::vector<known_case>& known_overflows_being_mended();
// Texts that do not stand out from what lies under them.
const std::vector<known_case>& known_faint_texts_being_mended();

// The findings that no known case names.
std::vector<text_fit::overflow> unknown(const std::vector<text_fit::overflow>& found);
std::vector<contrast::faint_text> unknown(const std::vector<contrast::faint_text>& found);

}  // namespace e2e
