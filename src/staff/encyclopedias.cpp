// The race book (591) and the talent book (571): every race and talent, the
// highest rank first, ten a page, with what the player has not found out yet
// as "?". Opened from the menu's two blocks, silent, and saving nothing; each
// opens on the page it last showed while the program runs.
#include "core/root_handler.hpp"
#include "core/game_root.hpp"

namespace {

using platform::event_kind;

}  // namespace

void game_root::open_encyclopedia(double code, const char* cancel_key, void (game_root::*cancel)()) {
  if (phase_num_2 != 500) return;
  // The menu comes down while the code still names it.
  take_down_menu();
  phase_num_2 = code;
  sp_a3->remove_all_children();
  sp_a3->set_position(0, 0);
  make_board_pan(10);
  make_board_data_set_dna();
  make_board_showdata_dna();
  show_move_arrow_r();
  show_talent_list_arrows();
  btn_cancel_mc1->set_position(690, 2);
  sp_a10->add_child(btn_cancel_mc1);
  btn_cancel_mc1->bind(event_kind::tap, cancel_key, root_handler(*this, cancel));
}

void game_root::show_race() { open_encyclopedia(591, "show_race_cancel", &game_root::show_race_cancel); }

void game_root::show_talent() { open_encyclopedia(571, "show_talent_cancel", &game_root::show_talent_cancel); }

void game_root::close_encyclopedia(const char* cancel_key) {
  play_effect(cancel_sound);
  btn_cancel_mc1->unbind(event_kind::tap, cancel_key);
  btn_cancel_mc1->remove_from_parent();
  remove_page_arrows();
  tear_down_board();
  phase_five_1();
}

void game_root::show_race_cancel() {
  if (phase_num_2 == 591) close_encyclopedia("show_race_cancel");
}

void game_root::show_talent_cancel() {
  if (phase_num_2 == 571) close_encyclopedia("show_talent_cancel");
}
