#pragma once
// Sound through SDL2_mixer: an effect is synthesised into a chunk at its
// first play; a track is read from its score in pieces as the mixer asks
// (its music hook), each play round its loop at its own volume. Plays return
// an id that stop_sound takes. Without an audio device the plays and stops
// are only counted.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class asset_manifest;
}

namespace platform::sdl {

struct sound_event {
  std::string op;  // "play" or "stop"
  std::string asset;
  int id = -1;
  int loops = 0;
  double volume = 0;
};

class audio {
 public:
  // The audio device is opened by open() unless `device` is false; `driver`
  // names an SDL audio driver ("" for SDL's choice).
  audio(bool device, const std::string& driver = "");
  ~audio();
  audio(const audio&) = delete;
  audio& operator=(const audio&) = delete;

  // Starts SDL's audio and the load of the mixer's library on a thread of
  // its own (once); the device opens on this thread once the library has
  // loaded: at update(), or at once, waiting for it, at a play or at
  // has_device(). The window calls it once its first frame has shown, so
  // that nothing on the way to that frame waits for SDL's audio; a sound
  // played before it is only counted.
  void open();
  // Opens the device where the mixer's library has loaded since open()
  // (the window calls it each turn); returns at once otherwise.
  void update();
  // Whether the device is open (waiting for the mixer's library where it
  // is still loading).
  bool has_device();
  // Called after open(), once the device is open (at once, or where the
  // library still loads, when it opens). With a device, starts reading the
  // tracks' scores on a worker thread (a track played before the worker has
  // read it is read at once); where SDL's audio started but no device
  // opened, shuts it on a thread of its own. `m` outlives the audio.
  void prepare(const asset_manifest& m);
  int play(const asset_manifest* m, const std::string& asset, int loops, double volume);
  void stop(int id);
  // Whether the sound with that id is still playing (false without a device).
  bool playing(int id) const;

  const std::vector<sound_event>& log() const { return log_; }
  std::uint64_t plays() const { return plays_; }
  std::uint64_t stops() const { return stops_; }
  std::size_t prepared() const;

 private:
  struct impl;
  std::unique_ptr<impl> p_;
  std::vector<sound_event> log_;
  std::uint64_t plays_ = 0, stops_ = 0;
  int next_id_ = 1;
};

}  // namespace platform::sdl
