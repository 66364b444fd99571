// Drawing a busy screen with the software renderer: 300 nodes, 100 of them
// text fields, over a full-screen picture; textures warm, as on every frame
// after the first. Also with ten texts changing each frame, and at 2x for a
// high-DPI window. The busy screen's texts are half black, half white; beside
// it the same screen with every text white: a black text costs what a white
// one does. And a long spell of play: 100 new texts a frame once the text
// cache is full (filled first by frames of new texts), with the cache's own
// cap beside the old one of 20,000 textures, against a cache that keeps only
// what the last frames showed (the least 100 new texts a frame cost).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/null/null_backend.hpp"
#include "platform/runtime.hpp"
#include "platform/sdl/offscreen.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "paired.hpp"

using namespace platform;

namespace {

const char* manifest = R"({"assets": {
  "bg": {"kind": "picture", "width": 800, "height": 480,
         "look": {"style": "picture", "gradient": ["#2a0e14", "#120808"], "seed": 4}},
  "board": {"kind": "picture", "width": 500, "height": 177,
            "look": {"style": "panel", "fill": "#1e0c0e", "border": "#d4a93c"}},
  "plate": {"kind": "picture", "width": 100, "height": 33,
            "look": {"style": "frame", "fill": "#f6ecd0", "border": "#8a6420"}},
  "button": {"kind": "clip", "width": 100, "height": 32,
             "look": {"style": "button", "fill": "#8e1a1f", "border": "#d4a93c", "label": "OK"}},
  "city": {"kind": "picture", "width": 30, "height": 30,
           "look": {"style": "icon", "shape": "city", "fill": "#6e5a48", "border": "#d4a93c", "level": 4}},
  "head": {"kind": "picture", "width": 60, "height": 60,
           "look": {"style": "portrait", "fill": "#8a5a2a", "border": "#d4a93c", "seed": 9}}
}})";

struct busy_screen {
  null_backend be;
  runtime rt{be, runtime_options{}};
  std::shared_ptr<container> root = container::create("root");
  std::vector<std::shared_ptr<text_field>> texts;

  explicit busy_screen(bool all_white = false) {
    rt.assets().load_json(nlohmann::json::parse(manifest));
    rt.set_root(root);
    root->add_child(rt.make_clip("bg"));
    // A board screen: four boards, and on them 195 plates, buttons, icons and portraits.
    for (int i = 0; i < 4; ++i) {
      auto b = rt.make_clip("board");
      b->set_position((i % 2) * 300, (i / 2) * 240 + 20);
      root->add_child(b);
    }
    const char* kinds[] = {"plate", "button", "city", "plate", "head"};
    for (int i = 0; i < 195; ++i) {
      auto c = rt.make_clip(kinds[i % 5]);
      c->set_position((i % 13) * 60, (i / 13) * 30);
      if (i % 9 == 0) c->set_alpha(0.6);
      root->add_child(c);
    }
    for (int i = 0; i < 100; ++i) {
      auto f = text_field::create("t" + std::to_string(i));
      text_format fm;
      fm.size = i % 3 == 0 ? 24 : 20;
      fm.color = all_white || i % 2 ? 0xFFFFFF : 0x000000;
      fm.bold = true;
      fm.alignment = i % 4 == 0 ? align::center : align::left;
      f->set_format(fm);
      f->set_size(150, 30);
      f->set_text(i % 7 == 0 ? "Troops 12,000" : "Staff " + std::to_string(i));
      f->set_position((i % 5) * 160, (i / 5) * 24);
      root->add_child(f);
      texts.push_back(f);
    }
  }
};

void busy(benchmark::State& state, int width, int changing, bool all_white = false) {
  busy_screen s(all_white);
  sdl::offscreen_view view(width, width * 480 / 800);
  view.render(s.rt);  // the first frame paints and renders everything once
  int n = 0;
  for (auto _ : state) {
    for (int k = 0; k < changing; ++k) s.texts[static_cast<std::size_t>(k)]->set_text("DC " + std::to_string(++n));
    view.render(s.rt);
  }
  state.counters["nodes"] = static_cast<double>(view.stats().nodes_drawn);
  state.counters["texts_rendered"] = static_cast<double>(view.stats().texts_rendered);
}

// 100 texts new on every frame after the cache was filled to `cap` textures.
void new_texts(benchmark::State& state, std::size_t cap) {
  busy_screen s;
  sdl::offscreen_view view(800, 480);
  view.scene().set_max_textures(cap);
  int n = 0;
  auto all_new = [&] {
    for (auto& t : s.texts) t->set_text("DC " + std::to_string(++n));
    view.render(s.rt);
  };
  view.render(s.rt);
  while (view.stats().textures_held < cap && n < 40 * static_cast<int>(cap)) {
    const std::size_t before = view.stats().textures_held;
    all_new();
    if (view.stats().textures_held <= before) break;  // the memory budget holds it lower
  }
  for (int i = 0; i < 3; ++i) all_new();
  for (auto _ : state) all_new();
  state.counters["textures"] = static_cast<double>(view.stats().textures_held);
}

void BM_HundredNewTextsCacheFull(benchmark::State& state) {
  new_texts(state, sdl::scene_renderer::default_max_textures);
}
void BM_HundredNewTextsCacheFullOldCap(benchmark::State& state) { new_texts(state, 20000); }
void BM_HundredNewTextsCacheOfTwoFrames(benchmark::State& state) { new_texts(state, 200); }

void BM_BusyScreen(benchmark::State& state) { busy(state, 800, 0); }
void BM_BusyScreenTenTextsChanging(benchmark::State& state) { busy(state, 800, 10); }
void BM_BusyScreenHighDpi(benchmark::State& state) { busy(state, 1600, 0); }
void BM_BusyScreenAllTextsWhite(benchmark::State& state) { busy(state, 800, 0, true); }

}  // namespace

BENCHMARK(BM_BusyScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyScreenTenTextsChanging)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyScreenHighDpi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyScreenAllTextsWhite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredNewTextsCacheFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredNewTextsCacheFullOldCap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredNewTextsCacheOfTwoFrames)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return bench_pairs::run(argc, argv, {{"BM_BusyScreen", "BM_BusyScreenAllTextsWhite", 1.2},
                                    {"BM_HundredNewTextsCacheFull", "BM_HundredNewTextsCacheOfTwoFrames", 1.5}});
}
