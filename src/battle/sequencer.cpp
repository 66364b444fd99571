// The week's battles one after another, in the order of the battle list:
// each battle set up afresh (both sides and the battle board) or, after a
// reload, resumed at its resume marker from the saved state alone; a side
// without staff settled at once; after the last battle the battle level
// raised, the defence bonus paid and phase five begun.
//
// The sequencer saves only the defence bonus: it is paid and saved before
// its box shows, so a game closed at the box neither loses it nor draws it
// again.
#include <cmath>
#include <memory>
#include <string>
#include <tuple>

#include "core/root_handler.hpp"
#include "core/game_root.hpp"
#include "core/roster.hpp"
#include "core/value_pair.hpp"
#include "text/number_text.hpp"

using platform::event_kind;

namespace {

constexpr double screen_width = 800, screen_height = 480;
constexpr double turn_circle_top = 410;
constexpr double wall_board_top = 100;
constexpr double order_battle = 3;

// The clip and text slots of the battle screen that the sequencer reaches.
enum : std::size_t {
  clip_board_enemy = 4, clip_board_player = 5, clip_table_back = 6, clip_table_head = 7,
  clip_mask_enemy = 20, clip_mask_player = 21, clip_ambush_left = 22, clip_ambush_right = 23,
  clip_picture_player = 25, clip_wall_board = 26, text_wall_label = 48, text_wall_value = 49,
};

// The record of staff number `no`, or null for a number that names none.
varden_monster* record_of(game_root& r, double no) {
  if (!(no >= 1 && no <= r.employees_num) || no != std::floor(no)) return nullptr;
  const auto n = static_cast<std::size_t>(no);
  return n < r.employees.size() ? &r.employees[n] : nullptr;
}

// Appends a staff number to a side list (from entry 1) while it holds fewer than `most`.
void join(std::vector<double>& list, double& count, double no, double most) {
  if (count >= most) return;
  count += 1;
  list_put(list, static_cast<std::size_t>(count), no);
}

// Binds a one-tick handler on a shared timer and starts it: the handler
// stops the timer and unbinds itself before the method runs.
void after(game_root& r, timer_ptr game_resources::*timer, const char* key, void (game_root::*method)()) {
  const std::string k = key;
  (r.*timer)->bind(k, root_handler(r, [timer, k, method](game_root& p) {
                     (p.*timer)->stop();
                     (p.*timer)->unbind(k);
                     (p.*method)();
                   }));
  (r.*timer)->start();
}

// A one-line text field placed on a layer.
void place_text(const layer_ptr& layer, const text_ptr& t, const std::string& text, const platform::text_format& f,
                double x, double y, double width, double height, platform::align a = platform::align::center) {
  t->set_format(f);
  t->set_alignment_override(a);
  t->set_selectable(false);
  t->set_word_wrap(false);
  t->set_multiline(false);
  t->set_size(width, height);
  t->set_position(x, y);
  t->set_text(text);
  layer->add_child(t);
}

}  // namespace

void game_root::phase_four_battle_1() {
  phase_num_2 = 431;
  // The week's first battle: the list is fought from its first entry.
  if (battle_now != 1) battle_num = 1;
  play_music(3);
  phase_four_battle_2();
}

double game_root::battle_city() const {
  if (!(battle_num >= 1 && battle_num <= battle_report_city_num) || battle_num != std::floor(battle_num)) return -1;
  const double c = list_at(battle_po, static_cast<std::size_t>(battle_num));
  return c >= 0 && c <= po_num && c == std::floor(c) ? c : -1;
}

