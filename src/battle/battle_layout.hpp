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

// A talent notice: its name box at (x, y), its description box 5 units under
// it, each text 5 below its box's top and 17 in from the box's sides, so that
// no line lies on the boxes' corner studs (which reach 16 units in on the
// description box); the name's line as high as its box allows, the
// description's wrapping within its box down to 5 above its lower edge.
constexpr double talent_notice_side_inset = 17, talent_notice_top_inset = 5;
inline void lay_talent_notice(const clip_ptr& box, const clip_ptr& box_2, const text_ptr& name, const text_ptr& dsc,
                              double x, double y) {
  box->set_position(x, y);
  box_2->set_position(x, y + box->height() + 5);
  const double w = box->width() - 2 * talent_notice_side_inset;
  name->set_size(w, box->height() - 2 * talent_notice_top_inset);
  name->set_position(x + talent_notice_side_inset, y + talent_notice_top_inset);
  dsc->set_size(w, box_2->height() - 2 * talent_notice_top_inset);
  dsc->set_position(x + talent_notice_side_inset, box_2->y() + talent_notice_top_inset);
}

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
