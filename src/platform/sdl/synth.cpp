#include "platform/sdl/synth.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/random.hpp"

namespace platform::sdl {

using json = nlohmann::json;

double note_frequency(std::string_view name) {
  if (name.empty() || name == "R" || name == "r" || name == "-") return 0;
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G, semitones above C
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return 0;
  int semis = base[letter - 'A'];
  std::size_t i = 1;
  while (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
    semis += name[i] == '#' ? 1 : -1;
    ++i;
  }
  if (i >= name.size()) return 0;
  int octave = 0;
  bool neg = false;
  if (name[i] == '-') {
    neg = true;
    ++i;
  }
  if (i >= name.size()) return 0;
  for (; i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
    octave = octave * 10 + (name[i] - '0');
    if (octave > 10) return 0;
  }
  if (neg) octave = -octave;
  const int midi = (octave + 1) * 12 + semis;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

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

using wave = synth_wave;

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

synth_score::synth_score(const json& desc, int rate, bool music) {
  rate_ = rate > 0 ? rate : 44100;
  rate = rate_;
  if (!desc.is_object()) return;
  loop_ = music || flag(desc, "loop");
  const auto it_notes = desc.find("notes");
  const auto notes = it_notes != desc.end() ? parse_notes(*it_notes) : std::vector<std::vector<double>>{};
  const double duration_s = std::clamp(num(desc, "duration_ms", 300), 1.0, 120000.0) / 1000;
  voice_spec v;
  v.wave = parse_wave(text(desc, "wave", "sine"));
  if (auto e = desc.find("envelope"); e != desc.end() && e->is_object()) {
    v.attack_s = std::clamp(num(*e, "attack_ms", 5), 0.0, 10000.0) / 1000;
    v.release_s = std::clamp(num(*e, "release_ms", 50), 0.0, 10000.0) / 1000;
    v.decay_s = std::clamp(num(*e, "decay_ms", 0), 0.0, 10000.0) / 1000;
    v.sustain = std::clamp(num(*e, "sustain", 1), 0.0, 1.0);
  }
  const double volume = std::clamp(num(desc, "volume", 0.8), 0.0, 1.0);
  v.gain = wave_gain(v.wave);
  seed_ = static_cast<std::uint64_t>(std::clamp(num(desc, "seed", 1), 0.0, 1e9)) + 0x50f7;

  const long length = static_cast<long>(duration_s * rate);
  const long tail = loop_ ? 0 : static_cast<long>(v.release_s * rate);
  length_ = std::max<long>(1, length + tail);
  const std::size_t count = std::max<std::size_t>(1, notes.size());
  const long note_len = length / static_cast<long>(count);
  // Each note the score holds: its release may run past its end, round into
  // the start of a track and to the end of a one-shot.
  auto add = [&](double freq, long start, const voice_spec& spec) {
    if (freq <= 0 || note_len <= 0) return;
    voice n;
    n.start = start;
    n.length = note_len;
    n.freq = freq;
    n.spec = spec;
    n.release = static_cast<long>(spec.release_s * rate);
    n.attack = std::max<long>(1, static_cast<long>(spec.attack_s * rate));
    n.decay = static_cast<long>(spec.decay_s * rate);
    n.total = note_len + n.release;
    n.dt = freq / rate;
    const double cutoff = std::clamp(freq * 8, 120.0, 14000.0);
    n.alpha = 1 - std::exp(-2 * std::numbers::pi * cutoff / rate);
    n.span = loop_ ? n.total : std::min(n.total, length_ - start);
    if (spec.wave == wave::noise) {
      // A one-shot's note stops drawing one sample past the sound's end.
      n.drawn = loop_ ? n.total : std::min(n.total, length_ - start + 1);
      noise_ = true;
    }
    voices_.push_back(n);
  };
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const auto& chord = notes[i];
    const double share = chord.empty() ? 0 : 1.0 / std::sqrt(static_cast<double>(chord.size()));
    voice_spec cv = v;
    cv.gain *= share;
    const long start = static_cast<long>(i) * note_len;
    for (double f : chord) add(f, start, cv);
    if (loop_ && !chord.empty()) {
      // Music gets a soft bass an octave below the lowest note of each step.
      voice_spec bass = v;
      bass.wave = wave::triangle;
      bass.gain = wave_gain(wave::triangle) * std::clamp(num(desc, "bass", 0.35), 0.0, 1.0);
      bass.attack_s = std::max(0.01, v.attack_s);
      add(*std::min_element(chord.begin(), chord.end()) / 2, start, bass);
    }
  }
  if (loop_) {
    // A gentle echo, wrapped round the loop so the join stays seamless.
    echo_ = std::clamp(num(desc, "echo", 0.3), 0.0, 0.8);
    const long delay = std::max<long>(1, note_len / 2);
    if (echo_ > 0 && delay < length_) delay_ = delay;
  } else {
    // Short fades at both ends so a one-shot never clicks.
    fade_ = static_cast<long>(std::min<std::size_t>(static_cast<std::size_t>(length_) / 4, static_cast<std::size_t>(rate / 500)));
  }
  // Level: the loudest sample reaches the volume, never beyond full scale.
  // The sound is made once to find it.
  double peak = 0;
  synth_reader r(*this);
  for (long i = 0; i < length_; ++i) peak = std::max(peak, std::abs(r.mixed()));
  level_ = peak > 0 ? std::min(volume / peak, volume * 1.5) : 0;
}

synth_reader::synth_reader(const synth_score& score) : score_(&score) {
  if (score.length_ <= 0) return;
  line_ = line_at(0);
  if (score.delay_ > 0) {
    // Each repeat of the echo is the mix a delay earlier, wrapped round the loop.
    const long n = score.length_;
    double g = score.echo_;
    std::size_t ring = 0;
    for (int tap = 1; tap <= 3; ++tap, g *= score.echo_) {
      offsets_.push_back(static_cast<std::size_t>((score.delay_ * tap) % n));
      gains_.push_back(g);
      ring = std::max(ring, offsets_.back());
    }
    // The ring starts with the end of the loop.
    history_.resize(ring);
    line before = line_at(n - static_cast<long>(ring));
    for (double& d : history_) d = next(before);
  }
}

// A line from `pos` on: a track's notes that sound there, from this round of
// the loop or an earlier one, are brought to where they are.
synth_reader::line synth_reader::line_at(long pos) const {
  const synth_score& s = *score_;
  line l;
  l.pos = pos;
  random_source draws(s.seed_);
  bool next_found = false;
  for (std::size_t v = 0; v < s.voices_.size(); ++v) {
    const synth_score::voice& n = s.voices_[v];
    if (!next_found && n.start >= pos) {
      l.next_voice = v;
      if (s.noise_) l.next_draws = synth_reader::draws(draws);
      next_found = true;
    }
    if (s.loop_) {
      for (long t = ((pos - n.start) % s.length_ + s.length_) % s.length_; t < n.total; t += s.length_) {
        if (t == 0) continue;  // starts at pos
        sounding on;
        on.voice = v;
        if (n.spec.wave == synth_wave::noise) on.noise = synth_reader::draws(draws);
        while (on.t < t) step(on);
        l.on.push_back(std::move(on));
      }
    }
    if (n.spec.wave == synth_wave::noise)
      for (long k = 0; k < n.drawn; ++k) draws.fraction();
  }
  if (!next_found) {
    l.next_voice = s.voices_.size();
    if (s.noise_) l.next_draws = synth_reader::draws(draws);
  }
  return l;
}

// One voice's next sample, as it is mixed.
double synth_reader::step(sounding& on) const {
  const synth_score::voice& n = score_->voices_[on.voice];
  const long i = on.t++;
  double env;
  if (i < n.length) {
    if (i < n.attack) env = static_cast<double>(i) / n.attack;
    else if (n.decay > 0 && i < n.attack + n.decay) env = 1 - (1 - n.spec.sustain) * (static_cast<double>(i - n.attack) / n.decay);
    else env = n.decay > 0 ? n.spec.sustain : 1;
    on.level_at_release = env;
  } else {
    const double t = static_cast<double>(i - n.length) / std::max<long>(1, n.release);
    env = on.level_at_release * std::pow(1 - t, 2);
  }
  double s = 0;
  const double phase = on.phase, dt = n.dt;
  switch (n.spec.wave) {
    case wave::sine: s = std::sin(2 * std::numbers::pi * phase); break;
    case wave::triangle: s = 1 - 4 * std::abs(phase - 0.5); break;
    case wave::square: s = (phase < 0.5 ? 1 : -1) + blep(phase, dt) - blep(std::fmod(phase + 0.5, 1.0), dt); break;
    case wave::sawtooth: s = 2 * phase - 1 - blep(phase, dt); break;
    case wave::noise:
      on.lp += n.alpha * ((on.noise.rs->fraction() * 2 - 1) - on.lp);
      s = on.lp * 1.8;
      break;
  }
  on.phase += dt;
  if (on.phase >= 1) on.phase -= std::floor(on.phase);
  return s * env * n.spec.gain;
}

// The notes mixed at a line's place, in the order of the voices; the line
// moves on by one.
double synth_reader::next(line& l) const {
  const synth_score& s = *score_;
  if (l.pos >= s.length_) return 0;
  while (l.next_voice < s.voices_.size() && s.voices_[l.next_voice].start == l.pos) {
    const synth_score::voice& n = s.voices_[l.next_voice];
    sounding on;
    on.voice = l.next_voice;
    if (n.spec.wave == synth_wave::noise) {
      on.noise = l.next_draws;
      for (long k = 0; k < n.drawn; ++k) l.next_draws.rs->fraction();
    }
    // Before any later round of the same voice.
    auto at = std::find_if(l.on.begin(), l.on.end(), [&](const sounding& o) { return o.voice >= on.voice; });
    l.on.insert(at, std::move(on));
    ++l.next_voice;
  }
  double sum = 0;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < l.on.size(); ++i) {
    sum += step(l.on[i]);
    if (l.on[i].t < s.voices_[l.on[i].voice].span) {
      if (kept != i) l.on[kept] = std::move(l.on[i]);
      ++kept;
    }
  }
  l.on.erase(l.on.begin() + static_cast<std::ptrdiff_t>(kept), l.on.end());
  if (++l.pos == s.length_ && s.loop_) {
    l.pos = 0;
    l.next_voice = 0;
    if (s.noise_) l.next_draws = synth_reader::draws(random_source(s.seed_));
  }
  return sum;
}

