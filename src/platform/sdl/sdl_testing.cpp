/*
 * Builds SDL events by hand and queues them with SDL_PushEvent, and turns picture files into plain
 * pixel data that tests can compare. Each push function fills a zeroed event and returns at once;
 * nothing reacts until the queue is next pumped, so a test pushes first and then lets the back end
 * handle its events. The picture half goes through load_argb and at, which bring a loaded picture
 * to one pixel layout before read_png measures it.
 */
#include "platform/sdl/sdl_testing.hpp"

#include <SDL.h>

#include <cstring>
#include <unordered_set>

#include "platform/sdl/picture_files.hpp"

namespace platform::sdl_testing {

void push_mouse_button(std::uint32_t window_id, bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = window_id;
  e.button.which = 0;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void push_mouse_motion(std::uint32_t window_id, int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = window_id;
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

// Any word other than "down" or "up" counts as motion. The finger number tells simultaneous
// touches apart, since they all share touch device 1.
void push_finger(std::uint32_t window_id, const char* what, double fx, double fy, long long finger) {
  SDL_Event e{};
  const std::string w = what;
  e.type = w == "down" ? SDL_FINGERDOWN : w == "up" ? SDL_FINGERUP : SDL_FINGERMOTION;
  e.tfinger.windowID = window_id;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = static_cast<float>(fx);
  e.tfinger.y = static_cast<float>(fy);
  e.tfinger.pressure = 1;
  SDL_PushEvent(&e);
}

// Only the press is queued, with no matching release. A name not in the list still queues a key
// press, with the unknown scancode.
void push_key(std::uint32_t window_id, const std::string& key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = window_id;
  e.key.state = SDL_PRESSED;
  SDL_Scancode sc = SDL_SCANCODE_UNKNOWN;
  if (key == "escape") sc = SDL_SCANCODE_ESCAPE;
  else if (key == "ac_back") sc = SDL_SCANCODE_AC_BACK;
  else if (key == "return") sc = SDL_SCANCODE_RETURN;
  else if (key == "kp_enter") sc = SDL_SCANCODE_KP_ENTER;
  else if (key == "backspace") sc = SDL_SCANCODE_BACKSPACE;
  else if (key == "a") sc = SDL_SCANCODE_A;
  e.key.keysym.scancode = sc;
  // The key code follows from the scancode through SDL's current keyboard layout, so the two agree
  // as they would for a real key.
  e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
  SDL_PushEvent(&e);
}

void push_text(std::uint32_t window_id, const std::string& utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = window_id;
  // The copy stops one byte short of the array, and the zeroed event supplies the terminator. With
  // SDL's 32-byte array, 31 bytes of a longer text remain.
  std::strncpy(e.text.text, utf8.c_str(), sizeof e.text.text - 1);
  SDL_PushEvent(&e);
}

void push_editing(std::uint32_t window_id, const std::string& utf8, bool extended) {
  SDL_Event e{};
  if (extended) {
    e.type = SDL_TEXTEDITING_EXT;
    e.editExt.windowID = window_id;
    e.editExt.text = SDL_strdup(utf8.c_str());  // the back end frees it, as SDL's own events
    e.editExt.length = static_cast<Sint32>(utf8.size());
  } else {
    e.type = SDL_TEXTEDITING;
    e.edit.windowID = window_id;
    std::strncpy(e.edit.text, utf8.c_str(), sizeof e.edit.text - 1);
  }
  SDL_PushEvent(&e);
}

// Quit and the two app events carry no window id. An unrecognised name becomes an exposed event.
void push_event(std::uint32_t window_id, const std::string& what) {
  SDL_Event e{};
  if (what == "quit") {
    e.type = SDL_QUIT;
  } else if (what == "background") {
    e.type = SDL_APP_DIDENTERBACKGROUND;
  } else if (what == "foreground") {
    e.type = SDL_APP_DIDENTERFOREGROUND;
  } else {
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window_id;
    if (what == "focus_gained") e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    else if (what == "focus_lost") e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    else if (what == "close") e.window.event = SDL_WINDOWEVENT_CLOSE;
    else e.window.event = SDL_WINDOWEVENT_EXPOSED;
  }
  SDL_PushEvent(&e);
}

namespace {
// Returns null when loading or converting fails; otherwise the caller frees the surface.
SDL_Surface* load_argb(const std::string& path) {
  std::string error;
  SDL_Surface* raw = sdl::load_picture(path, error);
  if (!raw) return nullptr;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  return s;
}
// The pitch counts bytes and may include padding, so the row is found by byte arithmetic before
// the cast to 32-bit pixels. The mask drops alpha: 0xFF102030 reads as 0x102030.
std::uint32_t at(SDL_Surface* s, int x, int y) {
  const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                           static_cast<std::ptrdiff_t>(y) * s->pitch);
  return row[x] & 0xFFFFFFu;
}
}  // namespace

png_summary read_png(const std::string& path) {
  png_summary out;
  SDL_Surface* s = load_argb(path);
  if (!s) return out;
  out.ok = true;
  out.width = s->w;
  out.height = s->h;
  out.pixels.reserve(static_cast<std::size_t>(s->w) * s->h);
  std::unordered_set<std::uint32_t> colours;
  const std::uint32_t corner = at(s, 0, 0);
  long unlike = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const std::uint32_t p = at(s, x, y);
      out.pixels.push_back(p);
      // The set stops growing at 4096, so that result means 4096 or more.
      if (colours.size() < 4096) colours.insert(p);
      if (p != corner) ++unlike;
    }
  out.distinct_colours = static_cast<int>(colours.size());
  // The corner pixel is part of the total: in a 2 x 2 picture with one differing pixel the share
  // is 1/4, or 0.25.
  out.share_unlike_corner = static_cast<double>(unlike) / (static_cast<double>(s->w) * s->h);
  SDL_FreeSurface(s);
  return out;
}

bool write_png(const std::string& path, int w, int h, std::uint32_t rrggbb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  // The fill value must match the surface's ARGB layout, so full alpha is added: 0x102030 becomes
  // 0xFF102030.
  SDL_FillRect(s, nullptr, 0xFF000000u | rrggbb);
  std::string error;
  const bool ok = sdl::save_png(s, path, error);
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace platform::sdl_testing
