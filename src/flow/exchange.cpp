// The exchange of DP for DC, the first entry of the system menu: two offers
// (1 DP for 3,000 DC, 10 DP for 30,000 DC), each asked for, tested once
// against the DP held, paid and saved at once. The DC received has no cap.
#include <string>

#include "core/root_handler.hpp"
#include "core/game_root.hpp"
#include "core/value_pair.hpp"
#include "text/number_text.hpp"

namespace {

using platform::event_kind;

// ex_dp_ok multiplies this by the DP paid, so both offers share one rate.
constexpr double dc_per_dp = 3000;
constexpr double offer_x = 250, offer_1_y = 80, offer_gap = 20;

// The tap keys of one offer, such as "ex_10_dp_ok" for 10 and "ok". A handler is unbound by the
// key it was bound under, so both sides build it here.
std::string key_of(int dp, const char* step) { return "ex_" + std::to_string(dp) + "_dp_" + step; }

// A figure of the currencies: 30-point bold black, right-aligned, not selectable.
void style_figure(platform::text_field& t, const platform::text_format& f) {
  t.set_format(f);
  t.set_alignment_override(platform::align::right);
  t.set_selectable(false);
}

}  // namespace

// Opens the exchange in place of the system menu's option buttons, which remove_shop_act brings
// back. A tap on an offer leads to ex_dp_act, then to ex_dp_ok or ex_dp_close.
void game_root::menu_shop_act() {
  play_effect(ok_sound);
  remove_menu_option_btn();

  menu_shop_mc0 = rt.make_clip("menu_shop_pic0", "menu_shop_mc0");
  menu_shop_mc0->set_position(0, 38);
  sp_menu->add_child(menu_shop_mc0);
  menu_shop_dc_mc0 = rt.make_clip("devilcoin_pic0_50", "menu_shop_dc_mc0");
  menu_shop_dc_mc0->set_position(460, 0);
  sp_menu->add_child(menu_shop_dc_mc0);
  menu_shop_dc_frame_mc0 = rt.make_clip("btn_pic1", "menu_shop_dc_frame_mc0");
  menu_shop_dc_frame_mc0->set_position(menu_shop_dc_mc0->x() + 40, menu_shop_dc_mc0->y() + 2);
  sp_menu->add_child(menu_shop_dc_frame_mc0);
  menu_shop_dc_text1 = platform::text_field::create("menu_shop_dc_text1");
  style_figure(*menu_shop_dc_text1, textfo30_bla);
  // The field starts at the frame's left edge and is 10 narrower, so the right-aligned figure ends
  // 10 short of the frame's right edge.
  menu_shop_dc_text1->set_size(menu_shop_dc_frame_mc0->width() - 10, 35);
  menu_shop_dc_text1->set_position(menu_shop_dc_frame_mc0->x(), menu_shop_dc_frame_mc0->y());
  menu_shop_dc_text1->set_text(number_text(pair_value(devilcoin_num_a, devilcoin_num_b)));
  sp_menu->add_child(menu_shop_dc_text1);

  menu_shop_ex_1_mc0 = rt.make_clip("menu_shop_ex_1_dp_pic0", "menu_shop_ex_1_dp_mc0");
  menu_shop_ex_10_mc0 = rt.make_clip("menu_shop_ex_10_dp_pic0", "menu_shop_ex_10_dp_mc0");
  menu_shop_ex_1_mc0->set_position(offer_x, offer_1_y);
  // Placed from the first picture's height: were it 100 high, the second offer would stand at y 80
  // + 100 + 20 = 200.
  menu_shop_ex_10_mc0->set_position(offer_x, offer_1_y + menu_shop_ex_1_mc0->height() + offer_gap);
  // The handler takes dp by value, as it runs long after the loop variable is gone.
  for (auto [offer, dp] : {std::pair{menu_shop_ex_1_mc0, 1}, std::pair{menu_shop_ex_10_mc0, 10}}) {
    sp_menu->add_child(offer);
    offer->bind(event_kind::tap, key_of(dp, "act"), root_handler(*this, [dp](game_root& r) { r.ex_dp_act(dp); }));
  }
  menu_shop_add_cancel();
}

// The message box uses this same cancel button, so its place and handler are set anew each time
// the exchange takes it back.
void game_root::menu_shop_add_cancel() {
  menu_btn_cancel_mc0->set_position(680, 2);
  sp_menu->add_child(menu_btn_cancel_mc0);
  menu_btn_cancel_mc0->bind(event_kind::tap, "remove_shop_act", root_handler(*this, &game_root::remove_shop_act));
}

