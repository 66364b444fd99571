#pragma once
// Display handlers that call a method of the game root while the root lives:
// a node bound to one of them never keeps the root alive.
#include <memory>

#include "core/game_root.hpp"

inline platform::handler root_handler(game_root& r, void (game_root::*method)()) {
  std::weak_ptr<game_root> weak = std::static_pointer_cast<game_root>(r.shared_from_this());
  return [weak, method](const platform::event&) {
    if (auto p = weak.lock()) ((*p).*method)();
  };
}

inline platform::handler root_handler(game_root& r, void (game_root::*method)(const platform::event&)) {
  std::weak_ptr<game_root> weak = std::static_pointer_cast<game_root>(r.shared_from_this());
  return [weak, method](const platform::event& e) {
    if (auto p = weak.lock()) ((*p).*method)(e);
  };
}
