// Line breaking: Latin text at spaces, Japanese and Chinese between
// characters with the kinsoku rule, hard breaks, and words cut only when they
// must be.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/text_wrap.hpp"

using namespace platform::sdl;

namespace {

// Every character one unit wide, so a width counts characters.
std::vector<std::string> wrap(const std::string& text, double width) {
  std::vector<std::string> out;
  const auto count = [](std::u32string_view s) { return static_cast<double>(s.size()); };
  for (const auto& l : wrap_text(utf8_to_u32(text), width, count)) out.push_back(u32_to_utf8(l));
  return out;
}

}  // namespace

TEST(LineBreaking, KinsokuKeepsMarksOffTheWrongEndOfALine) {
  struct row {
    const char* text;
    double width;
    std::vector<std::string> lines;
  };
  const row rows[] = {
      // A comma may not start a line: the character before it comes down too.
      {"あいうえお、かきくけこ", 5, {"あいうえ", "お、かきく", "けこ"}},
      {"あいうえお。かきく", 5, {"あいうえ", "お。かきく"}},
      // Closing brackets and quotes stay with what they close.
      {"「あいう」です", 4, {"「あい", "う」です"}},
      {"あいう『えお』か", 4, {"あいう", "『えお』", "か"}},
      // An opening bracket may not end a line.
      {"あいう「えお」", 4, {"あいう", "「えお」"}},
      {"あいう（えお）", 4, {"あいう", "（えお）"}},
      // The long-vowel mark never starts a line.
      {"コーヒーとケーキ", 2, {"コー", "ヒー", "と", "ケー", "キ"}},
      // Exclamation and question marks stay at the end.
      {"たすけて！だれか？", 4, {"たすけ", "て！だれ", "か？"}},
      // Chinese: the full-width comma, stop and ideographic full stop.
      {"我們的城市，被攻擊了。", 5, {"我們的城", "市，被攻擊", "了。"}},
      {"城市．堅固", 2, {"城", "市．", "堅固"}},
      // Numbers and Latin words inside CJK text keep together.
      {"DPが100増えた！", 6, {"DPが100", "増えた！"}},
      // Text that fits is left alone.
      {"魔王軍", 3, {"魔王軍"}},
  };
  for (const auto& r : rows) EXPECT_EQ(wrap(r.text, r.width), r.lines) << r.text << " in " << r.width;
}

TEST(LineBreaking, TheRuleTableHoldsTheMarks) {
  for (char32_t c : std::u32string(U"、。，．」』）！？ー")) {
    EXPECT_TRUE(never_starts_line(c)) << static_cast<unsigned>(c);
    EXPECT_FALSE(may_break_between(U'あ', c)) << static_cast<unsigned>(c);
  }
  for (char32_t c : std::u32string(U"「『（")) {
    EXPECT_TRUE(never_ends_line(c)) << static_cast<unsigned>(c);
    EXPECT_FALSE(may_break_between(c, U'あ')) << static_cast<unsigned>(c);
  }
  EXPECT_TRUE(may_break_between(U'あ', U'い'));
  EXPECT_TRUE(may_break_between(U'市', U'被'));
  EXPECT_FALSE(may_break_between(U'a', U'b'));  // Latin words break at spaces only
}

TEST(LineBreaking, LatinTextBreaksAtSpacesAndCutsOnlyAWordTooLongForALine) {
  struct row {
    const char* text;
    double width;
    std::vector<std::string> lines;
  };
  const row rows[] = {
      {"the quick brown fox", 10, {"the quick", "brown fox"}},
      {"the quick brown fox", 9, {"the quick", "brown fox"}},
      {"the   quick", 5, {"the", "quick"}},  // spaces at a break go
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"go abcdefghij", 4, {"go", "abcd", "efgh", "ij"}},
      {"a b", 0, {"a b"}},  // no width: no wrapping
  };
  for (const auto& r : rows) EXPECT_EQ(wrap(r.text, r.width), r.lines) << r.text << " in " << r.width;
}

TEST(LineBreaking, LineBreaksAlwaysBreak) {
  EXPECT_EQ(wrap("ab\ncd", 0), (std::vector<std::string>{"ab", "cd"}));
  EXPECT_EQ(wrap("ab\r\ncd\ref", 0), (std::vector<std::string>{"ab", "cd", "ef"}));
  EXPECT_EQ(wrap("\n\n", 10), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(wrap("あいうえお\nか", 3), (std::vector<std::string>{"あいう", "えお", "か"}));
}

TEST(LineBreaking, NarrowerThanOneCharacterStillShowsEveryCharacter) {
  EXPECT_EQ(wrap("あいう", 0.5), (std::vector<std::string>{"あ", "い", "う"}));
  EXPECT_EQ(wrap("ab", 0.5), (std::vector<std::string>{"a", "b"}));
}

TEST(LineBreaking, Utf8RoundTripsAndBadBytesBecomeReplacementCharacters) {
  const std::string text = "Qu\xC3\xA9 魔王 🜲";
  EXPECT_EQ(u32_to_utf8(utf8_to_u32(text)), text);
  EXPECT_EQ(utf8_to_u32("a\xFF" "b"), (std::u32string{U'a', 0xFFFD, U'b'}));
  EXPECT_EQ(utf8_to_u32("\xE3\x81"), (std::u32string{0xFFFD, 0xFFFD}));  // cut short
}
