/*
 * Turns shapes into anti-aliased pixels. The figure functions build contours in local coordinates;
 * fill maps them through the current transform, gathers each row's coverage in cover_ and hands it
 * to blend_pixel. stroke builds its line out of small contours and ends in one fill, while
 * blend_mask goes straight to blend_pixel in pixel coordinates. The transform is read at the
 * moment of drawing, so set_transform must come before the drawing it is meant for. to_argb
 * divides the alpha back out of the stored bytes at the end.
 */
#include "platform/sdl/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::sdl {

// t is not clamped here, so a value outside 0..1 overshoots both colours; paint_at clamps before
// it calls.
rgba rgba::mix(const rgba& o, float t) const {
  return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

rgba rgb_hex(std::uint32_t v, float alpha) {
  return {((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f, alpha};
}

// For "#ff000080" the eight digits just fill n: n >> 8 leaves ff0000 as the colour, and the low
// byte 0x80 gives an alpha of 128/255, about 0.5.
rgba parse_color(const nlohmann::json& v, rgba fallback) {
  if (!v.is_string()) return fallback;
  const std::string s = v.get<std::string>();
  if (s.size() != 7 && s.size() != 9) return fallback;
  if (s[0] != '#') return fallback;
  std::uint32_t n = 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    const char c = s[i];
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return fallback;
    n = n * 16 + static_cast<std::uint32_t>(d);
  }
  if (s.size() == 7) return rgb_hex(n, 1);
  return rgb_hex(n >> 8, (n & 0xFF) / 255.0f);
}

// Sizes below 1 become 1, so the buffers are not empty. The spare cells of cover_ leave room for
// fill, which clears one cell past its last column.
canvas::canvas(int width, int height)
    : w_(std::max(1, width)), h_(std::max(1, height)), px_(static_cast<std::size_t>(w_) * h_ * 4, 0),
      cover_(static_cast<std::size_t>(w_) + 2, 0.0f) {}

void canvas::set_transform(double scale, double origin_x, double origin_y) {
  // The scale is a divisor in local_area, stroke and fill, so zero and negative values are
  // replaced by 1.
  scale_ = scale > 0 ? scale : 1;
  ox_ = origin_x;
  oy_ = origin_y;
}

void canvas::local_area(double& x, double& y, double& w, double& h) const {
  x = ox_;
  y = oy_;
  w = w_ / scale_;
  h = h_ / scale_;
}

namespace {
// A channel in 0..1 as a byte, rounded.
std::uint8_t to_byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

// Clips to the canvas by itself, so callers may pass positions outside it.
void canvas::blend_pixel(int x, int y, const rgba& c, float coverage) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (a <= 0) return;
  std::uint8_t* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
  if (a >= 1) {  // fully covered by an opaque colour: it simply replaces what was there
    p[0] = to_byte(c.r);
    p[1] = to_byte(c.g);
    p[2] = to_byte(c.b);
    p[3] = 255;
    return;
  }
  // Source-over on premultiplied bytes: the new colour times a, plus the old byte times 1 - a.
  // White at a = 0.5 over opaque black gives 127.5 + 0.5, stored as 128. Alpha takes the same path
  // with a source of 1, and there 255.5 is held to 255.
  const float k = 1 - a;
  auto over = [&](float src, std::uint8_t dst) {
    return static_cast<std::uint8_t>(std::min(255.0f, std::clamp(src, 0.0f, 1.0f) * a * 255.0f + dst * k + 0.5f));
  };
  p[0] = over(c.r, p[0]);
  p[1] = over(c.g, p[1]);
  p[2] = over(c.b, p[2]);
  p[3] = over(1.0f, p[3]);
}

// All four bytes shrink together because the colours are premultiplied; scaling alpha alone would
// make to_argb return brighter colours. A factor of 1 or more changes nothing.
void canvas::multiply_alpha(float k) {
  k = std::clamp(k, 0.0f, 1.0f);
  if (k >= 1) return;
  for (auto& v : px_) v = static_cast<std::uint8_t>(v * k + 0.5f);
}

namespace {

struct edge {
  double x0, y0, x1, y1;  // y0 < y1, in pixels
  // 1 where the contour ran towards larger y, -1 where the ends were swapped to keep y0 < y1; fill
  // sums these into the winding number.
  int dir;
};

rgba paint_at(const paint& p, double lx, double ly) {
  switch (p.type) {
    case paint::kind::solid: return p.c0;
    case paint::kind::linear: {
      const double dx = p.p1.x - p.p0.x, dy = p.p1.y - p.p0.y;
      const double len2 = dx * dx + dy * dy;
      // Projects the point onto the line from p0 to p1. With p0 at (0, 0) and p1 at (10, 0), the
      // point (2.5, 7) gives 25 / 100 = 0.25. Coinciding ends would divide by zero, so they give
      // c0.
      double t = len2 > 0 ? ((lx - p.p0.x) * dx + (ly - p.p0.y) * dy) / len2 : 0;
      return p.c0.mix(p.c1, static_cast<float>(std::clamp(t, 0.0, 1.0)));
    }
    case paint::kind::radial: {
      const double r = p.p1.x > 0 ? p.p1.x : 1;
      const double t = std::hypot(lx - p.p0.x, ly - p.p0.y) / r;
      return p.c0.mix(p.c1, static_cast<float>(std::clamp(t, 0.0, 1.0)));
    }
  }
  return p.c0;
}

}  // namespace

// Scanline fill: each pixel row is sampled at five heights, the crossings at each height are
// sorted, and the spans between them that lie inside add to the row's coverage. Contours close
// themselves from last point to first, and those with fewer than three points are skipped.
void canvas::fill(const std::vector<contour>& contours, const paint& p, bool even_odd) {
  std::vector<edge> edges;
  double min_y = 1e300, max_y = -1e300, min_x = 1e300, max_x = -1e300;
  // Heights are held to 1/256 of a pixel: a picture painted in bands of whole
  // rows then samples every edge on the same side in every band.
  auto at = [this](vec2 p) {
    vec2 q = to_pixels(p);
    q.y = std::round(q.y * 256) / 256;
    return q;
  };
  for (const auto& c : contours) {
    if (c.size() < 3) continue;
    for (std::size_t i = 0; i < c.size(); ++i) {
      const vec2 a = at(c[i]);
      const vec2 b = at(c[(i + 1) % c.size()]);
      min_x = std::min({min_x, a.x, b.x});
      max_x = std::max({max_x, a.x, b.x});
      // A level edge never crosses a sample height, and would divide by zero when its crossing is
      // worked out.
      if (a.y == b.y) continue;
      if (a.y < b.y) edges.push_back({a.x, a.y, b.x, b.y, 1});
      else edges.push_back({b.x, b.y, a.x, a.y, -1});
      min_y = std::min(min_y, std::min(a.y, b.y));
      max_y = std::max(max_y, std::max(a.y, b.y));
    }
  }
  if (edges.empty()) return;
  if (max_x < 0 || min_x > w_ || max_y < 0 || min_y > h_) return;
  // Sorted by upper end, the edges can be taken up by an index that only moves forward. The active
  // list points into this vector, so it must not grow or be reordered from here on.
  std::sort(edges.begin(), edges.end(), [](const edge& a, const edge& b) { return a.y0 < b.y0; });
  constexpr int sub = 5;
  const int row0 = std::max(0, static_cast<int>(std::floor(min_y)));
  const int row1 = std::min(h_ - 1, static_cast<int>(std::ceil(max_y)));
  const int col0 = std::max(0, static_cast<int>(std::floor(min_x)));
  const int col1 = std::min(w_ - 1, static_cast<int>(std::ceil(max_x)));
  std::vector<const edge*> active;
  std::vector<std::pair<double, int>> xs;
  std::size_t next = 0;
  const bool solid = p.type == paint::kind::solid;
  for (int row = row0; row <= row1; ++row) {
    std::fill(cover_.begin() + col0, cover_.begin() + col1 + 2, 0.0f);
    bool any = false;
    for (int s = 0; s < sub; ++s) {
      // Samples lie at 0.1, 0.3, 0.5, 0.7 and 0.9 of the row. An edge counts from y0 up to but not
      // including y1, so a vertex shared by two edges is not counted twice. A shape ending at 0.5
      // is hit by the first two samples only and covers 0.4 of the pixel.
      const double sy = row + (s + 0.5) / sub;
      while (next < edges.size() && edges[next].y0 <= sy) active.push_back(&edges[next++]);
      std::erase_if(active, [&](const edge* e) { return e->y1 <= sy; });
      xs.clear();
      for (const edge* e : active) {
        if (e->y0 > sy) continue;
        const double t = (sy - e->y0) / (e->y1 - e->y0);
        xs.emplace_back(e->x0 + (e->x1 - e->x0) * t, e->dir);
      }
      if (xs.size() < 2) continue;
      std::sort(xs.begin(), xs.end());
      int wind = 0;
      for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        wind += xs[i].second;
        const bool inside = even_odd ? ((i + 1) % 2 == 1) : wind != 0;
        if (!inside) continue;
        double xa = std::clamp(xs[i].first, 0.0, static_cast<double>(w_));
        double xb = std::clamp(xs[i + 1].first, 0.0, static_cast<double>(w_));
        if (xb <= xa) continue;
        any = true;
        const int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
        constexpr float k = 1.0f / sub;
        // End pixels get the fraction the span covers, those between a full share. A span from
        // 1.25 to 3.5 adds 0.15 to pixel 1, 0.2 to pixel 2 and 0.1 to pixel 3. A span reaching the
        // right border has ib equal to w_, which is no pixel.
        if (ia == ib) {
          cover_[ia] += static_cast<float>(xb - xa) * k;
        } else {
          cover_[ia] += static_cast<float>(ia + 1 - xa) * k;
          for (int x = ia + 1; x < ib; ++x) cover_[x] += k;
          if (ib < w_) cover_[ib] += static_cast<float>(xb - ib) * k;
        }
      }
    }
    if (!any) continue;
    for (int x = col0; x <= col1; ++x) {
      const float cv = std::min(1.0f, cover_[x]);
      if (cv <= 0.002f) continue;
      if (solid) {
        blend_pixel(x, row, p.c0, cv);
      } else {
        // The pixel's centre is taken back to local coordinates, so a gradient runs on unbroken
        // between tiles painted with different origins.
        blend_pixel(x, row, paint_at(p, (x + 0.5) / scale_ + ox_, (row + 0.5) / scale_ + oy_), cv);
      }
    }
  }
}

void canvas::stroke(const contour& line, double width, rgba col, bool closed, bool width_in_pixels) {
  if (line.size() < 2 || width <= 0) return;
  // Half the width in local units; a width given in pixels is divided by the scale, which fill
  // will multiply in again.
  const double hw = (width_in_pixels ? width / scale_ : width) / 2;
  std::vector<contour> parts;
  const std::size_t n = line.size();
  const std::size_t segs = closed ? n : n - 1;
  for (std::size_t i = 0; i < segs; ++i) {
    const vec2 a = line[i], b = line[(i + 1) % n];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    if (len <= 0) continue;
    const double nx = -dy / len * hw, ny = dx / len * hw;
    contour q{{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
    parts.push_back(std::move(q));
  }
  // Round joins and ends, so the pieces meet without gaps (only where they show).
  if (hw * scale_ > 0.75) {
    for (std::size_t i = 0; i < n; ++i) parts.push_back(ellipse_contour(line[i].x, line[i].y, hw, hw, scale_));
  }
  // Every piece the same way round, so the non-zero rule gives their union.
  for (auto& c : parts) {
    // Twice the signed area; its sign tells the direction. Overlapping pieces of opposite
    // direction would sum to a winding of 0 and leave a hole.
    double area = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
      const vec2 a = c[i], b = c[(i + 1) % c.size()];
      area += a.x * b.y - b.x * a.y;
    }
    if (area < 0) std::reverse(c.begin(), c.end());
  }
  // One fill for all the pieces, so a translucent colour is laid only once where they overlap.
  fill(parts, paint::solid(col));
}

void canvas::blend_mask(const std::uint8_t* alpha, int mask_w, int mask_h, int pitch, int px, int py, rgba col) {
  for (int y = 0; y < mask_h; ++y) {
    const int ty = py + y;
    if (ty < 0 || ty >= h_) continue;
    const std::uint8_t* row = alpha + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = 0; x < mask_w; ++x) {
      const int tx = px + x;
      if (tx < 0 || tx >= w_ || row[x] == 0) continue;
      blend_pixel(tx, ty, col, row[x] / 255.0f);
    }
  }
}

std::vector<std::uint32_t> canvas::to_argb() const {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(w_) * h_);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::uint8_t* p = &px_[i * 4];
    const std::uint32_t a = p[3];
    if (a == 0) {
      out[i] = 0;
      continue;
    }
    // Undoes the premultiplication with rounding: a byte of 64 under alpha 128 gives (16320 + 64)
    // / 128 = 128. The cap keeps a colour byte that exceeds its alpha from spilling into the next
    // channel.
    auto straight = [a](std::uint32_t v) { return std::min<std::uint32_t>(255, (v * 255 + a / 2) / a); };
    out[i] = (a << 24) | (straight(p[0]) << 16) | (straight(p[1]) << 8) | straight(p[2]);
  }
  return out;
}

