// Staff pages: the page selector under every staff board, the page change
// and the purchase of one more page for 5 DP. The pages owned are the
// player's staff capacity (seven staff a page).
#include <algorithm>
#include <cmath>
#include <string>

#include "core/root_handler.hpp"
#include "core/game_root.hpp"
#include "core/value_pair.hpp"

namespace {

constexpr int max_pages = 15;
constexpr int scout_view_pages = 3;
constexpr double page_cost_dp = 5;

// The selector's panel under the rows, and its grid of five places a row.
// The third row ends above the world-map button at (10, 430), so that no
// page button lies under it.
constexpr double panel_x = 0, panel_y = 303;
constexpr double grid_x = 17, grid_y = 305, grid_dx = 96, grid_dy = 41;

void put_in_place(platform::container& layer, const clip_ptr& button, int place) {
  const int col = (place - 1) % 5, row = (place - 1) / 5;
  button->set_position(grid_x + col * grid_dx, grid_y + row * grid_dy);
  layer.add_child(button);
}

std::string page_button_name(int n) { return (n < 10 ? "page[0" : "page[") + std::to_string(n) + "]"; }

// The pages the player owns, within 1 to 15 whatever the state holds.
int owned_pages(const game_root& r) {
  const double pages = pair_value(r.data_page_num_a, r.data_page_num_b);
  if (!std::isfinite(pages)) return 1;
  return std::clamp(static_cast<int>(pages), 1, max_pages);
}

}  // namespace

void game_root::page_change() {
  wood_pan_block_mc0->set_position(panel_x, panel_y);
  sp_a4->add_child(wood_pan_block_mc0);
  const bool scout = scout_mode == 1;
  const int buttons = scout ? scout_view_pages : owned_pages(*this);
  for (int n = 1; n <= buttons; ++n) {
    const clip_ptr& button = page_block_arr[static_cast<std::size_t>(n)];
    button->set_name(page_button_name(n));
    put_in_place(*sp_a4, button, n);
    if (n == page_num) put_in_place(*sp_a4, page_block_red_mc, n);
  }
  // The mark lies over the shown page's button; the buttons take the touches.
  page_block_red_mc->set_mouse_enabled(false);
  for (int n = 1; n <= buttons; ++n)
    page_block_arr[static_cast<std::size_t>(n)]->bind(platform::event_kind::press, "page_change_act_m",
                                                       root_handler(*this, &game_root::page_change_act_m));
  if (!scout && buttons < max_pages) {
    put_in_place(*sp_a4, btn_add_page_mc0, buttons + 1);
    btn_add_page_mc0->bind(platform::event_kind::tap, "add_page_act", root_handler(*this, &game_root::add_page_act));
  }
}

void game_root::dis_page_change_act() {
  for (std::size_t n = 1; n < page_block_arr.size(); ++n)
    page_block_arr[n]->unbind(platform::event_kind::press, "page_change_act_m");
  btn_add_page_mc0->unbind(platform::event_kind::tap, "add_page_act");
}

void game_root::page_change_act_m(const platform::event& e) {
  const platform::display_object* button = e.current ? e.current : e.target;
  if (!button) return;
  const std::string& name = button->name();
  if (name.size() < 8 || name.compare(0, 5, "page[") != 0) return;
  const char tens = name[5], units = name[6];
  if (tens < '0' || tens > '9' || units < '0' || units > '9') return;
  const int page = (tens - '0') * 10 + (units - '0');
  // Only a page the selector offers: the owned pages, or the scout view's three.
  const int offered = scout_mode == 1 ? scout_view_pages : owned_pages(*this);
  if (page < 1 || page > offered) return;
  c_c = page;
  page_change_act();
}

void game_root::rebuild_staff_board() {
  wood_pan_num = 7;
  make_board_pan(7);
  if (phase_num == 5) {
    make_board_data_set_dna();
    make_board_showdata_dna();
  } else {
    make_board_data_set();
    make_board_showdata();
  }
  if (scout_mode == 1) {
    r_menu_add();
    page_change();
  } else {
    page_change();
    r_menu_add();
  }
  mark_first_parent();
}

