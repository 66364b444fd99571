#pragma once
// What a typed staff name may be: one line of valid characters, at most 16
// of them besides the "★" that a position puts before a name.
#include <cstddef>
#include <string>

namespace staff_names {

inline constexpr std::size_t longest = 16;

// The input box's length for an offered name (one more for a leading "★").
int max_chars_for(const std::string& offered);

// The name stored for a typed text: control characters, line breaks and
// invalid bytes dropped, cut to 16 characters after a leading "★"; an empty
// or blank text keeps `kept`.
std::string stored_name(const std::string& typed, const std::string& kept);

}  // namespace staff_names
