// The staff view of the orders menu (450) and of the phase-five menu (580),
// and the sideways arrows that scroll the board layer while they are held.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "core/root_handler.hpp"
#include "core/game_root.hpp"

namespace {

constexpr double scroll_step = 15, scroll_limit = -615;
constexpr double arrow_y = 130, arrow_r_x = 700, arrow_l_x = 0;

using platform::event_kind;

// Unbinds a handler key, on press and tap, from every node of that name on the layer.
void unbind_named(platform::container& layer, const std::string& name, const std::string& key) {
  auto top = std::static_pointer_cast<platform::display_object>(layer.shared_from_this());
  platform::walk(top, [&](platform::display_object& n) {
    if (n.name() != name) return;
    n.unbind(event_kind::press, key);
    n.unbind(event_kind::tap, key);
  });
}

}  // namespace

void game_root::staff_act() {
  const double code = phase_num_2;
  if (code != 400 && code != 500) return;
  play_effect(ok_sound);
  // The tool buttons go while the code still names the menu they belong to.
  remove_tool_btn();
  if (code == 400) {
    phase_num_2 = 450;
    for (const char* cover : {"ba01", "ba02", "ba03", "ba04"}) unbind_named(*sp_a3, cover, "order_decide");
  } else {
    phase_num_2 = 580;
    race_block_mc0->unbind(event_kind::tap, "show_race");
    race_block_mc0->unbind(event_kind::press, "show_race");
    talent_block_mc0->unbind(event_kind::tap, "show_talent");
    talent_block_mc0->unbind(event_kind::press, "show_talent");
    for (const char* cover : {"da01", "da02", "da03", "da04", "da05", "da06", "da07"})
      unbind_named(*sp_a3, cover, "order_decide_dna");
    if (rank_yn == 0) {
      unbind_named(*sp_a3, "da08", "rank_game_act");
      rank_board_mc0->remove_from_parent();
      rank_text1->remove_from_parent();
    }
  }
  sp_a3->remove_all_children();

  btn_map_mc0->set_position(450, 2);
  sp_a10->add_child(btn_map_mc0);
  btn_map_mc0->bind(event_kind::press, "map_act", root_handler(*this, &game_root::map_act));

  // The board of the view's code: the phases' own builders, the page buttons and the panel.
  rebuild_staff_board();
}

// --- The sideways arrows --------------------------------------------------

void game_root::set_move_arrows_answer(bool on) {
  // Arrows that take no touch are drawn at half strength: their outline lies lighter over
  // the order board's buttons beneath them, and they look as inert as they are.
  for (const clip_ptr& a : {move_arrow_r_mc, move_arrow_l_mc}) {
    a->set_mouse_enabled(on);
    a->set_alpha(on ? 1 : 0.5);
  }
}

void game_root::show_move_arrow_r() {
  set_move_arrows_answer(true);
  move_arrow_r_mc->set_position(arrow_r_x, arrow_y);
  sp_a5->add_child(move_arrow_r_mc);
  move_arrow_r_mc->bind(event_kind::press, "arrow_r_act", root_handler(*this, &game_root::arrow_r_act));
}

// Whether an arrow still stands on the summary layer of the screen shown.
static bool arrow_shown(const game_root& r, const clip_ptr& arrow) {
  return arrow->parent() == r.sp_a5.get() && arrow->shown_under(&r);
}

void game_root::arrow_r_act() {
  if (!arrow_shown(*this, move_arrow_l_mc)) {
    move_arrow_l_mc->set_position(arrow_l_x, arrow_y);
    sp_a5->add_child(move_arrow_l_mc);
    move_arrow_l_mc->bind(event_kind::press, "arrow_l_act", root_handler(*this, &game_root::arrow_l_act));
  }
  // One scroll at a time, each bound at most once.
  unbind(event_kind::frame, "move_sp_a3_r");
  move_arrow_l_mc->unbind(event_kind::release_anywhere, "arrow_l_act_end");
  bind(event_kind::frame, "move_sp_a3_l", root_handler(*this, &game_root::move_sp_a3_l));
  // Any release ends the scroll, also one after the finger slid off the arrow.
  move_arrow_r_mc->bind(event_kind::release_anywhere, "arrow_r_act_end",
                        root_handler(*this, &game_root::arrow_r_act_end));
}

void game_root::move_sp_a3_l() {
  // The arrow went with its screen: the scroll ends with it.
  if (!arrow_shown(*this, move_arrow_r_mc)) return arrow_r_act_end();
  if (sp_a3->x() >= scroll_limit + scroll_step) sp_a3->set_x(sp_a3->x() - scroll_step);
}

void game_root::arrow_r_act_end() {
  unbind(event_kind::frame, "move_sp_a3_l");
  move_arrow_r_mc->unbind(event_kind::release_anywhere, "arrow_r_act_end");
}

void game_root::arrow_l_act() {
  unbind(event_kind::frame, "move_sp_a3_l");
  move_arrow_r_mc->unbind(event_kind::release_anywhere, "arrow_r_act_end");
  bind(event_kind::frame, "move_sp_a3_r", root_handler(*this, &game_root::move_sp_a3_r));
  move_arrow_l_mc->bind(event_kind::release_anywhere, "arrow_l_act_end",
                        root_handler(*this, &game_root::arrow_l_act_end));
}

void game_root::move_sp_a3_r() {
  if (!arrow_shown(*this, move_arrow_l_mc)) {
    unbind(event_kind::frame, "move_sp_a3_r");
    move_arrow_l_mc->unbind(event_kind::release_anywhere, "arrow_l_act_end");
    return;
  }
  if (sp_a3->x() < 0) sp_a3->set_x(std::min(0.0, sp_a3->x() + scroll_step));
}

void game_root::arrow_l_act_end() {
  unbind(event_kind::frame, "move_sp_a3_r");
  move_arrow_l_mc->unbind(event_kind::release_anywhere, "arrow_l_act_end");
  if (sp_a3->x() == 0) {
    move_arrow_l_mc->unbind(event_kind::press, "arrow_l_act");
    move_arrow_l_mc->remove_from_parent();
  }
}

void game_root::dis_move_arrows() {
  unbind(event_kind::frame, "move_sp_a3_l");
  unbind(event_kind::frame, "move_sp_a3_r");
  move_arrow_r_mc->unbind(event_kind::press, "arrow_r_act");
  move_arrow_r_mc->unbind(event_kind::release_anywhere, "arrow_r_act_end");
  move_arrow_l_mc->unbind(event_kind::press, "arrow_l_act");
  move_arrow_l_mc->unbind(event_kind::release_anywhere, "arrow_l_act_end");
}
