// The boards of the staff-development phase: staff boards, breeding
// candidates, the hire list, the talent lists and the race list.
#include "core/game_root.hpp"

void game_root::make_board_data_set_dna() { placeholder_called("make_board_data_set_dna"); }
void game_root::make_board_showdata_dna() { placeholder_called("make_board_showdata_dna"); }
