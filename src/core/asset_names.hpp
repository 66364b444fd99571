#pragma once
// The one list of every asset the game asks the manifest for by name: the
// pictures, clips and sounds of every screen, with the names built from a
// prefix and a number (the page buttons, the race portraits) written out in
// full. The start checks the manifest against it, so that a picture the data
// lacks stops the game at once with its name instead of leaving a screen half
// built when it is first asked for.
#include <string>
#include <vector>

#include "platform/assets.hpp"

// The picture of page button n (1 to game_resources::page_buttons).
std::string page_button_picture(int n);

// Every name on the list, once each.
const std::vector<std::string>& named_assets();

// Whether a name is on the list.
bool is_named_asset(const std::string& name);

// Throws platform::unknown_asset for the first name on the list that the
// manifest lacks.
void check_named_assets(const platform::asset_manifest& manifest);
