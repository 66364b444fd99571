// The choice of formation before a battle: the prompt, the 3 x 3 grid of the
// nine formations with covers over those the player may use, and the pick,
// which writes both sides' formation parameters and troop totals and hands
// over to the battle screen and deployment.
//
// The grid: boards 260 x 140, columns at x 5, 270 and 535, rows at y 42, 188
// and 334 (formations 1 to 3 at the top, 7 to 9 at the bottom, each row left
// to right). On a board: the picture at (10, 25), the name at (105, 4) and the
// adjutant count after it on the same line, the attack row at y 50 and the
// defence row at y 92 (label, then F and its rate, then B and its rate, each
// rate right-aligned).
#include <string>
#include <vector>

#include "battle/formation_rules.hpp"
#include "core/game_root.hpp"
#include "core/root_handler.hpp"
#include "core/talent_codes.hpp"
#include "text/number_text.hpp"

using platform::event_kind;

namespace {

constexpr double grid_x[3] = {5, 270, 535};
constexpr double grid_y[3] = {42, 188, 334};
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
    auto text = [&](const char* name, const std::string& t, double x, double y, double w,
                    const platform::text_format& fmt, platform::align a) {
      auto field = platform::text_field::create(name);
      field->set_format(fmt);
      field->set_alignment_override(a);
      field->set_size(w, 28);
      field->set_shrink_to_width(narrowest_text_size);
      field->set_position(x, y);
      field->set_text(t);
      return field;
    };
    const auto left = platform::align::left, right = platform::align::right;
    formation_row d;
    d.picture = rt.make_clip(f.picture, "format_art");
    d.name = text("format_name", format_name(*this, k), 105, 4, 100, textfo20_bla, left);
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
    std::vector<node_ptr> board{rt.make_clip("format_board_pic0", "format_board"), d.name,
                                text("format_adjutants", number_text(f.adjutants) + text_people, 185, 4, 75,
                                     textfo20_bla, right)};
    auto row = [&](double y, const std::string& label, double front, double back) {
      board.push_back(text("format_label", label, 100, y, 60, textfo20_red, left));
      board.push_back(text("format_f", text_f, 150, y, 25, textfo20_bla, left));
      board.push_back(text("format_f_value", number_text(front) + "%", 160, y, 50, textfo20_bla, right));
      board.push_back(text("format_b", text_b, 207, y, 25, textfo20_bla, left));
      board.push_back(text("format_b_value", number_text(back) + "%", 212, y, 50, textfo20_bla, right));
    };
    row(50, text_atk, f.atk_front, f.atk_back);
    row(92, text_def, f.def_front, f.def_back);
    format_array.push_back(std::move(board));
    format_array_detail.push_back(std::move(d));
  }
  format_board_cover.assign(formation_rules::count, nullptr);
  format_player_flag.assign(formation_rules::count, 0);
  format_enemy_flag.assign(formation_rules::count, 0);
  enemy_format_choose = 0;
  choose_format_message();
}

void game_root::choose_format_message() {
  message_box_mc2->set_position(80, 140);
  sp_a5->add_child(message_box_mc2);
  message_text5->set_format(textfo24_bla);
  message_text5->set_position(90, 150);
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
    format_array_detail[i].picture->set_position(x + 10, y + 25);
    sp_a3->add_child(format_array_detail[i].picture);
    for (std::size_t t = 1; t < board.size(); ++t) {
      board[t]->set_position(x + board[t]->x(), y + board[t]->y());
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
