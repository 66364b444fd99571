/*
 * Paints rectangles of the interface from JSON descriptions, called looks: paint_look picks a
 * painter by the "style" key, draws the "shapes" list on top and finally scales the alpha. Before
 * that, look_for_frame can turn a look with per-frame values into the plain look of one frame. The
 * painters read their settings through num, str and col, which fall back to defaults, and build
 * contours in local units for the canvas to fill and stroke. Labels go through paint_text, which
 * converts to pixels and asks the font library for a mask. Seeded pictures draw their random
 * numbers in a fixed order, and the noise tables of the map are shared under a mutex. paint_shape
 * is a separate path that replays pen commands without any JSON.
 */
#include "platform/sdl/looks.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>

#include "platform/random.hpp"

namespace platform::sdl {

using json = nlohmann::json;

namespace {

constexpr double pi = std::numbers::pi;

// The court's colours.
const rgba gold = rgb_hex(0xd4a93c);
const rgba pale_gold = rgb_hex(0xf0d68a);
const rgba court_red = rgb_hex(0x8e1a1f);
const rgba night = rgb_hex(0x1e0c0e);
// Default for parts that a look may leave out: its alpha is 0, so visible() is false and the
// painters skip the part.
const rgba none{0, 0, 0, 0};
const rgba black = rgb_hex(0x000000);

// A missing key and a value of another type both give the default, so "12" written as a string
// counts as absent. The value is not checked for range; callers clamp where it matters.
double num(const json& j, const char* k, double d) {
  auto it = j.find(k);
  return (it != j.end() && it->is_number()) ? it->get<double>() : d;
}

std::string str(const json& j, const char* k, const std::string& d = "") {
  auto it = j.find(k);
  return (it != j.end() && it->is_string()) ? it->get<std::string>() : d;
}

// A missing key gives d at once; a present value goes to parse_color together with d.
rgba col(const json& j, const char* k, rgba d) {
  auto it = j.find(k);
  return it == j.end() ? d : parse_color(*it, d);
}

// Painters ask this before filling or stroking. The small threshold, rather than a test against
// exact zero, also treats an alpha left over from rounding as nothing to draw.
bool visible(const rgba& c) { return c.a > 0.001f; }

// A ring between two contours.
void ring(canvas& c, const contour& outer, const contour& inner, const paint& p) {
  // Both contours go into a single fill so that the inner one can cut the hole. Two separate fills
  // would paint over whatever already lies in the middle, and callers draw the body before its
  // rim.
  c.fill(std::vector<contour>{outer, inner}, p, true);
}

paint vertical(rgba top, rgba bottom, double y0, double y1) { return paint::linear(top, bottom, {0, y0}, {0, y1}); }

// The size of one device pixel in local units, 0.5 at scale 2. Stroke widths given as a share of
// an icon's size are raised to at least this, so thin lines do not fade away on small icons.
double pixel(const canvas& c) { return 1.0 / c.scale(); }

// Missing or unknown names end up centred, which is also the default used for texts in a shapes
// list.
text_align parse_align(const std::string& s) {
  if (s == "left") return text_align::left;
  if (s == "right") return text_align::right;
  return text_align::center;
}

// Perceived brightness, with weights that add up to 1: white gives 1 and black 0. Alpha plays no
// part, so a transparent colour is still judged by its channels.
float luminance(const rgba& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// A label with a drop shadow: dark under a light label, a faint light edge under a dark one.
void label_with_shadow(canvas& c, const look_context& ctx, const std::string& text, double cx, double cy,
                       double size, rgba color, double max_width) {
  // Leaves early so that callers may pass an empty label without a check.
  if (text.empty()) return;
  const rgba shadow = luminance(color) > 0.45f ? rgba{0, 0, 0, 0.55f} : rgba{1, 1, 1, 0.3f};
  // One unit for sizes up to 18, then growing with the text: size 36 gives 2. The shadow moves
  // down by this much and right by half of it.
  const double off = std::max(1.0, size / 18);
  if (visible(shadow))
    paint_text(c, ctx, text, cx + off * 0.5, cy + off, size, shadow, text_align::center, true, 0, max_width);
  // Drawn after the shadow so it lies on top. Both calls pass the same size and max_width, so when
  // the text has to shrink the two copies shrink alike and stay aligned.
  paint_text(c, ctx, text, cx, cy, size, color, text_align::center, true, 0, max_width);
}

// ---- boxes ----

void paint_rows(canvas& c, const json& L, const look_context& ctx) {
  // Rows are optional, and a value that is not an array is ignored, as are entries that are not
  // objects.
  auto it = L.find("rows");
  if (it == L.end() || !it->is_array()) return;
  const rgba color = col(L, "label_color", night);
  const double size = num(L, "label_size", 18);
  for (const auto& r : *it) {
    if (!r.is_object()) continue;
    const std::string label = str(r, "label");
    // The default row height comes from the panel's label size and not from the row's own size: 18
    // gives 27. The text is centred on the row's middle, so a row at y 10 with that height has its
    // text at 23.5.
    const double x = num(r, "x", 0), y = num(r, "y", 0), h = num(r, "h", size * 1.5);
    paint_text(c, ctx, label, x, y + h / 2, num(r, "size", size), col(r, "color", color), text_align::left);
  }
}

// The sunken plates where a panel's figures stand.
void paint_figures(canvas& c, const json& L, rgba panel_fill) {
  auto it = L.find("figures");
  if (it == L.end() || !it->is_array()) return;
  // Plates move away from mid brightness: on a light panel they are lighter than it, on a dark one
  // darker. This keeps figures readable for either kind without a colour in the look.
  const rgba plate_fill = col(L, "figure_fill", luminance(panel_fill) > 0.5f ? panel_fill.lighter(0.45f) : panel_fill.darker(0.35f));
  const rgba edge = col(L, "figure_border", panel_fill.darker(0.35f));
  for (const auto& f : *it) {
    if (!f.is_object()) continue;
    // Sizes may be given under a long or a short key, and the long one wins when both are present.
    const double x = num(f, "x", 0), y = num(f, "y", 0), w = num(f, "width", num(f, "w", 60)), h = num(f, "height", num(f, "h", 30));
    // A margin of a tenth of the height, at most 3 units: a plate 20 high is inset by 2, one 60
    // high by 3. Low plates thus keep most of their area.
    const double in = std::min(3.0, h * 0.1);
    const contour box = rounded_rect_contour(x + in, y + in, w - 2 * in, h - 2 * in, 4, c.scale());
    // The gradient runs darker to lighter going down, the reverse of the panel's own, which is
    // what makes the plate look pressed in.
    c.fill(std::vector<contour>{box}, vertical(plate_fill.darker(0.06f), plate_fill.lighter(0.04f), y, y + h));
    c.stroke(box, 1, edge.with_alpha(0.6f), true, true);
  }
}

// Layers go from back to front: body, rim, corner ornaments, figure plates, rows and then the
// label. Plates must come before rows, because the rows are written over them.
void paint_panel(canvas& c, const json& L, double w, double h, const look_context& ctx) {
  const rgba fill = col(L, "fill", night);
  const rgba border = col(L, "border", none);
  const double r = num(L, "radius", 8);
  // Three per cent of the shorter side, kept between 2 and 4: a box 100 by 300 gets 3. The look
  // may set any other width.
  const double bw = num(L, "border_width", std::clamp(std::min(w, h) * 0.03, 2.0, 4.0));
  const contour body = rounded_rect_contour(0, 0, w, h, r, c.scale());
  paint p = vertical(fill.lighter(0.07f), fill.darker(0.14f), 0, h);
  // Two or more entries replace the gradient derived from the fill. The first two are used, top
  // then bottom, with the fill handed to parse_color as the fallback for each.
  if (auto g = L.find("gradient"); g != L.end() && g->is_array() && g->size() >= 2)
    p = vertical(parse_color((*g)[0], fill), parse_color((*g)[1], fill), 0, h);
  if (visible(fill) || p.type != paint::kind::solid) c.fill(std::vector<contour>{body}, p);
  // A box no larger than two border widths has no inside left, and the inner contour would get a
  // zero or negative size, so the rim is dropped.
  if (visible(border) && w > 2 * bw && h > 2 * bw) {
    // The inner radius is the outer one less the rim's width, so the corners share a centre and
    // the rim keeps an even thickness: radius 8 with border 3 gives 5. It stops at 0 when the
    // border is wider than the radius.
    const contour inner = rounded_rect_contour(bw, bw, w - 2 * bw, h - 2 * bw, std::max(0.0, r - bw), c.scale());
    // A thin dark line inside the rim, then the rim itself, then a fine accent line.
    c.stroke(rounded_rect_contour(bw + 0.75, bw + 0.75, w - 2 * bw - 1.5, h - 2 * bw - 1.5, std::max(0.0, r - bw),
                                  c.scale()),
             1.5, black.with_alpha(0.35f), true);
    ring(c, body, inner, vertical(border.lighter(0.25f), border.darker(0.25f), 0, h));
    const rgba inner_line = col(L, "inner_border", border.with_alpha(0.45f));
    // Boxes under 24 units on their shorter side skip the accent line, which would crowd the rim.
    if (std::min(w, h) >= 24 && visible(inner_line)) {
      // The line stands 3.5 units inside the rim from 40 units up and 2 units inside for smaller
      // boxes.
      const double in = bw + (std::min(w, h) >= 40 ? 3.5 : 2);
      c.stroke(rounded_rect_contour(in, in, w - 2 * in, h - 2 * in, std::max(0.0, r - in), c.scale()), 1,
               inner_line, true);
    }
    // Panels that carry rows, figures or a label count as busy and get no corner diamonds, so the
    // ornaments do not collide with content. The test looks at the keys, so an empty list counts
    // as well.
    const bool busy = L.contains("rows") || L.contains("figures") || L.contains("label");
    if (w >= 60 && h >= 40 && !busy) {
      const double s = std::clamp(std::min(w, h) * 0.03, 2.5, 5.0);
      // Places the diamonds' centres clear of the accent line. With border 3 and s 3 this is 11.3,
      // so the nearest tip of a diamond is at 8.3 while the accent line is at 6.5.
      const double in = bw + 3.5 + s * 1.6;
      for (auto [x, y] : {std::pair{in, in}, {w - in, in}, {in, h - in}, {w - in, h - in}})
        c.fill(polygon_contour({{x, y - s}, {x + s, y}, {x, y + s}, {x - s, y}}), border.lighter(0.15f));
    }
  }
  paint_figures(c, L, fill);
  paint_rows(c, L, ctx);
  const std::string label = str(L, "label");
  if (!label.empty()) {
    // Follows the height within limits: 50 gives 20, while anything from 70 up stays at 28.
    const double size = num(L, "label_size", std::clamp(h * 0.4, 10.0, 28.0));
    // The width limit leaves 4 units free between the text and the rim on both sides; paint_text
    // shrinks longer labels to it.
    label_with_shadow(c, ctx, label, w / 2, h / 2, size, col(L, "label_color", pale_gold), w - 2 * bw - 8);
  }
}

// Unlike a panel, a frame has no fill by default, so it is an outline over whatever is already
// there. Its label is dark and has no shadow.
void paint_frame(canvas& c, const json& L, double w, double h, const look_context& ctx) {
  const rgba fill = col(L, "fill", none);
  const rgba border = col(L, "border", gold);
  const double r = num(L, "radius", 6);
  const double bw = num(L, "border_width", 2);
  const contour body = rounded_rect_contour(0, 0, w, h, r, c.scale());
  if (visible(fill)) {
    c.fill(std::vector<contour>{body}, vertical(fill.lighter(0.05f), fill.darker(0.07f), 0, h));
    // An inset shade along the top, so the box reads as sunk into its board.
    c.stroke(polygon_contour({{bw + r * 0.5, bw + 1}, {w - bw - r * 0.5, bw + 1}}), 1.5,
             black.with_alpha(0.18f), false);
  }
  // The same condition as for the panel's rim: without room for an inside there is no ring.
  if (visible(border) && w > 2 * bw && h > 2 * bw) {
    const contour inner = rounded_rect_contour(bw, bw, w - 2 * bw, h - 2 * bw, std::max(0.0, r - bw), c.scale());
    ring(c, body, inner, vertical(border.lighter(0.2f), border.darker(0.2f), 0, h));
  }
  const std::string label = str(L, "label");
  if (!label.empty()) {
    const double size = num(L, "label_size", std::clamp(h * 0.45, 10.0, 26.0));
    paint_text(c, ctx, label, w / 2, h / 2, size, col(L, "label_color", night), text_align::center, true, 0,
               w - 2 * bw - 6);
  }
}

void paint_button(canvas& c, const json& L, double w, double h, const look_context& ctx) {
  const rgba fill = col(L, "fill", court_red);
  const rgba border = col(L, "border", gold);
  const double r = num(L, "radius", 8);
  const double bw = num(L, "border_width", std::clamp(std::min(w, h) * 0.06, 1.5, 3.0));
  // The lowest strip of the box is kept for the drop shadow, and the face is that much shorter. At
  // height 40 the drop is 1.6 and the face 38.4, so the shadow stays inside the button's box.
  const double drop = std::clamp(h * 0.04, 1.0, 2.5);
  const double bh = h - drop;
  // Drawn first and moved down by the drop; the face then covers all but its lower edge.
  c.fill(rounded_rect_contour(0.5, drop, w - 1, bh, r, c.scale()), black.with_alpha(0.45f));
  const contour outer = rounded_rect_contour(0, 0, w, bh, r, c.scale());
  // The border is a full plate, not a ring, and the body is laid over it, leaving the rim in view.
  // A body colour with transparency would therefore show the border's colour through it.
  if (visible(border)) c.fill(std::vector<contour>{outer}, vertical(border.lighter(0.35f), border.darker(0.3f), 0, bh));
  // Without a visible border the body takes the whole face.
  const double in = visible(border) ? bw : 0;
  const contour body = rounded_rect_contour(in, in, w - 2 * in, bh - 2 * in, std::max(0.0, r - in), c.scale());
  c.fill(std::vector<contour>{body}, vertical(fill.lighter(0.22f), fill.darker(0.28f), in, bh - in));
  // The gloss over the upper half.
  const double gh = (bh - 2 * in) * 0.45;
  // The gloss covers 45 per cent of the body's height, one unit in from its edges, and fades from
  // 16 to 2 per cent white, so it has no hard lower edge.
  c.fill(std::vector<contour>{rounded_rect_contour(in + 1, in + 1, w - 2 * in - 2, gh, std::max(0.0, r - in - 1),
                                                   c.scale())},
         vertical(rgba{1, 1, 1, 0.16f}, rgba{1, 1, 1, 0.02f}, in, in + gh));
  c.stroke(body, 1, fill.darker(0.55f).with_alpha(0.6f), true, true);
  const std::string label = str(L, "label");
  if (!label.empty()) {
    // Sized and centred by the face and not by the whole box, so the label does not sink towards
    // the shadow.
    const double size = num(L, "label_size", std::clamp(bh * 0.45, 10.0, 28.0));
    label_with_shadow(c, ctx, label, w / 2, bh / 2, size, col(L, "label_color", pale_gold), w - 2 * in - 8);
  }
}

// ---- icons ----

// The round plate that map icons stand on.
void plate(canvas& c, double cx, double cy, double R, rgba fill, rgba border) {
  const contour disk = ellipse_contour(cx, cy, R, R, c.scale());
  // The centre of the radial gradient sits up and to the left by 0.3 R, which makes the disk look
  // domed. Its radius of 1.3 R lets the dark end fall near the opposite edge.
  c.fill(std::vector<contour>{disk},
         paint::radial(fill.lighter(0.22f), fill.darker(0.3f), {cx - R * 0.3, cy - R * 0.3}, R * 1.3));
  if (visible(border)) {
    // Twelve per cent of the radius but at least 1.2 pixels: R 20 gives 2.4 units, while R 5 at
    // scale 1 gives 1.2 instead of 0.6.
    const double rim = std::max(R * 0.12, pixel(c) * 1.2);
    ring(c, disk, ellipse_contour(cx, cy, R - rim, R - rim, c.scale()),
         vertical(border.lighter(0.3f), border.darker(0.3f), cy - R, cy + R));
    c.stroke(ellipse_contour(cx, cy, R - rim, R - rim, c.scale()), 1, black.with_alpha(0.4f), true, true);
  }
}

void icon_city(canvas& c, double cx, double cy, double R, int level, rgba fill, rgba border) {
  plate(c, cx, cy, R, fill, border);
  // Keeps the tower count and heights worked out below within the icon for any number in the look.
  level = std::clamp(level, 1, 9);
  // The building takes the border's colour, and gold when the border is invisible, so it does not
  // vanish along with the rim.
  const rgba stone = visible(border) ? border : gold;
  const double base = cy + R * 0.48, wall_top = cy + R * 0.12;
  const double half = R * 0.62;
  // Walls, battlements and towers are collected here and filled in one call, so a single gradient
  // runs over the whole silhouette instead of starting anew in each part.
  std::vector<contour> sil;
  sil.push_back(rect_contour(cx - half, wall_top, 2 * half, base - wall_top));
  // Battlements on the wall.
  const int merlons = 5;
  for (int i = 0; i < merlons; ++i) {
    // Five merlons and the four gaps between them share the wall's width evenly, hence the
    // division by 9.
    const double mw = 2 * half / (2 * merlons - 1);
    // The extra 0.01 makes the merlon overlap the wall, so that no hairline of background shows at
    // the joint.
    sil.push_back(rect_contour(cx - half + i * 2 * mw, wall_top - mw * 0.8, mw, mw * 0.8 + 0.01));
  }
  // Integer division adds a tower at every even level: level 1 has one, 2 and 3 two, 4 and 5
  // three, 6 and 7 four, 8 and 9 five.
  const int towers = std::clamp(1 + level / 2, 1, 5);
  const double tw = R * (towers >= 4 ? 0.2 : 0.24);
  std::vector<contour> roofs;
  for (int i = 0; i < towers; ++i) {
    // Runs from 0 at the left tower to 1 at the right one. A single tower is put in the middle,
    // which also avoids dividing by zero.
    const double t = towers == 1 ? 0.5 : static_cast<double>(i) / (towers - 1);
    const double tx = cx - half * 0.8 + t * half * 1.6;
    // Is 1 in the middle of the wall and 0 at its ends, so inner towers rise higher. A middle
    // tower at level 9 is 0.28 + 0.405 + 0.18 = 0.865 R tall.
    const double centre = 1 - std::abs(t - 0.5) * 2;
    const double th = R * (0.28 + 0.045 * level + 0.18 * centre);
    sil.push_back(rect_contour(tx - tw / 2, base - th, tw, th));
    // From level 5 towers have pointed roofs, kept in a list of their own because they are red.
    // Below that each tower has two small merlons at its corners.
    if (level >= 5) {
      roofs.push_back(polygon_contour({{tx - tw * 0.7, base - th}, {tx, base - th - tw * 1.3}, {tx + tw * 0.7, base - th}}));
    } else {
      const double m = tw / 3;
      sil.push_back(rect_contour(tx - tw / 2, base - th - m, m, m + 0.01));
      sil.push_back(rect_contour(tx + tw / 2 - m, base - th - m, m, m + 0.01));
    }
  }
  c.fill(sil, vertical(stone.lighter(0.25f), stone.darker(0.2f), cy - R, base));
  // Comes after the silhouette so the red roofs lie over the stone.
  if (!roofs.empty()) c.fill(roofs, paint::solid(court_red.lighter(0.1f)));
  // The gate.
  const double gw = R * 0.2;
  c.fill(std::vector<contour>{rounded_rect_contour(cx - gw / 2, base - R * 0.24, gw, R * 0.24, gw / 2, c.scale())},
         paint::solid(fill.darker(0.5f)));
  if (level >= 7) {
    // A banner over the tallest tower.
    const double fx = cx, fy = base - R * (0.46 + 0.045 * level) - R * 0.05;
    c.stroke(polygon_contour({{fx, fy}, {fx, fy - R * 0.32}}), std::max(R * 0.04, pixel(c)), stone, false);
    c.fill(polygon_contour({{fx, fy - R * 0.32}, {fx + R * 0.22, fy - R * 0.25}, {fx, fy - R * 0.18}}),
           court_red.lighter(0.2f));
  }
}

void icon_castle(canvas& c, double cx, double cy, double R, rgba fill, rgba border, rgba accent) {
  plate(c, cx, cy, R, fill, border);
  const rgba stone = visible(border) ? border : gold;
  const double base = cy + R * 0.5;
  std::vector<contour> sil;
  // The keep with its spire and horns.
  sil.push_back(rect_contour(cx - R * 0.2, cy - R * 0.25, R * 0.4, base - (cy - R * 0.25)));
  sil.push_back(polygon_contour({{cx - R * 0.24, cy - R * 0.25}, {cx, cy - R * 0.72}, {cx + R * 0.24, cy - R * 0.25}}));
  sil.push_back(polygon_contour({{cx - R * 0.2, cy - R * 0.22}, {cx - R * 0.42, cy - R * 0.55}, {cx - R * 0.3, cy - R * 0.2}}));
  sil.push_back(polygon_contour({{cx + R * 0.2, cy - R * 0.22}, {cx + R * 0.42, cy - R * 0.55}, {cx + R * 0.3, cy - R * 0.2}}));
  // Side towers.
  for (double s : {-1.0, 1.0}) {
    // One pass for each side, with s mirroring the tower about the centre line; the horns above
    // are written out twice instead.
    const double tx = cx + s * R * 0.46;
    sil.push_back(rect_contour(tx - R * 0.12, cy - R * 0.02, R * 0.24, base - (cy - R * 0.02)));
    sil.push_back(polygon_contour({{tx - R * 0.16, cy - R * 0.02}, {tx, cy - R * 0.38}, {tx + R * 0.16, cy - R * 0.02}}));
  }
  // The curtain wall spans between the centres nearly of both side towers and behind the keep,
  // joining the separate parts into one outline before they are filled together.
  sil.push_back(rect_contour(cx - R * 0.5, cy + R * 0.15, R, base - (cy + R * 0.15)));
  c.fill(sil, vertical(stone.lighter(0.3f), stone.darker(0.25f), cy - R * 0.7, base));
  // Windows that glow.
  const rgba glow = accent;
  c.fill(std::vector<contour>{rect_contour(cx - R * 0.05, cy - R * 0.12, R * 0.1, R * 0.16),
                              rect_contour(cx - R * 0.5, cy + R * 0.08, R * 0.08, R * 0.12),
                              rect_contour(cx + R * 0.42, cy + R * 0.08, R * 0.08, R * 0.12)},
         paint::solid(glow));
  c.fill(std::vector<contour>{rounded_rect_contour(cx - R * 0.12, base - R * 0.26, R * 0.24, R * 0.26, R * 0.12, c.scale())},
         paint::solid(black.with_alpha(0.85f)));
}

void icon_altar(canvas& c, double cx, double cy, double R, rgba fill, rgba border) {
  plate(c, cx, cy, R, fill, border);
  const rgba stone = visible(border) ? border : gold;
  std::vector<contour> steps;
  const double base = cy + R * 0.5;
  for (int i = 0; i < 3; ++i) {
    // Each step is 0.14 R high and narrower than the one below: half widths of 0.6, 0.46 and 0.32
    // R. The 0.01 closes the seam between neighbours.
    const double hw = R * (0.6 - i * 0.14), sh = R * 0.14;
    steps.push_back(rect_contour(cx - hw, base - sh * (i + 1), 2 * hw, sh + 0.01));
  }
  c.fill(steps, vertical(stone.lighter(0.25f), stone.darker(0.25f), base - R * 0.42, base));
  // The top of the three steps, 3 times 0.14 R, where the flame starts. Changing the number or
  // height of the steps means changing this too.
  const double fy = base - R * 0.42;
  // A simple teardrop flame.
  contour drop;
  for (int i = 0; i < 32; ++i) {
    const double a = 2 * pi * i / 32;
    const double k = 0.5 + 0.5 * std::cos(a);  // 1 at the bottom, 0 at the top
    // The angle goes once around: the sine gives the side and k the height. The square root
    // narrows the shape to a point at the top, with the greatest half width, about 0.15 R, a third
    // of the way up.
    drop.push_back({cx + std::sin(a) * R * 0.2 * std::sqrt(k), fy - R * 0.05 - (1 - k) * R * 0.55});
  }
  c.fill(drop, paint::linear(rgb_hex(0xffe070), rgb_hex(0xe04818), {cx, fy - R * 0.6}, {cx, fy}));
}

void icon_cave(canvas& c, double cx, double cy, double R, rgba fill, rgba border) {
  plate(c, cx, cy, R, fill, border);
  const rgba rock = fill.lighter(0.3f);
  const double base = cy + R * 0.52;
  c.fill(polygon_contour({{cx - R * 0.75, base}, {cx - R * 0.45, cy - R * 0.2}, {cx - R * 0.15, cy - R * 0.45},
                          {cx + R * 0.2, cy - R * 0.35}, {cx + R * 0.5, cy - R * 0.05}, {cx + R * 0.75, base}}),
         paint::linear(rock.lighter(0.15f), rock.darker(0.3f), {cx - R, cy - R}, {cx + R, cy + R}));
  contour mouth;
  for (int i = 0; i <= 16; ++i) {
    // Angles from pi to 2 pi have a negative sine, and y grows downwards, so this traces the arch
    // from its left foot over the top to the right one. The top lands exactly on cy, as base is
    // 0.52 R below it.
    const double a = pi + pi * i / 16;
    mouth.push_back({cx + std::cos(a) * R * 0.28, base - R * 0.1 + std::sin(a) * R * 0.42});
  }
  // The two floor corners follow right then left, continuing the direction of the arch; swapped,
  // the outline would cross itself.
  mouth.push_back({cx + R * 0.28, base});
  mouth.push_back({cx - R * 0.28, base});
  c.fill(mouth, black.with_alpha(0.9f));
  if (visible(border)) c.stroke(mouth, std::max(R * 0.05, pixel(c)), border.with_alpha(0.8f), true);
}

void icon_field(canvas& c, double cx, double cy, double R, rgba fill, rgba border) {
  plate(c, cx, cy, R, fill, border);
  const rgba ear = visible(border) ? border : gold;
  for (int i = 0; i < 3; ++i) {
    const double y = cy + R * (0.0 + i * 0.2);
    contour band;
    for (int k = 0; k <= 12; ++k) {
      const double t = static_cast<double>(k) / 12;
      // The furrow bows upwards by 0.08 R in its middle and is level at both ends.
      band.push_back({cx - R * 0.7 + t * R * 1.4, y + std::sin(t * pi) * -R * 0.08});
    }
    c.stroke(band, std::max(R * 0.06, pixel(c)), fill.lighter(0.4f), false);
  }
  for (int i = -2; i <= 2; ++i) {
    // The middle stalk is the tallest, and each step outwards lowers the top by 0.08 R, so the
    // sheaf follows the round plate.
    const double x = cx + i * R * 0.24, y0 = cy + R * 0.45, y1 = cy - R * 0.35 + std::abs(i) * R * 0.08;
    c.stroke(polygon_contour({{x, y0}, {x, y1}}), std::max(R * 0.05, pixel(c)), ear.darker(0.15f), false);
    c.fill(ellipse_contour(x, y1, R * 0.07, R * 0.16, c.scale()), ear);
  }
}

void icon_gem(canvas& c, double cx, double cy, double R, rgba fill, rgba border) {
  // The plate is darkened because the gem itself is made from the same fill colour, lightened, and
  // needs the contrast.
  plate(c, cx, cy, R, fill.darker(0.35f), border);
  const rgba g = fill.lighter(0.25f);
  const double top = cy - R * 0.35, mid = cy - R * 0.1, bot = cy + R * 0.5, hw = R * 0.5;
  c.fill(polygon_contour({{cx - hw * 0.55, top}, {cx + hw * 0.55, top}, {cx + hw, mid}, {cx, bot}, {cx - hw, mid}}),
         paint::linear(g.lighter(0.35f), g.darker(0.2f), {cx - hw, top}, {cx + hw, bot}));
  // Lighter facets are laid over the finished body, so they must follow it; the white outline
  // comes last and covers their edges.
  c.fill(polygon_contour({{cx - hw * 0.55, top}, {cx + hw * 0.55, top}, {cx + hw * 0.25, mid}, {cx - hw * 0.25, mid}}),
         g.lighter(0.55f));
  c.fill(polygon_contour({{cx - hw * 0.25, mid}, {cx + hw * 0.25, mid}, {cx, bot}}), g.lighter(0.15f));
  c.stroke(polygon_contour({{cx - hw * 0.55, top}, {cx + hw * 0.55, top}, {cx + hw, mid}, {cx, bot}, {cx - hw, mid}}),
           1, rgba{1, 1, 1, 0.6f}, true, true);
}

void icon_tree(canvas& c, double cx, double cy, double R, rgba fill, rgba border) {
  plate(c, cx, cy, R, fill.darker(0.2f), border);
  const rgba leaf = fill.lighter(0.3f);
  // The trunk goes first, since the lowest tier of leaves reaches down to 0.32 R below the centre
  // and has to cover the trunk's top at 0.2 R.
  c.fill(rect_contour(cx - R * 0.07, cy + R * 0.2, R * 0.14, R * 0.35), rgb_hex(0x6a4424));
  for (int i = 0; i < 3; ++i) {
    // Tiers start 0.25 R apart but are 0.42 R high, so each overlaps the one above, and they widen
    // from 0.28 to 0.52 R on either side.
    const double y = cy - R * 0.6 + i * R * 0.25, hw = R * (0.28 + i * 0.12);
    c.fill(polygon_contour({{cx, y}, {cx + hw, y + R * 0.42}, {cx - hw, y + R * 0.42}}),
           paint::linear(leaf.lighter(0.15f), leaf.darker(0.25f), {cx, y}, {cx, y + R * 0.42}));
  }
}

void icon_wave(canvas& c, double cx, double cy, double R, rgba fill, rgba border) {
  plate(c, cx, cy, R, fill, border);
  for (int i = 0; i < 3; ++i) {
    const double y = cy - R * 0.28 + i * R * 0.28;
    contour w;
    for (int k = 0; k <= 20; ++k) {
      const double t = static_cast<double>(k) / 20;
      // One and a half periods across the icon, so a line starts by dipping and ends the other
      // way.
      w.push_back({cx - R * 0.6 + t * R * 1.2, y + std::sin(t * 2 * pi * 1.5) * R * 0.09});
    }
    // Lower waves are less bright, with 0.55, 0.45 and 0.35 of lightening, which gives some depth.
    c.stroke(w, std::max(R * 0.09, pixel(c)), fill.lighter(0.55f - 0.1f * i), false);
  }
}

// Outlines a flame reaching from 0.55 R below cy to 0.7 R above it, with a point at the top where
// k is 0. The triple sine swells and pinches the sides, and since it has opposite signs left and
// right, the flame looks uneven and alive.
contour flame_contour(double cx, double cy, double R) {
  contour f;
  const int n = 48;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * pi * i / n;
    const double k = 0.5 + 0.5 * std::cos(a);  // 1 at the bottom
    const double flick = 1 + 0.12 * std::sin(a * 3);
    f.push_back({cx + std::sin(a) * R * 0.5 * std::pow(k, 0.6) * flick, cy + R * 0.55 - (1 - k) * R * 1.25});
  }
  return f;
}

void icon_flame(canvas& c, double cx, double cy, double R, rgba fill, rgba border) {
  plate(c, cx, cy, R, fill, border);
  c.fill(flame_contour(cx, cy + R * 0.02, R * 0.85),
         paint::linear(rgb_hex(0xffd860), rgb_hex(0xd83c14), {cx, cy - R * 0.6}, {cx, cy + R * 0.5}));
  // The pale core is a smaller flame moved down so that it sits near the foot of the outer one:
  // its bottom is at 0.43 R against 0.49 R.
  c.fill(flame_contour(cx, cy + R * 0.18, R * 0.45), rgb_hex(0xfff0b0, 0.85f));
}

void icon_emblem(canvas& c, double w, double h, rgba fill, rgba border) {
  const double cx = w / 2;
  // Works on the whole box instead of the round area of the other icons. The horns reach 1.1 times
  // hw to each side, so 0.42 of the width keeps them within the box.
  const double top = h * 0.18, bot = h * 0.96, hw = std::min(w * 0.42, h * 0.5);
  const contour shield = polygon_contour({{cx - hw, top},
                                          {cx - hw * 0.35, top},
                                          {cx, top + h * 0.06},
                                          {cx + hw * 0.35, top},
                                          {cx + hw, top},
                                          {cx + hw, top + (bot - top) * 0.45},
                                          {cx + hw * 0.55, top + (bot - top) * 0.82},
                                          {cx, bot},
                                          {cx - hw * 0.55, top + (bot - top) * 0.82},
                                          {cx - hw, top + (bot - top) * 0.45}});
  // Horns over the shield.
  for (double s : {-1.0, 1.0}) {
    contour horn;
    for (int i = 0; i <= 12; ++i) {
      const double t = static_cast<double>(i) / 12;
      // The outer edge of the horn, from root to tip. The sine peaks at 0.2 h, which from 0.2 h
      // down just touches the top of the box.
      horn.push_back({cx + s * (hw * 0.55 + t * hw * 0.55), top + h * 0.02 - std::sin(t * pi * 0.6) * h * 0.2});
    }
    for (int i = 12; i >= 0; --i) {
      const double t = static_cast<double>(i) / 12;
      // The inner edge on the way back. The extra factor t flattens it near the root, and at t = 1
      // both edges give the same point, 1.1 hw out, so the horn closes in a tip.
      horn.push_back({cx + s * (hw * 0.3 + t * hw * 0.8), top + h * 0.02 - std::sin(t * pi * 0.6) * h * 0.2 * t});
    }
    c.fill(horn, vertical(border.lighter(0.3f), border.darker(0.3f), 0, top));
  }
  // The shield follows the horns so that it covers their roots.
  c.fill(std::vector<contour>{shield}, vertical(fill.lighter(0.2f), fill.darker(0.35f), top, bot));
  c.stroke(shield, std::max(2.0, h * 0.025), border, true);
}

void icon_arrow(canvas& c, const std::string& dir, double w, double h, rgba fill, rgba border) {
  // An arrow pointing right in a unit box, turned to its direction.
  const contour unit = polygon_contour({{0.08, 0.38}, {0.52, 0.38}, {0.52, 0.12}, {0.94, 0.5},
                                        {0.52, 0.88}, {0.52, 0.62}, {0.08, 0.62}});
  contour a;
  for (const auto& p : unit) {
    vec2 q = p;
    // Left mirrors x; up and down swap the axes. The tip at (0.94, 0.5) becomes (0.5, 0.06) for up
    // and (0.5, 0.94) for down. Any other name with the arrow prefix keeps pointing right.
    if (dir == "arrow_left") q = {1 - p.x, p.y};
    else if (dir == "arrow_up") q = {p.y, 1 - p.x};
    else if (dir == "arrow_down") q = {p.y, p.x};
    // Width and height scale separately, so the arrow stretches to fill a box that is not square.
    a.push_back({q.x * w, q.y * h});
  }
  c.fill(std::vector<contour>{a}, paint::linear(fill.lighter(0.2f), fill.darker(0.25f), {0, 0}, {w, h}));
  if (visible(border)) c.stroke(a, std::max(2.0, std::min(w, h) * 0.03), border, true);
}

void paint_icon(canvas& c, const json& L, double w, double h, const look_context& ctx) {
  const std::string shape = str(L, "shape", "circle");
  const rgba fill = col(L, "fill", court_red);
  const rgba border = col(L, "border", gold);
  // Half of the shorter side, less half a pixel or half a unit, whichever is more, so the soft
  // edge of the disk is not cut at the box. A box of 100 by 60 at scale 1 gives 29.5.
  const double cx = w / 2, cy = h / 2, R = std::min(w, h) / 2 - std::max(0.5, pixel(c) * 0.5);
  if (shape == "city") icon_city(c, cx, cy, R, static_cast<int>(num(L, "level", 1)), fill, border);
  else if (shape == "castle") icon_castle(c, cx, cy, R, fill, border, col(L, "accent", rgb_hex(0xff5a20)));
  else if (shape == "altar") icon_altar(c, cx, cy, R, fill, border);
  else if (shape == "cave") icon_cave(c, cx, cy, R, fill, border);
  else if (shape == "field") icon_field(c, cx, cy, R, fill, border);
  else if (shape == "gem") icon_gem(c, cx, cy, R, fill, border);
  else if (shape == "tree") icon_tree(c, cx, cy, R, fill, border);
  else if (shape == "wave") icon_wave(c, cx, cy, R, fill, border);
  else if (shape == "flame") icon_flame(c, cx, cy, R, fill, border);
  else if (shape == "emblem") icon_emblem(c, w, h, fill, border);
  else if (shape.rfind("arrow_", 0) == 0) icon_arrow(c, shape, w, h, fill, border);
  else if (shape == "dot") {
    const contour d = ellipse_contour(cx, cy, R, R, c.scale());
    c.fill(d, fill);
    if (visible(border)) c.stroke(d, 1, border, true, true);
  } else if (shape == "triangle_down") {
    const contour t = polygon_contour({{w * 0.08, h * 0.12}, {w * 0.92, h * 0.12}, {w * 0.5, h * 0.9}});
    c.fill(std::vector<contour>{t}, vertical(fill.lighter(0.3f), fill.darker(0.15f), 0, h));
    if (visible(border)) c.stroke(t, std::max(1.5, h * 0.05), border, true);
  } else if (shape == "star") {
    plate(c, cx, cy, R, fill, border);
    c.fill(star_contour(cx, cy, R * 0.62, R * 0.26, 5), visible(border) ? border : gold);
  } else if (shape == "skull") {
    plate(c, cx, cy, R, fill, border);
    const rgba bone = rgb_hex(0xe8dcc0);
    c.fill(ellipse_contour(cx, cy - R * 0.12, R * 0.45, R * 0.4, c.scale()), bone);
    c.fill(rect_contour(cx - R * 0.25, cy + R * 0.15, R * 0.5, R * 0.3), bone);
    for (double s : {-1.0, 1.0}) c.fill(ellipse_contour(cx + s * R * 0.18, cy - R * 0.1, R * 0.12, R * 0.14, c.scale()), black);
  } else {  // "circle" and shapes not known: a medallion
    plate(c, cx, cy, R, fill, border);
    const double r2 = R * 0.62;
    if (visible(border)) c.stroke(ellipse_contour(cx, cy, r2, r2, c.scale()), std::max(R * 0.04, pixel(c)), border.with_alpha(0.7f), true);
  }
  const std::string label = str(L, "label");
  if (!label.empty()) {
    // The emblem sizes its label by the height alone, as its shield does; other icons use the
    // shorter side, so text fits a round plate in a wide box.
    const double size = num(L, "label_size", shape == "emblem" ? h * 0.24 : std::min(w, h) * 0.34);
    // The label of an emblem or a flame is moved to the widest part of the figure; elsewhere it
    // sits in the centre.
    const double ly = shape == "emblem" ? h * 0.5 : (shape == "flame" ? cy + R * 0.2 : cy);
    label_with_shadow(c, ctx, label, cx, ly, size, col(L, "label_color", pale_gold), w * 0.9);
  }
}

// ---- flag, portrait, card ----

void paint_flag(canvas& c, const json& L, double w, double h, const look_context& ctx) {
  const rgba fill = col(L, "fill", rgb_hex(0xc8282c));
  const rgba border = col(L, "border", gold);
  const double pole_x = w * 0.16, pw = std::max(1.5, w * 0.07);
  const rgba pole = col(L, "pole", visible(border) ? border : gold);
  c.fill(rect_contour(pole_x - pw / 2, h * 0.06, pw, h * 0.94), vertical(pole.lighter(0.2f), pole.darker(0.35f), 0, h));
  c.fill(ellipse_contour(pole_x, h * 0.06, pw * 0.9, pw * 0.9, c.scale()), pole.lighter(0.3f));
  // The cloth is one closed outline: the upper edge from left to right, the notch of the tail,
  // then the lower edge back from right to left.
  contour cloth;
  const double x0 = pole_x + pw / 2, x1 = w * 0.97, y0 = h * 0.1, y1 = h * 0.58;
  const int n = 16;
  for (int i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    cloth.push_back({x0 + (x1 - x0) * t, y0 + std::sin(t * pi * 1.6) * h * 0.03});
  }
  cloth.push_back({x1 - (x1 - x0) * 0.25, (y0 + y1) / 2});  // the swallow tail
  for (int i = n; i >= 0; --i) {
    const double t = static_cast<double>(i) / n;
    // Uses the same wave as the upper edge, so the cloth keeps its height along its whole length
    // while it ripples.
    cloth.push_back({x0 + (x1 - x0) * t, y1 + std::sin(t * pi * 1.6) * h * 0.03});
  }
  c.fill(std::vector<contour>{cloth}, vertical(fill.lighter(0.2f), fill.darker(0.25f), y0, y1));
  if (visible(border)) c.stroke(cloth, 1, border, true, true);
  // The star sits at 38 per cent of the cloth and not in the middle, because the notch takes a
  // quarter of the length away at the free end.
  const double ex = x0 + (x1 - x0) * 0.38, ey = (y0 + y1) / 2, er = (y1 - y0) * 0.22;
  c.fill(star_contour(ex, ey, er, er * 0.45, 5), visible(border) ? border : gold);
  (void)ctx;
}

void paint_portrait(canvas& c, const json& L, double w, double h, const look_context& ctx) {
  const int seed = static_cast<int>(num(L, "seed", 1));
  // The seed alone decides the random features, so the same look gives the same face each time.
  // The draws are skin, eyes, head width, horns, ears and teeth, in that order; adding or moving
  // one changes existing faces.
  random_source rs(static_cast<std::uint64_t>(seed) * 7919 + 17);
  const rgba fill = col(L, "fill", night);
  const rgba border = col(L, "border", gold);
  static const std::uint32_t skins[] = {0x7a9a5a, 0xb04a3a, 0x8a8a9a, 0x6a4a8a, 0x4a6a9a, 0xc8a878, 0x5a8a7a, 0x9a6a3a};
  // The random colour is an argument and so is drawn even when the look names a skin. Setting a
  // skin or eyes therefore leaves the other features as they were. The draw counts from 1, hence
  // the subtraction.
  const rgba skin = col(L, "skin", rgb_hex(skins[rs.whole(8) - 1]));
  const rgba eye = col(L, "eyes", rgb_hex(rs.fraction() < 0.5 ? 0xffd040 : 0xff4030));
  const double r = num(L, "radius", 6);
  const contour frame = rounded_rect_contour(0, 0, w, h, r, c.scale());
  c.fill(std::vector<contour>{frame}, paint::radial(fill.lighter(0.25f), fill.darker(0.3f), {w / 2, h * 0.4}, std::max(w, h) * 0.7));
  const double cx = w / 2, cy = h * 0.52, hr = std::min(w, h) * 0.3;
  // The head's half width as a share of hr, between 0.8 and 1.15; ears use it too, so they stay
  // attached to wide and narrow heads.
  const double wide = 0.8 + rs.fraction() * 0.35;
  // Shoulders.
  c.fill(std::vector<contour>{ellipse_contour(cx, h * 1.05, w * 0.45, h * 0.28, c.scale())},
         vertical(border.darker(0.3f), border.darker(0.6f), h * 0.8, h));
  const int horns = rs.whole(3);  // 1 none, 2 curved, 3 straight
  // Horns and ears are painted before the head, which then covers their roots.
  if (horns > 1) {
    for (double s : {-1.0, 1.0}) {
      contour horn;
      const int n = 10;
      for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        // The sine moves a curved horn outwards quickly and then more steeply upwards; the plain t
        // gives a straight one.
        const double bend = horns == 2 ? std::sin(t * pi * 0.5) : t;
        horn.push_back({cx + s * (hr * 0.5 + bend * hr * 0.55), cy - hr * 0.6 - t * hr * 0.75});
      }
      // A last point near the head gives the line some width, so it fills as a horn.
      horn.push_back({cx + s * hr * 0.75, cy - hr * 0.45});
      c.fill(horn, rgb_hex(0xe8dcc0));
    }
  }
  if (rs.fraction() < 0.5) {  // pointed ears
    for (double s : {-1.0, 1.0})
      c.fill(polygon_contour({{cx + s * hr * wide * 0.85, cy - hr * 0.2}, {cx + s * hr * wide * 1.45, cy - hr * 0.55},
                              {cx + s * hr * wide * 0.9, cy + hr * 0.2}}),
             skin.darker(0.1f));
  }
  // The head has to follow shoulders, horns and ears, and precede the face drawn on it.
  c.fill(std::vector<contour>{ellipse_contour(cx, cy, hr * wide, hr * 1.1, c.scale())},
         paint::radial(skin.lighter(0.2f), skin.darker(0.3f), {cx - hr * 0.3, cy - hr * 0.4}, hr * 1.6));
  for (double s : {-1.0, 1.0}) {
    c.fill(ellipse_contour(cx + s * hr * 0.38, cy - hr * 0.12, hr * 0.17, hr * 0.1, c.scale()), eye);
    c.stroke(polygon_contour({{cx + s * hr * 0.15, cy - hr * 0.3}, {cx + s * hr * 0.6, cy - hr * 0.4}}),
             std::max(hr * 0.07, pixel(c)), skin.darker(0.55f), false);
  }
  c.stroke(polygon_contour({{cx - hr * 0.3, cy + hr * 0.5}, {cx, cy + hr * 0.58}, {cx + hr * 0.3, cy + hr * 0.5}}),
           std::max(hr * 0.06, pixel(c)), skin.darker(0.6f), false);
  if (rs.fraction() < 0.6)
    for (double s : {-1.0, 1.0})
      c.fill(polygon_contour({{cx + s * hr * 0.2, cy + hr * 0.52}, {cx + s * hr * 0.13, cy + hr * 0.52},
                              {cx + s * hr * 0.165, cy + hr * 0.72}}),
             rgb_hex(0xf8f0e0));
  if (visible(border)) {
    const double bw = std::max(2.0, std::min(w, h) * 0.04);
    // The rim comes after the figure and covers the edge of the shoulders, whose ellipse reaches
    // below the box.
    ring(c, frame, rounded_rect_contour(bw, bw, w - 2 * bw, h - 2 * bw, std::max(0.0, r - bw), c.scale()),
         vertical(border.lighter(0.25f), border.darker(0.25f), 0, h));
  }
  const std::string label = str(L, "label");
  if (!label.empty())
    label_with_shadow(c, ctx, label, w / 2, h * 0.9, num(L, "label_size", h * 0.12), col(L, "label_color", pale_gold), w * 0.9);
}

void paint_card(canvas& c, const json& L, double w, double h, const look_context& ctx) {
  const bool back = L.value("back", false);
  const rgba border = col(L, "border", gold);
  const double r = num(L, "radius", std::min(w, h) * 0.08);
  const contour card = rounded_rect_contour(0, 0, w, h, r, c.scale());
  if (back) {
    const rgba fill = col(L, "fill", court_red.darker(0.2f));
    c.fill(std::vector<contour>{card}, vertical(fill.lighter(0.1f), fill.darker(0.2f), 0, h));
    // A lattice of small diamonds.
    const double step = std::max(6.0, std::min(w, h) / 6);
    // The diamonds are collected and filled in one call. Each reaches 0.22 of a step from its
    // centre, so neighbours a step apart do not touch.
    std::vector<contour> lattice;
    for (double y = step; y < h - step * 0.5; y += step)
      for (double x = step * (std::fmod(y / step, 2.0) < 1 ? 1 : 1.5); x < w - step * 0.5; x += step)
        lattice.push_back(polygon_contour({{x, y - step * 0.22}, {x + step * 0.22, y}, {x, y + step * 0.22}, {x - step * 0.22, y}}));
    c.fill(lattice, paint::solid(border.with_alpha(0.5f)));
    c.fill(star_contour(w / 2, h / 2, std::min(w, h) * 0.22, std::min(w, h) * 0.09, 5), border);
  } else {
    const rgba fill = col(L, "fill", rgb_hex(0xf4ead0));
    c.fill(std::vector<contour>{card}, vertical(fill.lighter(0.1f), fill.darker(0.08f), 0, h));
    const std::string symbol = str(L, "symbol", "star");
    // The symbol is painted by paint_icon from a small look built here, so any icon shape works as
    // a card's symbol. The colours are passed on as JSON, unparsed.
    json icon = {{"style", "icon"}, {"shape", symbol}, {"fill", L.value("symbol_fill", json("#8e1a1f"))},
                 {"border", L.value("border", json("#d4a93c"))}};
    const double s = std::min(w, h) * 0.6;
    const double ox = (w - s) / 2, oy = (h - s) / 2;
    // The centre symbol is an icon in a box of its own: shift the canvas to that box.
    const double sc = c.scale();
    double ax, ay, aw, ah;
    c.local_area(ax, ay, aw, ah);
    // Moving the visible area by minus the offset puts the icon's origin at (ox, oy) of the card.
    // For a card of 100 by 140, s is 60 and the origin lands at (20, 40).
    c.set_transform(sc, ax - ox, ay - oy);
    paint_icon(c, icon, s, s, ctx);
    // Back to the card's own coordinates; the labels and the rim below depend on it.
    c.set_transform(sc, ax, ay);
    const std::string label = str(L, "label");
    if (!label.empty()) {
      const rgba lc = col(L, "label_color", court_red);
      const double size = num(L, "label_size", std::min(w, h) * 0.2);
      // The label stands in two opposite corners, upper left and lower right, both upright.
      paint_text(c, ctx, label, w * 0.08, h * 0.1 + size * 0.4, size, lc, text_align::left);
      paint_text(c, ctx, label, w * 0.92, h * 0.9 - size * 0.4, size, lc, text_align::right);
    }
  }
  if (visible(border)) {
    const double bw = std::max(1.5, std::min(w, h) * 0.03);
    ring(c, card, rounded_rect_contour(bw, bw, w - 2 * bw, h - 2 * bw, std::max(0.0, r - bw), c.scale()),
         vertical(border.lighter(0.25f), border.darker(0.25f), 0, h));
  }
}

// ---- pictures ----

// Whether a figure of the list can reach the part of the picture the canvas covers.
bool may_show(const canvas& c, const json& s, const std::string& type) {
  // Compares the figure's bounds with the canvas's local area, so figures out of view cost no
  // contours. The default sizes here must match those in paint_shapes_list and paint_icon's
  // caller; a smaller one would drop figures that are partly in view.
  double ax, ay, aw, ah;
  c.local_area(ax, ay, aw, ah);
  double x0, y0, x1, y1;
  // Adds the stroke's width and two units more to the bounds, since a border reaches outside the
  // contour.
  const double pad = num(s, "width", 2) + 2;
  if (type == "circle" || type == "ellipse" || type == "star") {
    const double r = num(s, "r", 10), rx = num(s, "rx", r), ry = num(s, "ry", r);
    x0 = num(s, "x", 0) - rx;
    x1 = num(s, "x", 0) + rx;
    y0 = num(s, "y", 0) - ry;
    y1 = num(s, "y", 0) + ry;
  } else if (type == "rect" || type == "icon") {
    x0 = num(s, "x", 0);
    y0 = num(s, "y", 0);
    x1 = x0 + num(s, "w", type == "icon" ? 40 : 10);
    y1 = y0 + num(s, "h", type == "icon" ? 40 : 10);
  } else if (type == "polygon" || type == "line") {
    auto p = s.find("points");
    if (p == s.end() || !p->is_array() || p->empty()) return false;
    // Starts with reversed bounds so that the first valid point sets them. If no point is valid
    // they stay reversed, the test at the end fails and the figure is skipped.
    x0 = y0 = 1e300;
    x1 = y1 = -1e300;
    for (const auto& pt : *p) {
      if (!pt.is_array() || pt.size() < 2 || !pt[0].is_number() || !pt[1].is_number()) continue;
      x0 = std::min(x0, pt[0].get<double>());
      x1 = std::max(x1, pt[0].get<double>());
      y0 = std::min(y0, pt[1].get<double>());
      y1 = std::max(y1, pt[1].get<double>());
    }
  } else {
    return true;  // texts: always
  }
  // Two boxes meet when they overlap on both axes; touching edges count as visible.
  return x1 + pad >= ax && x0 - pad <= ax + aw && y1 + pad >= ay && y0 - pad <= ay + ah;
}

void paint_shapes_list(canvas& c, const json& L, const look_context& ctx) {
  auto it = L.find("shapes");
  if (it == L.end() || !it->is_array()) return;
  // Figures are painted in the order of the array, so later ones lie over earlier ones.
  for (const auto& s : *it) {
    if (!s.is_object()) continue;
    const std::string type = str(s, "type");
    if (!may_show(c, s, type)) continue;
    const rgba fill = col(s, "fill", none);
    const rgba border = col(s, "border", none);
    const double bw = num(s, "width", 2);
    contour shape;
    if (type == "rect") {
      shape = rounded_rect_contour(num(s, "x", 0), num(s, "y", 0), num(s, "w", 10), num(s, "h", 10), num(s, "radius", 0), c.scale());
    } else if (type == "circle" || type == "ellipse") {
      const double rr = num(s, "r", 10);
      shape = ellipse_contour(num(s, "x", 0), num(s, "y", 0), num(s, "rx", rr), num(s, "ry", rr), c.scale());
    } else if (type == "star") {
      const double rr = num(s, "r", 10);
      shape = star_contour(num(s, "x", 0), num(s, "y", 0), rr, num(s, "inner", rr * 0.45), static_cast<int>(num(s, "points", 5)));
    } else if (type == "polygon" || type == "line") {
      // Malformed points are left out one by one, by the same test as in may_show, and the rest
      // still form the figure.
      if (auto p = s.find("points"); p != s.end() && p->is_array())
        for (const auto& pt : *p)
          if (pt.is_array() && pt.size() >= 2 && pt[0].is_number() && pt[1].is_number())
            shape.push_back({pt[0].get<double>(), pt[1].get<double>()});
      // A line is an open stroke and has no inside. It takes the border's colour, or the fill when
      // no border is visible, so either key can colour it.
      if (type == "line") {
        c.stroke(shape, bw, visible(border) ? border : fill, false);
        continue;
      }
    } else if (type == "text") {
      paint_text(c, ctx, str(s, "text"), num(s, "x", 0), num(s, "y", 0), num(s, "size", 20), col(s, "color", pale_gold),
                 parse_align(str(s, "align", "center")), s.value("bold", true));
      continue;
    } else if (type == "icon") {
      const double x = num(s, "x", 0), y = num(s, "y", 0), w = num(s, "w", 40), h = num(s, "h", 40);
      // The entry itself serves as the icon's look, so keys such as shape, level and label work
      // here as they do for a standalone icon.
      json icon = s;
      icon["style"] = "icon";
      double ax, ay, aw, ah;
      c.local_area(ax, ay, aw, ah);
      const double sc = c.scale();
      // The same shift as for a card's symbol: the icon paints from its own (0, 0), and the
      // transform is put back before the next figure.
      c.set_transform(sc, ax - x, ay - y);
      paint_icon(c, icon, w, h, ctx);
      c.set_transform(sc, ax, ay);
      continue;
    } else {
      continue;
    }
    if (visible(fill)) c.fill(shape, fill);
    // The border follows the fill, so the half of the stroke that lies inside the contour is not
    // painted over.
    if (visible(border)) c.stroke(shape, bw, border, true);
  }
}

// A night scene behind the court: stars, a moon, mountains and a castle on a hill.
void paint_scene(canvas& c, double w, double h, int seed, rgba ground) {
  // Everything random below comes from this one source in the order of the code, so a new draw
  // anywhere changes what follows it in existing scenes.
  random_source rs(static_cast<std::uint64_t>(seed) * 104729 + 3);
  std::vector<contour> stars;
  for (int i = 0; i < 90; ++i) {
    const double x = rs.fraction() * w, y = rs.fraction() * h * 0.55, r = 0.6 + rs.fraction() * 1.2;
    stars.push_back(ellipse_contour(x, y, r, r, c.scale()));
  }
  c.fill(stars, paint::solid(rgb_hex(0xf0e0c0, 0.7f)));
  const double mx = w * (0.15 + rs.fraction() * 0.7), my = h * (0.14 + rs.fraction() * 0.12), mr = h * 0.07;
  // A halo of three times the moon's radius that fades to alpha 0 in the same red, so it ends
  // without an edge. The moon's disk is laid over it.
  c.fill(ellipse_contour(mx, my, mr * 3, mr * 3, c.scale()), paint::radial(rgb_hex(0xc83c28, 0.35f), rgb_hex(0xc83c28, 0.0f), {mx, my}, mr * 3));
  c.fill(ellipse_contour(mx, my, mr, mr, c.scale()), paint::radial(rgb_hex(0xffe0b0), rgb_hex(0xe07040), {mx - mr * 0.3, my - mr * 0.3}, mr * 1.4));
  // Two ranges of mountains.
  for (int layer = 0; layer < 2; ++layer) {
    contour m;
    // The outline starts and ends in the bottom corners, so the range fills down to the lower
    // edge.
    m.push_back({0, h});
    const double base = h * (0.62 + layer * 0.12);
    const int peaks = 7 + layer * 3;
    for (int i = 0; i <= peaks * 2; ++i) {
      const double x = w * i / (peaks * 2);
      // Even points are valleys, up to 0.05 of the height above the base, and odd ones peaks, from
      // 0.08 to 0.22. The ranges do not meet, so the ridge keeps its zigzag.
      const double up = (i % 2 == 0) ? rs.fraction() * 0.05 : 0.08 + rs.fraction() * 0.14;
      m.push_back({x, base - h * up});
    }
    m.push_back({w, h});
    // The far range is lighter than the ground and the near one darker, which gives depth; the
    // near one is drawn second and overlaps the far one.
    const rgba mc = layer == 0 ? ground.lighter(0.08f) : ground.darker(0.35f);
    c.fill(std::vector<contour>{m}, vertical(mc, mc.darker(0.4f), base - h * 0.2, h));
  }
  // The castle on its hill: a curtain wall with battlements, a keep and two towers with spires.
  const double cx = w * (0.3 + rs.fraction() * 0.4), base = h * 0.86, s = h * (0.14 + rs.fraction() * 0.08);
  const rgba sil = rgb_hex(0x080404);
  std::vector<contour> castle;
  castle.push_back(ellipse_contour(cx, base + s * 0.9, s * 3.2, s * 1.0, c.scale()));
  castle.push_back(rect_contour(cx - s * 0.9, base - s * 0.9, s * 1.8, s * 1.0));
  const int merlons = 9;
  // Nine merlons and eight gaps of equal width make 17 parts of the wall.
  const double mw = s * 1.8 / (2 * merlons - 1);
  for (int i = 0; i < merlons; ++i) castle.push_back(rect_contour(cx - s * 0.9 + i * 2 * mw, base - s * 0.9 - mw, mw, mw + 0.5));
  castle.push_back(rect_contour(cx - s * 0.25, base - s * 1.8, s * 0.5, s * 1.0));
  castle.push_back(polygon_contour({{cx - s * 0.32, base - s * 1.8}, {cx, base - s * 2.6}, {cx + s * 0.32, base - s * 1.8}}));
  for (double k : {-1.0, 1.0}) {
    const double tx = cx + k * s * 0.85;
    castle.push_back(rect_contour(tx - s * 0.16, base - s * 1.35, s * 0.32, s * 1.4));
    castle.push_back(polygon_contour({{tx - s * 0.22, base - s * 1.35}, {tx, base - s * 1.95}, {tx + s * 0.22, base - s * 1.35}}));
  }
  c.fill(castle, paint::solid(sil));
  // Lit windows: rows in the wall, one up each tower and two in the keep.
  std::vector<contour> windows;
  // Twelve places in the wall, six in each of two rows, are lit with a chance of 55 per cent each.
  // A number is drawn for each place, lit or not.
  const double ww = s * 0.07, wh = s * 0.11;
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 6; ++col)
      if (rs.fraction() < 0.55)
        windows.push_back(rect_contour(cx - s * 0.6 + col * s * 0.24 - ww / 2, base - s * (0.62 - row * 0.28), ww, wh));
  for (double k : {-1.0, 1.0}) windows.push_back(rect_contour(cx + k * s * 0.85 - ww / 2, base - s * 1.15, ww, wh));
  windows.push_back(rect_contour(cx - ww * 1.5, base - s * 1.55, ww, wh));
  windows.push_back(rect_contour(cx + ww * 0.5, base - s * 1.55, ww, wh));
  c.fill(windows, paint::solid(rgb_hex(0xff6a28)));
  // The gate: an arch with a glow behind it.
  contour gate;
  for (int i = 0; i <= 12; ++i) {
    const double a = std::numbers::pi + std::numbers::pi * i / 12;
    gate.push_back({cx + std::cos(a) * s * 0.12, base - s * 0.3 + std::sin(a) * s * 0.12});
  }
  gate.push_back({cx + s * 0.12, base + 0.5});
  gate.push_back({cx - s * 0.12, base + 0.5});
  c.fill(gate, paint::linear(rgb_hex(0x8a2a10), rgb_hex(0x2a0804), {cx, base - s * 0.42}, {cx, base}));
}

