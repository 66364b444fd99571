// The seven positions (533): the positions screen with its holders, the
// appointment list of an open post and the check that pays 1 DP and 50,000 DC.
// A holder of positions 4 to 7 carries the star before its name and the
// post's bonus; the holder it replaces loses both.
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "core/root_handler.hpp"
#include "core/game_root.hpp"
#include "core/roster.hpp"
#include "core/value_pair.hpp"
#include "staff/staff_rows.hpp"

namespace {

using platform::event_kind;
using staff_rows::record_of;

// Both amounts serve the affordability test and the payment in appoint_ok, but the check's text in
// employees_appoint_act spells them out by itself, so a change here needs the same change there.
constexpr double appoint_dp = 1, appoint_dc = 50000;
// Rows are shared by titles, holders and covers: post p lies at plate_y + plate_dy * (p - 1), so
// post 4 is at 60 + 55 * 3 = 225.
constexpr double title_x = 60, holder_x = 300, plate_y = 60, plate_dy = 55;
constexpr double check_y = 165;
constexpr double plate_inset = 8;

// Gives ten characters, such as "position04"; position_set_act reads the post back from the last
// one, so the post has to stay a single digit.
std::string cover_name(int post) { return "position0" + std::to_string(post); }

// A text centred on a plate in its 24-point format; a text wider than the plate
// narrows to it, down to `floor`, and stays on its own plate.
void plate_text(const text_ptr& t, const platform::text_format& format, const clip_ptr& plate,
                const std::string& text, double floor) {
  t->set_format(format);
  t->set_alignment_override(platform::align::center);
  t->set_selectable(false);
  t->set_mouse_enabled(false);
  t->set_shrink_to_width(floor);
  // Clear of the plate's corner studs.
  t->set_size(plate->width() - 2 * plate_inset, plate->height() - 10);
  // Size and position are taken from the plate as it stands now, so callers place the plate first.
  t->set_position(plate->x() + plate_inset, plate->y() + 10);
  t->set_text(text);
}

}  // namespace

// The holder of post 4 to 7: the record position_who_arr names, when it is
// the player's and holds that very post; null for a vacant post (a saved list
// that names anyone else counts as vacant).
varden_monster* game_root::post_holder(int post) {
  if (post < 4 || post > 7) return nullptr;
  varden_monster* m = record_of(*this, list_at(position_who_arr, static_cast<std::size_t>(post)));
  // The list entry alone proves nothing: if entry 5 names record 12 while that record's own
  // now_position is 6, post 5 counts as vacant.
  return m && m->who == 1 && m->now_position == post ? m : nullptr;
}

// Draws the screen from the current records, so the appointment and both ways back from the list
// end here to show the latest holders. What it binds is released by unbind_position_screen before
// another screen takes over.
void game_root::position_act() {
  page_num = 1;
  sp_a3->set_position(0, 0);
  const clip_ptr titles[] = {position_mc1, position_mc2, position_mc3, position_mc4};
  const text_ptr title_texts[] = {position_what_text1, position_what_text2, position_what_text3, position_what_text4};
  const std::string* title_of[] = {&name_devil_king, &name_black_varden, &name_devil_pet, &name_four_king};
  for (int k = 0; k < 4; ++k) {
    titles[k]->set_position(title_x, plate_y + plate_dy * k);
    sp_a3->add_child(titles[k]);
    plate_text(title_texts[k], textfo24_whi, titles[k], *title_of[k], narrowest_text_size);
    sp_a3->add_child(title_texts[k]);
  }
  const clip_ptr holders[] = {position_who_mc1, position_who_mc2, position_who_mc3, position_who_mc4,
                              position_who_mc5, position_who_mc6, position_who_mc7};
  const text_ptr holder_texts[] = {position_who_text1, position_who_text2, position_who_text3, position_who_text4,
                                   position_who_text5, position_who_text6, position_who_text7};
  for (int post = 1; post <= 7; ++post) {
    const clip_ptr& plate = holders[post - 1];
    plate->set_position(holder_x, plate_y + plate_dy * (post - 1));
    sp_a3->add_child(plate);
    std::string name = "---";
    // Posts 1 to 3 belong to the staff records of the same number and are not looked up in
    // position_who_arr.
    if (post <= 3) {
      if (const varden_monster* m = record_of(*this, post)) name = m->namee;
    } else if (const varden_monster* m = post_holder(post)) {
      name = m->namee;
    }
    plate_text(holder_texts[post - 1], textfo24_bla, plate, name, narrowest_name_size);
    sp_a3->add_child(holder_texts[post - 1]);
  }
  // The holders' names, one under another, in one size: that of the longest.
  platform::keep_one_size(std::vector<text_ptr>(std::begin(holder_texts), std::end(holder_texts)));
  // Eight entries let the post number be the index; 0 to 3 stay null, which is why the unbinding
  // tests each pointer.
  position_covers.assign(8, nullptr);
  for (int post = 4; post <= 7; ++post) {
    // appoint_open_yn is the highest open post: at 5, posts 4 and 5 get the open cover, 6 and 7
    // the closed one.
    const bool open = appoint_open_yn >= post;
    auto cover = rt.make_clip(open ? "wood_pan_block_pic12_cover0" : "wood_pan_block_pic12_cover1", cover_name(post));
    cover->set_position(holder_x, plate_y + plate_dy * (post - 1));
    sp_a3->add_child(cover);
    // Closed covers are bound too, since position_set_act answers them with a sound before it
    // turns them away.
    cover->bind(event_kind::tap, "position_set_act", root_handler(*this, &game_root::position_set_act));
    position_covers[static_cast<std::size_t>(post)] = cover;
  }
  btn_cancel_mc1->set_position(690, 2);
  sp_a10->add_child(btn_cancel_mc1);
  btn_cancel_mc1->bind(event_kind::tap, "position_cancel", root_handler(*this, &game_root::position_cancel));
}

