// The phase handlers of the city economy that the phase driver calls: the
// reports of phase 2 and the steps of the end of the week. Placeholders
// until they are built: each only records its call.
#include "core/game_root.hpp"

void game_root::phase_two_2() { placeholder_called("phase_two_2"); }
void game_root::phase_two_3() { placeholder_called("phase_two_3"); }
void game_root::phase_two_4() { placeholder_called("phase_two_4"); }
void game_root::phase_two_5() { placeholder_called("phase_two_5"); }
void game_root::phase_six_1() { placeholder_called("phase_six_1"); }
void game_root::phase_six_2() { placeholder_called("phase_six_2"); }
void game_root::phase_six_3() { placeholder_called("phase_six_3"); }
void game_root::phase_six_4() { placeholder_called("phase_six_4"); }
