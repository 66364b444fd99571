/*
 * Plays a text script against the runtime, one command a line, and reports how far it got. The
 * file is opened and handed on as a stream, whose lines are counted and run in order until one
 * fails, one quits or the game asks to exit. A line becomes direct calls to the runtime's clock,
 * pointer, keys or text, or writes a picture or a JSON dump to a file. Only wait, frames and drag
 * ask the clock to move, so a script needs one of them before timers and frames can follow a tap
 * or a key.
 */
#include "platform/script.hpp"

#include <charconv>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

// The whole text must be the number: "12ms" stops the parse at the "m", short of the end, and is
// refused.
bool parse_number(const std::string& s, double& out) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = s.data() + s.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e;
}

bool write_json(const std::string& path, const nlohmann::ordered_json& j, std::string& error) {
  std::ofstream out(path, std::ios::binary);
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  // Text that is not valid UTF-8 is written with replacement characters; the default handler would
  // throw here instead.
  out << j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
  return static_cast<bool>(out);
}

// The centre of a node's bounds in stage coordinates.
bool centre_of(const std::shared_ptr<display_object>& n, double& x, double& y) {
  rect r;
  if (!n->bounds_in_parent(r)) return false;
  double cx = r.x + r.width / 2, cy = r.y + r.height / 2;
  // The bounds are in the parent's coordinates, so the parent does the mapping; a node without one
  // is taken to be in stage coordinates already.
  if (auto* p = n->parent()) {
    p->local_to_stage(cx, cy, x, y);
  } else {
    x = cx;
    y = cy;
  }
  return true;
}

}  // namespace

bool script_runner::run_line(const std::string& raw, std::string& error, bool& quit) {
  std::string line = raw;
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
  std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos || line[start] == '#') return true;
  line = line.substr(start);
  // What the game's workers were writing lands before each command, so that
  // a script plays the same whatever the disk's speed.
  rt_.wait_for_workers();
  std::istringstream ss(line);
  std::string cmd;
  ss >> cmd;
  std::string rest;
  std::getline(ss, rest);
  // The rest is kept whole beside the split arguments, so that node names, file names and typed
  // text may hold spaces inside; those at either end are gone.
  if (auto p = rest.find_first_not_of(" \t"); p != std::string::npos) rest = rest.substr(p); else rest.clear();
  std::vector<std::string> args;
  {
    std::istringstream as(rest);
    std::string a;
    while (as >> a) args.push_back(a);
  }
  auto need_numbers = [&](std::size_t n, std::vector<double>& out) {
    if (args.size() != n) {
      error = cmd + " takes " + std::to_string(n) + " number" + (n == 1 ? "" : "s");
      return false;
    }
    for (const auto& a : args) {
      double v;
      if (!parse_number(a, v)) {
        error = cmd + ": \"" + a + "\" is not a number";
        return false;
      }
      out.push_back(v);
    }
    return true;
  };
  auto node_centre = [&](double& x, double& y) {
    if (rest.empty()) {
      error = cmd + " needs the name of a node";
      return false;
    }
    auto n = find_shown(rt_.root(), rest);
    if (!n || !centre_of(n, x, y)) {
      error = "no node named \"" + rest + "\" is on the screen";
      return false;
    }
    return true;
  };

  std::vector<double> v;
  if (cmd == "wait") {
    if (!need_numbers(1, v)) return false;
    if (v[0] < 0) { error = "wait takes a time that is not negative"; return false; }
    // A fraction of a millisecond is dropped: "wait 16.9" moves the clock by 16.
    rt_.advance(static_cast<std::int64_t>(v[0]));
  } else if (cmd == "frames") {
    if (!need_numbers(1, v)) return false;
    rt_.run_frames(static_cast<int>(v[0]));
  } else if (cmd == "press" || cmd == "release" || cmd == "touch") {
    double x, y;
    if (!node_centre(x, y)) return false;
    // A touch passes both tests, a press only the first and a release only the second. The centre
    // is found once beforehand, so a touch lets go at the point it pressed even if the press moved
    // the node.
    if (cmd != "release") rt_.pointer_down(x, y);
    if (cmd != "press") rt_.pointer_up(x, y);
  } else if (cmd == "tap") {
    if (!need_numbers(2, v)) return false;
    rt_.pointer_down(v[0], v[1]);
    rt_.pointer_up(v[0], v[1]);
  } else if (cmd == "drag") {
    if (!need_numbers(4, v)) return false;
    rt_.pointer_down(v[0], v[1]);
    const int steps = 10;
    // One frame runs after each step, so frame handlers see the pointer on its way. "drag 0 0 100
    // 50" moves to 10,5 first, then 20,10, and reaches 100,50 at the tenth step, about a third of
    // a second later.
    for (int i = 1; i <= steps; ++i) {
      rt_.pointer_move(v[0] + (v[2] - v[0]) * i / steps, v[1] + (v[3] - v[1]) * i / steps);
      rt_.run_frames(1);
    }
    rt_.pointer_up(v[2], v[3]);
  } else if (cmd == "key") {
    if (rest == "back") rt_.key_down(key_back);
    else if (rest == "enter") rt_.key_down(key_enter);
    else { error = "key takes back or enter"; return false; }
  } else if (cmd == "type") {
    rt_.text_input(rest);
  } else if (cmd == "compose") {
    // With nothing after the command the text is empty, which ends the composition.
    rt_.text_editing(rest);
  } else if (cmd == "shot") {
    if (rest.empty()) { error = "shot needs a file name"; return false; }
    if (!rt_.back_end().screenshot(rt_, rest, error)) return false;
  } else if (cmd == "tree") {
    if (rest.empty()) { error = "tree needs a file name"; return false; }
    nlohmann::ordered_json j = rt_.root() ? rt_.root()->dump() : nlohmann::ordered_json::object();
    if (!write_json(rest, j, error)) return false;
  } else if (cmd == "state") {
    if (rest.empty()) { error = "state needs a file name"; return false; }
    nlohmann::ordered_json j = state_ ? state_() : nlohmann::ordered_json::object();
    if (!write_json(rest, j, error)) return false;
  } else if (cmd == "quit") {
    quit = true;
  } else {
    error = "unknown command \"" + cmd + "\"";
    return false;
  }
  return true;
}

script_result script_runner::run(std::istream& in) {
  script_result r;
  std::string line;
  while (std::getline(in, line)) {
    // Blank lines and comments count too, so the number matches the line in the script.
    ++r.line;
    std::string error;
    bool quit = false;
    if (!run_line(line, error, quit)) {
      r.ok = false;
      r.message = error;
      return r;
    }
    // The game may ask to exit during any command, so this is checked after every line; both
    // endings leave the result ok.
    if (quit || rt_.exit_requested()) {
      r.quit = true;
      return r;
    }
  }
  return r;
}

script_result script_runner::run_file(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    script_result r;
    r.ok = false;
    r.message = "cannot open the script " + path;
    return r;
  }
  return run(in);
}

}  // namespace platform
