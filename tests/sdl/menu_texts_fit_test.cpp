// The system menu's texts, measured with the fonts the game draws them with.
#include <gtest/gtest.h>

#include <string>

#include "core/web_addresses.hpp"
#include "flow/help_pages.hpp"
#include "platform/sdl/fonts.hpp"
#include "support/game_fixture.hpp"

namespace {

// The language comes from the caller and joins the format's font, weight and size; a fractional
// size is cut, so 24.5 would be measured as 24.
platform::sdl::text_style style_of(const platform::text_format& f, const std::string& lang) {
  return platform::sdl::text_style{f.font, lang, f.bold, static_cast<int>(f.size)};
}

}  // namespace

TEST(MenuTextsFit, EveryHelpEntryTakesAtMostTwoLinesAndEveryBoxTextStandsAboveItsButtons) {
  platform::sdl::font_library fonts;
  for (const char* lang : {"en", "ja", "zh-TW"}) {
    SCOPED_TRACE(lang);
    test_support::game_fixture g(lang);
    g.start_and_load();
    const auto& r = *g.root;
    // A failed ASSERT ends the whole test, so the languages after this one go unmeasured; a failed
    // EXPECT lets the rest run.
    ASSERT_TRUE(r.texts_ready);

    // A help line is 750 wide and the next one stands 65 below it.
    const auto entries = help_entries(r);
    // Guards the indexing below, which reads entries 1 to 29 and leaves the first and last of the
    // 31 unmeasured.
    ASSERT_EQ(entries.size(), 31u);
    for (std::size_t k = 1; k <= 29; ++k) {
      const auto block = fonts.render(entries[k], style_of(r.textfo24_whi, lang), 750, 750,
                                      platform::sdl::text_align::left);
      // A block of no lines would meet both upper limits below.
      EXPECT_GE(block.line_count, 1) << k;
      EXPECT_LE(block.line_count, 2) << "entry " << k << ": " << entries[k];
      // For two lines, a line height of 32 gives 64 and passes, while 33 gives 66 and fails.
      EXPECT_LE(block.line_count * block.line_height, 65) << k;
    }

    // The boxes' texts wrap 20 narrower than their box and end above OK and Cancel (10 + 32 from its bottom).
    struct box_text {
      const char* what;
      std::string text;
      // Refers into the fixture's root, so the table must not outlive `g`.
      const platform::text_format& format;
      double box_width, box_height;
    };
    const box_text boxes[] = {
        {"restart", r.text_restart, r.textfo30_bla, 600, 240},
        {"second question", r.text_ok_not, r.textfo30_bla, 600, 240},
        {"exchange question", r.text_ok_not, r.textfo30_bla, 660, 310},
        {"exchange done", r.text_exchange_ok, r.textfo30_bla, 660, 310},
        {"1 DP lacking", r.text_need_1_dp, r.textfo30_bla, 660, 310},
        {"10 DP lacking", r.text_need_10_dp, r.textfo30_bla, 660, 310},
        {"website", r.text_discuss_website + "\n\n" + maker_page_url, r.textfo24_bla, 660, 310},
    };
    for (const auto& b : boxes) {
      const auto block = fonts.render(b.text, style_of(b.format, lang), b.box_width - 20, b.box_width - 20,
                                      platform::sdl::text_align::left);
      EXPECT_LE(block.widest_line, b.box_width - 20) << b.what;
      // The text starts 10 below the box's top: a 240 box leaves 198 - 10 = 188 for its lines, a
      // 310 box 268 - 10 = 258.
      EXPECT_LE(10 + block.line_count * block.line_height, b.box_height - 10 - 32) << b.what;
    }
  }
}
