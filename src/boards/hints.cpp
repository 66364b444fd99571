// The hint box: a modal box with a text and OK, named by a four-character
// hint code; the talent cells of the boards ask for their talent's description.
#include <cmath>
#include <string_view>
#include <utility>

#include "core/game_root.hpp"
#include "core/root_handler.hpp"

namespace {

using text_member = std::string game_texts::*;

// The codes whose texts are text fields of the language file.
constexpr std::pair<std::string_view, text_member> hint_fields[] = {
    {"mmap", &game_texts::text_can_move_map},
    {"st00", &game_texts::text_need_1_dp},
    {"st01", &game_texts::dc_is_not_enough},
    {"st02", &game_texts::need_diff_staff},
    {"st03", &game_texts::text_need_10_dp},
    {"st04", &game_texts::text_need_10_week_num},
    {"st05", &game_texts::text_too_many_staff},
    {"st06", &game_texts::text_army_0},
    {"st07", &game_texts::choose_city},
    {"st08", &game_texts::text_num_lack},
    {"st09", &game_texts::text_can_not_fire},
    {"st10", &game_texts::dp_is_not_enough},
    {"da01", &game_texts::text_choose_two_staff},
    {"da02", &game_texts::text_produce_staff},
    {"da03", &game_texts::text_fire_staff},
    {"da04", &game_texts::text_combine_talent},
    {"da05", &game_texts::text_giving_talent},
    {"da06", &game_texts::text_extract_talent},
    {"da07", &game_texts::text_bless},
    {"ac01", &game_texts::action_busi_dsc},
    {"ac02", &game_texts::action_d_p_dsc},
    {"ac03", &game_texts::action_summ_dsc},
    {"ac04", &game_texts::action_eqre_dsc},
    {"ac06", &game_texts::action_mini_dsc},
    {"ac07", &game_texts::action_domi_dsc},
    {"ac08", &game_texts::action_cons_dsc},
    {"ac09", &game_texts::action_wall_dsc},
    {"ac10", &game_texts::action_cancel_dsc},
    {"re01", &game_texts::employees_name_dsc},
    {"re02", &game_texts::employees_action_dsc},
    {"re03", &game_texts::employees_act_cost_dsc},
    {"re04", &game_texts::employees_army_num_dsc},
    {"re05", &game_texts::employees_abi_1_dsc},
    {"re06", &game_texts::employees_abi_2_dsc},
    {"re07", &game_texts::employees_abi_3_dsc},
    {"re08", &game_texts::employees_salary_dsc},
    {"re09", &game_texts::employees_city_dsc},
    {"re10", &game_texts::employees_race_dsc},
    {"re11", &game_texts::employees_talent_dsc},
    {"re12", &game_texts::success_rate_dsc},
    {"re13", &game_texts::target_dsc},
    {"ta01", &game_texts::employees_talent},
    {"ta02", &game_texts::text_num_dsc},
    {"ta03", &game_texts::text_rank_dsc},
    {"ta07", &game_texts::text_dsc_dsc},
};

// The talent number of a code "t001" to "t150", or 0.
std::size_t talent_of_code(const std::string& code) {
  // Takes exactly a "t" and three digits: "t042" builds up 0, 4, 42. Codes such as "ta01" stop at
  // the letter and give 0.
  if (code.size() != 4 || code[0] != 't') return 0;
  std::size_t n = 0;
  for (std::size_t i = 1; i < 4; ++i) {
    if (code[i] < '0' || code[i] > '9') return 0;
    n = n * 10 + static_cast<std::size_t>(code[i] - '0');
  }
  // "t000" and numbers above 150 both end as 0, which has no description.
  return n <= 150 ? n : 0;
}

}  // namespace

// Looks in the table first, then handles "ta05" and "ac05", and tries whatever is left as a talent
// code. A code that fits nowhere gives an empty string, so show_message still opens its box, with
// no text.
std::string game_root::message_text_of(const std::string& code) const {
  for (const auto& [c, field] : hint_fields)
    if (code == c) return this->*field;
  if (code == "ta05") return "+";
  auto description = [this](std::size_t t) {
    // Talents are counted from 1; 0 or a number past the list gives an empty text.
    return t >= 1 && t < talent_list.size() ? talent_list[t].dsc : std::string{};
  };
  if (code == "ac05") {
    // This hint depends on the state: it describes the talent whose number is in sp_action,
    // provided that is a whole number from 1 to 150.
    const double t = sp_action;
    return std::isfinite(t) && t >= 1 && t <= 150 && t == std::floor(t) ? description(static_cast<std::size_t>(t))
                                                                       : std::string{};
  }
  return description(talent_of_code(code));
}

