// Sounds made from their descriptions: pitch, length, level, chords, loops
// that join without a click; the game's sixteen sounds all make sound; the
// 16-bit samples made in pieces are those of the sound made whole; plays
// through the mixer and, without a device, only counted.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/runtime.hpp"
#include "platform/sdl/audio.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/sdl/synth.hpp"
#include "sdl/synth_reference.hpp"

using namespace platform;
using json = nlohmann::json;

namespace {

// A sound made whole, its 16-bit samples read back as fractions of full scale.
struct made_sound {
  std::vector<float> samples;
  bool loop = false;
};
made_sound synthesise(const json& desc, int rate, bool music) {
  made_sound out;
  out.loop = sdl::synth_score(desc, rate, music).loop();
  for (std::int16_t v : sdl::synthesise(desc, rate, music)) out.samples.push_back(v / 32000.0f);
  return out;
}

double peak(const std::vector<float>& s) {
  double p = 0;
  for (float v : s) p = std::max(p, static_cast<double>(std::abs(v)));
  return p;
}

int crossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
  int n = 0;
  for (std::size_t i = from + 1; i < to && i < s.size(); ++i)
    if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
  return n;
}

const std::string fixture_data = std::string(QUELLMAR_TEST_FIXTURES) + "/sdl";

}  // namespace

TEST(Synth, NoteNamesGiveTheirFrequencies) {
  struct row {
    const char* name;
    double hz;
  };
  const row rows[] = {{"A4", 440},      {"A3", 220},      {"A5", 880},     {"C4", 261.626}, {"C#5", 554.365},
                      {"Eb3", 155.563}, {"F#2", 92.499},  {"B2", 123.471}, {"C8", 4186.01}, {"R", 0},
                      {"-", 0},         {"H2", 0},        {"C", 0},        {"A99", 0},      {"", 0}};
  for (const auto& r : rows) EXPECT_NEAR(sdl::note_frequency(r.name), r.hz, 0.01) << r.name;
}

TEST(Synth, APlainToneHasItsPitchLengthAndLevel) {
  const json d = {{"wave", "sine"}, {"notes", {"A4"}}, {"duration_ms", 1000},
                  {"envelope", {{"attack_ms", 5}, {"release_ms", 100}}}, {"volume", 0.6}};
  const auto s = synthesise(d, 44100, false);
  EXPECT_EQ(s.samples.size(), 44100u + 4410u);  // the note and its release
  EXPECT_FALSE(s.loop);
  EXPECT_NEAR(peak(s.samples), 0.6, 0.01);
  // 440 Hz crosses zero 880 times a second.
  EXPECT_NEAR(crossings(s.samples, 4410, 4410 + 22050), 440, 4);
  // A one-shot starts and ends silent.
  EXPECT_LT(std::abs(s.samples.front()), 0.01);
  EXPECT_LT(std::abs(s.samples.back()), 0.01);
}

TEST(Synth, NotesShareTheDurationAndAChordSoundsAllItsNotes) {
  const json d = {{"wave", "sine"}, {"notes", {"A4", "R", "A5"}}, {"duration_ms", 900},
                  {"envelope", {{"attack_ms", 1}, {"release_ms", 1}}}};
  const auto s = synthesise(d, 10000, false);
  // Each note a third of the time: the rest is silent, the octave twice as fast.
  EXPECT_LT(peak(std::vector<float>(s.samples.begin() + 3200, s.samples.begin() + 5800)), 0.01);
  EXPECT_NEAR(crossings(s.samples, 6200, 8800) / 2.0, crossings(s.samples, 200, 2800), 6);
  const json chord = {{"wave", "triangle"}, {"notes", json::array({json::array({"C4", "E4", "G4"})})},
                      {"duration_ms", 500}};
  const json single = {{"wave", "triangle"}, {"notes", {"C4"}}, {"duration_ms", 500}};
  const auto c = synthesise(chord, 10000, false), o = synthesise(single, 10000, false);
  ASSERT_EQ(c.samples.size(), o.samples.size());
  double diff = 0;
  for (std::size_t i = 0; i < c.samples.size(); ++i) diff += std::abs(c.samples[i] - o.samples[i]);
  EXPECT_GT(diff / c.samples.size(), 0.05);
}