void game_root::phase_four_battle_2() {
  const double c = battle_city();
  if (c < 0) {
    battles_over();
    return;
  }
  const bool marked = list_at(po_sp_stat, static_cast<std::size_t>(c)) == 1;
  if (now_bg == 3 && marked) play_music(4);
  if (now_bg == 4 && !marked) play_music(3);

  // A resume relies on the saved battle alone: no second enemy, no new deployment.
  const bool fresh = !(battle_stop >= 2 && battle_stop <= 4);
  if (fresh) battle_set_up(c);

  black_mc->set_position(0, 0);
  sp_a2->add_child(black_mc);
  clip_ptr field = rt.make_clip("field_pic0", "field_pic0");
  field->set_position(0, 0);
  sp_a2->add_child(field);
  if (fresh) battle_board(city_name(c), atk_yn == 1 ? text_invade_battle : text_defend_battle, textfo40_whi);

  if (no_battle_army_1_num < 1 || no_battle_army_2_num < 1) {
    after(*this, &game_resources::timer20, "phase_four_battle_no_man", &game_root::phase_four_battle_no_man);
  } else if (battle_stop == 4) {
    wall_screen(c);
  } else if (battle_stop == 3) {
    battle_screen_rebuild();
    bind_battle_page_arrows();
    battle_bar_show();
    battle_start_5();
  } else if (battle_stop == 2) {
    battle_screen_rebuild();
    battle_start();
  } else {
    battle_stop = 1;
    after(*this, &game_resources::timer20, "phase_four_battle_3", &game_root::phase_four_battle_3);
  }
}

void game_root::battle_set_up(double c) {
  play_effect(battle_enter_sound);
  // The generator picks its battle modes by battle_now.
  battle_now = 1;
  battle_outcome = 0;
  const double owner = list_at(po_stat, static_cast<std::size_t>(c));
  atk_yn = owner == 1 ? 0 : 1;
  surprise_attack_rate = 10;
  turn_num_now = turn_num_max = 15;
  battle_equ_tech_a = equ_tech_a;
  battle_equ_tech_b = equ_tech_b;
  battle_equ_tech_enemy_a = equ_tech_enemy_a;
  battle_equ_tech_enemy_b = equ_tech_enemy_b;
  ambush_yn = ambush_enemy_yn = ambush_now = ambush_now_enemy = 0;
  morale_a = morale_enemy_a = 100;
  morale_b = morale_enemy_b = 0;
  morale_new_a = morale_enemy_new_a = 10;
  morale_new_b = morale_enemy_new_b = -90;
  max_morale = max_morale_enemy = 100;
  no_battle_army_1.assign(1, unset_entry);
  no_battle_army_2.assign(1, unset_entry);
  no_battle_army_1_num = no_battle_army_2_num = 0;
  boss = boss_enemy = 0;
  format_man_arr.clear();
  format_man_enemy_arr.clear();

  // Each side takes the first staff listed, up to the battle's limit.
  const double most = max_battle_man;
  for (std::size_t i = 1; static_cast<double>(i) <= no_one_num && i < no_one_arr.size(); ++i) {
    const double no = no_one_arr[i];
    const varden_monster* m = record_of(*this, no);
    if (!m) continue;
    const bool joins = atk_yn == 1 ? m->battle_action == order_battle && m->targett == c : m->po == c;
    if (joins) join(no_battle_army_1, no_battle_army_1_num, no, most);
  }
  if (atk_yn == 1 && list_at(po_man, static_cast<std::size_t>(c)) >= 1) {
    for (std::size_t i = 1; static_cast<double>(i) <= no_two_num && i < no_two_arr.size(); ++i) {
      const double no = no_two_arr[i];
      const varden_monster* m = record_of(*this, no);
      if (m && m->po == c) join(no_battle_army_2, no_battle_army_2_num, no, most);
    }
  } else {
    enemy_employees_set(c);
    no_battle_army_2_num = std::min(no_battle_army_2_num, most);
  }
  for (const auto& [side, count] : {std::pair{&no_battle_army_1, no_battle_army_1_num},
                                    std::pair{&no_battle_army_2, no_battle_army_2_num}}) {
    for (std::size_t i = 1; static_cast<double>(i) <= count; ++i) {
      varden_monster* m = record_of(*this, list_at(*side, i));
      if (!m) continue;
      m->org_army_num = pair_value(m->army_num_a, m->army_num_b);
      m->atk = m->def = m->abi_2;
      m->battle_post = 0;
    }
  }
}

void game_root::battle_board(const std::string& top, const std::string& bottom, const platform::text_format& f) {
  wood_board_mc0->set_position((screen_width - wood_board_mc0->width()) / 2,
                               (screen_height - wood_board_mc0->height()) / 2);
  sp_a3->add_child(wood_board_mc0);
  const double x = wood_board_mc0->x() + 10, w = wood_board_mc0->width() - 20;
  const double middle = wood_board_mc0->y() + wood_board_mc0->height() / 2;
  place_text(sp_a3, message_text3, top, f, x, middle - 55, w, 50);
  place_text(sp_a3, message_text7, bottom, f, x, middle + 5, w, 50);
}

