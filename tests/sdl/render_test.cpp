// The renderer of the display tree: drawn looks, text fields, alpha and scale
// down the tree, art files over looks, large pictures in tiles, the text cache,
// pictures of the screen, and drawing only when something changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/null/null_backend.hpp"
#include "platform/runtime.hpp"
#include "platform/script.hpp"
#include "platform/sdl/offscreen.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/sdl/sdl_testing.hpp"
#include "support/temp_dir.hpp"

using namespace platform;

namespace {

const std::string fixture_data = std::string(QUELLMAR_TEST_FIXTURES) + "/sdl";

int channel(std::uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

// Whether two colours differ by at most `tol` in every channel.
bool near(std::uint32_t a, std::uint32_t b, int tol) {
  for (int s : {0, 8, 16})
    if (std::abs(channel(a, s) - channel(b, s)) > tol) return false;
  return true;
}

struct stage {
  null_backend be;
  runtime rt;
  std::shared_ptr<container> root = container::create("root");
  explicit stage(const std::string& data = fixture_data) : rt(be, options(data)) {
    rt.assets().load_file(data + "/assets/manifest.json");
    rt.set_root(root);
  }
  static runtime_options options(const std::string& data) {
    runtime_options o;
    o.data_dir = data;
    return o;
  }
  std::shared_ptr<clip> add(const std::string& asset, double x, double y) {
    auto c = rt.make_clip(asset);
    c->set_position(x, y);
    root->add_child(c);
    return c;
  }
  std::shared_ptr<text_field> text(const std::string& t, double x, double y, double w, double h, double size,
                                   std::uint32_t colour) {
    auto f = text_field::create("t");
    f->set_text(t);
    text_format fm;
    fm.size = size;
    fm.color = colour;
    fm.bold = true;
    f->set_format(fm);
    f->set_size(w, h);
    f->set_position(x, y);
    root->add_child(f);
    return f;
  }
};

// The game's window as the headless program opens it, drawing only when something changed.
struct headless_window {
  sdl_backend be{[] {
    sdl_options o;
    o.headless = true;
    return o;
  }()};
  runtime rt{be, stage::options(fixture_data)};
  std::shared_ptr<container> root = container::create("root");
  headless_window() {
    rt.assets().load_file(fixture_data + "/assets/manifest.json");
    rt.set_root(root);
    be.attach(rt);
  }
};

// How many pixels of a rectangle are not the background black.
int inked(const sdl::offscreen_view& v, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (v.pixel(x, y) != 0) ++n;
  return n;
}

}  // namespace

TEST(Renderer, AShotOfDrawnAssetsAndTextFieldsIsAnEightHundredByFourEightyPictureThatIsNotBlank) {
  test_support::temp_dir dir;
  sdl_options o;
  o.headless = true;
  sdl_backend be(o);
  runtime rt(be, stage::options(fixture_data));
  rt.assets().load_file(fixture_data + "/assets/manifest.json");
  auto root = container::create("root");
  rt.set_root(root);
  be.attach(rt);
  for (auto [asset, x, y] : {std::tuple{"night", 0, 0}, {"hall_panel", 40, 40}, {"ok_button", 400, 60},
                             {"city_icon", 600, 60}, {"race_head", 600, 200}}) {
    auto c = rt.make_clip(asset);
    c->set_position(x, y);
    root->add_child(c);
  }
  auto f = text_field::create("message");
  f->set_text("The devil army takes the city.");
  text_format fm;
  fm.size = 24;
  fm.color = 0xFFFFFF;
  f->set_format(fm);
  f->set_size(500, 40);
  f->set_position(40, 300);
  root->add_child(f);

  script_runner runner(rt);
  std::string error;
  bool quit = false;
  const std::string shot = dir.path() + "/shot.png";
  ASSERT_TRUE(runner.run_line("shot " + shot, error, quit)) << error;
  const auto s = sdl_testing::read_png(shot);
  ASSERT_TRUE(s.ok);
  EXPECT_EQ(s.width, 800);
  EXPECT_EQ(s.height, 480);
  EXPECT_GT(s.distinct_colours, 200);
  EXPECT_GT(s.share_unlike_corner, 0.5);
  // The text's white ink lies where the field is.
  int white = 0;
  for (int y = 300; y < 340; ++y)
    for (int x = 40; x < 440; ++x)
      if (near(s.at(x, y), 0xFFFFFF, 30)) ++white;
  EXPECT_GT(white, 200);
}

TEST(Renderer, EachStyleDrawsInsideItsPictureAndCoversWithoutFillDrawNothing) {
  struct row {
    const char* asset;
    bool draws;
  };
  const row rows[] = {
      {"hall_panel", true}, {"ok_button", true}, {"name_plate", true}, {"row_mark", true}, {"city_icon", true},
      {"race_head", true},  {"card_back", true}, {"card_face", true},  {"banner", true},   {"title_art", true},
      {"night", true},      {"touch_area", false}, {"blank", false}, {"odd_box", true},
  };
  for (const auto& r : rows) {
    stage st;
    auto c = st.add(r.asset, 10, 10);
    sdl::offscreen_view v;
    v.render(st.rt);
    const int w = static_cast<int>(std::max(1.0, c->width())), h = static_cast<int>(std::max(1.0, c->height()));
    const int inside = inked(v, 10, 10, std::min(800, 10 + w), std::min(480, 10 + h));
    if (r.draws) EXPECT_GT(inside, w * h / 20) << r.asset;
    else EXPECT_EQ(inside, 0) << r.asset;
    // Nothing spills outside the picture's own rectangle.
    EXPECT_EQ(inked(v, 10 + w + 1, 0, 800, 480), 0) << r.asset;
    EXPECT_EQ(inked(v, 0, 10 + h + 1, 800, 480), 0) << r.asset;
  }
}

TEST(Renderer, UnknownStylesArePlainBoxesAndFramesChangeTheLook) {
  stage st;
  st.add("odd_box", 100, 100);
  auto two = st.add("two_frames", 200, 100);
  sdl::offscreen_view v;
  v.render(st.rt);
  EXPECT_EQ(v.pixel(120, 120), 0x00FF00u);
  EXPECT_EQ(v.pixel(220, 120), 0xFF0000u);
  two->go_to_frame(2);
  v.render(st.rt);
  EXPECT_EQ(v.pixel(220, 120), 0x0000FFu);
}

TEST(Renderer, AlphaMultipliesDownTheTreeAndScaleAndVisibilityApply) {
  stage st;
  auto outer = container::create("outer");
  outer->set_alpha(0.5);
  outer->set_position(100, 100);
  st.root->add_child(outer);
  auto box = st.rt.make_clip("odd_box");
  box->set_alpha(0.5);
  outer->add_child(box);
  auto big = container::create("big");
  big->set_scale(2, 2);
  big->set_position(300, 100);
  st.root->add_child(big);
  big->add_child(st.rt.make_clip("odd_box"));
  auto hidden = container::create("hidden");
  hidden->set_visible(false);
  hidden->set_position(500, 100);
  hidden->add_child(st.rt.make_clip("odd_box"));
  st.root->add_child(hidden);
  auto veil = st.add("dark_veil", 0, 300);
  veil->set_position(0, 300);
  sdl::offscreen_view v;
  v.render(st.rt);
  EXPECT_TRUE(near(v.pixel(120, 120), 0x004000, 3)) << std::hex << v.pixel(120, 120);  // a quarter of green
  EXPECT_EQ(v.pixel(370, 170), 0x00FF00u);  // 70 units in: inside only because of the scale of 2
  EXPECT_EQ(v.pixel(385, 185), 0u);
  EXPECT_EQ(v.pixel(520, 120), 0u);
  EXPECT_TRUE(near(v.pixel(400, 400), 0x402010, 3)) << std::hex << v.pixel(400, 400);  // the veil's own alpha
}

TEST(Renderer, AnArtFileReplacesTheDrawnLookAtTheManifestSize) {
  test_support::temp_dir dir;
  namespace fs = std::filesystem;
  fs::create_directories(dir.path() + "/assets/art");
  fs::copy_file(fixture_data + "/assets/manifest.json", dir.path() + "/assets/manifest.json");
  ASSERT_TRUE(sdl_testing::write_png(dir.path() + "/assets/art/hall_panel.png", 10, 4, 0x3060C0));
  stage st(dir.path());
  st.add("hall_panel", 100, 100);  // 300 x 120
  st.add("ok_button", 500, 100);   // no file: its look
  sdl::offscreen_view v;
  v.render(st.rt);
  EXPECT_EQ(v.pixel(101, 101), 0x3060C0u);
  EXPECT_EQ(v.pixel(398, 218), 0x3060C0u);
  EXPECT_EQ(v.pixel(402, 222), 0u);
  EXPECT_NE(v.pixel(550, 115), 0x3060C0u);
  EXPECT_NE(v.pixel(550, 115), 0u);
  EXPECT_EQ(v.stats().art_loaded, 1u);
}

// Picture files go through a library loaded when first needed: a file that is
// no picture leaves the drawn look, and a shot that cannot be written says why.
TEST(Renderer, AnArtFileThatIsNoPictureLeavesTheLookAndAShotThatCannotBeWrittenSaysWhy) {
  test_support::temp_dir dir;
  namespace fs = std::filesystem;
  fs::create_directories(dir.path() + "/assets/art");
  fs::copy_file(fixture_data + "/assets/manifest.json", dir.path() + "/assets/manifest.json");
  std::ofstream(dir.path() + "/assets/art/hall_panel.png") << "not a picture";
  stage st(dir.path());
  st.add("hall_panel", 100, 100);
  sdl::offscreen_view v;
  v.render(st.rt);
  EXPECT_EQ(v.stats().art_loaded, 0u);
  EXPECT_NE(v.pixel(150, 150), 0u);  // its look
  std::string error;
  const std::string shot = dir.path() + "/no/such/folder/shot.png";
  EXPECT_FALSE(v.save_png(shot, error));
  EXPECT_NE(error.find("cannot write " + shot), std::string::npos) << error;
  EXPECT_TRUE(v.save_png(dir.path() + "/shot.png", error)) << error;
  EXPECT_EQ(sdl_testing::read_png(dir.path() + "/shot.png").width, 800);
}

TEST(Renderer, APictureFarLargerThanTheScreenPaintsOnlyTheTilesThatShow) {
  for (const char* asset : {"world", "land"}) {
    stage st;
    auto map = st.add(asset, -4356, -1790);
    sdl::offscreen_view v;
    v.render(st.rt);
    // 800 x 480 of a picture in tiles of 512: at most three columns and two rows.
    const auto first = v.stats().tiles_painted;
    EXPECT_GE(first, 1u) << asset;
    EXPECT_LE(first, 6u) << asset;
    EXPECT_GT(inked(v, 0, 0, 800, 480), 800 * 480 / 2) << asset;
    v.render(st.rt);
    EXPECT_EQ(v.stats().tiles_painted, first) << asset;  // painted once
    map->set_position(-4356 - 300, -1790);
    v.render(st.rt);
    EXPECT_LE(v.stats().tiles_painted - first, 2u) << asset;  // one new column at most
    // The same picture wholly off the screen costs no tile at all.
    map->set_position(900, 0);
    const auto before = v.stats().tiles_painted;
    v.render(st.rt);
    EXPECT_EQ(v.stats().tiles_painted, before) << asset;
    EXPECT_EQ(inked(v, 0, 0, 800, 480), 0) << asset;
  }
}

TEST(Renderer, ASmallCopyOfTheMapDrawsTheSameLand) {
  stage st;
  st.add("world", 0, 0)->set_scale(0.14541224371092046, 0.14541224371092046);
  sdl::offscreen_view a;
  a.render(st.rt);
  stage st2;
  st2.add("small_world", 0, 0);
  sdl::offscreen_view b;
  b.render(st2.rt);
  int same = 0, total = 0;
  for (int y = 20; y < 460; y += 10)
    for (int x = 20; x < 780; x += 10) {
      ++total;
      if (near(a.pixel(x, y), b.pixel(x, y), 40)) ++same;
    }
  EXPECT_GT(same, total * 8 / 10);
}

TEST(Renderer, UnchangedTextFieldsAreNotRenderedAgain) {
  stage st;
  std::vector<std::shared_ptr<text_field>> fields;
  for (int i = 0; i < 100; ++i)
    fields.push_back(st.text("Field " + std::to_string(i), (i % 5) * 160, (i / 5) * 24, 150, 24, 16, 0xFFFFFF));
  sdl::offscreen_view v;
  v.render(st.rt);
  const auto first = v.stats().texts_rendered;
  EXPECT_EQ(first, 100u);
  v.render(st.rt);
  EXPECT_EQ(v.stats().texts_rendered, first);
  fields[7]->set_text("Changed");
  fields[8]->set_position(5, 5);  // moving a field keeps its rendered text
  auto f = fields[9]->format();
  f.color = 0xFF0000;            // so does a new colour
  fields[9]->set_format(f);
  v.render(st.rt);
  EXPECT_EQ(v.stats().texts_rendered, first + 1);
}

// A long spell of play makes texts without end: the cache keeps no more than
// its cap (an eviction among many thousands of textures costs a frame), and
// never what shows on the frame being drawn.
TEST(Renderer, NewTextsFrameAfterFrameKeepTheCacheAtItsCapAndWhatShowsStaysCached) {
  stage st;
  std::vector<std::shared_ptr<text_field>> fields;
  for (int i = 0; i < 100; ++i)
    fields.push_back(st.text("Field " + std::to_string(i), (i % 5) * 160, (i / 5) * 24, 150, 24, 16, 0xFFFFFF));
  sdl::offscreen_view v;
  int n = 0;
  for (int frame = 0; frame < 15; ++frame) {
    for (auto& f : fields) f->set_text("DC " + std::to_string(++n));
    v.render(st.rt);
    EXPECT_LE(v.stats().textures_held, sdl::scene_renderer::default_max_textures);
  }
  EXPECT_GE(v.stats().textures_held, sdl::scene_renderer::default_max_textures - 100);
  const auto rendered = v.stats().texts_rendered;
  v.render(st.rt);
  EXPECT_EQ(v.stats().texts_rendered, rendered);
}

TEST(Renderer, ATextDrawsInItsColourAndFollowsAChangeOfIt) {
  stage st;
  auto f = st.text("MMMM", 100, 100, 300, 60, 40, 0xFF0000);
  sdl::offscreen_view v;
  // The most inked pixel of the text, in its colour.
  auto strongest = [&] {
    std::uint32_t best = 0;
    int most = -1;
    for (int y = 100; y < 160; ++y)
      for (int x = 100; x < 400; ++x) {
        const std::uint32_t p = v.pixel(x, y);
        const int sum = channel(p, 0) + channel(p, 8) + channel(p, 16);
        if (sum > most) most = sum, best = p;
      }
    return best;
  };
  const std::uint32_t colours[] = {0xFF0000, 0x00FF00, 0xFFFFFF, 0x2040C0};
  for (std::uint32_t c : colours) {
    auto fm = f->format();
    fm.color = c;
    f->set_format(fm);
    v.render(st.rt);
    EXPECT_TRUE(near(strongest(), c, 2)) << std::hex << c << " drawn as " << strongest();
  }
  // Back to a colour shown before: its texture is used again.
  auto fm = f->format();
  fm.color = 0xFF0000;
  f->set_format(fm);
  v.render(st.rt);
  EXPECT_TRUE(near(strongest(), 0xFF0000, 2));
  EXPECT_EQ(v.stats().texts_rendered, 1u);
}

TEST(Renderer, TextFollowsItsAlignmentAndWrapsWithinItsWidth) {
  struct row {
    align a;
    int ink_from, ink_to;  // where the ink of a short word may lie across a 400-wide field at x 200
  };
  const row rows[] = {{align::left, 200, 320}, {align::center, 330, 470}, {align::right, 480, 602}};
  for (const auto& r : rows) {
    stage st;
    auto f = st.text("Gold", 200, 100, 400, 40, 24, 0xFFFFFF);
    auto fm = f->format();
    fm.alignment = r.a;
    f->set_format(fm);
    sdl::offscreen_view v;
    v.render(st.rt);
    EXPECT_GT(inked(v, r.ink_from, 100, r.ink_to, 140), 20) << static_cast<int>(r.a);
    EXPECT_EQ(inked(v, 0, 0, r.ink_from, 480) + inked(v, r.ink_to, 0, 800, 480), 0) << static_cast<int>(r.a);
  }
  {
    // A field-level alignment (a centred number) holds over the format applied after it.
    stage st;
    auto f = st.text("Gold", 200, 100, 400, 40, 24, 0xFFFFFF);
    f->set_alignment_override(align::center);
    auto fm = f->format();
    fm.alignment = align::left;
    f->set_format(fm);
    sdl::offscreen_view v;
    v.render(st.rt);
    EXPECT_GT(inked(v, 330, 100, 470, 140), 20);
    EXPECT_EQ(inked(v, 0, 0, 330, 480), 0);
  }
  stage st;
  auto f = st.text("one two three four five six seven eight nine ten eleven twelve thirteen fourteen", 100, 100, 200,
                   300, 20, 0xFFFFFF);
  f->set_word_wrap(true);
  sdl::offscreen_view v;
  v.render(st.rt);
  EXPECT_EQ(inked(v, 301, 0, 800, 480), 0);     // nothing past the field's width
  EXPECT_GT(inked(v, 100, 170, 300, 200), 10);  // a fourth line at least
  EXPECT_EQ(inked(v, 0, 0, 800, 100), 0);       // and none above the field
}

TEST(Renderer, NothingIsRedrawnWhileNothingChangesForTenSecondsOfVirtualTime) {
  headless_window w;
  auto& be = w.be;
  auto& rt = w.rt;
  auto& root = w.root;
  root->add_child(rt.make_clip("hall_panel"));
  auto label = text_field::create("label");
  label->set_text("Week 1");
  root->add_child(label);
  int frames = 0, ticks = 0;
  root->bind(event_kind::frame, "count", [&](const event&) {
    ++frames;
    label->set_text("Week 1");  // the same text again changes nothing
  });
  auto t = rt.make_timer(500);
  t->bind("tick", [&] { ++ticks; });
  t->start();
  EXPECT_TRUE(be.present());
  const auto drawn = be.redraws();
  for (int i = 0; i < 300; ++i) {
    rt.advance(34);
    be.pump_events();
    be.present();
  }
  EXPECT_GE(frames, 299);
  EXPECT_GE(ticks, 19);
  EXPECT_EQ(be.redraws(), drawn);
  label->set_text("Week 2");
  EXPECT_TRUE(be.present());
  EXPECT_EQ(be.redraws(), drawn + 1);
  EXPECT_FALSE(be.present());
  be.invalidate();  // the window was exposed
  EXPECT_TRUE(be.present());
}

TEST(Renderer, ShapesDrawTheirLinesAndFills) {
  stage st;
  auto s = shape::create("line");
  s->set_line_style(1, 0xFFFFFF, 1);
  s->move_to(100, 100);
  s->line_to(300, 100);  // a white line one unit thick
  s->begin_fill(0xFF0000, 1);
  s->draw_rect(400, 100, 50, 40);
  s->end_fill();
  s->begin_fill(0x0000FF, 0.5);
  s->move_to(500, 100);
  s->line_to(560, 100);
  s->line_to(560, 160);
  s->line_to(500, 160);
  s->line_to(500, 100);
  s->end_fill();
  st.root->add_child(s);
  sdl::offscreen_view v;
  v.render(st.rt);
  EXPECT_GT(channel(v.pixel(200, 100), 16) + channel(v.pixel(200, 99), 16), 200);  // the line's pixels
  EXPECT_EQ(v.pixel(200, 104), 0u);
  EXPECT_EQ(v.pixel(425, 120), 0xFF0000u);  // the rectangle's fill
  EXPECT_TRUE(near(v.pixel(530, 130), 0x000080, 2)) << std::hex << v.pixel(530, 130);
  EXPECT_EQ(v.pixel(580, 130), 0u);
}

TEST(Renderer, AShapeAcrossTheWholeMapPaintsOnlyTheTilesThatShow) {
  stage st;
  auto layer = container::create("map_layer");
  st.root->add_child(layer);
  auto roads = shape::create("line");
  roads->set_line_style(1, 0xFFFFFF, 1);
  for (int i = 0; i < 40; ++i) {  // long roads criss-crossing a map of 8,000 x 3,300
    roads->move_to(-4356 + i * 200, -1790);
    roads->line_to(-4356 + 8000 - i * 200, -1790 + 3300);
  }
  roads->move_to(0, 240);
  roads->line_to(800, 240);
  layer->add_child(roads);
  sdl::offscreen_view v;
  v.render(st.rt);
  EXPECT_LE(v.stats().tiles_painted, 6u);
  EXPECT_GT(channel(v.pixel(400, 240), 16) + channel(v.pixel(400, 239), 16), 200);
  layer->set_position(-200, 0);  // dragging the map keeps the painted tiles
  const auto before = v.stats().tiles_painted;
  v.render(st.rt);
  EXPECT_LE(v.stats().tiles_painted - before, 2u);
}

TEST(Renderer, EveryPictureOfTheGamesManifestDraws) {
  const std::string data = QUELLMAR_SOURCE_DATA_DIR;
  stage st(data);
  sdl::offscreen_view v;
  for (const auto& [name, a] : st.rt.assets().all()) {
    if (a.kind == asset_kind::sound || a.kind == asset_kind::music || a.kind == asset_kind::blank) continue;
    st.root->remove_all_children();
    st.add(name, 0, 0);
    ASSERT_NO_THROW(v.render(st.rt)) << name;
    const std::string style = a.look().value("style", "");
    const bool veil = a.look().contains("fill") && a.look()["fill"].is_string();
    if (style == "cover" && !veil) {
      EXPECT_EQ(inked(v, 0, 0, 800, 480), 0) << name;
    } else if (a.width >= 2 && a.height >= 2) {
      EXPECT_GT(inked(v, 0, 0, std::min(800, static_cast<int>(a.width)), std::min(480, static_cast<int>(a.height))), 0)
          << name;
    }
  }
}

TEST(Renderer, ACutFieldShowsOnlyWhatLiesWithinItsBox) {
  const std::string long_name = "Lord of the Eastern Marches";
  {
    // A left-aligned board cell 100 wide: the name stops at the column's edge.
    stage st;
    auto f = st.text(long_name, 200, 100, 100, 40, 24, 0xFFFFFF);
    f->set_cut(true);
    sdl::offscreen_view v;
    v.render(st.rt);
    EXPECT_GT(inked(v, 200, 100, 300, 140), 50);
    EXPECT_EQ(inked(v, 300, 0, 800, 480), 0);
  }
  {
    // Without the cut the same text runs on past the edge.
    stage st;
    st.text(long_name, 200, 100, 100, 40, 24, 0xFFFFFF);
    sdl::offscreen_view v;
    v.render(st.rt);
    EXPECT_GT(inked(v, 300, 100, 800, 140), 50);
  }
  {
    // A wrapped text longer than its box is cut at the box's lower edge.
    stage st;
    auto f = st.text("one two three four five six seven eight nine ten eleven twelve thirteen fourteen", 100, 100,
                     200, 60, 20, 0xFFFFFF);
    f->set_word_wrap(true);
    f->set_cut(true);
    sdl::offscreen_view v;
    v.render(st.rt);
    EXPECT_GT(inked(v, 100, 100, 300, 160), 50);
    EXPECT_EQ(inked(v, 0, 160, 800, 480), 0);
  }
}

TEST(Renderer, ACompositionIsDrawnAfterTheTextAndUnderlined) {
  auto ink_of = [](const std::string& text, const std::string& composition, bool input) {
    stage st;
    auto f = st.text(text, 100, 100, 400, 40, 24, 0xFFFFFF);
    f->set_input(input);
    f->set_composition(composition);
    sdl::offscreen_view v;
    v.render(st.rt);
    return std::pair{inked(v, 100, 100, 500, 140), inked(v, 100, 125, 500, 140)};
  };
  const auto plain = ink_of("Ab", "", true);
  const auto composing = ink_of("Ab", "cd", true);
  const auto committed = ink_of("Abcd", "", true);
  EXPECT_GT(composing.first, plain.first);
  // The mark under the composition is ink the committed text does not have.
  EXPECT_GT(composing.second, committed.second);
  // Only an input field composes.
  EXPECT_EQ(ink_of("Ab", "cd", false), plain);
}

TEST(Renderer, TheFocusedInputFieldShowsItsBoxAndACaretWhereTheNextCharacterGoes) {
  constexpr std::uint32_t ground = 0xFFF8EC, edge = 0x5A0E14;
  // The field: 180 x 35 at (300, 200), black 24-point text on a black screen.
  struct shot {
    std::uint32_t inside, edge_left, outside;
    int caret_right;  // the rightmost column of black ink on the box's ground, -1 when none
  };
  auto draw = [](const std::string& text, bool focused, bool caret = true) {
    stage st;
    auto f = st.text(text, 300, 200, 180, 35, 24, 0x000000);
    f->set_input(true);
    if (focused) st.rt.focus(f);
    sdl::offscreen_view v;
    v.set_caret(caret);
    v.render(st.rt);
    shot out{v.pixel(470, 230), v.pixel(300, 217), v.pixel(299, 217), -1};
    for (int x = 302; x < 478; ++x)
      for (int y = 204; y < 231; ++y)
        if (near(v.pixel(x, y), 0x000000, 60)) out.caret_right = std::max(out.caret_right, x);
    return out;
  };
  const shot ab = draw("Ab", true);
  EXPECT_EQ(ab.inside, ground);
  EXPECT_EQ(ab.edge_left, edge);
  EXPECT_EQ(ab.outside, 0u);  // the box keeps to the field
  // The caret stands right after the text and follows what is typed.
  auto text_right = [](const std::string& text) {  // the same text in white, on the black screen
    stage st;
    st.text(text, 300, 200, 180, 35, 24, 0xFFFFFF);
    sdl::offscreen_view v;
    v.render(st.rt);
    int right = -1;
    for (int x = 302; x < 478; ++x)
      for (int y = 204; y < 231; ++y)
        if (v.pixel(x, y) != 0) right = std::max(right, x);
    return right;
  };
  EXPECT_GT(ab.caret_right, text_right("Ab"));
  EXPECT_LE(ab.caret_right, text_right("Ab") + 6);
  const shot abc = draw("Abc", true);
  EXPECT_GT(abc.caret_right, ab.caret_right + 5);
  // An empty field shows its caret at its start.
  const shot empty = draw("", true);
  EXPECT_GE(empty.caret_right, 302);
  EXPECT_LE(empty.caret_right, 306);
  // Without the focus: no box and no caret.
  const shot unfocused = draw("Ab", false);
  EXPECT_EQ(unfocused.inside, 0u);
  EXPECT_EQ(unfocused.edge_left, 0u);
}

TEST(Renderer, AFocusedFieldIsDrawnOnceAndAgainOnlyWhenTheFocusOrItsTextChanges) {
  headless_window w;
  auto& be = w.be;
  auto& rt = w.rt;
  auto& root = w.root;
  auto input = text_field::create("rename_input");
  input->set_input(true);
  input->set_size(180, 35);
  input->set_text("Ki");
  root->add_child(input);
  EXPECT_TRUE(be.present());
  rt.focus(input);  // the box and the caret show
  EXPECT_TRUE(be.present());
  const auto drawn = be.redraws();
  // A steady caret: ten seconds of frames draw nothing more.
  for (int i = 0; i < 300; ++i) {
    rt.advance(34);
    be.pump_events();
    be.present();
  }
  EXPECT_EQ(be.redraws(), drawn);
  rt.focus(input);  // the same focus again changes nothing
  EXPECT_FALSE(be.present());
  input->set_text("Kir");
  EXPECT_TRUE(be.present());
  rt.focus(nullptr);
  EXPECT_TRUE(be.present());
  EXPECT_EQ(be.redraws(), drawn + 2);
}

// A morale bar 200 units long under a mask of its own length; the mask shifts
// left by a share of its length as morale falls, as the battle screen's bars do.
TEST(Renderer, AMaskedBarShowsOnlyWhatLiesUnderItsMaskAndTheMaskIsNotDrawn) {
  struct row {
    double morale, max;
    int shown_from;  // first column of the bar that shows (the bar spans 300 to 500)
  };
  const row rows[] = {{0, 100, 500}, {100, 100, 300}, {50, 100, 400}, {25, 100, 450}};
  for (const auto& r : rows) {
    stage st;
    auto bar = shape::create("morale_bar");
    bar->begin_fill(0xFF0000, 1);
    bar->draw_rect(0, 0, 200, 20);
    bar->end_fill();
    bar->set_position(300, 200);
    auto m = shape::create("morale_mask");
    m->begin_fill(0x00FF00, 1);  // a mask is never drawn, whatever it holds
    m->draw_rect(0, 0, 200, 20);
    m->end_fill();
    const double length = 200;
    m->set_position(300 + length - length * r.morale / r.max, 200);  // army 1's mask runs from the right
    st.root->add_child(bar);
    st.root->add_child(m);
    bar->set_mask(m);
    sdl::offscreen_view v;
    v.render(st.rt);
    int shown = 0, outside = 0, green = 0;
    for (int y = 195; y < 225; ++y)
      for (int x = 290; x < 710; ++x) {
        const auto p = v.pixel(x, y);
        if (near(p, 0x00FF00, 40)) ++green;
        const bool in_bar = x >= 300 && x < 500 && y >= 200 && y < 220;
        if (p == 0xFF0000u) {
          if (in_bar && x >= r.shown_from) ++shown;
          else ++outside;
        }
      }
    EXPECT_EQ(shown, (500 - r.shown_from) * 20) << "morale " << r.morale;
    EXPECT_EQ(outside, 0) << "morale " << r.morale;
    EXPECT_EQ(green, 0) << "morale " << r.morale;
  }
}

TEST(Renderer, NestedMasksClipToWhatBothLeaveAndTheClipEndsWithTheMaskedNode) {
  stage st;
  auto outer = container::create("outer");
  auto inner = shape::create("inner");
  inner->begin_fill(0xFF0000, 1);
  inner->draw_rect(0, 0, 400, 100);
  inner->end_fill();
  outer->add_child(inner);
  auto after = shape::create("after");  // drawn after the masked node: not clipped
  after->begin_fill(0x0000FF, 1);
  after->draw_rect(0, 300, 800, 50);
  after->end_fill();
  auto m1 = shape::create("m1");
  m1->begin_fill(0, 1);
  m1->draw_rect(0, 0, 200, 100);  // x 0 to 200
  m1->end_fill();
  auto m2 = shape::create("m2");
  m2->begin_fill(0, 1);
  m2->draw_rect(100, 0, 200, 100);  // x 100 to 300
  m2->end_fill();
  st.root->add_child(outer);
  st.root->add_child(after);
  st.root->add_child(m1);
  st.root->add_child(m2);
  outer->set_mask(m1);
  inner->set_mask(m2);
  sdl::offscreen_view v;
  v.render(st.rt);
  EXPECT_EQ(v.pixel(50, 50), 0u);
  EXPECT_EQ(v.pixel(150, 50), 0xFF0000u);
  EXPECT_EQ(v.pixel(250, 50), 0u);
  EXPECT_EQ(v.pixel(700, 320), 0x0000FFu);
  EXPECT_EQ(v.pixel(10, 320), 0x0000FFu);
}
