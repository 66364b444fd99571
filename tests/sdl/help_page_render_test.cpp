// The help pages as drawn: nothing of the screen beneath the system menu shows
// between their lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "flow/phase_test_support.hpp"
#include "platform/sdl/offscreen.hpp"

namespace {

std::vector<std::uint32_t> pixels_of(const platform::sdl::offscreen_view& v) {
  std::vector<std::uint32_t> out;
  out.reserve(static_cast<std::size_t>(v.width()) * v.height());
  for (int y = 0; y < v.height(); ++y)
    for (int x = 0; x < v.width(); ++x) out.push_back(v.pixel(x, y));
  return out;
}

}  // namespace

TEST(HelpPageRender, EveryPageLooksTheSameWhateverTheMenuBeneathShows) {
  test_support::game_fixture g;
  phase_test::opened_at(g, 4, 400);  // the orders menu, its entries on the board layer
  auto& r = *g.root;
  g.touch("btn_menu_mc0");
  g.touch("menu_block_dsc_mc0");
  // Something bright over the whole board layer, under the menu.
  auto bright = platform::shape::create("bright");
  bright->begin_fill(0xFFFFFF);
  bright->draw_rect(0, 0, 800, 480);
  bright->end_fill();
  platform::sdl::offscreen_view v;
  for (int page = 1; page <= 5; ++page) {
    SCOPED_TRACE(page);
    bright->remove_from_parent();
    v.render(g.rt);
    const auto plain = pixels_of(v);
    r.sp_a3->add_child(bright);
    v.render(g.rt);
    const auto over_bright = pixels_of(v);
    int differ = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) differ += plain[i] != over_bright[i];
    EXPECT_EQ(differ, 0) << "pixels that show what lies beneath";
    g.touch("readme_next_mc0");
  }
}
