// The week's battles, begun or resumed at the battle's resume marker.
// A placeholder until it is built: it only records its call.
#include "core/game_root.hpp"

void game_root::phase_four_battle_1() { placeholder_called("phase_four_battle_1"); }
