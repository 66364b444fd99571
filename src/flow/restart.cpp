// The restart after the ending, the last entry of the system menu while
// game_end is 1: two questions, then a new campaign that keeps what the
// player collected and learnt. Nothing is saved until week 1's banner, so a
// game closed during the intro loads the finished campaign again.
#include "core/root_handler.hpp"
#include "core/game_root.hpp"

void game_root::menu_restart_act() {
  play_effect(ok_sound);
  remove_menu_option_btn();
  show_menu_box(sp_menu, menu_message_box_mc0, 50, text_restart, textfo30_bla, "restart_game_yn",
                root_handler(*this, &game_root::restart_game_yn), "remove_restart_act",
                root_handler(*this, &game_root::remove_restart_act));
}

void game_root::restart_game_yn() {
  play_effect(ok_sound);
  remove_menu_box();
  show_menu_box(sp_menu, menu_message_box_mc0, 50, text_ok_not, textfo30_bla, "restart_game_y",
                root_handler(*this, &game_root::restart_game_y), "restart_game_n",
                root_handler(*this, &game_root::restart_game_n));
}

void game_root::remove_restart_act() {
  play_effect(cancel_sound);
  remove_menu_box();
  add_system_menu_btn();
}

void game_root::restart_game_n() { remove_restart_act(); }

void game_root::restart_game_y() {
  // The menu goes with its cover; the tool buttons are not given back.
  remove_menu_box();
  if (sp_menu) {
    sp_menu->remove_all_children();
    sp_menu->remove_from_parent();
    sp_menu.reset();
  }
  menu_block_arr.clear();
  // The phase's screen under the menu goes as END takes it, with its handlers.
  take_down_phase_screen();
  dis_show_wmap_btn();
  // Every layer but the map's and the world-map button's is emptied; the old
  // map stays under the intro until the new one is drawn.
  for (const auto& layer : {sp_a2, sp_a3, sp_a4, sp_a5, sp_a10}) layer->remove_all_children();

  // The campaign starts anew: hints and story, week, cities, flags, DP and
  // DC, technologies, staff with the strong leaders, positions.
  init_game_state(true);

  for (const auto& layer : {sp_a1, sp_a2, sp_a3, sp_a4, sp_a5}) layer->set_position(0, 0);
  intro_1();
}
