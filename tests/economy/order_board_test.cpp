#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boards/board_test_support.hpp"
#include "core/roster.hpp"
#include "core/value_pair.hpp"
#include "support/staff_records.hpp"

using namespace phase_test;
using board_test::nine_staff;

namespace {

double troops_of(const varden_monster& m) { return pair_value(m.army_num_a, m.army_num_b); }

// The driver opens phase 2 at its command board, the week's orders charged, and its 2 s pause passes.
game_root& open_command_board(game_fixture& g) {
  open(*g.root, 2, 200);
  g.rt.advance(2000);
  return *g.root;
}

// The command board of a new phase 2 with nine staff; a table's rows each open their own.
game_root& command_board(game_fixture& g) {
  nine_staff(g);
  return open_command_board(g);
}

// The staff member of row r on the page shown.
varden_monster& staff_at(game_root& r, int row) {
  const auto i = static_cast<std::size_t>((r.page_num - 1) * 7 + row);
  return r.employees[static_cast<std::size_t>(r.no_one_arr[i])];
}

// Taps a row of the command board near its left end (the sideways arrow lies over its right part).
void tap_row(game_fixture& g, int row) {
  auto n = platform::find_shown(g.root, "emp[" + std::to_string(row) + "]");
  ASSERT_TRUE(n) << row;
  double x = 0, y = 0;
  n->local_to_stage(30, 16, x, y);
  g.rt.pointer_down(x, y);
  g.rt.pointer_up(x, y);
}

// Closes a hint box if one shows.
void close_hint(game_fixture& g) {
  if (g.root->sp_hint && g.root->sp_hint->parent()) g.touch("hint_ok_mc");
}

std::string text_of(const game_root& r, int slot) {
  return slot < static_cast<int>(r.data_board_text_arr.size()) && r.data_board_text_arr[slot]
             ? r.data_board_text_arr[slot]->text()
             : std::string("(none)");
}

bool shown(const game_root& r, const std::shared_ptr<platform::display_object>& n) {
  return n && n->shown_under(&r);
}

}  // namespace

TEST(OrderBoard, ARowOpensItsStaffMembersBoardOverTheCommandBoard) {
  game_fixture g;
  auto& r = command_board(g);
  ASSERT_EQ(r.phase_num_2, 200);
  varden_monster& m = staff_at(r, 2);
  m.action = 1;
  m.act_cost = 370;
  tap_row(g, 2);
  EXPECT_EQ(r.phase_num_2, 210);
  EXPECT_EQ(r.c_c, 2);
  EXPECT_EQ(r.act_temp, 1);
  EXPECT_EQ(r.dc_temp2, 370);
  EXPECT_EQ(r.dc_temp3, 370);
  EXPECT_EQ(r.army_num_temp, 0);
  // The tool buttons and the world-map button are gone, the board beneath is off.
  EXPECT_EQ(r.btn_map_mc0->parent(), nullptr);
  EXPECT_EQ(r.btn_end_mc0->parent(), nullptr);
  EXPECT_EQ(r.btn_menu_mc0->parent(), nullptr);
  EXPECT_FALSE(wmap_button_shown(r));
  for (const auto& c : r.wood_pan_cover_mc_arr)
    if (c) EXPECT_FALSE(c->has_handlers(platform::event_kind::tap)) << c->name();
  for (const auto& c : r.board_cover)
    if (c) EXPECT_FALSE(c->has_handlers(platform::event_kind::tap)) << c->name();
  // The staff member's plates.
  EXPECT_EQ(text_of(r, 1), m.namee);
  EXPECT_EQ(text_of(r, 2), r.get_talent_text(m.talent_1));
  EXPECT_EQ(text_of(r, 10), std::to_string(static_cast<int>(troops_of(m))));
  EXPECT_EQ(text_of(r, 28), r.get_sortt_text(m.sortt));
  EXPECT_EQ(r.act_temp_text->text(), r.action_busi);
  EXPECT_TRUE(shown(r, r.btn_act_mc2));
  EXPECT_EQ(text_of(r, 31), std::to_string(static_cast<int>(r.get_act_cost(1, m.po))));
  for (int c = 1; c <= 10; ++c) {
    const std::string name = std::string("ac") + (c < 10 ? "0" : "") + std::to_string(c);
    auto cover = platform::find_shown(g.root, name);
    ASSERT_TRUE(cover) << name;
    EXPECT_TRUE(cover->bound(platform::event_kind::press, "choose_act"));
  }
  EXPECT_EQ(text_of(r, 33), "");  // the no-order button has no label
  for (int a = 1; a <= 4; ++a) {
    auto arrow = platform::find_shown(g.root, "arrow[" + std::to_string(a) + "]");
    ASSERT_TRUE(arrow);
    EXPECT_TRUE(arrow->bound(platform::event_kind::press, "army_change"));
  }
  EXPECT_TRUE(r.btn_ok_mc3->bound(platform::event_kind::tap, "data_board_ok"));
  EXPECT_TRUE(r.btn_cancel_mc0->bound(platform::event_kind::tap, "data_board_cancel"));
  EXPECT_TRUE(r.btn_name_cover_mc0->bound(platform::event_kind::tap, "rename"));
  EXPECT_TRUE(r.btn_talent_cover->bound(platform::event_kind::tap, "show_talent_dsc"));
  EXPECT_TRUE(shown(r, r.l_menu_mc0));
  // Nothing of it is saved: the store still holds the command board.
  EXPECT_EQ(on_disk(g)["phase_num_2"], 200);
}

