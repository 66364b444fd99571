// The music and sound volumes, the third entry of the system menu and the
// game's only settings. A volume moves in whole tenths: a tap moves
// round(volume x 10) by one within 0 to 10 and stores tenths / 10, so five
// taps from 0.5 reach exactly 0 or 1 (steps of 0.1 added in doubles drift
// off both). A loaded volume between tenths keeps its value until its first tap.
#include <cmath>
#include <string>

#include "core/root_handler.hpp"
#include "core/game_root.hpp"

namespace {

using platform::event_kind;

constexpr double tenths_max = 10;

double tenths_of(double volume) { return std::isfinite(volume) ? std::round(volume * tenths_max) : 0; }

double stepped(double volume, int step) {
  double t = tenths_of(volume) + step;
  if (t < 0) t = 0;
  if (t > tenths_max) t = tenths_max;
  return t / tenths_max;
}

std::string figure_of(double volume) { return std::to_string(static_cast<int>(tenths_of(volume))); }

}  // namespace

void game_root::menu_music_act() {
  remove_menu_option_btn();
  // The box with OK alone; its rows take the place of the text.
  show_menu_box(sp_menu, menu_message_box_mc0, 50, "", textfo30_bla, "remove_music_act",
                root_handler(*this, &game_root::remove_music_act));
  menu_message_text->remove_from_parent();
  const double bx = menu_message_box_mc0->x(), by = menu_message_box_mc0->y();

  auto label = [&](const char* name, const char* text, double y) {
    auto t = platform::text_field::create(name);
    t->set_format(textfo30_bla);
    t->set_size(200, 40);
    t->set_selectable(false);
    t->set_position(bx + 10, by + y);
    t->set_text(text);
    sp_menu->add_child(t);
    return t;
  };
  music_label_text = label("music_label_text", "MUSIC", 10);
  sound_label_text = label("sound_label_text", "SOUND", 130);

  auto figure = [&](const char* name, double volume, double y) {
    auto t = platform::text_field::create(name);
    t->set_format(textfo40_bla);
    t->set_alignment_override(platform::align::center);
    t->set_size(50, 50);
    t->set_selectable(false);
    t->set_position(bx + 100, by + y);
    t->set_text(figure_of(volume));
    sp_menu->add_child(t);
    return t;
  };
  vocontrol_music_show = figure("vocontrol_music_show", vocontrol_music, 60);
  vocontrol_sound_show = figure("vocontrol_sound_show", vocontrol_sound, 170);

  auto arrow = [&](const char* asset, const char* name, double x, double y, const char* key,
                   void (game_root::*method)()) {
    auto a = rt.make_clip(asset, name);
    a->set_position(bx + x, by + y);
    sp_menu->add_child(a);
    a->bind(event_kind::tap, key, root_handler(*this, method));
    return a;
  };
  music_arrow_l_mc = arrow("arrow_l_pic4", "music_arrow_l_mc", 10, 50, "music_adj_down", &game_root::music_adj_down);
  music_arrow_r_mc = arrow("arrow_r_pic4", "music_arrow_r_mc", 150, 50, "music_adj_up", &game_root::music_adj_up);
  sound_arrow_l_mc = arrow("arrow_l_pic4", "sound_arrow_l_mc", 10, 160, "sound_adj_down", &game_root::sound_adj_down);
  sound_arrow_r_mc = arrow("arrow_r_pic4", "sound_arrow_r_mc", 150, 160, "sound_adj_up", &game_root::sound_adj_up);
}

namespace {

// The music heard at once: the map music from its beginning at the new volume.
void set_music(game_root& r, double volume) {
  r.vocontrol_music = volume;
  r.vocontrol_music_tran.volume = volume;
  r.vocontrol_music_show->set_text(figure_of(volume));
  r.play_music(2);
}

// The effects heard at once: the jingle that plays stops and plays again at the new volume.
void set_sound(game_root& r, double volume) {
  r.vocontrol_sound = volume;
  r.vocontrol_sound_tran.volume = volume;
  r.vocontrol_sound_show->set_text(figure_of(volume));
  if (r.sp_sc) r.sp_sc->stop();
  r.play_effect(r.happy_end_sound);
}

}  // namespace

void game_root::music_adj_up() { set_music(*this, stepped(vocontrol_music, 1)); }
void game_root::music_adj_down() { set_music(*this, stepped(vocontrol_music, -1)); }
void game_root::sound_adj_up() { set_sound(*this, stepped(vocontrol_sound, 1)); }
void game_root::sound_adj_down() { set_sound(*this, stepped(vocontrol_sound, -1)); }

void game_root::remove_music_act() {
  menu_btn_ok_mc0->unbind(event_kind::tap, "remove_music_act");
  menu_box_ok_key.clear();
  music_arrow_l_mc->unbind(event_kind::tap, "music_adj_down");
  music_arrow_r_mc->unbind(event_kind::tap, "music_adj_up");
  sound_arrow_l_mc->unbind(event_kind::tap, "sound_adj_down");
  sound_arrow_r_mc->unbind(event_kind::tap, "sound_adj_up");
  play_effect(ok_sound);
  remove_menu_box();
  for (const auto& n : {music_arrow_l_mc, music_arrow_r_mc, sound_arrow_l_mc, sound_arrow_r_mc})
    n->remove_from_parent();
  for (const auto& t : {music_label_text, sound_label_text, vocontrol_music_show, vocontrol_sound_show})
    t->remove_from_parent();
  save_game();
  add_system_menu_btn();
}