bool canvas::empty_everywhere() const {
  for (std::size_t i = 3; i < px_.size(); i += 4)
    if (px_[i] != 0) return false;
  return true;
}

// ---- figures ----

contour rect_contour(double x, double y, double w, double h) {
  return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

namespace {
// Steps grow with the square root of the radius in pixels, which keeps the gap between chord and
// arc about constant. A quarter turn at 16 pixels takes 4 * 3 * 0.25 = 3 steps.
int arc_steps(double radius, double pixel_scale, double turn) {
  const double r = radius * pixel_scale;
  return std::clamp(static_cast<int>(std::ceil(std::sqrt(std::max(r, 0.0)) * 3 * turn)), 2, 256);
}
}  // namespace

contour rounded_rect_contour(double x, double y, double w, double h, double radius, double pixel_scale) {
  radius = std::clamp(radius, 0.0, std::min(w, h) / 2);
  if (radius <= 0) return rect_contour(x, y, w, h);
  contour c;
  const int steps = arc_steps(radius, pixel_scale, 0.25);
  const double cx[4] = {x + w - radius, x + w - radius, x + radius, x + radius};
  const double cy[4] = {y + radius, y + h - radius, y + h - radius, y + radius};
  const double start[4] = {-std::numbers::pi / 2, 0, std::numbers::pi / 2, std::numbers::pi};
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i <= steps; ++i) {
      const double a = start[k] + (std::numbers::pi / 2) * i / steps;
      c.push_back({cx[k] + std::cos(a) * radius, cy[k] + std::sin(a) * radius});
    }
  return c;
}