// Paints from back to front: background, seeded scene, shapes, titles, border and label. The
// shapes belong under the titles, which is why this painter draws them itself.
void paint_picture(canvas& c, const json& L, double w, double h, const look_context& ctx) {
  const rgba fill = col(L, "fill", none);
  const contour all = rect_contour(0, 0, w, h);
  if (auto g = L.find("gradient"); g != L.end() && g->is_array() && g->size() >= 2) {
    c.fill(std::vector<contour>{all}, vertical(parse_color((*g)[0], fill), parse_color((*g)[1], fill), 0, h));
  } else if (visible(fill)) {
    c.fill(all, fill);
  }
  // The scene appears when the look has a numeric seed. It takes its ground colour from the fill,
  // or the night colour when a gradient stands alone.
  if (L.contains("seed") && L["seed"].is_number()) paint_scene(c, w, h, static_cast<int>(num(L, "seed", 1)), visible(fill) ? fill : night);
  paint_shapes_list(c, L, ctx);
  const std::string text = str(L, "text"), subtitle = str(L, "subtitle");
  const rgba shadow = col(L, "shadow", none);
  auto titled = [&](const std::string& t, double y, double size, rgba color) {
    if (t.empty()) return;
    const double off = std::max(2.0, size / 24);
    if (visible(shadow)) {
      // Three copies, to the lower right, lower left and upper right, make a soft outline around
      // the letters. They share the size and width limit of the text above them, so they shrink
      // with it.
      for (auto [dx, dy] : {std::pair{off, off}, {-off * 0.5, off}, {off, -off * 0.5}})
        paint_text(c, ctx, t, w / 2 + dx, y + dy, size, shadow, text_align::center, true, 0, w * 0.96);
    }
    paint_text(c, ctx, t, w / 2, y, size, color, text_align::center, true, 0, w * 0.96);
  };
  if (!text.empty()) {
    const double size = num(L, "text_size", h * 0.3);
    // A title on its own is centred; with a subtitle it moves up to 40 per cent of the height, and
    // the subtitle goes to 78 per cent.
    titled(text, subtitle.empty() ? h / 2 : h * 0.4, size, col(L, "text_color", gold));
  }
  if (!subtitle.empty()) {
    const double size = num(L, "subtitle_size", h * 0.12);
    titled(subtitle, text.empty() ? h / 2 : h * 0.78, size, col(L, "subtitle_color", pale_gold));
  }
  const rgba border = col(L, "border", none);
  if (visible(border)) {
    const double bw = num(L, "border_width", 3);
    ring(c, all, rect_contour(bw, bw, w - 2 * bw, h - 2 * bw), paint::solid(border));
  }
  const std::string label = str(L, "label");
  if (!label.empty())
    label_with_shadow(c, ctx, label, w / 2, h / 2, num(L, "label_size", h * 0.1), col(L, "label_color", pale_gold), w * 0.9);
}

