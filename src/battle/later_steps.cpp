// The battle's later steps: placeholders that only record their call until
// each is built in its own file.
#include "core/game_root.hpp"

void game_root::show_last_data() { placeholder_called("show_last_data"); }
void game_root::battle_start() { placeholder_called("battle_start"); }
void game_root::pionier_battle() { placeholder_called("pionier_battle"); }
void game_root::battle_start_4() { placeholder_called("battle_start_4"); }
