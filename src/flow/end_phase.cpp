// END of the command, orders and staff-development phases, and the week's
// battle list. Placeholders until they are built: each only records its call.
#include "core/game_root.hpp"

void game_root::end_phase() { placeholder_called("end_phase"); }
void game_root::make_battle_list() { placeholder_called("make_battle_list"); }
