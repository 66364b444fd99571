// The newcomer of phase five shown before it is named: after a breeding of
// candidate 3 its race and talent, after a hire its talent, each revealed
// 1.5 s later with a sound; candidates 1 and 2 go straight to the naming box.
// Nothing here saves: the newcomer was saved by its creator.
#include <string>

#include "core/root_handler.hpp"
#include "core/game_root.hpp"

namespace {

using platform::event_kind;

constexpr double row_y = 200;
constexpr double cell_x[] = {0, 180, 330}, cell_width[] = {180, 150, 150};

}  // namespace

const varden_monster* game_root::last_staff() const {
  const double n = employees_num;
  if (!(n >= 1 && n < static_cast<double>(employees.size()))) return nullptr;
  return &employees[static_cast<std::size_t>(n)];
}

void game_root::talent_race_change_1() {
  const double code = phase_num_2;
  if (code != 512 && code != 522) return;
  for (const layer_ptr& l : {sp_a3, sp_a4, sp_a5}) l->remove_all_children();
  if (code == 512 && lock_num_1 != 3) {
    rename_act();
    return;
  }
  const varden_monster* newcomer = last_staff();
  if (!newcomer) return;
  const varden_monster& m = *newcomer;
  auto row = rt.make_clip("wood_pan_pic0", "wood_pan_mc1");
  row->set_position(0, row_y);
  sp_a3->add_child(row);
  const std::string texts[] = {m.namee, code == 522 ? get_sortt_text(m.sortt) : "?", "?"};
  reveal_cells.clear();
  for (int k = 0; k < 3; ++k) {
    auto t = platform::text_field::create("reveal_text" + std::to_string(k + 1));
    t->set_format(textfo24_whi);
    t->set_alignment_override(platform::align::center);
    t->set_selectable(false);
    t->set_size(cell_width[k], 33);
    // The name narrows further than the race and the talent: the longest a name can be stands whole.
    t->set_shrink_to_width(k == 0 ? narrowest_name_size : narrowest_text_size);
    t->set_position(cell_x[k], row_y + 2);
    t->set_text(texts[k]);
    sp_a3->add_child(t);
    reveal_cells.push_back(t);
    if (k > 0) {
      auto line = rt.make_clip("green_line_33_pic0", "green_line_mc" + std::to_string(k));
      line->set_position(cell_x[k], row_y);
      sp_a3->add_child(line);
    }
  }
  // Nothing answers during the pause; the tick is the only event.
  start_timer15("talent_race_change_2", &game_root::talent_race_change_2);
}

void game_root::start_timer15(const char* key, void (game_root::*tick)()) {
  timer15->bind(key, root_handler(*this, tick));
  timer15->start();
}

void game_root::stop_timer15(const char* key) {
  timer15->stop();
  timer15->unbind(key);
}

void game_root::talent_race_change_2() {
  stop_timer15("talent_race_change_2");
  const varden_monster* newcomer = last_staff();
  if (!newcomer || reveal_cells.size() < 3) return;
  const varden_monster& m = *newcomer;
  if (phase_num_2 == 512) {
    const double race3 = scratch_at(game_array7, 6);
    const bool a_parents = race3 == scratch_at(game_array5, 6) || race3 == scratch_at(game_array6, 6);
    play_effect(a_parents ? happen_sound : manyhappen_sound);
    reveal_cells[1]->set_text(get_sortt_text(m.sortt));
  } else {
    play_effect(happen_sound);
  }
  reveal_cells[2]->set_text(get_talent_text(m.talent_1));
  btn_ok_mc1->set_position(cell_x[2] + cell_width[2] + 10, row_y);
  sp_a3->add_child(btn_ok_mc1);
  btn_ok_mc1->bind(event_kind::tap, "talent_race_change_3", root_handler(*this, &game_root::talent_race_change_3));
}

void game_root::talent_race_change_3() {
  btn_ok_mc1->unbind(event_kind::tap, "talent_race_change_3");
  sp_a3->remove_all_children();
  reveal_cells.clear();
  rename_act();
}