// ---- the world map ----

// A lattice of random values for the terrain, made once per seed.
const std::vector<float>& lattice(int seed) {
  // The lock covers both lookup and creation, so two threads asking for a new seed build it once.
  // The returned reference outlives the lock: a std::map does not move its elements on insertion,
  // nothing is erased, and a finished table is not written again.
  static std::mutex m;
  static std::map<int, std::vector<float>> tables;
  std::lock_guard<std::mutex> lock(m);
  auto it = tables.find(seed);
  if (it != tables.end()) return it->second;
  random_source rs(static_cast<std::uint64_t>(seed) * 2654435761ULL + 11);
  // 256 by 256 values, a power of two in each direction, so that value_noise can wrap indexes with
  // a bit mask.
  std::vector<float> t(256 * 256);
  for (auto& v : t) v = static_cast<float>(rs.fraction());
  return tables.emplace(seed, std::move(t)).first->second;
}

// Smooth noise over one lattice table. It holds a reference, so the table has to outlive it, which
// the static map behind lattice() ensures.
struct value_noise {
  const std::vector<float>& t;
  double at(double x, double y) const {
    const double fx = std::floor(x), fy = std::floor(y);
    // The mask wraps the cell into 0 to 255 for negative positions too: -1 becomes 255. The
    // pattern thus repeats every 256 units without a seam.
    const int ix = static_cast<int>(static_cast<long long>(fx) & 255), iy = static_cast<int>(static_cast<long long>(fy) & 255);
    const int jx = (ix + 1) & 255, jy = (iy + 1) & 255;
    double u = x - fx, v = y - fy;
    // Eases the fraction so that the slope is 0 at lattice points: 0.25 becomes about 0.156 and
    // 0.5 stays. Plain linear weights would show the cells as creases in the relief.
    u = u * u * (3 - 2 * u);
    v = v * v * (3 - 2 * v);
    const double a = t[iy * 256 + ix], b = t[iy * 256 + jx], c = t[jy * 256 + ix], d = t[jy * 256 + jx];
    // Blends along x in the upper and the lower row, then between the two rows along y.
    return (a + (b - a) * u) + ((c + (d - c) * u) - (a + (b - a) * u)) * v;
  }
  // Adds octaves of noise, each about twice as fine and half as strong, and divides by the sum of
  // weights, so the result stays within the range of the table. For 3 octaves the weights add up
  // to 0.875. At least one octave is required, or this divides zero by zero.
  double fbm(double x, double y, int octaves) const {
    double sum = 0, amp = 0.5, norm = 0;
    for (int o = 0; o < octaves; ++o) {
      // The shift differs per octave, and the factor is 2.03 instead of 2, so the lattice points
      // of the octaves do not fall on one another.
      sum += at(x + o * 37.1, y + o * 91.7) * amp;
      norm += amp;
      x *= 2.03;
      y *= 2.03;
      amp *= 0.5;
    }
    return sum / norm;
  }
};

