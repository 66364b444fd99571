// END of the command, orders and staff-development phases: the phase's screen
// is taken down with its handlers and the week moves on (into the first
// report, into the week's battles or phase 5, or into the end of the week),
// and the game is saved last. The orders phase builds the week's battle list.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "core/game_root.hpp"
#include "flow/battle_list.hpp"

namespace {

constexpr int first_city = 1, last_city = 100;

bool is_city(double c) { return c >= first_city && c <= last_city && c == std::floor(c); }

// Entry (row, col) of the road table, 0 where the table is short.
double road(const game_state& s, int i, int j) {
  if (i >= static_cast<int>(s.po.size())) return 0;
  const auto& row = s.po[static_cast<std::size_t>(i)];
  return j < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(j)] : 0;
}

double owner(const game_state& s, int c) { return list_at(s.po_stat, static_cast<std::size_t>(c)); }

void add_once(std::vector<double>& list, double city) {
  if (std::find(list.begin() + 1, list.end(), city) == list.end()) list.push_back(city);
}

// The player's staff given the battle order, by the player's list: their targets.
void add_attacks(const game_state& s, std::vector<double>& list) {
  const double n = std::min(s.no_one_num, static_cast<double>(s.no_one_arr.size()) - 1);
  for (std::size_t i = 1; static_cast<double>(i) <= n; ++i) {
    const double no = s.no_one_arr[i];
    if (!(no >= 1) || no != std::floor(no) || no >= static_cast<double>(s.employees.size())) continue;
    const varden_monster& m = s.employees[static_cast<std::size_t>(no)];
    if (m.battle_action == 3 && is_city(m.targett)) add_once(list, m.targett);
  }
}

// City c's roll succeeded: each road from c to a higher-numbered city that
// joins a city of the player's to an enemy city lists the player's city.
void add_raids_from(const game_state& s, int c, std::vector<double>& list) {
  for (int d = c + 1; d <= last_city; ++d) {
    if (road(s, c, d) != 1) continue;
    const double oc = owner(s, c), od = owner(s, d);
    if (oc == 1 && od == 2) add_once(list, c);
    else if (oc == 2 && od == 1) add_once(list, d);
  }
}

}  // namespace

bool draws_attack_rolls(const game_state& s) { return s.enemy_atk_time <= -1; }

std::vector<double> week_battle_list(const game_state& s, const attack_rolls& rolls) {
  std::vector<double> list{unset_entry};
  add_attacks(s, list);
  if (s.enemy_atk_time == 0 && is_city(s.enemy_atk_target)) add_once(list, s.enemy_atk_target);
  if (draws_attack_rolls(s)) {
    for (int c = first_city; c <= last_city; ++c) {
      if (rolls[static_cast<std::size_t>(c - 1)] <= s.enemy_battle_rate) add_raids_from(s, c, list);
    }
  }
  return list;
}

void game_root::make_battle_list() {
  attack_rolls rolls{};
  if (draws_attack_rolls(*this)) {
    for (int& r : rolls) r = random.roll100();
  }
  battle_po = week_battle_list(*this, rolls);
  battle_report_city_num = static_cast<double>(battle_po.size() - 1);
}

namespace {

constexpr platform::event_kind touch_kinds[] = {platform::event_kind::press, platform::event_kind::release,
                                               platform::event_kind::tap};

// Unbinds `key` from every node of that name on the layers of the menus.
void unbind_named(game_root& r, const std::string& name, const std::string& key) {
  for (const layer_ptr& layer : {r.sp_a2, r.sp_a3, r.sp_a4, r.sp_a5}) {
    platform::walk(layer, [&](platform::display_object& n) {
      if (n.name() != name) return;
      for (auto kind : touch_kinds) n.unbind(kind, key);
    });
  }
}

void unbind_all_of(const clip_ptr& c, const std::string& key) {
  for (auto kind : touch_kinds) c->unbind(kind, key);
}

std::string entry_name(const char* prefix, int k) { return prefix + std::string(k < 10 ? "0" : "") + std::to_string(k); }

}  // namespace

// The screen of phase 2, 4 or 5 that END (or the restart, opened over it
// from the system menu) leaves goes with every handler on it.
void game_root::take_down_phase_screen() {
  const double phase = phase_num;
  if (phase == 2) {
    tear_down_board();
  } else if (phase == 4) {
    for (int k = 1; k <= 4; ++k) unbind_named(*this, entry_name("ba", k), "order_decide");
  } else if (phase == 5) {
    for (int k = 1; k <= 7; ++k) unbind_named(*this, entry_name("da", k), "order_decide_dna");
    unbind_all_of(race_block_mc0, "show_race");
    unbind_all_of(talent_block_mc0, "show_talent");
    race_block_mc0->remove_from_parent();
    talent_block_mc0->remove_from_parent();
    if (rank_yn == 0) {
      unbind_named(*this, "da08", "rank_game_act");
      rank_board_mc0->remove_from_parent();
      rank_text1->remove_from_parent();
    }
  }
  remove_tool_btn();
  for (const layer_ptr& layer : {sp_a2, sp_a3, sp_a4, sp_a5}) layer->remove_all_children();
  dis_show_wmap_btn();
}

void game_root::end_phase() {
  const double phase = phase_num;
  if (phase != 2 && phase != 4 && phase != 5) return;  // END shows only on those phases' screens

  play_effect(battle_outcome_sound);
  take_down_phase_screen();

  if (phase == 5) {
    phase_num = 6;
    phase_num_2 = 600;
    phase_ready_1();
  } else if (phase == 4) {
    make_battle_list();
    if (battle_report_city_num >= 1) {
      phase_num_2 = 460;
    } else {
      phase_num = 5;
      phase_num_2 = 500;
    }
    phase_ready_1();
  } else {
    // Straight into the first report: no banner, no pause.
    phase_num_2 = 220;
    phase_two_2();
  }
  save_game();
}
