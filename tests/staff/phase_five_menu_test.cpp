// The phase-five menu: its entries and their gates, the lists it opens with
// their first-time hints, CANCEL back, and the request to rate the game.
#include <gtest/gtest.h>

#include "staff/phase_five_support.hpp"

namespace {

using namespace five_test;
using platform::event_kind;

TEST(PhaseFiveMenu, EveryEntryAnswersGreyedOrNotThenTheStoryIsAskedAndTheGameSaved) {
  struct c {
    const char* what;
    double week, bred, hired, appoint, rank_yn;
    // Digits, not a count: "67" means da06 and da07. Extraction is grey before week 10, positions
    // while appoint_open_yn is 0, breeding and hiring once used.
    const char* greyed;  // the entries drawn greyed, by number
  };
  const c cases[] = {
      {"week 9, nothing used", 9, 0, 0, 0, 0, "67"},
      {"week 10, breeding and hiring used", 10, 1, 1, 0, 1, "127"},
      {"positions open", 10, 0, 0, 4, 0, ""},
  };
  for (const c& k : cases) {
    SCOPED_TRACE(k.what);
    game_fixture g;
    nine_staff(g, 5, 500);
    auto& r = *g.root;
    r.week_num = k.week;
    // The slot index is the entry number, so slot 1 is breeding and slot 2 hiring; slot 0 is
    // unused.
    r.phase_5_times = {0, k.bred, k.hired, 0, 0, 0, 0, 0};
    r.appoint_open_yn = k.appoint;
    r.rank_yn = k.rank_yn;
    // Page and layer position are put wrong on purpose, so the checks after phase_five_1 prove
    // that the menu resets both.
    r.page_num = 3;
    r.sp_a3->set_position(-300, 0);
    // Done before the menu is built, so that story_asked below answers for this menu and not for
    // an earlier one.
    phase_test::forget_city_count(r);
    r.phase_five_1();
    EXPECT_EQ(r.phase_num_2, 500);
    EXPECT_EQ(r.page_num, 1);
    EXPECT_EQ(r.sp_a3->x(), 0);
    for (int e = 1; e <= 7; ++e) {
      const std::string name = "da0" + std::to_string(e);
      const auto cover = on_menu(r, name);
      ASSERT_TRUE(cover) << name;
      // Greyed entries keep their handler: the cover is a look, and the refusal happens when the
      // touch is handled.
      EXPECT_TRUE(cover->bound(event_kind::tap, "order_decide_dna")) << name;
      const bool grey = std::string(k.greyed).find(char('0' + e)) != std::string::npos;
      EXPECT_EQ(std::static_pointer_cast<platform::clip>(cover)->asset(),
                grey ? "wood_pan_300_cover1" : "wood_pan_300_cover")
          << name;
    }
    // The eighth entry and its board exist while rank_yn is 0 and are left out of the menu once it
    // is 1.
    EXPECT_EQ(on_menu(r, "da08") != nullptr, k.rank_yn == 0);
    EXPECT_EQ(shown_on(*r.sp_a3, r.rank_board_mc0), k.rank_yn == 0);
    EXPECT_TRUE(r.race_block_mc0->bound(event_kind::tap, "show_race"));
    EXPECT_TRUE(r.talent_block_mc0->bound(event_kind::tap, "show_talent"));
    for (const auto& b : {r.btn_end_mc0, r.btn_menu_mc0, r.btn_staff_mc0}) EXPECT_TRUE(shown_on(*r.sp_a10, b));
    EXPECT_TRUE(phase_test::wmap_button_shown(r));
    EXPECT_TRUE(phase_test::story_asked(r));
    const auto saved = phase_test::on_disk(g);
    EXPECT_EQ(saved["phase_num_2"], 500);
  }
}

TEST(PhaseFiveMenu, ExtractionIsClosedInWeek9AndOpenInWeek10) {
  // The two weeks on either side of the limit: 9 is refused with st04 and no sound, 10 already
  // opens the list.
  for (double week : {9.0, 10.0}) {
    SCOPED_TRACE(week);
    game_fixture g;
    auto& r = at_menu(g, week);
    g.touch("da06");
    if (week == 9) {
      EXPECT_EQ(r.phase_num_2, 500);
      ASSERT_TRUE(r.sp_hint);
      EXPECT_EQ(r.hint_text->text(), r.message_text_of("st04"));
      EXPECT_EQ(effects_played(g, "ok_mp3"), 0);
    } else {
      EXPECT_EQ(r.phase_num_2, 561);
      EXPECT_EQ(r.order_num, 6);
      EXPECT_TRUE(shown_on(*r.sp_a10, r.btn_cancel_mc1));
      ASSERT_TRUE(r.sp_hint);
      EXPECT_EQ(r.hint_text->text(), r.message_text_of("da06"));
    }
  }
  // Positions closed: the same hint.
  game_fixture g;
  // The week is 10 by default here, so this refusal comes from the closed positions and not from
  // the week.
  auto& r = at_menu(g);
  g.touch("da07");
  ASSERT_TRUE(r.sp_hint);
  EXPECT_EQ(r.hint_text->text(), r.message_text_of("st04"));
}

TEST(PhaseFiveMenu, AUsedBreedingOrHireIgnoresTheTouch) {
  for (int used : {1, 2}) {
    SCOPED_TRACE(used);
    game_fixture g;
    nine_staff(g, 5, 500);
    auto& r = *g.root;
    r.phase_5_times = {0, 0, 0, 0, 0, 0, 0, 0};
    r.phase_5_times[static_cast<std::size_t>(used)] = 1;
    r.phase_five_1();
    // Taken after phase_five_1, which saves; from here on the touch must leave the file as it is.
    const auto saved = phase_test::on_disk(g);
    g.touch("da0" + std::to_string(used));
    EXPECT_EQ(r.phase_num_2, 500);
    // A used entry stays silent without a hint, unlike a closed one, which explains itself with
    // st04.
    EXPECT_FALSE(r.sp_hint);
    EXPECT_EQ(effects_played(g, "ok_mp3"), 0);
    EXPECT_EQ(phase_test::on_disk(g), saved);
  }
}

TEST(PhaseFiveMenu, AFullStaffGivesSt05AndANewMenuWhileFiringStillOpens) {
  game_fixture g;
  auto& r = at_menu(g);
  // The number of pages is the difference of the pair, 2 - 1 = 1. Seven places are fewer than nine
  // staff, so there is no room for a newcomer.
  r.data_page_num_a = 2;
  r.data_page_num_b = 1;  // one page: seven places for nine staff
  for (const char* entry : {"da01", "da02"}) {
    SCOPED_TRACE(entry);
    // Repeated for each entry, otherwise the story asked after da01 would also satisfy the check
    // after da02.
    phase_test::forget_city_count(r);
    g.touch(entry);
    EXPECT_EQ(r.phase_num_2, 500);
    ASSERT_TRUE(r.sp_hint);
    EXPECT_EQ(r.hint_text->text(), r.message_text_of("st05"));
    EXPECT_TRUE(phase_test::story_asked(r));  // the menu again
    EXPECT_TRUE(on_menu(r, "da01"));
    r.remove_message();
  }
  // Firing makes room, so the full staff does not block it.
  g.touch("da03");
  EXPECT_EQ(r.phase_num_2, 531);
}

TEST(PhaseFiveMenu, EachHintShowsOnceAndCancelLeadsBackToPage1) {
  game_fixture g;
  auto& r = at_menu(g);
  g.touch("da01");
  EXPECT_EQ(r.phase_num_2, 511);
  EXPECT_EQ(effects_played(g, "ok_mp3"), 1);
  ASSERT_TRUE(r.sp_hint);
  EXPECT_EQ(r.hint_text->text(), r.message_text_of("da01"));
  // The mark that the hint of da01 has been shown; reopening the list further down therefore
  // brings no box.
  EXPECT_EQ(r.readme[12], 1);
  EXPECT_FALSE(on_menu(r, "da01"));
  EXPECT_FALSE(shown_on(*r.sp_a10, r.btn_end_mc0));
  EXPECT_FALSE(phase_test::wmap_button_shown(r));
  r.remove_message();
  const auto before = phase_test::on_disk(g);
  EXPECT_EQ(before["phase_num_2"], 500) << "opening a list saves nothing";
  // Set to 2 by hand so that the return to page 1 after CANCEL is visible; the page was 1 already.
  r.page_num = 2;
  g.touch("btn_cancel_mc1");
  EXPECT_EQ(effects_played(g, "cancel_mp3"), 1);
  EXPECT_EQ(r.phase_num_2, 500);
  EXPECT_EQ(r.page_num, 1);
  EXPECT_FALSE(shown_on(*r.sp_a10, r.btn_cancel_mc1));
  g.touch("da01");
  EXPECT_EQ(r.phase_num_2, 511);
  EXPECT_FALSE(r.sp_hint);

  // The talent list keeps its page across its openings.
  g.touch("btn_cancel_mc1");
  // This list has a page number of its own. It survives CANCEL, while page_num goes back to 1 on
  // the way to the menu.
  r.talent_page_num = 4;
  g.touch("da04");
  EXPECT_EQ(r.phase_num_2, 541);
  EXPECT_EQ(r.talent_page_num_text->text(), "4");
  EXPECT_TRUE(shown_on(*r.sp_a10, r.next_page_mc0));
  EXPECT_TRUE(shown_on(*r.sp_a10, r.pre_page_mc0));
  EXPECT_EQ(r.btn_cancel_mc1->x(), 690);
  r.remove_message();
  g.touch("pre_page_mc0");
  EXPECT_EQ(r.talent_page_num, 3);
  g.touch("btn_cancel_mc1");
  EXPECT_FALSE(shown_on(*r.sp_a10, r.pre_page_mc0));
  // Hiding the arrow is not enough: its handler has to go as well, or it would act on the next
  // screen that shows it.
  EXPECT_FALSE(r.pre_page_mc0->bound(event_kind::tap, "arrow_pre_page"));
  EXPECT_EQ(r.talent_page_num, 3);
}

TEST(PhaseFiveMenu, RatingCancelKeepsTheEntryOkSavesThreeSecondsLater) {
  game_fixture g;
  auto& r = at_menu(g);
  g.touch("da08");
  ASSERT_TRUE(r.sp_rank);
  EXPECT_EQ(r.rank_content_text->text(), r.text_rank_content);
  g.touch("rank_cancel_mc");
  EXPECT_FALSE(r.sp_rank);
  EXPECT_TRUE(on_menu(r, "da08"));
  EXPECT_EQ(r.rank_yn, 0);
  // Neither opening the request nor cancelling it plays a sound; the OK below is the first to do
  // so.
  EXPECT_EQ(effects_played(g, "ok_mp3") + effects_played(g, "cancel_mp3"), 0);

  g.touch("da08");
  g.touch("rank_ok_mc");
  EXPECT_EQ(effects_played(g, "ok_mp3"), 1);
  // The flag changes in memory at once, but the file follows only after the wait, so for three
  // seconds the two differ.
  EXPECT_EQ(r.rank_yn, 1);
  EXPECT_EQ(g.be.urls.size(), 1u);
  EXPECT_FALSE(on_menu(r, "da08"));
  EXPECT_FALSE(shown_on(*r.sp_a3, r.rank_board_mc0));
  ASSERT_TRUE(r.sp_rank);  // the cover keeps the menu from touches
  // 2900 ms is just short of the three seconds and the next 200 ms pass them at 3100, which pins
  // the delay from both sides.
  g.rt.advance(2900);
  EXPECT_EQ(phase_test::on_disk(g)["rank_yn"], 0);
  g.rt.advance(200);
  EXPECT_FALSE(r.sp_rank);
  EXPECT_EQ(phase_test::on_disk(g)["rank_yn"], 1);
  // The timer must stop after its one save, or it would run again every three seconds.
  EXPECT_FALSE(r.timer30->running());
  r.phase_five_1();
  // A menu built afresh leaves the entry out too, so its removal was not limited to the nodes on
  // screen.
  EXPECT_FALSE(on_menu(r, "da08"));
}

}  // namespace
