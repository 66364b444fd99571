#include <gtest/gtest.h>

#include <set>
#include <string>

#include "orders/orders_test_support.hpp"

using namespace orders_test;
using phase_test::on_disk;
using phase_test::orders_menu_shown;
using phase_test::shown_on;
using cities = std::set<std::size_t>;

namespace {

// Every city not the player's that a road joins to one of the player's.
cities border_of(const game_root& r) {
  cities out;
  for (std::size_t a = 0; a <= 100; ++a)
    for (std::size_t b = 0; b <= 100; ++b) {
      const bool joined = (a < b ? r.po[a][b] : r.po[b][a]) == 1;
      if (a != b && joined && r.po_stat[a] == 1 && r.po_stat[b] != 1) out.insert(b);
    }
  return out;
}

cities players_cities(const game_root& r) {
  cities out;
  for (std::size_t c = 0; c <= 100; ++c)
    if (r.po_stat[c] == 1) out.insert(c);
  return out;
}

}  // namespace

TEST(OrdersMenu, TheMenuShowsItsFourEntriesAsksTheStoryAndSaves) {
  game_fixture g;
  auto& r = at_menu(g);
  EXPECT_TRUE(orders_menu_shown(r));
  EXPECT_TRUE(shown_on(*r.sp_a3, r.wood_pan_block_mc3));
  EXPECT_EQ(on_disk(g)["phase_num_2"], 400);
  phase_test::forget_city_count(r);
  r.phase_four_1();  // built again, e.g. by a board's OK: one set of entries
  EXPECT_EQ(r.sp_a3->num_children(), 1u + 4u + 4u);
  EXPECT_TRUE(phase_test::story_asked(r));
}

TEST(OrdersMenu, EachOrderMarksTheCitiesItMayChooseOnceAndNothingElse) {
  struct row {
    const char* what;
    std::function<void(game_root&)> setup;
    int order;
    std::function<cities(const game_root&)> expected;
    double code;
  };
  auto hold_48 = [](game_root& r) { r.po_stat[48] = 1; };
  auto hold_all_around = [](game_root& r) {
    for (std::size_t c = 0; c <= 100; ++c) r.po_stat[c] = 1;
  };
  const row rows[] = {
      {"new game, move", {}, 1, [](const game_root&) { return cities{0}; }, 410},
      {"new game, scout", {}, 2, [](const game_root&) { return cities{48}; }, 420},
      {"new game, battle", {}, 3, [](const game_root&) { return cities{48}; }, 430},
      {"holding 48, move", hold_48, 1, players_cities, 410},
      {"holding 48, scout", hold_48, 2, border_of, 420},
      {"holding 48, battle", hold_48, 3, border_of, 430},
      {"no enemy neighbour, battle", hold_all_around, 3, [](const game_root&) { return cities{}; }, 430},
  };
  for (const auto& c : rows) {
    SCOPED_TRACE(c.what);
    game_fixture g;
    auto& r = at_menu(g, c.setup);
    choose_order(g, c.order);
    EXPECT_EQ(r.phase_num_2, c.code);
    const cities want = c.expected(r);
    EXPECT_EQ(marked(r), want);
    EXPECT_EQ(r.target_city_marks.size(), want.size());  // one mark a city
    for (std::size_t city = 0; city <= 100; ++city)
      EXPECT_EQ(r.po_mc[city]->bound(platform::event_kind::tap, "can_atk"), want.count(city) == 1) << city;
    // Only Cancel stands until a city is picked; the menu is gone.
    EXPECT_TRUE(shown_on(*r.sp_a10, r.btn_cancel_mc0));
    EXPECT_EQ(r.btn_cancel_mc0->x(), 580);
    EXPECT_FALSE(shown_on(*r.sp_a10, r.btn_ok_mc3));
    EXPECT_FALSE(shown_on(*r.sp_a10, r.btn_end_mc0));
    EXPECT_FALSE(shown_on(*r.sp_wmap_1, r.btn_wmap_mc0));
    EXPECT_EQ(r.sp_a3->num_children(), 0u);
  }
}

