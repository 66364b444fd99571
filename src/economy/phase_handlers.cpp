// Placeholders of the economy's neighbours that are not built yet. The reports
// of phase 2 are in research.cpp, city_growth.cpp, conscription.cpp and
// recruiting.cpp; the steps of the week's end in disasters.cpp, riots.cpp,
// moves_scouting.cpp and tax_salaries.cpp.
#include "core/game_root.hpp"
