// The game root's construction and its one-time start-up, game_init.
#include <cmath>

#include "core/game_root.hpp"
#include "core/root_handler.hpp"

namespace {

// The six text files, registered in this order; only en, ja and zh-TW are chosen.
constexpr const char* text_languages[] = {"de", "en", "ja", "ko", "ru", "zh-TW"};

std::string text_path_of(const std::string& code) { return code + "/quellmar_" + code + ".xml"; }

// The language a device language plays in: Traditional Chinese, Japanese, else English.
std::string played_language(const std::string& lang) { return lang == "zh-TW" || lang == "ja" ? lang : "en"; }

}  // namespace

std::shared_ptr<game_root> game_root::create(platform::runtime& rt, std::uint64_t seed) {
  auto root = std::shared_ptr<game_root>(new game_root(rt, seed));
  // Held still on the first frame, so that game_init runs exactly once.
  rt.on_first_frame(root_handler(*root, &game_root::game_init));
  return root;
}

game_root::game_root(platform::runtime& runtime, std::uint64_t seed) : rt(runtime), random(seed) {
  set_name("game_root");
  auto& st = rt.strings();
  st.set_default_language("en");
  for (const char* code : text_languages) st.register_language(code, text_path_of(code));
  st.set_auto_substitution(false);
  // The device language's texts are read on a worker while the start-up goes
  // on; the language switch of game_init then loads what was read.
  st.read_ahead(played_language(rt.device_language()));
}

void game_root::init_game_state(bool restart) {
  if (!restart) {
    init_game_state_new(*this);
  } else {
    init_game_state_restart(*this, [this] { set_initial_employees(); });
  }
  if (!restart) {
    new_world_build(*this, *this);
    return;
  }
  // The world map drawn after the intro places the flags anew.
  flag_mc.clear();
  // The kinds and roads stay as built; the per-kind values are applied again.
  if (!po_stat.empty()) po_stat[0] = 1;
  level_tables_build(*this);
  city_development_set(*this, *this);
  city_levels_set(*this, *this);
}

void game_root::game_init() {
  // Version and store: the store is named, nothing is read or written.
  giving_version = 1.56;
  version_num = giving_version;
  savedata.attach(rt.options().save_dir.empty() ? platform::resolve_save_dir("") : rt.options().save_dir,
                  "quellmar_save");

  // New-game values and the shared resources.
  init_game_state_new(*this);
  create_resources();

  // Every city: an empty name field per language; then kinds and names, roads,
  // the castle the player's, and the starting development, levels and garrisons by kind.
  create_city_name_fields();
  line = platform::shape::create("line");
  new_world_build(*this, *this);
  auto copy_names = [](std::vector<text_ptr>& fields, const std::vector<std::string>& names) {
    for (std::size_t c = 0; c < fields.size() && c < names.size(); ++c) fields[c]->set_text(names[c]);
  };
  copy_names(game_resources::po_name_en, static_tables_state::city_names_en);
  copy_names(game_resources::po_name_zh, static_tables_state::city_names_zh);
  copy_names(game_resources::po_name_ja, static_tables_state::city_names_ja);
  // Staff names, race tiers and the race table with its order.
  staff_names_build(*this);
  race_tables_build(*this, *this);

  // Text fields of the top bar, the panel, the messages, the page numbers and the rename input.
  create_text_fields();

  // The device language, the load callback, the emptied texts, then the language switch.
  lang = rt.device_language();
  rt.strings().set_completion(root_handler(*this, &game_root::localeCallback));
  for_each_text(static_cast<game_texts&>(*this), [](const char*, std::string& t) { t.clear(); });
  language_switch();

  create_position_clips();
  dragBound = platform::rect{4356, 1790, -7199, -2821};

  // Last: the life-cycle handlers.
  rt.on_activate(root_handler(*this, &game_root::handleActivate));
  rt.on_deactivate(root_handler(*this, &game_root::handleDeactivate));
  rt.on_key_down(root_handler(*this, &game_root::handleKeys));
  // Where the back end wants it, the saves are written on the store's own
  // thread; quitting and the pause wait for the write in hand.
  if (rt.back_end().writes_in_background()) {
    platform::runtime* runtime = &rt;
    savedata.write_in_background([runtime](std::function<void()> fn) { runtime->post_from_worker(std::move(fn)); });
  }
  rt.on_wait_for_workers(root_handler(*this, [](game_root& r) { r.savedata.wait_for_writes(); }));
}

void game_root::language_switch() {
  struct choice {
    const char* code;
    const char* title;
    const char* start;
    const char* r_menu;
    const char* l_menu;
    const char* race_block;
    const char* talent_block;
    const char* font;
  };
  static const choice zh{"zh-TW", "title_pic0_zh_tw", "start_btn_zh_tw", "r_menu_pic0_zh_tw", "l_menu_pic0_zh_tw",
                         "race_block_zh", "talent_block_zh", "MingLiU"};
  static const choice ja{"ja", "title_pic0_ja", "start_btn_ja", "r_menu_pic0_ja", "l_menu_pic0_ja",
                         "race_block_ja", "talent_block_ja", "MS PMincho"};
  static const choice en{"en", "title_pic0_en", "start_btn_en", "r_menu_pic0_en", "l_menu_pic0_en",
                         "race_block_en", "talent_block_en", "Arial"};
  const std::string played = played_language(lang);
  const choice& c = played == "zh-TW" ? zh : played == "ja" ? ja : en;

  // The load first: its callback cannot run before game_init has returned.
  rt.strings().load(c.code);
  name_arr_choose(*this, c.code);
  game_resources& res = *this;
  po_name = c.code == std::string("zh-TW") ? &res.po_name_zh : c.code == std::string("ja") ? &res.po_name_ja : &res.po_name_en;
  title_mc0 = rt.make_clip(c.title, "title_mc0");
  start_btn_mc0 = rt.make_clip(c.start, "start_btn_mc0");
  r_menu_mc0 = rt.make_clip(c.r_menu, "r_menu_mc0");
  l_menu_mc0 = rt.make_clip(c.l_menu, "l_menu_mc0");
  race_block_mc0 = rt.make_clip(c.race_block, "race_block_mc0");
  talent_block_mc0 = rt.make_clip(c.talent_block, "talent_block_mc0");
  for (auto* f : {&textfo20_red, &textfo20_bla, &textfo20_glay, &textfo20_whi, &textfo24_whi, &textfo24_red,
                  &textfo24_glay, &textfo24_bla, &textfo30_whi, &textfo30_bla, &textfo40_whi, &textfo40_bla})
    f->font = c.font;
  rt.set_text_language(c.code);
  if (rename_input) rename_input->set_format(textfo24_bla);
}
