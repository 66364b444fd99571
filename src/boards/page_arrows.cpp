// The two page arrows of the top bar: the pages of the talent and race lists
// (ten entries a page), and the paging of long reports by 400 units.
#include <cmath>
#include <string>

#include "core/root_handler.hpp"
#include "core/game_root.hpp"
#include "core/value_pair.hpp"

namespace {

bool talent_list_screen(double code) { return code == 541 || code == 552 || code == 571; }

}  // namespace

namespace {

// Shows the list's page again after its page number moved: the rows' handler
// leaves with the page it was bound on.
void rebuild_list_page(game_root& r, bool unbind_rows) {
  if (unbind_rows) r.unbind_board();
  r.sp_a3->remove_all_children();
  r.make_board_pan(10);
  r.make_board_data_set_dna();
  r.make_board_showdata_dna();
}

}  // namespace

void game_root::arrow_next_page() {
  const double code = phase_num_2;
  if (talent_list_screen(code)) {
    if (talent_page_num * 10 < talent_list_num) {
      talent_page_num += 1;
      rebuild_list_page(*this, code == 541 || code == 552);
    }
    mark_first_talent();
  } else if (code == 591) {
    if (race_page_num * 10 < race_num) {
      race_page_num += 1;
      rebuild_list_page(*this, false);
    }
  }
}

// The back arrow: the twin of the next-page arrow. No sound, no save.
void game_root::arrow_pre_page() {
  const double code = phase_num_2;
  if (talent_list_screen(code)) {
    if (talent_page_num >= 2) {
      talent_page_num -= 1;
      rebuild_list_page(*this, code == 541 || code == 552);
    }
    mark_first_talent();
  } else if (code == 591) {
    if (race_page_num >= 2) {
      race_page_num -= 1;
      rebuild_list_page(*this, false);
    }
  }
}

void game_root::mark_first_talent() {
  if (phase_num_2 != 541 || !(lock_num_1 >= 1)) return;
  const double r = lock_num_1 - (talent_page_num - 1) * 10;
  if (!(r >= 1 && r <= 10)) return;
  const auto row = static_cast<std::size_t>(r);
  const auto place = static_cast<std::size_t>(lock_num_1);
  if (place >= talent_list_app.size()) return;
  const auto t = static_cast<std::size_t>(talent_list_app[place].no);
  const double stock = pair_value(list_at(talent_arr_a, t), list_at(talent_arr_b, t));
  if (row < board_cell_arr.size() && board_cell_arr[row].size() > 2 && board_cell_arr[row][2]) {
    auto& cell = *board_cell_arr[row][2];
    cell.set_text(std::isfinite(stock) ? std::to_string(static_cast<long long>(std::llround(stock - 1))) : "");
    cell.set_format(textfo24_whi);
  }
  wood_pan_red_mc0->set_position(0, 37 + 33 * r);
  sp_a3->add_child(wood_pan_red_mc0);
  // The row's cover goes back on top of the mark, bound again.
  if (row < wood_pan_cover_mc_arr.size() && wood_pan_cover_mc_arr[row] &&
      wood_pan_cover_mc_arr[row]->parent() == sp_a3.get()) {
    const clip_ptr& cover = wood_pan_cover_mc_arr[row];
    cover->unbind(platform::event_kind::tap, "combine_talent_act_2");
    sp_a3->remove_child(cover);
    sp_a3->add_child(cover);
    cover->bind(platform::event_kind::tap, "combine_talent_act_2",
                root_handler(*this, &game_root::combine_talent_act_2));
  }
}

// The two arrows in the top bar of a talent or race list, and their removal.
void game_root::show_talent_list_arrows() {
  next_page_mc0->set_position(580, 7);
  sp_a10->add_child(next_page_mc0);
  next_page_mc0->bind(platform::event_kind::tap, "arrow_next_page", root_handler(*this, &game_root::arrow_next_page));
  pre_page_mc0->set_position(450, 7);
  sp_a10->add_child(pre_page_mc0);
  pre_page_mc0->bind(platform::event_kind::tap, "arrow_pre_page", root_handler(*this, &game_root::arrow_pre_page));
}

void game_root::remove_page_arrows() {
  next_page_mc0->unbind(platform::event_kind::tap, "arrow_next_page");
  pre_page_mc0->unbind(platform::event_kind::tap, "arrow_pre_page");
  next_page_mc0->remove_from_parent();
  pre_page_mc0->remove_from_parent();
}

// --- Report paging --------------------------------------------------------

void game_root::y_arrow_next_page() { sp_a3->set_y(sp_a3->y() - 400); }

void game_root::y_arrow_pre_page() {
  double y = sp_a3->y();
  if (y <= -400) y += 400;
  if (y > -400 && y < 0) y = 0;
  sp_a3->set_y(y);
}
