#pragma once
// The script driver: plays a stretch of the game from a file of commands,
// one a line (wait, frames, press, release, touch, tap, drag, key, type,
// shot, tree, state, quit). A bad line stops the script with its number.
#include <functional>
#include <istream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/runtime.hpp"

namespace platform {

struct script_result {
  bool ok = true;
  bool quit = false;
  int line = 0;         // the line that failed
  std::string message;  // what went wrong
};

class script_runner {
 public:
  explicit script_runner(runtime& rt) : rt_(rt) {}
  // The whole saved state, for `state FILE.json`.
  void set_state_dump(std::function<nlohmann::ordered_json()> fn) { state_ = std::move(fn); }
  script_result run(std::istream& in);
  script_result run_file(const std::string& path);
  // Runs one line; false with a message when it is not a command or cannot be done.
  bool run_line(const std::string& line, std::string& error, bool& quit);

 private:
  runtime& rt_;
  std::function<nlohmann::ordered_json()> state_;
};

}  // namespace platform
