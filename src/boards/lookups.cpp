// The texts of order codes, talents and races in the running language.
// Anything outside their ranges gives the empty text.
#include <array>
#include <cmath>

#include "core/game_root.hpp"

namespace {

// A whole number within [lo, hi], or -1.
long whole_in(double v, long lo, long hi) {
  // These tests must come before the cast, because casting a double that does not fit a long is
  // undefined. The -1 can mean "not valid" only while lo is 0 or more, as it is for the callers
  // here.
  if (!std::isfinite(v) || v != std::floor(v) || v < lo || v > hi) return -1;
  return static_cast<long>(v);
}

// The race names' fields by race number 1 to 41 (entry 0 unused).
constexpr std::array<std::string game_texts::*, 42> race_fields{
    nullptr,
    &game_texts::text_sortt_devil_lord,      &game_texts::text_sortt_humanity,
    &game_texts::text_sortt_dragon,          &game_texts::text_sortt_slime,
    &game_texts::text_sortt_fairy,           &game_texts::text_sortt_magician,
    &game_texts::text_sortt_undead,          &game_texts::text_sortt_orc,
    &game_texts::text_sortt_shadow,          &game_texts::text_sortt_beast,
    &game_texts::text_sortt_plantman,        &game_texts::text_sortt_dark_elf,
    &game_texts::text_sortt_magic_beast,     &game_texts::text_sortt_giant,
    &game_texts::text_sortt_metal,           &game_texts::text_sortt_plant,
    &game_texts::text_sortt_fallen_angel,    &game_texts::text_sortt_devilman,
    &game_texts::text_sortt_elf,             &game_texts::text_sortt_angel,
    &game_texts::text_sortt_devil,           &game_texts::text_sortt_dragonman,
    &game_texts::text_sortt_devil_dragon,    &game_texts::text_sortt_elf_dragon,
    &game_texts::text_sortt_smagic_beast,    &game_texts::text_sortt_giant_dragon,
    &game_texts::text_sortt_ssubstance,      &game_texts::text_sortt_slime_king,
    &game_texts::text_sortt_king_beast,      &game_texts::text_sortt_power_orc,
    &game_texts::text_sortt_bone_dragon,     &game_texts::text_sortt_sslime_king,
    &game_texts::text_sortt_giant_devil,     &game_texts::text_sortt_sbeast_devil,
    &game_texts::text_sortt_splantman,       &game_texts::text_sortt_element,
    &game_texts::text_sortt_element_spirit,  &game_texts::text_sortt_element_dragon,
    &game_texts::text_sortt_element_devil,   &game_texts::text_sortt_element_beast,
    &game_texts::text_sortt_e_giant_devil,
};

}  // namespace

std::string game_root::get_talent_text(double t) const {
  const long n = whole_in(t, 1, 150);
  // The second test covers a list shorter than 151 entries: a number within 1 to 150 but past the
  // end gives the empty text.
  if (n < 0 || static_cast<std::size_t>(n) >= talent_list.size()) return {};
  return talent_list[static_cast<std::size_t>(n)].namee;
}

std::string game_root::get_act_text(double code) const {
  // Every code that is not a whole number from 0 to 10 becomes -1 and lands in the default branch.
  // From 11 on the code is itself a talent number: 42 gives the text of talent 42, while
  // get_talent_text refuses 11.5. A code of 2.5 or NaN fails code >= 11 and gives the empty text.
  switch (whole_in(code, 0, 10)) {
    case 1: return action_busi;
    case 2: return action_d_p;
    case 3: return action_summ;
    case 4: return action_eqre;
    case 5: return get_talent_text(sp_action);
    case 6: return action_mini;
    case 7: return action_domi;
    case 8: return action_cons;
    case 9: return action_wall;
    case 0:
    case 10: return {};
    default: return code >= 11 ? get_talent_text(code) : std::string{};
  }
}

std::string game_root::get_sortt_text(double race) const {
  const long n = whole_in(race, 1, 41);
  // The bounds 1 to 41 must match the 42 entries of race_fields; they keep the null entry 0 from
  // being dereferenced.
  return n < 0 ? std::string{} : this->*race_fields[static_cast<std::size_t>(n)];
}
