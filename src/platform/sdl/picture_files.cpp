/*
 * Reads and writes pictures through SDL2_image functions looked up at run time. library() resolves
 * both functions once and keeps either the pair or the reason it is missing, and load_picture()
 * and save_png() pass that reason, or SDL's own error, on in their `error` text.
 */
#include "platform/sdl/picture_files.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <mutex>

namespace platform::sdl {

namespace {

#if defined(_WIN32)
constexpr const char* library_file = "SDL2_image.dll";
#elif defined(__APPLE__)
constexpr const char* library_file = "libSDL2_image-2.0.0.dylib";
#else
constexpr const char* library_file = "libSDL2_image-2.0.so.0";
#endif

struct picture_library {
  decltype(&IMG_Load) load = nullptr;
  decltype(&IMG_SavePNG) save = nullptr;
  std::string error;  // why it is not there
};

// Loaded once, the first time it is asked for, and kept until the process ends.
const picture_library& library() {
  static picture_library lib;
  static std::once_flag once;
  // Threads that arrive together wait here until the pointers are set.
  std::call_once(once, [] {
    void* so = SDL_LoadObject(library_file);
    if (!so) {
      lib.error = std::string("the picture library ") + library_file + " does not load: " + SDL_GetError();
      return;
    }
    lib.load = reinterpret_cast<decltype(&IMG_Load)>(SDL_LoadFunction(so, "IMG_Load"));
    lib.save = reinterpret_cast<decltype(&IMG_SavePNG)>(SDL_LoadFunction(so, "IMG_SavePNG"));
    // Both or neither: with the pair cleared, a caller need test just the pointer it uses, and a
    // null one comes with a filled `error`.
    if (!lib.load || !lib.save) {
      lib.load = nullptr;
      lib.save = nullptr;
      lib.error = std::string("the picture library ") + library_file + " lacks what the game uses";
    }
  });
  return lib;
}

}  // namespace

SDL_Surface* load_picture(const std::string& path, std::string& error) {
  const auto& lib = library();
  if (!lib.load) {
    error = lib.error;
    return nullptr;
  }
  // The surface belongs to the caller, who frees it with SDL_FreeSurface.
  SDL_Surface* s = lib.load(path.c_str());
  if (!s) error = "cannot read " + path + ": " + SDL_GetError();
  return s;
}

bool save_png(SDL_Surface* surface, const std::string& path, std::string& error) {
  const auto& lib = library();
  if (!lib.save) {
    error = "cannot write " + path + ": " + lib.error;
    return false;
  }
  if (lib.save(surface, path.c_str()) != 0) {
    error = "cannot write " + path + ": " + SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace platform::sdl
