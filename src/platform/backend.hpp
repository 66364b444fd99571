#pragma once
// What a back end does for the runtime: play sounds, open addresses, keep the
// screen awake, read the device locale, take pictures of the screen.
#include <cstdint>
#include <string>

namespace platform {

class runtime;

class backend {
 public:
  virtual ~backend() = default;
  // Starts a sound from its beginning; returns an id for stop_sound.
  virtual int play_sound(const std::string& asset, int loops, double volume) = 0;
  virtual void stop_sound(int id) = 0;
  virtual void open_url(const std::string& url) = 0;
  virtual void keep_awake(bool on) = 0;
  // The platform's preferred locale, as the system gives it ("ja_JP", "zh-Hant-TW", "").
  virtual std::string preferred_locale() = 0;
  // Writes the screen as it stands to a PNG file; false when this back end cannot.
  virtual bool screenshot(runtime& rt, const std::string& path, std::string& error) = 0;
  // The game asked to end.
  virtual void request_exit() = 0;
  virtual bool exit_requested() const = 0;
  // Whether the game's saves are written on a thread of their own (so that
  // the game's thread never waits for the disk), or at once where they are
  // made (the test back end: every write lands before the game goes on).
  virtual bool writes_in_background() const { return false; }
};

}  // namespace platform
