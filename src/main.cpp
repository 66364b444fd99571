// The command line of the game:
//   quellmar [--headless] [--script FILE] [--lang CODE] [--save-dir DIR] [--data-dir DIR] [--seed N]
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "flow/game_entry.hpp"
#include "platform/null/null_backend.hpp"
#include "platform/runtime.hpp"
#include "platform/script.hpp"

namespace {

struct options {
  bool headless = false;
  std::string script, lang, save_dir, data_dir;
  std::optional<unsigned long long> seed;
};

void usage(std::FILE* to) {
  std::fprintf(to,
               "usage: quellmar [--headless] [--script FILE] [--lang CODE] [--save-dir DIR] [--data-dir DIR] "
               "[--seed N]\n");
}

bool parse(int argc, char** argv, options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--script") {
      if (!value(o.script)) return false;
    } else if (a == "--lang") {
      if (!value(o.lang)) return false;
    } else if (a == "--save-dir") {
      if (!value(o.save_dir)) return false;
    } else if (a == "--data-dir") {
      if (!value(o.data_dir)) return false;
    } else if (a == "--seed") {
      std::string s;
      if (!value(s)) return false;
      char* end = nullptr;
      const unsigned long long v = std::strtoull(s.c_str(), &end, 10);
      if (s.empty() || *end != '\0' || s[0] == '-') {
        error = "--seed takes a whole number";
        return false;
      }
      o.seed = v;
    } else if (a == "--help" || a == "-h") {
      usage(stdout);
      std::exit(0);
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  options o;
  std::string error;
  if (!parse(argc, argv, o, error)) {
    std::fprintf(stderr, "quellmar: %s\n", error.c_str());
    usage(stderr);
    return 2;
  }
  if (!o.headless) {
    std::fprintf(stderr, "quellmar: the window is not built yet; use --headless --script FILE\n");
    return 2;
  }
  if (o.script.empty()) {
    std::fprintf(stderr, "quellmar: --headless needs --script FILE\n");
    return 2;
  }
  platform::null_backend be;
  platform::runtime_options ro;
  ro.data_dir = platform::resolve_data_dir(o.data_dir);
  ro.save_dir = platform::resolve_save_dir(o.save_dir);
  ro.lang = o.lang;
  platform::runtime rt(be, ro);
  game::game_handle game;
  try {
    game = game::start_game(rt, o.seed);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quellmar: %s\n", e.what());
    return 1;
  }

  platform::script_runner runner(rt);
  runner.set_state_dump(game.state_dump);
  const auto r = runner.run_file(o.script);
  if (!r.ok) {
    if (r.line > 0)
      std::fprintf(stderr, "quellmar: %s:%d: %s\n", o.script.c_str(), r.line, r.message.c_str());
    else
      std::fprintf(stderr, "quellmar: %s\n", r.message.c_str());
    return 1;
  }
  return 0;
}
