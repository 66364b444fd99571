// Staff pages: the page selector under every staff board, the page change
// and the purchase of one more page for 5 DP.
#include "core/game_root.hpp"

void game_root::page_change() { placeholder_called("page_change"); }
void game_root::dis_page_change_act() { placeholder_called("dis_page_change_act"); }
void game_root::page_change_act_m(const platform::event&) { placeholder_called("page_change_act_m"); }
void game_root::page_change_act() { placeholder_called("page_change_act"); }
void game_root::add_page_act() { placeholder_called("add_page_act"); }
