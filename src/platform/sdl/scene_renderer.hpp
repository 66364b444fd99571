#pragma once
// Draws the display tree with an SDL renderer: every visible node in order,
// positions in doubles, scale and alpha multiplied down the tree. Clips draw
// their manifest look (painted once into textures, in tiles for pictures far
// larger than the screen, and only the tiles that show) or the PNG at
// data/assets/art/<name>.png; text fields draw their text through a cache, so
// an unchanged field costs one texture copy (each text's texture is made in
// its colour, so any colour copies as fast as white); shapes draw their lines
// and fills. A masked node is drawn clipped to its mask's rectangle on the
// stage; masks themselves are not drawn.
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/runtime.hpp"
#include "platform/sdl/canvas.hpp"
#include "platform/sdl/fonts.hpp"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform::sdl {

struct render_stats {
  std::uint64_t frames = 0;          // draws of the whole tree
  std::uint64_t tiles_painted = 0;   // look and shape tiles painted (cache misses)
  std::uint64_t texts_rendered = 0;  // text blocks rendered (cache misses)
  std::uint64_t art_loaded = 0;      // PNG files read
  std::uint64_t nodes_drawn = 0;     // in the last draw
  std::uint64_t nodes_culled = 0;    // in the last draw: pictures wholly off the screen
  std::uint64_t tiles_drawn = 0;     // in the last draw
  std::size_t texture_bytes = 0;     // held by the caches now
  std::size_t textures_held = 0;     // entries of the texture cache now
};

// A text as the last draw put it on the stage, for tests that judge how it
// reads against what lies under it: its coverage mask and where each of the
// mask's pixels landed.
struct drawn_text {
  const text_field* field = nullptr;
  int pixel_size = 0;                 // the size the text was rendered at, in pixels
  int mask_w = 0, mask_h = 0;
  std::vector<std::uint8_t> coverage;  // mask_w * mask_h
  int src_x = 0, src_y = 0, src_w = 0, src_h = 0;  // the part of the mask drawn (a cut field shows less)
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;          // where that part landed, in stage units
  bool flip_x = false, flip_y = false;
  double alpha = 1;                                // the opacity it was drawn with
  bool clipped = false;                            // drawn only inside a mask's rectangle:
  long clip_x0 = 0, clip_y0 = 0, clip_x1 = 0, clip_y1 = 0;
  // What the screen held under the text just before it was drawn (0xRRGGBB),
  // over the stage pixels under_x0 .. under_x0 + under_w, under_y0 .. + under_h.
  int under_x0 = 0, under_y0 = 0, under_w = 0, under_h = 0;
  std::vector<std::uint32_t> under;
  int order = 0;  // its place among everything the draw put down
};

// A picture as the last draw put it down (a clip that drew its look or art, or a shape).
struct drawn_picture {
  const display_object* node = nullptr;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // its bounds on the stage
  int order = 0;
};

// What a draw kept for tests.
struct draw_record {
  std::vector<drawn_text> texts;
  std::vector<drawn_picture> pictures;
};

class scene_renderer {
 public:
  // The renderer draws in logical stage units (800 x 480); device_scale is how
  // many pixels one unit covers, so textures are made sharp at that size.
  scene_renderer(SDL_Renderer* r, font_library& fonts);
  ~scene_renderer();
  scene_renderer(const scene_renderer&) = delete;
  scene_renderer& operator=(const scene_renderer&) = delete;

  // Clears and draws the whole tree (does not present).
  void draw(runtime& rt, double device_scale);
  const render_stats& stats() const { return stats_; }
  // Texture memory the caches may hold before old entries go.
  void set_budget(std::size_t bytes) { budget_ = bytes; }
  // The most textures the cache keeps. The software renderer destroys a
  // texture in time that grows with the number alive, so a cache of many
  // thousands makes every eviction slow: a frame full of new texts, once the
  // cache is full, would cost several frames.
  static constexpr std::size_t default_max_textures = 1000;
  void set_max_textures(std::size_t n) { max_textures_ = n; }
  // A caret for the focused input field (drawn when true).
  void set_caret(bool on) { caret_ = on; }
  // For tests: whether text fields are drawn (true), and a list that each
  // draw fills with the texts it drew (null: none kept).
  void set_texts_drawn(bool on) { texts_drawn_ = on; }
  void record_texts(draw_record* into) { text_record_ = into; }

 private:
  struct cached {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;          // pixels
    double ox = 0, oy = 0;     // text: where the texture lies relative to the field's origin, in pixels
    int caret_x = 0, caret_y = 0, caret_h = 0;
    bool opaque = false;       // every pixel fully opaque: drawn without blending
    std::size_t bytes = 0;
    std::uint64_t used = 0;
    std::list<std::string>::iterator lru;
  };
  struct art {
    bool tried = false;
    std::vector<SDL_Texture*> tiles;  // the picture in pieces no wider or taller than the renderer allows
    std::vector<int> tx, ty, tw, th;
    int w = 0, h = 0;
  };
  struct xform {
    double x, y, sx, sy, alpha;
  };
  // The rectangle drawing is clipped to while inside a masked node, in stage units.
  struct clip_box {
    long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };

  void draw_node(runtime& rt, display_object& n, const xform& parent);
  void draw_clip(runtime& rt, clip& c, const xform& t);
  void draw_text(runtime& rt, text_field& f, const xform& t);
  // The box of the focused input field, under its text.
  void draw_input_box(const text_field& f, const xform& t);
  void draw_shape(shape& s, const xform& t);
  void record_text(const text_field& f, const std::string& shape_key, const std::string& text, int px, int wrap_px,
                   int box_px, text_align align, const SDL_Rect& src, double x0, double y0, double x1, double y1,
                   int flip, double alpha);
  bool draw_art(const std::string& data_dir, const std::string& asset, double w, double h, int frame, int frames,
                const xform& t);
  // Draws a painted picture covering the local area (ax, ay, aw, ah) through tiles.
  void draw_tiled(const std::string& key, double ax, double ay, double aw, double ah, const xform& t,
                  const std::function<void(canvas&)>& paint);
  cached* find(const std::string& key);
  cached& store(const std::string& key, SDL_Texture* tex, int w, int h);
  void evict();

  SDL_Renderer* r_;
  font_library& fonts_;
  double device_scale_ = 1;
  std::string lang_ = "en";
  std::uint64_t frame_no_ = 0;
  std::size_t budget_ = 192u << 20;
  std::size_t max_textures_ = default_max_textures;
  bool caret_ = false;
  bool texts_drawn_ = true;
  draw_record* text_record_ = nullptr;
  int drawn_order_ = 0;
  void record_picture(const display_object& n, double x0, double y0, double x1, double y1);
  bool has_clip_ = false;
  clip_box clip_;
  display_object* focus_ = nullptr;
  std::unordered_map<std::string, cached> cache_;
  std::list<std::string> lru_;  // most recently used first
  std::unordered_map<std::string, art> art_;
  // Rendered text masks by everything but their colour (texts are drawn in
  // their colour, one texture per colour, from the same mask).
  static constexpr std::size_t max_masks = 1024, max_mask_bytes = 4u << 20;
  std::unordered_map<std::string, text_block> masks_;
  std::size_t mask_bytes_ = 0;
  std::size_t bytes_ = 0;
  render_stats stats_;
};

// A hash of a shape's commands: the same drawing gives the same key.
std::uint64_t shape_signature(const std::vector<shape::command>& commands);

}  // namespace platform::sdl