rgba land_colour(double t) {
  static const rgba stops[] = {rgb_hex(0x5a3420), rgb_hex(0x4a2e1e), rgb_hex(0x3a2a22), rgb_hex(0x2e2628),
                               rgb_hex(0x4c4446), rgb_hex(0x6a6062)};
  t = std::clamp(t, 0.0, 1.0) * 5;
  // Six stops make five intervals. Capping the index at 4 lets t = 1 use the last interval with
  // full weight instead of reading past the array; t = 0.5 becomes 2.5, halfway between stops 2
  // and 3.
  const int i = std::min(4, static_cast<int>(t));
  return stops[i].mix(stops[i + 1], static_cast<float>(t - i));
}

void paint_map(canvas& c, const json& L, double w, double h) {
  const int seed = static_cast<int>(num(L, "seed", 1));
  // A scale of zero or below counts as 1, since k is a divisor below.
  const double k = num(L, "scale", 1) > 0 ? num(L, "scale", 1) : 1;  // local units per world unit
  const value_noise noise{lattice(seed)};
  const value_noise ridge{lattice(seed + 1000)};
  const double sea_level = num(L, "sea_level", 0.4);
  const rgba sea_deep = col(L, "sea", rgb_hex(0x0a0f1c));
  const rgba sea_shallow = sea_deep.lighter(0.12f).mix(rgb_hex(0x283c58), 0.6f);
  const double period = 1100;  // world units of the largest features
  // World units covered by one pixel: 1 at canvas scale 2 with a map scale of 0.5. It decides both
  // the detail of the noise and the width of the grid lines.
  const double px_world = 1 / (c.scale() * k);
  // Leaves out octaves finer than about three pixels, which would cost time and show as speckle.
  // With 10 world units per pixel, log2(36.7) is 5.2, giving 6 octaves; with 100 it gives 2, and a
  // close view stops at 7.
  const int octaves = std::clamp(static_cast<int>(std::floor(std::log2(period / (3 * px_world)))) + 1, 1, 7);
  const int ridge_oct = std::clamp(octaves - 3, 1, 3);
  // Heights on a grid every two pixels; the pixels between interpolate.
  const int step = 2;
  // Room for one node before the first pixel and spare ones after the last, so the slope below can
  // look half a cell beyond the edge. A canvas 100 pixels wide gets 53 columns.
  const int gw = c.width() / step + 3, gh = c.height() / step + 3;
  double ax, ay, aw, ah;
  c.local_area(ax, ay, aw, ah);
  std::vector<float> hgrid(static_cast<std::size_t>(gw) * gh), rgrid(hgrid.size());
  for (int gy = 0; gy < gh; ++gy)
    for (int gx = 0; gx < gw; ++gx) {
      // Node 1 lies on the canvas's edge and node 0 one step outside it; the + 1 in the pixel loop
      // must match this offset.
      const double lx = ax + (gx - 1) * step / c.scale(), ly = ay + (gy - 1) * step / c.scale();
      const double wx = lx / k, wy = ly / k;
      hgrid[gy * gw + gx] = static_cast<float>(noise.fbm(wx / period, wy / period, octaves));
      rgrid[gy * gw + gx] = static_cast<float>(ridge.fbm(wx / 700, wy / 700, ridge_oct));
    }
  auto sample = [&](const std::vector<float>& g, double gx, double gy) {
    // Stopping just short of the last node keeps x0 + 1 within the grid: with 53 columns the limit
    // is 51.999, so the highest column read is 52.
    gx = std::clamp(gx, 0.0, gw - 1.001);
    gy = std::clamp(gy, 0.0, gh - 1.001);
    const int x0 = static_cast<int>(gx), y0 = static_cast<int>(gy);
    const double u = gx - x0, v = gy - y0;
    const double a = g[y0 * gw + x0], b = g[y0 * gw + x0 + 1], cc = g[(y0 + 1) * gw + x0], d = g[(y0 + 1) * gw + x0 + 1];
    return (a + (b - a) * u) * (1 - v) + (cc + (d - cc) * u) * v;
  };
  const double grid_world = 1000;
  const rgba lava = rgb_hex(0xd8501c);
  const rgba grid_line = gold.with_alpha(0.07f);
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < c.width(); ++x) {
      // Maps the pixel's centre to grid units: pixel 0 gives 1.25.
      const double gx = (x + 0.5) / step + 1, gy = (y + 0.5) / step + 1;
      const double hv = sample(hgrid, gx, gy);
      rgba out;
      if (hv < sea_level) {
        // The depth as a share of the sea level. Multiplied by 3.5 it reaches the deepest colour
        // early, at heights below about 0.286 when the level is 0.4.
        const double depth = (sea_level - hv) / sea_level;
        out = sea_shallow.mix(sea_deep, static_cast<float>(std::clamp(depth * 3.5, 0.0, 1.0)));
      } else if (hv < sea_level + 0.01) {
        // A narrow band of height just above the water makes the shoreline.
        out = rgb_hex(0x7a5a34);
      } else {
        const double t = (hv - sea_level) / (1 - sea_level);
        // Stretches the scale, so the last colour is reached at t = 0.625 and not only at the
        // highest heights the noise could give.
        out = land_colour(t * 1.6);
        // Light from the upper left.
        const double dx = sample(hgrid, gx + 0.5, gy) - sample(hgrid, gx - 0.5, gy);
        const double dy = sample(hgrid, gx, gy + 0.5) - sample(hgrid, gx, gy - 0.5);
        // The height difference across one cell is divided by the pixel's world size, so shading
        // depends on the slope of the land and not on the zoom; the lower limit of 0.25 keeps
        // close views from being overdone. The clamp bounds the shading at 0.45, and lightening
        // uses half of it.
        const double relief = std::clamp(-(dx + dy) * 90 * step / std::max(px_world, 0.25) * 0.02, -0.45, 0.45);
        out = relief > 0 ? out.lighter(static_cast<float>(relief * 0.5)) : out.darker(static_cast<float>(-relief));
        // Rivers of fire.
        const double rv = 1 - std::abs(2 * sample(rgrid, gx, gy) - 1);
        // rv is 1 where the ridge noise equals 0.5 and falls off on both sides, so the threshold
        // picks thin winding lines: noise within 0.0225 of 0.5. The limit on t keeps them away
        // from the shore.
        if (rv > 0.955 && t > 0.04) {
          // Rises from 0 at the river's edge to 1 at rv = 0.99, so the lava fades into the ground
          // at its banks.
          const double glow = std::clamp((rv - 0.955) / 0.035, 0.0, 1.0);
          out = out.mix(lava, static_cast<float>(glow * 0.85));
        }
      }
      out.a = 1;
      c.blend_pixel(x, y, out, 1);
      const double wx = ((x + 0.5) / c.scale() + ax) / k, wy = ((y + 0.5) / c.scale() + ay) / k;
      // For positions from zero up, the remainder is smaller than one pixel's world size once in
      // every 1000 units, which gives grid lines about one pixel wide at any zoom.
      if (std::fmod(wx, grid_world) < px_world || std::fmod(wy, grid_world) < px_world) c.blend_pixel(x, y, grid_line, 1);
    }
  }
  // The gold edge of the map.
  const double bw = num(L, "border_width", 3);
  ring(c, rect_contour(0, 0, w, h), rect_contour(bw, bw, w - 2 * bw, h - 2 * bw), paint::solid(col(L, "border", rgb_hex(0x8a6420))));
}

}  // namespace

