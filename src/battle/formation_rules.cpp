/*
 * Decides which formations a side may use and which one the enemy takes. Staff count and talents
 * become a set of flags, one per formation, and the enemy's choice walks a preference list over
 * those flags. A formation's number is its row in the table, so reordering rows would change what
 * the rules and lists refer to.
 */
#include "battle/formation_rules.hpp"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "core/talent_codes.hpp"

namespace formation_rules {

const std::array<formation, count>& table() {
  static const std::array<formation, count> rows = {{
      {"format_none_pic0", "format_none_100_pic0", "format_none_100_pic1", 0, 60, 60, 60, 60},
      {"format_square_pic0", "format_square_100_pic0", "format_square_100_pic1", 2, 120, 80, 120, 80},
      {"format_triangle_pic0", "format_triangle_100_pic0", "format_triangle_100_pic1", 1, 140, 60, 130, 70},
      {"format_circle_pic0", "format_circle_100_pic0", "format_circle_100_pic1", 0, 60, 60, 140, 140},
      {"format_three_pic0", "format_three_100_pic0", "format_three_100_pic1", 3, 150, 90, 110, 50},
      {"format_goose_pic0", "format_goose_100_pic0", "format_goose_100_pic1", 3, 160, 75, 150, 85},
      {"format_snake_pic0", "format_snake_100_pic0", "format_snake_100_pic1", 3, 135, 105, 140, 110},
      {"format_turtle_pic0", "format_turtle_100_pic0", "format_turtle_100_pic1", 4, 90, 80, 170, 160},
      {"format_tiger_pic0", "format_tiger_100_pic0", "format_tiger_100_pic1", 4, 175, 95, 140, 120},
      {"format_dragon_pic0", "format_dragon_100_pic0", "format_dragon_100_pic1", 5, 185, 115, 135, 105},
  }};
  return rows;
}

// An unknown number gives 0, which is no permission: usable() checks the range itself before
// comparing staff.
int staff_needed(int k) { return k >= 0 && k < count ? table()[static_cast<std::size_t>(k)].adjutants + 1 : 0; }

bool usable(int k, double staff, std::span<const double> talents) {
  // Formation 0 is refused here since it serves as the fallback. The negated comparison also
  // refuses a staff count that is not a number.
  if (k < 1 || k >= count || !(staff >= staff_needed(k))) return false;
  if (k < 5) return true;
  // From 5 up a talent is needed as well. One match in any row for this formation is enough, and
  // zero entries are skipped so that a 0 among the side's talents opens nothing.
  for (const formation_opener& f : formation_openers) {
    if (f.formation != k) continue;
    for (double t : f.talents)
      if (t != 0 && std::find(talents.begin(), talents.end(), t) != talents.end()) return true;
  }
  return false;
}

usable_set usable_formations(double staff, std::span<const double> talents) {
  usable_set u{};
  for (int k = 1; k < count; ++k) u[static_cast<std::size_t>(k)] = usable(k, staff, talents);
  return u;
}

// The offset 5 must stay equal to the threshold in usable().
bool any_talent_formation(const usable_set& u) {
  return std::any_of(u.begin() + 5, u.end(), [](bool b) { return b; });
}

namespace {

// List order is the preference; 0 means that nothing in the list is usable.
int first_usable(std::initializer_list<int> list, const usable_set& u) {
  for (int k : list)
    if (u[static_cast<std::size_t>(k)]) return k;
  return 0;
}

}  // namespace

// With e = 100, o = 200 is still band 1 and 201 is band 2.
int enemy_choice(double o, double e, bool player_attacks, const usable_set& enemy) {
  // Bands: 0 the enemy's total at least the player's, 1 the player's larger
  // but at most twice, 2 the player's more than twice.
  const int band = e >= o ? 0 : o <= 2 * e ? 1 : 2;
  int k = 0;
  if (player_attacks) {
    if (any_talent_formation(enemy)) k = first_usable(band == 0 ? std::initializer_list<int>{9, 8, 7, 6, 5}
                                                                : std::initializer_list<int>{7, 9, 8, 6, 5},
                                                      enemy);
    // In band 2 formation 1 is not tried, so an enemy with only that one usable stays at 0.
    if (k == 0) k = first_usable(band == 2 ? std::initializer_list<int>{3, 2} : std::initializer_list<int>{3, 2, 1}, enemy);
  } else {
    // Formation 7 is in neither list, so an enemy whose only talent formation is 7 gets 0 here and
    // falls through to the plain list below, which ignores the band.
    if (any_talent_formation(enemy))
      k = first_usable(band == 1 ? std::initializer_list<int>{9, 8, 6, 5} : std::initializer_list<int>{9, 8, 5, 6}, enemy);
    if (k == 0) k = first_usable({4, 2, 1, 3}, enemy);
  }
  return k;
}

}  // namespace formation_rules
