// The boards' and reports' texts at the longest values they can hold, in each
// language, measured with the fonts the game draws them with: the widest
// talent, race and special-order name of the language's text file and a
// staff name of 16 of the widest characters.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "boards/board_test_support.hpp"
#include "core/talent_codes.hpp"
#include "e2e/e2e_support.hpp"
#include "e2e/text_fit.hpp"
#include "economy/report_test_support.hpp"
#include "platform/sdl/fonts.hpp"

namespace {

using test_support::game_fixture;

// While it lives, fields that narrow their text measure it with these fonts in this language.
class fonts_measure {
 public:
  fonts_measure(platform::sdl::font_library& fonts, const std::string& lang) {
    platform::set_text_measure([&fonts, lang](const std::string& utf8, const platform::text_format& f) {
      const int px = std::max(1, static_cast<int>(std::lround(f.size)));
      return static_cast<double>(fonts.measure(utf8, platform::sdl::text_style{f.font, lang, f.bold, px}));
    });
  }
  ~fonts_measure() { platform::set_text_measure({}); }
  fonts_measure(const fonts_measure&) = delete;
  fonts_measure& operator=(const fonts_measure&) = delete;
};

// The widest of a language's names, as drawn in the boards' 24-point format.
struct longest_names {
  double talent = 0, race = 0, special = 0;  // the talent, race and special-order talent numbers
  std::string talent_name, race_name, special_name;
  std::string staff_name;  // 16 characters
};

longest_names longest_in(const game_root& r) {
  longest_names out;
  double talent_w = -1, race_w = -1, special_w = -1;
  const auto& f = r.textfo24_whi;
  for (std::size_t t = 1; t <= 150 && t < r.talent_list.size(); ++t) {
    const varden_talent& v = r.talent_list[t];
    const double w = platform::measure_text(v.namee, f);
    if (w > talent_w) talent_w = w, out.talent = static_cast<double>(t), out.talent_name = v.namee;
    if (v.sortt_1 == talent_category::special_order && w > special_w)
      special_w = w, out.special = static_cast<double>(t), out.special_name = v.namee;
  }
  for (double race = 1; race <= 41; ++race) {
    const std::string name = r.get_sortt_text(race);
    const double w = platform::measure_text(name, f);
    if (w > race_w) race_w = w, out.race = race, out.race_name = name;
  }
  // The widest letter of each script, 16 times: the longest name the name box takes.
  const std::string letter = r.rt.text_language() == "en" ? "W" : "\xe9\xad\x94";  // 魔
  for (int i = 0; i < 16; ++i) out.staff_name += letter;
  return out;
}

// Whether a field shows its whole text within its box; the reason when not.
::testing::AssertionResult fits(text_fit::checker& check, const text_ptr& f, const std::string& lang,
                                const std::string& what) {
  if (!f) return ::testing::AssertionFailure() << what << ": no field";
  std::string why;
  if (check.fits(*f, lang, 1, why)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << what << " \"" << f->text() << "\" at " << f->drawn_size() << ": " << why;
}

// The report cell on sp_a3 that starts at (x, y).
text_ptr report_cell_at(const game_root& r, double x, double y) {
  for (const auto& c : r.sp_a3->children())
    if (auto t = std::dynamic_pointer_cast<platform::text_field>(c); t && t->x() == x && t->y() == y) return t;
  return nullptr;
}

// Runs `body` in each language on a game with its texts loaded, the fonts' measure installed.
void in_each_language(const std::function<void(game_fixture&, text_fit::checker&, const std::string&)>& body) {
  platform::sdl::font_library fonts;
  text_fit::checker check(fonts);
  for (const char* lang : e2e::languages) {
    SCOPED_TRACE(lang);
    game_fixture g(lang);
    fonts_measure measure(fonts, lang);
    body(g, check, lang);
  }
}

}  // namespace

TEST(BoardTextsFit, TheOrderBoardShowsTheLongestNameAndSpecialOrderWhole) {
  in_each_language([](game_fixture& g, text_fit::checker& check, const std::string& lang) {
    board_test::nine_staff(g);
    auto& r = *g.root;
    const longest_names longest = longest_in(r);
    ASSERT_GT(longest.special, 0);
    // The staff member of row 1 bears the longest name, holds that talent and stands on its special order.
    varden_monster& m = r.employees[static_cast<std::size_t>(r.no_one_arr[1])];
    m.namee = longest.staff_name;
    m.talent_1 = longest.special;
    m.action = longest.special;
    phase_test::open(r, 2, 200);
    g.rt.advance(2000);
    ASSERT_EQ(r.board_cell_arr.at(1).at(1)->text(), longest.staff_name);
    EXPECT_TRUE(fits(check, r.board_cell_arr[1][1], lang, "the command board's name cell"));
    g.rt.pointer_down(100, 86);
    g.rt.pointer_up(100, 86);
    ASSERT_EQ(r.phase_num_2, 210);
    EXPECT_TRUE(fits(check, r.data_board_text_arr.at(1), lang, "the name plate"));
    EXPECT_EQ(r.act_temp_text->text(), longest.special_name);
    EXPECT_TRUE(fits(check, r.act_temp_text, lang, "the order plate"));
    EXPECT_TRUE(fits(check, r.data_board_text_arr.at(32), lang, "the special-order button"));
    EXPECT_TRUE(fits(check, r.data_board_text_arr.at(2), lang, "the talent plate"));
    // Pressed, the special order stands on the plate again, still whole.
    g.touch("ac05");
    EXPECT_EQ(r.act_temp_text->text(), longest.special_name);
    EXPECT_TRUE(fits(check, r.act_temp_text, lang, "the order plate after the press"));
    // The name box offers the name whole.
    g.touch("hint_ok_mc");
    g.touch("btn_name_cover_mc0");
    ASSERT_TRUE(r.rename_input->shown_under(&r));
    EXPECT_EQ(r.rename_input->text(), longest.staff_name);
    EXPECT_TRUE(fits(check, r.rename_input, lang, "the name box"));
  });
}

TEST(BoardTextsFit, TheBreedingCandidatesShowTheLongestRaceAndTalentInOneSizePerColumn) {
  in_each_language([](game_fixture& g, text_fit::checker& check, const std::string& lang) {
    phase_test::ready(g);
    auto& r = *g.root;
    const longest_names longest = longest_in(r);
    // Candidates 1 and 2 of the longest race and talent beside one of short names; 3 hidden.
    r.game_array5 = {0.0, 0.0, 11.0, 12.0, 13.0, 14.0, longest.race, longest.talent};
    r.game_array6 = {0.0, 0.0, 21.0, 22.0, 23.0, 24.0, 4.0, 1.0};
    r.game_array7 = {0.0, 0.0, 31.0, 32.0, 33.0, 34.0, 7.0, 73.0};
    r.phase_num = 5;
    r.phase_num_2 = 512;
    r.make_board_pan(7);
    r.make_board_data_set_dna();
    r.make_board_showdata_dna();
    ASSERT_GE(r.board_cell_arr.size(), 4u);
    for (std::size_t col : {6, 7}) {
      SCOPED_TRACE(col);
      EXPECT_EQ(r.board_cell_arr[1][col]->text(), col == 6 ? longest.race_name : longest.talent_name);
      for (std::size_t row = 1; row <= 3; ++row)
        EXPECT_TRUE(fits(check, r.board_cell_arr[row][col], lang, "candidate " + std::to_string(row)));
      EXPECT_EQ(r.board_cell_arr[2][col]->drawn_size(), r.board_cell_arr[1][col]->drawn_size());
      EXPECT_EQ(r.board_cell_arr[3][col]->drawn_size(), r.board_cell_arr[1][col]->drawn_size());
    }
  });
}

TEST(BoardTextsFit, TheRecruitingListShowsTheLongestRaceAndTalentWithinTheirColumns) {
  in_each_language([](game_fixture& g, text_fit::checker& check, const std::string& lang) {
    auto& r = report_test::report_game(g);
    const longest_names longest = longest_in(r);
    // Two recruiters who both find: race 3 with talent 73 each (the draws of the recruiting tests).
    report_test::add_player_staff(r, 5, 3, 10, 10, 10);
    report_test::add_player_staff(r, 5, 3, 10, 10, 10);
    r.text_sortt_dragon = longest.race_name;  // what race 3 is called
    r.talent_list[73].namee = longest.talent_name;
    for (int recruiter = 0; recruiter < 2; ++recruiter) {
      r.random.give_rolls({1});            // a find
      r.random.give_fractions({1.5 / 25});  // the second recruitable race, 3
      r.random.give_rolls({1});            // its lowest talent tier
      r.random.give_fractions({0.0001});    // and that tier's first talent, 73
    }
    r.phase_two_5();
    ASSERT_EQ(r.no_temp_arr.size(), 3u);
    for (double row_y : {103.0, 202.0}) {
      SCOPED_TRACE(row_y);
      const auto name = report_cell_at(r, 0, row_y), race = report_cell_at(r, 180, row_y),
                 talent = report_cell_at(r, 625, row_y);
      ASSERT_TRUE(name && race && talent);
      EXPECT_EQ(race->text(), longest.race_name);
      EXPECT_EQ(talent->text(), longest.talent_name);
      EXPECT_TRUE(fits(check, name, lang, "the name"));
      EXPECT_TRUE(fits(check, race, lang, "the race"));
      EXPECT_TRUE(fits(check, talent, lang, "the talent"));
    }
  });
}

TEST(BoardTextsFit, TheConscriptionReportsLongestNameEndsAtItsSeparatorInOneSizeAPage) {
  in_each_language([](game_fixture& g, text_fit::checker& check, const std::string& lang) {
    auto& r = report_test::report_game(g);
    const longest_names longest = longest_in(r);
    report_test::add_player_staff(r, 5, 8, 10, 10, 10).namee = longest.staff_name;
    report_test::add_player_staff(r, 5, 8, 10, 10, 10).namee = "Orsk";
    r.phase_two_4();
    ASSERT_GE(r.report_city_text.size(), 4u);
    const text_ptr& long_label = r.report_city_text[2];
    const text_ptr& short_label = r.report_city_text[3];
    EXPECT_EQ(long_label->text(), longest.staff_name);
    EXPECT_TRUE(fits(check, long_label, lang, "the long name"));
    EXPECT_LE(long_label->x() + long_label->width(), report_separator_x);
    EXPECT_TRUE(fits(check, r.report_city_text2[2], lang, "its value"));
    // The labels of the page share one size; the city's heading keeps its own.
    EXPECT_EQ(short_label->drawn_size(), long_label->drawn_size());
    EXPECT_LT(long_label->drawn_size(), r.textfo24_whi.size);
    EXPECT_EQ(r.report_city_text[1]->drawn_size(), r.textfo24_whi.size);
  });
}
