// Placeholders of the economy's neighbours that are not built yet. The reports
// of phase 2 are in research.cpp, city_growth.cpp, conscription.cpp and
// recruiting.cpp; the steps of the week's end in disasters.cpp, riots.cpp,
// moves_scouting.cpp and tax_salaries.cpp.
#include "core/game_root.hpp"
#include "staff/talent_draw.hpp"

// The talent draw of the staff-development phase, not built yet: no talent.
double giving_talent(const game_state&, const static_tables_state&, platform::random_source&, double) { return 0; }
