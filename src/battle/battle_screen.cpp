// The battle screen and its two staff tables. Army 2 (the enemy) stands on
// the left half, army 1 (the player) on the right, each the mirror of the
// other; everything lies on the board layer sp_a3.
//
// The head: row 1 (y 0) the names at the outer edges, the troop labels and
// totals on their panels (x 270 and 430) either side of "VS"; row 2 (y 25)
// the equipment icons at the edges, the technology panels, the morale bars
// (x 87 and 463, 250 long, each under a mask of its own length), the morale
// panels (x 337 and 413) either side of the fire picture at the centre. The
// numbers of the head are 24-point from the build on, as the opening and the
// rounds write them again. The formation boards at y 52 (295 wide, meeting at
// the centre) with the ambush boxes (100 wide) at the outer edges. On a
// board the formation picture (68 wide) at its origin; right of it the
// attack row at 14 and the defence row at 44 below the top (B at the end
// toward the screen's edge, F toward its centre, each rate beside its
// letter, the label between the rates, from 72 to 4 units short of the
// board's right edge), all at one size that fits a three-digit rate (19 in
// Japanese, where the red labels still read as large text); under them the
// troops outside ambush at 69. The tables'
// background and header strip at y 155.
//
// The tables: columns 0, 166, 214, 262, 320 and 400 (army 1's shifted by
// 400), the header at y 157 and the row at place i of a page at y 157 + 25 i,
// nine rows a page. The name column is 166 wide, so that the longest name a
// staff member can have (16 full-width characters) stands whole at the
// names' narrowest size; the two abilities (48) and the troops (58) give it
// the room and still hold their figures and heads. The cells of one column of
// a page read at one size, the largest at which its longest entry fits. Cells
// are made once per build for every member of both sides and reused for both
// pages and every round; only their texts and styles change. Talent covers
// are made anew each time a page is shown.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/battle_layout.hpp"
#include "battle/deployment_rules.hpp"
#include "battle/formation_rules.hpp"
#include "core/game_root.hpp"
#include "core/root_handler.hpp"
#include "text/number_text.hpp"

