#include "flow/game_entry.hpp"

#include <random>

#include "core/game_root.hpp"
#include "core/saved_fields.hpp"

namespace game {

game_handle start_game(platform::runtime& rt, std::optional<std::uint64_t> seed,
                       const std::function<platform::asset_manifest()>& manifest) {
  game_handle h;
  auto root = game_root::create(rt, seed ? *seed : (static_cast<std::uint64_t>(std::random_device{}()) << 32 | std::random_device{}()));
  if (manifest) rt.assets() = manifest();
  else if (rt.assets().all().empty()) rt.assets().load_file(rt.options().data_dir + "/assets/manifest.json");
  rt.set_root(root);
  h.root = root;
  std::weak_ptr<game_root> weak = root;
  h.state_dump = [weak] {
    auto r = weak.lock();
    return r ? dump_saved_state(*r) : nlohmann::ordered_json::object();
  };
  return h;
}

}  // namespace game
