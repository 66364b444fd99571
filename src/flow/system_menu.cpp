// The system menu: an overlay over everything with a cover that takes every
// touch, the Return button where MENU stood and a column of entries under it.
// Made anew at each opening and dropped at its close; the entries' screens
// (exchange.cpp, help_pages.cpp, volumes.cpp, website.cpp, restart.cpp) are
// drawn inside the same overlay.
#include "core/root_handler.hpp"
#include "core/game_root.hpp"

namespace {

using platform::event_kind;

constexpr double menu_x = 675, return_y = 2;
// The column starts just below MENU (105 x 33 at y 2), one entry under the other.
constexpr double column_y = 40, column_step = 46;

// One row of the column. asset and name go to make_clip; key names the tap binding, so the same
// string must serve for bind and unbind; open is the method the tap runs.
struct menu_entry {
  const char* asset;
  const char* name;
  const char* key;
  void (game_root::*open)();
};

// The row order is the order on screen. menu_block_arr is filled from this table in the same
// order, so index k means the same entry in both, and binding and unbinding rely on that.
const menu_entry menu_entries[] = {
    {"menu_block_shop_pic0", "menu_block_shop_mc0", "menu_shop_act", &game_root::menu_shop_act},
    {"menu_block_dsc_pic0", "menu_block_dsc_mc0", "menu_dsc_act", &game_root::menu_dsc_act},
    {"menu_block_music_pic0", "menu_block_music_mc0", "menu_music_act", &game_root::menu_music_act},
    {"menu_block_website_pic0", "menu_block_website_mc0", "menu_website_act", &game_root::menu_website_act},
    {"menu_block_restart_pic0", "menu_block_restart_mc0", "menu_restart_act", &game_root::menu_restart_act},
};
// Index of the restart row in menu_entries; it has to follow that row if the table is reordered,
// or another entry would be hidden until game_end is 1.
constexpr std::size_t restart_entry = 4;

}  // namespace

// Builds every part of the overlay, but puts only the cover and the column on it. The boxes, OK,
// Cancel and the text wait for show_menu_box.
void game_root::system_act() {
  if (sp_menu) return;  // one menu at a time
  play_effect(ok_sound);
  remove_tool_btn();

  sp_menu = platform::container::create("sp_menu");
  sp_menu_cover_mc = rt.make_clip("sp_menu_cover_pic0", "sp_menu_cover_mc");
  btn_return_mc0 = rt.make_clip("btn_return_pic0", "btn_return_mc0");
  menu_block_arr.clear();
  for (const auto& e : menu_entries) menu_block_arr.push_back(rt.make_clip(e.asset, e.name));
  menu_message_box_mc0 = rt.make_clip("wood_pan_block_pic2", "menu_message_box_mc0");
  menu_message_box_mc1 = rt.make_clip("wood_pan_block_pic6", "menu_message_box_mc1");
  menu_btn_ok_mc0 = rt.make_clip("btn_ok_pic0", "menu_btn_ok_mc0");
  menu_btn_cancel_mc0 = rt.make_clip("btn_cancel_pic0", "menu_btn_cancel_mc0");
  menu_message_text = platform::text_field::create("menu_message_text");

  sp_menu->set_position(0, 0);
  add_child(sp_menu);
  sp_menu_cover_mc->set_position(0, 0);
  // The cover goes in before the buttons, so they lie above it and still get their touches.
  sp_menu->add_child(sp_menu_cover_mc);
  add_system_menu_btn();
}

// Also the way back from an entry's screen: the clips made by system_act are placed and bound
// again, and game_end is read afresh. With game_end at 1 the five entries stand at y 40, 86, 132,
// 178 and 224.
void game_root::add_system_menu_btn() {
  if (!sp_menu) return;
  btn_return_mc0->set_position(menu_x, return_y);
  sp_menu->add_child(btn_return_mc0);
  btn_return_mc0->bind(event_kind::press, "system_disact", root_handler(*this, &game_root::system_disact));
  double y = column_y;
  for (std::size_t k = 0; k < menu_block_arr.size(); ++k) {
    if (k == restart_entry && game_end != 1) continue;
    const auto& entry = menu_block_arr[k];
    entry->set_position(menu_x, y);
    sp_menu->add_child(entry);
    entry->bind(event_kind::tap, menu_entries[k].key, root_handler(*this, menu_entries[k].open));
    y += column_step;
  }
}

