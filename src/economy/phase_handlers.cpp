// The phase handlers of the city economy that the phase driver calls: the
// steps of the end of the week. Placeholders until they are built: each only
// records its call. The reports of phase 2 are in research.cpp,
// city_growth.cpp, conscription.cpp and recruiting.cpp.
#include "core/game_root.hpp"
#include "staff/talent_draw.hpp"

void game_root::phase_six_1() { placeholder_called("phase_six_1"); }
void game_root::phase_six_2() { placeholder_called("phase_six_2"); }
void game_root::phase_six_3() { placeholder_called("phase_six_3"); }
void game_root::phase_six_4() { placeholder_called("phase_six_4"); }

// The talent draw of the staff-development phase, not built yet: no talent.
double giving_talent(const game_state&, const static_tables_state&, platform::random_source&, double) { return 0; }