namespace {

constexpr double columns[6] = {0, 166, 214, 262, 320, 400};
constexpr double header_y = 157, row_step = 25, rows_per_page = 9;
constexpr double cell_height = 25;
// The tables' texts narrow to their columns no further than texts elsewhere:
// a talent's name has 80 units, which every name of the text files fits at
// the game's narrowest size.
constexpr double table_text_floor = game_resources::narrowest_text_size;
// Names narrow further, as on the boards: the longest name stands whole.
constexpr double table_name_floor = game_resources::narrowest_name_size;
// The formation boards under the head, army 2's left of the centre and army
// 1's right of it, with the ambush boxes at the outer edges.
constexpr double board_w = 295, board_x_enemy = 400 - board_w, board_x_me = 400, board_y = 52;
constexpr double ambush_w = 100, ambush_x_right = 800 - ambush_w;
// A board's rows stand right of its picture (68 wide), within its rim; the
// rows below the upper corner studs, the troop figure above the lower ones.
constexpr double board_rows_from = 72, board_rows_to = board_w - 4;
constexpr double board_row_dy[2] = {14, 44}, board_troops_dy = 69;
const char* const talent_key = "get_message_num";

// One of the two tables, as the operations that both share see it.
struct table_side {
  std::vector<game_resources::battle_table_row>& rows;
  const std::vector<double>& list;
  double count;
  double& page;
  std::vector<clip_ptr>& covers;
  std::vector<clip_ptr>& plates;
  double x0;          // 0 for army 2, 400 for army 1
  const char* name;   // of the cells, for the tree dump
};

table_side me(game_root& r) {
  return {r.game_array8, r.no_battle_army_1, r.no_battle_army_1_num, r.page_num, r.battle_talent_cover_arr,
          r.battle_row_plate_arr, 400, "battle_me"};
}
table_side enemy(game_root& r) {
  return {r.game_array7_enemy, r.no_battle_army_2, r.no_battle_army_2_num, r.page_num_enemy,
          r.battle_talent_cover_arr_enemy, r.battle_row_plate_arr_enemy, 0, "battle_enemy"};
}

// The staff record of the k-th member of a side list, or null when the list
// (a saved game is outside input) names nobody there.
const varden_monster* member(const game_root& r, const table_side& t, std::size_t k) {
  if (k < 1 || k >= t.list.size() || static_cast<double>(k) > t.count) return nullptr;
  const double no = t.list[k];
  if (!(no >= 1) || no >= static_cast<double>(r.employees.size()) || no != std::floor(no)) return nullptr;
  return &r.employees[static_cast<std::size_t>(no)];
}

int shown_page(double page) { return page == 2 ? 2 : 1; }

// The rows of page p: first and last row numbers (last < first when none).
std::size_t first_row(int p) { return static_cast<std::size_t>(rows_per_page) * static_cast<std::size_t>(p - 1) + 1; }
std::size_t last_row(const table_side& t, int p) {
  const std::size_t end = static_cast<std::size_t>(rows_per_page) * static_cast<std::size_t>(p);
  return std::min(end, t.rows.empty() ? 0 : t.rows.size() - 1);
}

// The style of a row by its member's state: out of the field grey (whether
// injured or not), injured on the field red, else black; the header white.
const platform::text_format& row_style(const game_root& r, const table_side& t, std::size_t k) {
  if (k == 0) return r.textfo20_whi;
  const varden_monster* m = member(r, t, k);
  if (m && m->battle_post == deployment_rules::post::out) return r.textfo20_glay;
  if (m && m->injured_yn == 1) return r.textfo20_red;
  return r.textfo20_bla;
}

void style_row(const game_root& r, const table_side& t, std::size_t k) {
  const auto& style = row_style(r, t, k);
  for (std::size_t c = 1; c <= 5; ++c)
    if (t.rows[k][c]) t.rows[k][c]->set_format(style);
  // The plate under the row: light under black text, dark under red and grey.
  if (k < t.plates.size() && t.plates[k]) t.plates[k]->go_to_frame(&style == &r.textfo20_bla ? 1 : 2);
}

// The cells of one column of the shown page at one size, the largest at
// which the column's longest entry fits; the header keeps its own.
void keep_page_sizes(const table_side& t) {
  if (t.rows.empty()) return;
  const int p = shown_page(t.page);
  for (std::size_t c = 1; c <= 5; ++c) {
    std::vector<text_ptr> column;
    for (std::size_t k = first_row(p); k <= last_row(t, p); ++k) column.push_back(t.rows[k][c]);
    platform::keep_one_size(column);
  }
}

void remove_plates(const table_side& t) {
  for (auto& p : t.plates)
    if (p) p->remove_from_parent();
  t.plates.assign(t.rows.size(), nullptr);
}

// A row's plate lies over the tables' background and under their rules.
void lay_plate(game_root& r, const table_side& t, std::size_t k, double y) {
  auto plate = r.rt.make_clip("battle_row_plate_pic0", "battle_row_plate");
  plate->set_position(t.x0, y);
  int at = -1;
  for (std::size_t slot : {7, 6})
    if (at < 0 && slot < r.game_array2.size() && r.game_array2[slot]) {
      const int i = r.sp_a3->child_index(r.game_array2[slot].get());
      if (i >= 0) at = i + 1;
    }
  if (at >= 0) r.sp_a3->add_child_at(plate, static_cast<std::size_t>(at));
  else r.sp_a3->add_child(plate);
  t.plates[k] = plate;
}

void make_cells(const table_side& t) {
  const std::size_t n = static_cast<std::size_t>(
      std::clamp(std::min(t.count, static_cast<double>(t.list.empty() ? 0 : t.list.size() - 1)), 0.0, 2 * rows_per_page));
  t.rows.assign(n + 1, {});
  for (std::size_t k = 0; k <= n; ++k)
    for (std::size_t c = 1; c <= 5; ++c) {
      auto cell = platform::text_field::create(std::string(t.name) + "[" + std::to_string(k) + "][" + std::to_string(c) + "]");
      cell->set_size(columns[c] - columns[c - 1], cell_height);
      cell->set_alignment_override(c == 1 ? platform::align::left : platform::align::center);
      cell->set_cut(c == 1);
      cell->set_shrink_to_width(c == 1 ? table_name_floor : table_text_floor);
      cell->set_selectable(false);
      cell->set_mouse_enabled(false);
      t.rows[k][c] = cell;
    }
}

void set_texts(const game_root& r, const table_side& t) {
  if (t.rows.empty()) return;
  const std::string header[6] = {"", r.employees_name, r.employees_abi_1, r.employees_abi_2, r.employees_army_num,
                                 r.employees_talent};
  for (std::size_t c = 1; c <= 5; ++c) t.rows[0][c]->set_text(header[c]);
  for (std::size_t k = 1; k < t.rows.size(); ++k) {
    const varden_monster* m = member(r, t, k);
    auto& row = t.rows[k];
    row[1]->set_text(m ? m->namee : std::string{});
    row[2]->set_text(m ? number_text(m->abi_1) : std::string{});
    row[3]->set_text(m ? number_text(m->abi_2) : std::string{});
    row[4]->set_text(m ? number_text(m->army_num_a - m->army_num_b) : std::string{});
    row[5]->set_text(m ? r.get_talent_text(m->talent_1) : std::string{});
  }
}

// The talent cover's name: "t" and the talent number in three digits; t000
// for no talent (a number the catalogue does not hold counts as none).
std::string cover_name(const varden_monster* m) {
  int t = 0;
  if (m && m->talent_1 >= 1 && m->talent_1 <= 150 && m->talent_1 == std::floor(m->talent_1))
    t = static_cast<int>(m->talent_1);
  std::string digits = std::to_string(t);
  while (digits.size() < 3) digits.insert(digits.begin(), '0');
  return "t" + digits;
}

void remove_covers(const table_side& t) {
  for (auto& c : t.covers)
    if (c) {
      c->unbind(platform::event_kind::tap, talent_key);
      c->remove_from_parent();
    }
  t.covers.assign(t.rows.size(), nullptr);
}

void show(game_root& r, const table_side& t) {
  if (t.rows.empty()) return;
  remove_covers(t);
  remove_plates(t);
  const int p = shown_page(t.page);
  const std::size_t first = first_row(p), last = last_row(t, p);
  // Rows of the other page go, so the side shows exactly its page.
  for (std::size_t k = 1; k < t.rows.size(); ++k)
    if (k < first || k > last)
      for (std::size_t c = 1; c <= 5; ++c) t.rows[k][c]->remove_from_parent();
  auto place = [&](std::size_t k, double y) {
    if (k > 0) lay_plate(r, t, k, y);
    style_row(r, t, k);
    for (std::size_t c = 1; c <= 5; ++c) {
      t.rows[k][c]->set_position(t.x0 + columns[c - 1], y);
      r.sp_a3->add_child(t.rows[k][c]);
    }
  };
  place(0, header_y);
  for (std::size_t k = first; k <= last; ++k) {
    const double y = header_y + row_step * static_cast<double>(k - first + 1);
    place(k, y);
    auto cover = r.rt.make_clip("cover_80_talent", cover_name(member(r, t, k)));
    cover->set_position(t.x0 + columns[4], y);
    cover->bind(platform::event_kind::tap, talent_key, root_handler(r, &game_root::get_message_num));
    r.sp_a3->add_child(cover);
    t.covers[k] = cover;
  }
  keep_page_sizes(t);
}

// The size and the letter and rate boxes of the boards' rows.
struct board_row_fit {
  double size = 20, letter_w = 0, rate_w = 0;
};
board_row_fit fit_board_rows(const game_root& r) {
  // A field's text needs its width, the gutters on both sides and the room
  // the narrowing keeps for overhanging ink.
  auto box = [](const std::string& t, const platform::text_format& f) {
    return std::ceil(platform::measure_text(t, f) + 4 + 0.15 * f.size) + 1;
  };
  board_row_fit fit;
  for (double size = 20; size >= game_resources::narrowest_text_size; --size) {
    platform::text_format black = r.textfo20_bla, red = r.textfo20_red;
    black.size = red.size = size;
    fit.size = size;
    fit.letter_w = std::max(box(r.text_f, black), box(r.text_b, black));
    fit.rate_w = box("888%", black);
    const double label = std::max(box(r.text_atk, red), box(r.text_def, red));
    if (2 * (fit.letter_w + fit.rate_w) + label <= board_rows_to - board_rows_from) break;
  }
  return fit;
}

void restyle(const game_root& r, const table_side& t) {
  if (t.rows.empty()) return;
  const int p = shown_page(t.page);
  style_row(r, t, 0);
  for (std::size_t k = first_row(p); k <= last_row(t, p); ++k) style_row(r, t, k);
  keep_page_sizes(t);
}

}  // namespace