void game_root::remove_shop_act() {
  menu_btn_cancel_mc0->unbind(event_kind::tap, "remove_shop_act");
  menu_btn_cancel_mc0->remove_from_parent();
  menu_shop_ex_1_mc0->unbind(event_kind::tap, key_of(1, "act"));
  menu_shop_ex_10_mc0->unbind(event_kind::tap, key_of(10, "act"));
  for (const auto& n : {menu_shop_ex_1_mc0, menu_shop_ex_10_mc0, menu_shop_dc_mc0, menu_shop_dc_frame_mc0,
                        menu_shop_mc0})
    n->remove_from_parent();
  // The text field is of another type than the clips, so it cannot join the loop's list.
  menu_shop_dc_text1->remove_from_parent();
  add_system_menu_btn();
}

// Asks before anything is paid; the amount travels on in the OK handler, not in a field.
void game_root::ex_dp_act(int dp) {
  // The exchange cannot be left while its question is open.
  menu_btn_cancel_mc0->unbind(event_kind::tap, "remove_shop_act");
  menu_btn_cancel_mc0->remove_from_parent();

  sp_menu_dialog = platform::container::create("sp_menu_dialog");
  menu_dialog_cover_mc = rt.make_clip("invisible_cover_pic0", "menu_dialog_cover_mc");
  menu_dialog_cover_mc->set_position(0, 0);
  sp_menu_dialog->add_child(menu_dialog_cover_mc);
  add_child(sp_menu_dialog);
  show_menu_box(
      sp_menu_dialog, menu_message_box_mc1, 165, text_ok_not, textfo30_bla, key_of(dp, "ok"),
      root_handler(*this, [dp](game_root& r) { r.ex_dp_ok(dp); }),
      key_of(dp, "no"), root_handler(*this, &game_root::ex_dp_close));
}

// Settles the question and shows the result in the same box, with OK alone left to close it.
void game_root::ex_dp_ok(int dp) {
  // One test, on the DP held before any payment; DP never goes below 0.
  const bool enough = pair_value(devilpower_num_a, devilpower_num_b) >= dp;
  if (enough) play_effect(happen_sound);
  // OK returns below with another handler; were this one left bound, closing the result would run
  // the exchange a second time.
  menu_btn_ok_mc0->unbind(event_kind::tap, menu_box_ok_key);
  menu_btn_cancel_mc0->unbind(event_kind::tap, menu_box_cancel_key);
  menu_btn_ok_mc0->remove_from_parent();
  menu_btn_cancel_mc0->remove_from_parent();
  menu_box_cancel_key.clear();
  menu_message_text->set_format(textfo30_bla);
  if (!enough) {
    menu_message_text->set_text(dp == 1 ? text_need_1_dp : text_need_10_dp);
  } else {
    menu_message_text->set_text(text_exchange_ok);
    // For dp 10 this takes 10 DP and adds 3000 * 10 = 30,000 DC. The save follows both changes, so
    // it cannot hold one without the other.
    pair_cost(devilpower_num_b, dp);
    pair_gain(devilcoin_num_b, dc_per_dp * dp);
    save_game();
    // Read back after the gain, so the exchange's own figure and devilcoin_num show the same sum.
    const double dc = pair_value(devilcoin_num_a, devilcoin_num_b);
    menu_shop_dc_text1->set_text(number_text(dc));
    show_devilpower();
    style_figure(*devilpower_text0, textfo30_bla);
    devilcoin_num = dc;
    style_figure(*devilcoin_text0, textfo30_bla);
    devilcoin_text0->set_text(number_text(devilcoin_num));
  }
  // OK, back at its place, closes the result.
  sp_menu_dialog->add_child(menu_btn_ok_mc0);
  menu_box_ok_key = key_of(dp, "end");
  menu_btn_ok_mc0->bind(event_kind::tap, menu_box_ok_key, root_handler(*this, &game_root::ex_dp_close));
}

// Reached from the question's cancel and from the result's OK. The reset makes a repeated call
// return at the test above it, and the exchange stays open with its cancel button working again.
void game_root::ex_dp_close() {
  if (!sp_menu_dialog) return;
  remove_menu_box();
  sp_menu_dialog->remove_all_children();
  sp_menu_dialog->remove_from_parent();
  sp_menu_dialog.reset();
  menu_shop_add_cancel();
}
