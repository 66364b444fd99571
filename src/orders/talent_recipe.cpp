// The talent a pair of talents makes, from the catalogue's recipes.
#include "core/game_root.hpp"

double game_root::combine_talent_1(double a, double b) {
  const talent_recipe_result found = ::combine_talent_1(talent_list, a, b);
  combine_yn = found.combine_yn;
  return found.talent;
}