void game_root::mark_first_parent() {
  if (phase_num_2 != 511 || game_array4.size() < 2) return;
  const double* first = std::get_if<double>(&game_array4[1]);
  if (!first || !std::isfinite(*first) || *first < 1) return;
  for (int r = 1; r <= 7; ++r) {
    const double entry = (page_num - 1) * 7 + r;
    if (entry > no_one_num) break;
    if (list_at(no_one_arr, static_cast<std::size_t>(entry)) != *first) continue;
    wood_pan_red_mc0->set_position(0, 36 + 33 * r);
    // Under the row's covers, so the row still takes its touches.
    std::size_t under = 0;
    if (r < static_cast<int>(wood_pan_cover_mc_arr.size()) && wood_pan_cover_mc_arr[static_cast<std::size_t>(r)]) {
      const int i = sp_a3->child_index(wood_pan_cover_mc_arr[static_cast<std::size_t>(r)].get());
      if (i >= 0) under = static_cast<std::size_t>(i);
    }
    if (under > 0) sp_a3->add_child_at(wood_pan_red_mc0, under);
    else sp_a3->add_child(wood_pan_red_mc0);
    return;
  }
}

void game_root::page_change_act() {
  play_effect(cancel_sound);
  // The board's bindings, the page buttons and the arrows, then the three layers.
  tear_down_board();
  page_num = c_c;
  rebuild_staff_board();
  save_game();
}

void game_root::add_page_act() {
  auto overlay = platform::container::create("sp_sp");
  auto cover = rt.make_clip("transparent_pic0", "add_page_cover");
  auto box = rt.make_clip("wood_pan_block_pic6", "add_page_box");
  auto text = platform::text_field::create("add_page_text");
  overlay->add_child(cover);
  box->set_position((platform::runtime::stage_width - box->width()) / 2, 50);
  overlay->add_child(box);
  text->set_size(box->width() - 20, box->height());
  text->set_word_wrap(true);
  text->set_multiline(true);
  text->set_selectable(false);
  text->set_format(textfo24_bla);
  text->set_position(box->x() + 10, box->y() + 10);
  overlay->add_child(text);

  std::weak_ptr<platform::container> weak_overlay = overlay;
  auto close = [weak_overlay] {
    if (auto o = weak_overlay.lock()) {
      for (const auto& child : o->children()) {
        child->unbind(platform::event_kind::tap, "dp_luck");
        child->unbind(platform::event_kind::tap, "add_page_ok");
        child->unbind(platform::event_kind::tap, "add_page_cancel");
      }
      o->remove_from_parent();
    }
  };
  auto button = [&](const char* asset, const char* name, double right_gap) {
    auto b = rt.make_clip(asset, name);
    b->set_position(box->x() + box->width() - b->width() - right_gap, box->y() + box->height() - b->height() - 10);
    overlay->add_child(b);
    return b;
  };

  const double dp = pair_value(devilpower_num_a, devilpower_num_b);
  if (!(dp >= page_cost_dp)) {
    text->set_text(text_need_5_dp);
    // The notice's OK closes it; nothing changes.
    auto dp_luck = [close](const platform::event&) { close(); };
    button("btn_ok_pic0", "dp_luck", 20)->bind(platform::event_kind::tap, "dp_luck", dp_luck);
  } else {
    text->set_text(text_add_page_yn);
    auto add_page_ok = root_handler(*this, [close](game_root& r) {
      close();
      // Checked again at the OK: the pages never pass 15 and DP never goes short.
      if (owned_pages(r) >= max_pages || !(pair_value(r.devilpower_num_a, r.devilpower_num_b) >= page_cost_dp))
        return;
      r.data_page_num_b -= 1;
      r.devilpower_num_b += page_cost_dp;
      r.show_devilpower();
      r.devilpower_text0->set_format(r.textfo30_bla);
      r.c_c = r.page_num;
      r.page_change_act();
    });
    auto add_page_cancel = [close](const platform::event&) { close(); };
    button("btn_ok_pic0", "add_page_ok", 150)->bind(platform::event_kind::tap, "add_page_ok", add_page_ok);
    button("btn_cancel_pic0", "add_page_cancel", 20)->bind(platform::event_kind::tap, "add_page_cancel",
                                                          add_page_cancel);
  }
  add_child(overlay);
}
