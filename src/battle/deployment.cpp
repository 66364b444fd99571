// Deployment before the opening: the player posts a commander, the
// formation's adjutants, a pioneer if wished and ambushers if wished, one
// pick at a time on the player's table; the confirmation deploys the enemy by
// troops and hands over to the opening, and its cancel takes every post back
// and asks for the formation again.
//
// The prompts share one box, message_box_mc3 on sp_a5 centred at y 165, the
// prompt 10 units in from its top left, the buttons at its lower right (OK
// alone, or OK with CANCEL to its right). The covers lie over the rows of the
// player's table at x 400, y 155 + 25 r: a free place's "bat[r]" takes the
// pick, a posted place's cover takes the touch and does nothing.
#include <cmath>
#include <string>

#include "battle/battle_layout.hpp"
#include "battle/deployment_rules.hpp"
#include "core/game_root.hpp"
#include "core/root_handler.hpp"

using platform::event_kind;
namespace post = deployment_rules::post;

namespace {

// Kept as a double because it bounds row numbers and page offsets; it must match the nine rows a
// page of the battle screen's tables, or the covers would lie over the wrong members.
constexpr double box_y = 165, rows_per_page = 9;
const char* const staff_end_key = "choose_staff_end";
const char* const pre_key = "pre_page_act";
const char* const next_key = "next_page_act";
const char* const ambush_ok_key = "choose_ambush_ok";
// Every handler key that a deployment prompt binds to its buttons.
const char* const button_keys[] = {"choose_commander_act",  "choose_adjutant_yn_m",  "choose_adjutant_act_2",
                                   "choose_pionier_act_2",  "no_choose_pionier_act", "choose_ambush_act_2",
                                   "no_choose_ambush_act",  "confirm_deployment_ok", "confirm_deployment_cancel"};

using touch_method = void (game_root::*)(const platform::event&);

// The key names the binding so that it can be taken off again. A key given to a prompt's button
// has to stand in button_keys as well, or unhook_deployment_buttons leaves it bound.
void bind_to(game_root& r, const clip_ptr& c, const char* key, touch_method m) {
  c->bind(event_kind::tap, key, root_handler(r, m));
}

// The player's side count, bounded by the list it counts.
std::size_t side_count(const game_root& r) {
  // Place 0 of a side list is unused, so a list of 11 entries holds 10 members: a stored count of
  // 12 gives 10. A count below 1, or NaN, gives 0.
  const double n = r.no_battle_army_1_num;
  const double held = r.no_battle_army_1.empty() ? 0 : static_cast<double>(r.no_battle_army_1.size() - 1);
  return n >= 1 ? static_cast<std::size_t>(std::min(std::floor(n), held)) : 0;
}

// The staff record at place s of the player's side, or null.
varden_monster* member_at(game_root& r, std::size_t s) {
  // Null for a place outside the side and for a staff number that is no whole index into
  // employees; the negated test also turns NaN away. The pointer leads into employees itself, so
  // posts written through it stay on the record.
  if (s < 1 || s > side_count(r)) return nullptr;
  const double no = r.no_battle_army_1[s];
  if (!(no >= 1) || no >= static_cast<double>(r.employees.size()) || no != std::floor(no)) return nullptr;
  return &r.employees[static_cast<std::size_t>(no)];
}

// The whole number of adjutants a formation's parameters ask for: 2.7 counts as 2, and a negative
// or non-finite entry as 0.
double adjutants_of(const scratch_list& params, std::size_t entry) {
  const double a = scratch_at(params, entry);
  return std::isfinite(a) && a >= 0 ? std::floor(a) : 0;
}

// Read from the posts on the records, not from a flag of its own, so a post left from an earlier
// deployment would count here; the cancel puts the records back to post::line.
bool has_pioneer(game_root& r) {
  for (std::size_t s = 1; s <= side_count(r); ++s)
    if (const varden_monster* m = member_at(r, s); m && m->battle_post == post::pioneer) return true;
  return false;
}

const varden_talent* talent_of(const game_root& r, const varden_monster& m) {
  const double t = m.talent_1;
  if (!(t >= 1) || t >= static_cast<double>(r.talent_list.size()) || t != std::floor(t)) return nullptr;
  return &r.talent_list[static_cast<std::size_t>(t)];
}

}  // namespace

// ---- the prompt box ----

