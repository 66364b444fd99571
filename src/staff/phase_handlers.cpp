// The phase-five menu of staff development and the handlers its boards bind.
// Placeholders until they are built: each only records its call.
#include "core/game_root.hpp"

void game_root::position_act() { placeholder_called("position_act"); }
void game_root::show_race() { placeholder_called("show_race"); }
void game_root::show_talent() { placeholder_called("show_talent"); }
void game_root::hire_act_1(const platform::event&) { placeholder_called("hire_act_1"); }
void game_root::employees_fire_act(const platform::event&) { placeholder_called("employees_fire_act"); }
void game_root::employees_appoint_act(const platform::event&) { placeholder_called("employees_appoint_act"); }
void game_root::talent_give_act(const platform::event&) { placeholder_called("talent_give_act"); }
void game_root::talent_extract_act(const platform::event&) { placeholder_called("talent_extract_act"); }
void game_root::combine_talent_act_2(const platform::event&) { placeholder_called("combine_talent_act_2"); }
void game_root::talent_give_act_2(const platform::event&) { placeholder_called("talent_give_act_2"); }

// The screens chosen on the menu and the OK and Cancel of their confirmations:
// placeholders until built.
void game_root::hire_ok() { placeholder_called("hire_ok"); }
void game_root::hire_cancel() { placeholder_called("hire_cancel"); }
void game_root::fire_ok() { placeholder_called("fire_ok"); }
void game_root::fire_cancel() { placeholder_called("fire_cancel"); }
void game_root::talent_give_ok() { placeholder_called("talent_give_ok"); }
void game_root::talent_give_cancel() { placeholder_called("talent_give_cancel"); }
void game_root::extract_ok() { placeholder_called("extract_ok"); }
void game_root::extract_cancel() { placeholder_called("extract_cancel"); }
