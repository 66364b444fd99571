/*
 * Finds texts that do not fit: ink that leaves its field or the screen, or words cut at a line's
 * end. Each text is rendered through the font library, and the extent of its visible pixels, not
 * its nominal size, is compared with the box. A walker descends the display tree and asks the
 * checker about the text fields it reaches, first as shown, then with a longest value if those are
 * set. play_checking does this after the lines of a script, screen_watch on the screens of a game
 * driver; both keep one finding per path and text.
 */
#include "e2e/text_fit.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "core/asset_names.hpp"
#include "core/game_root.hpp"
#include "core/talent_codes.hpp"
#include "e2e/game_driver.hpp"
#include "flow/game_entry.hpp"
#include "platform/runtime.hpp"
#include "platform/script.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/utf8.hpp"
#include "text/game_texts.hpp"

namespace text_fit {

namespace {

// The text starts this far inside the field's edge, and wraps this far inside its other edge.
constexpr double gutter = 2;
// Rounding of pixel metrics back into units.
constexpr double slack = 0.5;

// The renderer's raster scale of text: steps of a 32nd.
double text_scale(double s) { return std::clamp(std::round(std::abs(s) * 32) / 32, 1.0 / 32, 8.0); }

// One decimal is enough for messages: 12.34 becomes 12.3.
std::string units(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// Where a text's ink lies in its field, in the field's units, as the renderer draws it.
struct laid {
  // Edges are measured from the field's top left corner; right and bottom lie just past the last
  // inked pixel.
  double left = 0, top = 0, right = 0, bottom = 0;
  int lines = 0;
  bool word_cut = false;
  bool inked = false;  // false when nothing is drawn (spaces only)
};

// A pixel counts as ink from this coverage on: fainter edges of smoothed glyphs are not seen.
constexpr std::uint8_t ink_coverage = 64;

using lay_cache = std::unordered_map<std::string, laid>;

// Lays the text out at raster size, scans the bitmap for ink and converts the pixel extent back
// into field units. At scale 1.5 a size of 20 is drawn at 30 pixels, and a field 100 wide wraps at
// (100 - 4) * 1.5 = 144 pixels.
laid lay(platform::sdl::font_library& fonts, const platform::text_field& f, const std::string& lang, double scale) {
  laid out;
  const platform::text_format& fmt = f.format();
  const double rscale = text_scale(scale);
  const double size = f.drawn_size();  // smaller where the field narrows its text to its width
  // A narrowed text sits lower by half the size it lost: 20 drawn at 16 moves down by 2.
  const double down = (fmt.size - size) / 2;
  const int px = static_cast<int>(std::lround(size * rscale));
  // Text under one pixel high draws nothing, so the result stays without ink and passes as
  // fitting.
  if (px < 1) return out;
  const double inner = std::max(1.0, f.width() - 2 * gutter);
  const int wrap_px = f.word_wrap() ? std::max(1, static_cast<int>(std::lround(inner * rscale))) : 0;
  const platform::sdl::text_style style{fmt.font, lang, fmt.bold, px};
  const auto a = f.effective_alignment();
  const auto align = a == platform::align::center  ? platform::sdl::text_align::center
                     : a == platform::align::right ? platform::sdl::text_align::right
                                                   : platform::sdl::text_align::left;
  // Left alignment needs no box to align in, so 0 lets such fields share cache entries whatever
  // their width.
  const int box_px =
      align == platform::sdl::text_align::left ? 0 : std::max(1, static_cast<int>(std::lround(inner * rscale)));
  // The same text in the same style and box is laid out once.
  static lay_cache cache;
  // The key must name whatever changes the rendered result; an input left out would hand one field
  // the measurements of another.
  std::string key = fmt.font + "|" + lang + (fmt.bold ? "|b|" : "|r|") + std::to_string(px) + "|" +
                    std::to_string(wrap_px) + "|" + std::to_string(box_px) + "|" +
                    std::to_string(static_cast<int>(align)) + "|" + std::to_string(rscale) + "|" + f.text();
  // The downward shift depends on the nominal size, which is not in the key, so it is applied to a
  // copy after the lookup and is not stored.
  auto placed = [down](laid l) {
    l.top += down;
    l.bottom += down;
    return l;
  };
  if (auto it = cache.find(key); it != cache.end()) return placed(it->second);
  const auto e = fonts.lay_out(f.text(), style, wrap_px);
  out.lines = e.line_count;
  out.word_cut = f.word_wrap() && e.word_cut;
  const auto b = fonts.render(f.text(), style, wrap_px, box_px, align);
  // The extent starts inside out, so the first inked pixel sets all four sides; x1 still at -1
  // means none was found.
  int x0 = b.width, y0 = b.height, x1 = -1, y1 = -1;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      if (b.alpha[static_cast<std::size_t>(y) * b.width + x] >= ink_coverage) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  if (x1 >= 0) {
    out.inked = true;
    out.left = gutter + (b.left + x0) / rscale;
    // The + 1 takes the edge past the last pixel: with b.left 0, x1 47 and scale 1.5 the right
    // edge is 2 + 48 / 1.5 = 34.
    out.right = gutter + (b.left + x1 + 1) / rscale;
    out.top = gutter + (b.top + y0) / rscale;
    out.bottom = gutter + (b.top + y1 + 1) / rscale;
  }
  return placed(cache.emplace(std::move(key), out).first->second);
}

}  // namespace

// Carries what stays the same during a walk; path, scale, scrolled and masked change with depth
// and are passed down by value, so siblings do not affect each other.
struct walker {
  checker& check;
  platform::sdl::font_library& fonts;
  const std::string& lang;
  std::vector<overflow>& found;

