#pragma once
// A game for the story's tests: texts loaded, the three leaders, no scene
// shown yet; presses anywhere, and what the dialogue shows.
#include <memory>
#include <string>

#include "boards/staff_pages_support.hpp"
#include "core/value_pair.hpp"
#include "story/scenes.hpp"
#include "support/staff_records.hpp"

namespace story_test {

using pages_test::effects_played;
using phase_test::game_fixture;
using phase_test::on_disk;

// The leaders counted, the logo gone, phase and screen code set; every scene still to come.
inline game_root& story_game(game_fixture& g, double week, double phase, double code) {
  g.tutorial_told = false;
  phase_test::ready(g);
  g.rt.advance(1500);
  g.rt.run_frames(40);
  auto& r = *g.root;
  r.week_num = week;
  r.phase_num = phase;
  r.phase_num_2 = code;
  r.show_tool_bar();
  return r;
}

inline void hold(game_root& r, int c) { list_put(r.po_stat, static_cast<std::size_t>(c), 1); }
inline void hold_first(game_root& r, int count) {
  for (int c = 1; c <= count; ++c) hold(r, c);
}
inline void shown(game_root& r, int first, int last) {
  for (int n = first; n <= last; ++n) list_put(r.story_readme_arr, static_cast<std::size_t>(n), 1);
}
inline bool flag(const game_root& r, int n) { return list_at(r.story_readme_arr, static_cast<std::size_t>(n)) == 1; }

inline std::shared_ptr<platform::container> dialogue(const game_root& r) {
  return std::dynamic_pointer_cast<platform::container>(r.child_by_name("sp_story"));
}
inline std::shared_ptr<platform::display_object> part(const game_root& r, const std::string& name) {
  auto d = dialogue(r);
  return d ? d->child_by_name(name) : nullptr;
}
inline std::string box_text(const game_root& r, int side) {
  auto t = std::dynamic_pointer_cast<platform::text_field>(part(r, "story_text" + std::to_string(side)));
  return t ? t->text() : "<none>";
}
inline std::string portrait(const game_root& r, int place) {
  auto c = std::dynamic_pointer_cast<platform::clip>(part(r, "story_head_mc" + std::to_string(place)));
  return c ? c->asset() : "<none>";
}

// A press and release anywhere on the screen.
inline void press_anywhere(game_fixture& g) {
  g.rt.pointer_down(400, 240);
  g.rt.pointer_up(400, 240);
}

// The scene's start pause over, then every page pressed away.
inline void play_through(game_fixture& g) {
  g.rt.advance(200);
  for (int guard = 0; dialogue(*g.root) && guard < 20; ++guard) press_anywhere(g);
}

using test_support::dc;
using test_support::dp;

}  // namespace story_test
