/*
 * Follows recruiting from the find roll to the hired staff member. phase_two_5 draws from scripted
 * random values, collects the finds in no_temp_arr and lists them on sp_a3 with accept and decline
 * buttons. Those buttons only set a candidate's choice; staff records are added when OK is
 * pressed, which also opens phase four. Values must be queued before phase_two_5 runs, recruiter
 * by recruiter in list order: the find roll, then for a find the race fraction, the talent roll
 * and the talent fraction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/report_test_support.hpp"

using namespace report_test;

namespace {

// Fractions that whole(25) turns into the n-th recruitable race: races 2
// to 16 come first, so race 3 is the 2nd and race 4 the 3rd.
constexpr double race_3 = 1.5 / 25, race_4 = 2.5 / 25;

// A game at 250 whose only recruiters are the given orders, in list order,
// with idle staff added until the player has `staff` in all (when more).
game_root& recruiting_game(game_fixture& g, const std::vector<double>& orders, double staff = 0) {
  // The recruiters go in first, in city 5, behind the three leaders, so the first order belongs to
  // employees[4]. The idle staff follow in city 0 and only fill up the count.
  auto& r = report_game(g);
  for (double o : orders) add_player_staff(r, 5, o, 10, 10, 10);
  while (r.no_one_num < staff) add_player_staff(r, 0, 0, 10, 10, 10);
  return r;
}

// The talent draw of a found recruit: the lowest tier of its race's rank and
// that tier's first talent (race 3, rank 4: talent 73; race 4, rank 2: 115).
void give_talent(game_root& r) {
  // Queue this after the same recruit's find roll and race fraction. Put in earlier, its 1 would
  // be taken as a find roll and its fraction as the race.
  r.random.give_rolls({1});
  r.random.give_fractions({0.0001});
}

// Candidates count from 1, so slot 0 is left out. The array must hold at least that slot, or the
// unsigned subtraction would wrap.
std::size_t candidates(const game_root& r) { return r.no_temp_arr.size() - 1; }

// Column 8 holds the choice: 1 once accepted, 0 when untouched or declined. std::get throws if the
// cell holds another type.
double choice_of(const game_root& r, std::size_t n) { return std::get<double>(r.no_temp_arr[n][8]); }

// The parent is checked as well as the text, because a closed box can still exist with its last
// text while no longer being on display.
bool hint_shows(const game_root& r, const std::string& text) {
  return r.sp_hint && r.sp_hint->parent() && r.hint_text && r.hint_text->text() == text;
}

// Does nothing when no box is up, so a step can call it whether or not its press was refused.
void close_hint(game_fixture& g) {
  if (g.root->sp_hint && g.root->sp_hint->parent()) g.touch("hint_ok_mc");
}

}  // namespace

TEST(Recruiting, WithoutARecruiterPhaseFourOpensAtOnceThroughItsBanner) {
  game_fixture g;
  auto& r = recruiting_game(g, {4, 1, 8});
  r.phase_two_5();
  EXPECT_EQ(r.phase_num, 4);
  EXPECT_EQ(r.phase_num_2, 400);
  EXPECT_EQ(r.phase_bar_text0->text(), "Orders Phase");
  EXPECT_EQ(r.sp_a3->num_children(), 0u);
  EXPECT_EQ(on_disk(g)["phase_num"], 4);
  // The phase has been switched and saved without the clock moving; the orders menu is checked
  // only after the banner's 2,000 ms.
  EXPECT_EQ(g.rt.now_ms(), 0);
  g.rt.advance(2000);
  EXPECT_TRUE(phase_test::orders_menu_shown(r));
}

TEST(Recruiting, ARecruiterFindsOnARollUpToFifteenLoweredByItsStrongerOrder) {
  struct row {
    const char* what;
    double order;
    int roll;
    bool found;
  };
  // The order's magnitude is taken off the roll before the comparison with 15: 35 - 20 = 15 finds,
  // 36 - 20 = 16 does not, and 26 - 10 = 16 fails too.
  const row rows[] = {
      {"plain, roll 1", 3, 1, true},          {"plain, roll 15", 3, 15, true},
      {"plain, roll 16", 3, 16, false},       {"plain, roll 100", 3, 100, false},
      {"magnitude 20, roll 35", 48, 35, true}, {"magnitude 20, roll 36", 48, 36, false},
      {"magnitude 15, roll 30", 78, 30, true}, {"magnitude 10, roll 26", 118, 26, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    game_fixture g;
    auto& r = recruiting_game(g, {row.order});
    // Four values are queued for every row, found or not. A find uses them all; a failure takes
    // only the first roll and leaves three.
    r.random.give_rolls({row.roll});
    r.random.give_fractions({race_3});
    give_talent(r);
    r.phase_two_5();
    EXPECT_EQ(candidates(r), row.found ? 1u : 0u);
    EXPECT_EQ(r.random.given_left(), row.found ? 0u : 3u);  // the race and talent are drawn only on a find
    // Compares two truth values: the no-staff text must be the sole text exactly when nobody was
    // found.
    EXPECT_EQ(report_texts(r).size() == 1 && report_texts(r)[0] == r.no_staff, !row.found);
    EXPECT_TRUE(r.btn_ok_mc1->bound(platform::event_kind::tap, "summ_check_ok"));
    EXPECT_EQ(r.employees[4].action, row.order);  // finding does not end the order
  }
}

TEST(Recruiting, ACandidateShowsItsFindersCityTheHeadsAndItsRaceValuesWithButtonsAndTalentCover) {
  game_fixture g;
  auto& r = recruiting_game(g, {3});
  // Moves the layer off its origin first, so the zeros checked below prove that opening the list
  // resets an earlier scroll.
  r.sp_a3->set_position(-300, -400);
  r.random.give_rolls({7});
  r.random.give_fractions({race_3});
  give_talent(r);
  r.phase_two_5();
  EXPECT_EQ(r.sp_a3->x(), 0);
  EXPECT_EQ(r.sp_a3->y(), 0);
  ASSERT_EQ(candidates(r), 1u);
  const std::string race = r.get_sortt_text(3);
  EXPECT_FALSE(race.empty());
  std::vector<std::string> expected = {(*r.po_name)[5]->text()};
  const std::string heads[] = {r.employees_name, r.employees_race,   r.employees_abi_1, r.employees_abi_2, r.employees_abi_3,
                               r.employees_salary, r.employees_talent, r.hiring,          ""};
  // The name and race columns both show the race's name, since a recruit starts out named after
  // its race. The last two columns hold the buttons, so their texts are empty.
  const std::string values[] = {race, race, "8", "20", "10", "13", r.get_talent_text(73), "", ""};
  // The texts are expected as the city first, then head and value by turns for each column. The
  // cell checks below rely on this order: the head of column col is cells[1 + 2 * col], its value
  // the one after.
  for (int col = 0; col < 9; ++col) {
    expected.push_back(heads[col]);
    expected.push_back(values[col]);
  }
  EXPECT_EQ(report_texts(r), expected);

  // Rows at 37, 70 and 103; the name and race cells left-aligned, the others centred.
  std::vector<std::shared_ptr<platform::text_field>> cells;
  // The layer also holds the button and cover clips; the cast gives null for those, which leaves
  // just the texts in drawing order.
  for (const auto& c : r.sp_a3->children()) {
    if (auto t = std::dynamic_pointer_cast<platform::text_field>(c)) cells.push_back(t);
  }
  EXPECT_EQ(cells[0]->y(), 37);
  EXPECT_EQ(cells[0]->width(), 800);
  EXPECT_EQ(cells[0]->effective_alignment(), platform::align::center);
  const double xs[] = {0, 180, 330, 395, 460, 525, 625, 775, 925};
  for (int col = 0; col < 9; ++col) {
    EXPECT_EQ(cells[1 + 2 * col]->y(), 70);
    EXPECT_EQ(cells[2 + 2 * col]->y(), 103);
    EXPECT_EQ(cells[2 + 2 * col]->x(), xs[col]);
    EXPECT_EQ(cells[2 + 2 * col]->effective_alignment(), col <= 1 ? platform::align::left : platform::align::center);
  }
  auto accept = std::dynamic_pointer_cast<platform::clip>(platform::find_shown(r.shared_from_this(), "summok[001]"));
  auto decline = std::dynamic_pointer_cast<platform::clip>(platform::find_shown(r.shared_from_this(), "summca[001]"));
  // The cover is named after the drawn talent, 73 in three digits, and message_text_of finds the
  // description by that same name.
  auto cover = std::dynamic_pointer_cast<platform::clip>(platform::find_shown(r.shared_from_this(), "t073"));
  ASSERT_TRUE(accept && decline && cover);
  EXPECT_EQ(accept->asset(), "btn_ok_pic0");
  EXPECT_EQ(accept->x(), 795);
  EXPECT_EQ(decline->asset(), "btn_cancel_pic0");
  EXPECT_EQ(decline->x(), 945);
  EXPECT_EQ(cover->asset(), "cover_150_talent");
  EXPECT_EQ(cover->x(), 626);
  for (const auto& c : {accept, decline, cover}) EXPECT_EQ(c->y(), 103);
  EXPECT_TRUE(cover->bound(platform::event_kind::tap, "get_message_num"));
  g.touch("t073");  // the drawn talent's description
  EXPECT_TRUE(hint_shows(r, r.message_text_of("t073")));
  EXPECT_FALSE(r.message_text_of("t073").empty());
  close_hint(g);
  // The controls: both page arrows, the right scroll arrow, OK; phase 4 saved.
  EXPECT_TRUE(shown_on(*r.sp_a10, r.pre_page_mc0));
  EXPECT_TRUE(shown_on(*r.sp_a10, r.next_page_mc0));
  EXPECT_TRUE(shown_on(*r.sp_a5, r.move_arrow_r_mc));
  const json saved = on_disk(g);
  EXPECT_EQ(saved["phase_num"], 4);
  EXPECT_EQ(saved["phase_num_2"], 400);
  EXPECT_EQ(saved["employees_num"], 4);  // candidates are not saved
}

TEST(Recruiting, AcceptsAreRefusedWithTheHintOnceTheFreePlacesAreTaken) {
  struct step {
    char button;  // 'a' accept, 'd' decline
    int candidate;
    bool refused;
  };
  struct row {
    const char* what;
    double pages, staff;  // free places: pages x 7 - staff
    std::vector<step> steps;
    std::vector<double> choices;
  };
  // Free places are 7 - 7 = 0, 7 - 9 = -2, 14 - 12 = 2 and 21 - 6 = 15. In the third row
  // candidates 1 and 2 take both places and 3 is refused; declining 1 gives a place back, so 3
  // then succeeds and the choices end as 0, 1, 1.
  const row rows[] = {
      {"no free place", 1, 7, {{'a', 1, true}, {'a', 2, true}}, {0, 0, 0}},
      {"more staff than places", 1, 9, {{'a', 3, true}}, {0, 0, 0}},
      {"two places, three candidates",
       2, 12,
       {{'a', 1, false}, {'a', 2, false}, {'a', 3, true}, {'d', 1, false}, {'a', 3, false}},
       {0, 1, 1}},
      {"accept, decline, accept", 3, 6, {{'a', 2, false}, {'d', 2, false}, {'a', 2, false}}, {0, 1, 0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    game_fixture g;
    auto& r = recruiting_game(g, {3, 3, 3}, row.staff);
    r.data_page_num_a = row.pages;
    r.random.give_rolls({1});
    r.random.give_fractions({race_3});
    give_talent(r);
    r.random.give_rolls({1});
    r.random.give_fractions({race_3});
    give_talent(r);
    r.random.give_rolls({1});
    r.random.give_fractions({race_4});
    give_talent(r);
    r.phase_two_5();
    ASSERT_EQ(candidates(r), 3u);
    // The count may be negative, as with nine staff on one page; it is not raised to 0, and
    // accepts are refused all the same.
    EXPECT_EQ(r.recruit_free_places, row.pages * 7 - row.staff);
    for (const auto& s : row.steps) {
      // The fixed "00" makes a three-digit number only for candidates 1 to 9.
      const std::string name = std::string(s.button == 'a' ? "summok[00" : "summca[00") + std::to_string(s.candidate) + "]";
      const int oks = plays_of(g, "ok_mp3"), cancels = plays_of(g, "cancel_mp3");
      g.touch(name);
      EXPECT_EQ(hint_shows(r, r.text_too_many_staff), s.refused) << name;
      // The comparison adds 1 for an accept and 0 otherwise. The accept sound is expected even
      // when the accept is refused.
      EXPECT_EQ(plays_of(g, "ok_mp3"), oks + (s.button == 'a'));
      EXPECT_EQ(plays_of(g, "cancel_mp3"), cancels + (s.button == 'd'));
      // A box left open would make the next step look refused.
      close_hint(g);
    }
    for (std::size_t n = 1; n <= 3; ++n) EXPECT_EQ(choice_of(r, n), row.choices[n - 1]) << n;
    // A refused accept leaves its choice at 0, so the sum of the choices is the number of staff
    // that OK must add.
    const double before = r.employees_num;
    g.touch("btn_ok_mc1");
    double accepted = 0;
    for (double c : row.choices) accepted += c;
    EXPECT_EQ(r.employees_num, before + accepted);
  }
}

TEST(Recruiting, TheChoiceMarkTakesTheTouchesOfTheButtonLastUsed) {
  game_fixture g;
  auto& r = recruiting_game(g, {3});
  r.random.give_rolls({1});
  r.random.give_fractions({race_3});
  give_talent(r);
  r.phase_two_5();
  auto root = std::static_pointer_cast<platform::display_object>(r.shared_from_this());
  auto accept = platform::find_shown(root, "summok[001]");
  auto decline = platform::find_shown(root, "summca[001]");
  // The point lies 50 right of and 16 below the corner of accept at 795, 103; 995 further down is
  // the same spot on decline, whose corner is at 945.
  EXPECT_EQ(platform::hit_test(root, 845, 119), accept);  // nothing marked yet
  g.touch("summok[001]");
  auto mark = platform::hit_test(root, 845, 119);
  ASSERT_NE(mark, accept);
  EXPECT_EQ(std::dynamic_pointer_cast<platform::clip>(mark)->asset(), "btn_pic0_cover");
  // A second touch there lands on the mark: nothing is played, nothing changes.
  const int oks = plays_of(g, "ok_mp3");
  // Pressed by stage position, so the touch goes to whatever lies on top there, now the mark and
  // not the button.
  g.rt.pointer_down(845, 119);
  g.rt.pointer_up(845, 119);
  EXPECT_EQ(plays_of(g, "ok_mp3"), oks);
  EXPECT_EQ(choice_of(r, 1), 1);
  g.touch("summca[001]");
  EXPECT_EQ(platform::hit_test(root, 845, 119), accept);
  EXPECT_EQ(platform::hit_test(root, 995, 119), mark);  // the one mark moved over decline
  EXPECT_EQ(choice_of(r, 1), 0);
  (void)decline;
}

TEST(Recruiting, ButtonsCarryTheCandidateNumberInThreeDigits) {
  game_fixture g;
  std::vector<double> orders(100, 3);
  auto& r = recruiting_game(g, orders);
  // 15 pages give 105 places. Three leaders and 100 recruiters take 103, which leaves room for the
  // accept below.
  r.data_page_num_a = 15;
  for (int i = 0; i < 100; ++i) {
    r.random.give_rolls({1});
    r.random.give_fractions({race_3});
    give_talent(r);
  }
  r.phase_two_5();
  ASSERT_EQ(candidates(r), 100u);
  auto root = std::static_pointer_cast<platform::display_object>(r.shared_from_this());
  for (const char* name : {"summok[001]", "summok[012]", "summca[012]", "summok[100]", "summca[100]"}) {
    EXPECT_TRUE(platform::find_shown(root, name)) << name;
  }
  auto twelve = platform::find_shown(root, "summok[012]");
  // A candidate takes three rows of 33, so blocks lie 99 apart and the twelfth starts its buttons
  // at 103 + 99 x 11 = 1,192.
  EXPECT_EQ(twelve->y(), 103 + 99 * 11);
  g.touch("summok[012]");
  EXPECT_EQ(choice_of(r, 12), 1);
}

TEST(Recruiting, OkBringsTheAcceptedIntoTheCastleAtTheEndOfTheListAndOpensPhaseFour) {
  game_fixture g;
  auto& r = recruiting_game(g, {3, 48, 3});
  ASSERT_EQ(r.sortt_data[4][9], 0);  // race 4 not seen yet
  r.random.give_rolls({1});
  r.random.give_fractions({race_3});
  give_talent(r);
  // Even lowered by 20, the roll of 90 stays above 15. This recruiter uses no race or talent
  // values, so the next ones queued go to the third recruiter.
  r.random.give_rolls({90});  // the second recruiter finds nobody
  r.random.give_rolls({2});
  r.random.give_fractions({race_4});
  give_talent(r);
  r.phase_two_5();
  ASSERT_EQ(candidates(r), 2u);
  // Read before OK, which changes all three counts.
  const double staff = r.employees_num, listed = r.no_one_num, in_castle = r.po_man[0];
  // Accepted in reverse, 2 before 1. The new records must still follow the candidates' order, race
  // 3 first, and not the order of the touches.
  g.touch("summok[002]");
  g.touch("summok[001]");
  g.touch("btn_ok_mc1");

  EXPECT_EQ(r.employees_num, staff + 2);
  EXPECT_EQ(r.no_num, staff + 2);
  EXPECT_EQ(r.no_one_num, listed + 2);
  EXPECT_EQ(r.po_man[0], in_castle + 2);
  struct expect {
    double race, c, f, d, salary;
    double chances[6];
  };
  // The six chances stand in the order of got and base below: find, hide, kill, anti-kill,
  // injured, anti-injured.
  const expect joined[] = {{3, 8, 20, 10, 13, {10, 5, 10, 5, 15, 5}}, {4, 3, 6, 10, 7, {8, 10, 1, 1, 1, 1}}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // Records count from 1, so the first recruit takes the slot right after the old last one.
    const auto index = static_cast<std::size_t>(staff) + 1 + i;
    const varden_monster& m = r.employees[index];
    const expect& e = joined[i];
    EXPECT_EQ(m.no, index);
    EXPECT_EQ(r.no_one_arr[static_cast<std::size_t>(listed) + 1 + i], index);  // at the end, in list order
    EXPECT_EQ(m.namee, r.get_sortt_text(e.race));
    EXPECT_EQ(m.sortt, e.race);
    EXPECT_EQ(m.army_num_a, 0);
    EXPECT_EQ(m.army_num_b, 0);
    EXPECT_EQ(m.abi_1, e.c);
    EXPECT_EQ(m.org_abi_1, e.c);
    EXPECT_EQ(m.abi_2, e.f);
    EXPECT_EQ(m.org_abi_2, e.f);
    EXPECT_EQ(m.abi_3, e.d);
    EXPECT_EQ(m.org_abi_3, e.d);
    EXPECT_EQ(m.salary, e.salary);
    EXPECT_EQ(m.po, 0);
    EXPECT_EQ(m.who, 1);
    EXPECT_EQ(m.action, 0);
    EXPECT_EQ(m.targett, -1);
    EXPECT_EQ(m.talent_1, i == 0 ? 73 : 115);
    const double got[] = {m.find_rate, m.hide_rate, m.kill_rate, m.anti_kill_rate, m.injured_rate, m.anti_injured_rate};
    // The base chances must equal the current ones at hiring, just as each org_abi value equals
    // its ability above.
    const double base[] = {m.org_find_rate, m.org_hide_rate, m.org_kill_rate,
                           m.org_anti_kill_rate, m.org_injured_rate, m.org_anti_injured_rate};
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(got[k], e.chances[k]) << k;
      EXPECT_EQ(base[k], e.chances[k]) << k;
    }
  }
  EXPECT_EQ(r.sortt_data[4][9], 1);
  // Talent 0 stays unmarked; only the talents drawn by the two recruits become seen.
  EXPECT_EQ(r.talent_list[0].yn, 0);
  EXPECT_EQ(r.talent_list[73].yn, 1);  // each recruit's talent is seen
  EXPECT_EQ(r.talent_list[115].yn, 1);

  // Phase four opens through its banner; everything of the list is gone.
  EXPECT_EQ(plays_of(g, "ok_mp3"), 3);
  EXPECT_FALSE(controls_bound(r));
  EXPECT_TRUE(r.summ_ok_btns.empty());
  for (const auto& l : {r.sp_a3, r.sp_a4, r.sp_a5}) EXPECT_EQ(l->num_children(), 0u);
  EXPECT_EQ(r.phase_bar_text0->text(), "Orders Phase");
  const json saved = on_disk(g);
  EXPECT_EQ(saved["phase_num"], 4);
  EXPECT_EQ(saved["phase_num_2"], 400);
  EXPECT_EQ(saved["employees_num"], staff + 2);
  g.rt.advance(2000);
  EXPECT_TRUE(phase_test::orders_menu_shown(r));
}

TEST(Recruiting, NobodyFoundShowsTheRowOfNoStaffAndOkAddsNobody) {
  struct row {
    const char* what;
    bool races_recruitable;
  };
  const row rows[] = {{"every roll fails", true}, {"a saved race table without a recruitable race", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    game_fixture g;
    auto& r = recruiting_game(g, {3, 3});
    if (!row.races_recruitable) {
      for (auto& race : r.sortt_data) {
        // Column 5 marks a race as recruitable. Rows too short to have that column are passed
        // over.
        if (race.size() > 5) race[5] = 0;
      }
    }
    // 16 is the first roll that fails a plain order. In the second case both rolls of 1 would find
    // somebody, so the empty list comes from having no race to draw.
    r.random.give_rolls(row.races_recruitable ? std::initializer_list<int>{16, 100} : std::initializer_list<int>{1, 1});
    r.phase_two_5();
    EXPECT_EQ(candidates(r), 0u);
    EXPECT_EQ(report_texts(r), std::vector<std::string>{r.no_staff});
    // The wooden panel must come before the text among the children, since later children are
    // drawn over earlier ones.
    const auto& kids = r.sp_a3->children();
    ASSERT_EQ(kids.size(), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<platform::clip>(kids[0])->asset(), "wood_pan_pic0");
    EXPECT_EQ(kids[0]->y(), 50);
    EXPECT_EQ(kids[1]->y(), 50);
    EXPECT_EQ(std::dynamic_pointer_cast<platform::text_field>(kids[1])->effective_alignment(), platform::align::center);
    const double staff = r.employees_num;
    g.touch("btn_ok_mc1");
    EXPECT_EQ(r.employees_num, staff);
    EXPECT_EQ(r.phase_num, 4);
    EXPECT_EQ(r.phase_bar_text0->text(), "Orders Phase");
  }
}
