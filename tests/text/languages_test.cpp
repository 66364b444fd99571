/*
 * Checks that the texts a game holds come from the data folder's file for the chosen language, and
 * what shows when the text file does not read. Each test builds a game_fixture for one language
 * and runs start_and_load before looking, because the texts arrive with the load that follows
 * game_init.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/game_fixture.hpp"

using test_support::game_fixture;

TEST(Languages, JapaneseAndChineseGamesShowTheTextsOfTheirOwnFiles) {
  struct row {
    const char* lang;
    const char* busi;
    const char* abi_1;
    const char* abi_1_dsc;
    const char* choose_city;
    const char* dc_not_enough;
  };
  const row rows[] = {
      {"ja", "商業投資", "統率", "コマンド能力", "都市を選択", "DCが十分ではありません"},
      {"zh-TW", "商業投資", "統率", "指揮軍隊的能力", "選擇城市", "DC不足"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.lang);
    const std::string file = std::string(QUELLMAR_SOURCE_DATA_DIR) + "/text/" + r.lang + "/quellmar_" + r.lang + ".xml";
    if (!std::filesystem::is_regular_file(file)) {
      ADD_FAILURE() << "no " << file;  // each language is checked even if another's file is lost
      continue;
    }
    game_fixture g(r.lang);
    g.start_and_load();
    auto& root = *g.root;
    // A language whose file does not load falls back to English, so the language really loaded is
    // checked apart from the texts.
    EXPECT_EQ(g.rt.strings().loaded_language(), r.lang);
    EXPECT_EQ(root.action_busi, r.busi);
    EXPECT_EQ(root.employees_abi_1, r.abi_1);
    EXPECT_EQ(root.employees_abi_1_dsc, r.abi_1_dsc);
    EXPECT_EQ(root.choose_city, r.choose_city);
    EXPECT_EQ(root.dc_is_not_enough, r.dc_not_enough);
    // Shows only that the catalogue carries the text loaded under the key; that it is not English
    // is settled by the second game below.
    EXPECT_EQ(root.talent_list[42].namee, g.rt.strings().get("IDS_TALENT_42_NAME"));
    EXPECT_EQ(root.talent_list[42].dsc, g.rt.strings().get("IDS_TALENT_42_DSC"));
    // Neither the name nor the description is the English one.
    game_fixture en("en");
    en.start_and_load();
    EXPECT_NE(root.talent_list[42].namee, en.root->talent_list[42].namee);
    EXPECT_NE(root.talent_list[42].dsc, en.root->talent_list[42].dsc);
    if (std::string(r.lang) == "ja") EXPECT_NE(root.action_eqre_dsc.find('\n'), std::string::npos);
  }
}

// The English text file replaced by a folder: it does not read, and the game
// shows its plain error screen naming the file under the data folder.
TEST(Languages, ATextFileThatIsAFolderGivesTheErrorScreenNamingIt) {
  test_support::temp_dir data;
  // A whole copy lets the test spoil one file while the source data stays as it is.
  std::filesystem::copy(QUELLMAR_SOURCE_DATA_DIR, data.path(), std::filesystem::copy_options::recursive);
  const std::string en = data.path() + "/text/en/quellmar_en.xml";
  std::filesystem::remove(en);
  // Creating the inner folder also creates its parent under the text file's own name, so the file
  // has to be gone first.
  std::filesystem::create_directories(en + "/inside");
  test_support::game_fixture g("en", data.path());
  g.start_and_load();
  g.rt.advance(100);
  auto t = std::dynamic_pointer_cast<platform::text_field>(platform::find_shown(g.root, "text_error_text"));
  ASSERT_TRUE(t);
  EXPECT_NE(t->text().find("text/en/quellmar_en.xml"), std::string::npos) << t->text();
  EXPECT_EQ(t->text().find(data.path()), std::string::npos) << t->text();
  EXPECT_FALSE(g.root->texts_ready);
}