void game_root::deployment_prompt(const std::string& text, bool with_cancel, const char* ok_key, touch_method ok,
                                  const char* cancel_key, touch_method cancel) {
  const double x = (800 - message_box_mc3->width()) / 2;
  message_box_mc3->set_position(x, box_y);
  sp_a5->add_child(message_box_mc3);
  // The prompt where every notice's line stands on the battle's boxes, clear
  // of the corner studs; the buttons' right edge 24 in, clear of the lower one.
  using battle_layout::notice_side_inset, battle_layout::notice_top_inset;
  constexpr double buttons_right_inset = 24, buttons_bottom_inset = 10, above_buttons = 5;
  const double button_h = btn_ok_mc1->height();
  message_text1->set_format(textfo24_bla);
  // The text's height is what the insets and the button leave. In a box 200 high with a button of
  // 30 it is 200 - 20 - 10 - 30 - 5 = 135, so the text ends at 155 and the button begins at 160.
  message_text1->set_size(message_box_mc3->width() - 2 * notice_side_inset,
                          message_box_mc3->height() - notice_top_inset - buttons_bottom_inset - button_h - above_buttons);
  message_text1->set_position(x + notice_side_inset, box_y + notice_top_inset);
  message_text1->set_text(text);
  sp_a5->add_child(message_text1);
  const double right = x + message_box_mc3->width() - buttons_right_inset,
               bottom = box_y + message_box_mc3->height() - buttons_bottom_inset - button_h;
  // A lone OK is btn_ok_mc1, while the OK beside CANCEL is btn_ok_mc3. The cancel key and method
  // are not used on this path.
  if (!with_cancel) {
    btn_ok_mc1->set_position(right - btn_ok_mc1->width(), bottom);
    sp_a5->add_child(btn_ok_mc1);
    bind_to(*this, btn_ok_mc1, ok_key, ok);
    return;
  }
  btn_cancel_mc0->set_position(right - btn_cancel_mc0->width(), bottom);
  // Placed from CANCEL's left edge, 10 units apart, so CANCEL has to have its position first.
  btn_ok_mc3->set_position(btn_cancel_mc0->x() - 10 - btn_ok_mc3->width(), bottom);
  sp_a5->add_child(btn_ok_mc3);
  sp_a5->add_child(btn_cancel_mc0);
  bind_to(*this, btn_ok_mc3, ok_key, ok);
  bind_to(*this, btn_cancel_mc0, cancel_key, cancel);
}

// Clears a prompt that has both buttons, and leaves whatever else lies on sp_a5 in place. The two
// answers to the confirmation use it.
void game_root::take_deployment_box(const sound_ptr& sound) {
  unhook_deployment_buttons();
  play_effect(sound);
  for (const std::shared_ptr<platform::display_object>& n :
       std::initializer_list<std::shared_ptr<platform::display_object>>{message_box_mc3, message_text1, btn_ok_mc3,
                                                                       btn_cancel_mc0})
    sp_a5->remove_child(n);
}

// The prompts share three buttons under changing keys, so each answer first takes off all the
// prompts' keys from all three; a key left behind would let one tap run an earlier step too. The
// OK under the table has its own key, which take_ambush_ok removes.
void game_root::unhook_deployment_buttons() {
  for (const char* key : button_keys)
    for (const clip_ptr& b : {btn_ok_mc1, btn_ok_mc3, btn_cancel_mc0}) b->unbind(event_kind::tap, key);
}

// ---- covers and page arrows ----

void game_root::lay_deployment_covers() {
  // The old covers go first, so that laying them again after a pick neither doubles them nor
  // leaves a posted place open to touch.
  take_deployment_covers();
  const std::size_t n = side_count(*this);
  // Places before the page: 0 on page 1, 9 on page 2. With 12 members, page 2 covers rows 1 to 3,
  // which are places 10 to 12.
  const std::size_t first = (page_num == 2 ? 1 : 0) * static_cast<std::size_t>(rows_per_page);
  wood_pan_cover_mc_arr.assign(static_cast<std::size_t>(rows_per_page) + 1, nullptr);
  for (std::size_t r = 1; r <= rows_per_page && first + r <= n; ++r) {
    const std::size_t s = first + r;
    // A place that inchoose_arr does not reach counts as taken.
    const bool free = s < inchoose_arr.size() && inchoose_arr[s] == 0;
    // choose_staff_end reads the row back from the fifth character of this name, which works
    // because a page's rows have one digit.
    clip_ptr cover = free ? rt.make_clip("battle_cover_pic0", "bat[" + std::to_string(r) + "]")
                          : rt.make_clip("battle_cover_pic1");
    cover->set_position(400, 155 + 25 * static_cast<double>(r));
    if (free) bind_to(*this, cover, staff_end_key, &game_root::choose_staff_end);
    sp_a3->add_child(cover);
    wood_pan_cover_mc_arr[r] = cover;
  }
  bind_to(*this, pre_page_mc0, pre_key, &game_root::pre_page_act);
  bind_to(*this, next_page_mc0, next_key, &game_root::next_page_act);
}

