#pragma once
// Sounds made at start-up from their manifest description (see docs/assets.md):
// a wave, a list of notes (a list inside the list is a chord) sharing the
// duration, an envelope per note, a volume; music loops without a seam.
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::sdl {

// The frequency of a note name such as "A4" (440 Hz), "C#5", "Eb3"; 0 for a rest
// ("R", "-") and for a name that is not a note.
double note_frequency(std::string_view name);

struct synth_sound {
  std::vector<float> samples;  // mono, -1..1
  int rate = 44100;
  bool loop = false;           // music: the end joins the start
};

// Renders a description; `music` makes it loop (as "loop": true does).
synth_sound synthesise(const nlohmann::json& desc, int rate, bool music);

}  // namespace platform::sdl
