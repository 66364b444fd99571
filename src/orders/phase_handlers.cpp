// The orders menu of phase 4. A placeholder until it is built: it only
// records its call.
#include "core/game_root.hpp"

void game_root::phase_four_1() { placeholder_called("phase_four_1"); }