// The next sample before its level: the notes and a track's echo.
double synth_reader::mixed() {
  const double dry = next(line_);
  double sum = dry;
  const std::size_t ring = history_.size();
  for (std::size_t k = 0; k < offsets_.size(); ++k)
    sum += (offsets_[k] == 0 ? dry : history_[(at_ + ring - offsets_[k]) % ring]) * gains_[k];
  if (ring > 0) {
    history_[at_] = dry;
    at_ = (at_ + 1) % ring;
  }
  return sum;
}

void synth_reader::read(std::int16_t* out, std::size_t frames, int channels) {
  const synth_score& s = *score_;
  for (std::size_t f = 0; f < frames; ++f) {
    std::int16_t v = 0;
    if (s.length_ > 0 && (s.loop_ || place_ < s.length_)) {
      float x = static_cast<float>(std::clamp(mixed() * s.level_, -1.0, 1.0));
      if (!s.loop_ && place_ >= s.length_ - s.fade_) {
        const long i = s.length_ - 1 - place_;
        x *= static_cast<float>(i) / static_cast<float>(s.fade_);
      }
      v = static_cast<std::int16_t>(std::lround(x * 32000.0f));
      if (++place_ == s.length_ && s.loop_) place_ = 0;
    }
    for (int c = 0; c < channels; ++c) *out++ = v;
  }
}

std::vector<std::int16_t> synthesise(const json& desc, int rate, bool music, int channels) {
  const synth_score score(desc, rate, music);
  std::vector<std::int16_t> pcm(score.length() * static_cast<std::size_t>(std::max(1, channels)));
  synth_reader r(score);
  r.read(pcm.data(), score.length(), std::max(1, channels));
  return pcm;
}

}  // namespace platform::sdl