// The page arrows lose their handlers along with the covers, so during deployment they turn pages
// just while a pick is awaited.
void game_root::take_deployment_covers() {
  for (clip_ptr& c : wood_pan_cover_mc_arr)
    if (c) {
      c->unbind(event_kind::tap, staff_end_key);
      c->remove_from_parent();
    }
  wood_pan_cover_mc_arr.clear();
  pre_page_mc0->unbind(event_kind::tap, pre_key);
  next_page_mc0->unbind(event_kind::tap, next_key);
}

// The old page's cells have to go before the new page is shown, and the covers come last so that
// they lie above the rows and their talent covers.
void game_root::turn_deployment_page(double page) {
  take_deployment_covers();
  take_table_page_off(1);
  page_num = page;
  battle_data_me_show();
  lay_deployment_covers();
}

void game_root::pre_page_act(const platform::event&) {
  play_effect(cancel_sound);
  turn_deployment_page(1);
}

void game_root::next_page_act(const platform::event&) {
  play_effect(cancel_sound);
  turn_deployment_page(2);
}

// ---- the steps ----

void game_root::phase_four_battle_7() {
  // phase_num_2 tells choose_staff_end_2 which post a pick fills: 432 commander, 433 adjutant, 434
  // pioneer, 435 ambusher. It has to be set before a cover can be tapped.
  phase_num_2 = 432;
  const std::size_t n = side_count(*this);
  inchoose_arr.assign(n + 1, 0);
  c_i = 0;
  for (std::size_t s = 1; s <= n; ++s)
    if (no_battle_army_1[s] == 1) {
      // The first leader commands whenever he is on the side.
      if (varden_monster* m = member_at(*this, s)) m->battle_post = post::commander;
      boss = 1;
      inchoose_arr[s] = 1;
      deployment_prompt(text_no_choose_commander, false, "choose_adjutant_yn_m", &game_root::choose_adjutant_yn_m);
      return;
    }
  // A lone member commands without being asked, and choose_adjutant_yn then goes straight to the
  // confirmation.
  if (n == 1) {
    if (varden_monster* m = member_at(*this, 1)) {
      m->battle_post = post::commander;
      boss = no_battle_army_1[1];
    }
    inchoose_arr[1] = 1;
    choose_adjutant_yn();
    return;
  }
  deployment_prompt(text_choose_commander, false, "choose_commander_act", &game_root::choose_commander_act);
}

void game_root::choose_commander_act(const platform::event&) {
  unhook_deployment_buttons();
  sp_a5->remove_all_children();
  lay_deployment_covers();
}

void game_root::choose_adjutant_yn_m(const platform::event&) {
  unhook_deployment_buttons();
  play_effect(ok_sound);
  // Just the lone OK goes: the next prompt lays the same box and text again, but may bring the
  // other pair of buttons.
  sp_a5->remove_child(btn_ok_mc1);
  choose_adjutant_yn();
}

void game_root::choose_adjutant_yn() {
  if (side_count(*this) <= 1) {
    phase_four_battle_start();
    return;
  }
  // Entry 11 is the player's formation and entry 13 its number of adjutants; formation 3 skips the
  // adjutants whatever entry 13 holds.
  if (scratch_at(game_array1, 11) == 3 || adjutants_of(game_array1, 13) == 0) {
    choose_pionier_yn();
    return;
  }
  choose_adjutant_act_1();
}

void game_root::choose_adjutant_act_1() {
  deployment_prompt(text_choose_adjutant, false, "choose_adjutant_act_2", &game_root::choose_adjutant_act_2);
}

void game_root::choose_adjutant_act_2(const platform::event&) {
  unhook_deployment_buttons();
  play_effect(ok_sound);
  sp_a5->remove_all_children();
  c_i = 0;
  choose_adjutant_act_3();
}

void game_root::choose_adjutant_act_3() {
  phase_num_2 = 433;
  lay_deployment_covers();
}

void game_root::choose_pionier_yn() {
  // With nobody left beyond the commander and the adjutants, the ambush question is skipped too: 3
  // members and 2 adjutants give 3 <= 2 + 1.
  if (static_cast<double>(side_count(*this)) <= adjutants_of(game_array1, 13) + 1) {
    phase_four_battle_start();
    return;
  }
  choose_pionier_act();
}

