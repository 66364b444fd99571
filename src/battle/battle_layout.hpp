#pragma once
// Shared measures of the battle's screens: texts that stand together read at
// one size, and the places in the ambush boxes.
#include <algorithm>
#include <vector>

#include "core/game_resources.hpp"

namespace battle_layout {

// A notice's line on the battle's dark box: 10 units in from the box's left
// and right edges and 20 below its top, so that its first line stands clear
// of the box's upper corner studs (which reach 19.5 units in and down).
constexpr double notice_side_inset = 10, notice_top_inset = 20;

// An ambush box's label and its two figures, below its top, clear of the
// box's corner studs.
constexpr double ambush_label_dy = 14;
constexpr double ambush_figure_dy[2] = {36, 60};

// A group whose fields narrow their texts to their widths takes the smallest
// size any of them is drawn at: the longest entry sets the size of all.
inline void one_size(const std::vector<text_ptr>& group) {
  double size = 0;
  for (const text_ptr& f : group)
    if (f && !f->text().empty()) size = size == 0 ? f->drawn_size() : std::min(size, f->drawn_size());
  if (size == 0) return;
  for (const text_ptr& f : group) {
    if (!f || f->format().size == size) continue;
    platform::text_format fmt = f->format();
    fmt.size = size;
    f->set_format(fmt);
  }
}

}  // namespace battle_layout
