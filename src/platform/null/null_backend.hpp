#pragma once
// The test back end: no window, no audio; it logs what the game asks of it.
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.hpp"

namespace platform {

struct sound_log_entry {
  std::string op;  // "play" or "stop"
  std::string asset;
  int channel = -1;
  int loops = 0;
  double volume = 0;
};

class null_backend : public backend {
 public:
  int play_sound(const std::string& asset, int loops, double volume) override;
  void stop_sound(int id) override;
  void open_url(const std::string& url) override {
    urls.push_back(url);
    if (on_open_url) on_open_url(url);
  }
  void keep_awake(bool on) override { awake = on; }
  std::string preferred_locale() override { return locale; }
  bool screenshot(runtime&, const std::string&, std::string& error) override {
    error = "pictures of the screen need the SDL back end";
    return false;
  }
  void request_exit() override { exited = true; }
  bool exit_requested() const override { return exited; }
  bool writes_in_background() const override { return background_writes; }

  // The sounds playing now, by channel id.
  std::vector<sound_log_entry> playing() const;

  std::vector<sound_log_entry> sounds;
  std::vector<std::string> urls;
  // Called as each address is asked for, so a test can see what stands on the screen then.
  std::function<void(const std::string&)> on_open_url;
  std::string locale = "en_US";
  bool awake = false;
  bool exited = false;
  // Saves are written at once unless a test asks for the writer thread.
  bool background_writes = false;

 private:
  int next_channel_ = 1;
};

}  // namespace platform
