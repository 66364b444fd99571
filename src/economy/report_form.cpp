// The weekly report form: rows, cells, separators, the value texts, the
// controls of each report and what OK takes away (report_form.hpp).
#include "economy/report_form.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <map>

#include "core/game_root.hpp"
#include "core/root_handler.hpp"

namespace {

using platform::event_kind;

// Rows are found by kind, so their order matters only for the first, which is the fallback of
// report_controls_of. Phase and code name the step that follows the report, not the one showing
// it: phase_six_2 runs under code 620, while its riots row holds 630.
constexpr report_controls report_table[] = {
    // kind                     first y  pages  scroll  next phase/code  OK empties sp_a4, sp_a5
    {report_kind::research, 70, false, false, 2, 230, false},
    {report_kind::growth, 70, true, false, 2, 240, false},
    {report_kind::troops, 70, true, false, 2, 250, false},
    {report_kind::recruiting, 37, true, true, 4, 400, true},
    {report_kind::disasters, 37, true, true, 6, 620, true},
    {report_kind::riots, 37, true, true, 6, 630, true},
    {report_kind::moves, 37, true, true, 6, 640, true},
    {report_kind::tax, 37, true, false, 1, 100, true},
};

constexpr double ok_x = 690, ok_y = 5;
constexpr double pre_page_x = 450, next_page_x = 580, page_y = 7;

// Binding in report_show and unbinding in report_close must use the same key, so both take it from
// here.
constexpr const char* pre_page_key = "y_arrow_pre_page";
constexpr const char* next_page_key = "y_arrow_next_page";

}  // namespace

// Searches the table by kind. The returned reference points into the constant table, so a caller
// may hold it for as long as it likes.
const report_controls& report_controls_of(report_kind kind) {
  for (const auto& row : report_table) {
    if (row.kind == kind) return row;
  }
  // A kind without a row gets the research controls instead of an error, so a new report kind
  // needs its own row in the table.
  return report_table[0];
}

// Rounds to the nearest whole number, halves away from zero: 2.5 gives "3" and -2.5 gives "-3". An
// input of -0.4 rounds to -0, which the zero test turns into a plain "0".
std::string report_number(double v) {
  if (!std::isfinite(v)) return "";
  double whole = std::round(v);
  if (whole == 0) whole = 0;  // drops the sign of -0
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", whole);
  return buf;
}

// A side that holds no number leaves only its own place empty; the arrow and the other side are
// still written.
std::string report_before_after(double before, double after) {
  return report_number(before) + " \u2192 " + report_number(after);
}

std::string research_before_after(double before, double after) {
  return report_number(before) + "  \u2192  " + report_number(after);
}

// The new clip goes straight onto sp_a3, so report_close takes it away with the rest of that layer
// and callers need not remove it themselves.
clip_ptr game_root::report_picture(const std::string& asset, double x, double y) {
  clip_ptr c = rt.make_clip(asset);
  c->set_position(x, y);
  sp_a3->add_child(c);
  return c;
}

clip_ptr game_root::report_strip(bool heading, double y) {
  return report_picture(heading ? "wood_pan_head_pic0" : "wood_pan_pic0", 0, y);
}

clip_ptr game_root::report_separator(bool heading, double x, double y) {
  return report_picture(heading ? "green_line_0_pic0" : "green_line_33_pic0", x, y);
}

text_ptr game_root::report_cell(const std::string& text, double x, double y, double width, double height,
                                platform::align alignment) {
  text_ptr t = platform::text_field::create("report_text");
  t->set_format(textfo24_whi);
  t->set_alignment_override(alignment);
  t->set_selectable(false);
  // A text longer than its cell narrows to it (a long staff, race or talent name).
  t->set_shrink_to_width(narrowest_text_size);
  t->set_size(width, height);
  t->set_position(x, y);
  t->set_text(text);
  sp_a3->add_child(t);
  return t;
}

// Groups the cells by the page their y falls on, then evens out each group on its own, so a long
// entry narrows only its own page. Row 10 lies at y 367 and belongs to page 0; row 11 lies at y
// 400 and opens page 1. Null cells are passed over.
void keep_one_size_by_page(const std::vector<text_ptr>& cells) {
  std::map<long, std::vector<text_ptr>> pages;
  for (const text_ptr& c : cells)
    if (c) pages[static_cast<long>(std::floor(c->y() / report_page_height))].push_back(c);
  for (const auto& [page, column] : pages) platform::keep_one_size(column);
}

