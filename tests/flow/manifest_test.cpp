// The asset manifest against the places the screens put its pictures: boxes hold
// the texts sized from them, bars and buttons fit their slots, the world map fills
// the screen at both drag limits, and the sixteen sounds are there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/assets.hpp"
#include "support/game_fixture.hpp"

namespace {

constexpr double screen_w = 800, screen_h = 480;
constexpr double board_top = 37;  // the board's header row starts here, under the top bar

const platform::asset_manifest& manifest() {
  static const platform::asset_manifest m = [] {
    platform::asset_manifest a;
    a.load_file(std::string(QUELLMAR_SOURCE_DATA_DIR) + "/assets/manifest.json");
    return a;
  }();
  return m;
}

double W(const std::string& n) { return manifest().get(n).width; }
double H(const std::string& n) { return manifest().get(n).height; }

struct rect {
  double x, y, w, h;
  double right() const { return x + w; }
  double bottom() const { return y + h; }
};

rect at(const std::string& asset, double x, double y) { return {x, y, W(asset), H(asset)}; }
rect centred_across(const std::string& asset, double y) { return at(asset, (screen_w - W(asset)) / 2, y); }

bool on_screen(const rect& r) { return r.x >= 0 && r.y >= 0 && r.right() <= screen_w && r.bottom() <= screen_h; }
bool overlap(const rect& a, const rect& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

}  // namespace

TEST(AssetManifest, EveryPictureHasASizeAndEverySoundASynthDescription) {
  int music = 0, effects = 0;
  for (const auto& [name, a] : manifest().all()) {
    SCOPED_TRACE(name);
    if (a.kind == platform::asset_kind::sound || a.kind == platform::asset_kind::music) {
      (a.kind == platform::asset_kind::music ? music : effects)++;
      ASSERT_TRUE(a.look().is_object());
      EXPECT_TRUE(a.look().contains("wave"));
      ASSERT_TRUE(a.look().contains("notes"));
      EXPECT_FALSE(a.look()["notes"].empty());
      EXPECT_GT(a.look().value("duration_ms", 0.0), 0.0);
    } else {
      EXPECT_GT(a.width, 0.0);
      EXPECT_GT(a.height, 0.0);
      EXPECT_GE(a.frames, 1);
      EXPECT_TRUE(a.look().is_object() && a.look().contains("style"));
    }
  }
  EXPECT_EQ(music, 4);
  EXPECT_EQ(effects, 12);
  for (const char* m : {"op_mp3", "bg_mp3", "battle_mp3", "battle_2_mp3"}) {
    SCOPED_TRACE(m);
    EXPECT_EQ(manifest().get(m).kind, platform::asset_kind::music);
    // A loop of a few seconds.
    const double ms = manifest().get(m).look().value("duration_ms", 0.0);
    EXPECT_GE(ms, 2000.0);
    EXPECT_LE(ms, 12000.0);
  }
}

TEST(AssetManifest, TheGameStartsInEachLanguageWithEveryClipItMakes) {
  for (const char* lang : {"en", "ja", "zh-TW"}) {
    SCOPED_TRACE(lang);
    test_support::game_fixture g(lang);
    ASSERT_NO_THROW(g.start());
    for (const auto* c : {&g.root->title_mc0, &g.root->start_btn_mc0, &g.root->r_menu_mc0, &g.root->l_menu_mc0,
                          &g.root->race_block_mc0, &g.root->talent_block_mc0}) {
      ASSERT_TRUE(*c);
      EXPECT_GT((*c)->width(), 0.0) << (*c)->asset();
    }
  }
}

TEST(AssetManifest, ButtonsCarryTheirLabels) {
  struct row { const char* asset; const char* label; };
  const row rows[] = {
      {"btn_ok_pic0", "OK"},         {"btn_cancel_pic0", "CANCEL"}, {"btn_end_pic0", "END"},
      {"btn_menu_pic0", "MENU"},     {"btn_map_pic0", "MAP"},       {"btn_staff_pic0", "STAFF"},
      {"btn_map_return_pic0", "RETURN"}, {"btn_return_pic0", "RETURN"},
      {"start_btn_en", "START"},     {"start_btn_ja", "スタート"},  {"start_btn_zh_tw", "開始"},
      {"race_block_en", "RACES"},    {"race_block_ja", "種族図鑑"}, {"race_block_zh", "種族圖鑑"},
      {"talent_block_en", "TALENTS"}, {"talent_block_ja", "才能図鑑"}, {"talent_block_zh", "天賦圖鑑"},
      {"page_block_1_pic0", "1"},    {"page_block_15_pic0", "15"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.asset);
    EXPECT_EQ(manifest().get(r.asset).look().value("label", ""), r.label);
  }
  for (const char* t : {"title_pic0_en", "title_pic0_ja", "title_pic0_zh_tw"})
    EXPECT_EQ(manifest().get(t).look().value("text", ""), "QUELLMAR") << t;
}

TEST(AssetManifest, TheTopBarAndItsButtonsStayAboveTheBoard) {
  EXPECT_EQ(W("tool_pic0"), screen_w);
  EXPECT_LE(H("tool_pic0"), board_top);
  // Tool slots from left to right; OK and Cancel take the same places in many screens.
  const std::vector<rect> slots = {at("btn_map_pic0", 450, 2), at("btn_end_pic0", 570, 2),
                                   at("btn_menu_pic0", 675, 2)};
  for (std::size_t i = 0; i < slots.size(); ++i) {
    EXPECT_TRUE(on_screen(slots[i])) << i;
    EXPECT_LE(slots[i].bottom(), board_top) << i;
    if (i > 0) {
      EXPECT_FALSE(overlap(slots[i - 1], slots[i])) << i;
    }
  }
  for (const auto& b : {at("btn_staff_pic0", 450, 2), at("btn_map_return_pic0", 450, 2),
                        at("btn_return_pic0", 675, 2), at("btn_ok_pic0", 450, 2), at("btn_cancel_pic0", 580, 2),
                        at("btn_cancel_pic0", 690, 2), at("btn_ok_pic0", 690, 5), at("pre_pic0", 450, 7),
                        at("next_pic0", 580, 7)}) {
    EXPECT_TRUE(on_screen(b));
    EXPECT_LE(b.bottom(), board_top);
  }
  EXPECT_FALSE(overlap(at("pre_pic0", 450, 7), at("next_pic0", 580, 7)));
  EXPECT_FALSE(overlap(at("next_pic0", 580, 7), at("btn_ok_pic0", 690, 5)));
  EXPECT_LE(H("devil_power_pic0_40"), H("tool_pic0"));
  EXPECT_TRUE(on_screen(at("btn_wmap_pic0", 10, 430)));
  EXPECT_TRUE(on_screen(at("btn_map_pic0", 10, 430)));
}

TEST(AssetManifest, MessageBoxesHoldTheirTextsAndButtons) {
  // OK and Cancel at a box's lower right: Cancel 10 in from the corner, OK 130 to its left.
  const double ok_w = W("btn_ok_pic0"), cancel_w = W("btn_cancel_pic0"), btn_h = H("btn_ok_pic0");
  EXPECT_LE(ok_w, 130.0);
  for (const char* box : {"wood_pan_block_pic6", "wood_pan_block_pic5", "wood_pan_block_pic7", "wood_pan_block_pic2"}) {
    SCOPED_TRACE(box);
    EXPECT_GE(W(box), 130 + ok_w + 10 + 10);
    EXPECT_GE(W(box), cancel_w + 150 + ok_w);  // the ok_cancel placement: OK 150 in from the right
    EXPECT_TRUE(on_screen(centred_across(box, 50)));
  }
  // Boxes that stand with their top at 165.
  for (const char* box : {"wood_pan_block_pic6", "wood_pan_block_pic5", "wood_pan_block_pic7"})
    EXPECT_TRUE(on_screen(centred_across(box, 165))) << box;
  // The combination box holds a 640 x 245 text 10 in from its corner, and its buttons below it.
  EXPECT_GE(W("wood_pan_block_pic6"), 640 + 20);
  EXPECT_GE(H("wood_pan_block_pic6"), 10 + 245 + btn_h + 10);
  // message_text1 is sized from the confirmation box and also serves the deployment box.
  EXPECT_GE(W("wood_pan_block_pic5"), W("wood_pan_block_pic6"));
  // The update announcement: title 35 high at +10, body 140 high at +40, OK at the bottom.
  EXPECT_GE(H("wood_pan_block_pic2"), 40 + 140 + btn_h + 10);
  // The volume screen in the same box: figures at (100, 60) and (100, 170), arrows at x 10 and 150.
  EXPECT_LE(10 + W("arrow_l_pic4"), 100.0);
  EXPECT_GE(H("wood_pan_block_pic2"), 160 + H("arrow_r_pic4"));
  EXPECT_LE(150 + W("arrow_r_pic4"), W("wood_pan_block_pic2") - ok_w - 10);
  // The battle banner: a 40-point line 50 below the top; outcome 30-point at 55.
  EXPECT_GE(H("wood_pan_block_pic7"), 55 + 40 + btn_h + 10);
  // The name box holds its label, the 180 x 35 input and its buttons.
  EXPECT_GE(W("wood_name_pic0"), 180 + 20);
  EXPECT_GE(W("wood_name_pic0"), ok_w + cancel_w + 40);
  EXPECT_GE(H("wood_name_pic0"), 10 + 35 + 10 + 35 + 10 + btn_h + 10);
}

TEST(AssetManifest, PanelsUnderTheBoardFillTheStripBelowItsRows) {
  // Seven rows from y 70, 33 apart: the strip below starts at 301.
  const double rows_end = board_top + 33 * 8;
  const rect summary = at("r_menu_pic0_en", 500, 303);
  EXPECT_TRUE(on_screen(summary));
  EXPECT_GE(summary.y, rows_end);
  // Five figures 140 wide at x + 155, 35 apart.
  EXPECT_GE(summary.w, 155 + 140);
  EXPECT_GE(summary.h, 35 * 5);
  for (const char* lang : {"_en", "_ja", "_zh_tw"}) {
    EXPECT_EQ(W(std::string("r_menu_pic0") + lang), summary.w) << lang;
    EXPECT_EQ(H(std::string("r_menu_pic0") + lang), summary.h) << lang;
    // The city panel covers the page selector, so no page button can be reached.
    EXPECT_GE(W(std::string("l_menu_pic0") + lang), W("wood_pan_block_pic0")) << lang;
    EXPECT_GE(H(std::string("l_menu_pic0") + lang), H("wood_pan_block_pic0")) << lang;
  }
  const rect selector = at("wood_pan_block_pic0", 0, 303);
  EXPECT_TRUE(on_screen(selector));
  EXPECT_FALSE(overlap(selector, summary));
  // Fifteen page buttons in rows of five, three rows.
  EXPECT_LE(5 * W("page_block_1_pic0"), selector.w);
  EXPECT_LE(3 * H("page_block_1_pic0"), selector.h);
  EXPECT_EQ(W("page_block_red_pic0"), W("page_block_1_pic0"));
  EXPECT_EQ(W("btn_add_page_pic0"), W("page_block_1_pic0"));
  // The city panel's name field is 340 wide; two columns of 90-wide figures.
  EXPECT_GE(W("l_menu_pic0_en"), 340.0);
  // The order board sits between the top bar and the summary panel.
  EXPECT_LE(H("wood_pan_block_pic1"), summary.y - H("tool_pic0"));
  EXPECT_LE(W("wood_pan_block_pic1"), screen_w);
  // Ten order buttons in two rows of five with OK and Cancel at the row ends.
  EXPECT_LE(5 * W("btn_pic7") + W("btn_ok_pic0") + 7 * 5, W("wood_pan_block_pic1"));
  // Sideways arrows at (0, 130) and (700, 130) over the rows.
  EXPECT_TRUE(on_screen(at("move_arrow_r_pic0", 700, 130)));
  EXPECT_LE(130 + H("move_arrow_r_pic0"), rows_end);
}

TEST(AssetManifest, TheWorldMapFillsTheScreenAtBothDragLimits) {
  // The picture lies at (-4356, -1790) in the map layer; the layer moves from x -2843 to 4356
  // and from y -1031 to 1790.
  const double px = -4356, py = -1790;
  EXPECT_GE(px - 2843 + W("worldmapok_pic0"), screen_w);
  EXPECT_GE(py - 1031 + H("worldmapok_pic0"), screen_h);
  // Every city offset, the farthest being city 100 at (916, 3202), lies on the picture.
  EXPECT_GT(H("worldmapok_pic0"), 3202.0);
  EXPECT_GT(W("worldmapok_pic0"), 7629.0);
  // The overview: the map at 1 / 6.877, dragged 363 units to show its right edge.
  EXPECT_NEAR(W("small_worldmap_pic0"), W("worldmapok_pic0") / 6.877, 1.0);
  EXPECT_NEAR(W("small_worldmap_pic0"), screen_w + 363, 1.0);
  EXPECT_GE(H("small_worldmap_pic0"), screen_h - 1);
  // The flag stands 30 to the right of the icon's point.
  EXPECT_LE(W("devil_castle_small_pic0"), 30.0);
  EXPECT_LE(W("city_small_pic0"), 30.0);
}

TEST(AssetManifest, MenusAndPhaseFiveScreensFitTheirPlaces) {
  // Phase-five menu at (250, 100): seven entries 40 apart; the rating board at (250, 385),
  // the encyclopedia blocks at (640, 380) and (640, 430).
  const rect menu = at("wood_pan_block_pic4", 250, 100);
  EXPECT_GE(menu.h, 7 * 40);
  EXPECT_LE(menu.bottom(), 385.0);
  const rect rank = at("rank_board_pic0", 250, 385);
  const rect race = at("race_block_en", 640, 380), talent = at("talent_block_en", 640, 430);
  for (const auto& r : {rank, race, talent}) EXPECT_TRUE(on_screen(r));
  EXPECT_FALSE(overlap(race, talent));
  EXPECT_FALSE(overlap(rank, race));
  // System menu column under MENU at x 675.
  EXPECT_LE(675 + W("menu_block_shop_pic0"), screen_w);
  EXPECT_LE(37 + 5 * H("menu_block_shop_pic0"), screen_h);
  // Mining cards 160 and 60 apart, a 40 x 40 face at (+5, +10) and the value at (+50, +15).
  EXPECT_LE(W("poke_cover_pic0"), 160.0);
  EXPECT_LE(H("poke_cover_pic0"), 60.0);
  EXPECT_TRUE(on_screen(at("poke_cover_pic0", 645, 410)));
  for (const char* face : {"devilcoin_pic0_50", "devil_power_pic0_40"}) {
    EXPECT_LE(5 + W(face), 50.0) << face;
    EXPECT_LE(10 + H(face), H("poke_cover_pic0")) << face;
  }
  EXPECT_EQ(W("poke_cover_pic1_red"), W("poke_cover_pic0"));
  // DP stake: the number at (+56, +20), 60 wide; arrows at (+122, +0), (+172, +0), (+122, +37), (+172, +37).
  EXPECT_LE(122 + W("arrow_u_pic0"), 172.0);
  EXPECT_LE(H("arrow_u_pic0"), 37.0);
  EXPECT_GE(W("dp_use_pic0"), 172 + W("arrow_uu_pic0"));
  EXPECT_GE(H("dp_use_pic0"), 37 + H("arrow_d_pic0"));
  // The success-rate texts are 130 wide.
  EXPECT_GE(W("wood_pan_block_pic10"), 130.0);
  // The talent and race page box at y 420.
  EXPECT_TRUE(on_screen(centred_across("btn_pic4", 420)));
}

TEST(AssetManifest, BattleAndStoryPiecesFitTheirPlaces) {
  // Talent notices at (5, 75) and (405, 75): a 370-wide line 5 in; a 370 x 110 description 5 below.
  const rect name_l = at("wood_pan_block_pic8", 5, 75), name_r = at("wood_pan_block_pic8", 405, 75);
  EXPECT_FALSE(overlap(name_l, name_r));
  EXPECT_TRUE(on_screen(name_r));
  EXPECT_GE(name_r.w, 5 + 370);
  EXPECT_GE(W("wood_pan_block_pic9"), 370.0);
  EXPECT_GE(H("wood_pan_block_pic9"), 110.0);
  EXPECT_TRUE(on_screen(at("wood_pan_block_pic9", 405, 75 + H("wood_pan_block_pic8") + 5)));
  // The round circle: top at 410, centred; numbers 30 wide at (8, 10) and (35, 25).
  const rect circle = centred_across("turn_circle_pic0", 410);
  EXPECT_TRUE(on_screen(circle));
  EXPECT_GE(circle.w, 35 + 30);
  // Page arrows under the tables at y 407, and the OK right of them at (660, 407).
  const std::vector<rect> arrows = {at("pre_pic0", 150, 407), at("next_pic0", 270, 407), at("pre_pic0", 430, 407),
                                    at("next_pic0", 550, 407), at("btn_ok_pic0", 660, 407)};
  for (std::size_t i = 0; i < arrows.size(); ++i) {
    EXPECT_TRUE(on_screen(arrows[i])) << i;
    if (i > 0) {
      EXPECT_FALSE(overlap(arrows[i - 1], arrows[i])) << i;
    }
  }
  // Story portraits at (50, 50) and (600, 280), each with a 500 x 140 text 10 (or 20) away.
  for (const char* head : {"head_devilking_pic0", "head_blackvarden_pic0", "head_d_d_dragon_pic0",
                           "head_fallen_angel_pic0", "head_power_orc_pic0", "head_giant_dragon_pic0",
                           "head_element_devil_pic0"}) {
    SCOPED_TRACE(head);
    EXPECT_LE(50 + W(head) + 10 + 500, screen_w);
    EXPECT_TRUE(on_screen(at(head, 600, 280)));
  }
  // The logo starts at y 150 and is taken away at y -130: by then it is out of sight.
  EXPECT_LE(-130 + H("orvilogo_pic0"), 0.0);
}

TEST(AssetManifest, TheLoadingCoverHidesTheScreenAndTouchCoversDrawNothing) {
  const auto& cover = manifest().get("sp_story_cover");
  EXPECT_EQ(cover.width, screen_w);
  EXPECT_EQ(cover.height, screen_h);
  EXPECT_EQ(cover.look().value("alpha", 0.0), 1.0);
  for (const char* c : {"btn_name_cover", "cover_150", "btn_pic7_cover", "btn_battle_cover_pic0", "cover_65",
                        "wood_pan_cover_pic0", "transparent_pic0", "invisible_cover_pic0"}) {
    SCOPED_TRACE(c);
    const auto& look = manifest().get(c).look();
    EXPECT_EQ(look.value("style", ""), "cover");
    EXPECT_FALSE(look.contains("fill"));
  }
  // Each touch cover is as large as what it covers.
  EXPECT_EQ(W("btn_name_cover"), W("btn_pic2"));
  EXPECT_EQ(W("btn_pic7_cover"), W("btn_pic7"));
  EXPECT_EQ(H("btn_pic7_cover"), H("btn_pic7"));
  EXPECT_EQ(W("btn_battle_cover_pic0"), W("btn_battle_pic0"));
  EXPECT_EQ(H("btn_battle_cover_pic0"), H("btn_battle_pic0"));
  for (int w : {65, 75, 95, 100, 150, 155, 180, 400, 700, 800})
    EXPECT_EQ(W("cover_" + std::to_string(w)), w) << w;
}

namespace {

// The asset names the game's sources ask for by a literal: the first argument
// of every make_clip (both sides of a choice), and every literal named like a
// picture, a sound or a piece of music anywhere (tables of icons and sounds).
// A literal that is only a part of a name (joined with + to a number) is left out.
std::map<std::string, std::string> asset_literals() {
  namespace fs = std::filesystem;
  const std::regex literal(R"re("([a-z][a-z0-9_]*)"(\s*\+)?)re");
  std::map<std::string, std::string> found;
  const fs::path src = fs::path(QUELLMAR_SOURCE_DATA_DIR) / ".." / "src";
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    const std::string ext = e.path().extension().string();
    if (ext != ".cpp" && ext != ".hpp") continue;
    std::ifstream in(e.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      const std::string code = line.substr(0, line.find("//"));
      const std::string where = e.path().filename().string() + ":" + std::to_string(n);
      auto add = [&](const std::string& text, bool all) {
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
          if ((*it)[2].matched) continue;
          const std::string s = (*it)[1];
          const bool named_like_an_asset = s.find("_pic") != std::string::npos || s.ends_with("_wav") || s.ends_with("_mp3");
          if (all || named_like_an_asset) found.emplace(s, where);
        }
      };
      add(code, false);
      // The first argument of make_clip: up to its first comma or closing bracket at its own depth.
      for (std::size_t at = code.find("make_clip("); at != std::string::npos; at = code.find("make_clip(", at + 1)) {
        std::size_t i = at + 10;
        int depth = 0;
        for (; i < code.size(); ++i) {
          const char c = code[i];
          if (c == '(' || c == '[') ++depth;
          if ((c == ')' || c == ']') && depth-- == 0) break;
          if (c == ',' && depth == 0) break;
        }
        add(code.substr(at + 10, i - at - 10), true);
      }
    }
  }
  return found;
}

}  // namespace

TEST(AssetManifest, EveryAssetNameTheSourcesAskForByALiteralStandsInTheManifest) {
  const auto literals = asset_literals();
  EXPECT_GT(literals.size(), 100u);  // the scan found the game's pictures and sounds
  for (const auto& [name, where] : literals) EXPECT_TRUE(manifest().has(name)) << name << " at " << where;
}
