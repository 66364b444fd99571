// The least a first frame costs: a small SDL program that opens the video
// driver, the renderer and the font file the game uses (and, given
// --sound, an audio device), draws one line of text, presents one frame
// and ends. The start-up benchmark runs it beside the game.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

int main(int argc, char** argv) {
  std::string font = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";
  bool sound = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--sound") == 0) sound = true;
    else font = argv[i];
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  if (sound && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024);
  SDL_Window* w = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 480,
                                   SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
  if (!w) return 1;
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  if (!r) return 1;
  SDL_RenderSetLogicalSize(r, 800, 480);
  if (TTF_Init() != 0) return 1;
  TTF_Font* f = TTF_OpenFont(font.c_str(), 40);
  if (!f) return 1;
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, "QUELLMAR", SDL_Color{255, 255, 255, 255});
  SDL_Texture* t = s ? SDL_CreateTextureFromSurface(r, s) : nullptr;
  SDL_SetRenderDrawColor(r, 40, 10, 20, 255);
  SDL_RenderClear(r);
  if (t) {
    SDL_Rect dst{100, 100, s->w, s->h};
    SDL_RenderCopy(r, t, nullptr, &dst);
  }
  SDL_RenderPresent(r);
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::fprintf(stdout, "first-picture %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  std::fflush(stdout);
  if (t) SDL_DestroyTexture(t);
  if (s) SDL_FreeSurface(s);
  TTF_CloseFont(f);
  TTF_Quit();
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  if (sound) Mix_CloseAudio();
  SDL_Quit();
  return 0;
}