void game_root::choose_pionier_act() {
  deployment_prompt(text_choose_pionier, true, "choose_pionier_act_2", &game_root::choose_pionier_act_2,
                    "no_choose_pionier_act", &game_root::no_choose_pionier_act);
}

void game_root::choose_pionier_act_2(const platform::event&) {
  unhook_deployment_buttons();
  play_effect(ok_sound);
  sp_a5->remove_all_children();
  phase_num_2 = 434;
  lay_deployment_covers();
}

void game_root::no_choose_pionier_act(const platform::event&) {
  unhook_deployment_buttons();
  play_effect(cancel_sound);
  sp_a5->remove_all_children();
  choose_ambush_yn();
}

void game_root::choose_ambush_yn() {
  // The last argument is the number of ambushers posted so far, 0 here because none has been
  // picked yet.
  const double left = deployment_rules::left_for_ambush(static_cast<double>(side_count(*this)),
                                                        adjutants_of(game_array1, 13), has_pioneer(*this), 0);
  if (left <= 0) {
    phase_four_battle_start();
    return;
  }
  choose_ambush_act();
}

void game_root::choose_ambush_act() {
  deployment_prompt(text_choose_ambush, true, "choose_ambush_act_2", &game_root::choose_ambush_act_2,
                    "no_choose_ambush_act", &game_root::no_choose_ambush_act);
}

void game_root::choose_ambush_act_2(const platform::event&) {
  unhook_deployment_buttons();
  sp_a5->remove_all_children();
  // c_i counted the adjutants before; from here it counts ambushers.
  c_i = 0;
  // The lone OK moves from the box to the board, under the table beside the page arrows, so the
  // player can stop picking ambushers at any point, even with none posted.
  btn_ok_mc1->set_position(660, 407);
  sp_a3->add_child(btn_ok_mc1);
  bind_to(*this, btn_ok_mc1, ambush_ok_key, &game_root::choose_ambush_ok);
  choose_ambush_act_3();
}

void game_root::no_choose_ambush_act(const platform::event&) {
  unhook_deployment_buttons();
  play_effect(cancel_sound);
  sp_a5->remove_all_children();
  phase_four_battle_start();
}

void game_root::choose_ambush_act_3() {
  phase_num_2 = 435;
  lay_deployment_covers();
}

void game_root::take_ambush_ok() {
  btn_ok_mc1->unbind(event_kind::tap, ambush_ok_key);
  // The parent test leaves the button alone when it stands elsewhere, as in a prompt's box on
  // sp_a5.
  if (btn_ok_mc1->parent() == sp_a3.get()) sp_a3->remove_child(btn_ok_mc1);
}

void game_root::choose_ambush_ok(const platform::event&) {
  play_effect(ok_sound);
  // The covers go before the confirmation appears, so no row can be picked behind it.
  take_deployment_covers();
  take_ambush_ok();
  phase_four_battle_start();
}

void game_root::choose_staff_end(const platform::event& e) {
  const platform::display_object* n = e.current ? e.current : e.target;
  if (!n || n->name().size() < 5) return;
  // "bat[7]" has its digit at index 4 and gives 7, which on page 2 is place 16. An odd character
  // gives an r outside 1 to 9, and the test below rejects it before s is used as an index.
  const int r = n->name()[4] - '0';
  const std::size_t s = (page_num == 2 ? 1 : 0) * static_cast<std::size_t>(rows_per_page) + static_cast<std::size_t>(r);
  if (r < 1 || r > rows_per_page || s > side_count(*this) || s >= inchoose_arr.size() || inchoose_arr[s] != 0) return;
  play_effect(ok_sound);
  take_deployment_covers();
  if (phase_num_2 < 432 || phase_num_2 > 435) return;
  choose_staff_end_2(s);
}

