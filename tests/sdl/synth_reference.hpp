#pragma once
// The synthesis as the game made it before its sounds were read in pieces
// (see synth_reference.cpp).
#include <cmath>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

namespace synth_reference {

struct whole_sound {
  std::vector<float> samples;  // mono, -1..1
  int rate = 44100;
  bool loop = false;
};

whole_sound synthesise(const nlohmann::json& desc, int rate, bool music);

// The mixer's samples as they were copied from the floats.
inline std::vector<std::int16_t> pcm(const whole_sound& s) {
  std::vector<std::int16_t> out(s.samples.size());
  for (std::size_t i = 0; i < s.samples.size(); ++i) out[i] = static_cast<std::int16_t>(std::lround(s.samples[i] * 32000));
  return out;
}

}  // namespace synth_reference
