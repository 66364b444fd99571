// The program itself: headless, on a machine without a display, a script's
// `shot` writes the screen as it stands, an 800 x 480 picture of drawn
// assets and text; an art file replaces a drawn look; the windowed program
// runs the same script.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/sdl/sdl_testing.hpp"
#include "support/temp_dir.hpp"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// A data folder of the game's own texts and manifest, with art files added.
std::string data_with_art(const std::string& dir, std::vector<std::string>& art) {
  const std::string data = dir + "/data";
  fs::copy(QUELLMAR_SOURCE_DATA_DIR, data, fs::copy_options::recursive);
  fs::create_directories(data + "/assets/art");
  std::ifstream in(data + "/assets/manifest.json");
  const json m = json::parse(in);
  for (const auto& [name, a] : m["assets"].items())
    if (name.rfind("start_btn", 0) == 0) {
      EXPECT_TRUE(platform::sdl_testing::write_png(data + "/assets/art/" + name + ".png", 8, 4, 0xFF0000));
      art.push_back(name);
    }
  return data;
}

struct placed {
  bool found = false;
  double x = 0, y = 0, alpha = 1;
  std::string asset;
};

// Finds a node of the dumped tree by name, shown, with its stage position and alpha.
void find(const json& n, const std::string& name, double x, double y, double alpha, placed& out) {
  if (n.value("visible", true) == false) return;
  x += n.value("x", 0.0);
  y += n.value("y", 0.0);
  alpha *= n.value("alpha", 1.0);
  if (n.value("name", "") == name) out = {true, x, y, alpha, n.value("asset", "")};
  if (n.contains("children"))
    for (const auto& c : n["children"]) find(c, name, x, y, alpha, out);
}

int count_texts(const json& n) {
  int k = (n.value("kind", "") == "text" && !n.value("text", "").empty()) ? 1 : 0;
  if (n.contains("children"))
    for (const auto& c : n["children"]) k += count_texts(c);
  return k;
}

int count_drawn_clips(const json& n) {
  int k = (n.value("kind", "") == "clip" && !n.value("asset", "").empty()) ? 1 : 0;
  if (n.contains("children"))
    for (const auto& c : n["children"]) k += count_drawn_clips(c);
  return k;
}

}  // namespace

TEST(Program, HeadlessWithoutADisplayAShotWritesTheScreenAsItStands) {
  test_support::temp_dir dir;
  std::vector<std::string> art;
  const std::string data = data_with_art(dir.path(), art);
  ASSERT_FALSE(art.empty());
  const std::string script = dir.path() + "/play.txt";
  {
    std::ofstream s(script);
    for (int i = 1; i <= 8; ++i)
      s << "wait 1000\ntree " << dir.path() << "/t" << i << ".json\nshot " << dir.path() << "/s" << i << ".png\n";
    s << "quit\n";
  }
  const std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + QUELLMAR_BINARY + " --headless --data-dir " +
                          data + " --save-dir " + dir.path() + "/save --script " + script;
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  bool button_checked = false;
  for (int i = 1; i <= 8; ++i) {
    const auto shot = platform::sdl_testing::read_png(dir.path() + "/s" + std::to_string(i) + ".png");
    ASSERT_TRUE(shot.ok) << i;
    EXPECT_EQ(shot.width, 800);
    EXPECT_EQ(shot.height, 480);
    std::ifstream t(dir.path() + "/t" + std::to_string(i) + ".json");
    const json tree = json::parse(t);
    placed start;
    find(tree, "start_btn_mc0", 0, 0, 1, start);
    if (!start.found || start.alpha < 1 || button_checked) continue;
    // The title: drawn art, texts, and the START button from its art file.
    EXPECT_GT(count_texts(tree), 0);
    EXPECT_GT(count_drawn_clips(tree), 2);
    EXPECT_GT(shot.distinct_colours, 200);
    EXPECT_GT(shot.share_unlike_corner, 0.5);
    const std::uint32_t centre = shot.at(static_cast<int>(start.x) + 20, static_cast<int>(start.y) + 15);
    EXPECT_EQ(centre, 0xFF0000u) << "the art file of " << start.asset << " at " << start.x << "," << start.y;
    button_checked = true;
  }
  EXPECT_TRUE(button_checked) << "the title with its START button never showed";
}

TEST(Program, TheWindowedProgramPlaysTheSameScript) {
  test_support::temp_dir dir;
  const std::string script = dir.path() + "/play.txt";
  std::ofstream(script) << "wait 500\nshot " << dir.path() << "/w.png\nquit\n";
  // The software renderer: the off-screen driver would otherwise draw through a software GL.
  const std::string cmd = std::string("env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software "
                          "SDL_FRAMEBUFFER_ACCELERATION=0 XDG_CACHE_HOME=") +
                          dir.path() + "/cache " + QUELLMAR_BINARY +
                          " --save-dir " + dir.path() + "/save --script " + script;
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  const auto shot = platform::sdl_testing::read_png(dir.path() + "/w.png");
  ASSERT_TRUE(shot.ok);
  EXPECT_EQ(shot.width, 800);
  EXPECT_EQ(shot.height, 480);
}

namespace {

struct window_run {
  int status = -1;
  std::string out;  // standard output and error
};

// The windowed program without a script, to its first picture (then it ends),
// with its cache folder in `dir` and the environment given before it.
window_run start_window(const std::string& dir, const std::string& env = "") {
  const std::string log = dir + "/run.log";
  const std::string cmd = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QUELLMAR_REPORT_FIRST_PICTURE=exit "
                          "XDG_CACHE_HOME=" + dir + "/cache " + env + " " + QUELLMAR_BINARY + " --save-dir " + dir +
                          "/save --lang en > " + log + " 2>&1";
  window_run r;
  r.status = std::system(cmd.c_str());
  std::ifstream in(log);
  r.out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return r;
}

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// The window remembers the faces it chose in the user's cache folder; the next
// start draws its first picture with them, and the file stays as it was.
TEST(Program, TheWindowRemembersItsFacesForTheNextStart) {
  test_support::temp_dir dir;
  const std::string faces = dir.path() + "/cache/quellmar/faces";
  const window_run first = start_window(dir.path());
  ASSERT_EQ(first.status, 0) << first.out;
  EXPECT_NE(first.out.find("first-picture "), std::string::npos) << first.out;
  const std::string remembered = file_text(faces);
  EXPECT_NE(remembered.find("Arial\t0\ten\t/"), std::string::npos) << remembered;
  const window_run second = start_window(dir.path());
  ASSERT_EQ(second.status, 0) << second.out;
  EXPECT_NE(second.out.find("first-picture "), std::string::npos) << second.out;
  EXPECT_EQ(file_text(faces), remembered);
}

// With no font at all the window says so before it shows anything, even with
// faces remembered from a start under another font setting.
TEST(Program, TheWindowWithNoFontAtAllEndsBeforeItsFirstPicture) {
  test_support::temp_dir dir;
  ASSERT_EQ(start_window(dir.path()).status, 0);
  const std::string conf = dir.path() + "/fonts.conf";
  std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << dir.path()
                      << "/fc-cache</cachedir></fontconfig>\n";
  const window_run r = start_window(dir.path(), "FONTCONFIG_FILE=" + conf);
  ASSERT_TRUE(WIFEXITED(r.status)) << r.out;
  EXPECT_EQ(WEXITSTATUS(r.status), 1) << r.out;
  EXPECT_NE(r.out.find("no font is installed"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("first-picture "), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(dir.path() + "/save/quellmar_save.json"));
}
