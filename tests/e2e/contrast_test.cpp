// The contrast measure, on small screens of shapes and texts made for it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "e2e/contrast.hpp"
#include "platform/display.hpp"
#include "platform/null/null_backend.hpp"
#include "platform/runtime.hpp"
#include "platform/sdl/fonts.hpp"

namespace {

using namespace platform;

struct screen {
  null_backend be;
  runtime rt{be, runtime_options{}};
  std::shared_ptr<container> root = container::create("root");
  screen() { rt.set_root(root); }

  // A flat box of a colour, at an opacity.
  void box(const std::string& name, double x, double y, double w, double h, std::uint32_t colour, double alpha = 1) {
    auto s = shape::create(name);
    s->begin_fill(colour, alpha);
    s->draw_rect(0, 0, w, h);
    s->end_fill();
    s->set_position(x, y);
    root->add_child(s);
  }
  void text(const std::string& name, const std::string& t, double x, double y, double size, std::uint32_t colour,
            bool bold = true) {
    auto f = text_field::create(name);
    text_format fm;
    fm.size = size;
    fm.color = colour;
    fm.bold = bold;
    f->set_format(fm);
    f->set_size(300, size * 1.6);
    f->set_position(x, y);
    f->set_text(t);
    root->add_child(f);
  }
};

// The texts found faint, by name, with their ratios.
std::map<std::string, double> faint(contrast::meter& m, screen& s) {
  std::map<std::string, double> out;
  for (const auto& f : m.measure(s.rt)) out[f.path.substr(f.path.rfind('/') + 1)] = f.ratio;
  return out;
}

struct Contrast : ::testing::Test {
  sdl::font_library fonts;
  contrast::meter meter{fonts};
};

}  // namespace

TEST(ContrastRatio, FollowsTheRelativeLuminanceRule) {
  EXPECT_NEAR(contrast::ratio(0x000000, 0xFFFFFF), 21.0, 1e-9);
  EXPECT_NEAR(contrast::ratio(0x777777, 0xFFFFFF), 4.48, 0.01);
  EXPECT_NEAR(contrast::ratio(0xFF0000, 0xFFFFFF), 4.0, 0.01);
  EXPECT_NEAR(contrast::ratio(0x000000, 0x291819), 1.23, 0.01);
  EXPECT_DOUBLE_EQ(contrast::ratio(0x123456, 0x123456), 1.0);
}

TEST_F(Contrast, JudgesEachTextAgainstThePixelsUnderItsInkAndNamesTheFaintOnes) {
  screen s;
  s.box("dark_row", 0, 0, 800, 60, 0x291819);
  s.box("light_board", 0, 100, 800, 60, 0xECDCB4);
  s.text("black_on_dark", "Black Varden", 10, 10, 20, 0x000000);
  s.text("white_on_dark", "Black Varden", 400, 10, 20, 0xFFFFFF);
  s.text("red_on_light", "ATK", 10, 110, 20, 0xFF0000);
  s.text("black_on_light", "ATK", 400, 110, 20, 0x000000);
  const auto found = faint(meter, s);
  EXPECT_EQ(found.size(), 2u);
  ASSERT_TRUE(found.count("black_on_dark"));
  EXPECT_NEAR(found.at("black_on_dark"), 1.23, 0.05);
  ASSERT_TRUE(found.count("red_on_light"));
  EXPECT_NEAR(found.at("red_on_light"), 2.9, 0.15);
  EXPECT_EQ(meter.judged(), 4);
}

TEST_F(Contrast, LargeTextNeedsThreeToOneAndSmallTextFourAndAHalf) {
  screen s;
  s.box("board", 0, 0, 800, 480, 0x808080);
  // White on mid grey is about 3.9 : 1: enough at 24, and bold at 19, not at 18 bold nor 20 plain.
  s.text("large", "Troops", 10, 10, 24, 0xFFFFFF, false);
  s.text("large_bold", "Troops", 10, 60, 19, 0xFFFFFF, true);
  s.text("small_bold", "Troops", 10, 110, 18, 0xFFFFFF, true);
  s.text("small", "Troops", 10, 160, 20, 0xFFFFFF, false);
  const auto found = faint(meter, s);
  EXPECT_EQ(found.size(), 2u);
  EXPECT_TRUE(found.count("small_bold"));
  EXPECT_TRUE(found.count("small"));
}

TEST_F(Contrast, AVeilOverATextDimsItAndWhatLiesUnderAlikeAndIsJudgedUnlessItVeilsTheWholeScreen) {
  screen s;
  s.box("board", 0, 0, 800, 480, 0xECDCB4);
  s.text("under_row_veil", "Devil King", 10, 10, 20, 0x000000);
  s.text("hidden", "Devil King", 10, 200, 20, 0x000000);
  s.box("row_veil", 0, 0, 400, 40, 0x120808, 0.8);  // a dark cover over one row
  s.box("opaque", 0, 190, 400, 60, 0x5A0E14);       // covers the second text wholly
  auto found = faint(meter, s);
  EXPECT_EQ(found.size(), 1u);
  EXPECT_TRUE(found.count("under_row_veil"));
  EXPECT_EQ(meter.judged(), 1);  // the hidden text is not judged

  // A veil over the whole screen (a menu laid over it): what it veils is not in use.
  screen menu;
  menu.box("board", 0, 0, 800, 480, 0xECDCB4);
  menu.text("under_menu", "Devil King", 10, 10, 20, 0x000000);
  menu.box("menu_veil", 0, 0, 800, 480, 0x120808, 0.8);
  menu.text("menu_item", "Exchange", 300, 200, 24, 0xFFFFFF);
  EXPECT_TRUE(faint(meter, menu).empty());
  EXPECT_EQ(meter.judged(), 1);
}