  void visit(platform::display_object& n, const std::string& path, double scale, bool scrolled, bool masked) {
    // Leaving here skips the whole subtree. A mask shapes other nodes and is not itself drawn.
    if (!n.visible() || n.alpha() <= 0 || n.is_mask()) return;
    const std::string here = path.empty() ? n.name() : path + "/" + n.name();
    scale *= n.scale_y();
    // Once set, this holds for all descendants, whose ink may be clipped or moved into view.
    masked = masked || n.mask() != nullptr;
    if (auto* c = n.as_container()) {
      // Layers are recognised as scrolling by name, so a renamed layer loses its exemption from
      // the screen edge check.
      const bool scrolls = scrolled || std::find(scrolled_layers.begin(), scrolled_layers.end(), n.name()) !=
                                           scrolled_layers.end();
      for (const auto& child : c->children()) visit(*child, here, scale, scrolls, masked);
      return;
    }
    auto* f = dynamic_cast<platform::text_field*>(&n);
    if (!f || f->text().empty()) return;
    std::string why;
    // The shown text is judged first; if it already fails, the longer value and the screen edge
    // would add nothing new.
    if (!check.fits(*f, lang, scale, why)) {
      found.push_back({here, f->text(), why});
      return;
    }
    if (check.longest_) {
      // The same field with its value at its longest, put back as it was.
      const std::string shown = f->text();
      std::string longest = check.longest_->longest(shown);
      // A text input takes no more characters than its limit: the longest it holds is cut there.
      if (f->input() && f->max_chars() > 0)
        longest = platform::utf8::first_code_points(longest, static_cast<std::size_t>(f->max_chars()));
      if (longest != shown) {
        f->set_text(longest);
        // The result is kept in a variable so that the shown text is put back before either way
        // out; otherwise the game would go on with the replaced value.
        const bool fit = check.fits(*f, lang, scale, why);
        f->set_text(shown);
        if (!fit) {
          found.push_back({here, longest, "at its longest value (shown: \"" + shown + "\"), " + why});
          return;
        }
      }
    }
    // Such text may lie outside the stage without being lost, so just the field's own box was
    // checked.
    if (scrolled || masked) return;
    // Off the screen's edge, where nothing scrolls it into view.
    stage_rect ink;
    if (!ink_at(fonts, *f, lang, scale, ink)) return;
    const double w = platform::runtime::stage_width, h = platform::runtime::stage_height;
    if (ink.x0 < -slack || ink.y0 < -slack || ink.x1 > w + slack || ink.y1 > h + slack)
      found.push_back({here, f->text(),
                       "drawn off the screen, from (" + units(ink.x0) + ", " + units(ink.y0) + ") to (" +
                           units(ink.x1) + ", " + units(ink.y1) + ")"});
  }

