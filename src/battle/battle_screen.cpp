// The battle screen and its two staff tables. Placeholders until they are
// built: each only records its call.
#include "core/game_root.hpp"

void game_root::phase_four_battle_5_1() { placeholder_called("phase_four_battle_5_1"); }
void game_root::phase_four_battle_5_2() { placeholder_called("phase_four_battle_5_2"); }
void game_root::phase_four_battle_6() { placeholder_called("phase_four_battle_6"); }
void game_root::battle_data_me_set() { placeholder_called("battle_data_me_set"); }
void game_root::battle_data_enemy_set() { placeholder_called("battle_data_enemy_set"); }
void game_root::battle_data_me_show() { placeholder_called("battle_data_me_show"); }
void game_root::battle_data_enemy_show() { placeholder_called("battle_data_enemy_show"); }
void game_root::battle_data_me_show_2() { placeholder_called("battle_data_me_show_2"); }
void game_root::battle_data_enemy_show_2() { placeholder_called("battle_data_enemy_show_2"); }
