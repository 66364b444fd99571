#pragma once
// The entries of the help pages, 1 to 30 (entry 0 empty, entry 30 empty):
// the two currencies, the board's column terms with their descriptions and
// the rules of the game, from the texts of the running language.
#include <string>
#include <vector>

#include "text/game_texts.hpp"

std::vector<std::string> help_entries(const game_texts& t);