namespace {

// The controls of one staff member's order board, each with its name.
std::vector<std::pair<std::string, std::shared_ptr<platform::display_object>>> order_board_controls(game_root& r) {
  std::vector<std::pair<std::string, std::shared_ptr<platform::display_object>>> out = {
      {"name plate", r.btn_name_cover_mc0}, {"talent plate", r.btn_talent_cover},
      {"+100", r.arrow_u_mc0},              {"+1000", r.arrow_uu_mc0},
      {"-100", r.arrow_d_mc0},              {"-1000", r.arrow_dd_mc0},
      {"OK", r.btn_ok_mc3},                 {"Cancel", r.btn_cancel_mc0}};
  for (std::size_t c = 1; c <= 10; ++c) out.emplace_back(r.btn_cover_arr.at(c)->name(), r.btn_cover_arr.at(c));
  return out;
}

// Where a grid of points over a control's face, from edge to edge, does not reach it.
std::vector<std::string> points_missing(const game_fixture& g, const platform::display_object& control) {
  std::vector<std::string> missed;
  platform::rect b;
  if (!control.bounds_on_stage(b)) return {"no bounds"};
  constexpr int columns = 12, rows = 6;
  for (int i = 0; i <= columns; ++i) {
    for (int j = 0; j <= rows; ++j) {
      const double x = b.x + 0.5 + (b.width - 1) * i / columns, y = b.y + 0.5 + (b.height - 1) * j / rows;
      auto hit = platform::hit_test(g.rt.root(), x, y);
      const platform::display_object* n = hit.get();
      while (n && n != &control) n = n->parent();
      if (!n) missed.push_back("(" + std::to_string(x) + ", " + std::to_string(y) + ") reaches " +
                               (hit ? hit->name() : std::string("nothing")));
    }
  }
  return missed;
}

}  // namespace

