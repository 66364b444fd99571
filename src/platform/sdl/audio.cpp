#include "platform/sdl/audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/assets.hpp"
#include "platform/sdl/synth.hpp"

namespace platform::sdl {

struct audio::impl {
  bool open = false;
  bool inited_subsystem = false;
  int rate = 44100, channels = 2;
  Uint16 format = AUDIO_S16SYS;
  struct sound {
    std::vector<Sint16> pcm;
    Mix_Chunk* chunk = nullptr;
    bool music = false;
  };
  std::map<std::string, sound> sounds;
  std::vector<int> owner;  // per mixer channel: the id of the sound started on it last

  ~impl() {
    if (open) {
      Mix_HaltChannel(-1);
      for (auto& [n, s] : sounds)
        if (s.chunk) Mix_FreeChunk(s.chunk);
      Mix_CloseAudio();
    }
    if (inited_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  sound& make(const asset_info& a) {
    auto it = sounds.find(a.name);
    if (it != sounds.end()) return it->second;
    sound s;
    s.music = a.kind == asset_kind::music;
    if (open) {
      const synth_sound syn = synthesise(a.look, rate, s.music);
      s.pcm.resize(syn.samples.size() * static_cast<std::size_t>(channels));
      for (std::size_t i = 0; i < syn.samples.size(); ++i)
        for (int c = 0; c < channels; ++c)
          s.pcm[i * channels + c] = static_cast<Sint16>(std::lround(syn.samples[i] * 32000));
      if (!s.pcm.empty())
        s.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(s.pcm.data()),
                                    static_cast<Uint32>(s.pcm.size() * sizeof(Sint16)));
    }
    return sounds.emplace(a.name, std::move(s)).first->second;
  }
};

audio::audio(bool device, const std::string& driver) : p_(std::make_unique<impl>()) {
  if (!device) return;
  if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  p_->inited_subsystem = true;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return;
  int freq = 0, ch = 0;
  Uint16 fmt = 0;
  if (Mix_QuerySpec(&freq, &fmt, &ch) == 0 || fmt != AUDIO_S16SYS || ch < 1) {
    Mix_CloseAudio();
    return;
  }
  p_->open = true;
  p_->rate = freq;
  p_->channels = ch;
  p_->format = fmt;
  Mix_AllocateChannels(24);
  p_->owner.assign(24, 0);
}

audio::~audio() = default;

bool audio::has_device() const { return p_->open; }

std::size_t audio::prepared() const { return p_->sounds.size(); }

void audio::prepare(const asset_manifest& m) {
  for (const auto& [name, a] : m.all())
    if (a.kind == asset_kind::sound || a.kind == asset_kind::music) p_->make(a);
}

int audio::play(const asset_manifest* m, const std::string& asset, int loops, double volume) {
  const int id = next_id_++;
  ++plays_;
  if (log_.size() > 4096) log_.erase(log_.begin(), log_.begin() + 1024);  // keep the log small in a long game
  log_.push_back({"play", asset, id, loops, volume});
  if (!p_->open || !m || !m->has(asset)) return id;
  auto& s = p_->make(m->get(asset));
  if (!s.chunk) return id;
  // Music loops for as long as it plays; an effect plays `loops` times.
  const int repeats = s.music ? -1 : std::max(0, loops - 1);
  const int ch = Mix_PlayChannel(-1, s.chunk, repeats);
  if (ch < 0) return id;
  if (static_cast<std::size_t>(ch) >= p_->owner.size()) p_->owner.resize(static_cast<std::size_t>(ch) + 1, 0);
  Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
  p_->owner[static_cast<std::size_t>(ch)] = id;
  return id;
}

void audio::stop(int id) {
  ++stops_;
  std::string asset;
  for (const auto& e : log_)
    if (e.op == "play" && e.id == id) asset = e.asset;
  log_.push_back({"stop", asset, id, 0, 0});
  if (!p_->open) return;
  for (std::size_t ch = 0; ch < p_->owner.size(); ++ch)
    if (p_->owner[ch] == id) {
      Mix_HaltChannel(static_cast<int>(ch));
      p_->owner[ch] = 0;
    }
}

bool audio::playing(int id) const {
  if (!p_->open) return false;
  for (std::size_t ch = 0; ch < p_->owner.size(); ++ch)
    if (p_->owner[ch] == id) return Mix_Playing(static_cast<int>(ch)) != 0;
  return false;
}

}  // namespace platform::sdl
