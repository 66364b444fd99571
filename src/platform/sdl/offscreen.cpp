/*
 * Draws the display tree into a memory surface through SDL's software renderer and hands the
 * result out as pixels or a PNG file. The constructor makes the surface, then the renderer on it,
 * then the scene on that renderer. render() fills the surface, and pixel(), pixels() and
 * save_png() read that same surface afterwards, so they show what the last render left there.
 */
#include "platform/sdl/offscreen.hpp"

#include <SDL.h>

#include <stdexcept>

#include "platform/sdl/fonts.hpp"
#include "platform/sdl/picture_files.hpp"
#include "platform/sdl/scene_renderer.hpp"

namespace platform::sdl {

struct offscreen_view::impl {
  std::unique_ptr<font_library> own_fonts;
  font_library* fonts = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<scene_renderer> scene;
  // The scene goes first because its destructor destroys textures that belong to the renderer, and
  // the renderer goes before the surface it draws into. The null checks count when the constructor
  // throws halfway: p_ is already built then, so this still runs.
  ~impl() {
    scene.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

offscreen_view::offscreen_view(int width, int height, font_library* fonts)
    : p_(std::make_unique<impl>()), w_(std::max(1, width)), h_(std::max(1, height)) {
  if (!fonts) {
    p_->own_fonts = std::make_unique<font_library>();
    fonts = p_->own_fonts.get();
  }
  p_->fonts = fonts;
  p_->surface = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!p_->surface) throw std::runtime_error(std::string("no surface for a picture of the screen: ") + SDL_GetError());
  p_->renderer = SDL_CreateSoftwareRenderer(p_->surface);
  if (!p_->renderer) throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
  // Drawing stays in stage units whatever the surface's size; SDL scales it to fit.
  SDL_RenderSetLogicalSize(p_->renderer, static_cast<int>(runtime::stage_width), static_cast<int>(runtime::stage_height));
  p_->scene = std::make_unique<scene_renderer>(p_->renderer, *fonts);
}

offscreen_view::~offscreen_view() = default;

void offscreen_view::render(runtime& rt) {
  float sx = 1, sy = 1;
  SDL_RenderGetScale(p_->renderer, &sx, &sy);
  p_->scene->draw(rt, std::min(sx, sy));
  // Flushes drawing that SDL may still hold queued, so the surface is complete before its pixels
  // are read.
  SDL_RenderPresent(p_->renderer);
}

void offscreen_view::set_caret(bool on) { p_->scene->set_caret(on); }

bool offscreen_view::save_png(const std::string& path, std::string& error) const {
  return sdl::save_png(p_->surface, path, error);
}

std::uint32_t offscreen_view::pixel(int x, int y) const {
  // Outside the surface the answer is 0, the same value as a black pixel.
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
  const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(p_->surface->pixels) +
                                                           static_cast<std::ptrdiff_t>(y) * p_->surface->pitch);
  return row[x] & 0xFFFFFFu;
}

std::vector<std::uint32_t> offscreen_view::pixels() const {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(w_) * h_);
  for (int y = 0; y < h_; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(p_->surface->pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * p_->surface->pitch);
    for (int x = 0; x < w_; ++x) out[static_cast<std::size_t>(y) * w_ + x] = row[x] & 0xFFFFFFu;
  }
  return out;
}

const render_stats& offscreen_view::stats() const { return p_->scene->stats(); }

scene_renderer& offscreen_view::scene() { return *p_->scene; }

font_library& offscreen_view::fonts() { return *p_->fonts; }

}  // namespace platform::sdl