TEST(OrderBoard, EveryControlAnswersATapAnywhereOnItsFaceWithTheBoardScrolledOrNot) {
  for (const bool scrolled : {false, true}) {
    SCOPED_TRACE(scrolled ? "command board scrolled to -615" : "command board unscrolled");
    game_fixture g;
    auto& r = command_board(g);
    if (scrolled) {
      // Held until the board rests at its left end: both arrows show.
      g.rt.pointer_down(750, 190);
      g.rt.run_frames(45);
      g.rt.pointer_up(750, 190);
      ASSERT_EQ(r.sp_a3->x(), -615);
      ASSERT_TRUE(shown(r, r.move_arrow_l_mc));
    }
    staff_at(r, 1).action = 0;
    // Row 1, where the scrolled board still shows it.
    g.rt.pointer_down(300, 86);
    g.rt.pointer_up(300, 86);
    ASSERT_EQ(r.phase_num_2, 210);
    // The arrows stay in view over the board, at half strength.
    EXPECT_TRUE(shown(r, r.move_arrow_r_mc));
    EXPECT_EQ(shown(r, r.move_arrow_l_mc), scrolled);
    EXPECT_EQ(r.move_arrow_r_mc->alpha(), 0.5);
    EXPECT_EQ(r.move_arrow_l_mc->alpha(), 0.5);
    for (const char* when : {"as opened", "with an order chosen"}) {
      SCOPED_TRACE(when);
      if (std::string(when) != "as opened") {
        g.touch("ac03");
        close_hint(g);
        ASSERT_TRUE(shown(r, r.btn_act_mc2));
      }
      for (const auto& [what, control] : order_board_controls(r)) {
        ASSERT_TRUE(shown(r, control)) << what;
        const auto missed = points_missing(g, *control);
        EXPECT_TRUE(missed.empty()) << what << ": " << missed.size() << " points miss it, as "
                                    << (missed.empty() ? "" : missed.front());
      }
    }
    // A tap where the arrows lie over the first order button and over OK reaches them.
    platform::rect ac01, ok;
    ASSERT_TRUE(r.btn_cover_arr.at(1)->bounds_on_stage(ac01) && r.btn_ok_mc3->bounds_on_stage(ok));
    g.rt.pointer_down(ac01.x + 5, ac01.y + 5);
    g.rt.pointer_up(ac01.x + 5, ac01.y + 5);
    close_hint(g);
    EXPECT_EQ(r.act_temp, 1);
    EXPECT_EQ(r.sp_a3->x(), scrolled ? -615 : 0);  // nothing scrolled
    g.rt.pointer_down(ok.x + ok.width - 3, ok.y + ok.height / 2);
    g.rt.pointer_up(ok.x + ok.width - 3, ok.y + ok.height / 2);
    ASSERT_EQ(r.phase_num_2, 200);
    // Back on the command board the arrows answer again, at full strength.
    EXPECT_EQ(r.move_arrow_r_mc->alpha(), 1);
    EXPECT_EQ(r.move_arrow_l_mc->alpha(), 1);
    double x = 0, y = 0;
    r.move_arrow_r_mc->local_to_stage(50, 60, x, y);
    EXPECT_EQ(platform::hit_test(g.rt.root(), x, y), r.move_arrow_r_mc);
  }
}

TEST(OrderBoard, RowRofPagePOpensEntryPMinusOneTimesSevenPlusRAndPortraitsFollowTheStaff) {
  game_fixture g;
  auto& r = command_board(g);
  // Staff 4 of race 1 shows the race's portrait, the leaders their own.
  r.employees[4].sortt = 1;
  struct row {
    double page;
    int row;
  };
  for (const row c : {row{1, 1}, row{1, 7}, row{2, 1}, row{2, 2}}) {
    r.page_num = c.page;
    r.sp_a3->remove_all_children();
    r.build_command_board();
    const auto entry = static_cast<std::size_t>((c.page - 1) * 7 + c.row);
    const double no = r.no_one_arr[entry];
    tap_row(g, c.row);
    ASSERT_EQ(r.phase_num_2, 210) << c.page << "/" << c.row;
    EXPECT_EQ(text_of(r, 1), r.employees[static_cast<std::size_t>(no)].namee);
    const char* portraits[] = {"", "head_devilking_pic0", "head_blackvarden_pic0", "head_d_d_dragon_pic0",
                               "head_devil_lord_pic0"};
    if (no <= 4) EXPECT_EQ(r.head_mc0->asset(), portraits[static_cast<int>(no)]) << no;
    g.touch("btn_cancel_mc0");
    ASSERT_EQ(r.phase_num_2, 200);
  }
}

