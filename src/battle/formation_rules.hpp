#pragma once
// The formation table and the two rules of the choice of formation: which
// formations a side may use, and which one the enemy takes. Pure functions of
// their inputs, so the choice screen and the tests share them.
#include <array>
#include <span>

namespace formation_rules {

// One row of the formation table: the picture of the choice grid, the name's
// text field, the adjutants the commander needs, and the four rates in percent.
struct formation {
  const char* picture;
  const char* battle_picture_enemy;   // army 2's formation picture on the battle screen
  const char* battle_picture_player;  // army 1's
  int adjutants;
  double atk_front, atk_back, def_front, def_back;
};

// Rows 0 to 9: none (what a broken formation falls back to), square, triangle,
// circle, three, goose, snake, turtle, tiger, dragon.
inline constexpr int count = 10;
const std::array<formation, count>& table();

// The staff a side needs for formation k: its adjutants and the commander.
int staff_needed(int k);

// Whether a side of `staff` members whose talents (talent_1 of each member,
// troops or none) are `talents` may use formation k (1 to 9). Formations 5 to 9
// also need one member holding one of their opening talents.
bool usable(int k, double staff, std::span<const double> talents);

// Usability of formations 0 to 9 for a side (entry 0 is never usable).
using usable_set = std::array<bool, count>;
usable_set usable_formations(double staff, std::span<const double> talents);

// Whether any of formations 5 to 9 is usable.
bool any_talent_formation(const usable_set& u);

// The enemy's formation, with o the player's total troops and e the enemy's,
// and whether the player attacks. The first list of the band is taken when the
// enemy may use a formation of 5 to 9, the second otherwise. Equal totals fall
// in the band of the enemy's larger total; when the chosen list holds nothing
// the enemy may use (a defending enemy whose only formation of 5 to 9 is the
// turtle), the band's second list is taken, which always ends in one it may
// use. Gives 1 to 9 whenever the circle is usable (a side with staff), 0 only
// for a side without staff.
int enemy_choice(double o, double e, bool player_attacks, const usable_set& enemy);

}  // namespace formation_rules
