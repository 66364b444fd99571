// The staff of the phase-four orders. Placeholders until built: the order
// text is empty and the row handlers only record their call.
#include "core/game_root.hpp"

std::string game_root::get_battle_act_text(double) const { return {}; }
void game_root::choose_employees(const platform::event&) { placeholder_called("choose_employees"); }
void game_root::choose_employees_battle(const platform::event&) { placeholder_called("choose_employees_battle"); }
