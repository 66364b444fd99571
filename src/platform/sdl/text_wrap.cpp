#include "platform/sdl/text_wrap.hpp"

#include <algorithm>

namespace platform::sdl {

std::u32string utf8_to_u32(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp = 0xFFFD;
    std::size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 0x6) {
      len = 2;
    } else if ((c >> 4) == 0xE) {
      len = 3;
    } else if ((c >> 3) == 0x1E) {
      len = 4;
    }
    if (len > 1) {
      if (i + len > s.size()) {
        len = 1;
      } else {
        char32_t v = c & (0x7F >> len);
        bool ok = true;
        for (std::size_t k = 1; k < len; ++k) {
          const unsigned char d = static_cast<unsigned char>(s[i + k]);
          if ((d & 0xC0) != 0x80) {
            ok = false;
            break;
          }
          v = (v << 6) | (d & 0x3F);
        }
        if (ok && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) cp = v; else len = 1;
      }
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

std::string u32_to_utf8(std::u32string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool breaks_between_characters(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) ||    // radicals, CJK punctuation, kana, ideographs
         (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
         (c >= 0xFE30 && c <= 0xFE4F) ||    // compatibility forms
         (c >= 0xFF00 && c <= 0xFFEF) ||    // full-width and half-width forms
         (c >= 0x20000 && c <= 0x3FFFF);    // supplementary ideographs
}

namespace {

// The kinsoku table.
constexpr std::u32string_view closing =
    U"、。，．」』）！？ー"      // the marks every line start avoids
    U"〕】〉》〙〗”’｝］｠"      // other closing brackets and quotes
    U"・：；ゝゞヽヾ々〻"        // middle dot, colons, iteration marks
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"  // small kana
    U"‥…～〜"
    U")]},.!?:;%";               // Latin closing marks after CJK text
constexpr std::u32string_view opening =
    U"「『（"                    // the marks every line end avoids
    U"〔【〈《〘〖“‘｛［｟"
    U"([{";

bool is_space(char32_t c) { return c == U' ' || c == U'\t'; }
bool is_line_break(char32_t c) { return c == U'\n' || c == U'\r'; }

}  // namespace

bool never_starts_line(char32_t c) { return closing.find(c) != std::u32string_view::npos; }
bool never_ends_line(char32_t c) { return opening.find(c) != std::u32string_view::npos; }

bool may_break_between(char32_t before, char32_t after) {
  if (!breaks_between_characters(before) && !breaks_between_characters(after)) return false;
  return !never_starts_line(after) && !never_ends_line(before);
}

std::vector<std::u32string> wrap_text(std::u32string_view text, double max_width,
                                      const std::function<double(std::u32string_view)>& line_width) {
  std::vector<std::u32string> lines;
  // Paragraphs at hard breaks ("\r\n" counts once).
  std::vector<std::u32string_view> paragraphs;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!is_line_break(text[i])) continue;
    paragraphs.push_back(text.substr(start, i - start));
    if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
    start = i + 1;
  }
  paragraphs.push_back(text.substr(start));

  for (auto para : paragraphs) {
    if (max_width <= 0) {
      lines.emplace_back(para);
      continue;
    }
    std::size_t pos = 0;
    for (;;) {
      std::size_t line_start = pos;
      std::size_t last_break = std::u32string_view::npos;  // the line may end before this index
      std::size_t i = line_start;
      bool done = false;
      for (; i < para.size(); ++i) {
        const char32_t c = para[i];
        if (is_space(c)) {
          last_break = i;  // spaces at the end of a line are not drawn: they never overflow it
          continue;
        }
        if (i > line_start && !is_space(para[i - 1]) && may_break_between(para[i - 1], c)) last_break = i;
        // The line as drawn up to this character: ending earlier, it is no wider.
        if (i > line_start && line_width(para.substr(line_start, i + 1 - line_start)) > max_width) break;
      }
      if (i >= para.size()) {
        done = true;
      }
      std::size_t end;
      if (done) {
        end = para.size();
      } else if (last_break != std::u32string_view::npos && last_break > line_start) {
        end = last_break;
      } else {
        end = i;  // no place to break: cut the word
      }
      std::u32string line(para.substr(line_start, end - line_start));
      while (!line.empty() && is_space(line.back())) line.pop_back();
      lines.push_back(std::move(line));
      if (done) break;
      pos = end;
      while (pos < para.size() && is_space(para[pos])) ++pos;
      if (pos >= para.size()) break;
    }
  }
  return lines;
}

}  // namespace platform::sdl
