// The name box: a staff member's name typed on the order board of phase 2,
// or given to a new staff member right after a breeding (512) or a hire
// (522); and the description of the order board's talent.
#include <cmath>
#include <string>

#include "core/root_handler.hpp"
#include "core/game_root.hpp"
#include "economy/staff_names.hpp"
#include "platform/utf8.hpp"

namespace staff_names {

namespace {
constexpr const char* position_mark = "\xe2\x98\x85";  // ★, which a position puts before a name
// True for an empty string too. Only the plain and the ideographic space count as blank; the
// latter takes three bytes in UTF-8, hence the step of 3.
bool blank(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == ' ') {
      ++i;
    } else if (s.compare(i, 3, "\xe3\x80\x80") == 0) {  // the ideographic space
      i += 3;
    } else {
      return false;
    }
  }
  return true;
}
}  // namespace

// The mark takes one character of the input box but does not count toward the name, so an offered
// name that starts with it gets one more.
int max_chars_for(const std::string& offered) {
  return static_cast<int>(longest) + (offered.rfind(position_mark, 0) == 0 ? 1 : 0);
}

// The mark is set aside before the cut and the blank test, then put back. A mark followed only by
// spaces is therefore still blank and keeps the old name.
std::string stored_name(const std::string& typed, const std::string& kept) {
  std::string s = platform::utf8::clean_line(typed);
  std::string mark;
  if (s.rfind(position_mark, 0) == 0) {
    mark = position_mark;
    s.erase(0, mark.size());
  }
  // Cuts by code points, not bytes, so a multi-byte character is never split. The blank test comes
  // after the cut because only what remains is stored.
  s = platform::utf8::first_code_points(s, longest);
  if (blank(s)) return kept;
  return mark + s;
}

}  // namespace staff_names

// Null means there is nobody to name in the present phase. In phase 5 the number must be whole, at
// least 1 and inside employees; the pointer leads into that vector, so it must not be kept across
// a change of its size.
varden_monster* game_root::rename_target() {
  if (phase_num == 2) return phase_num_2 == 210 ? order_board_staff() : nullptr;
  if (phase_num == 5 && (phase_num_2 == 512 || phase_num_2 == 522)) {
    const double n = employees_num;
    if (n >= 1 && n == std::floor(n) && n < static_cast<double>(employees.size())) return &employees[static_cast<std::size_t>(n)];
  }
  return nullptr;
}

void game_root::rename_act() {
  varden_monster* m = rename_target();
  // A second call while the box is open does nothing, so the handlers are not bound again.
  if (m == nullptr || rename_open) return;
  rename_open = true;
  const bool board = phase_num == 2;
  // The board's controls rest while the box is up; rename_ok and rename_cancel each bind them
  // again.
  if (board) bind_order_board_controls(false);

  // Under the order board, over the city panel: the troop arrows and the talent plate stay free.
  wood_name_mc0->set_position(40, 480 - wood_name_mc0->height() - 8);
  sp_a4->add_child(wood_name_mc0);
  const double bx = wood_name_mc0->x(), by = wood_name_mc0->y(), bw = wood_name_mc0->width(),
               bh = wood_name_mc0->height();
  message_text1->set_text(give_name);
  message_text1->set_format(textfo24_bla);
  message_text1->set_alignment_override(platform::align::center);
  message_text1->set_selectable(false);
  message_text1->set_word_wrap(false);
  message_text1->set_size(bw - 20, 35);
  message_text1->set_position(bx + 10, by + 12);
  sp_a4->add_child(message_text1);

  // After a breeding the box offers the name of the race; in the other cases it offers the name
  // already in the record.
  const std::string offered = phase_num_2 == 512 ? get_sortt_text(m->sortt) : m->namee;
  rename_input->set_format(textfo24_bla);
  rename_input->set_max_chars(staff_names::max_chars_for(offered));
  rename_input->set_text(offered);
  rename_input->set_position(bx + (bw - rename_input->width()) / 2, by + 55);
  sp_a4->add_child(rename_input);

  btn_ok_mc1->set_position(bx + 20, by + bh - btn_ok_mc1->height() - 15);
  sp_a4->add_child(btn_ok_mc1);
  btn_ok_mc1->bind(platform::event_kind::tap, "rename_ok_m", root_handler(*this, &game_root::rename_ok));
  // Only the board offers Cancel. A new staff member's box is left by OK or Enter, and a blank
  // entry then keeps the name in the record.
  if (board) {
    btn_cancel_mc1->set_position(bx + bw - btn_cancel_mc1->width() - 20, by + bh - btn_cancel_mc1->height() - 15);
    sp_a4->add_child(btn_cancel_mc1);
    btn_cancel_mc1->bind(platform::event_kind::tap, "rename_cancel", root_handler(*this, &game_root::rename_cancel));
  }
  rt.focus(rename_input);
  rename_input->bind(platform::event_kind::key_down, "rename_handler",
                     root_handler(*this, [](game_root& r, const platform::event& e) {
                       if (e.key == platform::key_enter) r.rename_ok();
                     }));
}

