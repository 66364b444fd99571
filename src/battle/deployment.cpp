// Deployment of both sides before the opening. A placeholder until it is
// built: it only records its call.
#include "core/game_root.hpp"

void game_root::phase_four_battle_7() { placeholder_called("phase_four_battle_7"); }
