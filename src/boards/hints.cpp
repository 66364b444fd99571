// The hint box. Placeholders until built.
#include "core/game_root.hpp"

void game_root::show_message(const std::string&) { placeholder_called("show_message"); }
std::string game_root::message_text_of(const std::string&) const { return {}; }
void game_root::get_message_num(const platform::event&) { placeholder_called("get_message_num"); }
void game_root::get_talent_num(const platform::event&) { placeholder_called("get_talent_num"); }
void game_root::remove_message() { placeholder_called("remove_message"); }
