#pragma once
// The game root: the outermost node of the display tree, holding all game
// state as plain fields (inherited, so every field keeps its own name) and
// all operations of the game as methods, grouped by the folder that defines
// them.
#include <cstdint>
#include <memory>
#include <string>

#include "core/game_resources.hpp"
#include "core/game_state.hpp"
#include "core/static_tables.hpp"
#include "platform/random.hpp"
#include "platform/runtime.hpp"
#include "platform/store.hpp"
#include "text/game_texts.hpp"
#include "text/talent_catalogue.hpp"

class game_root : public platform::container,
                  public game_state,
                  public static_tables_state,
                  public game_resources,
                  public game_texts {
 public:
  // Builds the root and arranges for game_init at the first frame.
  static std::shared_ptr<game_root> create(platform::runtime& rt, std::uint64_t seed = 0x5eed5eedULL);
  const char* kind() const override { return "game_root"; }

  platform::runtime& rt;
  platform::random_source random;
  platform::local_store savedata;  // the store object "quellmar_save"

  // The rank order of the talent catalogue (not saved).
  std::vector<rank_order_entry> talent_list_app;
  // The text-file path that did not load, when no text file could be read.
  std::string text_load_error;
  bool text_fallback_tried = false;
  bool texts_ready = false;

  // ---- core: start-up and state ----
  void game_init();
  // The state initialiser: the new game, or the restart after the ending.
  void init_game_state(bool restart);
  void create_resources();
  void create_city_name_fields();
  void create_text_fields();
  void create_position_clips();
  void language_switch();

  // ---- text: the text load ----
  void localeCallback(bool success);
  void fill_texts();
  void show_text_error();

  // ---- flow: game flow (the title issue builds these out) ----
  void move_orvilogo_1();
  void set_initial_employees();
  void handleActivate();
  void handleDeactivate();
  void handleKeys(int key);

 protected:
  explicit game_root(platform::runtime& runtime, std::uint64_t seed);
};
