// Talent combination (541): two talents picked from the stock, an optional
// DP stake, a roll against the rate of the higher rank. Both talents leave
// the stock whatever happens; on success the recipe of the pair comes back,
// or the first pick when the pair is none. The result is worked out and saved
// with the roll, so the pause and the result box only show it.
#include <cmath>
#include <string>

#include "core/root_handler.hpp"
#include "core/game_root.hpp"
#include "core/value_pair.hpp"
#include "staff/staff_rows.hpp"
#include "staff/workshop_rules.hpp"
#include "text/number_text.hpp"

namespace {

using platform::event_kind;
using staff_rows::talent_at_place;
using staff_rows::talent_stock;

// The sum row: five cells after a separator each, at y 200.
constexpr double sum_row_y = 200;
constexpr double sum_cell_x[] = {0, 150, 200, 350, 400}, sum_cell_width[] = {150, 50, 150, 50, 150};

}  // namespace

void game_root::set_workshop_rate(double t_a, double t_b) {
  success_rate_a = 10;
  success_rate_b = workshop_rate_b(staff_rows::rank_of(*this, t_a), staff_rows::rank_of(*this, t_b));
  success_rate = pair_value(success_rate_a, success_rate_b);
}

void game_root::combine_talent_act_2(const platform::event& e) {
  if (phase_num_2 != 541 || inchoose >= 2) return;
  const int row = staff_rows::talent_row(e);
  if (row == 0) return;
  const double p = (talent_page_num - 1) * 10 + row;
  const double t = talent_at_place(*this, p);
  if (t == 0 || talent_list[static_cast<std::size_t>(t)].yn != 1) return;
  const double s = talent_stock(*this, t);
  if (inchoose == 0) {
    if (!(s >= 1)) {
      show_message("st08");
      return;
    }
    play_effect(ok_sound);
    inchoose = 1;
    lock_num_1 = p;
    mark_first_talent();
    return;
  }
  // The second pick: the first pick's talent again needs a second one in stock.
  const bool again = p == lock_num_1;
  if (!((again ? s - 1 : s) >= 1)) {
    show_message("st08");
    return;
  }
  play_effect(ok_sound);
  inchoose = 2;
  lock_num_2 = p;
  unbind_board();
  remove_talent_list_controls();
  dis_move_arrows();
  const auto r = static_cast<std::size_t>(row);
  if (r < board_cell_arr.size() && board_cell_arr[r].size() > 2 && board_cell_arr[r][2])
    board_cell_arr[r][2]->set_text(number_text(s - (again ? 2 : 1)));
  mark_row(wood_pan_red_mc1, row);

  // The confirmation, with its rate and a fresh stake.
  auto& box = *message_box_mc0;
  box.set_position((800 - box.width()) / 2, 50);
  sp_a5->add_child(message_box_mc0);
  message_text1->set_format(textfo30_bla);
  message_text1->set_selectable(false);
  message_text1->set_word_wrap(true);
  message_text1->set_multiline(true);
  message_text1->set_size(box.width() - 20, 40);
  message_text1->set_position(box.x() + 10, box.y() + 10);
  message_text1->set_text(text_ok_not);
  sp_a5->add_child(message_text1);
  set_workshop_rate(talent_at_place(*this, lock_num_1), t);
  auto& board = *success_rate_board_mc0;
  board.set_position(box.x() + 40, box.y() + 90);
  sp_a5->add_child(success_rate_board_mc0);
  for (const text_ptr& text : {success_rate_text0, success_rate_text}) {
    text->set_format(textfo24_bla);
    text->set_alignment_override(platform::align::center);
    text->set_selectable(false);
    text->set_size(board.width(), 32);
    sp_a5->add_child(text);
  }
  success_rate_text0->set_position(board.x(), board.y() + 6);
  success_rate_text0->set_text(text_success_rate);
  success_rate_text->set_position(board.x(), board.y() + 40);
  success_rate_text->set_text(number_text(success_rate) + "%");
  show_dp_stepper(sp_a5, board.x() + board.width() + 3, board.y());
  btn_ok_mc3->set_position(box.x() + box.width() - btn_ok_mc3->width() - 150,
                           box.y() + box.height() - btn_ok_mc3->height() - 10);
  btn_cancel_mc0->set_position(box.x() + box.width() - btn_cancel_mc0->width() - 20,
                               box.y() + box.height() - btn_cancel_mc0->height() - 10);
  sp_a5->add_child(btn_ok_mc3);
  sp_a5->add_child(btn_cancel_mc0);
  btn_ok_mc3->bind(event_kind::tap, "combine_talent_ok", root_handler(*this, &game_root::combine_talent_ok));
  btn_cancel_mc0->bind(event_kind::tap, "combine_talent_cancel",
                       root_handler(*this, &game_root::combine_talent_cancel));
}

void game_root::close_combination_box() {
  btn_ok_mc3->unbind(event_kind::tap, "combine_talent_ok");
  btn_cancel_mc0->unbind(event_kind::tap, "combine_talent_cancel");
  unbind_dp_stepper();
}

void game_root::combine_talent_cancel() {
  if (phase_num_2 != 541 || inchoose != 2) return;
  play_effect(cancel_sound);
  close_combination_box();
  // Every staked DP back, and the rate with them.
  const double stake = pair_value(dp_used_num_a, dp_used_num_b);
  if (stake >= 1) stake_dp(-stake);
  tear_down_board();
  order_decide_dna_2();
}

