// The command line of the game:
//   quellmar [--headless] [--script FILE] [--lang CODE] [--save-dir DIR] [--data-dir DIR] [--seed N]
//
// A window by default; --headless draws off-screen with the software renderer,
// plays no sound and runs on the virtual clock that the script drives.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/message_screen.hpp"
#include "flow/game_entry.hpp"
#include "platform/assets.hpp"
#include "platform/null/null_backend.hpp"
#include "platform/runtime.hpp"
#include "platform/script.hpp"
#include "platform/sdl/sdl_backend.hpp"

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

// The message of a fault on a screen of its own, in place of the game's: in
// the window until the player presses a key, touches it or closes the window;
// headless, for the script to look at.
void show_fault_screen(const options& o, platform::runtime& rt, platform::sdl_backend& sdl, game::game_handle& game,
                       const std::string& message) {
  game.end();  // what is left of the game's handlers finds no game and does nothing
  auto screen = platform::container::create("data_fault");
  auto t = platform::message_screen_text("data_fault_text");
  t->set_selectable(false);
  t->set_text("The game cannot go on: " + message + ".\n\nPress a key or close the window to leave.");
  screen->add_child(t);
  rt.on_first_frame({});
  rt.set_root(screen);
  sdl.attach(rt);
  if (o.headless) {
    if (!o.script.empty()) platform::script_runner(rt).run_file(o.script);
    return;
  }
  rt.on_key_down([&sdl](int) { sdl.request_exit(); });
  t->bind(platform::event_kind::press, "leave", [&sdl](const platform::event&) { sdl.request_exit(); });
  sdl.run();
}

// What stopped the game, as the player reads it.
std::string fault_message(const std::exception& e) {
  if (auto* missing = dynamic_cast<const platform::unknown_asset*>(&e))
    return "the asset manifest assets/manifest.json has no asset " + missing->name() +
           " that the game needs; reinstall the game's data";
  return e.what();
}

// One clear message for a data file the game cannot work with (the file named
// under the data folder, never by the machine's full path), or for a game that
// cannot go on: on the terminal, and on the screen where the screen can write
// it; then a clean exit.
int data_fault(const options& o, platform::runtime& rt, platform::sdl_backend* sdl, game::game_handle& game,
               const std::exception& fault) {
  std::string message = fault_message(fault);
  const std::string& data_dir = rt.options().data_dir;
  for (std::size_t at; !data_dir.empty() && (at = message.find(data_dir + "/")) != std::string::npos;)
    message.erase(at, data_dir.size() + 1);
  std::fprintf(stderr, "quellmar: the game cannot go on: %s\n", message.c_str());
  if (sdl && sdl->draws_text("en")) show_fault_screen(o, rt, *sdl, game, message);
  return 1;
}

// Where the window remembers its faces: the user's cache folder.
std::string remembered_faces_file() {
  if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x == '/') return std::string(x) + "/quellmar/faces";
  if (const char* h = std::getenv("HOME"); h && *h == '/') return std::string(h) + "/.cache/quellmar/faces";
  return {};
}

// Without any font no screen has words: the player is told once (on the
// terminal and in the window system's message box), and the game ends.
bool fonts_write_text(platform::sdl_backend& sdl) {
  if (sdl.draws_text("en")) return true;
  const std::string message =
      "no font is installed that can write the game's text; install one (the package fonts-liberation, for "
      "example) and start the game again";
  std::fprintf(stderr, "quellmar: the game cannot go on: %s\n", message.c_str());
  sdl.show_message_box("The game cannot go on: " + message + ".");
  return false;
}

int play(const options& o, platform::runtime& rt, platform::sdl_backend* sdl, game::game_handle& game);

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // The game's threads share one heap: what a start-up worker frees (the
  // manifest's parse, the texts' read, the tracks' scores) serves the game's
  // thread after it, where an arena of its own per thread kept it aside.
  mallopt(M_ARENA_MAX, 1);