json look_for_frame(const json& look, int frame) {
  if (!look.is_object()) return look;
  // Changes go into a copy while the loop walks over the original, so adding keys does not disturb
  // the iteration.
  json out = look;
  // Frames count from 1, and anything lower counts as the first.
  const std::size_t idx = static_cast<std::size_t>(std::max(1, frame) - 1);
  for (const auto& [key, val] : look.items()) {
    // "frames_look" is left for later, as its entries are whole sets of keys and not values for a
    // key called "look".
    if (key.rfind("frames_", 0) != 0 || !val.is_array() || key == "frames_look") continue;
    // Removes the prefix to get the key: with "frames_label" holding two names, frame 2 sets
    // "label" to the second. When the list is shorter than the frame number, the plain value
    // stays.
    if (idx < val.size()) out[key.substr(7)] = val[idx];
  }
  // Applied last, so a key in the frame's patch wins over the single lists. By the rules of a
  // merge patch, a null in it removes the key.
  if (auto it = look.find("frames_look"); it != look.end() && it->is_array() && idx < it->size() && (*it)[idx].is_object())
    out.merge_patch((*it)[idx]);
  return out;
}

// Asks for the prefix alone and does not compare the entries, so a list that repeats one value
// still counts as varying.
bool look_varies_by_frame(const json& look) {
  if (!look.is_object()) return false;
  for (const auto& [key, val] : look.items())
    if (key.rfind("frames_", 0) == 0) return true;
  return false;
}

