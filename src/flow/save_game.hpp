#pragma once
// The saved game's writer. The game keeps exactly one saved game in the
// local store and rewrites all of it at every save point.

#include <nlohmann/json.hpp>

#include "core/game_state.hpp"
#include "platform/store.hpp"

// Copies the saved lists into their _save twins, writes the 93 saved keys
// in their writing order into the store (staff and talent records whole,
// value pairs as their halves, holes and NaN as null) as one document and
// flushes it. Keys the store holds beyond the saved ones are kept after
// them. Returns whether the flush worked: when it did not, the previous
// save is still on disk and the game goes on with its state in memory (the
// caller shows once that the game could not be saved, text key
// IDS_TEXT_SAVE_FAILED, and the next save point tries again). Saving twice in
// a row writes the same bytes.
bool save_state(game_state& s, platform::local_store& store);
// save_state without its flush: the store holds the saved state, to be
// flushed (or handed to its writer) by the caller.
void write_saved_state(game_state& s, platform::local_store& store);