TEST(OrderBoard, OrderButtonsPreviewTheirPriceAgainstTheRefundAndShowTheirHintOnce) {
  game_fixture g;
  auto& r = command_board(g);
  varden_monster& m = staff_at(r, 1);
  m.po = 7;
  pair_set(r.po_busi_a[7], r.po_busi_b[7], 37, 1);
  pair_set(r.po_domi_a[7], r.po_domi_b[7], 40, 1);
  m.action = 1;  // business, 370 a week
  m.act_cost = 370;
  m.talent_1 = 0;
  const double dc = test_support::dc(r);
  tap_row(g, 1);
  // The standing order's own button refunds its price: DC less nothing.
  g.touch("ac01");
  EXPECT_EQ(r.dc_temp3, 370);
  EXPECT_EQ(r.dc_temp2, 370);
  EXPECT_EQ(r.devilcoin_text0->text(), std::to_string(static_cast<int>(dc)));
  EXPECT_TRUE(shown(r, r.sp_hint));  // the first press's hint
  close_hint(g);
  EXPECT_TRUE(shown(r, r.act_reference_mc3));  // business marks domestic
  EXPECT_FALSE(shown(r, r.act_reference_mc1));
  g.touch("ac01");
  EXPECT_FALSE(shown(r, r.sp_hint));  // not a second time
  // Forced conscription at domination 40: 300, with the refund of 370.
  g.touch("ac08");
  close_hint(g);
  EXPECT_EQ(r.act_temp, 8);
  EXPECT_EQ(r.act_temp_text->text(), r.action_cons);
  EXPECT_EQ(text_of(r, 31), "300");
  EXPECT_EQ(r.devilcoin_text0->text(), std::to_string(static_cast<int>(dc + 370 - 300)));
  EXPECT_TRUE(shown(r, r.act_reference_mc1) && shown(r, r.act_reference_mc3) && !shown(r, r.act_reference_mc2));
  // No order costs nothing: DC plus the refund.
  g.touch("ac10");
  close_hint(g);
  EXPECT_EQ(r.devilcoin_text0->text(), std::to_string(static_cast<int>(dc + 370)));
  EXPECT_EQ(r.act_temp_text->text(), "");
  // Without a special talent the special button is free, marks nothing, and hints at every press.
  for (int i = 0; i < 2; ++i) {
    g.touch("ac05");
    EXPECT_TRUE(shown(r, r.sp_hint)) << i;
    EXPECT_EQ(r.hint_text->text(), "");
    close_hint(g);
  }
  EXPECT_EQ(r.act_temp_text->text(), "");
  EXPECT_EQ(text_of(r, 31), "0");
  EXPECT_EQ(r.reference_type, 0);
  EXPECT_EQ(r.sp_action_text, r.text_no_sp_action);
  // The hints shown are kept with the next save: after a reload they do not show again.
  g.touch("btn_cancel_mc0");
  auto again = opened_again(g);
  again->rt.advance(2000);
  auto& a = *again->root;
  ASSERT_EQ(a.phase_num_2, 200);
  tap_row(*again, 1);
  again->touch("ac08");
  EXPECT_FALSE(shown(a, a.sp_hint));
  again->touch("ac02");
  EXPECT_TRUE(shown(a, a.sp_hint));  // a button not pressed before
}

TEST(OrderBoard, TroopArrowsStayWithinTheCapAndTheDcLeftAtTheCitysPrice) {
  struct row {
    const char* what;
    double troops, domination, talent, dc;
    std::vector<int> arrows;
    double pending, cost;
  };
  // Talents of the catalogue: 108 troops at 1 DC each, 135 the cap raised by 500.
  const row rows[] = {
      {"domination 90: +1000 costs 1000", 5000, 90, 0, 60000, {2}, 1000, 1000},
      {"domination 75: +1000 and +100", 5000, 75, 0, 60000, {2, 1}, 1100, 1650},
      {"domination 29: 3 a soldier", 5000, 29, 0, 60000, {2}, 1000, 3000},
      {"the price talent in any city", 5000, 0, 108, 60000, {2}, 1000, 1000},
      {"9,950 cannot be raised", 9950, 90, 0, 60000, {1, 2}, 0, 0},
      {"9,950 after -100 comes back to 9,950 only", 9950, 90, 0, 60000, {3, 1, 1}, 0, 0},
      {"9,000 reaches 10,000", 9000, 90, 0, 60000, {2, 2}, 1000, 1000},
      {"the cap talent: five times 100", 10000, 90, 135, 60000, {2, 1, 1, 1, 1, 1, 1}, 500, 500},
      {"never below 0", 150, 90, 0, 60000, {4, 3, 3}, -100, 0},
      {"a cut refunds nothing, +1000 back to 0", 5000, 90, 0, 60000, {4, 2}, 0, 0},
      {"DC left for troops", 5000, 29, 0, 2999, {2}, 0, 0},
      {"DC left for troops, by 100", 5000, 29, 0, 599, {1, 1, 1}, 100, 300},
      {"troops above the cap can only be cut", 12000, 90, 0, 60000, {1, 2, 3}, -100, 0},
  };
  for (const auto& c : rows) {
    SCOPED_TRACE(c.what);
    game_fixture g;
    auto& r = command_board(g);
    varden_monster& m = staff_at(r, 1);
    m.po = 7;
    pair_set(r.po_domi_a[7], r.po_domi_b[7], c.domination, 1);
    pair_set(m.army_num_a, m.army_num_b, c.troops, 100);
    m.talent_1 = c.talent;
    pair_set(r.devilcoin_num_a, r.devilcoin_num_b, c.dc, 100);
    tap_row(g, 1);
    for (int a : c.arrows) g.touch("arrow[" + std::to_string(a) + "]");
    EXPECT_EQ(r.army_num_temp, c.pending);
    EXPECT_EQ(r.dc_temp, c.cost);
    EXPECT_EQ(text_of(r, 10), std::to_string(static_cast<int>(c.troops + c.pending)));
    EXPECT_EQ(r.devilcoin_text0->text(), std::to_string(static_cast<int>(c.dc - c.cost)));
    EXPECT_FALSE(shown(r, r.sp_hint));  // refused in silence
  }
}

