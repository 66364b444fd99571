// The asset manifest read from its file: split into pieces parsed side by
// side, with the looks kept as checked text until each is first asked for,
// it must give what one parse of the whole document gives, and a manifest
// that does not read must say so, at load, as that parse does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets.hpp"

using platform::asset_info;
using platform::asset_kind;
using platform::asset_manifest;

namespace {

namespace fs = std::filesystem;

const std::string game_manifest = std::string(QUELLMAR_SOURCE_DATA_DIR) + "/assets/manifest.json";

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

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
    expect_same_value(g.look(), w.look(), name);
  }
}

// A text that does not parse: the load of its file throws what the whole
// parse says, and the manifest takes nothing.
void expect_fault_of_whole_parse(const std::string& text) {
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

}  // namespace

TEST(AssetManifestFile, TheGamesManifestReadsAsOneParseOfItWould) {
  asset_manifest m;
  m.load_file(game_manifest);
  // The pictures of the world map, most of the text, wait for their first use.
  for (const char* map : {"worldmapok_pic0", "small_worldmap_pic0"}) EXPECT_FALSE(m.get(map).lazy_look.parsed()) << map;
  expect_same(m, parsed_whole(read_text(game_manifest)));
  for (const auto& [name, a] : m.all()) EXPECT_TRUE(a.lazy_look.parsed()) << name;
  EXPECT_GT(m.all().size(), 200u);
}

// Copies of an asset, and copies of the manifest, share one look: whichever
// asks first parses it, also when several threads ask at once.
TEST(AssetManifestFile, ALookIsParsedOnceForEveryCopyAndThread) {
  asset_manifest m;
  m.load_file(game_manifest);
  const asset_manifest copy = m;
  const asset_info& map = m.get("worldmapok_pic0");
  const asset_info early = map;
  ASSERT_FALSE(early.lazy_look.parsed());
  std::vector<const nlohmann::json*> seen(6, nullptr);
  std::vector<std::thread> askers;
  for (std::size_t i = 0; i < seen.size(); ++i)
    askers.emplace_back([&, i] { seen[i] = &(i % 2 ? early : copy.get("worldmapok_pic0")).look(); });
  for (auto& t : askers) t.join();
  for (const nlohmann::json* s : seen) EXPECT_EQ(s, &map.look());
  EXPECT_TRUE(map.lazy_look.parsed());
  EXPECT_TRUE(copy.get("worldmapok_pic0").lazy_look.parsed());
  expect_same_value(map.look(), nlohmann::json::parse(read_text(game_manifest))["assets"]["worldmapok_pic0"]["look"],
                    "worldmapok_pic0");
}

// Assets made in code hold their looks ready-made: an object from braces, nothing from empty ones.
TEST(AssetManifestFile, AssetsAddedInCodeHoldTheirLooksReadyMade) {
  asset_manifest m;
  m.add({"cover", asset_kind::picture, 800, 480, 1, {{"style", "cover"}}});
  m.add({"box", asset_kind::picture, 100, 50, 1, {}});
  m.load_json(nlohmann::json{{"assets", {{"tone", {{"kind", "sound"}, {"synth", {{"notes", {60}}}}}}}}});
  for (const char* name : {"cover", "box", "tone"}) EXPECT_TRUE(m.get(name).lazy_look.parsed()) << name;
  EXPECT_TRUE(m.get("cover").look().is_object());
  EXPECT_EQ(m.get("cover").look(), (nlohmann::json{{"style", "cover"}}));
  EXPECT_TRUE(m.get("box").look().is_null());
  EXPECT_EQ(m.get("tone").look(), (nlohmann::json{{"notes", {60}}}));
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
      // A look given twice keeps the last; a sound's "synth" wins over a "look" before or after it.
      R"({"assets": {"a": {"look": {"x": 1}, "width": 2, "look": [2]}, "b": {"synth": 1, "look": 2},
          "c": {"look": 3, "synth": {"s": [4]}}, "d": {"look": "x", "look": null}}})",
      // Looks passed over whole until their first use: every kind of value, the short escapes,
      // numbers at the edges of a double.
      R"({"assets": {"a": {"look": true}, "b": {"look": false}, "c": {"look": -0.5e-3}, "d": {"look": "q\"\\\/\b\f\n\r\t"},
          "e": {"look": [1E+2, 2e-2, 17976931348623157e292, 4.9e-324, 1e-400, 0.000, -0]}, "f": {"look": {}},
          "g": {"look": []}, "h": {"look": {"k": {"k": [{"k": "v"}]}}}}})",
      // Looks left to the library at load: escapes of code points, text beyond ASCII, whole numbers beyond
      // 64 bits, nesting beyond the quick reader's depth.
      R"({"assets": {"u": {"look": {"label": "\u25bc"}}, "j": {"look": {"label": "都市"}},
          "big": {"look": [123456789012345678901234567890, -123456789012345678901234567890]}, "deep": {"look": )" +
          std::string(200, '[') + std::string(200, ']') + "}}}",
      // A whole number of 308 digits is still a finite double.
      R"({"assets": {"a": {"look": [)" + std::string(308, '9') + "]}}}",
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
      // Faults inside a look that would be kept as text until its first use.
      R"({"assets": {"a": {"look": {"x" 1}}}})",           // a colon missing
      R"({"assets": {"a": {"look": {"x": 1,}}}})",         // a comma at the end of an object
      R"({"assets": {"a": {"look": {1: 2}}}})",            // a key that is not a string
      R"({"assets": {"a": {"look": [1 2]}}})",             // a comma missing in a list
      R"({"assets": {"a": {"synth": [nul]}}})",            // a word cut short
      R"({"assets": {"a": {"look": [1.5e]}}})",            // an exponent without digits
      R"({"assets": {"a": {"look": "\u12"}}})",            // an escape of a code point cut short
      R"({"assets": {"a": {"look": [1, ], "look": 2}}})",  // a damaged look given again
      R"({"assets": {"a": {"look": [1], "synth": {"x": }}}})",  // a damaged synth beside a look
      R"({"assets": {"a": {"look": [)" + std::string(400, '9') + "]}}}",  // a whole number too large for a double
      R"({"assets": {"a": {"look": )" + std::string(200, '[') + std::string(199, ']') + "}}}",  // deep and cut short
      "",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    expect_fault_of_whole_parse(text);
  }
  // The game's own manifest with one number in a picture of the world map damaged.
  {
    std::string text = read_text(game_manifest);
    const std::size_t shapes = text.find("\"shapes\"", text.find("\"worldmapok_pic0\""));
    const std::size_t r = text.find("\"r\": ", shapes);
    ASSERT_NE(shapes, std::string::npos);
    ASSERT_NE(r, std::string::npos);
    text.insert(r + 5, "--");
    SCOPED_TRACE("the world map's look damaged");
    expect_fault_of_whole_parse(text);
  }
  // One that parses but names an asset kind that does not exist.
  const std::string path = write_temp(R"({"assets": {"a": {"kind": "hologram"}}})");
  asset_manifest m;
  EXPECT_THROW(m.load_file(path), std::runtime_error);
  fs::remove(path);
}