bool look_draws_nothing(const json& look) {
  // A look that is not an object is painted as a grey box by paint_look, so it does draw
  // something.
  if (!look.is_object()) return false;
  const std::string style = str(look, "style");
  // Covers are the one style judged here; every other style is taken to draw something, whatever
  // its colours.
  if (style != "cover") return false;
  return !visible(col(look, "fill", none)) || num(look, "alpha", 1) <= 0;
}

// Tests which keys are present and not what they hold, so an empty label or a shapes list without
// texts also answers true.
bool look_has_text(const json& look) {
  if (!look.is_object()) return false;
  for (const char* k : {"label", "text", "subtitle", "rows", "shapes", "frames_label", "frames_look"})
    if (look.contains(k)) return true;
  return false;
}

void paint_look(canvas& c, const json& L, double w, double h, const look_context& ctx) {
  // An empty box is left alone; the painters divide by and scale from these sizes without checking
  // them again.
  if (w <= 0 || h <= 0) return;
  // The painters expect an object, so anything else ends here as a plain grey box.
  if (!L.is_object()) {
    c.fill(rect_contour(0, 0, w, h), rgb_hex(0x808080));
    return;
  }
  const std::string style = str(L, "style");
  if (style == "cover") {
    const rgba fill = col(L, "fill", none);
    if (visible(fill)) c.fill(rect_contour(0, 0, w, h), fill);
  } else if (style == "panel") {
    paint_panel(c, L, w, h, ctx);
  } else if (style == "frame") {
    paint_frame(c, L, w, h, ctx);
  } else if (style == "button") {
    paint_button(c, L, w, h, ctx);
  } else if (style == "icon") {
    paint_icon(c, L, w, h, ctx);
  } else if (style == "flag") {
    paint_flag(c, L, w, h, ctx);
  } else if (style == "portrait") {
    paint_portrait(c, L, w, h, ctx);
  } else if (style == "card") {
    paint_card(c, L, w, h, ctx);
  } else if (style == "picture") {
    paint_picture(c, L, w, h, ctx);
  } else if (style == "map") {
    paint_map(c, L, w, h);
  } else {
    // An unknown or missing style gives a flat box in the look's fill, or grey, so the place stays
    // visible with its label.
    c.fill(rect_contour(0, 0, w, h), col(L, "fill", rgb_hex(0x808080)));
    const std::string label = str(L, "label");
    if (!label.empty())
      paint_text(c, ctx, label, w / 2, h / 2, num(L, "label_size", std::clamp(h * 0.4, 10.0, 28.0)),
                 col(L, "label_color", pale_gold), text_align::center, true, 0, w - 4);
  }
  // Pictures are excluded because paint_picture has already drawn the list beneath its titles; a
  // second pass would cover them.
  if (style != "picture") paint_shapes_list(c, L, ctx);  // figures drawn over any look
  const double alpha = num(L, "alpha", 1);
  // Applied once to the finished painting, so overlapping parts fade together. Fading each part
  // while drawing would let lower layers show through upper ones.
  if (alpha < 1) c.multiply_alpha(static_cast<float>(std::max(0.0, alpha)));
}