TEST(OrderBoard, OkPaysAndKeepsWhatIsPendingAndCancelDropsIt) {
  struct row {
    const char* what;
    double action, act_cost;  // the standing order
    std::vector<std::string> presses;
    bool ok;
    double troops_after, action_after, act_cost_after, dc_change;
  };
  // City 7: business 37 (business 370), wall 20 (wall 2,000), domination 90.
  const row rows[] = {
      {"nothing chosen", 1, 370, {}, true, 5000, 1, 370, 0},
      {"a wall order of 2,000 for business of 370", 9, 2000, {"ac01"}, true, 5000, 1, 370, 1630},
      {"no order stores 10 and refunds", 9, 2000, {"ac10"}, true, 5000, 10, 0, 2000},
      {"the special button without a talent ends the order", 1, 370, {"ac05"}, true, 5000, 0, 0, 370},
      {"+1000 troops and recruiting", 0, 0, {"arrow[2]", "ac03"}, true, 6000, 3, 100, -1100},
      {"-1000 troops are free", 1, 370, {"arrow[4]"}, true, 4000, 1, 370, 0},
      {"Cancel after raises and a new order", 1, 370, {"arrow[2]", "arrow[1]", "ac09"}, false, 5000, 1, 370, 0},
  };
  for (const auto& c : rows) {
    SCOPED_TRACE(c.what);
    game_fixture g;
    auto& r = command_board(g);
    const double page = r.page_num;
    varden_monster& m = staff_at(r, 3);
    m.po = 7;
    m.talent_1 = 0;
    pair_set(r.po_busi_a[7], r.po_busi_b[7], 37, 1);
    pair_set(r.po_wall_a[7], r.po_wall_b[7], 20, 1);
    pair_set(r.po_domi_a[7], r.po_domi_b[7], 90, 1);
    pair_set(m.army_num_a, m.army_num_b, 5000, 100);
    m.action = c.action;
    m.act_cost = c.act_cost;
    const double dc = test_support::dc(r);
    tap_row(g, 3);
    for (const auto& p : c.presses) {
      g.touch(p);
      close_hint(g);
    }
    g.touch(c.ok ? "btn_ok_mc3" : "btn_cancel_mc0");
    EXPECT_EQ(r.phase_num_2, 200);
    EXPECT_EQ(troops_of(m), c.troops_after);
    EXPECT_EQ(m.action, c.action_after);
    EXPECT_EQ(m.act_cost, c.act_cost_after);
    EXPECT_EQ(test_support::dc(r), dc + c.dc_change);
    EXPECT_EQ(r.devilcoin_text0->text(), std::to_string(static_cast<int>(test_support::dc(r))));
    // Saved, back on the same page, the tool buttons and the world-map button again.
    const json saved = on_disk(g);
    EXPECT_EQ(saved["phase_num_2"], 200);
    EXPECT_EQ(pair_value(saved["devilcoin_num_a"].get<double>(), saved["devilcoin_num_b"].get<double>()), test_support::dc(r));
    EXPECT_EQ(r.page_num, page);
    EXPECT_TRUE(r.btn_end_mc0->bound(platform::event_kind::tap, "end_phase"));
    EXPECT_TRUE(r.btn_map_mc0->bound(platform::event_kind::press, "map_act"));
    EXPECT_TRUE(r.btn_menu_mc0->bound(platform::event_kind::press, "system_act"));
    EXPECT_TRUE(wmap_button_shown(r));
    // The board and its city panel are gone; the page selector is back.
    EXPECT_EQ(r.wood_pan_block_mc1->parent(), nullptr);
    EXPECT_EQ(r.l_menu_mc0->parent(), nullptr);
    EXPECT_EQ(r.btn_ok_mc3->parent(), nullptr);
    double total = 0;
    for (std::size_t i = 1; i <= static_cast<std::size_t>(r.no_one_num); ++i)
      total += troops_of(r.employees[static_cast<std::size_t>(r.no_one_arr[i])]);
    EXPECT_EQ(r.army_num_total, total);
    EXPECT_EQ(r.army_num_text0->text(), std::to_string(static_cast<int>(total)));
    // No handler is left on the board's controls, and the rows answer once each.
    for (const auto& n : {r.btn_ok_mc3, r.btn_cancel_mc0, r.btn_name_cover_mc0, r.btn_talent_cover, r.arrow_u_mc0,
                          r.arrow_dd_mc0, r.btn_cover_arr[1], r.btn_cover_arr[10]})
      EXPECT_FALSE(n->has_handlers(platform::event_kind::tap) || n->has_handlers(platform::event_kind::press))
          << n->name();
    int rows_bound = 0;
    for (const auto& cv : r.wood_pan_cover_mc_arr)
      if (cv && cv->bound(platform::event_kind::tap, "employees_action_act")) ++rows_bound;
    EXPECT_EQ(rows_bound, 7);
  }
}

