#pragma once
// What the program's entry point needs of the game: the root node to put on
// the stage, and the dump of the whole saved state for scripts.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/runtime.hpp"

namespace game {

struct game_handle {
  std::shared_ptr<platform::container> root;
  std::function<nlohmann::ordered_json()> state_dump;
};

// Builds the game on the runtime (its start-up runs at the first frame).
game_handle start_game(platform::runtime& rt, std::optional<std::uint64_t> seed);

}  // namespace game