TEST(Synth, MusicLoopsToTheSampleAndItsJoinIsNoLouderThanAnyStep) {
  const json d = {{"wave", "square"}, {"notes", {"E3", "G3", "B3", "D4"}}, {"duration_ms", 2000},
                  {"envelope", {{"attack_ms", 3}, {"release_ms", 400}}}, {"loop", true}};
  for (bool music : {false, true}) {
    const auto s = synthesise(d, 22050, music);
    EXPECT_TRUE(s.loop);
    EXPECT_EQ(s.samples.size(), 44100u);
    double step = 0;
    for (std::size_t i = 1; i < s.samples.size(); ++i) step = std::max(step, static_cast<double>(std::abs(s.samples[i] - s.samples[i - 1])));
    EXPECT_LE(std::abs(s.samples.front() - s.samples.back()), step + 1e-6);
  }
}

TEST(Synth, NoiseFollowsItsSeedAndNothingIsMadeOfABadDescription) {
  const json a = {{"wave", "noise"}, {"notes", {"C6"}}, {"duration_ms", 100}, {"seed", 3}};
  json b = a;
  b["seed"] = 5;
  EXPECT_EQ(synthesise(a, 8000, false).samples, synthesise(a, 8000, false).samples);
  EXPECT_NE(synthesise(a, 8000, false).samples, synthesise(b, 8000, false).samples);
  for (const json& bad : {json(), json("x"), json{{"notes", "A4"}}, json{{"notes", {"Q9", 99999}}}}) {
    const auto s = synthesise(bad, 8000, false);
    EXPECT_EQ(peak(s.samples), 0) << bad.dump();
  }
}

TEST(Synth, TheGamesSixteenSoundsAllMakeSoundAndTheFourTracksLoop) {
  asset_manifest m;
  m.load_file(std::string(QUELLMAR_SOURCE_DATA_DIR) + "/assets/manifest.json");
  const char* music[] = {"op_mp3", "bg_mp3", "battle_mp3", "battle_2_mp3"};
  const char* effects[] = {"ok_mp3",       "cancel_mp3",       "happen_mp3",        "surprise_mp3",
                           "singled_mp3",  "battle_go_on_mp3", "dead_mp3",          "recover_mp3",
                           "battle_enter_mp3", "battle_outcome_wav", "happy_end_sud", "manyhappen_mp3"};
  for (const char* n : music) {
    ASSERT_TRUE(m.has(n)) << n;
    EXPECT_EQ(m.get(n).kind, asset_kind::music) << n;
    const auto s = synthesise(m.get(n).look(), 22050, true);
    EXPECT_TRUE(s.loop) << n;
    EXPECT_GT(peak(s.samples), 0.1) << n;
    EXPECT_GT(s.samples.size(), 22050u) << n;  // a track lasts more than a second before it loops
  }
  std::vector<std::vector<float>> made;
  for (const char* n : effects) {
    ASSERT_TRUE(m.has(n)) << n;
    EXPECT_EQ(m.get(n).kind, asset_kind::sound) << n;
    const auto s = synthesise(m.get(n).look(), 22050, false);
    EXPECT_FALSE(s.loop) << n;
    EXPECT_GT(peak(s.samples), 0.1) << n;
    EXPECT_LT(s.samples.size(), 22050u * 4) << n;  // effects are short
    for (const auto& other : made) EXPECT_NE(other, s.samples) << n;  // and distinct
    made.push_back(s.samples);
  }
}

// A window on SDL's dummy sound device, its runtime holding the fixture's
// sounds; the sound opens at start_sound, as after the first frame.
struct dummy_device_window {
  static sdl_options options() {
    sdl_options o;
    o.video_driver = "offscreen";
    o.audio_driver = "dummy";
    o.software_renderer = true;
    return o;
  }
  sdl_backend be{options()};
  runtime rt{be, runtime_options{fixture_data, "", ""}};
  dummy_device_window() {
    rt.assets().load_file(fixture_data + "/assets/manifest.json");
    be.attach(rt);
  }
};

