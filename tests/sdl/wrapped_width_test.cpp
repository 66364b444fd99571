// Wrapped text stays within its wrap width as it is drawn: the lines are
// broken by the width their glyphs take when drawn together (kerning, faces
// the main face lacks characters for, emboldened faces), not by the sum of
// each glyph's own advance.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/sdl/fonts.hpp"

using namespace platform::sdl;

namespace {

font_library& fonts() {
  static font_library lib;
  return lib;
}

// The right edge of the ink of each line of a left-aligned block, in pixels from the origin.
std::vector<int> inked_right_edges(const text_block& b) {
  std::vector<int> out(static_cast<std::size_t>(b.line_count), 0);
  if (b.line_height <= 0) return out;
  for (int y = 0; y < b.height; ++y) {
    const int line = std::clamp((b.top + y) / b.line_height, 0, b.line_count - 1);
    for (int x = b.width - 1; x >= 0; --x)
      if (b.alpha[static_cast<std::size_t>(y) * b.width + x] > 0) {
        out[static_cast<std::size_t>(line)] = std::max(out[static_cast<std::size_t>(line)], b.left + x + 1);
        break;
      }
  }
  return out;
}

}  // namespace

TEST(WrappedWidth, EveryWrappedLineIsDrawnWithinTheWrapWidth) {
  struct row {
    const char* lang;
    const char* family;  // the family the game's formats carry in that language
    const char* text;
  };
  const row rows[] = {
      {"en", "Arial",
       "<Pioneer duel>   Foe  Guard A  Might  (87)  +  Luck  (12)  VS  Talent Boss  Might  (92)  +  Luck  (31)  "},
      {"en", "Arial",
       "Send a pioneer to duel before the battle? AVAWAY Tower of Yvonne, 12 walls, 3,000 DP: WAVE after WAVE of "
       "devils take the city (tax 15%). Lord Vyvyan's army attacks; the foe's pioneer Tom Wylde answers!"},
      {"ja", "MS PMincho",
       "<一騎討ち>   敵  Guard A  武力  (87)  +  運  (12)  VS  Talent Boss  武力  (92)  +  運  (31)  VS  先鋒なし"},
      {"ja", "MS PMincho",
       "開戦前に先鋒を一騎討ちに出しますか？魔王軍はＤＰ＋３、兵力が２千人増え、支配度は50%に。"
       "「スタート」を押してください！ゴーレム・ドラゴンとAVAWAY Knightsの騎士団、Lv.12のヴァンパイアが攻めてきた。"
       "第3週：城壁100を攻略した。"},
      {"zh-TW", "MingLiU",
       "<先鋒單挑>   敵軍  Guard A  武力  (87)  +  運氣  (12)  VS  Talent Boss  武力  (92)  +  運氣  (31)  VS  無先鋒"},
      {"zh-TW", "MingLiU",
       "開戰前要派先鋒出陣單挑嗎？魔王軍攻下了臺北，獲得三千金幣。請按「開始」！龍族與惡魔的戰爭，"
       "這裡發生過。AVAWAY Knights騎士團的Lv.12吸血鬼來襲，第3週：城牆100被攻破了。"},
  };
  for (const auto& r : rows)
    for (const bool bold : {false, true})
      for (const int px : {24, 30})
        for (int wrap = 200; wrap <= 640; wrap += 9) {
          const text_style st{r.family, r.lang, bold, px};
          const text_block b = fonts().render(r.text, st, wrap, 0, text_align::left);
          const std::string where = std::string(r.lang) + (bold ? " bold " : " regular ") + std::to_string(px) +
                                    "px in " + std::to_string(wrap) + ": " + r.text;
          ASSERT_GT(b.line_count, 1) << where;
          EXPECT_LE(b.widest_line, wrap) << where;
          const auto edges = inked_right_edges(b);
          for (std::size_t k = 0; k < edges.size(); ++k) EXPECT_LE(edges[k], wrap) << where << ", line " << k;
          EXPECT_FALSE(fonts().lay_out(r.text, st, wrap).word_cut) << where;
        }
}
