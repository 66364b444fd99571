// A picture painted in bands of rows, as the renderer paints them, is the
// same to the bit as the picture painted whole: an edge that falls on a
// sample row is sampled alike in every band.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/assets.hpp"
#include "platform/sdl/canvas.hpp"
#include "platform/sdl/looks.hpp"

using namespace platform;
using namespace platform::sdl;

namespace {

std::vector<std::uint32_t> painted(const asset_info& a, int w, int h, int band_rows) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h);
  for (int band = 0; band < h; band += band_rows) {
    const int rows = std::min(band_rows, h - band);
    canvas cv(w, rows);
    cv.set_transform(1, 0, band);
    paint_look(cv, look_for_frame(a.look(), 1), a.width, a.height, look_context{});
    const auto part = cv.to_argb();
    std::copy(part.begin(), part.end(), out.begin() + static_cast<std::ptrdiff_t>(band) * w);
  }
  return out;
}

}  // namespace

TEST(BandedPaint, EveryPictureOfTheGamePaintedInBandsIsThePicturePaintedWhole) {
  asset_manifest m;
  m.load_file(std::string(QUELLMAR_SOURCE_DATA_DIR) + "/assets/manifest.json");
  int compared = 0;
  for (const auto& [name, a] : m.all()) {
    if (a.kind == asset_kind::sound || a.kind == asset_kind::music) continue;
    const int w = static_cast<int>(a.width), h = static_cast<int>(a.height);
    if (w <= 64 && h <= 64) continue;              // one band
    if (w <= 0 || h <= 0 || w > 800 || h > 480) continue;  // the map's pictures are painted in tiles
    const auto whole = painted(a, w, h, h);
    const auto bands = painted(a, w, h, 64);
    int differ = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) differ += whole[i] != bands[i];
    EXPECT_EQ(differ, 0) << name;
    ++compared;
  }
  EXPECT_GT(compared, 50);
}