void paint_text(canvas& c, const look_context& ctx, const std::string& text, double x, double y, double size,
                rgba color, text_align align, bool bold, double box_width, double max_width) {
  // Without a font library text is silently left out and the rest of the look is still painted.
  if (!ctx.fonts || text.empty() || size <= 0) return;
  text_style st;
  st.family = "Arial";
  st.lang = ctx.lang;
  st.bold = bold;
  // Fonts work in whole pixels, so the local size is scaled and rounded here, with 1 as the least.
  st.pixel_size = std::max(1, static_cast<int>(std::lround(size * c.scale())));
  // Shrinks text that is too wide in proportion: 120 pixels at size 20 into 90 gives size 15. The
  // size does not go below 6, so very long text can still pass the limit. A max_width of zero or
  // less means no limit.
  if (max_width > 0) {
    const int wpx = ctx.fonts->measure(text, st);
    const double avail = max_width * c.scale();
    if (wpx > avail && wpx > 0)
      st.pixel_size = std::max(6, static_cast<int>(std::floor(st.pixel_size * avail / wpx)));
  }
  // A wrap width of 0 breaks lines just where the text has line breaks.
  const text_block b = ctx.fonts->render(text, st, 0, box_width * c.scale(), align);
  if (b.empty()) return;
  const vec2 p = c.to_pixels({x, y});
  double ox = p.x;
  // Without a box, render aligns the lines within the widest one, and the block is then moved so
  // that x is its centre or right end. With a box, x is the box's left edge and render has already
  // aligned the lines within it.
  if (box_width <= 0) {
    if (align == text_align::center) ox -= b.widest_line / 2.0;
    else if (align == text_align::right) ox -= b.widest_line;
  }
  // Centre the lines on y: the middle of a capital sits about 0.36 em above the baseline.
  const double block_mid = (b.line_count - 1) * b.line_height / 2.0 + b.baseline - 0.36 * st.pixel_size;
  // For one line with its baseline at 18 and size 20, the middle is 18 - 7.2 = 10.8 below the
  // origin; a second line of height 24 adds 12.
  const double oy = p.y - block_mid;
  // The origin is rounded to whole pixels before the mask's own offset is added, so the mask is
  // not resampled and the letters stay sharp.
  c.blend_mask(b.alpha.data(), b.width, b.height, b.width, static_cast<int>(std::lround(ox)) + b.left,
               static_cast<int>(std::lround(oy)) + b.top, color);
}

