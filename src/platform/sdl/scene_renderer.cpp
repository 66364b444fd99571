/*
 * Walks the display tree once a frame and copies textures to an SDL renderer, painting a texture
 * when the cache does not hold it yet. draw() sets the state of the frame, draw_node() hands
 * position, scale, alpha and clip down the tree, and clips, texts and shapes each take their own
 * path from there. Looks and shapes go through draw_tiled(), while pictures from files go through
 * draw_art(), which keeps its textures apart from the cache. Eviction runs after the walk, so
 * textures in use on a frame survive it.
 */
#include "platform/sdl/scene_renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "platform/sdl/canvas.hpp"
#include "platform/sdl/looks.hpp"
#include "platform/sdl/picture_files.hpp"

namespace platform::sdl {

namespace {

constexpr double stage_w = runtime::stage_width, stage_h = runtime::stage_height;

// Raster scales come in steps (an eighth for pictures, finer for text), so
// small changes of scale reuse textures.
double quantise(double r, double steps = 8) { return std::clamp(std::round(r * steps) / steps, 1 / steps, 8.0); }

// Four significant digits write an eighth up to 8 exactly (1.125, 7.875), so two different raster
// scales of draw_tiled() do not share a key.
std::string num_key(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g", v);
  return buf;
}

// The name becomes part of a file path in draw_art(), so it may hold letters, digits, '_', '-' and
// '.' but no separator and no "..": "door_2" passes, "a/b" and "a..b" do not. The cast to unsigned
// char is needed because isalnum is undefined for negative values.
bool safe_asset_name(const std::string& n) {
  if (n.empty() || n.find("..") != std::string::npos) return false;
  return std::all_of(n.begin(), n.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
  });
}

// Puts a destination's corners in order; returns the flips that mirror a negative scale.
int ordered_corners(double& x0, double& x1, double& y0, double& y1) {
  int flip = SDL_FLIP_NONE;
  if (x1 < x0) {
    std::swap(x0, x1);
    flip |= SDL_FLIP_HORIZONTAL;
  }
  if (y1 < y0) {
    std::swap(y0, y1);
    flip |= SDL_FLIP_VERTICAL;
  }
  return flip;
}

// Copies a texture (or part of it) to the screen, mirrored by the flips given.
void copy_texture(SDL_Renderer* r, SDL_Texture* tex, const SDL_Rect* src, const SDL_FRect& dst, int flip) {
  if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(r, tex, src, &dst);
  else SDL_RenderCopyExF(r, tex, src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

// Returns null when SDL cannot make the texture. With a null `argb` the contents stay undefined,
// so the caller has to fill all rows before the texture is copied. The pitch is w * 4 bytes, one
// packed 32-bit pixel after another.
SDL_Texture* texture_from(SDL_Renderer* r, const std::uint32_t* argb, int w, int h) {
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return nullptr;
  if (argb) SDL_UpdateTexture(t, nullptr, argb, w * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

// Puts rows of pixels into a texture (transparent ones where `argb` is null).
void put_rows(SDL_Texture* t, const std::uint32_t* argb, int w, int y, int rows) {
  std::vector<std::uint32_t> blank;
  if (!argb) {
    blank.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(rows), 0);
    argb = blank.data();
  }
  const SDL_Rect band{0, y, w, rows};
  SDL_UpdateTexture(t, &band, argb, w * 4);
}

}  // namespace

// Folds the commands, in their order, into 64 bits by xor and multiply over their bytes.
// draw_shape() uses the result as the texture's cache key, so a field that changes what is painted
// has to be mixed in here; otherwise a changed shape would keep showing its old texture. Fields
// are mixed one by one rather than as a whole struct, which keeps padding bytes, whose values are
// unspecified, out of the result.
std::uint64_t shape_signature(const std::vector<shape::command>& commands) {
  std::uint64_t h = 1469598103934665603ULL;
  auto mix = [&](const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) {
      h ^= b[i];
      h *= 1099511628211ULL;
    }
  };
  for (const auto& c : commands) {
    const int op = static_cast<int>(c.op);
    mix(&op, sizeof op);
    mix(&c.x, sizeof c.x);
    mix(&c.y, sizeof c.y);
    mix(&c.w, sizeof c.w);
    mix(&c.h, sizeof c.h);
    mix(&c.color, sizeof c.color);
    mix(&c.alpha, sizeof c.alpha);
    mix(&c.thickness, sizeof c.thickness);
  }
  return h;
}

scene_renderer::scene_renderer(SDL_Renderer* r, font_library& fonts) : r_(r), fonts_(fonts) {}

// Textures belong to the renderer, so this object has to be destroyed while the renderer still
// exists.
scene_renderer::~scene_renderer() {
  for (auto& [k, e] : cache_)
    if (e.tex) SDL_DestroyTexture(e.tex);
  for (auto& [k, a] : art_)
    for (auto* t : a.tiles) SDL_DestroyTexture(t);
}

// A hit is stamped with the current frame and moved to the front of the list. Splicing moves the
// list node without invalidating the iterator kept in the entry. evict() relies on both: the list
// runs from latest to oldest use, and the stamp tells what the current frame needs.
scene_renderer::cached* scene_renderer::find(const std::string& key) {
  auto it = cache_.find(key);
  if (it == cache_.end()) return nullptr;
  it->second.used = frame_no_;
  lru_.splice(lru_.begin(), lru_, it->second.lru);
  return &it->second;
}

// Takes over the texture, which evict() or the destructor destroys later. A null texture is a
// valid entry of 0 bytes: it records that nothing is to be drawn for this key, so the work is not
// repeated at the next lookup. Callers come here after find() has missed, which keeps one list
// node to a key.
scene_renderer::cached& scene_renderer::store(const std::string& key, SDL_Texture* tex, int w, int h) {
  lru_.push_front(key);
  cached e;
  e.tex = tex;
  e.w = w;
  e.h = h;
  e.bytes = tex ? static_cast<std::size_t>(w) * h * 4 : 0;
  e.used = frame_no_;
  e.lru = lru_.begin();
  bytes_ += e.bytes;
  auto [it, fresh] = cache_.insert_or_assign(key, e);
  (void)fresh;
  return it->second;
}

void scene_renderer::evict() {
  // Either limit is enough to start evicting: bytes held or number of entries. The count matters
  // because entries without a texture add no bytes.
  while (!lru_.empty() && (bytes_ > budget_ || cache_.size() > max_textures_)) {
    auto it = cache_.find(lru_.back());
    if (it == cache_.end()) {
      lru_.pop_back();
      continue;
    }
    // The list is ordered by last use, so when the oldest entry belongs to this frame the newer
    // ones do too. The cache may then stay over its limits until a later frame needs less.
    if (it->second.used == frame_no_) break;  // everything left shows on this frame
    if (it->second.tex) SDL_DestroyTexture(it->second.tex);
    bytes_ -= it->second.bytes;
    cache_.erase(it);
    lru_.pop_back();
  }
  stats_.texture_bytes = bytes_;
  stats_.textures_held = cache_.size();
}

void scene_renderer::draw(runtime& rt, double device_scale) {
  ++frame_no_;
  ++stats_.frames;
  // These three start again with each frame; the counts of frames, painted tiles, rendered texts
  // and loaded art run on.
  stats_.nodes_drawn = stats_.nodes_culled = stats_.tiles_drawn = 0;
  device_scale_ = device_scale > 0 ? device_scale : 1;
  lang_ = rt.text_language();
  // The local handle stays in scope until the walk ends, while draw_text() compares focus_ with
  // the address of the field it draws.
  auto f = rt.focused();
  focus_ = f.get();
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
  SDL_RenderSetClipRect(r_, nullptr);
  has_clip_ = false;
  SDL_RenderClear(r_);
  // A set text_record_ asks for a record of what is drawn. It is emptied here, so it holds one
  // frame, and drawn_order_ numbers its texts and pictures in one common sequence.
  if (text_record_) *text_record_ = {};
  drawn_order_ = 0;
  if (rt.root()) draw_node(rt, *rt.root(), {0, 0, 1, 1, 1});
  evict();
}

// Draws a node and then its children on top of it, in the order of the list. The parent's
// transform is already in stage units: with a parent at x 100 and scale 2, a child at x 10 with
// scale 0.5 lands at 100 + 10 * 2 = 120 with scale 1.
void scene_renderer::draw_node(runtime& rt, display_object& n, const xform& parent) {
  if (!n.visible() || n.is_mask()) return;
  const double a = parent.alpha * std::clamp(n.alpha(), 0.0, 1.0);
  // Leaves out the whole subtree. Alphas are clamped to 1 and multiplied on the way down, so no
  // child can be more visible than its parent.
  if (a <= 0.002) return;
  const xform t{parent.x + n.x() * parent.sx, parent.y + n.y() * parent.sy, parent.sx * n.scale_x(),
                parent.sy * n.scale_y(), a};
  // A zero scale shows nothing, and draw_tiled() divides by the scale, so it must not get past
  // this point.
  if (t.sx == 0 || t.sy == 0 || !std::isfinite(t.x) || !std::isfinite(t.y)) return;
  // A masked node draws only inside its mask's rectangle (and inside any mask above it).
  rect m;
  const bool masked = n.mask_on_stage(m);
  const bool had_clip = has_clip_;
  const clip_box before = clip_;
  if (masked) {
    clip_box c{std::lround(m.x), std::lround(m.y), std::lround(m.x + m.width), std::lround(m.y + m.height)};
    // Nested masks intersect: an outer clip of 0..100 and a mask of 50..200 leave 50..100 in x.
    if (has_clip_) {
      c.x0 = std::max(c.x0, clip_.x0);
      c.y0 = std::max(c.y0, clip_.y0);
      c.x1 = std::min(c.x1, clip_.x1);
      c.y1 = std::min(c.y1, clip_.y1);
    }
    // Returning here needs no restoring, because clip_ and the renderer's clip are not changed
    // yet. After they are set below, control has to reach the restoring block at the end, or the
    // node's siblings would be clipped as well.
    if (c.x1 <= c.x0 || c.y1 <= c.y0) return;  // nothing of it shows
    clip_ = c;
    has_clip_ = true;
    const SDL_Rect r{static_cast<int>(c.x0), static_cast<int>(c.y0), static_cast<int>(c.x1 - c.x0),
                     static_cast<int>(c.y1 - c.y0)};
    SDL_RenderSetClipRect(r_, &r);
  }
  // Counted before the culling tests further down, so a node off the screen can appear in both
  // nodes_drawn and nodes_culled.
  ++stats_.nodes_drawn;
  if (auto* c = dynamic_cast<clip*>(&n)) {
    draw_clip(rt, *c, t);
  } else if (auto* tf = dynamic_cast<text_field*>(&n)) {
    draw_text(rt, *tf, t);
  } else if (auto* s = dynamic_cast<shape*>(&n)) {
    draw_shape(*s, t);
  }
  if (auto* ct = n.as_container())
    for (const auto& ch : ct->children()) draw_node(rt, *ch, t);
  if (masked) {
    clip_ = before;
    has_clip_ = had_clip;
    if (had_clip) {
      const SDL_Rect r{static_cast<int>(before.x0), static_cast<int>(before.y0), static_cast<int>(before.x1 - before.x0),
                       static_cast<int>(before.y1 - before.y0)};
      SDL_RenderSetClipRect(r_, &r);
    } else {
      SDL_RenderSetClipRect(r_, nullptr);
    }
  }
}

// Draws a clip's own picture; draw_node() handles its children. A picture file for the asset wins,
// and the look from the manifest is painted when draw_art() finds none. `t` is a copy, so the
// shift to the registration point does not reach the children.
void scene_renderer::draw_clip(runtime& rt, clip& c, const xform& at) {
  if (c.asset().empty() || !rt.assets().has(c.asset())) return;
  // The picture is drawn from its registration point; children keep the node's own origin.
  xform t = at;
  t.x -= c.origin_x() * at.sx;
  t.y -= c.origin_y() * at.sy;
  const asset_info& info = rt.assets().get(c.asset());
  const double w = c.width(), h = c.height();
  if (w <= 0 || h <= 0) return;
  // Wholly off the screen: nothing to draw.
  const double x0 = std::min(t.x, t.x + w * t.sx), x1 = std::max(t.x, t.x + w * t.sx);
  const double y0 = std::min(t.y, t.y + h * t.sy), y1 = std::max(t.y, t.y + h * t.sy);
  if (x1 <= 0 || y1 <= 0 || x0 >= stage_w || y0 >= stage_h) {
    ++stats_.nodes_culled;
    return;
  }
  if (draw_art(rt.options().data_dir, c.asset(), w, h, c.current_frame(), c.total_frames(), t)) {
    if (text_record_) record_picture(c, x0, y0, x1, y1);
    return;
  }
  if (info.kind == asset_kind::blank || look_draws_nothing(info.look())) return;
  if (text_record_) record_picture(c, x0, y0, x1, y1);
  const int frame = c.current_frame();
  std::string key = "L:" + c.asset() + "#" + std::to_string(frame);
  // Looks with texts get a texture for each language; the others share one. A key reads like
  // "L:door#3@en".
  if (look_has_text(info.look())) key += "@" + lang_;
  const nlohmann::json* look = &info.look();
  font_library* fonts = &fonts_;
  const std::string lang = lang_;
  const bool varies = look_varies_by_frame(info.look());
  // Runs for tiles that are not cached, once for each band of rows, so it has to paint the same
  // picture at each call.
  draw_tiled(key, 0, 0, w, h, t, [&, look, fonts, lang, frame, w, h, varies](canvas& cv) {
    if (!varies) {
      paint_look(cv, *look, w, h, look_context{fonts, lang});
      return;
    }
    const nlohmann::json l = look_for_frame(*look, frame);
    paint_look(cv, l, w, h, look_context{fonts, lang});
  });
}

// Draws the local area (ax, ay, aw, ah) from cached textures, painting the missing ones with
// `paint`. The caller's key must name everything that changes the picture except the scale, which
// is added here. An area of up to 2048 pixels a side is a single tile; a larger one is cut into
// tiles of 512, and just those that show are painted and copied.
void scene_renderer::draw_tiled(const std::string& key, double ax, double ay, double aw, double ah, const xform& t,
                                const std::function<void(canvas&)>& paint) {
  const double rscale = quantise(device_scale_ * std::max(std::abs(t.sx), std::abs(t.sy)));
  // The small subtraction stops rounding noise from adding a pixel: a product of 100.0000000001
  // still gives 100, not 101. The least size is one pixel.
  const int pw = std::max(1, static_cast<int>(std::ceil(aw * rscale - 1e-6)));
  const int ph = std::max(1, static_cast<int>(std::ceil(ah * rscale - 1e-6)));
  const bool whole = pw <= 2048 && ph <= 2048;
  const int tile_w = whole ? pw : 512, tile_h = whole ? ph : 512;
  // The part of the picture that shows, in its local units.
  double vx0 = (0 - t.x) / t.sx, vx1 = (stage_w - t.x) / t.sx;
  double vy0 = (0 - t.y) / t.sy, vy1 = (stage_h - t.y) / t.sy;
  if (vx0 > vx1) std::swap(vx0, vx1);
  if (vy0 > vy1) std::swap(vy0, vy1);
  vx0 = std::max(vx0, ax);
  vy0 = std::max(vy0, ay);
  vx1 = std::min(vx1, ax + aw);
  vy1 = std::min(vy1, ay + ah);
  if (vx1 <= vx0 || vy1 <= vy0) return;
  const int i0 = std::max(0, static_cast<int>(std::floor((vx0 - ax) * rscale / tile_w)));
  // The last tile index is capped by the picture's own size. A picture 3000 pixels wide has tiles
  // 0 to 2999 / 512 = 5, and the last one is 3000 - 2560 = 440 pixels wide.
  const int i1 = std::min((pw - 1) / tile_w, static_cast<int>(std::floor((vx1 - ax) * rscale / tile_w)));
  const int j0 = std::max(0, static_cast<int>(std::floor((vy0 - ay) * rscale / tile_h)));
  const int j1 = std::min((ph - 1) / tile_h, static_cast<int>(std::floor((vy1 - ay) * rscale / tile_h)));
  const std::string base = key + "|" + num_key(rscale) + "|";
  const double ds = device_scale_;
  auto snap = [ds](double v) { return std::round(v * ds) / ds; };
  for (int j = j0; j <= j1; ++j) {
    for (int i = i0; i <= i1; ++i) {
      const int px = i * tile_w, py = j * tile_h;
      const int tw = std::min(tile_w, pw - px), th = std::min(tile_h, ph - py);
      const std::string k = base + std::to_string(i) + "," + std::to_string(j);
      cached* e = find(k);
      if (!e) {
        // Painted in bands of rows, each on a small canvas of its own and put
        // into the texture as it is painted, so that a whole-screen picture
        // never holds a float canvas, nor a copy of its pixels, of its full
        // size. A picture with nothing painted has no texture.
        constexpr int band_rows = 64;  // even: the looks that sample a grid every two pixels keep it
        SDL_Texture* tex = nullptr;
        bool opaque = true, failed = false;
        int blank_rows = 0;  // before the first painted band: put in once the texture is made
        for (int band = 0; band < th && !failed; band += band_rows) {
          // A tile 150 rows high is painted in bands of 64, 64 and 22 rows.
          const int rows = std::min(band_rows, th - band);
          canvas cv(tw, rows);
          // The band's top left pixel, turned back into local units, is the canvas origin, so
          // `paint` draws in the same coordinates for any tile and band.
          cv.set_transform(rscale, ax + px / rscale, ay + (py + band) / rscale);
          paint(cv);
          if (cv.empty_everywhere()) {
            // Blank rows are see-through, so the tile has to be blended. They are still written
            // into the texture, since a new texture's contents are undefined.
            opaque = false;
            if (tex) put_rows(tex, nullptr, tw, band, rows);
            else blank_rows += rows;
            continue;
          }
          const auto part = cv.to_argb();
          opaque = opaque && std::all_of(part.begin(), part.end(), [](std::uint32_t p) { return (p >> 24) == 0xFF; });
          if (!tex) {
            tex = texture_from(r_, nullptr, tw, th);
            failed = !tex;
            if (tex && blank_rows > 0) put_rows(tex, nullptr, tw, 0, blank_rows);
          }
          if (tex) put_rows(tex, part.data(), tw, band, rows);
        }
        ++stats_.tiles_painted;
        if (!tex) opaque = false;
        // Stored even without a texture, so a blank tile is not painted again while its entry
        // lasts.
        e = &store(k, tex, tw, th);
        e->opaque = opaque;
      }
      if (!e->tex) continue;
      // Both edges are worked out from the tile's pixel position, not from a start plus a width.
      // The right edge of one tile and the left edge of the next therefore come from the same
      // numbers and snap to the same device pixel, with neither a gap nor an overlap.
      double dx0 = t.x + (ax + px / rscale) * t.sx, dx1 = t.x + (ax + (px + tw) / rscale) * t.sx;
      double dy0 = t.y + (ay + py / rscale) * t.sy, dy1 = t.y + (ay + (py + th) / rscale) * t.sy;
      const int flip = ordered_corners(dx0, dx1, dy0, dy1);
      dx0 = snap(dx0);
      dx1 = snap(dx1);
      dy0 = snap(dy0);
      dy1 = snap(dy1);
      if (dx1 <= dx0 || dy1 <= dy0) continue;
      const SDL_FRect dst{static_cast<float>(dx0), static_cast<float>(dy0), static_cast<float>(dx1 - dx0),
                          static_cast<float>(dy1 - dy0)};
      const Uint8 amod = static_cast<Uint8>(std::lround(std::clamp(t.alpha, 0.0, 1.0) * 255));
      SDL_SetTextureAlphaMod(e->tex, amod);
      // Copying without blending gives the same result when the texture and the modulation are
      // both fully opaque, and it spares the work of mixing.
      SDL_SetTextureBlendMode(e->tex, e->opaque && amod == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      copy_texture(r_, e->tex, nullptr, dst, flip);
      ++stats_.tiles_drawn;
    }
  }
}

// Draws the asset's picture file, stretched to w x h, and returns false when there is none to
// draw. The file is looked for once for each asset, and a failure is remembered as well, so a file
// added later is not noticed by this renderer. These textures do not count towards the cache's
// budget and stay until the destructor.
bool scene_renderer::draw_art(const std::string& data_dir, const std::string& asset, double w, double h, int frame,
                              int frames, const xform& t) {
  art& a = art_[asset];
  if (!a.tried) {
    a.tried = true;
    if (safe_asset_name(asset)) {
      const std::string path = data_dir + "/assets/art/" + asset + ".png";
      std::error_code ec;
      if (std::filesystem::is_regular_file(path, ec)) {
        std::string error;
        if (SDL_Surface* raw = load_picture(path, error)) {
          ++stats_.art_loaded;
          SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
          SDL_FreeSurface(raw);
          if (s) {
            SDL_RendererInfo ri{};
            SDL_GetRendererInfo(r_, &ri);
            // A limit of 0 means that the renderer names none, so 4096 is used. A file 6000 pixels
            // wide becomes tiles of 4096 and 1904.
            const int maxw = ri.max_texture_width > 0 ? std::min(ri.max_texture_width, 4096) : 4096;
            const int maxh = ri.max_texture_height > 0 ? std::min(ri.max_texture_height, 4096) : 4096;
            a.w = s->w;
            a.h = s->h;
            for (int y = 0; y < s->h; y += maxh)
              for (int x = 0; x < s->w; x += maxw) {
                const int tw = std::min(maxw, s->w - x), th = std::min(maxh, s->h - y);
                SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_ARGB8888);
                if (!part) continue;
                SDL_Rect src{x, y, tw, th};
                // Without this the blit would blend the pixels onto the empty part and lose their
                // own alpha; this way colour and alpha are copied as they are.
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(s, &src, part, nullptr);
                SDL_Texture* tex = SDL_CreateTextureFromSurface(r_, part);
                SDL_FreeSurface(part);
                if (!tex) continue;
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
                a.tiles.push_back(tex);
                a.tx.push_back(x);
                a.ty.push_back(y);
                a.tw.push_back(tw);
                a.th.push_back(th);
              }
            SDL_FreeSurface(s);
          }
        }
      }
    }
  }
  if (a.tiles.empty()) return false;
  // A clip of several frames keeps them side by side in the file.
  frames = std::max(1, frames);
  // A file 400 pixels wide with 4 frames has slices of 100, and frame 3 covers 200..300. A frame
  // number out of range is clamped to the first or last slice.
  const double slice = static_cast<double>(a.w) / frames;
  const double sx0 = slice * (std::clamp(frame, 1, frames) - 1), sx1 = sx0 + slice;
  const double kx = w / slice, ky = h / a.h;  // local units per file pixel
  const double ds = device_scale_;
  auto snap = [ds](double v) { return std::round(v * ds) / ds; };
  for (std::size_t i = 0; i < a.tiles.size(); ++i) {
    // Takes the part of the tile that lies in the frame's slice, as a slice may cross tiles. With
    // a slice of 3000..6000, the first tile gives 3000..4096 and the second 4096..6000. Tiles
    // outside the slice are skipped.
    const double tx0 = std::max<double>(a.tx[i], sx0), tx1 = std::min<double>(a.tx[i] + a.tw[i], sx1);
    if (tx1 <= tx0) continue;
    const double lx0 = (tx0 - sx0) * kx, lx1 = (tx1 - sx0) * kx;
    const double ly0 = a.ty[i] * ky, ly1 = (a.ty[i] + a.th[i]) * ky;
    double dx0 = t.x + lx0 * t.sx, dx1 = t.x + lx1 * t.sx, dy0 = t.y + ly0 * t.sy, dy1 = t.y + ly1 * t.sy;
    const int flip = ordered_corners(dx0, dx1, dy0, dy1);
    if (dx1 <= 0 || dy1 <= 0 || dx0 >= stage_w || dy0 >= stage_h) continue;
    const SDL_Rect src{static_cast<int>(tx0 - a.tx[i]), 0, static_cast<int>(std::lround(tx1 - tx0)), a.th[i]};
    const SDL_FRect dst{static_cast<float>(snap(dx0)), static_cast<float>(snap(dy0)),
                        static_cast<float>(snap(dx1) - snap(dx0)), static_cast<float>(snap(dy1) - snap(dy0))};
    SDL_SetTextureAlphaMod(a.tiles[i], static_cast<Uint8>(std::lround(std::clamp(t.alpha, 0.0, 1.0) * 255)));
    copy_texture(r_, a.tiles[i], &src, dst, flip);
    ++stats_.tiles_drawn;
  }
  return true;
}

// Draws a text field from a texture cached by font, language, size, layout, text and colour. Below
// it sits a second store of colourless masks, so a new colour needs a new texture but no new text
// rendering. The order is input box, text, underline of a composition, caret, each over the one
// before.
void scene_renderer::draw_text(runtime& rt, text_field& f, const xform& t) {
  (void)rt;
  if (!texts_drawn_) return;
  const text_format& fmt = f.format();
  // The vertical scale alone sets the font's pixel size; a different horizontal scale stretches
  // the finished texture through kx. A size of 20 at scale 1.5 is rendered at 30 pixels.
  const double rscale = quantise(device_scale_ * std::abs(t.sy), 32);
  const double size = f.drawn_size();
  const int px = static_cast<int>(std::lround(size * rscale));
  if (px < 1) return;
  // The field's text starts 2 units inside its edge, as text fields of this kind do.
  constexpr double gutter = 2;
  const double inner = std::max(1.0, f.width() - 2 * gutter);
  const int wrap_px = f.word_wrap() ? std::max(1, static_cast<int>(std::lround(inner * rscale))) : 0;
  const align field_align = f.effective_alignment();  // a field-level alignment holds over the format's
  const text_align align = field_align == align::center  ? text_align::center
                           : field_align == align::right ? text_align::right
                                                         : text_align::left;
  // Left-aligned text does not need the width of its box. With 0 here, fields of different widths
  // that do not wrap share one texture.
  const int box_px = align == text_align::left ? 0 : std::max(1, static_cast<int>(std::lround(inner * rscale)));
  const bool want_caret = caret_ && &f == focus_ && f.input();
  // A focused input field shows its box: a light ground with a dark edge, under its text.
  if (want_caret) draw_input_box(f, t);
  // What an input method composes stands after the text, underlined, until it is committed.
  const bool composing = f.input() && !f.composition().empty();
  const std::string shown = composing ? f.text() + f.composition() : std::string();
  const std::string& text = composing ? shown : f.text();
  // An empty field goes on when it has the caret, since its cache entry then supplies the caret's
  // position and height.
  if (text.empty() && !want_caret) return;
  // Text drawn smaller than its format's size is moved down by half the difference: 16 instead of
  // 20 gives 2 units more.
  const double ox = t.x + gutter * t.sx, oy = t.y + (gutter + (fmt.size - size) / 2) * t.sy;
  // Wholly off the screen, however far its lines may run: skip without rendering.
  {
    // Counts bytes, so characters stored in several bytes just make the estimate larger. The run
    // is tried to both sides of the start, because centred and right-aligned text may begin
    // further left.
    const double chars = static_cast<double>(text.size());
    const double run = (std::max(f.width(), fmt.size * chars) + fmt.size) * std::abs(t.sx);
    const double tall = (std::max(f.height(), fmt.size * 1.5 * (1 + (f.word_wrap() ? chars : 0))) + fmt.size) * std::abs(t.sy);
    if (ox - run > stage_w || ox + run < 0 || oy - fmt.size * std::abs(t.sy) > stage_h || oy + tall < 0) {
      ++stats_.nodes_culled;
      return;
    }
  }
  std::string key = "T:";
  key.reserve(64 + text.size());
  key += fmt.font;
  key += '|';
  key += lang_;
  key += fmt.bold ? "|b|" : "|r|";
  key += std::to_string(px);
  key += '|';
  key += std::to_string(static_cast<int>(align));
  key += '|';
  key += std::to_string(wrap_px);
  key += '|';
  key += std::to_string(box_px);
  key += '|';
  key += text;
  // The texture is cached by colour too; the text's shape, by all but its colour.
  const std::size_t shape_key_length = key.size();
  key += '#';
  key += std::to_string(fmt.color & 0xFFFFFFu);
  cached* e = find(key);
  if (!e) {
    text_style st{fmt.font, lang_, fmt.bold, px};
    const std::string shape_key = key.substr(0, shape_key_length);
    auto shaped = masks_.find(shape_key);
    if (shaped == masks_.end()) {
      // Masks of texts shown lately, so that a text changing its colour is not rendered again.
      if (masks_.size() >= max_masks || mask_bytes_ > max_mask_bytes) {
        masks_.clear();
        mask_bytes_ = 0;
      }
      shaped = masks_.emplace(shape_key, fonts_.render(text, st, wrap_px, box_px, align)).first;
      mask_bytes_ += shaped->second.alpha.size();
      ++stats_.texts_rendered;
    }
    const text_block& b = shaped->second;
    SDL_Texture* tex = nullptr;
    if (!b.empty()) {
      // The text in its own colour: a coloured text is then copied as a white
      // one is, with no colour modulation.
      const std::uint32_t rgb = fmt.color & 0xFFFFFFu;
      std::vector<std::uint32_t> argb(b.alpha.size());
      // The mask's coverage becomes the alpha and the colour is the same for all pixels: coverage
      // 0x80 with colour 0x5A0E14 gives 0x805A0E14.
      for (std::size_t i = 0; i < argb.size(); ++i) argb[i] = (static_cast<std::uint32_t>(b.alpha[i]) << 24) | rgb;
      tex = texture_from(r_, argb.data(), b.width, b.height);
    }
    e = &store(key, tex, b.width, b.height);
    // Offset and caret position are kept in text pixels with the entry, so a cache hit can place
    // text and caret without asking the fonts again.
    e->ox = b.left;
    e->oy = b.top;
    e->caret_x = text.empty() ? (align == text_align::center ? box_px / 2 : align == text_align::right ? box_px : 0)
                                  : b.last_line_right;
    e->caret_y = b.last_line_top;
    e->caret_h = b.line_height;
    // Without a line height in the block, as may be for an empty text, the font's own line height
    // is used so that the caret can still be seen.
    if (e->caret_h == 0) {
      int lh = 0, asc = 0;
      fonts_.line_metrics(st, lh, asc);
      e->caret_h = lh;
    }
  }
  const double kx = t.sx / (rscale), ky = t.sy / (rscale);  // stage units per text pixel
  const double ds = device_scale_;
  auto snap = [ds](double v) { return std::round(v * ds) / ds; };
  const Uint8 amod = static_cast<Uint8>(std::lround(std::clamp(t.alpha, 0.0, 1.0) * 255));
  const Uint8 cr = (fmt.color >> 16) & 0xFF, cg = (fmt.color >> 8) & 0xFF, cb = fmt.color & 0xFF;
  if (e->tex) {
    // Just the corner is snapped. The size stays the texture's own times the scale, so a text
    // rendered at the device's resolution is copied pixel for pixel and not stretched by rounding.
    double dx0 = snap(ox + e->ox * kx), dy0 = snap(oy + e->oy * ky);
    double dx1 = dx0 + e->w * kx, dy1 = dy0 + e->h * ky;
    const int flip = ordered_corners(dx0, dx1, dy0, dy1);
    // A cut field shows only what lies within its own box.
    SDL_Rect src{0, 0, e->w, e->h};
    bool cut_away = false;
    if (f.cut() && flip == SDL_FLIP_NONE) {
      const double cx0 = t.x, cy0 = t.y, cx1 = t.x + f.width() * t.sx, cy1 = t.y + f.height() * t.sy;
      const double px_x = (dx1 - dx0) / e->w, px_y = (dy1 - dy0) / e->h;  // stage units per texture pixel
      int l = 0, top = 0, r = e->w, b = e->h;
      // Cuts in whole texture pixels, rounding inwards so that nothing sticks out of the box. If
      // the text starts 10 units before the box and a pixel is 0.5 units, the first 20 columns go.
      if (dx0 < cx0) l = static_cast<int>(std::ceil((cx0 - dx0) / px_x));
      if (dx1 > cx1) r = static_cast<int>(std::floor((cx1 - dx0) / px_x));
      if (dy0 < cy0) top = static_cast<int>(std::ceil((cy0 - dy0) / px_y));
      if (dy1 > cy1) b = static_cast<int>(std::floor((cy1 - dy0) / px_y));
      if (r <= l || b <= top) {
        cut_away = true;
      } else {
        src = SDL_Rect{l, top, r - l, b - top};
        // The far edges come first: they are measured from the old dx0 and dy0, which the next two
        // lines move.
        dx1 = dx0 + r * px_x;
        dy1 = dy0 + b * px_y;
        dx0 += l * px_x;
        dy0 += top * px_y;
      }
    }
    if (!cut_away && !(dx1 <= 0 || dy1 <= 0 || dx0 >= stage_w || dy0 >= stage_h)) {
      // Has to come before the copy below, because record_text() reads the pixels that the text is
      // about to cover.
      if (text_record_) record_text(f, key.substr(0, shape_key_length), text, px, wrap_px, box_px, align, src,
                                    dx0, dy0, dx1, dy1, flip, t.alpha);
      SDL_SetTextureAlphaMod(e->tex, amod);
      const SDL_FRect dst{static_cast<float>(dx0), static_cast<float>(dy0), static_cast<float>(dx1 - dx0),
                          static_cast<float>(dy1 - dy0)};
      const bool whole = src.x == 0 && src.y == 0 && src.w == e->w && src.h == e->h;
      copy_texture(r_, e->tex, whole ? nullptr : &src, dst, flip);
    } else {
      ++stats_.nodes_culled;
    }
  }
  if (composing) {
    text_style st{fmt.font, lang_, fmt.bold, px};
    // The width of the composition is that of the whole text less that of the committed part. Its
    // underline ends at the caret's position and runs back by that width.
    const double comp_px = fonts_.measure(text, st) - fonts_.measure(f.text(), st);
    const double x1 = ox + e->caret_x * kx, x0 = x1 - comp_px * kx;
    const double y = oy + (e->caret_y + e->caret_h) * ky - std::max(1.0 / ds, 1.5 * std::abs(t.sy));
    SDL_SetRenderDrawColor(r_, cr, cg, cb, amod);
    const SDL_FRect mark{static_cast<float>(snap(x0)), static_cast<float>(snap(y)),
                         static_cast<float>(std::max(1.0 / ds, x1 - x0)),
                         static_cast<float>(std::max(1.0 / ds, 1.5 * std::abs(t.sy)))};
    SDL_RenderFillRectF(r_, &mark);
  }
  if (want_caret) {
    SDL_SetRenderDrawColor(r_, cr, cg, cb, amod);
    // The thickness is 1.5 units but at least one device pixel: at device scale 2 and field scale
    // 0.2 that is max(0.5, 0.3) = 0.5 units.
    const SDL_FRect caret{static_cast<float>(snap(ox + e->caret_x * kx + 1 / ds)), static_cast<float>(snap(oy + e->caret_y * ky)),
                          static_cast<float>(std::max(1.0 / ds, 1.5 * std::abs(t.sx))),
                          static_cast<float>(e->caret_h * std::abs(ky))};
    SDL_RenderFillRectF(r_, &caret);
  }
}

// Adds one drawn text to the record: its mask, the part of it used, where it lands, its clip and
// the pixels beneath. The caller has checked that text_record_ is set.
void scene_renderer::record_text(const text_field& f, const std::string& shape_key, const std::string& text, int px,
                                 int wrap_px, int box_px, text_align align, const SDL_Rect& src, double x0, double y0,
                                 double x1, double y1, int flip, double alpha) {
  drawn_text d;
  d.field = &f;
  d.pixel_size = px;
  // The mask may be gone although the text's texture is still cached, because the two stores are
  // emptied independently. It is then rendered again with the same style and layout.
  auto shaped = masks_.find(shape_key);
  const text_block b = shaped != masks_.end()
                           ? shaped->second
                           : fonts_.render(text, text_style{f.format().font, lang_, f.format().bold, px}, wrap_px,
                                           box_px, align);
  d.mask_w = b.width;
  d.mask_h = b.height;
  d.coverage = b.alpha;
  d.src_x = src.x;
  d.src_y = src.y;
  d.src_w = src.w;
  d.src_h = src.h;
  d.x0 = x0;
  d.y0 = y0;
  d.x1 = x1;
  d.y1 = y1;
  d.flip_x = (flip & SDL_FLIP_HORIZONTAL) != 0;
  d.flip_y = (flip & SDL_FLIP_VERTICAL) != 0;
  d.alpha = std::clamp(alpha, 0.0, 1.0);
  d.clipped = has_clip_;
  d.clip_x0 = clip_.x0;
  d.clip_y0 = clip_.y0;
  d.clip_x1 = clip_.x1;
  d.clip_y1 = clip_.y1;
  // The pixels under it now, before it is drawn (the stage is drawn one pixel a unit here).
  const int ux0 = std::max(0, static_cast<int>(std::floor(std::min(x0, x1)))),
            uy0 = std::max(0, static_cast<int>(std::floor(std::min(y0, y1))));
  const int ux1 = std::min(static_cast<int>(stage_w), static_cast<int>(std::ceil(std::max(x0, x1)))),
            uy1 = std::min(static_cast<int>(stage_h), static_cast<int>(std::ceil(std::max(y0, y1))));
  if (device_scale_ == 1 && ux1 > ux0 && uy1 > uy0) {
    d.under.resize(static_cast<std::size_t>(ux1 - ux0) * (uy1 - uy0));
    const SDL_Rect area{ux0, uy0, ux1 - ux0, uy1 - uy0};
    if (SDL_RenderReadPixels(r_, &area, SDL_PIXELFORMAT_ARGB8888, d.under.data(), area.w * 4) == 0) {
      d.under_x0 = ux0;
      d.under_y0 = uy0;
      d.under_w = area.w;
      d.under_h = area.h;
      for (auto& px : d.under) px &= 0xFFFFFFu;
    } else {
      // When the pixels cannot be read, `under` is left empty and the text is recorded without
      // them.
      d.under.clear();
    }
  }
  d.order = drawn_order_++;
  text_record_->texts.push_back(std::move(d));
}

// Takes the corners in order, as both callers have sorted them, and before any clipping by the
// stage or a mask. The caller has checked that text_record_ is set.
void scene_renderer::record_picture(const display_object& n, double x0, double y0, double x1, double y1) {
  text_record_->pictures.push_back({&n, x0, y0, x1, y1, drawn_order_++});
}

void scene_renderer::draw_input_box(const text_field& f, const xform& t) {
  constexpr std::uint32_t ground = 0xFFF8EC, edge = 0x5A0E14;
  constexpr double edge_width = 2;  // units
  const double ds = device_scale_;
  auto snap = [ds](double v) { return static_cast<float>(std::round(v * ds) / ds); };
  double x0 = t.x, y0 = t.y, x1 = t.x + f.width() * t.sx, y1 = t.y + f.height() * t.sy;
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  const Uint8 a = static_cast<Uint8>(std::lround(std::clamp(t.alpha, 0.0, 1.0) * 255));
  // The edge keeps at least one device pixel when the field is scaled down.
  const float ex = snap(std::max(1.0 / ds, edge_width * std::abs(t.sx))),
              ey = snap(std::max(1.0 / ds, edge_width * std::abs(t.sy)));
  const SDL_FRect box{snap(x0), snap(y0), snap(x1) - snap(x0), snap(y1) - snap(y0)};
  SDL_SetRenderDrawColor(r_, (edge >> 16) & 0xFF, (edge >> 8) & 0xFF, edge & 0xFF, a);
  SDL_RenderFillRectF(r_, &box);
  // The box is filled with the edge colour first and the ground laid inside it, so the rim that
  // stays is the edge. A field of 100 x 30 at scale 1 gets a ground of 96 x 26; one too small for
  // any ground keeps the edge colour alone.
  const SDL_FRect inside{box.x + ex, box.y + ey, box.w - 2 * ex, box.h - 2 * ey};
  if (inside.w <= 0 || inside.h <= 0) return;
  SDL_SetRenderDrawColor(r_, (ground >> 16) & 0xFF, (ground >> 8) & 0xFF, ground & 0xFF, a);
  SDL_RenderFillRectF(r_, &inside);
}

// Draws a shape from its commands through draw_tiled(). The key comes from the commands alone, so
// two shapes with the same commands share their textures wherever they stand.
void scene_renderer::draw_shape(shape& s, const xform& t) {
  const auto& cmds = s.commands();
  if (cmds.empty()) return;
  rect b;
  if (!s.own_bounds(b)) return;
  // A line reaches half its thickness beyond its path, and one more unit leaves room for soft
  // edges. With a thickness of 6 the margin is 4; without it the tile's border would cut the line.
  double margin = 1;
  for (const auto& c : cmds)
    if (c.op == shape::command::line_style) margin = std::max(margin, c.thickness / 2 + 1);
  char buf[40];
  std::snprintf(buf, sizeof buf, "S:%016llx", static_cast<unsigned long long>(shape_signature(cmds)));
  draw_tiled(buf, b.x - margin, b.y - margin, b.width + 2 * margin, b.height + 2 * margin, t,
             [&cmds](canvas& cv) { paint_shape(cv, cmds); });
  if (text_record_) {
    // The recorded rectangle is the shape's own bounds, without the margin added for painting.
    double x0 = t.x + b.x * t.sx, x1 = t.x + (b.x + b.width) * t.sx, y0 = t.y + b.y * t.sy,
           y1 = t.y + (b.y + b.height) * t.sy;
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    record_picture(s, x0, y0, x1, y1);
  }
}

}  // namespace platform::sdl
