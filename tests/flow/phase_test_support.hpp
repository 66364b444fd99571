#pragma once
// Shared steps of the phase driver's tests: a game with its leaders ready for
// the driver, the state as the store holds it, and a game closed and opened
// again from its save.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/roster.hpp"
#include "core/saved_fields.hpp"
#include "every_save_loads_back.hpp"
#include "support/game_fixture.hpp"
#include "support/staff_records.hpp"

namespace phase_test {

using json = nlohmann::ordered_json;
using test_support::game_fixture;

inline std::string store_path(const game_fixture& g) { return g.saves.path() + "/quellmar_save.json"; }

// The bytes of the store on disk (empty when nothing has been saved).
inline std::string store_bytes(const game_fixture& g) {
  std::ifstream in(store_path(g), std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The store on disk, or null when nothing has been saved.
inline json on_disk(const game_fixture& g) {
  std::error_code ec;
  if (!std::filesystem::exists(store_path(g), ec)) return nullptr;
  std::ifstream in(store_path(g));
  return json::parse(in);
}

// Texts loaded, the three leaders made and the side lists counted: the state
// a new game hands the phase driver.
inline void ready(game_fixture& g) {
  g.start_and_load();
  g.root->set_initial_employees();
  g.root->employees_count();
}

// Sets the step and opens it through the driver.
inline void open(game_root& r, double phase, double code, double battle = 0) {
  r.phase_num = phase;
  r.phase_num_2 = code;
  r.battle_now = battle;
  r.phase_ready_1();
}

// A game whose step the driver has opened, its pause over and its handler
// called; the calls logged so far are cleared.
inline void opened_at(game_fixture& g, double phase, double code) {
  ready(g);
  open(*g.root, phase, code);
  g.rt.advance(2000);
}

// A second game on a fresh root that starts from a copy of `closed`'s store
// and loads it as START does: the map is drawn and, 4 s later, the driver
// runs; the pause of its banner is left to the caller.
inline std::unique_ptr<game_fixture> opened_again(const game_fixture& closed) {
  auto g = std::make_unique<game_fixture>();
  std::filesystem::copy_file(store_path(closed), store_path(*g));
  g->start_and_load();
  g->root->load_game();
  g->rt.advance(4000);
  return g;
}

// Whenever the story is asked it recounts the player's cities: a count set
// wrong beforehand tells whether it was asked since.
inline void forget_city_count(game_root& r) { r.own_city_num = -1; }
inline bool story_asked(const game_root& r) { return r.own_city_num != -1; }

// A week whose one battle is the player's attack on the enemy's city 48,
// where one enemy stands: the sequencer sets it up and shows its board.
inline void give_battle(game_root& r) {
  r.po_stat[48] = 2;
  varden_monster m = test_support::staff_record(2, 48);
  m.namee = "Guard of 48";
  test_support::join_staff(r, m);
  auto& leader = r.employees[1];
  leader.battle_action = 3;
  leader.targett = 48;
  r.employees_count();
  employees_po_count(r);
  r.battle_po = {unset_entry, 48};
  r.battle_report_city_num = 1;
  r.battle_num = 1;
  r.battle_stop = 0;
}


// Draws the world map (icons po[000] to po[100]) without the pause after
// which a loaded game's driver would run.
inline void draw_map(game_root& r) {
  r.game_start();
  r.timer40->stop();
  r.timer40->unbind("game_start_2");
}

inline bool shown_on(const platform::container& layer, const std::shared_ptr<platform::display_object>& node) {
  return node && node->parent() == &layer;
}

// Whether the battle board of city `city` shows, with the battle track.
inline bool battle_board_shown(const game_root& r, std::size_t city) {
  return r.phase_num_2 == 431 && (r.now_bg == 3 || r.now_bg == 4) && shown_on(*r.sp_a2, r.black_mc) &&
         shown_on(*r.sp_a3, r.wood_board_mc0) && r.message_text3->text() == (*r.po_name)[city]->text() &&
         shown_on(*r.sp_a3, r.message_text7);
}

// Whether the five objects of the top bar are on sp_a10.
inline bool tool_bar_shown(const game_root& r) {
  const platform::container& bar = *r.sp_a10;
  return shown_on(bar, r.tool_mc0) && shown_on(bar, r.week_text0) && shown_on(bar, r.devil_power_mc_40) &&
         shown_on(bar, r.btn_mc1) && shown_on(bar, r.devilpower_text0);
}

// Whether none of them is.
inline bool tool_bar_gone(const game_root& r) {
  for (const auto& n : {std::static_pointer_cast<platform::display_object>(r.tool_mc0),
                        std::static_pointer_cast<platform::display_object>(r.week_text0),
                        std::static_pointer_cast<platform::display_object>(r.devil_power_mc_40),
                        std::static_pointer_cast<platform::display_object>(r.btn_mc1),
                        std::static_pointer_cast<platform::display_object>(r.devilpower_text0)}) {
    if (n->parent() != nullptr) return false;
  }
  return true;
}

// Whether the command board of 200 is up: END, MENU and MAP on the top bar
// with their handlers, and the board's header and rows on sp_a3 on page 1
// with the order board bound on its rows.
inline bool command_board_shown(const game_root& r) {
  const platform::container& bar = *r.sp_a10;
  return r.phase_num_2 == 200 && r.page_num == 1 && shown_on(bar, r.btn_end_mc0) && shown_on(bar, r.btn_menu_mc0) &&
         shown_on(bar, r.btn_map_mc0) && !shown_on(bar, r.btn_map_return_mc0) &&
         r.btn_map_mc0->bound(platform::event_kind::press, "map_act") &&
         r.btn_end_mc0->bound(platform::event_kind::tap, "end_phase") && r.board_cover.size() >= 12 &&
         r.board_cover[1]->name() == "re01" && shown_on(*r.sp_a3, r.board_cover[1]) &&
         r.wood_pan_cover_mc_arr.size() >= 2 && shown_on(*r.sp_a3, r.wood_pan_cover_mc_arr[1]) &&
         r.board_row_handler == "employees_action_act";
}

// Whether the orders menu of 400 is up: its four entries on sp_a3 answering,
// STAFF, END and MENU on the top bar and the world-map button.
inline bool orders_menu_shown(const game_root& r) {
  const platform::container& bar = *r.sp_a10;
  if (r.phase_num_2 != 400 || r.order_num != 0 || r.order_menu_covers.size() != 5) return false;
  for (std::size_t k = 1; k <= 4; ++k) {
    const auto& cover = r.order_menu_covers[k];
    if (!cover || cover->name() != "ba0" + std::to_string(k) || !shown_on(*r.sp_a3, cover) ||
        !cover->bound(platform::event_kind::tap, "order_decide"))
      return false;
  }
  return shown_on(bar, r.btn_staff_mc0) && shown_on(bar, r.btn_end_mc0) && shown_on(bar, r.btn_menu_mc0) &&
         r.btn_staff_mc0->bound(platform::event_kind::tap, "staff_act") &&
         r.btn_end_mc0->bound(platform::event_kind::tap, "end_phase") && shown_on(*r.sp_wmap_1, r.btn_wmap_mc0);
}

// Checks that the driver's tick ran `handler`: the command board for
// phase_two_1, the battle board or the orders menu for theirs.
inline void expect_handler_ran(const game_root& r, const std::string& handler) {
  if (handler == "phase_two_1") {
    EXPECT_TRUE(command_board_shown(r));
  } else if (handler == "phase_four_battle_1") {
    const double city = list_at(r.battle_po, static_cast<std::size_t>(r.battle_num));
    EXPECT_TRUE(city >= 0 && city <= 100 && battle_board_shown(r, static_cast<std::size_t>(city)));
  } else if (handler == "phase_four_1") {
    EXPECT_TRUE(orders_menu_shown(r));
  }
}

inline bool wmap_button_shown(const game_root& r) {
  return shown_on(*r.sp_wmap_1, r.btn_wmap_mc0) && r.btn_wmap_mc0->bound(platform::event_kind::tap, "wmap_act");
}

}  // namespace phase_test
