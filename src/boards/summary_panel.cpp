// The summary panel beside the page selector: the side's DC, tax, troops,
// salaries and equipment technology, with the sideways arrows.
#include "core/game_root.hpp"

void game_root::r_menu_add() { placeholder_called("r_menu_add"); }
