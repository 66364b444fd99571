/*
 * Cleans, counts and cuts UTF-8 text. Only clean_line decodes and validates; the others just tell
 * continuation bytes from the rest, so they need valid text, such as clean_line returns.
 */
#include "platform/utf8.hpp"

namespace platform::utf8 {

namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the valid sequence at s[i] and its code point, or 0 when the bytes there are no valid sequence.
std::size_t sequence_at(std::string_view s, std::size_t i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t len;
    char32_t min;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        // The lead byte gives the length and the top bits; each later byte adds six. E2 82 AC
        // starts at 0x2, becomes 0x82, then 0x20AC.
        len = 2, min = 0x80, cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, min = 0x800, cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, min = 0x10000, cp = b0 & 0x07;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if (!continuation(b)) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Lead bytes alone do not rule these out: E0 80 AF decodes to 0x2F, below the minimum 0x800,
    // and ED A0 80 to the surrogate 0xD800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

bool kept(char32_t cp) { return cp >= 0x20 && !(cp >= 0x7F && cp <= 0x9F) && cp != 0x2028 && cp != 0x2029; }

}  // namespace

std::string clean_line(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        const std::size_t len = sequence_at(s, i, cp);
        if (len == 0) {
            ++i;  // one invalid byte dropped; the next may start a valid sequence
            continue;
        }
        if (kept(cp)) out.append(s.substr(i, len));
        i += len;
    }
    return out;
}

std::size_t code_points(std::string_view s) {
    std::size_t n = 0;
    for (char c : s) n += continuation(static_cast<unsigned char>(c)) ? 0 : 1;
    return n;
}

std::string first_code_points(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t seen = 0; i < s.size(); ++i) {
        if (continuation(static_cast<unsigned char>(s[i]))) continue;
        // Stopping only at the start of the next code point keeps the last one whole: for 61 C3 A9
        // 62 and n = 2 the cut falls at byte 3.
        if (seen == n) break;
        ++seen;
    }
    return std::string(s.substr(0, i));
}

void drop_last(std::string& s) {
    if (s.empty()) return;
    // Steps back from the last byte to its lead byte: 61 C3 A9 is cut at index 1, leaving 61.
    std::size_t i = s.size() - 1;
    while (i > 0 && continuation(static_cast<unsigned char>(s[i]))) --i;
    s.erase(i);
}

}  // namespace platform::utf8