// Row k keeps its four parts at index k of the report_city lists, where report_show finds label
// and value again. k must not be negative, as it serves as the index.
void game_root::report_two_column_row(int k, bool heading, const std::string& label, const std::string& value,
                                      double label_width) {
  const double y = report_row_y(k);
  const auto row = static_cast<std::size_t>(k);
  // The lists grow to reach the row, so rows may be drawn in any order; an index skipped on the
  // way stays null until its row is drawn.
  for (auto* list : {&report_city_wood_arr, &report_city_green_lin_arr}) {
    if (list->size() <= row) list->resize(row + 1);
  }
  for (auto* list : {&report_city_text, &report_city_text2}) {
    if (list->size() <= row) list->resize(row + 1);
  }
  report_city_wood_arr[row] = report_strip(heading, y);
  // A label beside a value ends at the separator: a long name narrows to it, never runs under the value.
  const double width = heading ? label_width : std::min(label_width, report_separator_x);
  report_city_text[row] = report_cell(label, 0, y, width, report_row_height, platform::align::left);
  report_city_text[row]->set_cut(true);
  report_city_text2[row] = report_cell(value, report_value_x, y, report_width, report_row_height, platform::align::left);
  report_city_green_lin_arr[row] = report_separator(heading, report_separator_x, y);
}

// Call this after the rows are drawn and the results applied: it reads the finished cells to even
// out the labels, and it saves the game as it then stands.
void game_root::report_show(report_kind kind, const std::string& ok_key, std::function<void()> on_ok) {
  const report_controls& c = report_controls_of(kind);
  // The labels beside values of a two-column report keep one size on a page.
  std::vector<text_ptr> labels;
  // Row 0 is left out. A row with a missing or empty value is left out too, so a label standing
  // alone does not shrink the others. Reports that fill no two-column lists pass through here with
  // nothing to do.
  for (std::size_t k = 1; k < report_city_text.size(); ++k)
    if (k < report_city_text2.size() && report_city_text2[k] && !report_city_text2[k]->text().empty())
      labels.push_back(report_city_text[k]);
  keep_one_size_by_page(labels);
  if (c.page_arrows) {
    pre_page_mc0->set_position(pre_page_x, page_y);
    sp_a10->add_child(pre_page_mc0);
    pre_page_mc0->bind(event_kind::tap, pre_page_key, root_handler(*this, &game_root::y_arrow_pre_page));
    next_page_mc0->set_position(next_page_x, page_y);
    sp_a10->add_child(next_page_mc0);
    next_page_mc0->bind(event_kind::tap, next_page_key, root_handler(*this, &game_root::y_arrow_next_page));
  }
  if (c.scroll_arrows) show_move_arrow_r();
  btn_ok_mc1->set_position(ok_x, ok_y);
  sp_a10->add_child(btn_ok_mc1);
  // Each step brings its own OK key, so it is kept here for report_close, which is told only the
  // kind.
  report_ok_key = ok_key;
  btn_ok_mc1->bind(event_kind::tap, ok_key, [on_ok = std::move(on_ok)](const platform::event&) { on_ok(); });

  // Phase and code must be set before the save. The state already holds this step's results, so a
  // save that still named this step would lead to them being applied a second time.
  phase_num = c.next_phase;
  phase_num_2 = c.next_code;
  save_game();
}

// Undoes report_show and must get the same kind, because the table row decides which arrows are
// unbound and removed and whether the side layers are emptied.
void game_root::report_close(report_kind kind) {
  const report_controls& c = report_controls_of(kind);
  play_effect(ok_sound);
  btn_ok_mc1->unbind(event_kind::tap, report_ok_key);
  report_ok_key.clear();
  sp_a10->remove_child(btn_ok_mc1);
  if (c.page_arrows) {
    pre_page_mc0->unbind(event_kind::tap, pre_page_key);
    next_page_mc0->unbind(event_kind::tap, next_page_key);
    sp_a10->remove_child(pre_page_mc0);
    sp_a10->remove_child(next_page_mc0);
  }
  if (c.scroll_arrows) dis_move_arrows();
  sp_a3->remove_all_children();
  // These lists still hold the cells just taken off sp_a3. Left filled, they would put old labels
  // into the size grouping of the next report_show.
  report_city_wood_arr.clear();
  report_city_text.clear();
  report_city_text2.clear();
  report_city_green_lin_arr.clear();
  if (c.empties_side_layers) {
    sp_a4->remove_all_children();
    sp_a5->remove_all_children();
  }
}
