// The asset manifest read from its file: split into pieces parsed side by
// side, it must give what one parse of the whole document gives, and a
// manifest that does not read must say so as that parse does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/assets.hpp"

using platform::asset_manifest;

namespace {

namespace fs = std::filesystem;

std::string write_temp(const std::string& text) {
  static int n = 0;
  const fs::path p = fs::temp_directory_path() / ("quellmar-manifest-" + std::to_string(::getpid()) + "-" +
                                                  std::to_string(n++) + ".json");
  std::ofstream(p, std::ios::binary) << text;
  return p.string();
}

// The manifest as the whole document gives it.
asset_manifest parsed_whole(const std::string& text) {
  asset_manifest m;
  m.load_json(nlohmann::json::parse(text));
  return m;
}

// The same value of the same types all through (a whole number kept signed or
// unsigned as the library keeps it, never turned into a double).
void expect_same_value(const nlohmann::json& got, const nlohmann::json& want, const std::string& where) {
  ASSERT_EQ(got.type(), want.type()) << where;
  if (want.is_object()) {
    ASSERT_EQ(got.size(), want.size()) << where;
    for (auto it = want.begin(); it != want.end(); ++it) {
      ASSERT_TRUE(got.contains(it.key())) << where << "/" << it.key();
      expect_same_value(got[it.key()], it.value(), where + "/" + it.key());
    }
  } else if (want.is_array()) {
    ASSERT_EQ(got.size(), want.size()) << where;
    for (std::size_t i = 0; i < want.size(); ++i) expect_same_value(got[i], want[i], where + "/" + std::to_string(i));
  } else {
    EXPECT_EQ(got.dump(), want.dump()) << where;
  }
}

void expect_same(const asset_manifest& got, const asset_manifest& want) {
  ASSERT_EQ(got.all().size(), want.all().size());
  for (const auto& [name, w] : want.all()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(got.has(name));
    const auto& g = got.get(name);
    EXPECT_EQ(g.name, w.name);
    EXPECT_EQ(g.kind, w.kind);
    EXPECT_EQ(g.width, w.width);
    EXPECT_EQ(g.height, w.height);
    EXPECT_EQ(g.frames, w.frames);
    EXPECT_EQ(g.origin_x, w.origin_x);
    EXPECT_EQ(g.origin_y, w.origin_y);
    expect_same_value(g.look, w.look, name);
  }
}

}  // namespace

TEST(AssetManifestFile, TheGamesManifestReadsAsOneParseOfItWould) {
  const std::string path = std::string(QUELLMAR_SOURCE_DATA_DIR) + "/assets/manifest.json";
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  asset_manifest m;
  m.load_file(path);
  expect_same(m, parsed_whole(text));
  EXPECT_GT(m.all().size(), 200u);
}

TEST(AssetManifestFile, AnyManifestThatParsesReadsAsOneParseOfItWould) {
  const std::vector<std::string> texts = {
      R"({"assets": {}})",
      R"( {"notes": {"about": "a } and a ] and a \" in a note"}, "assets": {"a": {"width": 5}} } )",
      // Names with escapes, looks holding brackets in strings, numbers of every form, nesting.
      R"({"assets": {"q\"uote\u00e9": {"kind": "clip", "width": 1e2, "height": -0.5, "frames": 3,
          "origin": [1, 2.5], "look": {"style": "panel", "text": "[{\\}]", "list": [[1, [2, {"x": null}]], true, false]}},
        "s": {"kind": "sound", "synth": {"notes": [60, 62]}}}, "version": 2})",
      // A name given twice keeps its last asset; whitespace of every kind between the tokens.
      "{\r\n\t\"assets\"\t:\n{ \"a\" : {\"width\": 1} ,\n\"b\":{},\"a\":{\"width\":2}\n}\n}\n",
      // Numbers of every form, among them some a quick reader could get wrong, and strings beyond ASCII.
      R"({"assets": {"n": {"look": {"a": [0, -0, 7, -12, 1.5e-3, 1E+2, 2e0, -0.0, 0.1, 123456789012345678,
          -9223372036854775808, 18446744073709551615, 18446744073709551616, -9223372036854775809, 1e308, 5e-324],
          "s": ["tab\tnewline\nslash\/", "caf\u00e9", "日本語", "\ud83d\ude00", ""], "e": {}, "l": [[], {}]}}}})",
      // No "assets" member: the top level is the list of assets.
      R"({"a": {"width": 3}, "b": {"kind": "picture"}})",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const std::string path = write_temp(text);
    asset_manifest m;
    m.load_file(path);
    fs::remove(path);
    expect_same(m, parsed_whole(text));
  }
}

TEST(AssetManifestFile, AManifestThatDoesNotReadSaysWhyAsTheWholeParseDoes) {
  const std::vector<std::string> texts = {
      R"({"assets": {"a": {"width": 1} "b": {}}})",        // a comma missing
      R"({"assets": {"a": {"width": 1.2.3}}})",            // a number that is none
      R"({"assets": {"a": {"look": {"x": [1, 2}}}})",      // brackets crossed
      R"({"assets": {"a": {"width": 1}}} trailing)",       // more after the document
      R"({"notes": {"about": nope}, "assets": {}})",       // the notes do not parse
      R"({"assets": {"a": {"look": "unended}}})",          // a string without its end
      R"({"assets": {"a": {"width": 1}})",                 // cut short
      R"({"assets": {"a": {"look": [01]}}})",              // a number with a leading zero
      R"({"assets": {"a": {"look": [1, ]}}})",             // a comma at the end of a list
      R"({"assets": {"a": {"look": [-]}}})",               // a sign without a number
      R"({"assets": {"a": {"look": [.5, 1.]}}})",          // a fraction without its whole part or digits
      "{\"assets\": {\"a\": {\"look\": \"tab\tin a string\"}}}",  // a control character in a string
      R"({"assets": {"a": {"look": "\x"}}})",              // an escape that is none
      R"({"assets": {"a": {"look": [1e999]}}})",           // a number too large for a double
      "",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const std::string path = write_temp(text);
    std::string want;
    try {
      (void)nlohmann::json::parse(text);
    } catch (const std::exception& e) {
      want = "the asset manifest " + path + " does not parse: " + e.what();
    }
    ASSERT_FALSE(want.empty());
    asset_manifest m;
    try {
      m.load_file(path);
      ADD_FAILURE() << "read without a fault";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), want);
    }
    EXPECT_TRUE(m.all().empty());
    fs::remove(path);
  }
  // One that parses but names an asset kind that does not exist.
  const std::string path = write_temp(R"({"assets": {"a": {"kind": "hologram"}}})");
  asset_manifest m;
  EXPECT_THROW(m.load_file(path), std::runtime_error);
  fs::remove(path);
}