contour ellipse_contour(double cx, double cy, double rx, double ry, double pixel_scale) {
  contour c;
  // Double the arc's steps, at least 8: a radius of 16 pixels gives 24 points. The loop stops
  // short of the full turn, as fill closes the contour.
  const int steps = std::max(8, arc_steps(std::max(rx, ry), pixel_scale, 1.0) * 2);
  for (int i = 0; i < steps; ++i) {
    const double a = 2 * std::numbers::pi * i / steps;
    c.push_back({cx + std::cos(a) * rx, cy + std::sin(a) * ry});
  }
  return c;
}

contour star_contour(double cx, double cy, double outer, double inner, int points, double rotation) {
  contour c;
  points = std::max(2, points);
  for (int i = 0; i < points * 2; ++i) {
    // Outer and inner points alternate, starting at the smallest y when rotation is 0. Five points
    // give ten vertices, 36 degrees apart.
    const double a = rotation - std::numbers::pi / 2 + std::numbers::pi * i / points;
    const double r = (i % 2 == 0) ? outer : inner;
    c.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  return c;
}

contour polygon_contour(std::initializer_list<vec2> pts) { return contour(pts); }

// A single negative factor mirrors the contour and reverses its direction, which matters when it
// is filled together with others under the non-zero rule.
contour transformed(const contour& c, double kx, double ky, double dx, double dy) {
  contour out;
  out.reserve(c.size());
  for (const auto& p : c) out.push_back({p.x * kx + dx, p.y * ky + dy});
  return out;
}

}  // namespace platform::sdl