TEST(OrderBoard, OkRefusesANegativePreviewAndTheBoardStaysAsItWas) {
  game_fixture g;
  auto& r = command_board(g);
  varden_monster& m = staff_at(r, 1);
  m.po = 7;
  pair_set(r.po_wall_a[7], r.po_wall_b[7], 20, 1);
  pair_set(r.po_domi_a[7], r.po_domi_b[7], 90, 1);
  m.action = 0;
  m.act_cost = 0;
  pair_set(r.devilcoin_num_a, r.devilcoin_num_b, 2999, 100);
  const double before = troops_of(m);
  tap_row(g, 1);
  g.touch("arrow[2]");  // 1,000 for troops
  g.touch("ac09");      // a wall of 2,000
  close_hint(g);
  EXPECT_EQ(r.devilcoin_text0->text(), "-1");
  g.touch("btn_ok_mc3");
  EXPECT_TRUE(shown(r, r.sp_hint));
  EXPECT_EQ(r.hint_text->text(), r.dc_is_not_enough);
  close_hint(g);
  EXPECT_EQ(r.phase_num_2, 210);
  EXPECT_EQ(r.army_num_temp, 1000);
  EXPECT_EQ(m.action, 0);
  EXPECT_EQ(test_support::dc(r), 2999);
  // A preview of exactly 0 is accepted.
  pair_gain(r.devilcoin_num_b, 1);
  g.touch("btn_ok_mc3");
  EXPECT_EQ(r.phase_num_2, 200);
  EXPECT_EQ(test_support::dc(r), 0);
  EXPECT_EQ(m.action, 9);
  EXPECT_EQ(troops_of(m), before + 1000);
}

TEST(OrderBoard, TheCityPanelCountsCommittedTroopsAndTheScoutViewTheCityOwnersSide) {
  game_fixture g;
  auto& r = command_board(g);
  varden_monster& m = staff_at(r, 1);
  m.po = 48;
  pair_set(r.po_busi_a[48], r.po_busi_b[48], 12, 1);
  double mine = 0;
  for (std::size_t i = 1; i <= static_cast<std::size_t>(r.no_one_num); ++i) {
    const auto& s = r.employees[static_cast<std::size_t>(r.no_one_arr[i])];
    if (s.po == 48) mine += troops_of(s);
  }
  tap_row(g, 1);
  EXPECT_EQ(text_of(r, 19), (*r.po_name)[48]->text());
  EXPECT_EQ(text_of(r, 20), std::to_string(static_cast<int>(mine)));
  EXPECT_EQ(text_of(r, 22), "12");
  EXPECT_EQ(text_of(r, 25), "240");  // business x 20
  g.touch("arrow[2]");
  EXPECT_EQ(text_of(r, 20), std::to_string(static_cast<int>(mine)));  // the pending change is not counted
  g.touch("btn_cancel_mc0");

  // The scout view of an enemy city: the enemy's troops there, both sides' staff.
  board_test::add_staff(r, {800, 10, 10, 21, 7, 0, 0}, 2);
  board_test::add_staff(r, {300, 10, 10, 21, 7, 0, 0}, 2);
  staff_at(r, 2).po = 21;  // one of the player's too
  r.employees_count();
  employees_po_count(r);
  pair_set(r.po_busi_a[21], r.po_busi_b[21], 33, 1);
  r.scout_mode = 1;
  r.scout_po_num = 21;
  auto cover = platform::clip::create_empty("emp[4]");
  platform::event e{platform::event_kind::tap, cover.get(), cover.get(), 0, 0};
  r.scout_action_act(e);
  EXPECT_EQ(r.c_c, 4);
  EXPECT_EQ(text_of(r, 20), "1100");
  EXPECT_EQ(text_of(r, 26), "3");
  EXPECT_EQ(text_of(r, 25), "660");
  EXPECT_EQ(r.po_tax[21], 660);
}

