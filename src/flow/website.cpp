// The website entry of the system menu: a box that invites the player to the
// studio's page and shows its address; OK puts the menu column back and only
// then asks the platform to open the page, so whatever the browser does the
// game stands at the menu with nothing changed.
#include "core/root_handler.hpp"
#include "core/game_root.hpp"
#include "core/web_addresses.hpp"

void game_root::menu_website_act() {
  remove_menu_option_btn();
  show_menu_box(sp_menu, menu_message_box_mc1, 50, text_discuss_website + "\n\n" + maker_page_url, textfo24_bla,
                "menu_website_link_ok", root_handler(*this, &game_root::menu_website_link_ok),
                "menu_website_link_cancel", root_handler(*this, &game_root::menu_website_link_cancel));
}

void game_root::menu_website_link_ok() {
  remove_menu_box();
  add_system_menu_btn();
  rt.open_url(maker_page_url);
}

void game_root::menu_website_link_cancel() {
  play_effect(cancel_sound);
  remove_menu_box();
  add_system_menu_btn();
}
