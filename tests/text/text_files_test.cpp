/*
 * Runs the text file checker over the shipped language files, then over damaged copies of the
 * English one to prove that it reports each kind of damage. The copies are made by regex
 * replacement and written to a temporary directory, so the shipped files are only read. A last
 * test compares languages with each other: the numbers found in each English text must also occur
 * in the text with the same key in the other files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "text/text_file_check.hpp"
#include "support/temp_dir.hpp"

namespace fs = std::filesystem;

namespace {
const char* const shipped[] = {"en", "ja", "zh-TW"};
// The language names both the folder and the file: "ja" gives /text/ja/quellmar_ja.xml below the
// data directory.
std::string file_of(const std::string& lang) {
  return std::string(QUELLMAR_SOURCE_DATA_DIR) + "/text/" + lang + "/quellmar_" + lang + ".xml";
}
}  // namespace

TEST(TextFiles, EveryShippedFileHasTheStructureEveryKeyOnceAndNoEmptyText) {
  for (const char* lang : shipped) {
    const auto problems = check_text_file(file_of(lang), lang);
    EXPECT_TRUE(problems.empty()) << lang << ": " << (problems.empty() ? "" : problems.front()) << " (and "
                                  << (problems.empty() ? 0 : problems.size() - 1) << " more)";
  }
}

TEST(TextFiles, TheCheckNamesAMissingKeyAndAnEmptyText) {
  test_support::temp_dir dir;
  std::ifstream in(file_of("en"));
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // Drop the unit of IDS_CHOOSE_CITY and empty the one of IDS_DC_IS_NOT_ENOUGH.
  text = std::regex_replace(text, std::regex("<trans-unit[^>]*resname=\"IDS_CHOOSE_CITY\">[^<]*<source>[^<]*</source>\\s*</trans-unit>"), "");
  // Group 1 puts back everything up to the opening source tag, so only the text after it is lost.
  text = std::regex_replace(text, std::regex("(resname=\"IDS_DC_IS_NOT_ENOUGH\">\\s*<source>)[^<]*"), "$1");
  const std::string path = dir.path() + "/broken.xml";
  // The unnamed stream closes at the end of this statement, so the file is fully written before
  // the check reads it.
  std::ofstream(path) << text;
  const auto problems = check_text_file(path, "en");
  // Searches all the problems, as removing a unit can also put the ids after it out of step.
  auto mentions = [&](const std::string& s) {
    for (const auto& p : problems)
      if (p.find(s) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(mentions("IDS_CHOOSE_CITY is missing"));
  EXPECT_TRUE(mentions("IDS_DC_IS_NOT_ENOUGH is empty"));
  // The same file checked as another language names its language as wrong.
  EXPECT_FALSE(check_text_file(file_of("en"), "ja").empty());
}

TEST(TextFiles, TheCheckNamesEveryIdThatIsNotItsUnitsRunningNumber) {
  // The shipped files number their units 001, 002, ... in file order (the whole-file check above);
  // a unit numbered out of turn, or one left with the number it had before a unit was put in, is named.
  std::ifstream in(file_of("en"));
  const std::string shipped_text((std::istreambuf_iterator<char>(in)), {});
  struct case_ {
    const char* what;
    std::regex from;
    const char* to;
    const char* named;
  } cases[] = {
      {"a late number", std::regex("id=\"534\" resname"), "id=\"3201\" resname",
       "has the id \"3201\", not \"534\""},
      {"two digits", std::regex("id=\"007\" resname"), "id=\"07\" resname", "has the id \"07\", not \"007\""},
      {"a number twice", std::regex("id=\"101\" resname"), "id=\"100\" resname",
       "has the id \"100\", not \"101\""},
  };
  test_support::temp_dir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.path() + "/ids.xml";
    std::ofstream(path) << std::regex_replace(shipped_text, c.from, c.to);
    const auto problems = check_text_file(path, "en");
    // Exactly one problem shows that an id is compared with its place, not with the id before it:
    // 3201 in place 534 leaves place 535 correct. A pattern that matched nothing would give 0 and
    // fail too. ASSERT stops the test before front() is called on an empty list.
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems.front());
    EXPECT_NE(problems.front().find(c.named), std::string::npos) << problems.front();
  }
}

TEST(TextFiles, EveryNumberOfAnEnglishTextStandsInItsJapaneseAndChineseTexts) {
  const auto en = read_text_units(file_of("en"));
  // Runs of ASCII digits are compared as strings, so "1,000" yields "1" and "000", and full-width
  // digits do not count.
  const std::regex digits("[0-9]+");
  for (const char* lang : {"ja", "zh-TW"}) {
    if (!fs::is_regular_file(file_of(lang))) {
      ADD_FAILURE() << "no " << file_of(lang);  // the other language is checked still
      continue;
    }
    std::map<std::string, std::string> other;
    // Keyed by name, so the files need not list their texts in the same order.
    for (auto& [k, v] : read_text_units(file_of(lang))) other[k] = v;
    for (const auto& [key, text] : en) {
      std::multiset<std::string> want, have;
      for (std::sregex_iterator it(text.begin(), text.end(), digits), end; it != end; ++it) want.insert(it->str());
      // A key the other language lacks becomes an empty text here, and every number of the English
      // text is then reported.
      const auto& t = other[key];
      for (std::sregex_iterator it(t.begin(), t.end(), digits), end; it != end; ++it) have.insert(it->str());
      // Only presence is asked for: a number that occurs twice in English is satisfied by one
      // occurrence, and extra numbers in the translation are accepted.
      for (const auto& n : want) EXPECT_TRUE(have.count(n)) << lang << " " << key << " lacks the number " << n;
    }
  }
}
