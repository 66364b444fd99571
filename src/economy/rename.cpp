// The name box. A placeholder until it is built: it only records its call.
#include "core/game_root.hpp"

void game_root::rename_act() { placeholder_called("rename_act"); }
