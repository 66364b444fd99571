#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/e2e_support.hpp"
#include "flow/save_test_support.hpp"
#include "support/temp_dir.hpp"

namespace {

bool on_screen(const nlohmann::json& tree, const std::string& name) { return e2e::find_node(tree, name) != nullptr; }

double dc(const nlohmann::json& state) {
  return state["devilcoin_num_a"].get<double>() - state["devilcoin_num_b"].get<double>();
}

void expect_shot(const std::string& path) {
  const auto [w, h] = e2e::png_size(path);
  EXPECT_EQ(w, 800u) << path;
  EXPECT_EQ(h, 480u) << path;
}

// The command board: its first header cover, a filled row and the tool buttons of 200.
void expect_board(const nlohmann::json& tree) {
  for (const char* n : {"re01", "re08", "emp[1]", "btn_end_mc0", "btn_menu_mc0", "btn_map_mc0"})
    EXPECT_TRUE(on_screen(tree, n)) << n;
  EXPECT_FALSE(on_screen(tree, "btn_map_return_mc0"));
}

}  // namespace

TEST(CommandPhaseScript, TheBoardTheMapViewAndEndInEachLanguageWithTheOrdersChargedOnce) {
  const std::string scripts = std::string(QUELLMAR_TEST_FIXTURES) + "/../e2e/";
  const nlohmann::json saved = save_test::store_from_fixture(save_test::fixture("command_phase_orders.json"));
  const double dc_saved = dc(saved);
  for (const char* lang : {"en", "ja", "zh-TW"}) {
    SCOPED_TRACE(lang);
    test_support::temp_dir first, second;
    const std::string saves = first.path() + "/saves";  // one save folder for both runs
    std::filesystem::create_directories(saves);
    save_test::write_bytes(save_test::store_file(saves), saved.dump());

    // The first run quits at the board once it has saved.
    ASSERT_EQ(e2e::run_game(first.path(), scripts + "command_phase_to_board.script", saves, lang), 0)
        << std::ifstream(first.path() + "/run.log").rdbuf();
    for (const char* shot : {"banner.png", "board.png"}) expect_shot(first.path() + "/" + shot);
    EXPECT_TRUE(on_screen(e2e::read_json(first.path() + "/banner.json"), "phase_bar_text0"));
    const auto board_1 = e2e::read_json(first.path() + "/board.json");
    expect_board(board_1);
    const auto state_1 = e2e::read_json(first.path() + "/board_state.json");
    EXPECT_EQ(state_1["phase_num_2"], 200);
    EXPECT_EQ(state_1["backup3"], 4);
    EXPECT_LT(dc(state_1), dc_saved);  // the week's orders are charged

    // Opened again: the same board and state, then the map view, RETURN and END.
    ASSERT_EQ(e2e::run_game(second.path(), scripts + "command_phase.script", saves, lang), 0)
        << std::ifstream(second.path() + "/run.log").rdbuf();
    for (const char* shot : {"banner.png", "board.png", "map_hint.png", "board_again.png", "report.png"})
      expect_shot(second.path() + "/" + shot);
    const auto board_2 = e2e::read_json(second.path() + "/board.json");
    expect_board(board_2);
    EXPECT_EQ(e2e::text_of(board_2, "devilcoin_text0"), e2e::text_of(board_1, "devilcoin_text0"));
    EXPECT_EQ(e2e::read_json(second.path() + "/board_state.json"), state_1);

    const auto map = e2e::read_json(second.path() + "/map_hint.json");
    EXPECT_TRUE(on_screen(map, "btn_map_return_mc0"));
    EXPECT_FALSE(on_screen(map, "btn_end_mc0"));
    EXPECT_FALSE(on_screen(map, "emp[1]"));
    EXPECT_FALSE(e2e::text_of(map, "hint_text").empty());
    EXPECT_EQ(e2e::read_json(second.path() + "/map_state.json")["readme"][18], 1);

    expect_board(e2e::read_json(second.path() + "/board_again.json"));

    // The research report, with its OK, has saved the next step's code.
    const auto report = e2e::read_json(second.path() + "/report.json");
    EXPECT_FALSE(on_screen(report, "emp[1]"));
    EXPECT_FALSE(on_screen(report, "btn_end_mc0"));
    EXPECT_FALSE(on_screen(report, "phase_bar_mc"));
    EXPECT_TRUE(on_screen(report, "btn_ok_mc1"));
    EXPECT_EQ(e2e::read_json(second.path() + "/report_state.json")["phase_num_2"], 230);
  }
}