// Shared by OK and Cancel. It leaves the board's controls unbound, because what follows depends on
// the phase.
void game_root::close_rename_box() {
  rename_open = false;
  btn_ok_mc1->unbind(platform::event_kind::tap, "rename_ok_m");
  rename_input->unbind(platform::event_kind::key_down, "rename_handler");
  btn_cancel_mc1->unbind(platform::event_kind::tap, "rename_cancel");
  rt.focus(nullptr);
  // The casts bring the different pointer types to one common type, which the list in the loop
  // needs.
  for (const auto& n : {std::static_pointer_cast<platform::display_object>(btn_ok_mc1),
                        std::static_pointer_cast<platform::display_object>(btn_cancel_mc1),
                        std::static_pointer_cast<platform::display_object>(rename_input),
                        std::static_pointer_cast<platform::display_object>(message_text1),
                        std::static_pointer_cast<platform::display_object>(wood_name_mc0)})
    n->remove_from_parent();
}

void game_root::rename_ok() {
  if (!rename_open) return;
  // Looked up again instead of being kept from rename_act. If it is null the box still closes and
  // no name is written.
  varden_monster* m = rename_target();
  play_effect(ok_sound);
  const std::string typed = rename_input->text();
  close_rename_box();
  if (m != nullptr) m->namee = staff_names::stored_name(typed, m->namee);
  // On the board the shown name is refreshed and the controls return; in phase 5 the layer is
  // emptied and phase_five_1 takes over.
  if (phase_num == 2) {
    // Written to the record now; it reaches the store when the board closes, by OK or Cancel.
    if (m != nullptr && data_board_text_arr.size() > 1 && data_board_text_arr[1]) data_board_text_arr[1]->set_text(m->namee);
    sp_a4->add_child(btn_name_cover_mc0);
    bind_order_board_controls(true);
  } else {
    sp_a4->remove_all_children();
    phase_five_1();
  }
}

void game_root::rename_cancel() {
  // Cancel has no meaning outside the board, where the box shows no such button.
  if (!rename_open || phase_num != 2) return;
  close_rename_box();
  bind_order_board_controls(true);
}

void game_root::show_talent_dsc() {
  const varden_monster* m = order_board_staff();
  double t = m ? m->talent_1 : 0;
  // No staff member, NaN, a fraction or a number outside 0 to 999 all become 0, so the code built
  // below has exactly three digits: talent 42 gives "t042".
  if (!(t >= 0 && t <= 999) || t != std::floor(t)) t = 0;
  const int n = static_cast<int>(t);
  std::string code = "t";
  code += static_cast<char>('0' + n / 100);
  code += static_cast<char>('0' + n / 10 % 10);
  code += static_cast<char>('0' + n % 10);
  show_message(code);
}
