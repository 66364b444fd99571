// The top bar (week number and DP) and the tool buttons that the screen
// codes of the command board, the orders menu and the phase-five menu put up:
// from left to right the slot of MAP, STAFF and RETURN, then END, then MENU.
#include <cmath>
#include <string>

#include "core/game_root.hpp"
#include "core/root_handler.hpp"
#include "core/value_pair.hpp"

namespace {

constexpr double slot_first = 450, slot_end = 570, slot_menu = 675, slot_y = 2;

// A whole number as the top bar shows it; nothing for a value that holds no number.
std::string whole_text(double v) {
  if (!std::isfinite(v)) return "";
  return std::to_string(static_cast<long long>(std::llround(v)));
}

void style_figure(platform::text_field& t, const platform::text_format& f) {
  t.set_format(f);
  t.set_alignment_override(platform::align::right);
  t.set_selectable(false);
}

}  // namespace

void game_root::show_tool_bar() {
  tool_mc0->set_position(0, 0);
  sp_a10->add_child(tool_mc0);

  week_text0->set_text(whole_text(week_num));
  style_figure(*week_text0, textfo30_bla);
  week_text0->set_size(90, 35);
  week_text0->set_position(10, 2);
  sp_a10->add_child(week_text0);

  devil_power_mc_40->set_position(250, 1);
  sp_a10->add_child(devil_power_mc_40);

  btn_mc1->set_position(288, 2);
  sp_a10->add_child(btn_mc1);

  show_devilpower();
  style_figure(*devilpower_text0, textfo30_bla);
  devilpower_text0->set_size(btn_mc1->width() - 10, 35);
  devilpower_text0->set_position(btn_mc1->x(), btn_mc1->y());
  sp_a10->add_child(devilpower_text0);
}

void game_root::show_devilpower() {
  devilpower_num = pair_value(devilpower_num_a, devilpower_num_b);
  devilpower_text0->set_text(whole_text(devilpower_num));
}

void game_root::remove_tool_bar() {
  sp_a10->remove_child(tool_mc0);
  sp_a10->remove_child(week_text0);
  sp_a10->remove_child(devil_power_mc_40);
  sp_a10->remove_child(btn_mc1);
  sp_a10->remove_child(devilpower_text0);
}

void game_root::add_tool_btn() {
  const double code = phase_num_2;
  const bool board = code == 200, menu = code == 400 || code == 500;
  if (!board && !menu) return;
  auto put = [this](const clip_ptr& btn, double x) {
    btn->set_position(x, slot_y);
    sp_a10->add_child(btn);
  };
  if (board) {
    put(btn_map_mc0, slot_first);
    btn_map_mc0->bind(platform::event_kind::press, "map_act", root_handler(*this, &game_root::map_act));
  } else {
    put(btn_staff_mc0, slot_first);
    btn_staff_mc0->bind(platform::event_kind::tap, "staff_act", root_handler(*this, &game_root::staff_act));
  }
  put(btn_end_mc0, slot_end);
  btn_end_mc0->bind(platform::event_kind::tap, "end_phase", root_handler(*this, &game_root::end_phase));
  put(btn_menu_mc0, slot_menu);
  btn_menu_mc0->bind(platform::event_kind::press, "system_act", root_handler(*this, &game_root::system_act));
}

void game_root::remove_tool_btn() {
  const double code = phase_num_2;
  auto take = [this](const clip_ptr& btn, platform::event_kind kind, const char* key) {
    btn->unbind(kind, key);
    sp_a10->remove_child(btn);
  };
  if (code == 200 || code == 450 || code == 580) take(btn_map_mc0, platform::event_kind::press, "map_act");
  if (code == 400 || code == 500) take(btn_staff_mc0, platform::event_kind::tap, "staff_act");
  if (code == 200 || code == 400 || code == 500) {
    take(btn_end_mc0, platform::event_kind::tap, "end_phase");
    take(btn_menu_mc0, platform::event_kind::press, "system_act");
  }
}
