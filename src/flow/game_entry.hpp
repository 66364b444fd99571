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

struct game_handle {
  std::shared_ptr<platform::container> root;
  std::function<nlohmann::ordered_json()> state_dump;
};

// Builds the game on the runtime (its start-up runs at the first frame). The
// asset manifest is `manifest()`, taken once the game's root is made (its
// texts are then being read ahead), or else read from the data folder; a
// manifest that does not read stops the start with its reason.
game_handle start_game(platform::runtime& rt, std::optional<std::uint64_t> seed,
                       const std::function<platform::asset_manifest()>& manifest = {});

}  // namespace game