void game_root::phase_four_battle_5_1() {
  game_array2.assign(27, nullptr);
  game_array3.assign(50, nullptr);
  auto clip = [&](std::size_t slot, const char* asset, double x, double y) {
    auto c = rt.make_clip(asset, "battle_clip" + std::to_string(slot));
    c->set_position(x, y);
    game_array2[slot] = c;
    return c;
  };
  auto text = [&](std::size_t slot, const std::string& t, double x, double y, double w,
                  const platform::text_format& f, platform::align a) {
    auto field = platform::text_field::create("battle_text" + std::to_string(slot));
    field->set_format(f);
    field->set_alignment_override(a);
    field->set_size(w, cell_height);
    field->set_shrink_to_width(narrowest_text_size);
    field->set_position(x, y);
    field->set_selectable(false);
    field->set_mouse_enabled(false);
    field->set_text(t);
    game_array3[slot] = field;
    return field;
  };
  const auto left = platform::align::left, right = platform::align::right, centre = platform::align::center;
  const double y1 = 0, y2 = 25, bar_y = 27.5;

  // The head, row 1: names, troop labels and totals, "VS".
  clip(1, "wood_pan_25_pic0", 0, y1);
  clip(2, "wood_pan_25_pic0", 0, y2);
  clip(8, "equip_pic0", 0, y2);
  clip(9, "equip_pic0", 775, y2);
  clip(10, "btn_wood_pan_25_pic0", 270, y1);
  clip(11, "btn_wood_pan_25_pic0", 430, y1);
  clip(12, "btn_wood_pan_25_pic1", 25, y2);
  clip(13, "btn_wood_pan_25_pic1", 715, y2);
  clip(14, "fire_25_pic0", 387.5, y2);
  clip(15, "black_50_pic0", 337, y2);
  clip(16, "black_50_pic0", 413, y2);
  auto bar2 = clip(17, "bar_pic0", 87, bar_y);
  auto bar1 = clip(18, "bar_pic1", 463, bar_y);
  clip(19, "wood_pan_25_pic1", 0, y2);
  // Each bar under a mask of its own length, unshifted: the whole bar shows.
  auto mask2 = clip(20, "bar_mask_pic0", bar2->x(), bar_y);
  auto mask1 = clip(21, "bar_mask_pic0", bar1->x(), bar_y);
  bar2->set_mask(mask2);
  bar1->set_mask(mask1);
  // The boards, the tables' background and header strip, the ambush boxes.
  clip(4, "format_board_pic1", board_x_enemy, board_y);
  clip(5, "format_board_pic2", board_x_me, board_y);
  clip(6, "battle_data_board_pic0", 0, 155);
  clip(7, "battle_data_board_head_pic0", 0, 155);
  clip(22, "wood_board_small_pic0", 0, board_y);
  clip(23, "wood_board_small_pic1", ambush_x_right, board_y);
  // Each army's formation picture at its board's origin.
  const auto& table = formation_rules::table();
  auto formation_of = [&](std::size_t entry) {
    const double k = scratch_at(game_array1, entry);
    return k >= 0 && k < formation_rules::count && k == std::floor(k) ? static_cast<std::size_t>(k) : 0;
  };
  clip(24, table[formation_of(1)].battle_picture_enemy, board_x_enemy, board_y);
  clip(25, table[formation_of(11)].battle_picture_player, board_x_me, board_y);

  // White on the wood and the dark panels, black on the light number panels;
  // the numbers 24-point, the size the opening and the rounds write them in.
  const auto& white = textfo20_whi;
  text(1, text_army2_name, 10, y1, 160, white, left);
  text(2, text_army1_name, 630, y1, 160, white, right);
  text(3, employees_army_num, 170, y1, 95, white, right);
  text(4, employees_army_num, 535, y1, 95, white, left);
  text(5, number_text(scratch_at(game_array4, 2)), 270, y1, 95, textfo24_bla, right);
  text(6, number_text(scratch_at(game_array4, 1)), 435, y1, 95, textfo24_bla, left);
  text(7, "VS", 370, y1, 60, white, centre);
  text(8, number_text(battle_equ_tech_enemy_a - battle_equ_tech_enemy_b), 28, y2, 57, textfo24_bla, left);
  text(9, number_text(battle_equ_tech_a - battle_equ_tech_b), 715, y2, 57, textfo24_bla, right);
  text(10, number_text(morale_enemy_a - morale_enemy_b), 337, y2, 50, textfo24_whi, centre);
  text(11, number_text(morale_a - morale_b), 413, y2, 50, textfo24_whi, centre);
  // A 24-point number stands 3 units higher in a taller box, so that its
  // figures lie within the rim of the 25-unit panel under it.
  for (std::size_t s : {5, 6, 8, 9, 10, 11}) {
    const text_ptr& n = game_array3[s];
    n->set_size(n->width(), cell_height + 3);
    n->set_position(n->x(), n->y() - 3);
  }
  // The boards' rows, right of the picture: the label in the middle, F
  // toward the centre of the screen and B toward its edge, each rate beside
  // its letter. One size for both boards, the largest (20 at most) at which
  // a row of the longest label and two three-digit rates fits.
  const board_row_fit fit = fit_board_rows(*this);
  auto sized = [&](const platform::text_format& f) {
    platform::text_format g = f;
    g.size = fit.size;
    return g;
  };
  const platform::text_format row_red = sized(textfo20_red), row_black = sized(textfo20_bla);
  auto board = [&](std::size_t label, std::size_t rate, double x0, bool mirrored, std::size_t params) {
    const double a = x0 + board_rows_from, b = x0 + board_rows_to;
    const double rate_a = a + fit.letter_w, rate_b = b - fit.letter_w - fit.rate_w;
    const double label_x = rate_a + fit.rate_w, label_w = rate_b - label_x;
    for (std::size_t row = 0; row < 2; ++row) {
      const double y = board_y + board_row_dy[row];
      text(label + row, row == 0 ? text_atk : text_def, label_x, y, label_w, row_red, centre);
      // F and its rate toward the centre: at the right end of army 2's board, the left end of army 1's.
      text(label + 2 + row, text_f, mirrored ? a : b - fit.letter_w, y, fit.letter_w, row_black, mirrored ? left : right);
      text(label + 4 + row, text_b, mirrored ? b - fit.letter_w : a, y, fit.letter_w, row_black, mirrored ? right : left);
      const std::size_t front = rate + 2 * row, back = front + 1;
      text(front, number_text(scratch_at(game_array1, params + 2 * row)) + "%", mirrored ? rate_a : rate_b, y,
           fit.rate_w, row_black, mirrored ? left : right);
      text(back, number_text(scratch_at(game_array1, params + 2 * row + 1)) + "%", mirrored ? rate_b : rate_a, y,
           fit.rate_w, row_black, mirrored ? right : left);
    }
  };
  board(12, 34, board_x_enemy, false, 4);
  board(22, 38, board_x_me, true, 14);
  for (std::size_t s : {18, 19, 20, 21, 28, 29, 30, 31}) text(s, "", 0, 0, 0, textfo20_bla, left);
  // The ambush boxes: army 1's ambush on the left, army 2's on the right;
  // their figures, 24-point, are placed when an ambush springs.
  using battle_layout::ambush_figure_dy, battle_layout::ambush_label_dy;
  text(32, text_ambush, 5, board_y + ambush_label_dy, ambush_w - 10, textfo20_bla, left);
  text(33, text_ambush, ambush_x_right + 5, board_y + ambush_label_dy, ambush_w - 10, textfo20_bla, right);
  text(44, "", 10, board_y + ambush_figure_dy[0], ambush_w - 20, textfo24_bla, left);
  text(46, "", 10, board_y + ambush_figure_dy[1], ambush_w - 20, textfo24_bla, left);
  text(45, "", ambush_x_right + 10, board_y + ambush_figure_dy[0], ambush_w - 20, textfo24_bla, right);
  text(47, "", ambush_x_right + 10, board_y + ambush_figure_dy[1], ambush_w - 20, textfo24_bla, right);
  // Each army's troops outside ambush, 24-point, under its board's rows and
  // right of its picture.
  for (const auto& [slot, x0] : {std::pair{std::size_t{42}, board_x_enemy}, std::pair{std::size_t{43}, board_x_me}})
    text(slot, "", x0 + board_rows_from, board_y + board_troops_dy, board_rows_to - board_rows_from, textfo24_bla,
         centre);

  for (std::size_t s : {1, 2, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 4, 5, 6, 7, 22, 23, 25})
    sp_a3->add_child(game_array2[s]);
  for (std::size_t s = 1; s <= 11; ++s) sp_a3->add_child(game_array3[s]);
}

