// The battle screen's slots as the rounds reach them: the screen's builders
// own the slot lists (game_array2 clips, game_array3 texts); the rounds only
// look a slot up and change it.
#include "core/game_root.hpp"

clip_ptr game_root::battle_clip(std::size_t n) const { return n < game_array2.size() ? game_array2[n] : nullptr; }

text_ptr game_root::battle_text(std::size_t n) const { return n < game_array3.size() ? game_array3[n] : nullptr; }

void game_root::set_battle_text(std::size_t n, const std::string& text) {
  if (text_ptr t = battle_text(n)) t->set_text(text);
}

void game_root::put_battle_clip(std::size_t n, const clip_ptr& c) {
  if (game_array2.size() <= n) game_array2.resize(n + 1);
  game_array2[n] = c;
}

void game_root::take_table_page_off(int) {}
