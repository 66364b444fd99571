/*
 * Starts and stops of sounds are only appended to a log, and the list of what is playing is worked
 * out by replaying that log in order.
 */
#include "platform/null/null_backend.hpp"

#include <algorithm>

namespace platform {

int null_backend::play_sound(const std::string& asset, int loops, double volume) {
  const int id = next_channel_++;
  sounds.push_back({"play", asset, id, loops, volume});
  return id;
}

void null_backend::stop_sound(int id) {
  std::string asset;
  // The stop entry borrows its asset from the play entry of that id; an unknown id is logged with
  // an empty asset.
  for (const auto& s : sounds)
    if (s.op == "play" && s.channel == id) asset = s.asset;
  sounds.push_back({"stop", asset, id, 0, 0});
}

std::vector<sound_log_entry> null_backend::playing() const {
  std::vector<sound_log_entry> out;
  for (const auto& s : sounds) {
    if (s.op == "play") out.push_back(s);
    if (s.op == "stop")
      std::erase_if(out, [&](const sound_log_entry& p) { return p.channel == s.channel; });
  }
  return out;
}

}  // namespace platform