// Has to run before btn_cancel_mc1 is reused: the appointment list binds its own handler to the
// same button, and a binding left over would answer there as well.
void game_root::unbind_position_screen() {
  for (const auto& c : position_covers)
    if (c) c->unbind(event_kind::tap, "position_set_act");
  position_covers.clear();
  btn_cancel_mc1->unbind(event_kind::tap, "position_cancel");
}

void game_root::position_set_act(const platform::event& e) {
  if (phase_num_2 != 533 || !e.target) return;
  const std::string& name = e.target->name();
  // The length is tested first, so that name[9] exists when it is read.
  if (name.size() != 10 || name.compare(0, 9, "position0") != 0 || name[9] < '4' || name[9] > '7') return;
  // The confirm sound, a closed post too.
  play_effect(ok_sound);
  // This is the game's own now_position, the post being filled, which appoint_ok reads later; the
  // field of the same name in a staff record is the post that member holds.
  now_position = name[9] - '0';
  if (appoint_open_yn < now_position) return;
  unbind_position_screen();
  btn_cancel_mc1->remove_from_parent();
  sp_a3->remove_all_children();
  rebuild_staff_board();
  btn_cancel_mc1->set_position(580, 2);
  sp_a10->add_child(btn_cancel_mc1);
  btn_cancel_mc1->bind(event_kind::tap, "employees_appoint_cancel",
                       root_handler(*this, &game_root::employees_appoint_cancel));
}

void game_root::employees_appoint_act(const platform::event& e) {
  // While sp_appoint exists a check is open, and a further tap must not change the locked page and
  // row beneath it.
  if (phase_num_2 != 533 || sp_appoint) return;
  const int row = staff_rows::row_digit(e);
  const double no = staff_rows::staff_no_of_row(*this, page_num, row);
  const varden_monster* m = record_of(*this, no);
  // An empty row gives number 0 and so no record. Records 1 to 3 have their fixed posts, and a
  // holder of post 4 or above cannot take a second one.
  if (!m || no <= 3 || m->now_position >= 4) return;
  // The page and row are kept, not the staff number; appoint_ok works the number out again, so
  // no_one_arr must keep its order while the check is open.
  lock_num_1 = page_num;
  lock_num_2 = row;
  mark_row(wood_pan_red_mc0, row);
  // The check, silent, in a container of its own above every layer.
  sp_appoint = platform::container::create("sp_appoint");
  auto cover = rt.make_clip("sp_cover_pic1", "appoint_cover_mc");
  cover->set_position(0, 0);
  sp_appoint->add_child(cover);
  auto box = rt.make_clip("wood_pan_block_pic6", "appoint_box_mc");
  box->set_position((800 - box->width()) / 2, check_y);
  sp_appoint->add_child(box);
  auto ok = rt.make_clip("btn_ok_pic0", "appoint_ok_mc");
  auto no_btn = rt.make_clip("btn_cancel_pic0", "appoint_no_mc");
  const double by = box->y() + box->height() - no_btn->height() - 10;
  no_btn->set_position(box->x() + box->width() - no_btn->width() - 10, by);
  ok->set_position(no_btn->x() - 130, by);
  auto text = platform::text_field::create("appoint_text");
  text->set_format(textfo24_bla);
  text->set_word_wrap(true);
  text->set_multiline(true);
  text->set_selectable(false);
  text->set_cut(true);
  // The text runs from 10 below the box's top to 10 above the buttons.
  text->set_size(box->width() - 20, by - 10 - (box->y() + 10));
  text->set_position(box->x() + 10, box->y() + 10);
  text->set_text(text_ok_not + " DP -1 , DC - 50000");
  sp_appoint->add_child(text);
  sp_appoint->add_child(ok);
  sp_appoint->add_child(no_btn);
  add_child(sp_appoint);
  ok->bind(event_kind::tap, "appoint_ok", root_handler(*this, &game_root::appoint_ok));
  no_btn->bind(event_kind::tap, "appoint_no", root_handler(*this, &game_root::appoint_no));
}

