// The check that texts fit their boxes, on a small screen of fields made for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "core/game_root.hpp"
#include "e2e/game_driver.hpp"
#include "e2e/text_fit.hpp"
#include "platform/display.hpp"
#include "platform/sdl/fonts.hpp"
#include "platform/utf8.hpp"
#include "support/game_fixture.hpp"
#include "support/temp_dir.hpp"

namespace {

using platform::container;
using platform::text_field;

std::shared_ptr<text_field> field(container& parent, const std::string& name, const std::string& text, double x,
                                  double y, double w, double h, bool wrap = false) {
  auto f = text_field::create(name);
  platform::text_format fmt;
  fmt.size = 12;
  f->set_format(fmt);
  f->set_position(x, y);
  f->set_size(w, h);
  f->set_word_wrap(wrap);
  f->set_multiline(wrap);
  f->set_text(text);
  parent.add_child(f);
  return f;
}

// The overflows found, by the field's name.
std::map<std::string, std::string> overflows(text_fit::checker& c, const std::shared_ptr<container>& root,
                                             const std::string& lang) {
  std::map<std::string, std::string> out;
  for (const auto& o : c.check(root, lang)) out[o.path.substr(o.path.rfind('/') + 1)] = o.what;
  return out;
}

// A field that fits and one far too wide for its box, one under the other.
void a_fit_and_an_overflow(container& parent) {
  field(parent, "fits", "Gold", 10, 10, 100, 20);
  field(parent, "too_wide", "A line far too long for its box", 10, 40, 80, 20);
}

// While it lives, fields narrowing their text measure it with the game's fonts in a language.
class measured_with {
 public:
  measured_with(platform::sdl::font_library& fonts, std::string lang) {
    platform::set_text_measure([&fonts, l = std::move(lang)](const std::string& s, const platform::text_format& f) {
      return static_cast<double>(fonts.measure(s, platform::sdl::text_style{f.font, l, f.bold, static_cast<int>(f.size)}));
    });
  }
  ~measured_with() { platform::set_text_measure({}); }
  measured_with(const measured_with&) = delete;
  measured_with& operator=(const measured_with&) = delete;
};

// A checker measuring with the game's fonts.
struct TextFit : ::testing::Test {
  platform::sdl::font_library fonts;
  text_fit::checker check{fonts};
};

}  // namespace

TEST_F(TextFit, FindsTheFieldsThatRunOutOfTheirBoxesInWidthHeightOrAtACutWordAndNoOther) {
  auto root = container::create("root");
  a_fit_and_an_overflow(*root);
  auto cut = field(*root, "cut_cell", "A line far too long for its box", 10, 70, 80, 20);
  cut->set_cut(true);
  field(*root, "wrapped", "Two short lines that wrap in their box", 10, 100, 150, 40, true);
  field(*root, "too_tall", "Many short words that wrap into more lines than the box holds", 10, 150, 100, 40, true);
  field(*root, "cut_word", "Extraordinarily", 10, 200, 40, 60, true);
  field(*root, "empty", "", 10, 270, 1, 1);
  auto hidden = container::create("hidden");
  hidden->set_visible(false);
  root->add_child(hidden);
  field(*hidden, "hidden_too_wide", "A line far too long for its box", 10, 40, 20, 20);

  // The wrapped field does take more than one line, and its lines fit.
  const auto two = fonts.lay_out("Two short lines that wrap in their box", platform::sdl::text_style{"Arial", "en", false, 12},
                                 146);
  ASSERT_GE(two.line_count, 2);

  const auto found = overflows(check, root, "en");
  EXPECT_EQ(found.size(), 4u) << text_fit::describe(check.check(root, "en"));
  ASSERT_TRUE(found.count("too_wide"));
  EXPECT_NE(found.at("too_wide").find("too wide"), std::string::npos);
  ASSERT_TRUE(found.count("cut_cell"));
  EXPECT_NE(found.at("cut_cell").find("cut at its box"), std::string::npos);
  ASSERT_TRUE(found.count("too_tall"));
  EXPECT_NE(found.at("too_tall").find("too tall"), std::string::npos);
  ASSERT_TRUE(found.count("cut_word"));
  EXPECT_NE(found.at("cut_word").find("word is cut"), std::string::npos);
}