TEST(Audio, ThroughADeviceSoundsPlayAndStopByTheirId) {
  dummy_device_window w;
  auto& be = w.be;
  auto& rt = w.rt;
  EXPECT_FALSE(be.has_audio_device());  // not before the first frame
  be.start_sound();
  if (!be.has_audio_device()) GTEST_SKIP() << "no dummy audio driver in this SDL";
  auto music = rt.make_sound("bg_mp3")->play(0, 9999, sound_transform{0.5});
  auto click = rt.make_sound("ok_mp3")->play(0, 1, sound_transform{0.5});
  EXPECT_NE(music->id(), click->id());
  EXPECT_TRUE(be.sound_playing(music->id()));
  EXPECT_TRUE(be.sound_playing(click->id()));
  music->stop();
  EXPECT_FALSE(be.sound_playing(music->id()));
  EXPECT_TRUE(be.sound_playing(click->id()));
  music->stop();  // stopping twice does nothing more
  ASSERT_EQ(be.sound_log().size(), 3u);
  EXPECT_EQ(be.sound_log()[2].op, "stop");
  EXPECT_EQ(be.sound_log()[2].asset, "bg_mp3");
}

// SDL2_mixer and the libraries it brings are not loaded with the program
// (they cost the start about 4 ms before main): the sound loads it when it
// opens, after the first frame, and keeps it; a play does not wait for the
// next turn to sound.
bool mixer_loaded() {
  void* so = dlopen("libSDL2_mixer-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
  if (so) dlclose(so);
  return so != nullptr;
}
const bool mixer_loaded_with_the_program = mixer_loaded();

TEST(Audio, TheMixerLibraryIsLoadedOnlyWhenTheSoundOpens) {
  EXPECT_FALSE(mixer_loaded_with_the_program);
  const bool opened_before = mixer_loaded();  // by an earlier test in this process
  dummy_device_window w;
  auto& be = w.be;
  auto& rt = w.rt;
  rt.make_sound("ok_mp3")->play(0, 1, sound_transform{0.5});  // before the sound opens: counted only
  if (!opened_before) {
    EXPECT_FALSE(mixer_loaded());
  }
  be.start_sound();
  // A play while the library loads (on a thread of its own) waits for it and sounds.
  auto click = rt.make_sound("ok_mp3")->play(0, 1, sound_transform{0.5});
  if (!be.has_audio_device()) GTEST_SKIP() << "no dummy audio driver in this SDL";
  EXPECT_TRUE(mixer_loaded());
  EXPECT_TRUE(be.sound_playing(click->id()));
}

TEST(Audio, HeadlessPlaysAndStopsAreCountedOnly) {
  sdl_options o;
  o.headless = true;
  sdl_backend be(o);
  EXPECT_FALSE(be.has_audio_device());
  runtime rt(be, runtime_options{fixture_data, "", ""});
  rt.assets().load_file(fixture_data + "/assets/manifest.json");
  be.attach(rt);
  auto ch = rt.make_sound("ok_mp3")->play(0, 1, sound_transform{0.3});
  ch->stop();
  ASSERT_EQ(be.sound_log().size(), 2u);
  EXPECT_EQ(be.sound_log()[0].op, "play");
  EXPECT_EQ(be.sound_log()[0].asset, "ok_mp3");
  EXPECT_DOUBLE_EQ(be.sound_log()[0].volume, 0.3);
  EXPECT_EQ(be.sound_log()[1].op, "stop");
  EXPECT_FALSE(be.sound_playing(ch->id()));
}

// A damaged manifest: values of the wrong type count as absent, and the
// notes are bounded, so start-up neither stops nor stalls on a description.
TEST(Synth, ValuesOfTheWrongTypeAndOverlongNoteListsAreReadSafely) {
  json many = json::array();
  for (int i = 0; i < 200000; ++i) many.push_back(json::array({"C4", "E4", "G4", "C5", "E5", "G5", "C6", "E6", "G6", "C7"}));
  const json damaged[] = {
      {{"loop", "yes"}, {"wave", 5}, {"notes", {"A4"}}},
      {{"wave", json::array()}, {"envelope", json::array({1, 2})}, {"notes", {"A4"}}, {"seed", -1e300}},
      {{"volume", "loud"}, {"duration_ms", "long"}, {"bass", 1e300}, {"notes", {"A4"}}, {"seed", 1e300}},
      {{"notes", many}, {"duration_ms", 200}},
      {{"notes", {std::string(100000, 'A')}}},
  };
  for (const json& d : damaged) {
    SCOPED_TRACE(d.dump().substr(0, 80));
    made_sound s;
    ASSERT_NO_THROW(s = synthesise(d, 8000, false));
    EXPECT_LE(s.samples.size(), 8000u * 2);  // within the clamped duration and its release
    EXPECT_LE(peak(s.samples), 1.0f);
  }
}

namespace {

// Descriptions past the game's own that reach the corners of the mixing:
// noise drawn by overlapping notes, a release longer than its track's loop,
// echoes round a short loop, chords and rests, a damaged description.
std::vector<json> corner_cases() {
  json many = json::array();
  for (int i = 0; i < 300; ++i) many.push_back(json::array({"C4", "E4", "G4", "C5", "E5", "G5", "C6", "E6", "G6"}));
  return {
      {{"wave", "noise"}, {"notes", {"C3", "R", {"C4", "G4"}, "C6"}}, {"duration_ms", 500},
       {"envelope", {{"attack_ms", 1}, {"release_ms", 700}, {"decay_ms", 30}, {"sustain", 0.2}}}, {"seed", 9},
       {"echo", 0.5}},
      {{"wave", "sawtooth"}, {"notes", {"A3"}}, {"duration_ms", 200}, {"envelope", {{"release_ms", 900}}}, {"bass", 0.8}},
      {{"wave", "noise"}, {"notes", {"C5", "D5", "E5", "F5"}}, {"duration_ms", 80}, {"envelope", {{"release_ms", 300}}},
       {"seed", 4}},
      {{"wave", "square"}, {"notes", {{"C4", "E4", "G4"}, "R", 523.25, {"A4"}}}, {"duration_ms", 333},
       {"envelope", {{"attack_ms", 20}, {"release_ms", 10}, {"decay_ms", 200}, {"sustain", 0.5}}}, {"echo", 0.8},
       {"volume", 1}},
      {{"wave", "triangle"}, {"notes", many}, {"duration_ms", 700}, {"envelope", {{"release_ms", 120}}}},
      {{"notes", {"A4"}}, {"duration_ms", 0.5}},
  };
}

struct named_sound {
  std::string name;
  json desc;
  bool music;
};

// The game's sixteen sounds as their kinds make them, and each corner case
// both as a one-shot and as a track.
std::vector<named_sound> every_sound() {
  asset_manifest m;
  m.load_file(std::string(QUELLMAR_SOURCE_DATA_DIR) + "/assets/manifest.json");
  std::vector<named_sound> out;
  for (const auto& [name, a] : m.all())
    if (a.kind == asset_kind::sound || a.kind == asset_kind::music) out.push_back({name, a.look(), a.kind == asset_kind::music});
  EXPECT_EQ(out.size(), 16u);
  int i = 0;
  for (const json& d : corner_cases()) {
    out.push_back({"corner " + std::to_string(i) + " once", d, false});
    out.push_back({"corner " + std::to_string(i++) + " looped", d, true});
  }
  return out;
}

}  // namespace

// The samples the mixer takes are made straight in 16 bits: they are the
// ones the sound made whole in floats gave, to the sample, on every channel.
TEST(Synth, SixteenBitSamplesAreTheWholeSoundsFloatsSampleForSample) {
  for (const int rate : {44100, 48000, 22050}) {
    for (const auto& s : every_sound()) {
      SCOPED_TRACE(s.name + " at " + std::to_string(rate));
      const auto old = synth_reference::pcm(synth_reference::synthesise(s.desc, rate, s.music));
      const auto now = sdl::synthesise(s.desc, rate, s.music, 2);
      ASSERT_EQ(now.size(), old.size() * 2);
      std::size_t differ = 0;
      for (std::size_t i = 0; i < old.size(); ++i)
        differ += (now[2 * i] != old[i]) + (now[2 * i + 1] != old[i]);
      EXPECT_EQ(differ, 0u);
    }
  }
}

// A track is read in pieces of any size as the mixer asks: round after
// round it gives the samples of its loop made whole, across the join too;
// a reader copied at the start (as each play copies it) plays from the start
// whatever the first one has read since.
TEST(Synth, ATrackReadInPiecesIsItsWholeLoopRoundAndRound) {
  const std::size_t pieces[] = {1, 7, 1024, 333, 4093, 2};
  for (const auto& s : every_sound()) {
    if (!s.music) continue;
    SCOPED_TRACE(s.name);
    const int rate = 22050;
    const auto whole = synth_reference::pcm(synth_reference::synthesise(s.desc, rate, true));
    const sdl::synth_score score(s.desc, rate, true);
    ASSERT_TRUE(score.loop());
    ASSERT_EQ(score.length(), whole.size());
    const sdl::synth_reader start(score);
    sdl::synth_reader r = start;
    std::vector<std::int16_t> piece;
    std::size_t at = 0, differ = 0, k = 0;
    const std::size_t rounds = whole.size() * 2 + whole.size() / 2;
    while (at < rounds) {
      const std::size_t n = pieces[k++ % std::size(pieces)];
      piece.assign(n, 0);
      r.read(piece.data(), n, 1);
      for (std::size_t i = 0; i < n; ++i) differ += piece[i] != whole[(at + i) % whole.size()];
      at += n;
    }
    EXPECT_EQ(differ, 0u);
    EXPECT_EQ(r.position(), at % whole.size());
    sdl::synth_reader again = start;
    piece.assign(whole.size(), 0);
    again.read(piece.data(), piece.size(), 1);
    EXPECT_EQ(piece, whole);
  }
}

// A one-shot read in pieces gives its samples, then silence.
TEST(Synth, AOneShotReadInPiecesEndsInSilence) {
  for (const auto& s : every_sound()) {
    if (s.music) continue;
    SCOPED_TRACE(s.name);
    auto whole = synth_reference::pcm(synth_reference::synthesise(s.desc, 22050, false));
    const sdl::synth_score score(s.desc, 22050, false);
    sdl::synth_reader r(score);
    std::vector<std::int16_t> got(whole.size() + 500, 7);
    for (std::size_t at = 0; at < got.size(); at += 300) r.read(got.data() + at, std::min<std::size_t>(300, got.size() - at), 1);
    whole.resize(got.size(), 0);
    EXPECT_EQ(got, whole);
  }
}

// Where SDL's audio starts but no device opens (ALSA without a sound card),
// the audio is not shut on the way to the first frame: the shut waits for
// SDL's device watch, asleep in steps of 100 ms. It is shut once the first
// frame has shown, and gone when the audio is.
TEST(Audio, WithoutADeviceSdlsAudioIsShutOnlyAfterTheFirstFrame) {
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // SDL's own choice, whatever a test before set
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << "SDL's audio does not start here";
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  {
    sdl::audio a(true, "");
    a.open();
    if (a.has_device()) GTEST_SKIP() << "this machine has a sound device";
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);  // still up: nothing waited for it
    asset_manifest m;
    m.load_file(fixture_data + "/assets/manifest.json");
    EXPECT_EQ(a.play(&m, "ok_mp3", 1, 0.5), 1);  // counted only
    a.prepare(m);                                 // the first frame has shown
    EXPECT_FALSE(a.playing(1));
    EXPECT_EQ(a.plays(), 1u);
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}
