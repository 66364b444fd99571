// The entry of the command phase (the command board, screen code 200) and
// the switch between a staff board and the world map: in the command phase
// MAP lays the board aside for the map with the player's and the scouted
// cities marked, and RETURN brings the board back; on the staff boards of the
// orders menu (450) and of the phase-five menu (580) MAP leads back to that menu.
#include <cstddef>

#include "core/game_root.hpp"
#include "core/root_handler.hpp"

namespace {

constexpr std::size_t map_hint_seen = 18;  // readme entry of the map hint
constexpr double first_slot = 450, slot_y = 2;  // the slot of MAP, STAFF and RETURN

}  // namespace

void game_root::build_command_board() {
  wood_pan_num = 7;
  make_board_pan(static_cast<int>(wood_pan_num));
  make_board_data_set();  // charges the week's standing orders while lock_num_3 is 0
  if (lock_num_3 == 1) orders_charged_week(*this) = week_num;
  make_board_showdata();
  page_change();
  r_menu_add();
}

void game_root::phase_two_1() {
  page_num = 1;
  phase_num_2 = 200;
  // The standing orders are charged once a week: a game opened again at the
  // command board or an order board has paid this week's already.
  lock_num_3 = orders_charged_week(*this) == week_num ? 1 : 0;
  add_tool_btn();
  build_command_board();
  story_readme();
  save_game();
}

void game_root::map_act() {
  const double code = phase_num_2;
  if (code != 200 && code != 450 && code != 580) return;  // MAP shows on those boards only
  play_effect(ok_sound);
  remove_tool_btn();
  // The board goes with its header, row and talent-cell handlers and its page buttons.
  tear_down_board();
  page_num = 1;
  for (const layer_ptr& layer : {sp_a2, sp_a3, sp_a4, sp_a5}) layer->remove_all_children();

  if (code == 200) {
    btn_map_return_mc0->set_position(first_slot, slot_y);
    sp_a10->add_child(btn_map_return_mc0);
    btn_map_return_mc0->bind(platform::event_kind::press, "map_return_act",
                             root_handler(*this, &game_root::map_return_act));
    scout_city();
    // The hint that the map can be dragged, once a game; the flag reaches the store with the next save.
    if (list_at(readme, map_hint_seen) == 0 || is_unset(list_at(readme, map_hint_seen))) {
      show_message("mmap");
      list_put(readme, map_hint_seen, 1);
    }
  } else if (code == 450) {
    sp_a3->set_position(0, 0);
    phase_num_2 = 400;
    phase_four_1();
  } else {
    phase_num_2 = 500;
    phase_five_1();
    sp_a3->set_position(0, 0);
  }
}

void game_root::map_return_act() {
  play_effect(ok_sound);
  if (phase_num_2 != 200) return;
  page_num = 1;
  btn_map_return_mc0->unbind(platform::event_kind::press, "map_return_act");
  sp_a10->remove_child(btn_map_return_mc0);
  dis_scout_city();
  sp_a3->set_position(0, 0);
  // The layers keep their stacking; nothing is charged, asked or saved.
  add_tool_btn();
  build_command_board();
}
