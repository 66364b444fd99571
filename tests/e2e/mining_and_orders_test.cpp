/*
 * Plays three scripts one after another for each of three languages, all on one save folder that
 * starts out new for that language. The first run's dumped state has to come back whole when the
 * second loads it, and the second's when the third does, so the order of the runs matters. The
 * second script is a template, filled in with the language's typing and name before it is played.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "e2e/e2e_support.hpp"
#include "support/temp_dir.hpp"

namespace {

// The order board's script with the run's composition and name put in.
std::string board_script(const std::string& dir, const std::string& compose, const std::string& name) {
  std::ifstream in(e2e::script("mining_and_orders_board.script"));
  std::stringstream ss;
  ss << in.rdbuf();
  std::string s = ss.str();
  for (const auto& [key, value] : {std::pair<std::string, std::string>{"@COMPOSE@", compose}, {"@NAME@", name}}) {
    // The search goes on past the inserted value, so a value that held its own key would not be
    // replaced without end.
    for (std::size_t at = s.find(key); at != std::string::npos; at = s.find(key, at + value.size()))
      s.replace(at, key.size(), value);
  }
  const std::string path = dir + "/board.script";
  // The unnamed stream closes at the end of this statement, so the text is on disk before the path
  // is handed on.
  std::ofstream(path) << s;
  return path;
}

double dc_of(const nlohmann::json& state) {
  return e2e::pair_of(state, "devilcoin_num_a", "devilcoin_num_b");
}

}  // namespace

TEST(MiningAndOrders, ACardTurnedAnOrderBoardCommittedAndANameTypedSurviveEachReload) {
  struct language {
    const char* code;
    const char* compose;
    const char* name;
  };
  const language languages[] = {{"en", "Rex", "Rex"}, {"ja", "まおう", "魔王"}, {"zh-TW", "ㄇㄛˊ", "魔君"}};
  for (const auto& lang : languages) {
    SCOPED_TRACE(lang.code);
    test_support::temp_dir first, second, third;
    const std::string saves = first.path() + "/saves";

    ASSERT_TRUE(e2e::played(first.path(), "mining_and_orders.script", saves, lang.code));
    e2e::expect_screens(first.path(), {"cards.png"});
    const auto paid = e2e::read_json(first.path() + "/state.json");
    EXPECT_EQ(paid["phase_num"], 2);
    EXPECT_EQ(paid["phase_num_2"], 200);
    // The two pairs are summed, so a gain in either one passes; a sum of exactly 60020 fails.
    EXPECT_GT(dc_of(paid) + paid["devilpower_num_a"].get<double>() - paid["devilpower_num_b"].get<double>(),
              60000 + 20);

    const std::string board = board_script(second.path(), lang.compose, lang.name);
    ASSERT_TRUE(e2e::played(second.path(), board, saves, lang.code));
    EXPECT_EQ(e2e::read_json(second.path() + "/loaded.json"), paid);
    e2e::expect_screens(second.path(), {"board.png", "name.png"});
    const auto committed = e2e::read_json(second.path() + "/state.json");
    EXPECT_EQ(committed["phase_num_2"], 200);
    int renamed = 0, recruiting = 0;
    for (const auto& m : committed["employees"]) {
      if (!m.is_object()) continue;
      const std::string n = m["namee"];
      // The name has to end a longer one: sizes are in bytes, so with "Rex" a staff name needs at
      // least four, and a plain "Rex" is not counted.
      if (n.size() > std::string(lang.name).size() && n.compare(n.size() - std::string(lang.name).size(),
                                                                 std::string::npos, lang.name) == 0)
        ++renamed;
      if (m["action"] == 3) {
        ++recruiting;
        EXPECT_EQ(m["act_cost"], 100);
        EXPECT_EQ(m["army_num_a"].get<double>() - m["army_num_b"].get<double>(), 400 + 100);
      }
    }
    EXPECT_EQ(renamed, 1);
    EXPECT_EQ(recruiting, 1);
    EXPECT_LT(dc_of(committed), dc_of(paid));

    ASSERT_TRUE(e2e::played(third.path(), "mining_and_orders_reload.script", saves, lang.code));
    EXPECT_EQ(e2e::read_json(third.path() + "/state.json"), committed);
  }
}
