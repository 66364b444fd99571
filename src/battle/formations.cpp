// The choice of formation before a battle: the prompt, the 3 x 3 grid of the
// nine formations with covers over those the player may use, and the pick,
// which writes both sides' formation parameters and troop totals and hands
// over to the battle screen and deployment.
//
// The grid: boards 260 x 140, columns at x 5, 270 and 535, rows at y 42, 188
// and 334 (formations 1 to 3 at the top, 7 to 9 at the bottom, each row left
// to right). On a board (its own units, `card`): the name and the adjutant
// count on the top line, clear of the corner studs; the picture under them at
// the left; right of it the attack row and then the defence row, each its red
// label beside two lines, F with the front rate over B with the back rate,
// each rate right-aligned in a box of its own after its letter's box. Every
// text of the grid stands at its board's position plus its place on the
// board, however often the grid is shown; each kind of text reads at one
// size on all nine boards.
#include <iterator>
#include <string>
#include <vector>

#include "battle/formation_rules.hpp"
#include "battle/battle_layout.hpp"
#include "core/game_root.hpp"
#include "core/root_handler.hpp"
#include "core/talent_codes.hpp"
#include "text/number_text.hpp"

using platform::event_kind;

namespace {

constexpr double grid_x[3] = {5, 270, 535};
constexpr double grid_y[3] = {42, 188, 334};

// A text's place on its board.
struct card_place {
  double x, y, w, h;
  platform::align a;
};
namespace card {
constexpr auto left = platform::align::left, right = platform::align::right;
// The corner studs lie within 18 units of each corner: the top line keeps
// between x 20 and 240, the rates end at 252, above the lower studs.
constexpr card_place name{20, 3, 120, 28, left};
constexpr card_place adjutants{140, 3, 100, 28, right};
constexpr double picture_x = 10, picture_y = 30;
// A row: the label at x 104, the letters at 158, the rates from 186 to 252;
// the front line on top, the back line 22 below it.
constexpr double label_x = 104, label_w = 54, letter_x = 158, letter_w = 28, rate_x = 186, rate_w = 66;
constexpr double line_h = 24, back_dy = 22;
constexpr double atk_y = 28, def_y = 74;
// The board's texts after its clip, in the order of format_array: name,
// adjutants, then for each row its label, F, front rate, B, back rate.
constexpr card_place row_place(double y, int i) {
  switch (i) {
    case 0: return {label_x, y + (back_dy + line_h - 28) / 2, label_w, 28, left};
    case 1: return {letter_x, y, letter_w, line_h, left};
    case 2: return {rate_x, y, rate_w, line_h, right};
    case 3: return {letter_x, y + back_dy, letter_w, line_h, left};
    default: return {rate_x, y + back_dy, rate_w, line_h, right};
  }
}
constexpr card_place places[] = {name,
                                 adjutants,
                                 row_place(atk_y, 0),
                                 row_place(atk_y, 1),
                                 row_place(atk_y, 2),
                                 row_place(atk_y, 3),
                                 row_place(atk_y, 4),
                                 row_place(def_y, 0),
                                 row_place(def_y, 1),
                                 row_place(def_y, 2),
                                 row_place(def_y, 3),
                                 row_place(def_y, 4)};
constexpr std::size_t texts = std::size(places);
// The groups that read at one size: by their index among the board's texts.
constexpr std::size_t name_texts[] = {0}, adjutant_texts[] = {1}, label_texts[] = {2, 7},
                      figure_texts[] = {3, 4, 5, 6, 8, 9, 10, 11};
}  // namespace card

const char* const show_format_key = "phase_four_battle_3_show_format";
const char* const pick_key = "phase_four_battle_4";

// Texts of formation k's name, by its row of the table.
const std::string& format_name(const game_texts& t, int k) {
  const std::string* names[] = {&t.format_none,   &t.format_square, &t.format_triangle, &t.format_circle,
                                &t.format_three,  &t.format_goose,  &t.format_snake,    &t.format_turtle,
                                &t.format_tiger,  &t.format_dragon};
  return *names[k];
}

// The total troops of a side list (staff numbers from index 1).
double side_troops(const game_state& s, const std::vector<double>& side, double count) {
  double total = 0;
  for (std::size_t i = 1; i < side.size() && static_cast<double>(i) <= count; ++i) {
    const double no = side[i];
    if (!(no >= 1) || no >= static_cast<double>(s.employees.size()) || no != static_cast<double>(static_cast<std::size_t>(no)))
      continue;
    const auto& m = s.employees[static_cast<std::size_t>(no)];
    total += m.army_num_a - m.army_num_b;
  }
  return total;
}

// The talent_1 of every member of a side list.
std::vector<double> side_talents(const game_state& s, const std::vector<double>& side, double count) {
  std::vector<double> talents;
  for (std::size_t i = 1; i < side.size() && static_cast<double>(i) <= count; ++i) {
    const double no = side[i];
    if (!(no >= 1) || no >= static_cast<double>(s.employees.size()) || no != static_cast<double>(static_cast<std::size_t>(no)))
      continue;
    talents.push_back(s.employees[static_cast<std::size_t>(no)].talent_1);
  }
  return talents;
}

// Whether the enemy may use formation k by its flags.
formation_rules::usable_set enemy_flags(const std::vector<double>& flags) {
  formation_rules::usable_set u{};
  for (std::size_t k = 1; k < flags.size() && k < u.size(); ++k) u[k] = flags[k] == 1;
  return u;
}

}  // namespace

