#pragma once
// What the program's entry point needs of the game: the root node to put on
// the stage, and the dump of the whole saved state for scripts.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/assets.hpp"
#include "platform/runtime.hpp"

namespace game {

class game_session;

// The game playing on a runtime. Where handler failures are caught (a
// release build), a failure makes the game play on from its last save: a
// new game root takes over, loads the save as START does and shows its
// screen. Should the game fail again before anything new is saved, it plays
// on from that save once more; a third failure on the same save (or the
// twentieth in one run) throws platform::fatal_fault from the dispatch, for
// the program to end on a screen that says so.
struct game_handle {
  std::shared_ptr<game_session> session;
  // The game root playing now (null once the game has ended).
  std::shared_ptr<platform::container> root() const;
  // The saved state of the root playing now, for the script's `state`.
  std::function<nlohmann::ordered_json()> state_dump;
  // The game goes: its root leaves the stage, and what is left of its
  // handlers finds no game and does nothing.
  void end();
};

// The times the game plays on from one save before the next failure on it
// ends the game, and the most times it plays on in one run.
inline constexpr int resumes_from_one_save = 2;
inline constexpr int resumes_in_one_run = 19;

// Builds the game on the runtime (its start-up runs at the first frame). The
// asset manifest is `manifest()`, taken once the game's root is made (its
// texts are then being read ahead), or else read from the data folder; a
// manifest that does not read stops the start with its reason, and one that
// lacks an asset the game asks for by name throws platform::unknown_asset.
game_handle start_game(platform::runtime& rt, std::optional<std::uint64_t> seed,
                       const std::function<platform::asset_manifest()>& manifest = {});

}  // namespace game
