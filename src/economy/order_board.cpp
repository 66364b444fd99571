// One staff member's order board and the city panel. Placeholders until the
// board is built: each only records its call.
#include "core/game_root.hpp"

void game_root::employees_action_act(const platform::event&) { placeholder_called("employees_action_act"); }
void game_root::scout_action_act(const platform::event&) { placeholder_called("scout_action_act"); }