TEST(Naming, TheNameBoxOnTheOrderBoardStoresByEnterOrOkAndCancelKeepsTheName) {
  struct row {
    const char* what;
    std::string typed;
    const char* close;  // "enter", "ok" or "cancel"
    std::string kept;   // the name afterwards; "" for the old name
  };
  const row rows[] = {
      {"Enter", "Lilith", "enter", "Lilith"},
      {"OK", "Lilith", "ok", "Lilith"},
      {"Cancel", "Lilith", "cancel", ""},
      {"17 characters keep 16", "ABCDEFGHIJKLMNOPQ", "ok", "ABCDEFGHIJKLMNOP"},
      {"a line break and invalid bytes are dropped", "Li\nli\xfft\xc3h", "ok", "Lilith"},
      {"an empty text keeps the name", "", "ok", ""},
      {"a blank text keeps the name", "   ", "enter", ""},
      {"a position's star counts apart", "\xe2\x98\x85" "ABCDEFGHIJKLMNOPQ", "ok", "\xe2\x98\x85" "ABCDEFGHIJKLMNOP"},
  };
  for (const auto& c : rows) {
    SCOPED_TRACE(c.what);
    game_fixture g;
    auto& r = command_board(g);
    varden_monster& m = staff_at(r, 1);
    const std::string old = m.namee;
    tap_row(g, 1);
    g.touch("btn_name_cover_mc0");
    ASSERT_TRUE(shown(r, r.rename_input));
    EXPECT_EQ(r.rename_input->text(), old);
    EXPECT_EQ(g.rt.focused(), r.rename_input);
    EXPECT_EQ(r.message_text1->text(), r.give_name);
    EXPECT_TRUE(shown(r, r.btn_cancel_mc1));
    // The text is set as typed (the input box's own length aside).
    r.rename_input->set_text(c.typed);
    if (std::string(c.close) == "enter") g.rt.key_down(platform::key_enter);
    else g.touch(std::string(c.close) == "ok" ? "btn_ok_mc1" : "btn_cancel_mc1");
    EXPECT_FALSE(shown(r, r.rename_input));
    EXPECT_EQ(m.namee, c.kept.empty() ? old : c.kept);
    EXPECT_EQ(text_of(r, 1), m.namee);
    EXPECT_EQ(r.phase_num_2, 210);
    EXPECT_TRUE(r.btn_name_cover_mc0->bound(platform::event_kind::tap, "rename"));
    EXPECT_TRUE(r.btn_ok_mc3->bound(platform::event_kind::tap, "data_board_ok"));
    // A second Enter confirms nothing more.
    g.rt.key_down(platform::key_enter);
    EXPECT_EQ(r.phase_num_2, 210);
  }
}

TEST(Naming, WhileTheBoxIsOpenTheBoardsOkCancelAndOrdersRestButArrowsAndTalentPlateWork) {
  game_fixture g;
  auto& r = command_board(g);
  varden_monster& m = staff_at(r, 1);
  m.action = 0;
  tap_row(g, 1);
  g.touch("btn_name_cover_mc0");
  g.touch("btn_ok_mc3");
  g.touch("btn_cancel_mc0");
  g.touch("ac03");
  EXPECT_EQ(r.phase_num_2, 210);
  EXPECT_EQ(r.act_temp, 0);
  g.touch("arrow[1]");
  EXPECT_EQ(r.army_num_temp, 100);
  g.touch("btn_talent_cover");
  EXPECT_TRUE(shown(r, r.sp_hint));
  EXPECT_EQ(r.hint_text->text(), r.talent_list[static_cast<std::size_t>(m.talent_1)].dsc);
  close_hint(g);
  // Typed with a composition: its Enter confirms nothing; the committed text is kept.
  r.rename_input->set_text("");
  g.rt.text_editing("まおう");
  g.rt.key_down(platform::key_enter);
  EXPECT_TRUE(shown(r, r.rename_input));
  g.rt.text_input("魔王");
  g.rt.key_down(platform::key_enter);
  EXPECT_EQ(m.namee, "魔王");
  // The new name survives the board's Cancel and is saved with it.
  g.touch("btn_cancel_mc0");
  EXPECT_EQ(m.namee, "魔王");
  const json saved = on_disk(g);
  bool found = false;
  for (const auto& rec : saved["employees"])
    if (rec.is_object() && rec["namee"] == "魔王") found = true;
  EXPECT_TRUE(found);
}

