#pragma once
// The talent draw by race: a talent number for a newcomer of the race, drawn
// by the race's rank from its talent tiers through the game's random source.
#include "core/game_state.hpp"
#include "core/static_tables.hpp"
#include "platform/random.hpp"

// A talent number 1 to 150 for the race, or 0 when none can be drawn. Changes
// no game state.
double giving_talent(const game_state& s, const static_tables_state& t, platform::random_source& random, double race);