#endif
  options o;
  std::string error;
  if (!parse(argc, argv, o, error)) {
    std::fprintf(stderr, "quellmar: %s\n", error.c_str());
    usage(stderr);
    return 2;
  }
  if (o.headless && o.script.empty()) {
    std::fprintf(stderr, "quellmar: --headless needs --script FILE\n");
    return 2;
  }

  // The asset manifest is read and parsed on a worker while the window opens;
  // the worker holds its own manifest and touches nothing else. The start
  // takes it (or the reason it does not read) where the game is built.
  const std::string data_dir = platform::resolve_data_dir(o.data_dir);
  auto manifest = std::async(std::launch::async, [path = data_dir + "/assets/manifest.json"] {
    platform::asset_manifest m;
    m.load_file(path);
    return m;
  });

  // The back end: the SDL window, or SDL off-screen when headless. A headless
  // run still plays its script where SDL cannot start at all (without pictures).
  std::unique_ptr<platform::sdl_backend> sdl;
  std::unique_ptr<platform::null_backend> fallback;
  try {
    platform::sdl_options so;
    so.headless = o.headless;
    // The window remembers the faces it chose for its next start; a headless
    // run always asks fontconfig.
    if (!o.headless) so.remembered_faces = remembered_faces_file();
    sdl = std::make_unique<platform::sdl_backend>(so);
  } catch (const std::exception& e) {
    if (!o.headless) {
      std::fprintf(stderr, "quellmar: cannot open the window: %s\n", e.what());
      return 1;
    }
    std::fprintf(stderr, "quellmar: %s; playing without pictures of the screen\n", e.what());
    fallback = std::make_unique<platform::null_backend>();
  }
  platform::backend& be = sdl ? static_cast<platform::backend&>(*sdl) : *fallback;

  platform::runtime_options ro;
  ro.data_dir = data_dir;
  ro.save_dir = platform::resolve_save_dir(o.save_dir);
  ro.lang = o.lang;
  platform::runtime rt(be, ro);
  game::game_handle game;
  try {
    game = game::start_game(rt, o.seed, [&manifest] { return manifest.get(); });
  } catch (const std::exception& e) {
    return data_fault(o, rt, sdl.get(), game, e);
  }
  if (sdl) sdl->attach(rt);
  // What no guard catches ends here: a picture the manifest lacks, a game
  // that fails each time it plays on from its save (and, in the builds that
  // let handler failures through, any failure).
  try {
    const int code = play(o, rt, sdl.get(), game);
    // The game ends once the last save has landed.
    rt.wait_for_workers();
    return code;
  } catch (const std::exception& e) {
    return data_fault(o, rt, sdl.get(), game, e);
  }
}

namespace {

int play(const options& o, platform::runtime& rt, platform::sdl_backend* sdl, game::game_handle& game) {
  platform::script_runner runner(rt);
  runner.set_state_dump(game.state_dump);
  auto fail = [&](const platform::script_result& r) {
    if (r.line > 0)
      std::fprintf(stderr, "quellmar: %s:%d: %s\n", o.script.c_str(), r.line, r.message.c_str());
    else
      std::fprintf(stderr, "quellmar: %s\n", r.message.c_str());
    return 1;
  };
  // The fonts are checked before anything is shown: a script's before its
  // first line, the window's own loop once its first screen is built (the
  // start-up builds it while fontconfig starts).
  if (sdl && !o.script.empty() && !fonts_write_text(*sdl)) return 1;
  if (o.headless) {
    const auto r = runner.run_file(o.script);
    if (!r.ok) return fail(r);
    return 0;
  }
  if (!o.script.empty()) {
    // In the window a script plays on the virtual clock, showing each step; then play goes on.
    std::ifstream in(o.script);
    platform::script_result r;
    if (!in) {
      r.ok = false;
      r.message = "cannot open the script " + o.script;
      return fail(r);
    }
    std::string line;
    while (std::getline(in, line)) {
      ++r.line;
      std::string error;
      bool quit = false;
      if (!runner.run_line(line, error, quit)) {
        r.ok = false;
        r.message = error;
        return fail(r);
      }
      sdl->pump_events();
      sdl->present();
      if (quit || rt.exit_requested()) return 0;
    }
  }
  bool fonts_ok = true;
  sdl->run([&] { return fonts_ok = o.script.empty() ? fonts_write_text(*sdl) : true; });
  return fonts_ok ? 0 : 1;
}

}  // namespace