// ---- shapes of the display tree ----

void paint_shape(canvas& c, const std::vector<shape::command>& commands) {
  // Replays the commands with a pen that keeps its position between them. Points go to the current
  // run for strokes and, while a fill is open, also to the fill's path.
  double line_w = -1;  // no line style yet: lines are not drawn
  rgba line_col;
  bool filling = false;
  rgba fill_col;
  // One contour for the fill's start and another for each move_to inside it, filled together when
  // the fill closes.
  std::vector<contour> fill_path;
  contour current;     // the pen's current run of segments
  vec2 pen;
  struct pending_line {
    contour pts;
    double w;
    rgba col;
  };
  std::vector<pending_line> lines;  // strokes drawn while a fill is open wait for it
  auto flush_run = [&]() {
    // A run needs two points and a line style to be drawn. It is cleared either way, so the caller
    // has to put the pen back as the first point of the next run.
    if (current.size() >= 2 && line_w >= 0) {
      // The width and colour are stored with the points, because the style may change before the
      // waiting line is drawn.
      pending_line pl{current, line_w, line_col};
      if (filling) lines.push_back(std::move(pl));
      else c.stroke(pl.pts, pl.w <= 0 ? 1 : pl.w, pl.col, false, pl.w <= 0);
    }
    current.clear();
  };
  auto close_fill = [&]() {
    // Must run while filling is still set, so that the last run joins the waiting lines. Stroked
    // at once, it would be covered by the fill below.
    flush_run();
    // A last contour with fewer than three points encloses nothing, as when a fill is begun and
    // closed without a line.
    if (!fill_path.empty() && fill_path.back().size() < 3) fill_path.pop_back();
    if (!fill_path.empty()) c.fill(fill_path, paint::solid(fill_col));
    fill_path.clear();
    // Strokes come after the fill, in the order they were made. A thickness of 0 is passed as
    // width 1 with the last flag set, apart from ordinary widths.
    for (const auto& pl : lines) c.stroke(pl.pts, pl.w <= 0 ? 1 : pl.w, pl.col, false, pl.w <= 0);
    lines.clear();
    filling = false;
  };
  for (const auto& cmd : commands) {
    switch (cmd.op) {
      case shape::command::line_style:
        // Draws what came before in the old style; the new style then starts a run at the pen's
        // position.
        flush_run();
        line_w = cmd.thickness;
        line_col = rgb_hex(cmd.color, static_cast<float>(std::clamp(cmd.alpha, 0.0, 1.0)));
        current.push_back(pen);
        break;
      case shape::command::move_to:
        flush_run();
        pen = {cmd.x, cmd.y};
        current.push_back(pen);
        if (filling) fill_path.push_back({pen});
        break;
      case shape::command::line_to:
        // Applies when line_to comes before any command that starts a run; the line then begins at
        // the pen's initial position.
        if (current.empty()) current.push_back(pen);
        pen = {cmd.x, cmd.y};
        current.push_back(pen);
        if (filling) {
          if (fill_path.empty()) fill_path.push_back({});
          fill_path.back().push_back(pen);
        }
        break;
      case shape::command::begin_fill:
        // A fill begun inside another closes the first one, so its area and lines are painted
        // below the new one.
        if (filling) close_fill();
        flush_run();
        filling = true;
        fill_col = rgb_hex(cmd.color, static_cast<float>(std::clamp(cmd.alpha, 0.0, 1.0)));
        fill_path.push_back({pen});
        current.push_back(pen);
        break;
      case shape::command::end_fill:
        if (filling) close_fill();
        current.clear();
        current.push_back(pen);
        break;
      case shape::command::fill_rect: {
        // Rectangles are painted at once and leave the pen and any open fill alone, so they lie
        // beneath a fill that closes after them.
        const contour r = rect_contour(cmd.x, cmd.y, cmd.w, cmd.h);
        if (cmd.alpha > 0) c.fill(r, rgb_hex(cmd.color, static_cast<float>(std::clamp(cmd.alpha, 0.0, 1.0))));
        if (line_w >= 0) c.stroke(r, line_w <= 0 ? 1 : line_w, line_col, true, line_w <= 0);
        break;
      }
    }
  }
  // A list that ends without end_fill still has its fill and lines painted; otherwise the last
  // open run is stroked.
  if (filling) close_fill();
  else flush_run();
}

}  // namespace platform::sdl
