#include "platform/sdl/sdl_backend.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "platform/sdl/audio.hpp"
#include "platform/sdl/fonts.hpp"
#include "platform/sdl/offscreen.hpp"
#include "platform/sdl/scene_renderer.hpp"

namespace platform {

namespace {

constexpr int logical_w = static_cast<int>(runtime::stage_width);
constexpr int logical_h = static_cast<int>(runtime::stage_height);

}  // namespace

struct sdl_backend::impl {
  bool video = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<sdl::font_library> fonts;
  std::unique_ptr<sdl::scene_renderer> scene;
  std::unique_ptr<sdl::offscreen_view> shots;
  std::unique_ptr<sdl::audio> sound;

  ~impl() {
    sound.reset();
    shots.reset();
    scene.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    fonts.reset();
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
};

sdl_backend::sdl_backend(sdl_options o) : opts_(std::move(o)), p_(std::make_unique<impl>()) {
  std::string driver = opts_.headless ? "offscreen" : opts_.video_driver;
  if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
  // The software renderer draws into the window's own surface, not through a GL one.
  if (opts_.headless || opts_.software_renderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Touches arrive as finger events; mouse events made from them are left out.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // A composition longer than an event's 32 bytes arrives whole.
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  // The fonts first: fontconfig starts on a worker while the window opens and
  // the first screen is built; the first face not remembered waits for it.
  p_->fonts = std::make_unique<sdl::font_library>(opts_.remembered_faces);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("the display does not start: ") + SDL_GetError());
  p_->video = true;
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
  if (opts_.headless) flags |= SDL_WINDOW_HIDDEN;
  p_->window = SDL_CreateWindow(opts_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(1, opts_.window_width), std::max(1, opts_.window_height), flags);
  if (!p_->window) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(p_->window, logical_w / 2, logical_h / 2);
  const bool software = opts_.headless || opts_.software_renderer;
  if (!software) p_->renderer = SDL_CreateRenderer(p_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!p_->renderer) p_->renderer = SDL_CreateRenderer(p_->window, -1, SDL_RENDERER_SOFTWARE);
  if (!p_->renderer) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
  SDL_RenderSetLogicalSize(p_->renderer, logical_w, logical_h);
  p_->scene = std::make_unique<sdl::scene_renderer>(p_->renderer, *p_->fonts);
  p_->scene->set_caret(true);
  p_->sound = std::make_unique<sdl::audio>(!opts_.headless && opts_.audio, opts_.audio_driver);
  if (const char* watched = std::getenv("QUELLMAR_REPORT_SHOWN"); watched && !opts_.headless) shown_watched_ = watched;
  SDL_StopTextInput();
}

sdl_backend::~sdl_backend() {
  platform::set_text_measure({});
  if (text_input_on_) SDL_StopTextInput();
  if (awake_) SDL_EnableScreenSaver();
}

void sdl_backend::attach(runtime& rt) {
  rt_ = &rt;
  // Text fields that take touches only where drawn measure their text with the fonts that draw it.
  platform::set_text_measure([fonts = p_->fonts.get(), r = &rt](const std::string& utf8, const text_format& f) {
    const int px = std::max(1, static_cast<int>(std::lround(f.size)));
    return static_cast<double>(fonts->measure(utf8, sdl::text_style{f.font, r->text_language(), f.bold, px}));
  });
  dirty_ = true;
}

bool sdl_backend::draws_text(const std::string& lang) { return p_->fonts->draws_text(lang); }

void sdl_backend::show_message_box(const std::string& text) {
  if (opts_.headless) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, opts_.title.c_str(), text.c_str(), p_->window);
}

// ---- backend ----

int sdl_backend::play_sound(const std::string& asset, int loops, double volume) {
  return p_->sound->play(rt_ ? &rt_->assets() : nullptr, asset, loops, volume);
}

void sdl_backend::stop_sound(int id) { p_->sound->stop(id); }

void sdl_backend::open_url(const std::string& url) {
  urls_.push_back(url);
  // Only web addresses, and never from a run without a display.
  const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  if (web && !opts_.headless) SDL_OpenURL(url.c_str());
}

void sdl_backend::keep_awake(bool on) {
  awake_ = on;
  if (on) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

std::string sdl_backend::preferred_locale() {
  if (SDL_Locale* list = SDL_GetPreferredLocales()) {
    std::string out;
    if (list[0].language) {
      out = list[0].language;
      if (list[0].country) out += std::string("_") + list[0].country;
    }
    SDL_free(list);
    if (!out.empty()) return out;
  }
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(var); v && *v) return v;
  return "";
}

bool sdl_backend::screenshot(runtime& rt, const std::string& path, std::string& error) {
  if (!p_->shots) {
    p_->shots = std::make_unique<sdl::offscreen_view>(logical_w, logical_h, p_->fonts.get());
    p_->shots->set_caret(true);  // a picture of the screen as the window shows it
  }
  p_->shots->render(rt);
  return p_->shots->save_png(path, error);
}

// ---- drawing ----

double sdl_backend::device_scale() const {
  float sx = 1, sy = 1;
  SDL_RenderGetScale(p_->renderer, &sx, &sy);
  return std::max(0.01f, std::min(sx, sy));
}

std::uint32_t sdl_backend::window_id() const { return SDL_GetWindowID(p_->window); }

void sdl_backend::output_size(int& w, int& h) const { SDL_GetRendererOutputSize(p_->renderer, &w, &h); }

const sdl::render_stats& sdl_backend::render_stats() const { return p_->scene->stats(); }

void sdl_backend::start_sound() {
  if (sounds_prepared_ || !rt_) return;
  sounds_prepared_ = true;
  p_->sound->open();
  p_->sound->prepare(rt_->assets());
}

bool sdl_backend::has_audio_device() const { return p_->sound->has_device(); }

const std::vector<sdl::sound_event>& sdl_backend::sound_log() const { return p_->sound->log(); }

bool sdl_backend::sound_playing(int id) const { return p_->sound->playing(id); }

bool sdl_backend::present() {
  // The sound starts on the turn after the first picture showed (the first
  // sound plays well after it), so that nothing holds up or competes with
  // that picture.
  if (picture_reported_ && !sounds_prepared_ && rt_) start_sound();
  if (sounds_prepared_) p_->sound->update();
  if (!rt_ || in_background_) return false;
  const void* root = rt_->root().get();
  auto focus = rt_->focused();
  const void* foc = focus && focus->input() ? focus.get() : nullptr;
  if (!dirty_ && display_generation() == drawn_generation_ && root == drawn_root_ && foc == drawn_focus_) return false;
  drawn_generation_ = display_generation();
  drawn_root_ = root;
  drawn_focus_ = foc;
  dirty_ = false;
  p_->scene->draw(*rt_, device_scale());
  SDL_RenderPresent(p_->renderer);
  ++redraws_;
  if (!picture_reported_ && p_->scene->stats().nodes_drawn > 0) report_first_picture();
  if (!shown_watched_.empty()) report_shown();
  return true;
}

// For the start-up benchmark: with QUELLMAR_REPORT_FIRST_PICTURE set, the
// moment the first frame with something on it is presented goes to the
// standard output ("first-picture <monotonic ns>"); set to "exit", the game
// then ends.
void sdl_backend::report_first_picture() {
  picture_reported_ = true;
  const char* how = std::getenv("QUELLMAR_REPORT_FIRST_PICTURE");
  if (!how) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::printf("first-picture %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  std::fflush(stdout);
  if (std::string(how) == "exit") request_exit();
}

// For the start-up benchmark's runs to a screen: with QUELLMAR_REPORT_SHOWN
// naming a node, the moment a frame first shows it goes to the standard
// output ("shown <monotonic ns>"), and the game ends.
void sdl_backend::report_shown() {
  if (!find_shown(rt_->root(), shown_watched_)) return;
  shown_watched_.clear();
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::printf("shown %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  std::fflush(stdout);
  request_exit();
}

// ---- input and life cycle ----

void sdl_backend::set_active(bool on) {
  if (on == active_) return;
  active_ = on;
  if (!rt_) return;
  if (on) rt_->activate();
  else rt_->deactivate();
}

void sdl_backend::update_text_input() {
  if (!rt_) return;
  auto f = rt_->focused();
  const bool want = f && f->input() && rt_->root() && f->shown_under(rt_->root().get());
  if (want && !text_input_on_) {
    // Tell an input method where the field is, so its window stands beside it.
    double sx = 0, sy = 0;
    f->local_to_stage(0, 0, sx, sy);
    int wx = 0, wy = 0, wx2 = 0, wy2 = 0;
    SDL_RenderLogicalToWindow(p_->renderer, static_cast<float>(sx), static_cast<float>(sy), &wx, &wy);
    SDL_RenderLogicalToWindow(p_->renderer, static_cast<float>(sx + f->width()), static_cast<float>(sy + f->height()),
                              &wx2, &wy2);
    SDL_Rect r{wx, wy, std::max(1, wx2 - wx), std::max(1, wy2 - wy)};
    SDL_SetTextInputRect(&r);
    SDL_StartTextInput();
    text_input_on_ = true;
  } else if (!want && text_input_on_) {
    SDL_StopTextInput();
    text_input_on_ = false;
  }
}

void sdl_backend::pump_events() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(&e);
  update_text_input();
}

void sdl_backend::handle(const void* ev) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(ev);
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      request_exit();
      return;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      in_background_ = true;
      set_active(false);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      in_background_ = false;
      dirty_ = true;
      set_active(true);
      return;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != SDL_GetWindowID(p_->window)) return;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: request_exit(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: set_active(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: set_active(false); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: dirty_ = true; break;
        default: break;
      }
      return;
    default: break;
  }
  if (!rt_) return;
  switch (e.type) {
    // The renderer has already turned window coordinates into logical ones.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      rt_->pointer_down(e.button.x, e.button.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      rt_->pointer_up(e.button.x, e.button.y);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      rt_->pointer_move(e.motion.x, e.motion.y);
      break;
    // Finger positions come as fractions of the logical stage.
    case SDL_FINGERDOWN:
      if (finger_ >= 0) return;
      finger_ = static_cast<std::int64_t>(e.tfinger.fingerId);
      rt_->pointer_down(e.tfinger.x * logical_w, e.tfinger.y * logical_h);
      break;
    case SDL_FINGERMOTION:
      if (static_cast<std::int64_t>(e.tfinger.fingerId) != finger_) return;
      rt_->pointer_move(e.tfinger.x * logical_w, e.tfinger.y * logical_h);
      break;
    case SDL_FINGERUP:
      if (static_cast<std::int64_t>(e.tfinger.fingerId) != finger_) return;
      finger_ = -1;
      rt_->pointer_up(e.tfinger.x * logical_w, e.tfinger.y * logical_h);
      break;
    case SDL_KEYDOWN:
      switch (e.key.keysym.scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
          if (!e.key.repeat) rt_->key_down(key_back);
          break;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_RETURN2:
        case SDL_SCANCODE_KP_ENTER:
          if (!e.key.repeat) rt_->key_down(key_enter);
          break;
        case SDL_SCANCODE_BACKSPACE:
          rt_->erase_last_character();
          break;
        default: break;
      }
      break;
    case SDL_TEXTINPUT:
      rt_->text_input(e.text.text);
      break;
    case SDL_TEXTEDITING:
      rt_->text_editing(e.edit.text);
      break;
    case SDL_TEXTEDITING_EXT:
      rt_->text_editing(e.editExt.text ? e.editExt.text : "");
      SDL_free(e.editExt.text);
      break;
    default: break;
  }
}

