#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "e2e/e2e_support.hpp"
#include "flow/save_test_support.hpp"
#include "support/temp_dir.hpp"

using e2e::on_screen;

namespace {

// The workshop's script with the hire's typed name put in.
std::string workshop_script(const std::string& dir, const std::string& name) {
  std::ifstream in(e2e::script("phase_five_workshop.script"));
  std::stringstream ss;
  ss << in.rdbuf();
  std::string s = ss.str();
  const std::string key = "@NAME@";
  for (std::size_t at = s.find(key); at != std::string::npos; at = s.find(key, at + name.size()))
    s.replace(at, key.size(), name);
  const std::string path = dir + "/workshop.script";
  std::ofstream(path) << s;
  return path;
}

double stock_of(const nlohmann::json& state, int t) {
  return state["talent_arr_a"][t].get<double>() - state["talent_arr_b"][t].get<double>();
}

}  // namespace

TEST(PhaseFiveScript, AHireACombinationAGiftAnExtractionAnAppointmentAndBothBooksInEachLanguage) {
  const auto doc = save_test::store_from_fixture(save_test::fixture("phase5_workshop.json"));
  struct language {
    const char* code;
    const char* name;
  };
  for (const auto& lang : {language{"en", "Rex"}, language{"ja", "魔王"}, language{"zh-TW", "魔君"}}) {
    SCOPED_TRACE(lang.code);
    test_support::temp_dir first, second;
    const std::string saves = e2e::saves_holding(first.path(), doc);

    ASSERT_TRUE(e2e::played(first.path(), workshop_script(first.path(), lang.name), saves, lang.code));
    e2e::expect_screens(first.path(),
                        {"menu.png", "hire_list.png", "hire_box.png", "hire_reveal.png", "hire_talent.png",
                         "hire_name.png", "hired.png", "combine_list.png", "combine_box.png", "combine_success.png",
                         "combine_sum.png", "combine_result.png", "give_list.png", "give_talents.png", "give_box.png",
                         "give_row.png", "give_result.png", "extract_list.png", "extract_box.png", "positions.png",
                         "appoint_list.png", "appoint_check.png", "appointed.png", "races.png", "races_2.png",
                         "talents.png", "last_menu.png"});

    // The hire: race 9 for 1 DP, named as typed, back at the menu.
    const auto hired = e2e::read_json(first.path() + "/hired_state.json");
    const auto& newcomer = hired["employees"].back();
    EXPECT_EQ(newcomer["sortt"], 9);
    EXPECT_EQ(newcomer["salary"], 15);
    EXPECT_NE(newcomer["namee"].get<std::string>().find(lang.name), std::string::npos);
    EXPECT_GE(newcomer["talent_1"].get<double>(), 1);
    EXPECT_EQ(e2e::pair_of(hired, "devilpower_num_a", "devilpower_num_b"), 39);
    EXPECT_EQ(hired["phase_num_2"], 500);
    EXPECT_TRUE(on_screen(e2e::read_json(first.path() + "/hired.json"), "da01"));

    // The combination at 102 %: 150 and 149 used, 150 back (no recipe), 4 DP spent.
    EXPECT_EQ(e2e::text_of(e2e::read_json(first.path() + "/combine_box.json"), "success_rate_text"), "102%");
    const auto combined = e2e::read_json(first.path() + "/combined_state.json");
    EXPECT_EQ(stock_of(combined, 150), 3);
    EXPECT_EQ(stock_of(combined, 149), 1);
    EXPECT_EQ(e2e::pair_of(combined, "devilpower_num_a", "devilpower_num_b"), 35);
    EXPECT_NE(e2e::text_of(e2e::read_json(first.path() + "/combine_result.json"), "sum_text5"), "?");

    // The gift of 150 to Grunt: 1 DP, one 150 out of the stock, Grunt holding what the row shows.
    const auto given = e2e::read_json(first.path() + "/given_state.json");
    EXPECT_EQ(stock_of(given, 150), 2);
    EXPECT_EQ(e2e::pair_of(given, "devilpower_num_a", "devilpower_num_b"), 34);
    const double gift = given["employees"][5]["talent_1"].get<double>();
    EXPECT_GE(gift, 1);
    EXPECT_TRUE(on_screen(e2e::read_json(first.path() + "/give_result.json"), "btn_ok_mc1"));

    // Extracted again: in the stock, Grunt without a talent.
    const auto extracted = e2e::read_json(first.path() + "/extracted_state.json");
    EXPECT_EQ(extracted["employees"][5]["talent_1"], 0);
    EXPECT_EQ(stock_of(extracted, static_cast<int>(gift)), stock_of(given, static_cast<int>(gift)) + 1);

    // The positions: Fear on post 4, then Grunt appointed to post 5 for 1 DP and 50,000 DC.
    EXPECT_EQ(e2e::text_of(e2e::read_json(first.path() + "/positions.json"), "position_who_text4"), "Fear");
    const auto appointed = e2e::read_json(first.path() + "/appointed.json");
    EXPECT_EQ(e2e::text_of(appointed, "position_who_text5"), "\u2605Grunt");
    const auto last = e2e::read_json(first.path() + "/last_state.json");
    EXPECT_EQ(last["position_who_arr"][5], 5);
    EXPECT_EQ(last["employees"][5]["abi_1"], 45);
    EXPECT_EQ(e2e::pair_of(last, "devilpower_num_a", "devilpower_num_b"), 33);
    EXPECT_EQ(e2e::pair_of(last, "devilcoin_num_a", "devilcoin_num_b"), 150000);
    EXPECT_EQ(last["phase_num_2"], 500);

    // The books: races 1 to 10 of the book, then the talents on the page the workshop left.
    EXPECT_TRUE(on_screen(e2e::read_json(first.path() + "/races.json"), "race_page_num_text"));
    EXPECT_EQ(e2e::text_of(e2e::read_json(first.path() + "/talents.json"), "talent_page_num_text"), "12");
    EXPECT_TRUE(on_screen(e2e::read_json(first.path() + "/last_menu.json"), "da07"));

    // Opened again: the last menu's save, the same state.
    ASSERT_TRUE(e2e::played(second.path(), "phase_five_reload.script", saves, lang.code));
    EXPECT_EQ(e2e::read_json(second.path() + "/reloaded_state.json"), last);
  }
}
