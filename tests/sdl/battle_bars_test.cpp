// The battle screen's morale bars drawn by the SDL back end under their masks.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/offscreen.hpp"
#include "support/game_fixture.hpp"

namespace {

// The pixels of a rectangle of the last render.
std::vector<std::uint32_t> pixels(const platform::sdl::offscreen_view& v, double x, double y, double w, double h) {
  std::vector<std::uint32_t> out;
  for (int py = static_cast<int>(y); py < static_cast<int>(y + h); ++py)
    for (int px = static_cast<int>(x); px < static_cast<int>(x + w); ++px) out.push_back(v.pixel(px, py));
  return out;
}

}  // namespace

TEST(BattleBars, AtMoraleZeroNoPixelOfABarShowsAndAtFullMoraleAllDo) {
  test_support::game_fixture g;
  g.start_and_load();
  auto& r = *g.root;
  r.employees.resize(40);
  r.no_battle_army_1 = {0, 11};
  r.no_battle_army_2 = {0, 31};
  r.no_battle_army_1_num = 1;
  r.no_battle_army_2_num = 1;
  r.game_array1.assign(19, 3.0);
  r.game_array4.assign(11, 0.0);
  r.phase_four_battle_5_1();
  const auto& c = r.game_array2;
  for (const auto& [bar_slot, mask_slot, dir] : {std::tuple{17, 20, 1.0}, std::tuple{18, 21, -1.0}}) {
    SCOPED_TRACE(bar_slot);
    const auto& bar = c[static_cast<std::size_t>(bar_slot)];
    const auto& mask = c[static_cast<std::size_t>(mask_slot)];
    const double x = bar->x(), y = bar->y(), w = bar->width(), h = bar->height();
    platform::sdl::offscreen_view v;
    // What the screen shows there with the bar unmasked, and without it.
    bar->set_mask(nullptr);
    v.render(g.rt);
    const auto whole = pixels(v, x, y, w, h);
    bar->set_visible(false);
    v.render(g.rt);
    const auto without = pixels(v, x, y, w, h);
    bar->set_visible(true);
    ASSERT_NE(whole, without);
    // Morale 100 of 100: the mask lies on the bar, which shows whole.
    bar->set_mask(mask);
    v.render(g.rt);
    EXPECT_EQ(pixels(v, x, y, w, h), whole);
    // Morale 0 of 100: the mask moved off by the bar's whole length.
    mask->set_position(x + dir * w, y);
    v.render(g.rt);
    EXPECT_EQ(pixels(v, x, y, w, h), without);
    mask->set_position(x, y);
  }
}
