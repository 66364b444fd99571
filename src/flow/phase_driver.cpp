// The phase driver: each phase of the week opens through phase_ready_1 (the
// week start, the scouting countdown, the top bar, the banner, the 2 s pause
// and the save), and phase_ready_3 calls the one handler of the phase and
// screen code when the pause ends. The same dispatch serves a game going on
// in play and a game loaded again.
#include <cmath>
#include <cstddef>

#include "core/game_root.hpp"
#include "core/root_handler.hpp"
#include "core/value_pair.hpp"
#include "flow/load_game.hpp"

namespace {

constexpr double no_target = -1;

// The staff record a side list names, or null when the entry is no staff number of the list.
varden_monster* staff_of(std::vector<varden_monster>& staff, double no) {
  if (!(no >= 1) || no != std::floor(no) || no >= static_cast<double>(staff.size())) return nullptr;
  return &staff[static_cast<std::size_t>(no)];
}

// Entries 1 to n of a side list, n bounded by the list itself.
std::size_t side_count(double n, const std::vector<double>& list) {
  if (!(n >= 1) || list.empty()) return 0;
  const double last = static_cast<double>(list.size() - 1);
  return static_cast<std::size_t>(std::floor(n < last ? n : last));
}

bool is_order_screen(double code) {
  return code == 400 || code == 410 || code == 420 || code == 430 || code == 440 || code == 450;
}

}  // namespace

void game_root::week_start() {
  org_count_num = 0;
  count_num = 0;
  order_num = 0;
  choose_battle_city_num_old = no_target;
  defend_bonus_num = 0;
  // No lower bound: below 0 no assault is scheduled.
  enemy_atk_time -= 1;
  phase_5_times.assign(8, 0);
  week_num += 1;
  pair_gain(equ_tech_enemy_b, 1);

  // The player's phase-four orders of the last week are cleared.
  for (std::size_t i = 1; i <= side_count(no_one_num, no_one_arr); ++i) {
    if (varden_monster* m = staff_of(employees, no_one_arr[i])) {
      m->battle_action = 0;
      m->targett = no_target;
    }
  }

  // Enemy cities regrow their domination, disaster prevention and wall.
  enemy_cities_regrow(*this, *this);

  // Enemy staff are brought back to the troops of their last battle start or creation.
  for (std::size_t i = 1; i <= side_count(no_two_num, no_two_arr); ++i) {
    varden_monster* m = staff_of(employees, no_two_arr[i]);
    if (m == nullptr) continue;
    if (pair_value(m->army_num_a, m->army_num_b) < m->org_army_num) {
      pair_set(m->army_num_a, m->army_num_b, m->org_army_num, 100);
    }
  }
}

void game_root::scout_countdown() {
  // A city never scouted has no count and keeps none (NaN stays NaN).
  const std::size_t last = static_cast<std::size_t>(po_num);
  for (std::size_t c = 0; c <= last && c < po_scout.size(); ++c) {
    double& weeks = po_scout[c];
    if (is_unset(weeks)) continue;
    weeks -= 1;
    if (weeks < 0) weeks = 0;
  }
}

const std::string& game_root::phase_banner_text() const {
  static const std::string none;
  if (phase_num == 1) return phase_text_mining;
  if (phase_num == 2) return phase_text_active;
  if (phase_num == 3) return phase_text_diplomacy;
  if (phase_num == 4) {
    if (battle_now == 0 && is_order_screen(phase_num_2)) return phase_text_battle;
    return phase_text_battle_start;  // 460, a battle in progress, or a step of one
  }
  if (phase_num == 5) return phase_text_dna;
  if (phase_num == 6) return phase_text_end;
  return none;
}

void game_root::phase_ready_1() {
  // The opening of phases 1 and 5 runs once each time the phase is entered in
  // play; a game loaded again in the phase it was saved in has had it already.
  if (phase_num == 1 && opened_phase(*this) != 1) week_start();
  if (phase_num == 5 && opened_phase(*this) != 5) scout_countdown();
  opened_phase(*this) = phase_num;

  show_tool_bar();

  phase_bar_mc->set_position(0, (480 - phase_bar_mc->height()) / 2);
  sp_a10->add_child(phase_bar_mc);
  phase_bar_text0->set_text(phase_banner_text());
  phase_bar_text0->set_format(textfo40_bla);
  phase_bar_text0->set_alignment_override(platform::align::center);
  phase_bar_text0->set_selectable(false);
  phase_bar_text0->set_size(phase_bar_mc->width(), 50);
  phase_bar_text0->set_position(phase_bar_mc->x(), phase_bar_mc->y() + (phase_bar_mc->height() - 50) / 2);
  sp_a10->add_child(phase_bar_text0);

  timer20->bind("phase_ready_3", root_handler(*this, &game_root::phase_ready_3));
  timer20->start();

  // A game of an older version, once loaded, has passed its migrations, and
  // every save from here on holds every key of this version (the phase just
  // opened among them): the next load reads them all.
  if (version_num < giving_version && !(migrated_version(*this) >= giving_version)) {
    migrated_version(*this) = giving_version;
  }
  // A step the load would refuse (none is reached in play) never replaces the last save.
  if (is_saved_step(phase_num, phase_num_2)) save_game();
}

void game_root::phase_ready_3() {
  timer20->stop();
  timer20->unbind("phase_ready_3");
  sp_a10->remove_child(phase_bar_text0);
  sp_a10->remove_child(phase_bar_mc);

  // One handler at most, chosen from the values at the tick: a handler that
  // moves the phase or the code on is never followed by a second one.
  const double phase = phase_num, code = phase_num_2, battle = battle_now;
  if (phase == 1) {
    phase_one_1();
  } else if (phase == 6) {
    if (code == 640) phase_six_4();
    else if (code == 630) phase_six_3();
    else if (code == 620) phase_six_2();
    else if (code == 600) phase_six_1();
  } else if (phase == 5) {
    show_wmap_btn();
    phase_five_1();
  } else if (phase == 4) {
    if (battle == 1 || (battle == 0 && code == 460)) {
      remove_tool_bar();
      phase_four_battle_1();
    } else if (battle == 0 && is_order_screen(code)) {
      show_wmap_btn();
      phase_four_1();
    }
  } else if (phase == 2) {
    if (code == 250) phase_two_5();
    else if (code == 240) phase_two_4();
    else if (code == 230) phase_two_3();
    else if (code == 220) phase_two_2();
    else if (code == 200 || code == 210) {
      show_wmap_btn();
      phase_two_1();
    }
  }
}
