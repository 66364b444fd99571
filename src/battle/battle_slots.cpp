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

void game_root::take_table_page_off(int army) {
  // Only the shown page's rows lie on the board, so taking every cell of the
  // table off takes exactly the header and that page's rows; the covers are
  // unbound as they go, so a cover of the old page opens nothing.
  for (auto& row : army == 1 ? game_array8 : game_array7_enemy)
    for (const text_ptr& cell : row)
      if (cell) cell->remove_from_parent();
  for (clip_ptr& plate : army == 1 ? battle_row_plate_arr : battle_row_plate_arr_enemy)
    if (plate) {
      plate->remove_from_parent();
      plate = nullptr;
    }
  for (clip_ptr& cover : army == 1 ? battle_talent_cover_arr : battle_talent_cover_arr_enemy)
    if (cover) {
      cover->unbind(platform::event_kind::tap, "get_message_num");
      cover->remove_from_parent();
      cover = nullptr;
    }
}
