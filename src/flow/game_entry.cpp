#include "flow/game_entry.hpp"

namespace game {

game_handle start_game(platform::runtime& rt, std::optional<std::uint64_t> /*seed*/) {
  game_handle h;
  h.root = platform::container::create("root");
  rt.set_root(h.root);
  h.state_dump = [] { return nlohmann::ordered_json::object(); };
  return h;
}

}  // namespace game