  static bool ink_at(platform::sdl::font_library& fonts, const platform::text_field& f, const std::string& lang,
                     double scale, stage_rect& ink) {
    const laid l = lay(fonts, f, lang, scale);
    if (!l.inked) return false;
    // Two opposite corners are mapped. A mirrored field swaps their order on the stage, which the
    // swaps below put right.
    f.local_to_stage(l.left, l.top, ink.x0, ink.y0);
    f.local_to_stage(l.right, l.bottom, ink.x1, ink.y1);
    if (ink.x0 > ink.x1) std::swap(ink.x0, ink.x1);
    if (ink.y0 > ink.y1) std::swap(ink.y0, ink.y1);
    return true;
  }
};


namespace {

// Each name has 16 characters in its script and replaces the staff names in the texts.
constexpr const char* sixteen_character_name_en = "Mammon Warmonger";
constexpr const char* sixteen_character_name_ja = "魔界大元帥ベルゼブブ・マモン大王";
constexpr const char* sixteen_character_name_zh = "魔界大元帥別西卜・瑪門與沃爾曼王";

}  // namespace

// Multiplies the vertical scales from the field up to the root, giving the same scale a walk from
// the root arrives at.
bool checker::ink_on_stage(const platform::text_field& f, const std::string& lang, stage_rect& ink) {
  double scale = f.scale_y();
  for (const platform::display_object* n = f.parent(); n; n = n->parent()) scale *= n->scale_y();
  return walker::ink_at(fonts_, f, lang, scale, ink);
}

// Collects the names of each kind from the loaded game and keeps the widest, so the game's texts
// must be ready. Width is compared in a single style, Arial bold 20, for all fields.
longest_values::longest_values(const game_root& root, platform::sdl::font_library& fonts, const std::string& lang) {
  name_ = lang == "ja" ? sixteen_character_name_ja : lang == "zh-TW" ? sixteen_character_name_zh : sixteen_character_name_en;
  const platform::sdl::text_style style{"Arial", lang, true, 20};
  auto widest = [&](const std::set<std::string>& of) {
    std::string best;
    // Starting at -1 lets even a text of width 0 win; an empty set gives an empty string.
    int width = -1;
    for (const auto& t : of)
      if (const int w = fonts.measure(t, style); w > width) {
        width = w;
        best = t;
      }
    return best;
  };
  for (const auto& t : root.talent_list) {
    // Entries without a name or numbered below 1 are no talents that could be shown.
    if (t.namee.empty() || t.no < 1) continue;
    talents_.insert(t.namee);
    // Special orders go into both sets, which is why longest asks for them first.
    if (t.sortt_1 == talent_category::special_order) special_orders_.insert(t.namee);
  }
  for_each_text(static_cast<const game_texts&>(root), [&](const char* field, const std::string& text) {
    if (std::string_view(field).starts_with("text_sortt_") && !text.empty()) races_.insert(text);
  });
  talent_ = widest(talents_);
  special_order_ = widest(special_orders_);
  race_ = widest(races_);
}

// Maps a text to the longest of its own kind, and returns it unchanged when it belongs to none.
std::string longest_values::longest(const std::string& text) const {
  // Must come before the talents: these names are in that set as well and would get the widest
  // talent instead.
  if (special_orders_.count(text)) return special_order_;
  if (talents_.count(text)) return talent_;
  if (races_.count(text)) return race_;
  for (const auto& n : staff_) {
    if (n.empty()) continue;
    if (text == n) return name_;
    // A name within a longer text (a report's line), where it stands; short names only as the whole text.
    if (platform::utf8::code_points(n) >= 3)
      if (const auto at = text.find(n); at != std::string::npos) return text.substr(0, at) + name_ + text.substr(at + n.size());
  }
  return text;
}

// Reports the first failure found, in the order width, height, cut word; why is written just when
// the result is false.
bool checker::fits(const platform::text_field& f, const std::string& lang, double scale, std::string& why) {
  if (f.text().empty()) return true;
  const laid l = lay(fonts_, f, lang, scale);
  const std::string cut = f.cut() ? " (cut at its box: the rest is not shown)" : "";
  // The slack allows half a unit on either side: in a box 100 wide, ink up to 100.5 passes.
  if (l.inked && (l.left < -slack || l.right > f.width() + slack)) {
    why = "too wide: drawn from " + units(l.left) + " to " + units(l.right) + " in a box " + units(f.width()) +
          " wide" + cut;
    return false;
  }
  if (l.inked && (l.top < -slack || l.bottom > f.height() + slack)) {
    why = "too tall: " + std::to_string(l.lines) + (l.lines == 1 ? " line" : " lines") + " drawn from " +
          units(l.top) + " to " + units(l.bottom) + " in a box " + units(f.height()) + " high" + cut;
    return false;
  }
  // The ink can lie within the box and the text still read badly, when a word too long for the
  // line is split.
  if (l.word_cut) {
    why = "a word is cut at the end of a line in a box " + units(f.width()) + " wide";
    return false;
  }
  return true;
}

// A null root gives no findings.
std::vector<overflow> checker::check(const std::shared_ptr<platform::display_object>& root, const std::string& lang) {
  std::vector<overflow> found;
  if (!root) return found;
  walker{*this, fonts_, lang, found}.visit(*root, "", 1, false, false);
  return found;
}

std::string describe(const std::vector<overflow>& found) {
  std::ostringstream out;
  for (const auto& o : found) out << "  " << o.path << " \"" << o.text << "\": " << o.what << "\n";
  return out.str();
}

// Runs the script in a headless game and measures after each line that changed the display. A
// failing line ends the run with ok false and a message, but what was found before it is still
// returned.
checked_run play_checking(const std::string& script_path, const std::string& save_dir, const std::string& lang,
                          std::uint64_t seed) {
  checked_run out;
  std::ifstream in(script_path);
  if (!in) {
    out.ok = false;
    out.message = "cannot read " + script_path;
    return out;
  }
  platform::sdl_options so;
  so.headless = true;
  platform::sdl_backend sdl(so);
  platform::runtime rt(sdl, platform::runtime_options{QUELLMAR_SOURCE_DATA_DIR, save_dir, lang});
  auto game = game::start_game(rt, seed);
  rt.assets().watch_names([&out](const std::string& name) {
    if (!is_named_asset(name)) out.unlisted_assets.insert(name);
  });
  sdl.attach(rt);
  platform::script_runner runner(rt);
  runner.set_state_dump(game.state_dump);
  platform::sdl::font_library fonts;
  checker fit(fonts);
  contrast::meter meter(fonts);
  contrast::findings faint;
  // The same text in the same field is reported once, however many screens show it; another text
  // in that field counts anew.
  std::set<std::pair<std::string, std::string>> seen;
  // One less than the current generation, so the first call of measure does not take the screen as
  // already measured.
  std::uint64_t measured = platform::display_generation() - 1;
  std::string script_name = std::filesystem::path(script_path).filename().string();
  // Each field is measured at the longest value of its kind too, once the game's texts are read.
  longest_values longest;
  bool longest_known = false;
  auto measure = [&](int number) {
    // Lines that leave the display untouched cost no measurement and do not count as a screen.
    if (platform::display_generation() == measured) return;
    ++out.screens;
    if (auto root = std::dynamic_pointer_cast<game_root>(game.root()); root && root->texts_ready) {
      if (!longest_known) {
        longest = longest_values(*root, fonts, rt.text_language());
        longest_known = true;
        // The checker keeps a pointer, so later changes to the staff names reach it without
        // setting it again.
        fit.set_longest(&longest);
      }
      std::vector<std::string> names;
      // Index 0 is left out; the names are read afresh each time, since hiring or renaming changes
      // them during a script.
      for (std::size_t k = 1; k < root->employees.size(); ++k) names.push_back(root->employees[k].namee);
      longest.set_staff_names(std::move(names));
    }
    for (auto& o : fit.check(rt.root(), rt.text_language()))
      if (seen.emplace(o.path, o.text).second) out.found.push_back(std::move(o));
    measured = platform::display_generation();  // the longest values were put back
    faint.add(meter.measure(rt), script_name + ":" + std::to_string(number));
  };
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    // These commands are not run here, but they still advance the number, so messages name the
    // script's real lines.
    if (command == "shot" || command == "tree" || command == "state") continue;
    std::string error;
    bool quit = false;
    try {
      if (!runner.run_line(line, error, quit)) {
        out.ok = false;
        out.message = script_path + ":" + std::to_string(number) + ": " + error;
        break;
      }
    } catch (const std::exception& e) {
      out.ok = false;
      out.message = script_path + ":" + std::to_string(number) + ": " + e.what();
      break;
    }
    // Measured before quit is looked at, so the last screen is covered too.
    measure(number);
    if (quit) break;
  }
  out.faint = faint.all();
  return out;
}

// Shared between the watch and the handler given to the driver, so it stays valid for whichever
// lives longer. fonts is declared before fit because fit is built from it.
struct screen_watch::state {
  platform::sdl::font_library fonts;
  checker fit{fonts};
  std::set<std::pair<std::string, std::string>> seen;
  std::vector<overflow> found;
  int screens = 0;
  bool live = true;
  // No longest values are set here, so texts are judged just as they are shown.
  void look(drive::game_driver& g) {
    ++screens;
    for (auto& o : fit.check(g.runtime().root(), g.runtime().text_language()))
      if (seen.emplace(o.path, o.text).second) found.push_back(std::move(o));
  }
};

// Makes the game measure text with the same fonts as the check, so sizes the game derives from its
// texts agree with what is examined.
screen_watch::screen_watch(drive::game_driver& d) : s_(std::make_shared<state>()) {
  // The driver's language (a driver that quits and is made again keeps it).
  platform::set_text_measure([fonts = &s_->fonts, lang = d.runtime().text_language()](
                                 const std::string& utf8, const platform::text_format& f) {
    // A size that rounds to 0 is raised to 1 pixel, the smallest the font can be asked for.
    const int px = std::max(1, static_cast<int>(std::lround(f.size)));
    return static_cast<double>(fonts->measure(utf8, platform::sdl::text_style{f.font, lang, f.bold, px}));
  });
  d.on_screen([s = s_](drive::game_driver& g) {
    if (s->live) s->look(g);
  });
}

// Takes an extra look on request, counted like those the driver triggers.
void screen_watch::look(drive::game_driver& d) { s_->look(d); }

// The handler stays with the driver, so live turns it off. The measuring function holds a bare
// pointer to the fonts and must be removed before they can go.
screen_watch::~screen_watch() {
  s_->live = false;
  platform::set_text_measure({});
}

const std::vector<overflow>& screen_watch::found() const { return s_->found; }
int screen_watch::screens() const { return s_->screens; }

}  // namespace text_fit
