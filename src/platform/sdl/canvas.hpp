#pragma once
// A small software canvas with anti-aliased fills: the drawn looks of the
// manifest, shapes and large pictures are painted into it and then become
// textures. Colours are straight RGBA in 0..1; the pixels are kept
// premultiplied, one byte a channel. Coordinates pass through a scale and an origin, so the same
// painting code draws a whole picture or one tile of it at any resolution.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::sdl {

struct rgba {
  float r = 0, g = 0, b = 0, a = 0;
  rgba with_alpha(float na) const { return {r, g, b, na}; }
  rgba times_alpha(float k) const { return {r, g, b, a * k}; }
  // Mixes towards another colour (t = 0 this one, 1 the other).
  rgba mix(const rgba& o, float t) const;
  rgba lighter(float t) const { return mix({1, 1, 1, a}, t); }
  rgba darker(float t) const { return mix({0, 0, 0, a}, t); }
};

// "#rrggbb" or "#rrggbbaa"; anything else (null, "none", a bad string) gives `fallback`.
rgba parse_color(const nlohmann::json& v, rgba fallback);
rgba rgb_hex(std::uint32_t rrggbb, float alpha = 1);

struct vec2 {
  double x = 0, y = 0;
};
using contour = std::vector<vec2>;

// How a fill is coloured: one colour, or a gradient between two.
struct paint {
  enum class kind { solid, linear, radial } type = kind::solid;
  rgba c0, c1;
  vec2 p0, p1;      // linear: from p0 (c0) to p1 (c1); radial: centre p0, p1.x the radius
  static paint solid(rgba c) { return {kind::solid, c, c, {}, {}}; }
  static paint linear(rgba a, rgba b, vec2 from, vec2 to) { return {kind::linear, a, b, from, to}; }
  static paint radial(rgba inner, rgba outer, vec2 centre, double radius) {
    return {kind::radial, inner, outer, centre, {radius, 0}};
  }
};

class canvas {
 public:
  canvas(int width, int height);
  int width() const { return w_; }
  int height() const { return h_; }

  // Local coordinates map to pixels as (p - origin) * scale.
  void set_transform(double scale, double origin_x, double origin_y);
  double scale() const { return scale_; }
  vec2 to_pixels(vec2 p) const { return {(p.x - ox_) * scale_, (p.y - oy_) * scale_}; }
  // The local area that the canvas covers.
  void local_area(double& x, double& y, double& w, double& h) const;

  // Fills the contours with the non-zero rule (contours in any direction; use
  // even_odd for holes).
  void fill(const std::vector<contour>& contours, const paint& p, bool even_odd = false);
  void fill(const contour& c, const paint& p) { fill(std::vector<contour>{c}, p); }
  void fill(const contour& c, rgba col) { fill(std::vector<contour>{c}, paint::solid(col)); }
  // Strokes a polyline with round joins and ends, `width` in local units (or in pixels when hairline).
  void stroke(const contour& line, double width, rgba col, bool closed = false, bool width_in_pixels = false);
  // Blends an 8-bit coverage mask, tinted, with its top-left at a pixel position.
  void blend_mask(const std::uint8_t* alpha, int mask_w, int mask_h, int pitch, int px, int py, rgba col);
  // Runs `shade` for every pixel, with the local coordinates of its centre; the
  // colour it gives is laid over what is there.
  template <class F>
  void shade(F&& fn) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        const rgba c = fn((x + 0.5) / scale_ + ox_, (y + 0.5) / scale_ + oy_);
        blend_pixel(x, y, c, 1.0f);
      }
  }
  void blend_pixel(int x, int y, const rgba& c, float coverage);
  // Scales every pixel's opacity (the look's overall alpha).
  void multiply_alpha(float k);

  // Premultiplied RGBA bytes, row by row.
  const std::vector<std::uint8_t>& pixels() const { return px_; }
  // 0xAARRGGBB with straight alpha, for a texture.
  std::vector<std::uint32_t> to_argb() const;
  bool empty_everywhere() const;

 private:
  int w_, h_;
  double scale_ = 1, ox_ = 0, oy_ = 0;
  std::vector<std::uint8_t> px_;
  std::vector<float> cover_;  // one row of coverage while filling
};

// Contours of common figures, in local coordinates.
contour rect_contour(double x, double y, double w, double h);
contour rounded_rect_contour(double x, double y, double w, double h, double radius, double pixel_scale = 1);
contour ellipse_contour(double cx, double cy, double rx, double ry, double pixel_scale = 1);
contour star_contour(double cx, double cy, double outer, double inner, int points, double rotation = 0);
contour polygon_contour(std::initializer_list<vec2> pts);
// The contour moved and scaled: p * k + d.
contour transformed(const contour& c, double kx, double ky, double dx, double dy);

}  // namespace platform::sdl
