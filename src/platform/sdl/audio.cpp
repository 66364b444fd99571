#include "platform/sdl/audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/assets.hpp"
#include "platform/sdl/synth.hpp"

namespace platform::sdl {

namespace {

// A track is kept as its score; each play reads it with a reader of its own.
using track = synth_score;

#if defined(_WIN32)
constexpr const char* mixer_file = "SDL2_mixer.dll";
#elif defined(__APPLE__)
constexpr const char* mixer_file = "libSDL2_mixer-2.0.0.dylib";
#else
constexpr const char* mixer_file = "libSDL2_mixer-2.0.so.0";
#endif

// SDL2_mixer and the libraries it brings (its decoders, their synthesiser
// and sound servers: about 4 ms of loading before main, 7 to 11 ms loaded
// later) are loaded on a thread of their own once SDL's audio has started,
// after the first frame; without it there is no device.
struct mixer_library {
  decltype(&Mix_OpenAudio) open_audio = nullptr;
  decltype(&Mix_QuerySpec) query_spec = nullptr;
  decltype(&Mix_CloseAudio) close_audio = nullptr;
  decltype(&Mix_AllocateChannels) allocate_channels = nullptr;
  decltype(&Mix_HookMusic) hook_music = nullptr;
  decltype(&Mix_HaltChannel) halt_channel = nullptr;
  decltype(&Mix_FreeChunk) free_chunk = nullptr;
  decltype(&Mix_QuickLoad_RAW) quick_load_raw = nullptr;
  decltype(&Mix_PlayChannelTimed) play_channel_timed = nullptr;
  decltype(&Mix_Volume) volume = nullptr;
  decltype(&Mix_Playing) playing = nullptr;
};

// Loaded once, the first time it is asked for, and kept until the process
// ends; null where it does not load or lacks a function the game uses.
const mixer_library* mixer() {
  static mixer_library lib;
  static bool loaded = false;
  static std::once_flag once;
  std::call_once(once, [] {
    void* so = SDL_LoadObject(mixer_file);
    if (!so) return;
    const auto take = [so](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(so, name));
      return fn != nullptr;
    };
    loaded = take(lib.open_audio, "Mix_OpenAudio") && take(lib.query_spec, "Mix_QuerySpec") &&
             take(lib.close_audio, "Mix_CloseAudio") && take(lib.allocate_channels, "Mix_AllocateChannels") &&
             take(lib.hook_music, "Mix_HookMusic") && take(lib.halt_channel, "Mix_HaltChannel") &&
             take(lib.free_chunk, "Mix_FreeChunk") && take(lib.quick_load_raw, "Mix_QuickLoad_RAW") &&
             take(lib.play_channel_timed, "Mix_PlayChannelTimed") && take(lib.volume, "Mix_Volume") &&
             take(lib.playing, "Mix_Playing");
  });
  return loaded ? &lib : nullptr;
}

std::shared_ptr<const track> make_track(const nlohmann::json& look, int rate) {
  auto t = std::make_shared<track>(look, rate, true);
  if (t->length() == 0) return nullptr;
  return t;
}

}  // namespace

struct audio::impl {
  bool wanted = false, tried = false;
  std::string driver;
  bool open = false;
  bool inited_subsystem = false;
  const mixer_library* mix = nullptr;  // set once the device is open

  // The mixer's library is loaded on this thread, which touches nothing but
  // `loaded_mix` and `loaded`; the device opens on the game's thread once it
  // has loaded, at the next turn or at a play that comes before.
  std::thread loader;
  const mixer_library* loaded_mix = nullptr;
  std::atomic<bool> loaded{false};
  const asset_manifest* to_prepare = nullptr;  // what prepare was given while the library loaded
  int rate = 44100, channels = 2;
  Uint16 format = AUDIO_S16SYS;
  // An effect is made whole at its first play and kept as a chunk; a track
  // keeps only its score and is read in pieces as the mixer asks for them.
  struct sound {
    std::vector<Sint16> pcm;
    Mix_Chunk* chunk = nullptr;
    std::shared_ptr<const track> music;
  };
  std::map<std::string, sound> sounds;
  std::vector<int> owner;  // per mixer channel: the id of the sound started on it last

