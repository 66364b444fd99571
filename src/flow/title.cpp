// The logo, the leaders of a new game and the application's focus and keys.
#include "core/game_root.hpp"

// Placeholder until the title screen is built: the logo's first tick frees its timer.
void game_root::move_orvilogo_1() {
  timer15->stop();
  timer15->unbind("move_orvilogo_1");
}

// Placeholder until the leaders of a new game are built.
void game_root::set_initial_employees() {}

// Placeholder until the music and focus handling are built.
void game_root::handleActivate() {}

// Placeholder until the music and focus handling are built.
void game_root::handleDeactivate() {}

// The back key ends the game at once, without saving; every other key does nothing.
void game_root::handleKeys(int key) {
  if (key == platform::key_back) rt.exit_game();
}