void game_root::phase_four_battle_5_2() {
  for (std::size_t s : {12, 13, 14, 15, 16, 17, 22, 23, 24, 25, 26, 27, 38, 39, 40, 41, 32, 33})
    if (s < game_array3.size() && game_array3[s]) sp_a3->add_child(game_array3[s]);
}

void game_root::phase_four_battle_6() {
  page_num = 1;
  page_num_enemy = 1;
  for (const table_side& t : {me(*this), enemy(*this)}) {
    for (auto& c : t.covers)
      if (c) c->unbind(platform::event_kind::tap, talent_key);
    t.covers.clear();
    make_cells(t);
  }
  data_x.assign(std::begin(columns), std::end(columns));
  // Horizontal rules under the header and the rows, army 2's then army 1's;
  // then the vertical rules at the inner column bounds.
  game_array9.assign(31, nullptr);
  for (std::size_t j = 1; j <= 11; ++j)
    for (std::size_t side = 0; side < 2; ++side) {
      auto rule = rt.make_clip("brown_line_400_pic0", "battle_rule");
      rule->set_position(400.0 * static_cast<double>(side), 155 + 25 * static_cast<double>(j));
      game_array9[j + 11 * side] = rule;
    }
  for (std::size_t c = 1; c <= 4; ++c)
    for (std::size_t side = 0; side < 2; ++side) {
      auto rule = rt.make_clip("green_line_pic1", "battle_rule");
      rule->set_position(400.0 * static_cast<double>(side) + columns[c], 180);
      game_array9[22 + c + 4 * side] = rule;
    }
  for (std::size_t i = 1; i <= 30; ++i) sp_a3->add_child(game_array9[i]);
  pre_page_enemy_mc0->set_position(150, 407);
  next_page_enemy_mc0->set_position(270, 407);
  pre_page_mc0->set_position(430, 407);
  next_page_mc0->set_position(550, 407);
  for (const clip_ptr& arrow : {pre_page_enemy_mc0, next_page_enemy_mc0, pre_page_mc0, next_page_mc0})
    sp_a3->add_child(arrow);
}

