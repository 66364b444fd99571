// The intelligence map (an eye on each city the player holds or has fresh
// intelligence of) and the scout view of one such city: the staff of its
// owner standing there on a board of three fixed pages. It is opened from the
// command board's MAP (200) and from the orders menu's city view (440); the
// screen code says where OK and Cancel lead. The view changes nothing.
#include <cstddef>

#include "core/root_handler.hpp"
#include "core/game_root.hpp"
#include "orders/top_bar_buttons.hpp"

namespace {

using platform::event_kind;
using namespace orders;

constexpr std::size_t last_city = 100;

// The OK and Cancel of the view go, with the board and its page buttons.
void close_view(game_root& r) {
  r.page_num = 1;
  take_button(r.btn_ok_mc3, "scout_ok");
  take_button(r.btn_cancel_mc0, "scout_cancel");
  r.tear_down_board();
  r.sp_a2->remove_all_children();
  r.sp_a3->set_position(0, 0);
  r.scout_mode = 0;
}

}  // namespace

bool game_root::has_eye(double c) const {
  if (!(c >= 0 && c <= static_cast<double>(last_city))) return false;
  const auto i = static_cast<std::size_t>(c);
  // A city never scouted holds no number, which fails the test.
  return list_at(po_stat, i) == 1 || list_at(po_scout, i) >= 1;
}

void game_root::scout_city() {
  dis_scout_city();  // one eye a city, however the map was left
  eye_marks.assign(last_city + 1, nullptr);
  for (std::size_t c = 0; c <= last_city; ++c) {
    if (!has_eye(static_cast<double>(c)) || c >= po_mc.size() || !po_mc[c]) continue;
    eye_marks[c] = mark_at_city(*this, "eyes_pic0", c);
    po_mc[c]->bind(event_kind::tap, "scout_city_data", root_handler(*this, &game_root::scout_city_data));
  }
}

void game_root::dis_scout_city() {
  // Every eye that was put goes, and no icon keeps the view's handler.
  for (const clip_ptr& eye : eye_marks)
    if (eye) eye->remove_from_parent();
  eye_marks.clear();
  for (const clip_ptr& icon : po_mc)
    if (icon) icon->unbind(event_kind::tap, "scout_city_data");
}

void game_root::scout_city_data(const platform::event& e) {
  const double city = city_of_icon(e);
  if (city < 0 || !has_eye(city) || (phase_num_2 != 200 && phase_num_2 != 440)) return;
  dis_scout_city();
  if (phase_num_2 == 440) {
    take_button(btn_cancel_mc0, "city_cancel");
    sp_a3->remove_all_children();
  } else {
    btn_map_return_mc0->unbind(event_kind::press, "map_return_act");
    btn_map_return_mc0->remove_from_parent();
  }
  scout_po_num = city;
  scout_mode = 1;
  sp_a3->set_position(0, 0);
  rebuild_staff_board();
  put_button(*this, btn_ok_mc3, slot_ok, "scout_ok", &game_root::scout_ok);
  put_button(*this, btn_cancel_mc0, slot_cancel, "scout_cancel", &game_root::scout_cancel);
}

void game_root::scout_ok() {
  play_effect(ok_sound);
  close_view(*this);
  if (phase_num_2 == 200) {
    // The command board as RETURN brings it back: nothing charged, asked or saved.
    add_tool_btn();
    build_command_board();
  } else {
    phase_four_1();
  }
}

void game_root::scout_cancel() {
  play_effect(cancel_sound);
  close_view(*this);
  if (phase_num_2 == 200) {
    btn_map_return_mc0->set_position(slot_ok, slot_y);
    sp_a10->add_child(btn_map_return_mc0);
    btn_map_return_mc0->bind(event_kind::press, "map_return_act", root_handler(*this, &game_root::map_return_act));
  } else {
    put_button(*this, btn_cancel_mc0, slot_cancel, "city_cancel", &game_root::city_cancel);
  }
  scout_city();
}
