// The orders menu of phase 4 (400) and the choice of a target city on the
// world map (410 move, 420 scout, 430 battle), with the question that guards
// the week's one battle target. The city view (440) opens the intelligence map.
#include <cmath>
#include <cstddef>
#include <string>

#include "core/root_handler.hpp"
#include "core/game_root.hpp"
#include "orders/top_bar_buttons.hpp"

namespace {

using platform::event_kind;
using namespace orders;

constexpr double menu_x = 250, menu_y = 100, entry_height = 40, entry_top = 5;
// Cities are numbered 0 to 100 inclusive, so loops run to <= last_city and a list by city needs
// last_city + 1 entries.
constexpr std::size_t last_city = 100;

// A city beyond the end of the list counts as not the player's.
bool players(const game_root& r, std::size_t c) { return c < r.po_stat.size() && r.po_stat[c] == 1; }

bool road(const game_root& r, std::size_t a, std::size_t b) {
  return a < r.po.size() && b < r.po[a].size() && r.po[a][b] == 1;
}

// Takes the chosen mark and every target mark off the map and the icons stop answering.
void clear_marks(game_root& r) {
  for (const clip_ptr& mark : r.target_city_marks) mark->remove_from_parent();
  r.target_city_marks.clear();
  // The pointer keeps the removed mark; inchoose back at 0 is what makes can_atk create a new one
  // at the next touch.
  if (r.decide_city_mark) r.decide_city_mark->remove_from_parent();
  for (const clip_ptr& icon : r.po_mc)
    if (icon) icon->unbind(event_kind::tap, "can_atk");
  // This also gives the list its 101 entries, which mark_target relies on when it writes by city
  // without checking the size.
  r.po_choose.assign(last_city + 1, 0);
  r.inchoose = 0;
}

// Marks city c as a target that a touch picks.
void mark_target(game_root& r, std::size_t c) {
  // A city without an icon keeps its 0 in po_choose, so it can't be chosen.
  if (c >= r.po_mc.size() || !r.po_mc[c]) return;
  r.po_choose[c] = 1;
  r.target_city_marks.push_back(mark_at_city(r, "target_city_pic0", c));
  r.po_mc[c]->bind(event_kind::tap, "can_atk", root_handler(r, &game_root::can_atk));
}

// The cities the order may choose: every city of the player's for a move;
// every other city a road joins to one of the player's for scouting and battle.
void mark_targets(game_root& r) {
  clear_marks(r);
  if (r.order_num == 1) {
    r.phase_num_2 = 410;
    for (std::size_t c = 0; c <= last_city; ++c)
      if (players(r, c)) mark_target(r, c);
    return;
  }
  r.phase_num_2 = r.order_num == 2 ? 420 : 430;
  for (std::size_t a = 0; a <= last_city; ++a) {
    // Starting b above a visits each pair once, and the two branches cover either end being the
    // player's: with a road 3-7, holding only 3 marks 7, and holding only 7 marks 3.
    for (std::size_t b = a + 1; b <= last_city; ++b) {
      if (!road(r, a, b)) continue;
      // The po_choose test keeps a city with roads to several of the player's cities from getting
      // a second mark.
      if (players(r, a) && !players(r, b) && r.po_choose[b] == 0) mark_target(r, b);
      else if (!players(r, a) && players(r, b) && r.po_choose[a] == 0) mark_target(r, a);
    }
  }
}

// The staff board of the screen code with its OK and Cancel.
void open_staff_board(game_root& r) {
  // These are the same two button objects the city choice and the question use, so the caller must
  // first take off the earlier keys, or a tap would still reach the old handlers.
  put_button(r, r.btn_ok_mc3, slot_ok, "choose_ok", &game_root::choose_ok);
  put_button(r, r.btn_cancel_mc0, slot_board_cancel, "choose_cancel", &game_root::choose_cancel);
  r.sp_a3->set_position(0, 0);
  r.rebuild_staff_board();
}

// The city choice ends: its OK and Cancel go, with the marks.
void close_city_choice(game_root& r) {
  take_button(r.btn_ok_mc3, "city_ok");
  take_button(r.btn_cancel_mc0, "city_cancel");
  r.sp_a3->remove_all_children();
  clear_marks(r);
}

void close_question(game_root& r) {
  take_button(r.btn_ok_mc3, "choose_atk_other_city");
  take_button(r.btn_cancel_mc0, "cancel_choose_atk_other_city");
  r.message_text1->remove_from_parent();
  r.message_box_mc4->remove_from_parent();
}

}  // namespace

