// The boards of phases 2 and 4 and the scout view. Placeholders until built.
#include "core/game_root.hpp"

void game_root::make_board_data_set() { placeholder_called("make_board_data_set"); }
void game_root::make_board_showdata() { placeholder_called("make_board_showdata"); }
void game_root::charge_standing_orders() { placeholder_called("charge_standing_orders"); }
void game_root::charge_standing_orders(const std::function<double(double, double)>&) {
  placeholder_called("charge_standing_orders");
}
void game_root::make_battle_candidates() { placeholder_called("make_battle_candidates"); }
