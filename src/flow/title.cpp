// The maker's logo, the title screen, the leaders of a new game and the intro pages.
#include <cmath>
#include <sstream>

#include "core/game_root.hpp"
#include "core/root_handler.hpp"
#include "core/value_pair.hpp"

namespace {

// The version as the title shows it: "1.56".
std::string version_string(double v) {
  std::ostringstream ss;
  ss.precision(10);
  ss << v;
  return ss.str();
}

}  // namespace

void game_root::play_music(int code) {
  sound_ptr track = code == 1 ? op_sound : code == 2 ? bg_sound : code == 3 ? battle_sound : code == 4 ? battle_2_sound
                                                                                                 : nullptr;
  if (!track) return;
  bg_sc->stop();
  bg_sc = track->play(0, 9999, vocontrol_music_tran);
  now_bg = code;
}

void game_root::play_effect(const sound_ptr& effect) {
  if (!effect) return;
  const bool short_one = effect == ok_sound || effect == cancel_sound;
  (short_one ? sound_sc_1 : sp_sc) = effect->play(0, 0, vocontrol_sound_tran);
}

// The 1.5 s tick after the text load: the title music starts and the logo begins to rise.
void game_root::move_orvilogo_1() {
  timer15->stop();
  timer15->unbind("move_orvilogo_1");
  bg_sc = op_sound->play(0, 9999, vocontrol_music_tran);
  now_bg = 1;
  bind(platform::event_kind::frame, "move_orvilogo_2", root_handler(*this, &game_root::move_orvilogo_2));
}

// Each frame the logo rises 8 units; once it has left the screen the title shows.
void game_root::move_orvilogo_2() {
  orvilogo_mc->set_y(orvilogo_mc->y() - 8);
  if (orvilogo_mc->y() > -125) return;
  unbind(platform::event_kind::frame, "move_orvilogo_2");
  sp_a1->remove_child(orvilogo_mc);
  bg_mc = rt.make_clip("open_pic0", "bg_mc");
  bg_mc->set_position(0, 0);
  sp_a1->add_child(bg_mc);
  title_mc0->set_position(20, 100);
  sp_a1->add_child(title_mc0);
  start_btn_mc0->set_position(190, 280);
  sp_a1->add_child(start_btn_mc0);
  start_btn_mc0->bind(platform::event_kind::tap, "load_game", root_handler(*this, &game_root::load_game));
  version_text->set_text(version_string(version_num));
  version_text->set_format(textfo24_whi);
  version_text->set_size(100, 35);
  version_text->set_position(700, 450);
  sp_a1->add_child(version_text);
  // A saved game that does not read is kept aside, and the title says so once.
  if (!savedata.was_read() && savedata.read().status == platform::store_status::unreadable) {
    save_unreadable_notice_shown = true;
    show_notice(text_save_unreadable);
  }
}

// The three leaders, staff numbers 1 to 3, in the castle on the player's side.
void game_root::set_initial_employees() {
  struct leader {
    const std::string* name;
    double race, ability[3], talent;
  };
  const bool strong = game_end == 1;
  const leader leaders[3] = {
      {&name_devil_king, 1, {30, 5, 30}, 71},
      {&name_black_varden, 2, {20, 35, 20}, 72},
      {&name_d_d_dragon, 3, {15, 35, 10}, 73},
  };
  if (employees.empty()) employees.resize(1);  // entry 0 stays a blank record
  for (int i = 0; i < 3; ++i) {
    const auto& l = leaders[i];
    employees_num += 1;
    no_num += 1;
    varden_monster m;
    m.no = static_cast<int32_t>(no_num);
    m.namee = *l.name;
    m.sortt = l.race;
    m.army_num_a = 100;
    m.army_num_b = strong ? -900 : -300;
    const double abi[3] = {strong ? 99 : l.ability[0], strong ? 99 : l.ability[1], strong ? 99 : l.ability[2]};
    m.org_abi_1 = m.abi_1 = abi[0];
    m.org_abi_2 = m.abi_2 = abi[1];
    m.org_abi_3 = m.abi_3 = abi[2];
    m.talent_1 = strong ? i + 1 : l.talent;
    m.talent_2 = 0;
    m.salary = 0;
    m.po = 0;
    m.who = 1;
    // The six chances from the race's row, then anti-kill 100.
    const auto r = static_cast<std::size_t>(l.race);
    if (r < sortt_data.size() && sortt_data[r].size() >= 17) {
      const auto& row = sortt_data[r];
      set_combat_chances(m, row[11], row[12], row[13], row[14], row[15], row[16]);
    }
    m.anti_kill_rate = m.org_anti_kill_rate = 100;
    const auto t = static_cast<std::size_t>(m.talent_1);
    if (t < talent_list.size()) talent_list[t].yn = 1;
    const auto at = static_cast<std::size_t>(employees_num);
    if (employees.size() <= at) employees.resize(at + 1);
    employees[at] = m;
  }
}

void game_root::show_loading_cover() {
  sp_loading_cover_mc->set_position(0, 0);
  sp_a10->add_child(sp_loading_cover_mc);
  loading_mc0->set_position((800 - loading_mc0->width()) / 2, (480 - loading_mc0->height()) / 2);
  sp_a10->add_child(loading_mc0);
}

// Three pages of text before a new game, each closed by a press anywhere.
void game_root::intro_1() {
  if (now_bg != 1) play_music(1);
  bg_mc = rt.make_clip("intro_pic0", "bg_mc");
  bg_mc->set_position(0, 0);
  sp_a1->add_child(bg_mc);
  auto show_page = [](game_root& r, const std::string& text) {
    r.sp_a1->remove_child(r.message_text_open);
    r.sp_a1->remove_child(r.check_triangle_mc);
    r.message_text_open->set_text(text);
    r.message_text_open->set_format(r.textfo30_whi);
    r.message_text_open->set_position(150, 165);
    r.sp_a1->add_child(r.message_text_open);
    r.check_triangle_mc->set_position(150 + 500 - r.check_triangle_mc->width(), 165 + 150);
    r.sp_a1->add_child(r.check_triangle_mc);
  };
  show_page(*this, intro_text1);
  // A press anywhere: the intro picture covers the screen, so the press reaches the root.
  auto page = std::make_shared<int>(1);
  bind(platform::event_kind::press, "intro", root_handler(*this, [show_page, page](game_root& r) {
    if (r.child_by_name("sp_notice")) return;  // a notice on top takes the press
    ++*page;
    if (*page == 2) {
      show_page(r, r.intro_text2);
    } else if (*page == 3) {
      show_page(r, r.intro_text3);
    } else {
      r.unbind(platform::event_kind::press, "intro");
      r.sp_a1->remove_child(r.bg_mc);
      r.sp_a1->remove_child(r.message_text_open);
      r.sp_a1->remove_child(r.check_triangle_mc);
      r.show_loading_cover();
      r.game_start();
    }
  }));
}
