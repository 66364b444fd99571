// The staff view of the orders menu and of the phase-five menu, and the
// sideways arrows that scroll the board layer.
#include "core/game_root.hpp"

void game_root::staff_act() { placeholder_called("staff_act"); }
void game_root::show_move_arrow_r() { placeholder_called("show_move_arrow_r"); }
void game_root::arrow_r_act() { placeholder_called("arrow_r_act"); }
void game_root::move_sp_a3_l() { placeholder_called("move_sp_a3_l"); }
void game_root::arrow_r_act_end() { placeholder_called("arrow_r_act_end"); }
void game_root::arrow_l_act() { placeholder_called("arrow_l_act"); }
void game_root::move_sp_a3_r() { placeholder_called("move_sp_a3_r"); }
void game_root::arrow_l_act_end() { placeholder_called("arrow_l_act_end"); }
void game_root::dis_move_arrows() { placeholder_called("dis_move_arrows"); }
