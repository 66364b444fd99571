/*
 * Checks that the order, talent and race lookups return the table's text for a known code and an
 * empty text for the others, including fractions, negative numbers and codes past the end of a
 * shortened catalogue.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "boards/board_test_support.hpp"

using namespace board_test;

TEST(Lookups, OrderTalentAndRaceTextsByTheirTables) {
  game_fixture g;
  nine_staff(g);
  auto& r = *g.root;
  // NaN compares false with every number, so a test for "too small or too large" would let it
  // through, and converting it to an index is undefined.
  const double nan = std::nan("");
  struct lookup_case {
    const char* what;
    std::string got, want;
  };
  // Order 5 depends on sp_action at the moment of the call, so both answers are taken before the
  // table is built, each with its own setting.
  r.sp_action = 0;
  const std::string code_5_without = r.get_act_text(5);
  r.sp_action = 39;
  const std::string code_5_with = r.get_act_text(5);
  const lookup_case cases[] = {
      {"order 0", r.get_act_text(0), ""},
      {"order 1", r.get_act_text(1), r.action_busi},
      {"order 9", r.get_act_text(9), r.action_wall},
      {"order 10", r.get_act_text(10), ""},
      {"order 5 without a special order", code_5_without, ""},
      {"order 5 with talent 39", code_5_with, r.talent_list[39].namee},
      {"a standing special order", r.get_act_text(39), r.talent_list[39].namee},
      {"order 11", r.get_act_text(11), r.talent_list[11].namee},
      {"order 151", r.get_act_text(151), ""},
      {"order -1", r.get_act_text(-1), ""},
      {"order 2.5", r.get_act_text(2.5), ""},
      {"order without a number", r.get_act_text(nan), ""},
      {"talent 0", r.get_talent_text(0), ""},
      {"talent 1", r.get_talent_text(1), r.talent_list[1].namee},
      {"talent 150", r.get_talent_text(150), r.talent_list[150].namee},
      {"talent 151", r.get_talent_text(151), ""},
      {"talent -3", r.get_talent_text(-3), ""},
      {"race 1", r.get_sortt_text(1), r.text_sortt_devil_lord},
      {"race 41", r.get_sortt_text(41), r.text_sortt_e_giant_devil},
      {"race 22", r.get_sortt_text(22), r.text_sortt_dragonman},
      {"race 0", r.get_sortt_text(0), ""},
      {"race 42", r.get_sortt_text(42), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  // The highest valid codes must have real texts, or their cases would look the same as those out
  // of range.
  EXPECT_FALSE(r.talent_list[150].namee.empty());
  EXPECT_FALSE(r.text_sortt_e_giant_devil.empty());
  // A short catalogue gives the empty text past its end.
  r.talent_list.resize(20);
  // Only entries 0 to 19 remain. Code 100 is still a valid number, so the lookup has to check the
  // actual size too.
  EXPECT_EQ(r.get_talent_text(100), "");
  EXPECT_EQ(r.get_act_text(100), "");
}