  // The tracks playing, read on the mixer's thread: each play a reader of
  // its own at its volume, mixed as a channel of that volume would be.
  struct stream {
    int id = 0;
    std::shared_ptr<const track> music;
    synth_reader reader;
    int volume = MIX_MAX_VOLUME;
  };
  std::mutex streams_lock;
  std::vector<stream> streams;
  std::vector<Sint16> scratch;  // the mixer's thread's own

  static void SDLCALL mix_tracks(void* self, Uint8* out, int len) {
    auto& p = *static_cast<impl*>(self);
    std::lock_guard<std::mutex> hold(p.streams_lock);
    if (p.streams.empty() || len <= 0) return;
    const std::size_t frames = static_cast<std::size_t>(len) / (sizeof(Sint16) * static_cast<std::size_t>(p.channels));
    if (p.scratch.size() < frames * static_cast<std::size_t>(p.channels))
      p.scratch.resize(frames * static_cast<std::size_t>(p.channels));
    for (stream& s : p.streams) {
      s.reader.read(p.scratch.data(), frames, p.channels);
      SDL_MixAudioFormat(out, reinterpret_cast<const Uint8*>(p.scratch.data()), p.format,
                         static_cast<Uint32>(frames * sizeof(Sint16) * static_cast<std::size_t>(p.channels)), s.volume);
    }
  }

  // The tracks' scores are read on a worker thread that touches nothing but
  // its own list and what it hands over; a track played before the worker
  // reaches it is read on the spot.
  struct job {
    std::string name;
    lazy_json look;  // parsed on the worker
  };
  std::thread worker;
  std::atomic<bool> stopping{false};
  std::mutex handed_lock;
  std::map<std::string, std::shared_ptr<const track>> handed;  // made by the worker, not yet taken

  // Where SDL's audio started but no device opened, it is shut on this
  // thread: the shut waits for SDL's device watch, which sleeps in steps of
  // 100 ms.
  std::thread shutter;

  void start_worker(std::vector<job> jobs) {
    worker = std::thread([this, jobs = std::move(jobs), rate = rate] {
      for (const job& j : jobs) {
        if (stopping) return;
        auto t = make_track(j.look.get(), rate);
        std::lock_guard<std::mutex> hold(handed_lock);
        handed.emplace(j.name, std::move(t));
      }
    });
  }