void game_root::phase_four_battle_3() {
  timer20->stop();
  timer20->unbind("phase_four_battle_3");
  sp_a3->remove_all_children();
  const auto& table = formation_rules::table();
  format_array_detail.clear();
  format_array.clear();
  for (int k = 0; k < formation_rules::count; ++k) {
    const auto& f = table[static_cast<std::size_t>(k)];
    std::vector<node_ptr> board{rt.make_clip("format_board_pic0", "format_board")};
    // The board's texts, each at its place on the board until the grid shows it.
    auto text = [&](const char* name, const std::string& t, const platform::text_format& fmt) {
      const card_place& p = card::places[board.size() - 1];
      auto field = platform::text_field::create(name);
      field->set_format(fmt);
      field->set_alignment_override(p.a);
      field->set_size(p.w, p.h);
      field->set_shrink_to_width(narrowest_text_size);
      field->set_position(p.x, p.y);
      field->set_text(t);
      board.push_back(field);
      return field;
    };
    formation_row d;
    d.picture = rt.make_clip(f.picture, "format_art");
    d.name = text("format_name", format_name(*this, k), textfo20_bla);
    d.adjutants = f.adjutants;
    d.atk_front = f.atk_front;
    d.atk_back = f.atk_back;
    d.def_front = f.def_front;
    d.def_back = f.def_back;
    for (const formation_opener& o : formation_openers)
      if (o.formation == k)
        for (double t : o.talents)
          if (t != 0) d.talents.push_back(t);
    // The board: clip, name, adjutants, then the attack and the defence rows
    // (red label, F, front rate, B, back rate).
    text("format_adjutants", number_text(f.adjutants) + text_people, textfo20_bla);
    auto row = [&](const std::string& label, double front, double back) {
      text("format_label", label, textfo20_red);
      text("format_f", text_f, textfo20_bla);
      text("format_f_value", number_text(front) + "%", textfo20_bla);
      text("format_b", text_b, textfo20_bla);
      text("format_b_value", number_text(back) + "%", textfo20_bla);
    };
    row(text_atk, f.atk_front, f.atk_back);
    row(text_def, f.def_front, f.def_back);
    format_array.push_back(std::move(board));
    format_array_detail.push_back(std::move(d));
  }
  // Each kind of text at one size on the nine boards shown.
  auto group = [&](const auto& indexes) {
    std::vector<text_ptr> fields;
    for (int k = 1; k < formation_rules::count; ++k)
      for (std::size_t i : indexes)
        fields.push_back(std::static_pointer_cast<platform::text_field>(format_array[static_cast<std::size_t>(k)][i + 1]));
    battle_layout::one_size(fields);
  };
  group(card::name_texts);
  group(card::adjutant_texts);
  group(card::label_texts);
  group(card::figure_texts);
  format_board_cover.assign(formation_rules::count, nullptr);
  format_player_flag.assign(formation_rules::count, 0);
  format_enemy_flag.assign(formation_rules::count, 0);
  enemy_format_choose = 0;
  choose_format_message();
}

void game_root::choose_format_message() {
  message_box_mc2->set_position(80, 140);
  sp_a5->add_child(message_box_mc2);
  // White, as every notice on the dark battle box, and where every notice's
  // line stands on it, clear of its corner studs.
  using battle_layout::notice_side_inset, battle_layout::notice_top_inset;
  message_text5->set_format(textfo24_whi);
  message_text5->set_size(message_box_mc2->width() - 2 * notice_side_inset, 130);
  message_text5->set_position(80 + notice_side_inset, 140 + notice_top_inset);
  message_text5->set_text(text_choose_format);
  sp_a5->add_child(message_text5);
  btn_ok_mc1->set_position(80 + message_box_mc2->width() - 110, 140 + message_box_mc2->height() - 42);
  sp_a5->add_child(btn_ok_mc1);
  btn_ok_mc1->bind(event_kind::tap, show_format_key, root_handler(*this, &game_root::phase_four_battle_3_show_format));
}

