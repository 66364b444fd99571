#pragma once
// Sounds made from their manifest description (see docs/assets.md): a wave,
// a list of notes (a list inside the list is a chord) sharing the duration,
// an envelope per note, a volume; music loops without a seam.
//
// A description is read once into a score: its voices (each note of each
// step and a track's bass), its length, a track's echo and the level that
// brings its loudest point to its volume. The score holds no samples; a
// reader makes them in order, straight as the 16-bit samples the mixer
// takes, a one-shot from its start to its end and a track round its loop
// for as long as it is read. Mixing, echo, level and fades are those of the
// sound made whole in one buffer, to the sample.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/random.hpp"

namespace platform::sdl {

// The frequency of a note name such as "A4" (440 Hz), "C#5", "Eb3"; 0 for a rest
// ("R", "-") and for a name that is not a note.
double note_frequency(std::string_view name);

enum class synth_wave { sine, square, triangle, sawtooth, noise };

class synth_score {
 public:
  synth_score() = default;
  // Reads a description; `music` makes it loop (as "loop": true does). The
  // level is found by making the sound once, keeping no sample of it.
  synth_score(const nlohmann::json& desc, int rate, bool music);

  int rate() const { return rate_; }
  bool loop() const { return loop_; }
  // Samples in the sound (a track: in one round of its loop); 0 for a
  // description that is not one.
  std::size_t length() const { return static_cast<std::size_t>(length_); }

  struct voice_spec {
    synth_wave wave = synth_wave::sine;
    double attack_s = 0.005, release_s = 0.05, decay_s = 0, sustain = 1;
    double gain = 1;
  };
  // One note of one step (or a step's bass): where it starts, how long it
  // holds, and how many noise fractions it draws in one pass.
  struct voice {
    long start = 0, length = 0, total = 0;  // total: with its release
    long attack = 1, decay = 0, release = 0;
    double freq = 0, dt = 0, alpha = 0;
    voice_spec spec;
    long drawn = 0;
    long span = 0;  // samples it sounds in one pass (a one-shot's stop at its end)
  };

 private:
  friend class synth_reader;
  int rate_ = 44100;
  bool loop_ = false;
  long length_ = 0;
  std::vector<voice> voices_;  // by start, then in the order they were mixed
  bool noise_ = false;
  std::uint64_t seed_ = 0;
  long delay_ = 0;  // the echo's, 0 for none
  double echo_ = 0;
  double level_ = 0;  // what the mixed samples are multiplied by
  long fade_ = 0;     // a one-shot's fade at its end, in samples
};

// Reads a score's samples in order from its start, -32000 to 32000: a track
// round its loop without end, a one-shot to its end and silence after it.
// A reader holds the notes sounding at its place and, for a track with an
// echo, a ring of its last mixed samples (three echo delays' worth); it may
// be copied, and the score must outlive it.
class synth_reader {
 public:
  synth_reader() = default;
  explicit synth_reader(const synth_score& score);

  // Writes the next `frames` samples, each `channels` times in a row.
  void read(std::int16_t* out, std::size_t frames, int channels);
  // The place of the next sample: within the loop for a track.
  std::size_t position() const { return static_cast<std::size_t>(place_); }

 private:
  friend class synth_score;
  // A copy of a noise voice's draws goes with each copy of the reader.
  struct draws {
    std::unique_ptr<random_source> rs;
    draws() = default;
    explicit draws(const random_source& r) : rs(std::make_unique<random_source>(r)) {}
    draws(const draws& o) : rs(o.rs ? std::make_unique<random_source>(*o.rs) : nullptr) {}
    draws& operator=(const draws& o) {
      if (this != &o) rs = o.rs ? std::make_unique<random_source>(*o.rs) : nullptr;
      return *this;
    }
    draws(draws&&) noexcept = default;
    draws& operator=(draws&&) noexcept = default;
  };
  // A voice sounding: how far into it, and where its wave is.
  struct sounding {
    std::size_t voice = 0;
    long t = 0;
    double phase = 0, lp = 0, level_at_release = 0;
    draws noise;
  };
  // The mixed notes read from one place on.
  struct line {
    long pos = 0;
    std::vector<sounding> on;  // by voice, then by how far into it
    std::size_t next_voice = 0;
    draws next_draws;  // noise: the draws at next_voice's start
  };

  const synth_score* score_ = nullptr;
  long place_ = 0;
  line line_;
  // A track's echo repeats the mix a delay earlier: the mix of the last
  // samples read, round a ring (at first the end of the loop's).
  std::vector<double> history_;
  std::size_t at_ = 0;  // the ring's slot for the next sample
  std::vector<std::size_t> offsets_;  // each repeat's distance back, at most the ring's size
  std::vector<double> gains_;         // and its share
  line line_at(long pos) const;
  double next(line& l) const;
  double step(sounding& s) const;
  double mixed();
};

// A sound whole, its samples each written `channels` times in a row (a
// one-shot's chunk); a track gives one round of its loop.
std::vector<std::int16_t> synthesise(const nlohmann::json& desc, int rate, bool music, int channels = 1);

}  // namespace platform::sdl
