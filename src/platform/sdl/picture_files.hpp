#pragma once
// Picture files (PNG) through SDL2_image, which is loaded the first time a
// picture is read or written: a start whose first screens read and write no
// file does not wait for it and the libraries it brings.
#include <string>

struct SDL_Surface;

namespace platform::sdl {

// The picture in the file; nullptr, with the reason in `error`, when it does not read.
SDL_Surface* load_picture(const std::string& path, std::string& error);
// The surface written as a PNG file; false, with the reason in `error`, when it is not.
bool save_png(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace platform::sdl
