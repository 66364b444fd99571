// The orders menu of phase 4 and the eye marks of the map view. Placeholders
// until they are built: each only records its call.
#include "core/game_root.hpp"

void game_root::phase_four_1() { placeholder_called("phase_four_1"); }
void game_root::scout_city() { placeholder_called("scout_city"); }
void game_root::dis_scout_city() { placeholder_called("dis_scout_city"); }