void game_root::phase_four_1() {
  phase_num_2 = 400;
  page_num = 1;
  order_num = 0;
  sp_a3->set_position(0, 0);
  // One menu, however often it is built.
  for (const clip_ptr& cover : order_menu_covers)
    if (cover) cover->unbind(event_kind::tap, "order_decide");
  sp_a3->remove_all_children();

  wood_pan_block_mc3->set_position(menu_x, menu_y);
  sp_a3->add_child(wood_pan_block_mc3);
  const std::string* labels[] = {&text_move, &text_scout, &text_battle, &text_info};
  // Five slots let a cover sit at its entry number, 1 to 4; slot 0 stays null, hence the null
  // tests wherever the list is walked.
  order_menu_covers.assign(5, nullptr);
  for (int k = 1; k <= 4; ++k) {
    // Entry 1 lies at 100 + 5 + 0 = 105 and entry 4 at 100 + 5 + 120 = 225.
    const double y = menu_y + entry_top + entry_height * (k - 1);
    auto label = platform::text_field::create("ba_text" + std::to_string(k));
    label->set_format(textfo24_whi);
    label->set_alignment_override(platform::align::center);
    label->set_selectable(false);
    label->set_mouse_enabled(false);
    label->set_size(wood_pan_block_mc3->width(), entry_height);
    label->set_position(menu_x, y + 4);
    label->set_text(*labels[k - 1]);
    sp_a3->add_child(label);
    // The name carries the choice: order_decide accepts exactly "ba01" to "ba04" and takes the
    // last digit as order_num.
    auto cover = rt.make_clip("wood_pan_300_cover", "ba0" + std::to_string(k));
    cover->set_position(menu_x, y);
    sp_a3->add_child(cover);
    cover->bind(event_kind::tap, "order_decide", root_handler(*this, &game_root::order_decide));
    order_menu_covers[static_cast<std::size_t>(k)] = cover;
  }

  add_tool_btn();
  show_wmap_btn();
  story_readme();
  save_game();
}

void game_root::order_decide(const platform::event& e) {
  const platform::display_object* entry = e.current ? e.current : e.target;
  if (!entry || phase_num_2 != 400) return;
  const std::string& name = entry->name();
  if (name.size() != 4 || name.compare(0, 3, "ba0") != 0 || name[3] < '1' || name[3] > '4') return;

  dis_show_wmap_btn();
  for (const clip_ptr& cover : order_menu_covers)
    if (cover) cover->unbind(event_kind::tap, "order_decide");
  remove_tool_btn();  // while the code still names the menu
  sp_a3->remove_all_children();

  // The name is still readable here because order_menu_covers holds the covers after the layer has
  // been emptied.
  order_num = name[3] - '0';
  show_message("st07");
  order_decide_2();
}

// Also the way back from the staff board through choose_cancel, so it relies on order_num still
// holding the order picked in the menu.
void game_root::order_decide_2() {
  play_effect(ok_sound);
  inchoose = 0;
  put_button(*this, btn_cancel_mc0, slot_cancel, "city_cancel", &game_root::city_cancel);
  if (order_num == 4) {
    clear_marks(*this);
    phase_num_2 = 440;
    scout_city();
    return;
  }
  mark_targets(*this);
}

void game_root::can_atk(const platform::event& e) {
  const double city = city_of_icon(e);
  // Only a city that mark_target has set to 1 passes; -1 from city_of_icon is turned away before
  // the cast.
  if (city < 0 || list_at(po_choose, static_cast<std::size_t>(city)) != 1) return;
  play_effect(ok_sound);
  // The battle city has its own field so that city_ok can compare it with the week's target.
  if (order_num == 3) choose_battle_city_num = city;
  else choose_city_num = city;

  const auto c = static_cast<std::size_t>(city);
  // The first touch creates the mark and brings up OK, so OK can't be pressed before a city is
  // chosen; later touches only move the mark and change the number.
  if (inchoose == 0) {
    inchoose = 1;
    decide_city_mark = mark_at_city(*this, "decide_city_pic0", c);
    put_button(*this, btn_ok_mc3, slot_ok, "city_ok", &game_root::city_ok);
  } else {
    place_at_city(*this, decide_city_mark, c);
  }
}