void sdl_backend::run(const std::function<bool()>& before_first_picture) {
  if (!rt_) return;
  dirty_ = true;
  // The first screen is drawn at once: the start-up and the tasks it posts
  // (the text load that shows the logo) run before the first wait.
  rt_->run_first_frame_handler();
  for (int turn = 0; turn < 8 && rt_->tasks_waiting(); ++turn) rt_->run_tasks();
  if (before_first_picture && !before_first_picture()) return;
  update_text_input();
  present();
  // The remembered faces put right while the logo stands.
  p_->fonts->settle();
  Uint64 last = SDL_GetTicks64();
  while (!exit_requested()) {
    // Sleep until an event comes or the next frame is due.
    const std::int64_t next_frame =
        ((rt_->frame_count() + 1) * 1000 + runtime::frames_per_second - 1) / runtime::frames_per_second;
    const std::int64_t wait = std::clamp<std::int64_t>(next_frame - rt_->now_ms(), 1, 1000 / runtime::frames_per_second);
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(wait))) handle(&e);
    pump_events();
    if (exit_requested()) break;
    const Uint64 now = SDL_GetTicks64();
    // After a long stall (a suspended machine) the game goes on from where it was.
    const std::int64_t dt = std::min<std::int64_t>(static_cast<std::int64_t>(now - last), 250);
    last = now;
    if (dt > 0) rt_->advance(dt);
    update_text_input();
    present();
  }
}

}  // namespace platform
