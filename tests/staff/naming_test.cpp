// The name box of a newcomer, reached the player's way: after a breeding of
// candidate 1 (512) and after a hire's reveal (522); the name typed into the
// box, kept to one line of 16 characters, an empty one keeping the name the
// newcomer has, confirmed once by Enter or OK and followed by the menu.
#include <gtest/gtest.h>

#include "flow/phase_test_support.hpp"
#include "staff/phase_five_support.hpp"

namespace {

using namespace five_test;

// From the menu to the name box of a newcomer; returns its name before the box.
std::string to_name_box(game_fixture& g, double code) {
  auto& r = *g.root;
  if (code == 512) {
    open_entry(g, "da01");
    touch_left(g, "emp[1]");
    touch_left(g, "emp[2]");
    g.touch("btn_ok_mc3");
    touch_left(g, "dna[1]");
    r.random.give_rolls({1});
    g.touch("btn_ok_mc3");
    g.touch("btn_ok_mc1");
  } else {
    open_entry(g, "da02");
    touch_left(g, "hir[1]");
    g.touch("btn_ok_mc3");
    g.rt.advance(1500);
    g.touch("btn_ok_mc1");
  }
  return r.employees[static_cast<std::size_t>(r.employees_num)].namee;
}

TEST(NewcomerNaming, TheTypedNameIsBoundedPlainAndConfirmedOnceAnEmptyOneKeepsTheNewcomersName) {
  struct row {
    const char* what;
    std::string typed;
    bool enter;
    std::string stored;  // empty: the name the newcomer had
  };
  const row rows[] = {
      {"Enter", "Nyx", true, "Nyx"},
      {"OK", "Nyx", false, "Nyx"},
      {"17 characters keep 16", "ABCDEFGHIJKLMNOPQ", false, "ABCDEFGHIJKLMNOP"},
      {"a line break is dropped", "Ny\nx", true, "Nyx"},
      {"empty", "", false, ""},
      {"blank", "   ", true, ""},
  };
  for (double code : {512.0, 522.0}) {
    for (const auto& c : rows) {
      SCOPED_TRACE(testing::Message() << code << " " << c.what);
      game_fixture g;
      auto& r = at_menu(g, 10, 5);
      const std::string before = to_name_box(g, code);
      ASSERT_TRUE(r.rename_open);
      EXPECT_EQ(r.phase_num_2, code);
      EXPECT_EQ(before, code == 512 ? "Unknow" : r.get_sortt_text(2));
      const varden_monster& m = r.employees[static_cast<std::size_t>(r.employees_num)];
      // The box offers the race's name; the player clears it and types.
      EXPECT_EQ(r.rename_input->text(), r.get_sortt_text(m.sortt));
      while (!r.rename_input->text().empty()) g.rt.erase_last_character();
      g.rt.text_input(c.typed);
      if (c.enter) g.rt.key_down(platform::key_enter);
      else g.touch("btn_ok_mc1");
      const std::string stored = c.stored.empty() ? before : c.stored;
      EXPECT_EQ(m.namee, stored);
      EXPECT_FALSE(r.rename_open);
      EXPECT_EQ(r.phase_num_2, 500);
      EXPECT_EQ(phase_test::on_disk(g)["employees"].back()["namee"], stored);
      // Confirmed once: a second Enter changes nothing.
      const auto saves = phase_test::on_disk(g);
      g.rt.key_down(platform::key_enter);
      EXPECT_EQ(m.namee, stored);
      EXPECT_EQ(phase_test::on_disk(g), saves);
    }
  }
}

}  // namespace