TEST(OrdersMenu, EveryChoiceShowsChooseACityFirstAndCancelBringsTheMenuBack) {
  for (int order = 1; order <= 4; ++order) {
    SCOPED_TRACE(order);
    game_fixture g;
    auto& r = at_menu(g);
    g.touch("ba0" + std::to_string(order));
    EXPECT_EQ(hint(r), r.choose_city);
    g.touch("hint_ok_mc");
    g.touch("btn_cancel_mc0");
    EXPECT_TRUE(orders_menu_shown(r));
    EXPECT_TRUE(r.target_city_marks.empty());
    EXPECT_TRUE(r.eye_marks.empty());
    for (const auto& icon : r.po_mc) {
      EXPECT_FALSE(icon->bound(platform::event_kind::tap, "can_atk"));
      EXPECT_FALSE(icon->bound(platform::event_kind::tap, "scout_city_data"));
    }
    EXPECT_FALSE(shown_on(*r.sp_a10, r.btn_cancel_mc0));
    EXPECT_FALSE(r.btn_cancel_mc0->bound(platform::event_kind::tap, "city_cancel"));
  }
}

TEST(OrdersMenu, IconsReadBackTheirCityAndASecondPickMovesTheOneChosenMark) {
  game_fixture g;
  auto& r = at_menu(g, [](game_root& r) {
    r.po_stat[48] = 1;
    r.po_stat[100] = 1;
  });
  choose_order(g, 1);
  // A touch on the icon reaches it through the target mark that lies over it.
  g.touch("po[048]");
  EXPECT_EQ(r.choose_city_num, 48);
  ASSERT_TRUE(r.decide_city_mark);
  EXPECT_TRUE(shown_on(*r.sp_a1, r.decide_city_mark));
  EXPECT_FALSE(r.decide_city_mark->mouse_enabled());
  for (const auto& m : r.target_city_marks) EXPECT_FALSE(m->mouse_enabled());
  EXPECT_TRUE(shown_on(*r.sp_a10, r.btn_ok_mc3));
  EXPECT_TRUE(r.btn_ok_mc3->bound(platform::event_kind::tap, "city_ok"));
  const double x48 = r.decide_city_mark->x();

  g.touch("po[000]");
  EXPECT_EQ(r.choose_city_num, 0);
  pick(r, 100);
  EXPECT_EQ(r.choose_city_num, 100);
  EXPECT_NE(r.decide_city_mark->x(), x48);
  std::size_t chosen = 0, oks = 0;
  for (const auto& c : r.sp_a1->children()) chosen += c == r.decide_city_mark;
  for (const auto& c : r.sp_a10->children()) oks += c == r.btn_ok_mc3;
  EXPECT_EQ(chosen, 1u);
  EXPECT_EQ(oks, 1u);
  EXPECT_EQ(r.target_city_marks.size(), 3u);  // the target marks stay

  // An icon that holds no mark does not answer.
  r.po_mc[5]->bind(platform::event_kind::tap, "can_atk", [&r](const platform::event& e) { r.can_atk(e); });
  pick(r, 5);
  EXPECT_EQ(r.choose_city_num, 100);
}