void game_root::choose_staff_end_2(std::size_t s) {
  varden_monster* m = member_at(*this, s);
  if (!m || s >= inchoose_arr.size()) return;
  // Marked before any covers are laid again, so the place comes back with the cover that takes no
  // pick.
  inchoose_arr[s] = 1;
  const double no = no_battle_army_1[s];
  const double a = adjutants_of(game_array1, 13);
  if (phase_num_2 == 432) {
    m->battle_post = post::commander;
    boss = no;
    choose_adjutant_yn();
  } else if (phase_num_2 == 433) {
    m->battle_post = post::adjutant;
    format_man_arr.push_back(no);
    c_i += 1;
    // With 2 adjutants wanted, the first pick makes c_i 1 and lays the covers again; the second
    // makes it 2 and moves on to the pioneer.
    if (c_i >= a)
      choose_pionier_yn();
    else
      lay_deployment_covers();
  } else if (phase_num_2 == 434) {
    m->battle_post = post::pioneer;
    choose_ambush_yn();
  } else if (phase_num_2 == 435) {
    m->battle_post = post::ambusher;
    // The usual number of turns, which stands unless the member has a talent record to set its
    // own.
    m->ambush_turn = deployment_rules::ambush_turns;
    if (const varden_talent* t = talent_of(*this, *m)) {
      const double rate = scratch_at(game_array1, 18);
      if (game_array1.size() <= 18) game_array1.resize(19, unset_entry);
      // Each such ambusher adds to the same entry, starting from 100 when it is unset: bonuses of
      // 10 and then 5 would make it 110 and then 115.
      game_array1[18] = (std::isfinite(rate) ? rate : 100) + deployment_rules::ambush_bonus_of(*t);
      m->ambush_turn = deployment_rules::ambush_turn_of(*t);
    }
    c_i += 1;
    // Once nobody is left to hide, the confirmation follows without waiting for the OK under the
    // table.
    if (deployment_rules::left_for_ambush(static_cast<double>(side_count(*this)), a, has_pioneer(*this), c_i) <= 0) {
      take_ambush_ok();
      phase_four_battle_start();
    } else {
      lay_deployment_covers();
    }
  }
}

// Nothing starts yet: this asks for the confirmation, and the battle begins in
// confirm_deployment_ok.
void game_root::phase_four_battle_start() {
  deployment_prompt(text_confirm_deployment, true, "confirm_deployment_ok", &game_root::confirm_deployment_ok,
                    "confirm_deployment_cancel", &game_root::confirm_deployment_cancel);
}

void game_root::confirm_deployment_ok(const platform::event&) {
  take_deployment_box(ok_sound);
  // Outside 432 to 435, so choose_staff_end posts nobody from here on.
  phase_num_2 = 436;
  deploy_enemy();
  show_last_data();
  battle_start();
}

void game_root::deploy_enemy() {
  // side and records grow together and skip the same bad entries, so posts.posts[i] belongs to
  // records[i].
  std::vector<deployment_rules::enemy_member> side;
  std::vector<varden_monster*> records;
  const double m = no_battle_army_2_num;
  for (std::size_t k = 1; k < no_battle_army_2.size() && static_cast<double>(k) <= m; ++k) {
    const double no = no_battle_army_2[k];
    if (!(no >= 1) || no >= static_cast<double>(employees.size()) || no != std::floor(no)) continue;
    varden_monster& rec = employees[static_cast<std::size_t>(no)];
    side.push_back({no, rec.army_num_a - rec.army_num_b});
    records.push_back(&rec);
  }
  // Entry 3 is the enemy's number of adjutants, as entry 13 is the player's.
  const auto posts = deployment_rules::deploy_enemy(side, adjutants_of(game_array1, 3));
  format_man_enemy_arr.clear();
  for (std::size_t i = 0; i < records.size(); ++i) {
    records[i]->battle_post = posts.posts[i];
    // Enemy ambushers get the usual number of turns; their talents are not consulted here.
    if (posts.posts[i] == post::ambusher) records[i]->ambush_turn = deployment_rules::ambush_turns;
  }
  boss_enemy = posts.commander;
  format_man_enemy_arr = posts.adjutants;
}

void game_root::confirm_deployment_cancel(const platform::event&) {
  take_deployment_box(cancel_sound);
  for (clip_ptr& c : battle_talent_cover_arr)
    if (c) c->unbind(event_kind::tap, "get_message_num");
  // Takes off the whole board, tables and arrows included, since the choice starts over from the
  // formation.
  sp_a3->remove_all_children();
  for (const std::vector<double>* side : {&no_battle_army_1, &no_battle_army_2})
    for (std::size_t k = 1; k < side->size(); ++k) {
      const double no = (*side)[k];
      if (!(no >= 1) || no >= static_cast<double>(employees.size()) || no != std::floor(no)) continue;
      varden_monster& rec = employees[static_cast<std::size_t>(no)];
      rec.atk = rec.abi_2;
      rec.def = rec.abi_2;
      rec.battle_post = post::line;
    }
  // Picks append to this list, so the adjutants of the cancelled deployment would otherwise stand
  // beside the new ones.
  format_man_arr.clear();
  choose_format_message();
}