void game_root::phase_four_battle_no_man() {
  // Both sides empty: the player's side holds the city.
  if (no_battle_army_1_num < 1 && no_battle_army_2_num >= 1) {
    battle_board(text_po_no_staff, text_enemy + " " + text_victory, textfo30_whi);
    battle_outcome = 1;
  } else {
    battle_board(text_po_no_staff, text_victory, textfo30_whi);
    battle_outcome = 2;
  }
  after(*this, &game_resources::timer30, "battle_no_staff_end", &game_root::battle_no_staff_end);
}

void game_root::battle_no_staff_end() { end_battle(); }

void game_root::battle_screen_rebuild() {
  phase_four_battle_5_1();
  phase_four_battle_5_2();
  phase_four_battle_6();
  battle_data_me_set();
  battle_data_me_show();
  battle_data_enemy_set();
  show_last_data();
  ambush_app();
  set_morale_masks();
}

void game_root::set_morale_masks() {
  // Army 2's mask moves right and army 1's left, by the share of morale lost.
  const auto shift = [](const clip_ptr& mask, double max, double shown, double direction) {
    if (!mask || !(max >= 1)) return;
    mask->set_position(mask->x() + direction * mask->width() * (max - shown) / max, mask->y());
  };
  shift(game_array2[clip_mask_enemy], max_morale_enemy, pair_value(morale_enemy_a, morale_enemy_b), 1);
  shift(game_array2[clip_mask_player], max_morale, pair_value(morale_a, morale_b), -1);
}

void game_root::bind_battle_page_arrows() {
  next_page_mc0->bind(event_kind::tap, "next_page_act_2", root_handler(*this, &game_root::next_page_act_2));
  pre_page_mc0->bind(event_kind::tap, "pre_page_act_2", root_handler(*this, &game_root::pre_page_act_2));
  next_page_enemy_mc0->bind(event_kind::tap, "next_page_enemy_act_2",
                            root_handler(*this, &game_root::next_page_enemy_act_2));
  pre_page_enemy_mc0->bind(event_kind::tap, "pre_page_enemy_act_2",
                           root_handler(*this, &game_root::pre_page_enemy_act_2));
}

void game_root::ambush_app() {
  // Army 1's ambush shows in the left box, army 2's right-aligned in the right box.
  if (ambush_now == 1) show_ambush_figures(1);
  if (ambush_now_enemy == 1) show_ambush_figures(2);
}

void game_root::battle_bar_show() {
  // The bar lies along the bottom edge of the screen, the round circle centred
  // across it: the rounds left over the battle's rounds, each centred across
  // the circle, the one in its upper half and the other in its lower half, so
  // that the two never touch.
  battle_bar_mc0->set_position(0, screen_height - battle_bar_mc0->height());
  sp_a3->add_child(battle_bar_mc0);
  turn_circle_mc0->set_position((screen_width - turn_circle_mc0->width()) / 2, turn_circle_top);
  sp_a3->add_child(turn_circle_mc0);
  constexpr double number_w = 40, number_h = 28;
  const double x = turn_circle_mc0->x() + (turn_circle_mc0->width() - number_w) / 2;
  const double middle = turn_circle_mc0->y() + turn_circle_mc0->height() / 2;
  for (const auto& [t, v, y] : {std::tuple{turn_num_now_text, turn_num_now, middle - number_h},
                                std::tuple{turn_num_max_text, turn_num_max, middle}}) {
    place_text(sp_a3, t, number_text(v), textfo24_bla, x, y, number_w, number_h);
  }
}