TEST(OrdersMenu, ABattleTargetOtherThanTheWeeksIsAskedAfterAHintOnlyRowTouch) {
  // The player holds 48, whose staff may attack its enemy neighbours.
  game_fixture g;
  double far_city = -1;
  auto& r = at_menu(g, [&](game_root& r) {
    r.po_stat[48] = 1;
    add_staff(r, 48, 0);  // no troops: a row touch only hints
    add_staff(r, 48, 500);
    add_staff(r, 48, 500);
  });
  for (std::size_t c : border_of(r))
    if (c != 48 && (c < 48 ? r.po[c][48] : r.po[48][c]) == 1) far_city = static_cast<double>(c);
  ASSERT_GE(far_city, 0);

  // The first target of the week: no question.
  choose_order(g, 3);
  pick(r, static_cast<std::size_t>(far_city));
  g.touch("btn_ok_mc3");
  EXPECT_EQ(r.phase_num_2, 430);
  EXPECT_FALSE(shown_on(*r.sp_a5, r.message_box_mc4));
  ASSERT_TRUE(r.btn_ok_mc3->bound(platform::event_kind::tap, "choose_ok"));
  EXPECT_EQ(r.btn_cancel_mc0->x(), 570);
  // Cancel before any row touch: any other target opens without the question.
  g.touch("btn_cancel_mc0");
  EXPECT_EQ(r.choose_battle_city_num_old, -1);
  auto other = [&] {
    for (std::size_t c : border_of(r))
      if (static_cast<double>(c) != far_city) return c;
    return std::size_t{0};
  }();
  pick(r, other);
  g.touch("btn_ok_mc3");
  EXPECT_FALSE(shown_on(*r.sp_a5, r.message_box_mc4));
  g.touch("btn_cancel_mc0");

  // A row touch that only hints still makes the city the week's target.
  pick(r, static_cast<std::size_t>(far_city));
  g.touch("btn_ok_mc3");
  ASSERT_GE(r.battle_no_one_num, 2);
  std::size_t broke = 0, armed = 0;
  for (std::size_t k = 1; k <= static_cast<std::size_t>(r.battle_no_one_num); ++k) {
    const auto& m = r.employees[static_cast<std::size_t>(r.battle_no_one_arr[k])];
    if (m.army_num_a - m.army_num_b == 0) broke = k;
    else if (m.po != far_city) armed = k;
  }
  ASSERT_TRUE(broke && armed);
  touch_row(r, broke);
  EXPECT_EQ(hint(r), r.text_army_0);
  r.remove_message();
  EXPECT_EQ(r.choose_battle_city_num_old, far_city);
  EXPECT_EQ(r.count_num, 0);
  g.touch("btn_cancel_mc0");

  // The same target again: no question.
  pick(r, static_cast<std::size_t>(far_city));
  g.touch("btn_ok_mc3");
  EXPECT_FALSE(shown_on(*r.sp_a5, r.message_box_mc4));
  touch_row(r, armed);
  EXPECT_EQ(r.count_num, 1);
  // A move order of the staff member in 48, to see Yes clear it too.
  r.employees[6].battle_action = 1;
  r.employees[6].targett = 0;
  g.touch("btn_cancel_mc0");

  // Another city asks; No changes nothing and the choice starts again.
  pick(r, other);
  g.touch("btn_ok_mc3");
  ASSERT_TRUE(shown_on(*r.sp_a5, r.message_box_mc4));
  EXPECT_EQ(r.message_text1->text(), r.text_atk_other_city);
  EXPECT_EQ(r.message_box_mc4->x(), (800 - r.message_box_mc4->width()) / 2);
  EXPECT_EQ(r.message_box_mc4->y(), 50);
  EXPECT_EQ(r.btn_ok_mc3->parent(), r.sp_a5.get());
  EXPECT_EQ(r.btn_cancel_mc0->parent(), r.sp_a5.get());
  EXPECT_TRUE(r.target_city_marks.empty());
  g.touch("btn_cancel_mc0");
  EXPECT_FALSE(shown_on(*r.sp_a5, r.message_box_mc4));
  EXPECT_EQ(r.phase_num_2, 430);
  EXPECT_EQ(marked(r), border_of(r));
  EXPECT_EQ(r.inchoose, 0);
  EXPECT_FALSE(shown_on(*r.sp_a10, r.btn_ok_mc3));
  EXPECT_TRUE(r.btn_cancel_mc0->bound(platform::event_kind::tap, "city_cancel"));
  EXPECT_EQ(r.count_num, 1);
  EXPECT_EQ(r.choose_battle_city_num_old, far_city);
  EXPECT_EQ(battle_orders(r, far_city), 1u);

  // Yes clears every order of the week and opens the board of the new city.
  pick(r, other);
  g.touch("btn_ok_mc3");
  g.touch("btn_ok_mc3");
  EXPECT_FALSE(shown_on(*r.sp_a5, r.message_box_mc4));
  EXPECT_EQ(r.phase_num_2, 430);
  EXPECT_EQ(r.count_num, 0);
  for (std::size_t i = 1; i < r.employees.size(); ++i) {
    EXPECT_EQ(r.employees[i].battle_action, 0) << i;
    EXPECT_EQ(r.employees[i].targett, -1) << i;
  }
  EXPECT_TRUE(r.btn_ok_mc3->bound(platform::event_kind::tap, "choose_ok"));
  EXPECT_TRUE(r.btn_cancel_mc0->bound(platform::event_kind::tap, "choose_cancel"));
  EXPECT_EQ(r.choose_battle_city_num, static_cast<double>(other));
  // The week's target moves only with the next row touch.
  EXPECT_EQ(r.choose_battle_city_num_old, far_city);
}