void game_root::combine_talent_ok() {
  if (phase_num_2 != 541 || inchoose != 2) return;
  close_combination_box();
  tear_down_board();
  const double first = talent_at_place(*this, lock_num_1), second = talent_at_place(*this, lock_num_2);
  // The combination's one roll.
  const int roll = random.roll100();
  staff_rows::change_talent_stock(*this, first, -1);
  staff_rows::change_talent_stock(*this, second, -1);
  // The stake is spent, whatever the roll.
  pair_set(dp_used_num_a, dp_used_num_b, 0, 0);
  dp_used_num = 0;
  const bool success = roll <= pair_value(success_rate_a, success_rate_b);
  combine_result = 0;
  if (success) {
    // The result goes into the stock with the roll's save, so that a game
    // closed during the pause or at the result box keeps it.
    combine_result = combine_talent_1(first, second);
    staff_rows::change_talent_stock(*this, combine_result, 1);
    if (combine_yn == 1) {
      auto& tal = talent_list[static_cast<std::size_t>(combine_result)];
      tal.yn = 1;
      tal.know = 1;
    }
  }
  play_effect(success ? happen_sound : surprise_sound);
  show_dna_box(success ? text_talent_combine_success : text_talent_combine_fail);
  btn_ok_mc1->set_position(message_box_mc4->x() + message_box_mc4->width() - btn_ok_mc1->width() - 20,
                           message_box_mc4->y() + message_box_mc4->height() - btn_ok_mc1->height() - 10);
  sp_a5->add_child(btn_ok_mc1);
  if (success)
    btn_ok_mc1->bind(event_kind::tap, "talent_combine_succeed", root_handler(*this, &game_root::talent_combine_succeed));
  else
    btn_ok_mc1->bind(event_kind::tap, "talent_combine_fail", root_handler(*this, &game_root::talent_combine_fail));
  save_game();
}

void game_root::talent_combine_fail() {
  btn_ok_mc1->unbind(event_kind::tap, "talent_combine_fail");
  sp_a5->remove_all_children();
  order_decide_dna_2();
}

void game_root::talent_combine_succeed() {
  btn_ok_mc1->unbind(event_kind::tap, "talent_combine_succeed");
  sp_a5->remove_all_children();
  sp_a3->set_position(0, 0);
  const std::string texts[] = {get_talent_text(talent_at_place(*this, lock_num_1)), "+",
                               get_talent_text(talent_at_place(*this, lock_num_2)), "=", "?"};
  show_sum_row(std::vector<std::string>(std::begin(texts), std::end(texts)),
               std::vector<double>(std::begin(sum_cell_x), std::end(sum_cell_x)),
               std::vector<double>(std::begin(sum_cell_width), std::end(sum_cell_width)));
  start_timer15("combine_talent_change", &game_root::combine_talent_change);
}

void game_root::combine_talent_change() {
  stop_timer15("combine_talent_change");
  play_effect(happen_sound);
  const bool recipe = combine_yn == 1;
  play_effect(recipe ? happen_sound : surprise_sound);
  if (sum_row_cells.size() >= 5) sum_row_cells[4]->set_text(get_talent_text(combine_result));
  show_dna_box(recipe ? text_talent_combine_new_talent : text_talent_combine_error);
  // The row lies over the box, so that the result stays in sight.
  sp_a5->add_child(sum_row);
  btn_ok_mc1->set_position(message_box_mc4->x() + message_box_mc4->width() - btn_ok_mc1->width() - 20,
                           message_box_mc4->y() + message_box_mc4->height() - btn_ok_mc1->height() - 10);
  sp_a5->add_child(btn_ok_mc1);
  btn_ok_mc1->bind(event_kind::tap, "combine_talent_change_ok",
                   root_handler(*this, &game_root::combine_talent_change_ok));
}

void game_root::combine_talent_change_ok() {
  btn_ok_mc1->unbind(event_kind::tap, "combine_talent_change_ok");
  play_effect(ok_sound);
  close_sum_row();
  sp_a5->remove_all_children();
  sp_a3->remove_all_children();
  phase_five_1();
}

// A row panel at y 200 of cells after a thin green separator each (and, when
// `closing`, one more after the last); in its own container on sp_a3.
void game_root::show_sum_row(const std::vector<std::string>& texts, const std::vector<double>& xs,
                             const std::vector<double>& widths, bool closing) {
  sum_row = platform::container::create("sum_row");
  auto panel = rt.make_clip("wood_pan_pic0", "sum_row_pan");
  panel->set_position(0, sum_row_y);
  sum_row->add_child(panel);
  sum_row_cells.clear();
  for (std::size_t k = 0; k < texts.size() && k < xs.size() && k < widths.size(); ++k) {
    auto line = rt.make_clip("green_line_33_pic0", "sum_line" + std::to_string(k + 1));
    line->set_position(xs[k], sum_row_y);
    sum_row->add_child(line);
    auto t = platform::text_field::create("sum_text" + std::to_string(k + 1));
    t->set_format(textfo24_whi);
    t->set_alignment_override(platform::align::center);
    t->set_selectable(false);
    t->set_size(widths[k], 33);
    t->set_shrink_to_width(narrowest_text_size);  // a long talent's name narrows to its cell
    t->set_position(xs[k], sum_row_y + 2);
    t->set_text(texts[k]);
    sum_row->add_child(t);
    sum_row_cells.push_back(t);
    if (closing && k + 1 == texts.size()) {
      auto last = rt.make_clip("green_line_33_pic0", "sum_line" + std::to_string(k + 2));
      last->set_position(xs[k] + widths[k], sum_row_y);
      sum_row->add_child(last);
    }
  }
  sp_a3->add_child(sum_row);
}

void game_root::close_sum_row() {
  if (sum_row) sum_row->remove_from_parent();
  sum_row.reset();
  sum_row_cells.clear();
}

void game_root::remove_talent_list_controls() {
  remove_page_arrows();
  remove_list_cancel();
}
