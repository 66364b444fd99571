// The retreat from the round hub. Asked first; a player who defends falls
// back behind the wall, a player who attacks is pursued and, with two or
// more staff on the field, may leave one behind as rear guard, picked from
// army 1's table on either page.
#include <algorithm>
#include <string>

#include "battle/outcome_rules.hpp"
#include "core/root_handler.hpp"
#include "core/game_root.hpp"

using platform::event_kind;

namespace {

const char* const pick_key = "choose_rear_ok";
const char* const pre_key = "pre_page_rear_act";
const char* const next_key = "next_page_rear_act";
constexpr double cover_x = 400;
constexpr double cover_top = 155;
constexpr double row_height = 25;
// At most 9, because choose_rear_ok reads the row from a single character of the cover's name.
constexpr std::size_t rows_per_page = 9;

}  // namespace

// The hub's buttons and the page arrows are unbound while the question is open; only the cancel
// path binds them again.
void game_root::battle_retreat() {
  disarm_round_hub();
  unbind_battle_page_arrows();
  show_battle_box(text_ok_not, [this] { battle_retreat_ok(); }, [this] { battle_retreat_cancel(); });
}

void game_root::battle_retreat_cancel() {
  play_effect(cancel_sound);
  close_battle_box();
  arm_round_hub();
  bind_battle_page_arrows();
}

void game_root::battle_retreat_ok() {
  play_effect(ok_sound);
  close_battle_box();
  if (atk_yn != 1) {
    wall_attack();
    return;
  }
  const auto army = outcome_rules::side_records(*this, no_battle_army_1, no_battle_army_1_num);
  // Post 6 is out of the field. An ambusher (post 4) still counts, so one fighter and one ambusher
  // are enough for the question.
  const auto on_field =
      std::count_if(army.begin(), army.end(), [this](std::size_t i) { return employees[i].battle_post != 6; });
  phase_num_2 = 439;
  // Cleared before either path to the pursuit: pursue_attack picks a rear guard itself only when
  // the player defends, so an old number would otherwise be taken for this battle's.
  who_rear = 0;
  if (on_field <= 1) {
    pursue_attack();
    return;
  }
  show_battle_box(text_rear, [this] { rear_ok(); }, [this] { no_rear(); });
}

void game_root::no_rear() {
  play_effect(cancel_sound);
  close_battle_box();
  pursue_attack();
}

void game_root::rear_ok() {
  play_effect(ok_sound);
  close_battle_box();
  lay_rear_covers();
  pre_page_mc0->bind(event_kind::tap, pre_key, root_handler(*this, &game_root::pre_page_rear_act));
  next_page_mc0->bind(event_kind::tap, next_key, root_handler(*this, &game_root::next_page_rear_act));
}

// Lays one cover per table row of the current page. Slots 1 to 9 of the array match the rows and
// slot 0 stays untouched.
void game_root::lay_rear_covers() {
  take_rear_covers();
  if (wood_pan_cover_mc_arr.size() < rows_per_page + 1) wood_pan_cover_mc_arr.resize(rows_per_page + 1);
  const double first = (page_num - 1) * static_cast<double>(rows_per_page);
  for (std::size_t row = 1; row <= rows_per_page; ++row) {
    const double entry = first + static_cast<double>(row);
    // Written as a negation so that a count that is not a number ends the loop too. With 12
    // entries, page 2 stops after row 3.
    if (!(entry <= no_battle_army_1_num)) break;
    const double no = list_at(no_battle_army_1, static_cast<std::size_t>(entry));
    if (!(no >= 1 && no < static_cast<double>(employees.size()))) continue;
    clip_ptr cover;
    // Only staff with at least 1 troop get a cover that answers a tap; the others get the second
    // picture with no handler.
    if (outcome_rules::troops(employees[static_cast<std::size_t>(no)]) >= 1) {
      cover = rt.make_clip("battle_cover_pic0", "bat[" + std::to_string(row) + "]");
      cover->bind(event_kind::tap, pick_key, root_handler(*this, &game_root::choose_rear_ok));
    } else {
      cover = rt.make_clip("battle_cover_pic1", "battle_cover_pic1");
    }
    cover->set_position(cover_x, cover_top + row_height * static_cast<double>(row));
    sp_a3->add_child(cover);
    wood_pan_cover_mc_arr[row] = cover;
  }
}

void game_root::take_rear_covers() {
  for (std::size_t row = 1; row < wood_pan_cover_mc_arr.size() && row <= rows_per_page; ++row) {
    clip_ptr& cover = wood_pan_cover_mc_arr[row];
    if (!cover) continue;
    cover->unbind(event_kind::tap, pick_key);
    cover->remove_from_parent();
    cover = nullptr;
  }
}

// The covers come off while page_num still names the old page and go back after the new rows are
// drawn, since they are chosen from page_num and added last.
void game_root::turn_rear_page(double page) {
  play_effect(cancel_sound);
  take_rear_covers();
  take_table_page_off(1);
  page_num = page;
  battle_data_me_show();
  lay_rear_covers();
}

void game_root::pre_page_rear_act() { turn_rear_page(1); }
void game_root::next_page_rear_act() { turn_rear_page(2); }

void game_root::choose_rear_ok(const platform::event& e) {
  if (!e.current) return;
  const std::string& name = e.current->name();
  // In "bat[3]" the character at index 4 is the row, 3. On page 2 that gives entry 9 + 3 = 12.
  if (name.size() < 6 || name[4] < '1' || name[4] > '9') return;
  const double entry = (page_num - 1) * static_cast<double>(rows_per_page) + (name[4] - '0');
  const double no = entry <= no_battle_army_1_num ? list_at(no_battle_army_1, static_cast<std::size_t>(entry)) : unset_entry;
  if (!(no >= 1 && no < static_cast<double>(employees.size()))) return;
  take_rear_covers();
  pre_page_mc0->unbind(event_kind::tap, pre_key);
  next_page_mc0->unbind(event_kind::tap, next_key);
  // Post 5 differs from the out post 6, so the rear guard still counts as on the field. who_rear
  // carries the staff number, not the list entry, into the pursuit and its report.
  employees[static_cast<std::size_t>(no)].battle_post = 5;
  who_rear = no;
  pursue_attack();
}
