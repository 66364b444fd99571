// The entry of the command phase (the command board, screen code 200) and
// the switch between a staff board and the world map.
// Placeholders until they are built: each only records its call.
#include "core/game_root.hpp"

void game_root::phase_two_1() { placeholder_called("phase_two_1"); }
void game_root::build_command_board() { placeholder_called("build_command_board"); }
void game_root::map_act() { placeholder_called("map_act"); }
void game_root::map_return_act() { placeholder_called("map_return_act"); }
