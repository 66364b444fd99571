// The update announcement, the application's focus events and the back key.
#include "core/game_root.hpp"

void game_root::show_ann() {
  auto sp_ann = platform::container::create("sp_ann");
  add_child(sp_ann);
  auto cover = rt.make_clip("sp_story_cover", "sp_ann_cover_mc");
  cover->set_position(0, 0);
  sp_ann->add_child(cover);
  auto box = rt.make_clip("wood_pan_block_pic2", "ann_message_box_mc0");
  box->set_position((800 - box->width()) / 2, 50);
  sp_ann->add_child(box);
  auto title = platform::text_field::create("ann_message_text1");
  title->set_size(box->width() - 20, 35);
  title->set_position(box->x() + 10, box->y() + 10);
  title->set_text(text_ann_title);
  title->set_format(textfo24_red);
  sp_ann->add_child(title);
  auto body = platform::text_field::create("ann_message_text2");
  body->set_size(box->width() - 20, 140);
  body->set_word_wrap(true);
  body->set_multiline(true);
  body->set_position(box->x() + 10, box->y() + 40);
  body->set_text(text_ann_content);
  body->set_format(textfo24_bla);
  sp_ann->add_child(body);
  auto ok = rt.make_clip("btn_ok_pic0", "ann_btn_ok_mc0");
  ok->set_position(box->x() + box->width() - 10 - ok->width(), box->y() + box->height() - 10 - ok->height());
  sp_ann->add_child(ok);
  std::weak_ptr<platform::container> weak_ann = sp_ann;
  std::weak_ptr<platform::clip> weak_ok = ok;
  ok->bind(platform::event_kind::tap, "ann_remove_message", [weak_ann, weak_ok](const platform::event&) {
    if (auto o = weak_ok.lock()) o->unbind(platform::event_kind::tap, "ann_remove_message");
    if (auto a = weak_ann.lock()) {
      a->remove_all_children();
      a->remove_from_parent();
    }
  });
}

// Back in front: stay awake and start the current track again from its beginning.
void game_root::handleActivate() {
  rt.keep_awake(true);
  if (now_bg < 1 || now_bg > 4) return;
  // The channel is stopped first: two activations in a row must not leave two copies playing.
  play_music(static_cast<int>(now_bg));
}

void game_root::handleDeactivate() { bg_sc->stop(); }

// The back key ends the game at once, without saving; every other key does nothing.
void game_root::handleKeys(int key) {
  if (key == platform::key_back) rt.exit_game();
}
