// The breeding lookup and the confirm buttons of phase five. Placeholders until built.
#include "core/game_root.hpp"

double game_root::dna_combine(double r1, double) const { return r1; }
void game_root::ok_cancel() { placeholder_called("ok_cancel"); }
void game_root::dis_ok_cancel() { placeholder_called("dis_ok_cancel"); }
