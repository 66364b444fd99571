#pragma once
// Sound through SDL2_mixer: every sound and music asset of the manifest is
// synthesised once into a chunk; plays return an id that stop_sound takes.
// Without an audio device the plays and stops are only counted.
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
  // Opens the audio device unless `device` is false; `driver` names an SDL audio driver ("" for SDL's choice).
  audio(bool device, const std::string& driver = "");
  ~audio();
  audio(const audio&) = delete;
  audio& operator=(const audio&) = delete;

  bool has_device() const;
  // Starts making every sound and music asset of the manifest on a worker
  // thread (with a device; without one nothing is made); a sound played
  // before the worker has made it is made at once.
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
