// The text-load callback: fills the localised texts, builds the talent
// catalogue, stacks the layers and shows the maker's logo.
#include <vector>

#include "platform/message_screen.hpp"
#include "core/game_root.hpp"
#include "core/root_handler.hpp"

void game_root::fill_texts() {
  auto& st = rt.strings();
  for_each_text(static_cast<game_texts&>(*this), [&](const char* name, std::string& field) {
    field = st.get(text_key_of(name));
  });
}

void game_root::localeCallback(bool success) {
  auto& st = rt.strings();
  // A file that did not read, or lacks a text, is replaced by the English file;
  // with no file at all the game stops on a plain error screen and saves nothing.
  bool complete = success;
  if (complete) {
    for_each_text(static_cast<game_texts&>(*this), [&](const char* name, std::string&) {
      if (complete && !st.has(text_key_of(name))) complete = false;
    });
  }
  if (!complete) {
    const std::string tried = st.load_log().empty() ? std::string() : st.load_log().back();
    if (!text_fallback_tried && tried != "en") {
      text_fallback_tried = true;
      st.load("en");
      return;
    }
    text_load_error = st.path_of(tried.empty() ? "en" : tried);
    // The file is named as it stands under the data folder, not by the machine's full path.
    const std::string data_dir = rt.options().data_dir + "/";
    if (text_load_error.starts_with(data_dir)) text_load_error.erase(0, data_dir.size());
    if (text_load_error.empty()) text_load_error = "text/en/quellmar_en.xml";
    show_text_error();
    return;
  }

  // 1. Every localised text from its key.
  fill_texts();
  // 2. and 3. The talent catalogue from the talent texts, and its rank order.
  std::vector<std::string> names(151), dscs(151);
  for (int n = 1; n <= 150; ++n) {
    names[n] = st.get("IDS_TALENT_" + std::to_string(n) + "_NAME");
    dscs[n] = st.get("IDS_TALENT_" + std::to_string(n) + "_DSC");
  }
  talent_list = talent_list_build(names, dscs);
  talent_list_app = talent_list_app_build(talent_list);
  // 4. The seven layers, bottom to top, at (0, 0).
  for (const auto& layer : {sp_a1, sp_a2, sp_a3, sp_a4, sp_a5, sp_a10, sp_wmap_1}) {
    layer->set_position(0, 0);
    add_child(layer);
  }
  // A game that plays on from its last save goes straight to START's load.
  if (start_from_save) {
    texts_ready = true;
    load_game();
    return;
  }
  // 5. The maker's logo.
  orvilogo_mc->set_position(320, 150);
  sp_a1->add_child(orvilogo_mc);
  // 6. The logo's timer.
  timer15->bind("move_orvilogo_1", root_handler(*this, &game_root::move_orvilogo_1));
  timer15->start();
  texts_ready = true;
}

void game_root::show_text_error() {
  remove_all_children();
  auto t = platform::message_screen_text("text_error_text");
  t->set_text("The game cannot start: its text file could not be read.\n\n" + text_load_error +
              "\n\nReinstall the game, or start it with --data-dir pointing at its data folder.");
  add_child(t);
}
