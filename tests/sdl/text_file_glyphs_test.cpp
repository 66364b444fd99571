#include <gtest/gtest.h>

#include <filesystem>

#include "economy/report_form.hpp"
#include "platform/sdl/fonts.hpp"
#include "text/text_file_check.hpp"

// Every character of each shipped text file is provided by the face its language's formats choose.
TEST(TextFileGlyphs, TheFontOfEachLanguageProvidesEveryCharacterOfItsFile) {
  struct row { const char* lang; const char* family; };
  const row rows[] = {{"en", "Arial"}, {"ja", "MS PMincho"}, {"zh-TW", "MingLiU"}};
  platform::sdl::font_library fonts;
  {
    // The check can fail: the Latin face has no kanji.
    platform::sdl::text_style latin;
    latin.family = "Arial";
    latin.lang = "en";
    EXPECT_FALSE(fonts.face_provides(latin, "\u9b54\u738b"));
  }
  for (const auto& r : rows) {
    const std::string file =
        std::string(QUELLMAR_SOURCE_DATA_DIR) + "/text/" + r.lang + "/quellmar_" + r.lang + ".xml";
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    platform::sdl::text_style style;
    style.family = r.family;
    style.lang = r.lang;
    style.bold = true;
    style.pixel_size = 24;
    for (const auto& [key, text] : read_text_units(file)) {
      char32_t missing = 0;
      EXPECT_TRUE(fonts.face_provides(style, text, &missing))
          << r.lang << " " << key << " has U+" << std::hex << static_cast<unsigned>(missing)
          << ", which the face lacks";
    }
  }
}

// The reports write their values around an arrow that no text file holds:
// every language's face draws it, in both of its forms, and the marks the
// code writes.
TEST(TextFileGlyphs, TheFaceOfEachLanguageDrawsTheArrowOfTheReportsAndTheMarksOfTheCode) {
  struct row { const char* lang; const char* family; };
  const row rows[] = {{"en", "Arial"}, {"ja", "MS PMincho"}, {"zh-TW", "MingLiU"}};
  platform::sdl::font_library fonts;
  for (const auto& r : rows) {
    platform::sdl::text_style style;
    style.family = r.family;
    style.lang = r.lang;
    style.bold = true;
    style.pixel_size = 24;
    // Beside them the marks the code writes itself: the help's bullet, the
    // add-page and "not discovered" marks, a missing recipe and the rates.
    for (const std::string& text : {report_before_after(12, 15), research_before_after(7, 9),
                                    std::string("\u25cf+?-%")}) {
      char32_t missing = 0;
      EXPECT_TRUE(fonts.face_provides(style, text, &missing))
          << r.lang << " lacks U+" << std::hex << static_cast<unsigned>(missing) << " of \"" << text << "\"";
    }
  }
}

// The star before a holder's name: drawn in every language, from another
// installed face where the language's own lacks it (Liberation Sans does).
TEST(TextFileGlyphs, EveryLanguageDrawsTheStarOfAHoldersName) {
  struct row { const char* lang; const char* family; };
  const row rows[] = {{"en", "Arial"}, {"ja", "MS PMincho"}, {"zh-TW", "MingLiU"}};
  platform::sdl::font_library fonts;
  auto ink = [](const platform::sdl::text_block& b) {
    int n = 0;
    for (std::uint8_t a : b.alpha) n += a > 128;
    return n;
  };
  for (const auto& r : rows) {
    platform::sdl::text_style style{r.family, r.lang, true, 24};
    const auto star = fonts.render("\u2605", style, 0, 0, platform::sdl::text_align::left);
    const auto name = fonts.render("Grunt", style, 0, 0, platform::sdl::text_align::left);
    const auto held = fonts.render("\u2605Grunt", style, 0, 0, platform::sdl::text_align::left);
    EXPECT_GT(ink(star), 40) << r.lang;
    EXPECT_GT(ink(held), ink(name) + 40) << r.lang;
  }
}