TEST_F(TextFit, MeasuresWithTheFacesOfTheGamesLanguageAndAtTheScaleTheFieldIsDrawn) {
  auto root = container::create("root");
  // Six ideographs at 12 are about 72 wide: they fit 90 and not 60.
  field(*root, "roomy", "魔王軍の進撃", 10, 10, 90, 20);
  field(*root, "narrow", "魔王軍の進撃", 10, 40, 60, 20);
  // Kana wrap between characters, so a Japanese line breaks with no word cut.
  field(*root, "wrapped_ja", "魔王軍の進撃が始まる。城を守れ。", 10, 70, 100, 60, true);
  for (const char* lang : {"ja", "zh-TW"}) {
    SCOPED_TRACE(lang);
    const auto found = overflows(check, root, lang);
    EXPECT_EQ(found.size(), 1u) << text_fit::describe(check.check(root, lang));
    EXPECT_TRUE(found.count("narrow"));
  }

  // Drawn at twice its size, a field's text and box grow together: what fits stays fitting.
  auto big = container::create("big");
  big->set_scale(2, 2);
  auto scaled = container::create("root");
  scaled->add_child(big);
  a_fit_and_an_overflow(*big);
  const auto found = overflows(check, scaled, "en");
  EXPECT_EQ(found.size(), 1u) << text_fit::describe(check.check(scaled, "en"));
  EXPECT_TRUE(found.count("too_wide"));
}

TEST_F(TextFit, AFieldOnALayerThatScrollsMayLieOffTheScreenButMustStillFitItsBox) {
  auto root = container::create("root");
  auto boards = container::create("sp_a3");  // the boards' layer, scrolled sideways
  root->add_child(boards);
  auto still = container::create("sp_a5");  // the panel's layer, which stays
  root->add_child(still);
  field(*boards, "far_column", "Troops", 1400, 10, 100, 20);
  field(*boards, "far_too_wide", "A line far too long for its box", 1400, 40, 80, 20);
  field(*still, "off_the_edge", "Troops", 780, 10, 100, 20);
  field(*still, "on_screen", "Troops", 600, 10, 100, 20);

  const auto found = overflows(check, root, "en");
  EXPECT_EQ(found.size(), 2u) << text_fit::describe(check.check(root, "en"));
  ASSERT_TRUE(found.count("far_too_wide"));
  ASSERT_TRUE(found.count("off_the_edge"));
  EXPECT_NE(found.at("off_the_edge").find("off the screen"), std::string::npos);
}

TEST(TextFitWatch, AWatchOnAGameDriverMeasuresEveryScreenItPassesAndNamesAFieldThatOverflows) {
  for (const char* lang : {"en", "ja", "zh-TW"}) {
    SCOPED_TRACE(lang);
    test_support::temp_dir dir;
    drive::game_driver d({.lang = lang, .seed = 3, .save_dir = dir.path() + "/saves"});
    text_fit::screen_watch watch(d);
    // The title, the three intro pages and the first week's banner and mining card.
    d.to_title();
    ASSERT_TRUE(d.touch("start_btn_mc0"));
    for (int i = 0; i < 3; ++i) d.tap(400, 240);
    d.wait(4000);
    EXPECT_GE(watch.screens(), 5);
    EXPECT_TRUE(watch.found().empty()) << text_fit::describe(watch.found());

    // A week number far too long for the top bar's box is named.
    d.root().week_text0->set_text("123456789012");
    watch.look(d);
    ASSERT_EQ(watch.found().size(), 1u) << text_fit::describe(watch.found());
    EXPECT_NE(watch.found()[0].path.find("week_text0"), std::string::npos);
  }
}

TEST_F(TextFit, AFieldThatNarrowsItsTextIsMeasuredAtTheSizeItIsDrawnAtAndOverflowsOnlyBelowItsFloor) {
  const measured_with measure(fonts, "en");
  auto root = container::create("root");
  auto narrowed = field(*root, "narrowed", "Mozambique", 10, 10, 60, 20);
  narrowed->set_shrink_to_width(8);
  auto floor_too_high = field(*root, "floor_too_high", "Mozambique", 10, 40, 60, 20);
  floor_too_high->set_shrink_to_width(12);
  EXPECT_LT(narrowed->drawn_size(), 12);
  const auto found = overflows(check, root, "en");
  EXPECT_EQ(found.size(), 1u);
  EXPECT_TRUE(found.count("floor_too_high"));
}