// Takes both handler names off every child, so the buttons need no fields of their own. Resetting
// sp_appoint is what lets the next row tap open a check.
void game_root::close_appoint_check() {
  if (!sp_appoint) return;
  for (const auto& c : sp_appoint->children()) {
    c->unbind(event_kind::tap, "appoint_ok");
    c->unbind(event_kind::tap, "appoint_no");
  }
  sp_appoint->remove_from_parent();
  sp_appoint.reset();
  wood_pan_red_mc0->remove_from_parent();
}

void game_root::appoint_no() {
  if (!sp_appoint) return;
  play_effect(cancel_sound);
  close_appoint_check();
}

void game_root::appoint_ok() {
  if (!sp_appoint || phase_num_2 != 533) return;
  // Only the first lack is named; the check stays open.
  if (pair_value(devilpower_num_a, devilpower_num_b) < appoint_dp) {
    show_message("st10");
    return;
  }
  if (pair_value(devilcoin_num_a, devilcoin_num_b) < appoint_dc) {
    show_message("st01");
    return;
  }
  const int post = static_cast<int>(now_position);
  const double no = staff_rows::staff_no_of_row(*this, lock_num_1, lock_num_2);
  varden_monster* chosen = record_of(*this, no);
  // The last test before payment: a return here has charged nothing.
  if (post < 4 || post > 7 || !chosen) return;
  pair_cost(devilpower_num_b, appoint_dp);
  pair_cost(devilcoin_num_b, appoint_dc);
  // devilcoin_num repeats the value of the pair, so it is worked out again after the cost.
  devilcoin_num = pair_value(devilcoin_num_a, devilcoin_num_b);
  show_devilpower();
  play_effect(happen_sound);
  close_appoint_check();
  btn_cancel_mc1->unbind(event_kind::tap, "employees_appoint_cancel");
  btn_cancel_mc1->remove_from_parent();
  tear_down_board();
  sp_a3->set_position(0, 0);

  // The old holder must be found before the list entry is overwritten; afterwards post_holder
  // would no longer reach that record, and it would keep its star and bonus.
  if (varden_monster* old = post_holder(post)) leave_position(*old);
  list_put(position_who_arr, static_cast<std::size_t>(post), no);
  take_position(*chosen, post);
  // Saved once the payment, the list and both records agree, so that a reload cannot find only
  // part of the appointment.
  save_game();
  position_act();
}

// Steps back one level to the positions screen with nothing paid, whereas position_cancel leaves
// for the phase-five menu.
void game_root::employees_appoint_cancel() {
  if (phase_num_2 != 533) return;
  btn_cancel_mc1->unbind(event_kind::tap, "employees_appoint_cancel");
  btn_cancel_mc1->remove_from_parent();
  play_effect(cancel_sound);
  tear_down_board();
  sp_a3->set_position(0, 0);
  position_act();
}

void game_root::position_cancel() {
  if (phase_num_2 != 533) return;
  unbind_position_screen();
  sp_a3->remove_all_children();
  btn_cancel_mc1->remove_from_parent();
  play_effect(cancel_sound);
  phase_five_1();
}
