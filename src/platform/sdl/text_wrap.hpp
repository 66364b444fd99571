#pragma once
// Line breaking for text fields: hard breaks at "\n" (and "\r"), soft breaks
// at spaces in Latin text and between characters in Japanese and Chinese,
// where the kinsoku rule keeps closing marks off the start of a line and
// opening marks off its end.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::sdl {

std::u32string utf8_to_u32(std::string_view s);
std::string u32_to_utf8(std::u32string_view s);

// Ideographs, kana, CJK punctuation and full-width forms: text that breaks between characters.
bool breaks_between_characters(char32_t c);
// Closing marks, small kana and the long-vowel mark: never the first character of a line.
bool never_starts_line(char32_t c);
// Opening brackets and quotes: never the last character of a line.
bool never_ends_line(char32_t c);
// Whether a line may end between `before` and `after` (neither a space nor a line break).
bool may_break_between(char32_t before, char32_t after);

// Splits text into lines no wider than max_width, where line_width gives the
// width a run of characters of one line takes as it is drawn (kerning and
// fractional advances included, so not the sum of each character's own
// advance). A max_width of 0 or less breaks only at line breaks. Spaces at a
// soft break are dropped; a word longer than a line is cut where it must.
std::vector<std::u32string> wrap_text(std::u32string_view text, double max_width,
                                      const std::function<double(std::u32string_view)>& line_width);

}  // namespace platform::sdl
