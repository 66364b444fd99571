// The enemy forces generated for battles and for scouted cities. A
// placeholder until it is built: it only records its call and creates nobody.
#include "core/game_root.hpp"

void game_root::enemy_employees_set(double /*city*/) { placeholder_called("enemy_employees_set"); }
