// The phase-five menu of staff development. A placeholder until it is built:
// it only records its call.
#include "core/game_root.hpp"

void game_root::phase_five_1() { placeholder_called("phase_five_1"); }
