// The staff-name lists in their three forms, the current list, and the
// scripts of the Chinese and Japanese city names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_state.hpp"
#include "core/static_tables.hpp"

namespace {

// The code points of a UTF-8 text; an ill-formed byte gives 0xFFFD.
std::u32string code_points(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The leading byte gives the number of continuation bytes: below 0x80 none, 110xxxxx one,
        // 1110xxxx two, 11110xxx three. A byte that fits none of these, such as a stray
        // continuation byte 0x8E, gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // The test for -1 comes first, so the cast does not turn a negative count into a huge one.
        // A sequence cut off by the end of the text also lands here; the index then moves by one
        // byte, so each leftover byte is judged on its own.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the leading byte: 0x1F, 0x0F or 0x07 for one, two or
        // three further bytes. For E7 8E 8B the start is 0x7, then 0x1CE, and at last 0x738B.
        char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // A wrong continuation byte turns the whole sequence into a single 0xFFFD, and the index
        // still passes over all its bytes.
        out.push_back(ok ? cp : 0xFFFD);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// The same range serves the Chinese names and the kanji of the Japanese ones. 0xFFFD lies outside
// this range and both kana ranges, so an ill-formed name fails the script checks.
bool is_kanji(char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; }
bool is_hiragana(char32_t c) { return c >= 0x3041 && c <= 0x309F; }
// The range stops before the long vowel mark at 0x30FC, so callers have to test that mark beside
// it.
bool is_katakana(char32_t c) { return c >= 0x30A1 && c <= 0x30FA; }
constexpr char32_t long_vowel = 0x30FC;
constexpr char32_t middle_dot = 0x00B7;

// The parts of a name between single blanks; an empty part shows a leading,
// trailing or doubled blank.
std::vector<std::string> parts_of(const std::string& name) {
    // Starting with one empty part makes n blanks give n + 1 parts. "AB CD" gives two filled
    // parts, while "AB " gives "AB" and an empty one.
    std::vector<std::string> parts(1);
    for (char ch : name) {
        if (ch == ' ') {
            parts.emplace_back();
        } else {
            parts.back() += ch;
        }
    }
    return parts;
}

// Characters of a name, blanks not counted.
std::size_t length_without_blanks(const std::string& name) {
    const std::u32string cps = code_points(name);
    // The count runs over code points, not bytes; a three-byte kanji counts once.
    return static_cast<std::size_t>(std::count_if(cps.begin(), cps.end(), [](char32_t c) { return c != U' '; }));
}

// Forms of simplified Chinese and Japanese writing that Traditional Chinese
// does not use.
const std::u32string not_traditional =
    U"黒鉄獣竜剣蔵斎氷刹霊隠蛮桜断権灯黄虚呪虫厳沢広国図売読圧囲"
    U"龙门马鸟风东见长铁剑兽龟爱岛汉华罗达尔兰伦纽约亚热内卢圣诺维萨乌鲁齐滨庆买凯丽";

class StaffNames : public ::testing::Test {
 protected:
    // Runs before each test on a new fixture, so a list chosen in one test does not carry over. No
    // current list is chosen here, which the first check of TheCurrentListIsOneOfTheThreeItself
    // relies on.
    void SetUp() override { staff_names_build(t); }
    static_tables_state t;
};

TEST_F(StaffNames, ThreeListsOfTwoHundredFiftyBehindAnEmptyEntry) {
    for (const auto* list : {&t.name_arr_en, &t.name_arr_zh, &t.name_arr_ja}) {
        // A wrong size ends the test here, before entry 0 is read. With the empty entry in front,
        // the 250 names stand at indices 1 to 250, which the loops of the later tests use
        // directly.
        ASSERT_EQ(list->size(), 251u);
        EXPECT_TRUE((*list)[0].empty());
        for (std::size_t i = 1; i < list->size(); ++i) EXPECT_FALSE((*list)[i].empty()) << "name " << i;
    }
}

TEST_F(StaffNames, EnglishNamesAreCapitalsInOneOrTwoWords) {
    int one_word = 0, two_words = 0, mixed_case = 0;
    for (std::size_t i = 1; i <= 250; ++i) {
        const std::string& name = t.name_arr_en[i];
        EXPECT_GE(name.size(), 2u) << name;
        EXPECT_LE(name.size(), 13u) << name;
        const auto parts = parts_of(name);
        // More than two parts ends the test, because the count below would book such a name under
        // two words.
        ASSERT_LE(parts.size(), 2u) << name;
        (parts.size() == 1 ? one_word : two_words)++;
        bool lower = false;
        for (const std::string& word : parts) {
            // The lower bound also catches stray blanks: a leading, trailing or doubled one leaves
            // an empty part of size 0.
            EXPECT_GE(word.size(), 2u) << name;
            EXPECT_LE(word.size(), 8u) << name;
            for (char ch : word) {
                const bool capital = ch >= 'A' && ch <= 'Z';
                const bool small = ch >= 'a' && ch <= 'z';
                EXPECT_TRUE(capital || small) << name;
                lower = lower || small;
            }
        }
        if (lower) ++mixed_case;
    }
    // The two counts add up to the 250 names, so a name that gains or loses its blank shifts both.
    EXPECT_EQ(one_word, 147);
    EXPECT_EQ(two_words, 103);
    // Small letters are allowed letter by letter above, and this count pins them to a single name.
    // A second name with a small letter fails here, not in the loop.
    EXPECT_EQ(mixed_case, 1);
}

TEST_F(StaffNames, ChineseNamesAreTraditionalCharactersInOneOrTwoParts) {
    int one_part = 0, two_parts = 0;
    for (std::size_t i = 1; i <= 250; ++i) {
        const std::string& name = t.name_arr_zh[i];
        const auto parts = parts_of(name);
        ASSERT_LE(parts.size(), 2u) << name;
        (parts.size() == 1 ? one_part : two_parts)++;
        EXPECT_GE(length_without_blanks(name), 1u) << name;
        EXPECT_LE(length_without_blanks(name), 6u) << name;
        for (const std::string& part : parts) {
            // An empty part would pass the character loop below without a single check, so it has
            // to be refused first.
            ASSERT_FALSE(part.empty()) << name;
            for (char32_t c : code_points(part)) {
                // Beside foreign letters this refuses the middle dot and any digit or Latin
                // letter, since a Chinese entry may hold nothing but kanji-range characters and
                // one blank.
                EXPECT_TRUE(is_kanji(c)) << name;
                EXPECT_EQ(not_traditional.find(c), std::u32string::npos) << name;
            }
        }
    }
    EXPECT_EQ(one_part, 148);
    EXPECT_EQ(two_parts, 102);
}

TEST_F(StaffNames, JapaneseNamesInKanjiKatakanaAndMixedScript) {
    // The first two counters split the names by parts and the next three by script, so each group
    // sums to 250. The last one counts dots, not names.
    int one_part = 0, two_parts = 0, all_kanji = 0, all_katakana = 0, mixed = 0, dotted = 0;
    for (std::size_t i = 1; i <= 250; ++i) {
        const std::string& name = t.name_arr_ja[i];
        const auto parts = parts_of(name);
        ASSERT_LE(parts.size(), 2u) << name;
        (parts.size() == 1 ? one_part : two_parts)++;
        EXPECT_GE(length_without_blanks(name), 1u) << name;
        EXPECT_LE(length_without_blanks(name), 7u) << name;
        bool kanji = false, hiragana = false, katakana = false;
        for (const std::string& part : parts) {
            ASSERT_FALSE(part.empty()) << name;
            const std::u32string cps = code_points(part);
            for (std::size_t k = 0; k < cps.size(); ++k) {
                const char32_t c = cps[k];
                if (c == middle_dot) {
                    // joins two name parts of a one-part entry
                    EXPECT_EQ(parts.size(), 1u) << name;
                    // A dot needs a character on both sides within its part, so it cannot open or
                    // close a name.
                    EXPECT_TRUE(k > 0 && k + 1 < cps.size()) << name;
                    ++dotted;
                } else if (is_kanji(c)) {
                    kanji = true;
                } else if (is_hiragana(c)) {
                    hiragana = true;
                } else if (is_katakana(c) || c == long_vowel) {
                    // The long vowel mark counts as katakana; a name of katakana with such marks
                    // therefore still ends up under all_katakana.
                    katakana = true;
                } else {
                    ADD_FAILURE() << "not a Japanese letter in " << name;
                }
            }
        }
        if (kanji && !hiragana && !katakana) {
            ++all_kanji;
        } else if (katakana && !kanji && !hiragana) {
            ++all_katakana;
        } else {
            // Takes what the two pure cases leave over, including a name written in hiragana
            // alone.
            ++mixed;
        }
    }
    EXPECT_EQ(one_part, 150);
    EXPECT_EQ(two_parts, 100);
    EXPECT_EQ(all_kanji, 176);
    EXPECT_EQ(all_katakana, 30);
    EXPECT_EQ(mixed, 44);
    EXPECT_EQ(dotted, 2);
}

TEST_F(StaffNames, TheCurrentListIsOneOfTheThreeItself) {
    // The pointer can be followed even before a choice, and it then leads to an empty list.
    EXPECT_TRUE(t.name_arr->empty());  // before the language is chosen
    name_arr_choose(t, "zh-TW");
    // Addresses are compared, not contents, so a copied list with the same names would fail.
    EXPECT_EQ(t.name_arr, &t.name_arr_zh);
    name_arr_choose(t, "ja");
    EXPECT_EQ(t.name_arr, &t.name_arr_ja);
    // The match is on the exact code: "zh-CN" and "ja-JP" fall back to English although "zh-TW"
    // and "ja" have lists of their own.
    for (const char* other : {"en", "ko", "de", "ru", "zh-CN", "ja-JP", ""}) {
        name_arr_choose(t, other);
        EXPECT_EQ(t.name_arr, &t.name_arr_en) << other;
    }
}

TEST_F(StaffNames, ACopyRefersToItsOwnList) {
    name_arr_choose(t, "ja");
    const static_tables_state copy = t;
    // A plain member-by-member copy would leave the pointer on the list inside t, and it would
    // dangle once t is gone. Copying has to move it to the matching list of the new object.
    EXPECT_EQ(copy.name_arr, &copy.name_arr_ja);
    static_tables_state assigned;
    assigned = t;
    EXPECT_EQ(assigned.name_arr, &assigned.name_arr_ja);
    EXPECT_EQ((*assigned.name_arr)[1], t.name_arr_ja[1]);
    static_tables_state unchosen;
    staff_names_build(unchosen);
    // The target already points at its Japanese list. Assigning a state without a choice must undo
    // that, even though the source has all three lists filled.
    assigned = unchosen;
    EXPECT_TRUE(assigned.name_arr->empty());
}

TEST(CityNameScripts, ChineseAndJapaneseNamesUseTheirOwnScripts) {
    game_state s;
    init_game_state_new(s);
    static_tables_state t;
    kind_poX_set(s, t);
    for (std::size_t c = 0; c <= 100; ++c) {
        const std::string zh = t.city_names_zh[c];
        for (char32_t cp : code_points(zh)) {
            // The Japanese loop below has no such exception, so a blank in a Japanese city name
            // fails.
            if (cp == U' ') continue;  // city 95's trailing blank
            EXPECT_TRUE(is_kanji(cp)) << "city " << c << " " << zh;
            EXPECT_EQ(not_traditional.find(cp), std::u32string::npos) << "city " << c << " " << zh;
        }
        for (char32_t cp : code_points(t.city_names_ja[c])) {
            EXPECT_TRUE(is_kanji(cp) || is_hiragana(cp) || is_katakana(cp) || cp == long_vowel)
                << "city " << c << " " << t.city_names_ja[c];
        }
        // The English names are plain text without letters of other scripts.
        for (char ch : t.city_names_en[c]) EXPECT_GT(static_cast<unsigned char>(ch), 0x1F);
        // With the check above, this leaves bytes 0x20 to 0x7F. The cast matters where char is
        // signed: a byte such as 0xC3 would be negative there and slip under the bound.
        for (char ch : t.city_names_en[c]) EXPECT_LT(static_cast<unsigned char>(ch), 0x80);
    }
}

}  // namespace