void game_root::phase_four_battle_3_show_format(const platform::event&) {
  btn_ok_mc1->unbind(event_kind::tap, show_format_key);
  play_effect(ok_sound);
  sp_a5->remove_child(message_box_mc2);
  sp_a5->remove_child(message_text5);
  sp_a5->remove_child(btn_ok_mc1);
  if (format_array.size() != formation_rules::count || format_array_detail.size() != formation_rules::count)
    return;  // no choice under way
  const auto player = formation_rules::usable_formations(
      no_battle_army_1_num, side_talents(*this, no_battle_army_1, no_battle_army_1_num));
  const auto enemy = formation_rules::usable_formations(
      no_battle_army_2_num, side_talents(*this, no_battle_army_2, no_battle_army_2_num));
  if (formation_rules::any_talent_formation(enemy)) enemy_format_choose = 1;
  for (int k = 1; k < formation_rules::count; ++k) {
    const auto i = static_cast<std::size_t>(k);
    format_player_flag[i] = player[i] ? 1 : 0;
    format_enemy_flag[i] = enemy[i] ? 1 : 0;
    const double x = grid_x[(k - 1) % 3], y = grid_y[(k - 1) / 3];
    auto& board = format_array[i];
    board[0]->set_position(x, y);
    sp_a3->add_child(board[0]);
    format_array_detail[i].picture->set_position(x + card::picture_x, y + card::picture_y);
    sp_a3->add_child(format_array_detail[i].picture);
    for (std::size_t t = 1; t < board.size() && t <= card::texts; ++t) {
      board[t]->set_position(x + card::places[t - 1].x, y + card::places[t - 1].y);
      sp_a3->add_child(board[t]);
    }
    clip_ptr cover;
    if (format_player_flag[i] == 1) {
      cover = rt.make_clip("format_board_cover_pic0", "boar[" + std::to_string(k) + "]");
      cover->bind(event_kind::tap, pick_key, root_handler(*this, &game_root::phase_four_battle_4));
    } else {
      cover = rt.make_clip("format_board_dark_cover_pic0", "format_board_dark_cover");
    }
    cover->set_position(x, y);
    sp_a3->add_child(cover);
    format_board_cover[static_cast<std::size_t>(k)] = cover;
  }
}

void game_root::phase_four_battle_4(const platform::event& e) {
  if (!e.current) return;
  const std::string& name = e.current->name();
  if (name.size() < 6) return;
  const int k = name[5] - '0';
  if (k < 1 || k >= formation_rules::count) return;
  if (format_player_flag.size() != formation_rules::count || format_player_flag[static_cast<std::size_t>(k)] != 1)
    return;
  play_effect(ok_sound);
  pick_formation(k);
}

void game_root::pick_formation(int k) {
  const auto detail = [&](int row) -> const formation_row& { return format_array_detail[static_cast<std::size_t>(row)]; };
  game_array4 = scratch_list(11, unset_entry);
  game_array4[0] = 0.0;
  const double o = side_troops(*this, no_battle_army_1, no_battle_army_1_num);
  const double e = side_troops(*this, no_battle_army_2, no_battle_army_2_num);
  game_array4[1] = o;
  game_array4[2] = e;
  game_array1 = scratch_list(19, unset_entry);
  auto write = [&](std::size_t base, int row) {
    const formation_row& d = detail(row);
    game_array1[base] = static_cast<double>(row);
    game_array1[base + 1] = d.name->text();
    game_array1[base + 2] = d.adjutants;
    game_array1[base + 3] = d.atk_front;
    game_array1[base + 4] = d.atk_back;
    game_array1[base + 5] = d.def_front;
    game_array1[base + 6] = d.def_back;
    game_array1[base + 7] = 100.0;
  };
  write(11, k);
  int enemy = formation_rules::enemy_choice(o, e, atk_yn == 1, enemy_flags(format_enemy_flag));
  // A side without staff is settled before any choice; the circle stands in
  // should the lists ever come up empty, so the enemy always has a formation.
  if (enemy == 0) enemy = 3;
  write(1, enemy);

  // The grid goes and the battle screen is built for deployment.
  for (auto& c : format_board_cover)
    if (c) c->unbind(event_kind::tap, pick_key);
  sp_a3->remove_all_children();
  phase_four_battle_5_1();
  phase_four_battle_5_2();
  phase_four_battle_6();
  battle_data_me_set();
  battle_data_enemy_set();
  battle_data_me_show();
  phase_four_battle_7();
}