void game_root::city_ok() {
  if (inchoose != 1) return;
  play_effect(ok_sound);
  const bool battle = order_num == 3;
  // With a week's target of 12, choosing 12 opens the board at once and choosing 30 asks first; -1
  // means there is no target yet, and moves and scouting never ask.
  if (!battle || choose_battle_city_num_old == -1 || choose_battle_city_num_old == choose_battle_city_num) {
    close_city_choice(*this);
    open_staff_board(*this);
    return;
  }
  // Another city than this week's battle target: the player is asked first.
  close_city_choice(*this);
  message_box_mc4->set_position((platform::runtime::stage_width - message_box_mc4->width()) / 2, 50);
  sp_a5->add_child(message_box_mc4);
  message_text1->set_format(textfo24_bla);
  message_text1->set_text(text_atk_other_city);
  message_text1->set_position(message_box_mc4->x() + 10, message_box_mc4->y() + 10);
  sp_a5->add_child(message_text1);
  const double bottom = message_box_mc4->y() + message_box_mc4->height() - btn_ok_mc3->height() - 10;
  const double right = message_box_mc4->x() + message_box_mc4->width();
  // OK ends 20 to the left of Cancel, and Cancel ends 20 inside the right edge of the box,
  // whatever the button width if both are equally wide.
  btn_ok_mc3->set_position(right - 2 * btn_ok_mc3->width() - 40, bottom);
  btn_cancel_mc0->set_position(right - btn_cancel_mc0->width() - 20, bottom);
  sp_a5->add_child(btn_ok_mc3);
  sp_a5->add_child(btn_cancel_mc0);
  btn_ok_mc3->bind(event_kind::tap, "choose_atk_other_city", root_handler(*this, &game_root::choose_atk_other_city));
  btn_cancel_mc0->bind(event_kind::tap, "cancel_choose_atk_other_city",
                       root_handler(*this, &game_root::cancel_choose_atk_other_city));
}

void game_root::choose_atk_other_city() {
  close_question(*this);
  // Every order of the week goes, moves and scouting too.
  for (std::size_t i = 1; static_cast<double>(i) <= no_one_num && i < no_one_arr.size(); ++i) {
    const double no = no_one_arr[i];
    // The negated test also rejects NaN, and the floor test a fraction such as 2.5, so the cast
    // below gives a valid index.
    if (!(no >= 1) || no != std::floor(no) || no >= static_cast<double>(employees.size())) continue;
    employees[static_cast<std::size_t>(no)].battle_action = 0;
    employees[static_cast<std::size_t>(no)].targett = -1;
  }
  // No battle order is left, so the count that choose_employees_battle holds against
  // max_battle_man starts again. The week's target itself changes only at the first row touch
  // there.
  count_num = 0;
  open_staff_board(*this);
}

void game_root::cancel_choose_atk_other_city() {
  close_question(*this);
  put_button(*this, btn_cancel_mc0, slot_cancel, "city_cancel", &game_root::city_cancel);
  // order_num is still 3, so the battle targets come back under 430; inchoose is 0, so a city must
  // be touched again before OK returns.
  mark_targets(*this);
}

void game_root::city_cancel() {
  play_effect(cancel_sound);
  take_button(btn_ok_mc3, "city_ok");
  take_button(btn_cancel_mc0, "city_cancel");
  sp_a3->remove_all_children();
  // This must come before phase_four_1, which overwrites the code with 400.
  if (phase_num_2 == 440) dis_scout_city();
  clear_marks(*this);
  choose_city_num = 0;
  phase_four_1();
}

// Rebuilds the count and the week's target from the staff records: orders 3 against 12, 1, and 3
// against 12 give a count of 2 and target 12. Without a battle order the target stays -1, and
// city_ok asks nothing.
void game_root::recount_battle_orders() {
  count_num = 0;
  choose_battle_city_num_old = -1;
  for (std::size_t i = 1; static_cast<double>(i) <= no_one_num && i < no_one_arr.size(); ++i) {
    const double no = no_one_arr[i];
    if (!(no >= 1) || no != std::floor(no) || no >= static_cast<double>(employees.size())) continue;
    const varden_monster& m = employees[static_cast<std::size_t>(no)];
    if (m.battle_action != 3) continue;
    if (count_num == 0) choose_battle_city_num_old = m.targett;
    ++count_num;
  }
}
