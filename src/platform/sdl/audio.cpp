#include "platform/sdl/audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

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

  // The sounds are made on a worker thread that touches nothing but its own
  // list and what it hands over; a sound asked for before the worker reaches
  // it is made on the spot.
  struct job {
    std::string name;
    lazy_json look;  // parsed on the worker
    bool music = false;
  };
  std::thread worker;
  std::atomic<bool> stopping{false};
  std::mutex handed_lock;
  std::map<std::string, std::vector<Sint16>> handed;  // made by the worker, not yet taken

  std::vector<Sint16> pcm_of(const nlohmann::json& look, bool music) const {
    const synth_sound syn = synthesise(look, rate, music);
    std::vector<Sint16> pcm(syn.samples.size() * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < syn.samples.size(); ++i)
      for (int c = 0; c < channels; ++c) pcm[i * channels + c] = static_cast<Sint16>(std::lround(syn.samples[i] * 32000));
    return pcm;
  }

  void start_worker(std::vector<job> jobs) {
    worker = std::thread([this, jobs = std::move(jobs)] {
      for (const job& j : jobs) {
        if (stopping) return;
        std::vector<Sint16> pcm = pcm_of(j.look.get(), j.music);
        std::lock_guard<std::mutex> hold(handed_lock);
        handed.emplace(j.name, std::move(pcm));
      }
    });
  }

  ~impl() {
    stopping = true;
    if (worker.joinable()) worker.join();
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
      bool made = false;
      {
        std::lock_guard<std::mutex> hold(handed_lock);
        if (auto h = handed.find(a.name); h != handed.end()) {
          s.pcm = std::move(h->second);
          handed.erase(h);
          made = true;
        }
      }
      if (!made) s.pcm = pcm_of(a.look(), s.music);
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
  // Without a device the subsystem is shut again (its device watch would
  // only hold up the exit).
  auto no_device = [&] { SDL_QuitSubSystem(SDL_INIT_AUDIO); };
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    no_device();
    return;
  }
  int freq = 0, ch = 0;
  Uint16 fmt = 0;
  if (Mix_QuerySpec(&freq, &fmt, &ch) == 0 || fmt != AUDIO_S16SYS || ch < 1) {
    Mix_CloseAudio();
    no_device();
    return;
  }
  p_->inited_subsystem = true;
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
  // Nothing to make without a device; with one, the worker makes them while
  // the first screens show (the first sound plays well after the first frame).
  if (!p_->open || p_->worker.joinable()) return;
  std::vector<impl::job> jobs;
  for (const auto& [name, a] : m.all())
    if (a.kind == asset_kind::sound || a.kind == asset_kind::music) jobs.push_back({name, a.lazy_look, a.kind == asset_kind::music});
  p_->start_worker(std::move(jobs));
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
