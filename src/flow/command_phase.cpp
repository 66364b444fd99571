// The entry of the command phase (the command board, screen code 200).
// A placeholder until it is built: it only records its call.
#include "core/game_root.hpp"

void game_root::phase_two_1() { placeholder_called("phase_two_1"); }