void game_root::wall_screen(double c) {
  phase_four_battle_5_1();
  // Of the screen head's pieces the formation boards, the tables' background
  // and header strip, the ambush boxes and the player's formation picture go.
  for (std::size_t slot : {clip_board_enemy, clip_board_player, clip_table_back, clip_table_head, clip_ambush_left,
                           clip_ambush_right, clip_picture_player}) {
    if (const clip_ptr& piece = game_array2[slot]) piece->remove_from_parent();
  }
  set_morale_masks();
  battle_bar_show();
  clip_ptr wall = rt.make_clip("wall_pic0", "wall_pic0");
  wall->set_position(0, 0);
  sp_a3->add_child_at(wall, 0);

  clip_ptr& board = game_array2[clip_wall_board];
  board = rt.make_clip("wall_num_pic0", "wall_num_pic0");
  board->set_position((screen_width - board->width()) / 2, wall_board_top);
  sp_a3->add_child(board);
  const auto ci = static_cast<std::size_t>(c);
  const double wall_value = pair_value(list_at(po_wall_a, ci), list_at(po_wall_b, ci));
  text_ptr& label = game_array3[text_wall_label];
  text_ptr& value = game_array3[text_wall_value];
  label = platform::text_field::create("wall_label_text");
  value = platform::text_field::create("wall_value_text");
  place_text(sp_a3, label, text_city_wall, textfo24_bla, board->x(), board->y() + 3, board->width(), 30);
  place_text(sp_a3, value, number_text(wall_value), textfo24_bla, board->x(), board->y() + 43, board->width(), 30);

  // The Battle button at the bottom right, above the battle bar: a touch runs one wall round.
  btn_battle_mc1->set_position(screen_width - btn_battle_mc1->width() - 10,
                               screen_height - battle_bar_mc0->height() - btn_battle_mc1->height() - 5);
  sp_a3->add_child(btn_battle_mc1);
  place_text(sp_a3, message_text7, text_battle, textfo24_whi, btn_battle_mc1->x(),
             btn_battle_mc1->y() + (btn_battle_mc1->height() - 30) / 2, btn_battle_mc1->width(), 30);
  btn_battle_cover_mc1->set_position(btn_battle_mc1->x(), btn_battle_mc1->y());
  sp_a3->add_child(btn_battle_cover_mc1);
  btn_battle_cover_mc1->bind(event_kind::tap, "wall_atk_2", root_handler(*this, &game_root::wall_atk_2));
}

void game_root::battles_over() {
  battle_lv_count(*this);
  if (!(defend_bonus_num >= 1)) {
    phase_num = 5;
    phase_num_2 = 500;
    battles_done();
    return;
  }
  // Paid and saved before the box shows, the count cleared with it.
  double dc = defend_bonus_num * battle_lv * 200, dp = 0;
  const int roll = random.roll100();
  if (roll <= 1) dp = 2;
  else if (roll <= 5) dp = 1;
  else if (roll <= 15) dc += battle_lv * 1000;
  pair_gain(devilcoin_num_b, dc);
  pair_gain(devilpower_num_b, dp);
  defend_bonus_num = 0;
  // Saved as the battles' own step, which a load always takes back.
  phase_num_2 = 431;
  save_game();
  phase_num = 5;
  phase_num_2 = 500;

  // The bonus box of its own, not the shared box of the boards' confirmations.
  const clip_ptr box = rt.make_clip("wood_pan_block_pic6", "wood_pan_block_pic6");
  box->set_position((screen_width - box->width()) / 2, (screen_height - box->height()) / 2);
  sp_a3->add_child(box);
  const double x = box->x() + 10, y = box->y() + 30, w = box->width() - 20;
  const std::tuple<const char*, std::string, const platform::text_format*, double> lines[] = {
      {"defend_bonus_title", text_defend_bonus, &textfo24_red, 0},
      {"defend_bonus_dc", "DC +" + number_text(dc), &textfo24_bla, 60},
      {"defend_bonus_dp", "DP +" + number_text(dp), &textfo24_bla, 100}};
  for (const auto& [name, text, format, dy] : lines) {
    place_text(sp_a3, platform::text_field::create(name), text, *format, x, y + dy, w, 30);
  }
  btn_ok_mc1->set_position((screen_width - btn_ok_mc1->width()) / 2,
                           box->y() + box->height() - btn_ok_mc1->height() - 25);
  sp_a3->add_child(btn_ok_mc1);
  btn_ok_mc1->bind(event_kind::tap, "defend_bonus_ok", root_handler(*this, &game_root::defend_bonus_ok));
}

void game_root::defend_bonus_ok() {
  btn_ok_mc1->unbind(event_kind::tap, "defend_bonus_ok");
  sp_a3->remove_all_children();
  play_effect(happen_sound);
  battles_done();
}

void game_root::battles_done() {
  play_music(2);
  battle_now = 0;
  battle_num = 1;
  for (const layer_ptr& layer : {sp_a5, sp_a3, sp_a2}) layer->remove_all_children();
  phase_ready_1();
}
