// The game root's save and START's load, around the save and load of the state.
#include "core/game_root.hpp"
#include "core/root_handler.hpp"
#include "core/roster.hpp"
#include "flow/load_game.hpp"
#include "flow/save_game.hpp"

void game_root::save_game() {
  // Nothing is ever saved while the game has no texts (the text error screen).
  if (!texts_ready) return;
  write_saved_state(*this, savedata);
  // Handed to the store's writer (or written at once without one); the
  // outcome comes back on the game's thread.
  savedata.flush_later(root_handler(*this, &game_root::save_written));
}

void game_root::save_written(bool ok) {
  if (ok) {
    save_failed_notice_shown = false;
    return;
  }
  // The previous save is still on disk; the game goes on and tries again at the next save point.
  if (!save_failed_notice_shown) {
    save_failed_notice_shown = true;
    show_notice(text_save_failed);
  }
}

// A short notice above everything, closed by a touch anywhere on it.
void game_root::show_notice(const std::string& text) {
  auto layer = platform::container::create("sp_notice");
  auto cover = rt.make_clip("sp_story_cover", "sp_notice_cover_mc");
  cover->set_alpha(0);
  layer->add_child(cover);
  auto box = rt.make_clip("wood_pan_block_pic2", "notice_box_mc");
  box->set_position((800 - box->width()) / 2, (480 - box->height()) / 2);
  layer->add_child(box);
  auto t = platform::text_field::create("notice_text");
  t->set_text(text);
  t->set_format(textfo24_bla);
  t->set_size(box->width() - 20, box->height() - 20);
  t->set_word_wrap(true);
  t->set_multiline(true);
  t->set_selectable(false);
  t->set_position(box->x() + 10, box->y() + 10);
  layer->add_child(t);
  add_child(layer);
  // The cover takes every touch meant for what lies below; a touch anywhere closes the notice.
  std::weak_ptr<platform::container> weak_layer = layer;
  layer->bind(platform::event_kind::tap, "close_notice", [weak_layer](const platform::event&) {
    if (auto l = weak_layer.lock()) l->remove_from_parent();
  });
}

void game_root::load_game() {
  start_btn_mc0->unbind(platform::event_kind::tap, "load_game");
  // The load saves only when it repairs or migrates a save: it waits for
  // that write, to know whether it landed.
  const auto result = load_state(*this, savedata, [this] {
    save_game();
    return savedata.writes_in_background() ? savedata.wait_for_writes() : !save_failed_notice_shown;
  });
  // The title screen goes; the volumes of the save apply.
  sp_a1->remove_all_children();
  vocontrol_music_tran.volume = vocontrol_music;
  vocontrol_sound_tran.volume = vocontrol_sound;
  // START's sound, for a loaded game and a new one alike.
  play_effect(battle_outcome_sound);
  // A save that did not read and could not be moved aside stands where the
  // next save would go: the player is told at once that the game cannot be
  // saved (each save point tries again).
  auto tell_if_saves_blocked = [this] {
    if (savedata.save_blocked() && !save_failed_notice_shown) {
      save_failed_notice_shown = true;
      show_notice(text_save_failed);
    }
  };
  if (result.kind == load_kind::loaded || result.kind == load_kind::loaded_from_backup) {
    show_loading_cover();
    game_start();
    // Neither the count of battle orders nor the week's target is saved:
    // both come back from the orders the staff records hold.
    recount_battle_orders();
    // The player finds the game one save point back: the notice says why, once.
    if (result.kind == load_kind::loaded_from_backup) show_notice(text_save_from_backup);
    tell_if_saves_blocked();
    return;
  }
  if (result.kind == load_kind::unreadable && !save_unreadable_notice_shown) {
    save_unreadable_notice_shown = true;
    show_notice(text_save_unreadable);
  }
  tell_if_saves_blocked();
  set_initial_employees();
  intro_1();
}
