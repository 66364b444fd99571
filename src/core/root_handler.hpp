#pragma once
// Handlers that call the game root while it lives: a node, a timer or the
// runtime holding one of them never keeps the root alive, and once the root
// has gone the handler does nothing.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "core/game_root.hpp"

// Calls `f` with the root, and with what the handler is called with (a
// node's event, the text load's result, a key) when `f` takes it: a method
// of the root or any callable taking `game_root&` first. The result serves
// as a node's handler, a timer's tick or a runtime callback alike.
template <class F>
auto root_handler(game_root& r, F f) {
  std::weak_ptr<game_root> weak = std::static_pointer_cast<game_root>(r.shared_from_this());
  return [weak, f = std::move(f)](const auto&... args) {
    const auto p = weak.lock();
    if (!p) return;
    if constexpr (std::is_invocable_v<F&, game_root&, decltype(args)...>) std::invoke(f, *p, args...);
    else std::invoke(f, *p);
  };
}

// The same for a method named by its overload (`&game_root::m` of one that takes the event or not).
inline auto root_handler(game_root& r, void (game_root::*method)()) {
  return root_handler<void (game_root::*)()>(r, method);
}
inline auto root_handler(game_root& r, void (game_root::*method)(const platform::event&)) {
  return root_handler<void (game_root::*)(const platform::event&)>(r, method);
}
