// The two page arrows of the top bar: pages of the talent and race lists,
// and the paging of long reports.
#include "core/game_root.hpp"

void game_root::arrow_next_page() { placeholder_called("arrow_next_page"); }
void game_root::mark_first_talent() { placeholder_called("mark_first_talent"); }
void game_root::y_arrow_next_page() { placeholder_called("y_arrow_next_page"); }
void game_root::y_arrow_pre_page() { placeholder_called("y_arrow_pre_page"); }
