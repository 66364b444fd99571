// Fonts: each language's format family gives a face that has every character
// of that language's text and draws it; Japanese and Traditional Chinese get
// their own faces; characters a face lacks still draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/sdl/fonts.hpp"

using namespace platform::sdl;

namespace {

font_library& fonts() {
  static font_library lib;
  return lib;
}

int ink(const text_block& b) {
  return static_cast<int>(std::count_if(b.alpha.begin(), b.alpha.end(), [](std::uint8_t a) { return a > 128; }));
}

}  // namespace

TEST(Fonts, EachLanguagesFormatFaceHasEveryCharacterOfItsTextAndDrawsIt) {
  struct row {
    const char* lang;
    const char* family;  // the family the game's formats carry in that language
    const char* sample;
    const char* face_mark;  // what the chosen face's name shows
  };
  const row rows[] = {
      {"en", "Arial", "The devil army takes 100 cities! Week 12: DP +3, DC 3,000 (tax 15%).", ""},
      {"ja", "MS PMincho",
       "魔王軍は東京を攻略した。兵力が２千人増え、支配度は５０％に。「スタート」を押してください！ゴーレム・ドラゴン",
       "JP"},
      {"zh-TW", "MingLiU", "魔王軍攻下了臺北，獲得三千金幣。請按「開始」！龍族與惡魔的戰爭，這裡發生過。", "TC"},
  };
  for (const auto& r : rows) {
    text_style st{r.family, r.lang, true, 24};
    char32_t missing = 0;
    EXPECT_TRUE(fonts().face_provides(st, r.sample, &missing))
        << r.lang << ": the face " << fonts().opened_family(st) << " lacks U+" << std::hex
        << static_cast<unsigned>(missing);
    const std::string family = fonts().opened_family(st);
    EXPECT_NE(family.find(r.face_mark), std::string::npos) << r.lang << " got " << family;
    if (std::string(r.lang) == "en") {
      EXPECT_EQ(family.find("CJK"), std::string::npos) << family;
    }
    const text_block b = fonts().render(r.sample, st, 0, 0, text_align::left);
    EXPECT_EQ(b.line_count, 1);
    EXPECT_GT(b.width, 400) << r.lang;
    EXPECT_GT(ink(b), 2000) << r.lang;
  }
  // Japanese and Chinese share code points but not glyph shapes: never one face for both.
  const auto& ja = fonts().choose("MS PMincho", true, "ja");
  const auto& zh = fonts().choose("MingLiU", true, "zh-TW");
  EXPECT_TRUE(ja.file != zh.file || ja.index != zh.index);
}

TEST(Fonts, ANameTheLanguageCannotUseFallsBackToAFaceThatWritesIt) {
  // A Latin family asked for Japanese text still gets a face with kana and kanji.
  text_style st{"Arial", "ja", true, 20};
  EXPECT_TRUE(fonts().face_provides(st, "ひらがなカタカナ漢字"));
  // A family that is not installed at all gives the language's face.
  text_style none{"No Such Face 123", "en", false, 20};
  EXPECT_TRUE(fonts().face_provides(none, "Quellmar"));
}

TEST(Fonts, BoldIsBolderThanRegular) {
  const text_block regular = fonts().render("MMMM", text_style{"Arial", "en", false, 30}, 0, 0, text_align::left);
  const text_block bold = fonts().render("MMMM", text_style{"Arial", "en", true, 30}, 0, 0, text_align::left);
  EXPECT_GT(ink(bold), ink(regular) * 11 / 10);
}

TEST(Fonts, CharactersTheFaceLacksComeFromAnotherFace) {
  text_style st{"Arial", "en", true, 24};
  // Marks the labels of buttons use, and kana in an English game.
  for (const char* s : {"\u2605\u2605\u2605", "\u25B6", "\u25C0", "\u30B9\u30BF\u30FC\u30C8"}) {
    const text_block b = fonts().render(s, st, 0, 0, text_align::left);
    EXPECT_GT(ink(b), 40) << s;
  }
}

TEST(Fonts, WrappedTextStaysWithinItsWidthAndLinesFollowTheLineHeight) {
  text_style st{"MS PMincho", "ja", true, 20};
  const std::string text = "魔王軍は東京を攻略した。兵力が二千人増えた！次の都市へ向かえ。";
  const text_block b = fonts().render(text, st, 200, 200, text_align::left);
  EXPECT_GE(b.line_count, 3);
  EXPECT_LE(b.left + b.width, 204);
  int lh = 0, asc = 0;
  fonts().line_metrics(st, lh, asc);
  EXPECT_EQ(b.line_height, lh);
  EXPECT_GE(lh, 20);
  EXPECT_LE(lh, 30);  // CJK faces are set tighter than their own very tall line boxes
  const text_block two = fonts().render("first\nsecond", text_style{"Arial", "en", true, 20}, 0, 0, text_align::left);
  EXPECT_EQ(two.line_count, 2);
}