TEST_F(Contrast, ATextIsJudgedAgainstATextBeneathItThatShowsThrough) {
  screen s;
  s.box("board", 0, 0, 800, 480, 0x1E0C0E);
  // A grey menu item shows through a translucent page, under the page's white text.
  s.text("menu_item", "MMMMMMMMMMMMMMM", 10, 10, 24, 0xFFFFFF);
  s.box("page", 0, 0, 800, 480, 0x1E0C0E, 0.1);
  s.text("page_text", "MMMMMMMMMMMMMMM", 10, 10, 24, 0xE0E0E0);
  const auto found = faint(meter, s);
  EXPECT_TRUE(found.count("page_text"));
}

TEST_F(Contrast, ATextUnderAnOpaqueBoxIsNotJudgedWhereTheBoxsOwnLineLiesOverIt) {
  screen s;
  s.box("board", 0, 0, 800, 480, 0xFDF8EA);
  // A row of the table, then a notice box over it with its own line over the row's text.
  s.text("under_notice", "Devil King  Black Varden", 10, 110, 20, 0x000000);
  s.text("beside_notice", "Devil King", 500, 110, 20, 0xFF9999);
  s.box("notice", 0, 100, 420, 80, 0x201012);
  s.text("notice_line", "What talent 9 does to the army", 10, 108, 24, 0xFFFFFF);
  const auto found = faint(meter, s);
  EXPECT_FALSE(found.count("under_notice"));
  EXPECT_TRUE(found.count("beside_notice"));  // what no box covers is judged still
  EXPECT_EQ(meter.judged(), 2);               // the notice's line and the text beside it
}

TEST_F(Contrast, ATextPartlyUnderAnOpaqueBannerIsJudgedOnTheInkThatStaysInView) {
  screen s;
  s.box("map", 0, 0, 800, 480, 0x765839);
  // A city name wholly under the banner, whose own title lies over the name's ink.
  s.text("hidden_name", "Mozambique", 300, 205, 24, 0xFFFFFF);
  // A faint name of which only the lower part is covered.
  s.text("faint_name", "Johannesburg", 10, 160, 24, 0x8A6A4A);
  // A name that reads well, half under the banner.
  s.text("clear_name", "Devil Castle", 500, 170, 24, 0xFFFFFF);
  s.box("banner", 0, 190, 800, 90, 0xECDCB4);
  s.text("banner_title", "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM", 0, 200, 24, 0x000000);
  const auto found = faint(meter, s);
  EXPECT_EQ(found.size(), 1u);
  EXPECT_TRUE(found.count("faint_name"));
  EXPECT_EQ(meter.judged(), 3);  // the hidden name is not judged
}

TEST_F(Contrast, ABlackTextUnderAThinVeilOverTheWholeScreenIsNotJudgedThoughItsInkHardlyChanges) {
  // A hint laid over the battle screen: its light veil over everything, then
  // a dark notice box over the lower half of a black label, with a line of its own.
  screen s;
  s.box("board", 0, 0, 800, 480, 0xECDCB4);
  s.text("label", "Ambush", 5, 66, 20, 0x000000);
  s.box("notice", 5, 78, 390, 40, 0x1E0C0E);
  s.text("notice_line", "Zag of the Dark  Mockery", 10, 76, 24, 0xFFFFFF);
  s.box("hint_veil", 0, 0, 800, 480, 0x120808, 0.35);
  s.box("hint", 200, 200, 400, 200, 0xFDF8EC);
  s.text("hint_text", "Each round 15% chance", 210, 210, 24, 0x000000);
  const auto found = faint(meter, s);
  EXPECT_TRUE(found.empty());
  EXPECT_EQ(meter.judged(), 1);  // the hint's own text
}

TEST_F(Contrast, InkANearlyOpaquePictureHidesIsNotSeenAndATextPartlyUnderANoticeIsNotInUse) {
  screen s;
  s.box("board", 0, 0, 800, 480, 0x241416);
  // A white name whose right part lies under a nearly opaque gold plate (as under a control's outline).
  s.text("under_plate", "Devil Castle Devil Castle", 10, 10, 20, 0xFFFFFF);
  s.box("plate", 150, 0, 300, 60, 0xD4A93C, 0.95);
  // Faint names: one beside the notice, one mostly under it.
  s.text("beside_notice", "Devil Castle Devil Castle", 10, 100, 20, 0x6A5A5A);
  s.text("under_notice", "Devil Castle Devil Castle", 10, 200, 20, 0x6A5A5A);
  s.box("notice", 120, 160, 600, 300, 0x1E0C0E);
  const auto found = faint(meter, s);
  EXPECT_EQ(found.size(), 1u);
  EXPECT_TRUE(found.count("beside_notice"));
  EXPECT_EQ(meter.judged(), 2);  // the name under the plate on what stays in view, and the one beside the notice
}