// The battle tables' talent column is the narrowest place a talent's name is shown.
TEST_F(TextFit, EveryTalentsNameFitsTheBattleTablesTalentColumnInEachLanguage) {
  for (const char* lang : {"en", "ja", "zh-TW"}) {
    SCOPED_TRACE(lang);
    test_support::game_fixture g(lang);
    g.start_and_load();
    ASSERT_TRUE(g.root->texts_ready);
    const measured_with measure(fonts, lang);
    // A cell as the tables make it: 80 by 25, centred, narrowing no further than the game's narrowest size.
    auto root = container::create("root");
    auto cell = text_field::create("battle_me[1][5]");
    cell->set_format(g.root->textfo20_bla);
    cell->set_alignment_override(platform::align::center);
    cell->set_size(80, 25);
    cell->set_shrink_to_width(game_resources::narrowest_text_size);
    root->add_child(cell);
    ASSERT_EQ(g.root->talent_list.size(), 151u);
    for (std::size_t k = 1; k < g.root->talent_list.size(); ++k) {
      cell->set_text(g.root->talent_list[k].namee);
      EXPECT_TRUE(check.check(root, lang).empty()) << k << ": " << text_fit::describe(check.check(root, lang));
    }
  }
}

// The longest values: a 16-character name, the widest talent, special-order and race names of each language.
TEST_F(TextFit, AFieldShowingANameATalentOrARaceIsMeasuredAtTheLongestValueOfItsKindInEachLanguage) {
  for (const char* lang : {"en", "ja", "zh-TW"}) {
    SCOPED_TRACE(lang);
    test_support::game_fixture g(lang);
    g.start_and_load();
    ASSERT_TRUE(g.root->texts_ready);
    const text_fit::longest_values longest(*g.root, fonts, lang);
    EXPECT_EQ(platform::utf8::code_points(longest.name()), 16u);
    const platform::sdl::text_style style{"Arial", lang, true, 20};
    const int widest = fonts.measure(longest.talent(), style);
    for (std::size_t k = 1; k < g.root->talent_list.size(); ++k)
      EXPECT_LE(fonts.measure(g.root->talent_list[k].namee, style), widest) << k;
    EXPECT_FALSE(longest.special_order().empty());
    EXPECT_FALSE(longest.race().empty());
    EXPECT_EQ(longest.longest(g.root->text_sortt_slime), longest.race());

    // A field that fits its box with a short talent's name does not with the longest.
    text_fit::longest_values with_staff = longest;
    with_staff.set_staff_names({"Orsk"});
    text_fit::checker c(fonts);
    c.set_longest(&with_staff);
    auto root = container::create("root");
    std::string shortest = g.root->talent_list[1].namee;
    for (std::size_t k = 1; k < g.root->talent_list.size(); ++k)
      if (fonts.measure(g.root->talent_list[k].namee, style) < fonts.measure(shortest, style))
        shortest = g.root->talent_list[k].namee;
    auto cell = field(*root, "talent_cell", shortest, 10, 10, fonts.measure(shortest, style) + 20, 30);
    cell->set_format({"Arial", 20, 0, true, platform::align::left});
    field(*root, "name_cell", "Orsk", 10, 60, 60, 30)->set_format({"Arial", 20, 0, true, platform::align::left});
    field(*root, "word", "Gold", 10, 110, 80, 30);
    const auto found = overflows(c, root, lang);
    EXPECT_EQ(found.size(), 2u) << text_fit::describe(c.check(root, lang));
    ASSERT_TRUE(found.count("talent_cell"));
    EXPECT_NE(found.at("talent_cell").find("at its longest value"), std::string::npos);
    EXPECT_TRUE(found.count("name_cell"));
    EXPECT_EQ(cell->text(), shortest);  // put back as it was

    // A text input takes no more characters than its limit: a name within a
    // longer text it holds is measured cut at the limit, where a plain field
    // with the same text and box is measured whole.
    auto boxes = container::create("root");
    const double name_width = fonts.measure(longest.name(), platform::sdl::text_style{"Arial", lang, false, 12});
    auto input = field(*boxes, "name_box", "OrskWWWW", 10, 10, name_width + 8, 30);
    input->set_input(true);
    input->set_max_chars(16);
    field(*boxes, "plain_box", "OrskWWWW", 10, 60, name_width + 8, 30);
    const auto cut = overflows(c, boxes, lang);
    EXPECT_EQ(cut.size(), 1u) << text_fit::describe(c.check(boxes, lang));
    EXPECT_TRUE(cut.count("plain_box"));
    EXPECT_EQ(input->text(), "OrskWWWW");
  }
}
