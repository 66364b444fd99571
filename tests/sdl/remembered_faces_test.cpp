// Remembered faces: the faces a start chose serve the next start at once,
// only while each font file is the one seen then; what fontconfig chooses
// now puts the file right for the start after.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/fonts.hpp"
#include "support/temp_dir.hpp"

using namespace platform::sdl;
namespace fs = std::filesystem;

namespace {

std::string read_all(const std::string& path) {
  std::stringstream s;
  s << std::ifstream(path, std::ios::binary).rdbuf();
  return s.str();
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// A face line as the file holds it, naming `file` with its size and time now.
std::string face_line(const std::string& family, bool bold, const std::string& lang, const face_choice& face,
                      const std::string& file) {
  struct stat st {};
  EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
  std::ostringstream out;
  out << family << '\t' << (bold ? 1 : 0) << '\t' << lang << '\t' << file << '\t' << face.index << '\t' << face.family
      << '\t' << face.weight << '\t' << (face.synthetic_bold ? 1 : 0) << '\t' << (face.cjk ? 1 : 0) << '\t'
      << st.st_size << '\t' << static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return out.str();
}

struct first_start {
  std::string file;
  std::string head;  // the file's first line
  face_choice regular, bold;
};

// A first start with no file: it chooses through fontconfig and writes what it chose.
first_start start_without_memory(const std::string& dir) {
  first_start out;
  out.file = dir + "/cache/quellmar/faces";
  font_library lib(out.file);
  out.regular = lib.choose("Arial", false, "en");
  out.bold = lib.choose("Arial", true, "en");
  lib.choose("MS PMincho", false, "ja");
  lib.settle();
  const auto lines = lines_of(read_all(out.file));
  if (!lines.empty()) out.head = lines[0];
  return out;
}

}  // namespace

TEST(RememberedFaces, TheNextStartDrawsWithTheFacesChosenBeforeWithoutWaitingForFontconfig) {
  test_support::temp_dir dir;
  const first_start first = start_without_memory(dir.path());
  ASSERT_FALSE(first.regular.file.empty());
  const std::string written = read_all(first.file);
  EXPECT_EQ(lines_of(written).size(), 4u) << written;  // the head and three faces

  font_library next(first.file);
  EXPECT_EQ(next.choose("Arial", false, "en"), first.regular);
  EXPECT_EQ(next.choose("Arial", true, "en"), first.bold);
  EXPECT_TRUE(next.draws_text("en"));
  EXPECT_EQ(next.choose("MS PMincho", false, "ja").cjk, true);
  EXPECT_EQ(next.fontconfig_waits(), 0);
  // A face never remembered waits for fontconfig and joins the file.
  next.choose("MingLiU", false, "zh-TW");
  EXPECT_EQ(next.fontconfig_waits(), 1);
  next.settle();
  EXPECT_EQ(lines_of(read_all(first.file)).size(), 5u);

  // Nothing changed since: the file is left as it is.
  const std::string before = read_all(first.file);
  font_library third(first.file);
  third.choose("Arial", false, "en");
  third.settle();
  EXPECT_EQ(read_all(first.file), before);
}

TEST(RememberedFaces, AFileThatDoesNotReadOrAFontFileChangedSinceLeavesTheChoiceToFontconfig) {
  test_support::temp_dir dir;
  const first_start first = start_without_memory(dir.path());
  ASSERT_FALSE(first.head.empty());
  const std::string copy = dir.path() + "/copy.ttf";

  struct row {
    const char* what;
    std::function<std::string()> file;  // the file's text, after any change to the font copy
  };
  auto copied = [&] {
    fs::copy_file(first.regular.file, copy, fs::copy_options::overwrite_existing);
    return face_line("Arial", false, "en", first.regular, copy);
  };
  const row rows[] = {
      {"empty", [] { return std::string(); }},
      {"not a faces file", [] { return std::string("\x7f" "ELF\x01\x02\ngarbage\t\t\n"); }},
      {"another fontconfig setting", [&] { return std::string("quellmar-faces 1\t/etc/other.conf\t\t\n") + copied() + "\n"; }},
      {"a line cut short", [&] {
         std::string line = copied();
         return first.head + "\n" + line.substr(0, line.rfind('\t')) + "\n";
       }},
      {"a relative font path", [&] {
         std::string line = copied();
         const auto at = line.find(copy);
         line.replace(at, copy.size(), "copy.ttf");
         return first.head + "\n" + line + "\n";
       }},
      {"the font grew since", [&] {
         const std::string line = copied();
         std::ofstream(copy, std::ios::app | std::ios::binary) << '\0';
         return first.head + "\n" + line + "\n";
       }},
      {"the font is gone", [&] {
         const std::string line = copied();
         fs::remove(copy);
         return first.head + "\n" + line + "\n";
       }},
  };
  for (const auto& r : rows) {
    std::ofstream(first.file, std::ios::binary | std::ios::trunc) << r.file();
    font_library lib(first.file);
    EXPECT_EQ(lib.choose("Arial", false, "en"), first.regular) << r.what;
    EXPECT_EQ(lib.fontconfig_waits(), 1) << r.what;
    lib.settle();
    const auto lines = lines_of(read_all(first.file));
    ASSERT_EQ(lines.size(), 2u) << r.what;
    EXPECT_EQ(lines[0], first.head) << r.what;
    EXPECT_NE(lines[1].find(first.regular.file), std::string::npos) << r.what;
  }

  // The same copy, unchanged, serves: the stamp is what decides.
  std::ofstream(first.file, std::ios::binary | std::ios::trunc) << first.head << "\n" << copied() << "\n";
  font_library lib(first.file);
  EXPECT_EQ(lib.choose("Arial", false, "en").file, copy);
  EXPECT_EQ(lib.fontconfig_waits(), 0);
}

TEST(RememberedFaces, AFaceFontconfigNoLongerChoosesServesThisStartAndIsPutRightForTheNext) {
  test_support::temp_dir dir;
  const first_start first = start_without_memory(dir.path());
  ASSERT_NE(first.regular.file, first.bold.file);
  // The regular face remembered as the bold one's file: as if fontconfig had chosen otherwise then.
  std::ofstream(first.file, std::ios::binary | std::ios::trunc)
      << first.head << "\n" << face_line("Arial", false, "en", first.bold, first.bold.file) << "\n";

  font_library lib(first.file);
  EXPECT_EQ(lib.choose("Arial", false, "en").file, first.bold.file);  // what this start has drawn with stays
  lib.settle();
  EXPECT_EQ(lib.choose("Arial", false, "en").file, first.bold.file);

  font_library next(first.file);
  EXPECT_EQ(next.choose("Arial", false, "en"), first.regular);
  EXPECT_EQ(next.fontconfig_waits(), 0);
}