void game_root::battle_data_me_set() { set_texts(*this, me(*this)); }
void game_root::battle_data_enemy_set() { set_texts(*this, enemy(*this)); }
void game_root::battle_data_me_show() { show(*this, me(*this)); }
void game_root::battle_data_enemy_show() { show(*this, enemy(*this)); }
void game_root::battle_data_me_show_2() { restyle(*this, me(*this)); }
void game_root::battle_data_enemy_show_2() { restyle(*this, enemy(*this)); }

void game_root::rewrite_command_column(int army) {
  const table_side t = army == 1 ? me(*this) : enemy(*this);
  // Every row's text, so the other page shows it when turned to; the colours
  // of the page shown (a page is coloured as it is shown). A cell whose text
  // and colour stand as they are is left untouched.
  const int p = shown_page(t.page);
  bool rewritten = false;
  for (std::size_t k = 1; k < t.rows.size(); ++k) {
    const varden_monster* m = member(*this, t, k);
    const text_ptr& cell = t.rows[k][2];
    const std::string text = m ? number_text(m->abi_1) : std::string{};
    rewritten = rewritten || cell->text() != text;
    cell->set_text(text);
    if (k >= first_row(p) && k <= last_row(t, p)) cell->set_format(row_style(*this, t, k));
  }
  if (rewritten) keep_page_sizes(t);
}
