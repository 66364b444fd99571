// The story scenes. A placeholder until they are built: it only records its call.
#include "core/game_root.hpp"

void game_root::story_readme() { placeholder_called("story_readme"); }
