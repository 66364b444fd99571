// The battle's one message box: the box centred across the screen with its
// top at y 165 on the dialog layer, one text in it and OK (with CANCEL when
// the step offers one) in its lower right part. Every notice, duel step, report
// and outcome of a battle shows here, one at a time.
//
// A tap on either button unbinds both before the step runs, so a second tap
// can never run a step twice; the step then closes the box or shows the next
// text in it (the box stays where it is, only its text and buttons change).
#include <utility>

#include "battle/battle_layout.hpp"
#include "core/game_root.hpp"
#include "core/root_handler.hpp"

using platform::event_kind;

namespace {

const char* const ok_key = "battle_box_ok";
const char* const cancel_key = "battle_box_cancel";

constexpr double box_top = 165;
constexpr double screen_width = 800;
constexpr double text_inset = 10;       // a result 10 units in from the box's sides
// A line ends this far above the buttons.
constexpr double line_above_buttons = 5;
constexpr double result_drop = 55;      // a result stands 55 units below the box's top
// OK's right edge 150 units in from the box's right edge, its bottom 10 above the box's bottom.
constexpr double button_right_inset = 150;
constexpr double button_bottom_inset = 10;
constexpr double button_gap = 110;      // CANCEL stands this far left of OK

}  // namespace

double game_root::battle_box_x() const { return (screen_width - message_box_mc2->width()) / 2; }

double game_root::battle_box_y() const { return box_top; }

void game_root::show_battle_box(const std::string& text, std::function<void()> on_ok,
                                std::function<void()> on_cancel, const battle_box_style& style) {
  unbind_battle_box_buttons();
  // What the last showing put up goes first: its text and its buttons.
  sp_a5->remove_child(message_text5);
  sp_a5->remove_child(message_text6);
  for (const clip_ptr& b : {btn_ok_mc1, btn_ok_mc3, btn_cancel_mc0})
    if (b) sp_a5->remove_child(b);

  const double x = battle_box_x(), y = battle_box_y();
  if (!sp_a5->contains_child(message_box_mc2.get())) {
    message_box_mc2->set_position(x, y);
    sp_a5->add_child(message_box_mc2);
  }
  text_ptr field;
  if (style.kind == battle_box_text::result) {
    field = message_text6;
    field->set_format(style.format ? *style.format : textfo30_whi);
    field->set_size(message_box_mc2->width() - 2 * text_inset, message_box_mc2->height() - result_drop);
    field->set_word_wrap(true);
    field->set_multiline(true);
    field->set_selectable(false);
    field->set_alignment_override(platform::align::center);
    field->set_position(x + text_inset, y + result_drop);
  } else {
    field = message_text5;
    field->set_format(style.format ? *style.format : textfo24_whi);
    const double button_h = (style.ok_mc1 ? btn_ok_mc1 : btn_ok_mc3)->height();
    using battle_layout::notice_side_inset, battle_layout::notice_top_inset;
    field->set_size(message_box_mc2->width() - 2 * notice_side_inset,
                    message_box_mc2->height() - notice_top_inset - button_bottom_inset - button_h - line_above_buttons);
    field->set_position(x + notice_side_inset, y + notice_top_inset);
  }
  field->set_text(text);
  sp_a5->add_child(field);

  battle_box_ok_step = std::move(on_ok);
  battle_box_cancel_step = std::move(on_cancel);
  const clip_ptr ok = style.ok_mc1 ? btn_ok_mc1 : btn_ok_mc3;
  battle_box_ok_button = ok;
  const double bx = x + message_box_mc2->width() - button_right_inset - ok->width();
  const double by = y + message_box_mc2->height() - button_bottom_inset - ok->height();
  ok->set_position(bx, by);
  sp_a5->add_child(ok);
  ok->bind(event_kind::tap, ok_key, root_handler(*this, [](game_root& r) { r.battle_box_pressed(true); }));
  if (battle_box_cancel_step) {
    btn_cancel_mc0->set_position(bx - button_gap, by);
    sp_a5->add_child(btn_cancel_mc0);
    btn_cancel_mc0->bind(event_kind::tap, cancel_key,
                         root_handler(*this, [](game_root& r) { r.battle_box_pressed(false); }));
  }
}

void game_root::battle_box_pressed(bool ok) {
  std::function<void()> step = ok ? std::move(battle_box_ok_step) : std::move(battle_box_cancel_step);
  unbind_battle_box_buttons();
  if (step) step();
}

void game_root::unbind_battle_box_buttons() {
  if (battle_box_ok_button) battle_box_ok_button->unbind(event_kind::tap, ok_key);
  btn_cancel_mc0->unbind(event_kind::tap, cancel_key);
  battle_box_ok_step = nullptr;
  battle_box_cancel_step = nullptr;
}

void game_root::close_battle_box() {
  unbind_battle_box_buttons();
  sp_a5->remove_child(message_box_mc2);
  sp_a5->remove_child(message_text5);
  sp_a5->remove_child(message_text6);
  if (battle_box_ok_button) sp_a5->remove_child(battle_box_ok_button);
  sp_a5->remove_child(btn_cancel_mc0);
  battle_box_ok_button = nullptr;
}

bool game_root::battle_box_shown() const { return message_box_mc2 && sp_a5->contains_child(message_box_mc2.get()); }
