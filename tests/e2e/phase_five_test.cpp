#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/e2e_support.hpp"
#include "flow/save_test_support.hpp"
#include "support/temp_dir.hpp"

using e2e::on_screen;

TEST(PhaseFiveScript, ABreedingFromTheMenuThroughTheRevealAndTheNameBoxInEachLanguageAndTheNamedNewbornKept) {
  const auto doc = save_test::store_from_fixture(save_test::fixture("phase5_breeding.json"));
  for (const char* lang : e2e::languages) {
    SCOPED_TRACE(lang);
    test_support::temp_dir first, second;
    const std::string saves = e2e::saves_holding(first.path(), doc);

    ASSERT_TRUE(e2e::played(first.path(), "phase_five_breeding.script", saves, lang));
    e2e::expect_screens(first.path(), {"menu.png", "parents.png", "pair.png", "candidates.png", "choice.png", "born.png",
                             "hidden.png", "reveal.png", "name.png", "named.png"});

    const auto menu = e2e::read_json(first.path() + "/menu.json");
    for (const char* entry : {"da01", "da02", "da03", "da04", "da05", "da06", "da07", "da08"})
      EXPECT_TRUE(on_screen(menu, entry)) << entry;

    const auto pair = e2e::read_json(first.path() + "/pair.json");
    EXPECT_TRUE(on_screen(pair, "wood_pan_red_mc0"));
    EXPECT_TRUE(on_screen(pair, "wood_pan_red_mc1"));
    EXPECT_TRUE(on_screen(pair, "btn_ok_mc3"));

    const auto candidates = e2e::read_json(first.path() + "/candidates.json");
    EXPECT_EQ(e2e::text_of(candidates, "dp_used_text"), "29");
    EXPECT_EQ(e2e::text_of(candidates, "devilpower_text0"), "11");

    // Born at 102 %: the newborn is the last record, saved before its box.
    const auto born = e2e::read_json(first.path() + "/born_state.json");
    EXPECT_EQ(e2e::pair_of(born, "devilpower_num_a", "devilpower_num_b"), 11);
    EXPECT_EQ(born["employees"].back()["namee"], "Unknow");
    EXPECT_EQ(born["employees"].size(), 5u);  // entry 0 and the three leaders before it

    const auto reveal = e2e::read_json(first.path() + "/reveal.json");
    EXPECT_TRUE(on_screen(reveal, "btn_ok_mc1"));
    EXPECT_NE(e2e::text_of(reveal, "reveal_text2"), "?");

    // The name box offers the race's name; the typed name follows it, and the menu comes back.
    EXPECT_EQ(e2e::text_of(e2e::read_json(first.path() + "/name.json"), "rename_input"),
              e2e::text_of(reveal, "reveal_text2"));
    const auto named = e2e::read_json(first.path() + "/named_state.json");
    EXPECT_EQ(named["phase_num_2"], 500);
    EXPECT_EQ(named["employees"].back()["namee"], e2e::text_of(reveal, "reveal_text2") + "Nyx");
    EXPECT_TRUE(on_screen(e2e::read_json(first.path() + "/named.json"), "da01"));
    auto unnamed = named;
    unnamed["employees"].back()["namee"] = born["employees"].back()["namee"];
    unnamed["phase_num_2"] = born["phase_num_2"];
    EXPECT_EQ(unnamed, born);  // the name and the menu's code are all that the menu's save adds

    // Opened again: the menu's save, the same state.
    ASSERT_TRUE(e2e::played(second.path(), "phase_five_reload.script", saves, lang));
    EXPECT_EQ(e2e::read_json(second.path() + "/reloaded_state.json"), named);
    EXPECT_TRUE(on_screen(e2e::read_json(second.path() + "/reloaded.json"), "da01"));
  }
}
