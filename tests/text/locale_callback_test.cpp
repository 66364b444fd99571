/*
 * Follows the step between game_init and the logo, in which the loaded texts fill the root's
 * members and the talent catalogue, the layers are stacked and the logo's timer starts. The later
 * tests swap in data folders of their own, to show that texts are matched by key alone, that
 * English stands in for a lost file, and that without either file the game stops at an error
 * screen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/game_fixture.hpp"

using test_support::game_fixture;
namespace fs = std::filesystem;

TEST(LocaleCallback, FillsTheTextsBuildsTheCatalogueStacksTheLayersAndStartsTheLogo) {
  game_fixture g;
  g.start();
  auto& r = *g.root;
  // start runs game_init alone, so the texts are still empty here; the advance(0) below lets them
  // load.
  EXPECT_EQ(r.dc_is_not_enough, "");
  g.rt.advance(0);
  EXPECT_EQ(r.choose_city, "Choose a city");
  EXPECT_EQ(r.dc_is_not_enough, "DC Not enough");
  EXPECT_EQ(r.text_army1_name, g.rt.strings().get("IDS_TEXT_ARMY1_NAME"));
  EXPECT_EQ(r.text_name_team_3_10, g.rt.strings().get("IDS_TEXT_NAME_TEAM_3_10"));
  EXPECT_EQ(r.talent_150_dsc, g.rt.strings().get("IDS_TALENT_150_DSC"));
  EXPECT_FALSE(r.talent_150_dsc.empty());
  // Blank record 0 and talents 1 to 150, so that a talent's number is its index.
  ASSERT_EQ(r.talent_list.size(), 151u);
  EXPECT_EQ(r.talent_list[150].dsc, r.talent_150_dsc);
  EXPECT_EQ(r.talent_list[1].namee, r.talent_1_name);
  EXPECT_EQ(r.talent_list_app.size(), 151u);

  // Child order is stacking order, so this array runs from the bottom layer to the top one.
  const char* layers[] = {"sp_a1", "sp_a2", "sp_a3", "sp_a4", "sp_a5", "sp_a10", "sp_wmap_1"};
  ASSERT_EQ(r.num_children(), 7u);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(r.children()[i]->name(), layers[i]);
    EXPECT_EQ(r.children()[i]->x(), 0);
    EXPECT_EQ(r.children()[i]->y(), 0);
  }
  EXPECT_EQ(r.orvilogo_mc->parent(), r.sp_a1.get());
  EXPECT_EQ(r.orvilogo_mc->x(), 320);
  EXPECT_EQ(r.orvilogo_mc->y(), 150);
  EXPECT_EQ(r.sp_a1->num_children(), 1u);
  for (const auto& l : {r.sp_a2, r.sp_a3, r.sp_a4, r.sp_a5, r.sp_a10, r.sp_wmap_1}) EXPECT_EQ(l->num_children(), 0u);
  EXPECT_TRUE(r.timer15->running());
  EXPECT_TRUE(r.timer15->bound("move_orvilogo_1"));
}

TEST(LocaleCallback, AFixtureFileFillsTheTextsByKeyWhateverItsOrderIdsAndExtraKeys) {
  // A complete file made from the English one, reversed, renumbered, with an extra key and entities.
  game_fixture probe;
  // The probe must be loaded before its texts are gathered, as they become the content of the
  // written file.
  probe.start_and_load();
  test_support::temp_dir data;
  fs::create_directories(data.path() + "/text/en");
  std::ofstream out(data.path() + "/text/en/quellmar_en.xml");
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xliff version=\"1.0\" xml:lang=\"en\">\n"
         "<file datatype=\"plaintext\" original=\"x\" source-language=\"EN\"><header/><body>\n";
  // Ids count down from 999 while the units are written last to first, so the spare key, added
  // last, comes first with id 999.
  int id = 999;
  std::vector<std::pair<std::string, std::string>> units;
  for_each_text(static_cast<game_texts&>(*probe.root),
                [&](const char* name, std::string& text) { units.emplace_back(text_key_of(name), text); });
  units.emplace_back("IDS_ARMY_NUM_DSC", "spare");
  for (auto it = units.rbegin(); it != units.rend(); ++it) {
    std::string t = it->second;
    // This one text differs from the English file, which proves that the written file was read; it
    // also carries an entity and a raw line break, and both must come through.
    if (it->first == "IDS_CHOOSE_CITY") t = "The lord&apos;s city\nof choice";
    else {
      std::string esc;
      // Escaping one character at a time keeps the ampersand of an entity just written from being
      // escaped again.
      for (char c : t) esc += c == '&' ? std::string("&amp;") : c == '<' ? std::string("&lt;") : std::string(1, c);
      t = esc;
    }
    out << "<trans-unit id=\"" << id-- << "\" resname=\"" << it->first << "\"><source>" << t << "</source></trans-unit>\n";
  }
  out << "</body></file></xliff>\n";
  // Closing flushes the stream; without it the game could read a file cut short.
  out.close();
  game_fixture g("en", data.path());
  g.start_and_load();
  EXPECT_EQ(g.root->choose_city, "The lord's city\nof choice");
  EXPECT_EQ(g.root->dc_is_not_enough, "DC Not enough");
  EXPECT_EQ(g.root->talent_150_dsc, probe.root->talent_150_dsc);
}

TEST(LocaleCallback, AMissingChosenFileFallsBackToEnglishAndWithNoFileAtAllTheErrorScreenShows) {
  test_support::temp_dir data;
  fs::create_directories(data.path() + "/text/en");
  fs::copy_file(std::string(QUELLMAR_SOURCE_DATA_DIR) + "/text/en/quellmar_en.xml",
                data.path() + "/text/en/quellmar_en.xml");
  {
    game_fixture g("ja", data.path());  // there is no Japanese file here
    g.start_and_load();
    g.rt.advance(0);
    // The log lists the languages in the order they were tried.
    EXPECT_EQ(g.rt.strings().load_log(), (std::vector<std::string>{"ja", "en"}));
    EXPECT_EQ(g.root->choose_city, "Choose a city");
    EXPECT_EQ(g.root->orvilogo_mc->parent(), g.root->sp_a1.get());
  }
  {
    test_support::temp_dir empty;
    game_fixture g("ja", empty.path());
    g.start_and_load();
    // Well past the logo's 1500 ms tick, so the error screen is shown to stay.
    g.rt.advance(5000);
    ASSERT_EQ(g.root->num_children(), 1u);
    auto err = std::dynamic_pointer_cast<platform::text_field>(g.root->children()[0]);
    ASSERT_TRUE(err);
    EXPECT_NE(err->text().find("quellmar_en.xml"), std::string::npos);
    EXPECT_TRUE(g.root->choose_city.empty());
    EXPECT_FALSE(fs::exists(g.root->savedata.file()));
    EXPECT_FALSE(g.root->timer15->running());
  }
}
