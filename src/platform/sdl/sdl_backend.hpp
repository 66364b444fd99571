#pragma once
// The SDL2 back end: a window of 800 x 480 logical units (resizable,
// letterboxed, high-DPI aware), the renderer of the display tree, fonts,
// mouse, touch and keys, text input, the life cycle, audio through SDL_mixer,
// web addresses and pictures of the screen. Headless, it runs on SDL's
// off-screen video driver with the software renderer and no audio device.
// This header includes no SDL header.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.hpp"
#include "platform/runtime.hpp"

namespace platform {

namespace sdl {
struct render_stats;
struct sound_event;
}  // namespace sdl

struct sdl_options {
  bool headless = false;          // off-screen video, software renderer, no audio device
  int window_width = 800;         // the window's first size, in screen units
  int window_height = 480;
  std::string video_driver;       // an SDL video driver to use ("" for SDL's choice; headless: "offscreen")
  std::string audio_driver;       // an SDL audio driver ("" for SDL's choice)
  bool audio = true;              // open an audio device (never when headless)
  bool software_renderer = false; // the software renderer even with a window
  std::string title = "Quellmar";
  // A file where the faces the fonts chose are remembered for the next start
  // ("": none), so that its first screen need not wait for fontconfig.
  std::string remembered_faces;
};

class sdl_backend final : public backend {
 public:
  // Starts SDL; throws std::runtime_error with SDL's reason when it cannot.
  explicit sdl_backend(sdl_options o = {});
  ~sdl_backend() override;
  sdl_backend(const sdl_backend&) = delete;
  sdl_backend& operator=(const sdl_backend&) = delete;

  // ---- backend ----
  int play_sound(const std::string& asset, int loops, double volume) override;
  void stop_sound(int id) override;
  void open_url(const std::string& url) override;
  void keep_awake(bool on) override;
  std::string preferred_locale() override;
  bool screenshot(runtime& rt, const std::string& path, std::string& error) override;
  void request_exit() override { exit_ = true; }
  bool exit_requested() const override { return exit_; }
  bool writes_in_background() const override { return true; }

  // Whether the fonts can write any text at all in the language.
  bool draws_text(const std::string& lang);
  // A message box of the window system (which draws it with its own fonts),
  // closed by the player; nothing when headless.
  void show_message_box(const std::string& text);

  // The runtime whose tree is drawn, whose input this window gives and whose
  // manifest names the sounds (synthesised here, once).
  void attach(runtime& rt);
  // Handles every SDL event waiting.
  void pump_events();
  // Draws and presents the tree when it changed since the last present (or the
  // window was exposed or resized); true when it drew.
  bool present();
  // The next present draws, changed or not.
  void invalidate() { dirty_ = true; }
  // The game loop of the window: events, the wall clock through runtime::advance
  // (30 frames a second), a present when something changed; until exit.
  // `before_first_picture` runs once the start-up and the tasks it posts have
  // built the first screen, before it is shown; when it says false nothing
  // is shown and the loop ends at once.
  void run(const std::function<bool()>& before_first_picture = {});

  // ---- for tests and tools ----
  std::uint64_t redraws() const { return redraws_; }
  const sdl::render_stats& render_stats() const;
  bool headless() const { return opts_.headless; }
  // Opens the sound device and starts reading the tracks (once, after
  // attach): the window does it on the turn after its first frame showed.
  void start_sound();
  bool has_audio_device() const;
  const std::vector<sdl::sound_event>& sound_log() const;
  bool sound_playing(int id) const;
  const std::vector<std::string>& opened_urls() const { return urls_; }
  bool screen_saver_off() const { return awake_; }
  bool text_input_active() const { return text_input_on_; }
  // Pixels one logical unit covers on the window.
  double device_scale() const;
  std::uint32_t window_id() const;
  void output_size(int& w, int& h) const;

 private:
  struct impl;
  void handle(const void* sdl_event);
  void set_active(bool on);
  void update_text_input();
  void report_first_picture();
  void report_shown();

  sdl_options opts_;
  std::unique_ptr<impl> p_;
  runtime* rt_ = nullptr;
  bool exit_ = false;
  bool dirty_ = true;
  bool active_ = true;
  bool awake_ = false;
  bool text_input_on_ = false;
  bool in_background_ = false;
  std::uint64_t drawn_generation_ = 0;
  const void* drawn_root_ = nullptr;
  const void* drawn_focus_ = nullptr;
  std::uint64_t redraws_ = 0;
  bool picture_reported_ = false;
  std::string shown_watched_;  // QUELLMAR_REPORT_SHOWN: the node whose first showing ends the game
  bool sounds_prepared_ = false;
  std::int64_t finger_ = -1;  // the finger that acts as the pointer
  std::vector<std::string> urls_;
};

}  // namespace platform