void game_root::show_message(const std::string& code) {
  // At most one box: one that shows goes first, without a sound.
  if (message_app_yn == 1 || sp_hint) {
    // The handler has to go while hint_ok_mc still points to the old button, since a new one
    // replaces it below.
    if (hint_ok_mc) hint_ok_mc->unbind(platform::event_kind::tap, "remove_message");
    if (sp_hint) sp_hint->remove_from_parent();
    message_app_yn = 0;
  }
  sp_hint = platform::container::create("sp_hint");
  hint_cover_mc = rt.make_clip("sp_cover_pic0", "hint_cover_mc");
  hint_cover_mc->set_position(0, 0);
  sp_hint->add_child(hint_cover_mc);
  hint_box_mc = rt.make_clip("wood_pan_block_pic6", "hint_box_mc");
  // Centres the box on a width of 800: a box 500 wide stands at x 150.
  hint_box_mc->set_position((800 - hint_box_mc->width()) / 2, 50);
  sp_hint->add_child(hint_box_mc);
  hint_ok_mc = rt.make_clip("btn_ok_pic0", "hint_ok_mc");
  // OK is placed before the text is made, because the height of the text is measured down to the
  // button.
  hint_ok_mc->set_position(hint_box_mc->x() + hint_box_mc->width() - hint_ok_mc->width() - 10,
                           hint_box_mc->y() + hint_box_mc->height() - hint_ok_mc->height() - 10);
  // The text wraps within the box; what runs past the row above OK is cut there.
  hint_text = platform::text_field::create("hint_text");
  hint_text->set_format(textfo24_bla);
  // Leaves a margin of 10 on all sides. With a box at y 50 that is 300 high and a button 40 high,
  // OK stands at y 300, and the text gets 300 - 10 - 60 = 230, from y 60 to 290.
  hint_text->set_size(hint_box_mc->width() - 20, hint_ok_mc->y() - 10 - (hint_box_mc->y() + 10));
  hint_text->set_word_wrap(true);
  hint_text->set_multiline(true);
  hint_text->set_selectable(false);
  hint_text->set_cut(true);
  hint_text->set_position(hint_box_mc->x() + 10, hint_box_mc->y() + 10);
  hint_text->set_text(message_text_of(code));
  sp_hint->add_child(hint_text);
  sp_hint->add_child(hint_ok_mc);
  // Added to the root itself, not to one of the sp_a layers, so tear_down_board does not remove an
  // open hint.
  add_child(sp_hint);
  hint_ok_mc->bind(platform::event_kind::tap, "remove_message", root_handler(*this, &game_root::remove_message));
  message_app_yn = 1;
}

// The way out through OK, with its sound; show_message drops an older box by itself and silently.
// Resetting sp_hint and the flag tells the next show_message that there is no box to replace.
void game_root::remove_message() {
  play_effect(ok_sound);
  if (hint_ok_mc) hint_ok_mc->unbind(platform::event_kind::tap, "remove_message");
  if (sp_hint) {
    sp_hint->remove_all_children();
    sp_hint->remove_from_parent();
  }
  sp_hint.reset();
  message_app_yn = 0;
}

void game_root::get_message_num(const platform::event& e) {
  const platform::display_object* n = e.current ? e.current : e.target;
  if (!n) return;
  // The name of the tapped object is the hint code, cut to four characters; a shorter name is
  // taken whole. e_e keeps the code last asked for.
  e_e = n->name().substr(0, 4);
  show_message(e_e);
}

// Goes from the cover's name to the list entry, the staff record and the talent's hint code. Any
// step that finds nothing valid returns without a box.
void game_root::get_talent_num(const platform::event& e) {
  const platform::display_object* n = e.current ? e.current : e.target;
  if (!n || n->name().size() < 4) return;
  const char digit = n->name()[3];
  if (digit < '1' || digit > '9') return;
  // Has to be the list the board was filled from, in the same order, or the row would point to
  // someone else.
  const auto& list = phase_num_2 == 430 ? battle_no_one_arr : no_one_arr;
  const double count = phase_num_2 == 430 ? battle_no_one_num : no_one_num;
  // The 7 must equal rows_per_page in make_board_showdata. Cover "tal3" on page 2 is entry 7 + 3 =
  // 10.
  const double entry = (page_num - 1) * 7 + (digit - '0');
  // A page kept past the list's end, or a list shorter than its count, shows nothing.
  if (!(entry >= 1 && entry <= count && entry < static_cast<double>(list.size()))) return;
  const double no = list[static_cast<std::size_t>(entry)];
  if (!(no >= 1 && no < static_cast<double>(employees.size()))) return;
  const double t = employees[static_cast<std::size_t>(no)].talent_1;
  // The number is padded to three digits, so talent 7 becomes "t007". A staff member with talent 0
  // gives "t000", which opens a box without text.
  std::string digits = std::isfinite(t) && t >= 0 ? std::to_string(static_cast<long long>(t)) : "0";
  while (digits.size() < 3) digits.insert(digits.begin(), '0');
  e_e = "t" + digits;
  show_message(e_e);
}
