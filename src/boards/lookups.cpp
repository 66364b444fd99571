// The text lookups of order codes, talents and races. Placeholders until built.
#include "core/game_root.hpp"

std::string game_root::get_act_text(double) const { return {}; }
std::string game_root::get_talent_text(double) const { return {}; }
std::string game_root::get_sortt_text(double) const { return {}; }