  ~impl() {
    if (loader.joinable()) loader.join();
    stopping = true;
    if (worker.joinable()) worker.join();
    if (shutter.joinable()) shutter.join();
    if (open) {
      mix->hook_music(nullptr, nullptr);  // returns once the mixer's thread has left it
      mix->halt_channel(-1);
      for (auto& [n, s] : sounds)
        if (s.chunk) mix->free_chunk(s.chunk);
      mix->close_audio();
    }
    if (inited_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // Opens the device through the mixer's library once it has loaded (at
  // once, waiting for it, when `wait`), then does what prepare asked.
  void finish_open(bool wait) {
    if (!loader.joinable() || (!wait && !loaded)) return;
    loader.join();
    open_device(loaded_mix);
    if (to_prepare) after_open(*to_prepare);
  }

  void open_device(const mixer_library* m) {
    if (!m || m->open_audio(44100, AUDIO_S16SYS, 2, 1024) != 0) return;
    int freq = 0, ch = 0;
    Uint16 fmt = 0;
    if (m->query_spec(&freq, &fmt, &ch) == 0 || fmt != AUDIO_S16SYS || ch < 1) {
      m->close_audio();
      return;
    }
    open = true;
    mix = m;
    rate = freq;
    channels = ch;
    format = fmt;
    mix->allocate_channels(24);
    owner.assign(24, 0);
    mix->hook_music(&impl::mix_tracks, this);
  }

  // With a device, the worker reads the tracks' scores while the first
  // screens show (the first one plays well after the first frame); each
  // effect is made at its first play. Where SDL's audio started but no
  // device opened, it is shut on a thread of its own.
  void after_open(const asset_manifest& m) {
    if (!open) {
      if (inited_subsystem && !shutter.joinable())
        shutter = std::thread([this] {
          SDL_QuitSubSystem(SDL_INIT_AUDIO);
          inited_subsystem = false;
        });
      return;
    }
    if (worker.joinable()) return;
    std::vector<job> jobs;
    for (const auto& [name, a] : m.all())
      if (a.kind == asset_kind::music) jobs.push_back({name, a.lazy_look});
    start_worker(std::move(jobs));
  }

  sound& make(const asset_info& a) {
    auto it = sounds.find(a.name);
    if (it != sounds.end()) return it->second;
    sound s;
    if (open && a.kind == asset_kind::music) {
      bool made = false;
      {
        std::lock_guard<std::mutex> hold(handed_lock);
        if (auto h = handed.find(a.name); h != handed.end()) {
          s.music = std::move(h->second);
          handed.erase(h);
          made = true;
        }
      }
      if (!made) s.music = make_track(a.look(), rate);
    } else if (open) {
      s.pcm = synthesise(a.look(), rate, false, channels);
      if (!s.pcm.empty())
        s.chunk = mix->quick_load_raw(reinterpret_cast<Uint8*>(s.pcm.data()),
                                    static_cast<Uint32>(s.pcm.size() * sizeof(Sint16)));
    }
    return sounds.emplace(a.name, std::move(s)).first->second;
  }
};

audio::audio(bool device, const std::string& driver) : p_(std::make_unique<impl>()) {
  p_->wanted = device;
  p_->driver = driver;
}

void audio::open() {
  if (!p_->wanted || p_->tried) return;
  p_->tried = true;
  if (!p_->driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, p_->driver.c_str(), SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  // Without a device the subsystem is shut again by prepare (its device
  // watch would only hold up the exit).
  p_->inited_subsystem = true;
  try {
    p_->loader = std::thread([p = p_.get()] {
      p->loaded_mix = mixer();
      p->loaded = true;
    });
  } catch (const std::system_error&) {
    p_->open_device(mixer());  // no thread to spare: loaded here, at once
  }
}

void audio::update() { p_->finish_open(false); }

audio::~audio() = default;

bool audio::has_device() {
  p_->finish_open(true);
  return p_->open;
}

std::size_t audio::prepared() const { return p_->sounds.size(); }

void audio::prepare(const asset_manifest& m) {
  // While the mixer's library loads, the device opens later and then does this.
  if (p_->loader.joinable()) {
    p_->to_prepare = &m;
    return;
  }
  p_->after_open(m);
}

int audio::play(const asset_manifest* m, const std::string& asset, int loops, double volume) {
  const int id = next_id_++;
  ++plays_;
  if (log_.size() > 4096) log_.erase(log_.begin(), log_.begin() + 1024);  // keep the log small in a long game
  log_.push_back({"play", asset, id, loops, volume});
  p_->finish_open(true);  // a play while the mixer's library loads waits for it
  if (!p_->open || !m || !m->has(asset)) return id;
  auto& s = p_->make(m->get(asset));
  const int level = static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
  // Music loops for as long as it plays; an effect plays `loops` times.
  if (s.music) {
    impl::stream st{id, s.music, synth_reader(*s.music), level};
    std::lock_guard<std::mutex> hold(p_->streams_lock);
    p_->streams.push_back(std::move(st));
    return id;
  }
  if (!s.chunk) return id;
  const int ch = p_->mix->play_channel_timed(-1, s.chunk, std::max(0, loops - 1), -1);
  if (ch < 0) return id;
  if (static_cast<std::size_t>(ch) >= p_->owner.size()) p_->owner.resize(static_cast<std::size_t>(ch) + 1, 0);
  p_->mix->volume(ch, level);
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
  std::vector<impl::stream> gone;  // freed off the mixer's thread and outside its lock
  {
    std::lock_guard<std::mutex> hold(p_->streams_lock);
    for (auto it = p_->streams.begin(); it != p_->streams.end();)
      if (it->id == id) {
        gone.push_back(std::move(*it));
        it = p_->streams.erase(it);
      } else {
        ++it;
      }
  }
  for (std::size_t ch = 0; ch < p_->owner.size(); ++ch)
    if (p_->owner[ch] == id) {
      p_->mix->halt_channel(static_cast<int>(ch));
      p_->owner[ch] = 0;
    }
}

bool audio::playing(int id) const {
  if (!p_->open) return false;
  {
    std::lock_guard<std::mutex> hold(p_->streams_lock);
    for (const auto& s : p_->streams)
      if (s.id == id) return true;
  }
  for (std::size_t ch = 0; ch < p_->owner.size(); ++ch)
    if (p_->owner[ch] == id) return p_->mix->playing(static_cast<int>(ch)) != 0;
  return false;
}

}  // namespace platform::sdl
