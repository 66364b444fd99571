// The synthesis as the game made it before its sounds were read in pieces:
// every sound made whole in one buffer, then copied into floats, then into
// the mixer's 16-bit samples. Kept as it was, for the tests that hold the
// sounds made now to it sample for sample.
#include "sdl/synth_reference.hpp"

#include "platform/sdl/synth.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/random.hpp"

namespace synth_reference {

using platform::random_source;
using platform::sdl::note_frequency;

using json = nlohmann::json;

namespace {

// The description is data: every value is read with its type checked, and
// one of the wrong type counts as absent.
double num(const json& j, const char* k, double d) {
  auto it = j.find(k);
  return (it != j.end() && it->is_number()) ? it->get<double>() : d;
}
bool flag(const json& j, const char* k) {
  auto it = j.find(k);
  return it != j.end() && it->is_boolean() && it->get<bool>();
}
std::string text(const json& j, const char* k, const char* d) {
  auto it = j.find(k);
  return (it != j.end() && it->is_string() && it->get_ref<const std::string&>().size() <= 32) ? it->get<std::string>() : d;
}

// No sound of the game has more steps or fuller chords than these.
constexpr std::size_t max_notes = 256, max_chord = 8;

// PolyBLEP: takes the edge off the jumps of square and sawtooth waves.
double blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

enum class wave { sine, square, triangle, sawtooth, noise };

wave parse_wave(const std::string& s) {
  if (s == "square") return wave::square;
  if (s == "triangle") return wave::triangle;
  if (s == "sawtooth" || s == "saw") return wave::sawtooth;
  if (s == "noise") return wave::noise;
  return wave::sine;
}

// Loudness of each wave at the same setting (square and sawtooth are much louder to the ear).
double wave_gain(wave w) {
  switch (w) {
    case wave::sine: return 0.9;
    case wave::triangle: return 0.9;
    case wave::square: return 0.4;
    case wave::sawtooth: return 0.45;
    case wave::noise: return 0.7;
  }
  return 0.5;
}

struct voice_spec {
  wave w = wave::sine;
  double attack_s = 0.005, release_s = 0.05, decay_s = 0, sustain = 1;
  double gain = 1;
};

// Adds one note (start and length in samples) to the buffer; the release may
// run past the note's end (and wraps round for loops).
void add_note(std::vector<double>& buf, bool wrap, double freq, long start, long length, const voice_spec& v,
              int rate, random_source& rs) {
  if (freq <= 0 || length <= 0) return;
  const long rel = static_cast<long>(v.release_s * rate);
  const long att = std::max<long>(1, static_cast<long>(v.attack_s * rate));
  const long dec = static_cast<long>(v.decay_s * rate);
  const long total = length + rel;
  const double dt = freq / rate;
  double phase = 0;
  double lp = 0;  // noise: a low-pass filter whose cutoff follows the note
  const double cutoff = std::clamp(freq * 8, 120.0, 14000.0);
  const double alpha = 1 - std::exp(-2 * std::numbers::pi * cutoff / rate);
  const long n = static_cast<long>(buf.size());
  double level_at_release = 0;
  for (long i = 0; i < total; ++i) {
    double env;
    if (i < length) {
      if (i < att) env = static_cast<double>(i) / att;
      else if (dec > 0 && i < att + dec) env = 1 - (1 - v.sustain) * (static_cast<double>(i - att) / dec);
      else env = dec > 0 ? v.sustain : 1;
      level_at_release = env;
    } else {
      const double t = static_cast<double>(i - length) / std::max<long>(1, rel);
      env = level_at_release * std::pow(1 - t, 2);
    }
    double s = 0;
    switch (v.w) {
      case wave::sine: s = std::sin(2 * std::numbers::pi * phase); break;
      case wave::triangle: s = 1 - 4 * std::abs(phase - 0.5); break;
      case wave::square:
        s = (phase < 0.5 ? 1 : -1) + blep(phase, dt) - blep(std::fmod(phase + 0.5, 1.0), dt);
        break;
      case wave::sawtooth: s = 2 * phase - 1 - blep(phase, dt); break;
      case wave::noise:
        lp += alpha * ((rs.fraction() * 2 - 1) - lp);
        s = lp * 1.8;
        break;
    }
    phase += dt;
    if (phase >= 1) phase -= std::floor(phase);
    long at = start + i;
    if (at >= n) {
      if (!wrap) break;
      at %= n;
    }
    buf[static_cast<std::size_t>(at)] += s * env * v.gain;
  }
}

// The notes of a description: each entry a list of frequencies (a chord) or empty (a rest).
std::vector<std::vector<double>> parse_notes(const json& notes) {
  std::vector<std::vector<double>> out;
  if (!notes.is_array()) return out;
  for (const auto& n : notes) {
    if (out.size() >= max_notes) break;
    std::vector<double> chord;
    auto one = [&](const json& x) {
      if (chord.size() >= max_chord) return;
      if (x.is_string() && x.get_ref<const std::string&>().size() <= 8) {
        const double f = note_frequency(x.get<std::string>());
        if (f > 0) chord.push_back(f);
      } else if (x.is_number() && x.get<double>() > 0 && x.get<double>() < 20000) {
        chord.push_back(x.get<double>());
      }
    };
    if (n.is_array()) {
      for (const auto& x : n) one(x);
    } else {
      one(n);
    }
    out.push_back(std::move(chord));
  }
  return out;
}

}  // namespace

whole_sound synthesise(const json& desc, int rate, bool music) {
  whole_sound out;
  out.rate = rate > 0 ? rate : 44100;
  rate = out.rate;
  if (!desc.is_object()) return out;
  out.loop = music || flag(desc, "loop");
  const auto it_notes = desc.find("notes");
  const auto notes = it_notes != desc.end() ? parse_notes(*it_notes) : std::vector<std::vector<double>>{};
  const double duration_s = std::clamp(num(desc, "duration_ms", 300), 1.0, 120000.0) / 1000;
  voice_spec v;
  v.w = parse_wave(text(desc, "wave", "sine"));
  if (auto e = desc.find("envelope"); e != desc.end() && e->is_object()) {
    v.attack_s = std::clamp(num(*e, "attack_ms", 5), 0.0, 10000.0) / 1000;
    v.release_s = std::clamp(num(*e, "release_ms", 50), 0.0, 10000.0) / 1000;
    v.decay_s = std::clamp(num(*e, "decay_ms", 0), 0.0, 10000.0) / 1000;
    v.sustain = std::clamp(num(*e, "sustain", 1), 0.0, 1.0);
  }
  const double volume = std::clamp(num(desc, "volume", 0.8), 0.0, 1.0);
  v.gain = wave_gain(v.w);
  random_source rs(static_cast<std::uint64_t>(std::clamp(num(desc, "seed", 1), 0.0, 1e9)) + 0x50f7);

  const long length = static_cast<long>(duration_s * rate);
  const long tail = out.loop ? 0 : static_cast<long>(v.release_s * rate);
  std::vector<double> buf(static_cast<std::size_t>(std::max<long>(1, length + tail)), 0.0);
  const std::size_t count = std::max<std::size_t>(1, notes.size());
  const long note_len = length / static_cast<long>(count);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const auto& chord = notes[i];
    const double share = chord.empty() ? 0 : 1.0 / std::sqrt(static_cast<double>(chord.size()));
    voice_spec cv = v;
    cv.gain *= share;
    for (double f : chord) add_note(buf, out.loop, f, static_cast<long>(i) * note_len, note_len, cv, rate, rs);
    if (out.loop && !chord.empty()) {
      // Music gets a soft bass an octave below the lowest note of each step.
      voice_spec bass = v;
      bass.w = wave::triangle;
      bass.gain = wave_gain(wave::triangle) * std::clamp(num(desc, "bass", 0.35), 0.0, 1.0);
      bass.attack_s = std::max(0.01, v.attack_s);
      add_note(buf, true, *std::min_element(chord.begin(), chord.end()) / 2, static_cast<long>(i) * note_len, note_len,
               bass, rate, rs);
    }
  }
  if (out.loop) {
    // A gentle echo, wrapped round the loop so the join stays seamless.
    const double echo = std::clamp(num(desc, "echo", 0.3), 0.0, 0.8);
    const long delay = std::max<long>(1, note_len / 2);
    if (echo > 0 && delay < static_cast<long>(buf.size())) {
      const std::vector<double> dry = buf;
      const long n = static_cast<long>(buf.size());
      double g = echo;
      for (int tap = 1; tap <= 3; ++tap, g *= echo)
        for (long i = 0; i < n; ++i) buf[static_cast<std::size_t>((i + delay * tap) % n)] += dry[static_cast<std::size_t>(i)] * g;
    }
  }
  // Level: the loudest sample reaches the volume, never beyond full scale.
  double peak = 0;
  for (double s : buf) peak = std::max(peak, std::abs(s));
  const double k = peak > 0 ? std::min(volume / peak, volume * 1.5) : 0;
  out.samples.resize(buf.size());
  for (std::size_t i = 0; i < buf.size(); ++i) out.samples[i] = static_cast<float>(std::clamp(buf[i] * k, -1.0, 1.0));
  // Short fades at both ends so a one-shot never clicks.
  if (!out.loop) {
    const std::size_t f = std::min<std::size_t>(out.samples.size() / 4, static_cast<std::size_t>(rate / 500));
    for (std::size_t i = 0; i < f; ++i) out.samples[out.samples.size() - 1 - i] *= static_cast<float>(i) / f;
  }
  return out;
}

}  // namespace synth_reference