// Clears the column for an entry's screen but keeps sp_menu, the cover and menu_block_arr, so
// add_system_menu_btn can restore it.
void game_root::remove_menu_option_btn() {
  play_effect(cancel_sound);
  btn_return_mc0->unbind(event_kind::press, "system_disact");
  btn_return_mc0->remove_from_parent();
  for (std::size_t k = 0; k < menu_block_arr.size(); ++k) {
    menu_block_arr[k]->unbind(event_kind::tap, menu_entries[k].key);
    menu_block_arr[k]->remove_from_parent();
  }
}

void game_root::system_disact() {
  if (!sp_menu) return;
  play_effect(cancel_sound);
  btn_return_mc0->unbind(event_kind::press, "system_disact");
  for (std::size_t k = 0; k < menu_block_arr.size(); ++k)
    menu_block_arr[k]->unbind(event_kind::tap, menu_entries[k].key);
  sp_menu->remove_all_children();
  sp_menu->remove_from_parent();
  // An empty sp_menu is what marks the menu as closed; without this reset system_act would return
  // at its first line.
  sp_menu.reset();
  menu_block_arr.clear();
  add_tool_btn();
}

// The text field and the two buttons are shared by all boxes, so a box must be taken down with
// remove_menu_box before the next is shown. An empty cancel_key gives a box with OK alone.
void game_root::show_menu_box(const layer_ptr& layer, const clip_ptr& box, double y, const std::string& text,
                              const platform::text_format& format, const std::string& ok_key,
                              platform::handler on_ok, const std::string& cancel_key,
                              platform::handler on_cancel) {
  box->set_position((800 - box->width()) / 2, y);
  layer->add_child(box);
  menu_message_text->set_format(format);
  menu_message_text->set_size(box->width() - 20, box->height() - 20);
  menu_message_text->set_word_wrap(true);
  menu_message_text->set_multiline(true);
  menu_message_text->set_selectable(false);
  menu_message_text->set_position(box->x() + 10, box->y() + 10);
  menu_message_text->set_text(text);
  layer->add_child(menu_message_text);

  // Both buttons are placed by Cancel's size, 10 inside the box's lower right corner. For a box
  // 400 wide and a Cancel 100 wide, the box is at x 200, right is 490, and OK stands at 360 beside
  // Cancel or at 490 alone.
  const double right = box->x() + box->width() - 10 - menu_btn_cancel_mc0->width();
  const double bottom = box->y() + box->height() - 10 - menu_btn_cancel_mc0->height();
  const bool with_cancel = !cancel_key.empty();
  menu_btn_ok_mc0->set_position(with_cancel ? right - 130 : right, bottom);
  layer->add_child(menu_btn_ok_mc0);
  menu_btn_ok_mc0->bind(event_kind::tap, ok_key, std::move(on_ok));
  // Kept so that remove_menu_box can unbind without being told which box was open.
  menu_box_ok_key = ok_key;
  menu_box_cancel_key = cancel_key;
  if (with_cancel) {
    menu_btn_cancel_mc0->set_position(right, bottom);
    layer->add_child(menu_btn_cancel_mc0);
    menu_btn_cancel_mc0->bind(event_kind::tap, cancel_key, std::move(on_cancel));
  }
}

// Takes down whichever box is up, so both box clips are removed. An empty key means that button
// has nothing to unbind, as after remove_music_act, which unbinds OK itself and clears the key
// first.
void game_root::remove_menu_box() {
  if (!menu_box_ok_key.empty()) menu_btn_ok_mc0->unbind(event_kind::tap, menu_box_ok_key);
  if (!menu_box_cancel_key.empty()) menu_btn_cancel_mc0->unbind(event_kind::tap, menu_box_cancel_key);
  menu_box_ok_key.clear();
  menu_box_cancel_key.clear();
  for (const auto& n : {menu_message_box_mc0, menu_message_box_mc1, menu_btn_ok_mc0, menu_btn_cancel_mc0})
    n->remove_from_parent();
  menu_message_text->remove_from_parent();
}
