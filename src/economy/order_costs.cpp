// Order prices. A placeholder until the price tables are built: every order
// is free.
#include "core/game_root.hpp"

double game_root::get_act_cost(double, double) {
  placeholder_called("get_act_cost");
  return 0;
}
