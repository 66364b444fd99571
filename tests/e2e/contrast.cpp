#include "e2e/contrast.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>

#include "e2e/game_driver.hpp"
#include "platform/display.hpp"
#include "platform/sdl/fonts.hpp"
#include "platform/sdl/offscreen.hpp"
#include "platform/sdl/scene_renderer.hpp"

namespace contrast {

namespace {

constexpr int screen_w = 800, screen_h = 480;
// Ink: mask pixels of at least half coverage.
constexpr int ink_coverage = 128;
// A pixel is the text's colour blended over what lay under it within this much in each channel (rounding).
constexpr int composite_slack = 6;
// The two draws agree within this much: nothing of the text shows there.
constexpr int same_pixel_slack = 3;
// Where what a text does to a pixel shows at less than a tenth of its strength, something
// above hides it.
constexpr int hidden_share = 10;
// A text with less of its ink seen than this is not judged.
constexpr double seen_share = 0.25;
// The share of the ink allowed below the text's ratio.
constexpr double low_share = 0.1;
// A picture above a text that covers this share of the screen or more is a veil over the
// whole screen (a menu, a notice, a story scene laid over it): what it veils is not in use.
constexpr double wide_veil = 0.25;

double channel(std::uint32_t c) {
  const double v = (c & 0xFF) / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

int red(std::uint32_t c) { return (c >> 16) & 0xFF; }
int green(std::uint32_t c) { return (c >> 8) & 0xFF; }
int blue(std::uint32_t c) { return c & 0xFF; }

int distance(std::uint32_t a, std::uint32_t b) {
  return std::max({std::abs(red(a) - red(b)), std::abs(green(a) - green(b)), std::abs(blue(a) - blue(b))});
}

std::uint32_t rgb(double r, double g, double b) {
  auto c = [](double v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
  return (c(r) << 16) | (c(g) << 8) | c(b);
}

std::string path_of(const platform::display_object& n) {
  std::string p = n.name();
  for (const platform::display_object* at = n.parent(); at; at = at->parent()) p = at->name() + "/" + p;
  return p;
}

std::string hex(std::uint32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%06x", c & 0xFFFFFFu);
  return buf;
}

struct ink_pixel {
  double ratio;
  std::uint32_t ink, under;
};

}  // namespace

double luminance(std::uint32_t c) {
  return 0.2126 * channel(c >> 16) + 0.7152 * channel(c >> 8) + 0.0722 * channel(c);
}

double ratio(std::uint32_t a, std::uint32_t b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

meter::meter(platform::sdl::font_library& fonts)
    : view_(std::make_unique<platform::sdl::offscreen_view>(screen_w, screen_h, &fonts)) {}

meter::~meter() = default;

// Pictures that mark a choice as not open to the player: what they veil is an inactive
// control and is not judged.
const std::set<std::string>& inactive_covers() {
  // A formation the player may not take; a deployment place already taken (greyed).
  static const std::set<std::string> covers = {"format_board_dark_cover_pic0", "battle_cover_pic1"};
  return covers;
}

std::vector<faint_text> meter::measure(platform::runtime& rt) {
  std::vector<faint_text> out;
  judged_ = 0;
  auto& scene = view_->scene();
  platform::sdl::draw_record drawn;
  scene.record_texts(&drawn);
  view_->render(rt);
  scene.record_texts(nullptr);
  const std::vector<std::uint32_t> with = view_->pixels();
  scene.set_texts_drawn(false);
  view_->render(rt);
  scene.set_texts_drawn(true);
  const std::vector<std::uint32_t> without = view_->pixels();

  // Whether a picture drawn after the text (above it) over the point veils the screen.
  auto veils_screen_above = [&](int order, double x, double y) {
    for (const auto& p : drawn.pictures) {
      if (p.order < order || x < p.x0 || x > p.x1 || y < p.y0 || y > p.y1) continue;
      if ((p.x1 - p.x0) * (p.y1 - p.y0) >= wide_veil * screen_w * screen_h) return true;
    }
    return false;
  };
  // Whether a picture drawn after the text over the point marks an inactive choice.
  auto inactive_above = [&](int order, double x, double y) {
    for (const auto& p : drawn.pictures) {
      if (p.order < order || x < p.x0 || x > p.x1 || y < p.y0 || y > p.y1) continue;
      const auto* c = dynamic_cast<const platform::clip*>(p.node);
      if (c && inactive_covers().count(c->asset())) return true;
    }
    return false;
  };

  // Whether a picture drawn after the text over part of it covers a quarter of the screen or more.
  auto wide_above = [&](const platform::sdl::drawn_text& d) {
    for (const auto& p : drawn.pictures)
      if (p.order > d.order && p.x0 < d.x1 && p.x1 > d.x0 && p.y0 < d.y1 && p.y1 > d.y0 &&
          (p.x1 - p.x0) * (p.y1 - p.y0) >= wide_veil * screen_w * screen_h)
        return true;
    return false;
  };

  // Whether an opaque picture drawn after a text covers its pixel (x, y), where a text drawn later
  // still over that picture (a notice's own line) makes the two draws differ: just before the first
  // later text over the point after which no picture covers it, the screen held there what the draw
  // without texts holds, so nothing of the text beneath shows.
  auto covered_under_later_text = [&](int order, int x, int y, std::uint32_t w0) {
    const platform::sdl::drawn_text* first = nullptr;
    for (const auto& t : drawn.texts) {
      if (t.order <= order || (first && t.order >= first->order) || t.under.empty()) continue;
      if (x < t.under_x0 || y < t.under_y0 || x >= t.under_x0 + t.under_w || y >= t.under_y0 + t.under_h) continue;
      const bool painted_over = std::any_of(drawn.pictures.begin(), drawn.pictures.end(), [&](const auto& p) {
        return p.order > t.order && x >= p.x0 && x < p.x1 && y >= p.y0 && y < p.y1;
      });
      if (!painted_over) first = &t;
    }
    if (!first) return false;
    const std::uint32_t before =
        first->under[static_cast<std::size_t>(y - first->under_y0) * first->under_w + (x - first->under_x0)];
    return distance(before, w0) <= same_pixel_slack;
  };

  std::vector<ink_pixel> ink;
  for (const auto& d : drawn.texts) {
    if (!d.field || d.src_w <= 0 || d.src_h <= 0 || d.coverage.empty()) continue;
    const std::uint32_t own = d.field->format().color & 0xFFFFFFu;
    const double kx = (d.x1 - d.x0) / d.src_w, ky = (d.y1 - d.y0) / d.src_h;
    int core = 0, veiled = 0, hidden = 0;
    double sum_x = 0, sum_y = 0;
    ink.clear();
    for (int v = d.src_y; v < d.src_y + d.src_h; ++v)
      for (int u = d.src_x; u < d.src_x + d.src_w; ++u) {
        const int c = d.coverage[static_cast<std::size_t>(v) * d.mask_w + u];
        if (c < ink_coverage) continue;
        ++core;
        // Where the middle of the mask's pixel lands on the stage.
        const double fu = d.flip_x ? d.src_w - (u - d.src_x) - 0.5 : u - d.src_x + 0.5;
        const double fv = d.flip_y ? d.src_h - (v - d.src_y) - 0.5 : v - d.src_y + 0.5;
        const int x = static_cast<int>(std::floor(d.x0 + fu * kx)), y = static_cast<int>(std::floor(d.y0 + fv * ky));
        if (x < 0 || y < 0 || x >= screen_w || y >= screen_h) continue;
        if (d.clipped && (x < d.clip_x0 || y < d.clip_y0 || x >= d.clip_x1 || y >= d.clip_y1)) continue;
        const std::size_t at = static_cast<std::size_t>(y) * screen_w + x;
        const std::uint32_t w1 = with[at], w0 = without[at];
        // What lay under the text when it was drawn (other texts beneath it included).
        std::uint32_t beneath = w0;
        if (x >= d.under_x0 && y >= d.under_y0 && x < d.under_x0 + d.under_w && y < d.under_y0 + d.under_h)
          beneath = d.under[static_cast<std::size_t>(y - d.under_y0) * d.under_w + (x - d.under_x0)];
        // The draw blended the ink's colour over what lay under it by its coverage and opacity:
        // take that colour back out, then show it at the text's opacity.
        const double a = c / 255.0 * d.alpha;
        auto seen_over = [&](std::uint32_t under) {
          auto unblend = [&](int c1, int c0) { return (c1 - (1 - a) * c0) / a; };
          const double r = unblend(red(w1), red(under)), g = unblend(green(w1), green(under)),
                       b = unblend(blue(w1), blue(under));
          const std::uint32_t drawn_ink = rgb(r, g, b);
          const std::uint32_t seen = rgb(d.alpha * r + (1 - d.alpha) * red(under),
                                         d.alpha * g + (1 - d.alpha) * green(under),
                                         d.alpha * b + (1 - d.alpha) * blue(under));
          return std::pair{drawn_ink, seen};
        };
        // Drawn on top, the pixel is the text's colour blended over what lay under it.
        const std::uint32_t composite = rgb(a * red(own) + (1 - a) * red(beneath),
                                            a * green(own) + (1 - a) * green(beneath),
                                            a * blue(own) + (1 - a) * blue(beneath));
        if (distance(w1, composite) <= composite_slack) {
          // Nothing drawn above the text changed it: judged against what lay under it.
          const std::uint32_t seen = rgb(d.alpha * red(own) + (1 - d.alpha) * red(beneath),
                                         d.alpha * green(own) + (1 - d.alpha) * green(beneath),
                                         d.alpha * blue(own) + (1 - d.alpha) * blue(beneath));
          ink.push_back({ratio(seen, beneath), seen, beneath});
        } else {
          // Covered: not seen. The soft edge of an opaque picture over it (a control's outline
          // crossing the text) lets less than a tenth of what the text does to the pixel through.
          if (distance(w1, w0) <= same_pixel_slack || distance(w1, w0) * hidden_share < distance(composite, beneath) ||
              covered_under_later_text(d.order, x, y, w0)) {
            ++hidden;
            continue;
          }
          // Seen through a veil drawn above it, which dims what lies under it alike.
          const auto [veiled_ink, veiled_seen] = seen_over(w0);
          (void)veiled_ink;
          ink.push_back({ratio(veiled_seen, w0), veiled_seen, w0});
          ++veiled;
        }
        sum_x += x + 0.5;
        sum_y += y + 0.5;
      }
    if (core == 0 || ink.size() < seen_share * core) continue;
    // Partly hidden under a picture laid over a quarter of the screen or more (a notice, a
    // menu, a board over the map): what lies beneath it is not in use.
    if (hidden >= seen_share * core && wide_above(d)) continue;
    const double n = static_cast<double>(ink.size());
    // Under a veil over the whole screen, even where its ink (black under a dark veil) hardly changes.
    if (veils_screen_above(d.order, sum_x / n, sum_y / n)) continue;
    if (veiled * 2 >= static_cast<int>(ink.size()) && inactive_above(d.order, sum_x / n, sum_y / n)) continue;
    ++judged_;
    std::sort(ink.begin(), ink.end(), [](const ink_pixel& p, const ink_pixel& q) { return p.ratio < q.ratio; });
    const double reached = ink[static_cast<std::size_t>(low_share * n)].ratio;
    const bool bold = d.field->format().bold;
    const bool large = d.pixel_size >= 24 || (bold && d.pixel_size >= 19);
    const double needed = large ? 3 : 4.5;
    if (reached >= needed) continue;
    const ink_pixel& mid = ink[ink.size() / 2];
    out.push_back({path_of(*d.field), d.field->text(), reached, needed, d.pixel_size, bold, mid.ink, mid.under, ""});
  }
  return out;
}

std::string describe(const std::vector<faint_text>& found) {
  std::ostringstream out;
  for (const auto& f : found) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%.2f : 1 (needs %.1f), %s on %s, size %d%s", f.ratio, f.needed, hex(f.ink).c_str(),
                  hex(f.under).c_str(), f.size, f.bold ? " bold" : "");
    out << "  " << f.path << " \"" << f.text << "\": " << buf;
    if (!f.screen.empty()) out << ", at " << f.screen;
    out << "\n";
  }
  return out.str();
}

void findings::add(std::vector<faint_text> found, const std::string& screen) {
  for (auto& f : found)
    if (seen_.emplace(f.path, f.text).second) {
      f.screen = screen;
      all_.push_back(std::move(f));
    }
}

struct screen_watch::state {
  platform::sdl::font_library fonts;
  meter meter_{fonts};
  findings found;
  std::set<std::size_t> measured;  // a hash of the shown nodes of each screen measured
  int screens = 0;
  bool live = true;
};

screen_watch::screen_watch(drive::game_driver& d) : s_(std::make_shared<state>()) {
  d.on_screen([s = s_](drive::game_driver& g) {
    if (!s->live) return;
    // A screen that differs from one measured only in its figures is not measured again.
    std::string sig;
    for (const auto& n : g.shown()) {
      sig += n.name;
      sig += '\x1f';
      for (char c : n.text) sig += (c >= '0' && c <= '9') ? '#' : c;
      sig += '\x1e';
    }
    if (!s->measured.insert(std::hash<std::string>{}(sig)).second) return;
    ++s->screens;
    s->found.add(s->meter_.measure(g.runtime()), "step " + std::to_string(g.steps()));
  });
}

screen_watch::~screen_watch() { s_->live = false; }

const std::vector<faint_text>& screen_watch::found() const { return s_->found.all(); }
int screen_watch::screens() const { return s_->screens; }

}  // namespace contrast
