// The phase driver (being built): placeholder so the game links.
#include "core/game_root.hpp"

void game_root::phase_ready_1() {}
void game_root::phase_ready_3() {}
