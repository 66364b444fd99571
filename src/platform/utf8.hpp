#pragma once
// Small UTF-8 helpers for typed text: one line of valid characters, counted
// and cut by code points, never by bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::utf8 {

// The text with every invalid byte sequence (stray continuation bytes,
// overlong forms, surrogates, code points above U+10FFFF, cut sequences),
// every control character (U+0000 to U+001F, U+007F to U+009F) and the line
// and paragraph separators U+2028 and U+2029 dropped.
std::string clean_line(std::string_view s);

// The number of code points of a valid UTF-8 text.
std::size_t code_points(std::string_view s);

// The first n code points of a valid UTF-8 text.
std::string first_code_points(std::string_view s, std::size_t n);

// Drops the last code point of a valid UTF-8 text (nothing when it is empty).
void drop_last(std::string& s);

}  // namespace platform::utf8