TEST(Naming, ABredOrHiredStaffMemberIsNamedWithoutCancelAndPhaseFiveFollows) {
  for (double code : {512.0, 522.0}) {
    SCOPED_TRACE(code);
    game_fixture g;
    nine_staff(g);
    auto& r = *g.root;
    r.phase_num = 5;
    r.phase_num_2 = code;
    varden_monster& m = r.employees[static_cast<std::size_t>(r.employees_num)];
    m.namee = code == 512 ? "Unknow" : r.get_sortt_text(m.sortt);
    r.rename_act();
    EXPECT_EQ(r.rename_input->text(), r.get_sortt_text(m.sortt));
    EXPECT_FALSE(shown(r, r.btn_cancel_mc1));
    EXPECT_TRUE(shown(r, r.btn_ok_mc1));
    r.rename_input->set_text(code == 512 ? "Nyx" : "");
    phase_test::forget_city_count(r);
    g.touch("btn_ok_mc1");
    EXPECT_EQ(m.namee, code == 512 ? "Nyx" : r.get_sortt_text(m.sortt));
    EXPECT_EQ(r.sp_a4->num_children(), 0u);
    // The phase-five menu again: it asks the story and saves at 500.
    EXPECT_TRUE(phase_test::story_asked(r));
    EXPECT_EQ(r.phase_num_2, 500);
  }
}

TEST(Naming, TheTalentPlateShowsTheDescriptionOfTheTalentByItsThreeDigitCode) {
  game_fixture g;
  auto& r = command_board(g);
  for (double t : {7.0, 42.0, 150.0, 0.0}) {
    staff_at(r, 1).talent_1 = t;
    tap_row(g, 1);
    g.touch("btn_talent_cover");
    EXPECT_EQ(r.hint_text->text(), t == 0 ? "" : r.talent_list[static_cast<std::size_t>(t)].dsc) << t;
    close_hint(g);
    EXPECT_EQ(r.phase_num_2, 210);
    g.touch("btn_cancel_mc0");
  }
}

TEST(OrderBoard, ACheaperWallCostsTheSameOnTheBoardAtTheChargeAndAsARefund) {
  game_fixture g;
  nine_staff(g);
  auto& r = *g.root;
  // Talent 94 orders a wall 20 percent cheaper: 1,600 at wall 20.
  varden_monster& m = r.employees[static_cast<std::size_t>(r.no_one_arr[1])];
  m.talent_1 = 94;
  m.action = 94;
  m.po = 7;
  pair_set(r.po_wall_a[7], r.po_wall_b[7], 20, 1);
  const double dc = test_support::dc(r);
  r.week_num = 1;  // a week whose orders have not been charged yet
  open_command_board(g);
  EXPECT_EQ(m.act_cost, 1600);
  EXPECT_EQ(test_support::dc(r), dc - 1600);
  tap_row(g, 1);
  EXPECT_EQ(r.sp_action, 94);
  EXPECT_EQ(r.act_temp_text->text(), r.talent_list[94].namee);
  EXPECT_EQ(text_of(r, 31), "1600");
  g.touch("ac05");
  close_hint(g);
  EXPECT_EQ(r.dc_temp3, 1600);
  EXPECT_EQ(r.dc_temp2, 1600);
  EXPECT_TRUE(shown(r, r.act_reference_mc1) && shown(r, r.act_reference_mc3));
  g.touch("btn_ok_mc3");
  EXPECT_EQ(m.action, 94);
  EXPECT_EQ(m.act_cost, 1600);
  EXPECT_EQ(test_support::dc(r), dc - 1600);
}
