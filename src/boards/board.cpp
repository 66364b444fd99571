// The board widget: panels, header covers, tear-down. Placeholders until built.
#include "core/game_root.hpp"

void game_root::make_board_pan(int) { placeholder_called("make_board_pan"); }
void game_root::set_board(int) { placeholder_called("set_board"); }
void game_root::unbind_board() { placeholder_called("unbind_board"); }
void game_root::tear_down_board() { placeholder_called("tear_down_board"); }
