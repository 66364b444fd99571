/*
 * Loads language tables through a runtime and checks both the texts and the moment they arrive.
 * load() reports nothing itself: its outcome reaches the completion callback, which appends to
 * results, when rt.advance runs, so the tests advance before they read results or texts. The XLIFF
 * tests go round that path, handing text straight to the reader or asking which path a
 * registration gives.
 */
#include <gtest/gtest.h>

#include "platform/null/null_backend.hpp"
#include "platform/runtime.hpp"

using namespace platform;

namespace {
struct strings_fixture : ::testing::Test {
  // The order matters: rt is built on be, and st refers into rt, so each must exist before the
  // next is initialised.
  null_backend be;
  runtime rt{be, runtime_options{QUELLMAR_TEST_FIXTURES, "", ""}};
  string_tables& st = rt.strings();
  std::vector<bool> results;
  void SetUp() override {
    st.set_default_language("en");
    st.register_language("en", "en/quellmar_en.xml");
    st.register_language("ja", "ja/quellmar_ja.xml");
    st.set_auto_substitution(false);
    // One entry per finished load, so results shows how many completed as well as how they ended.
    st.set_completion([this](bool ok) { results.push_back(ok); });
  }
};
}  // namespace

TEST_F(strings_fixture, AFixtureFileWithEntitiesTwoLineSourcesExtraKeysAndShuffledIdsGivesTheRightTexts) {
  st.load("en");
  EXPECT_TRUE(results.empty());  // never inside load()
  EXPECT_EQ(st.get("IDS_CHOOSE_CITY"), "");
  rt.advance(0);
  ASSERT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(st.get("IDS_CHOOSE_CITY"), "Choose a city");
  EXPECT_EQ(st.get("IDS_TEXT_OK_NOT"), "The lord's & the army's choice \u00a9");
  EXPECT_EQ(st.get("IDS_ACTION_EQRE_DSC"), "Equipment research.\nTechnology ++");
  EXPECT_EQ(st.get("IDS_ARMY_NUM_DSC"), "A key no field asks for");
  EXPECT_EQ(st.get("IDS_NOT_THERE"), "");
}

TEST_F(strings_fixture, AMissingFileOrAnUnregisteredCodeCompletesWithFailure) {
  st.load("ja");  // registered, but there is no such file
  st.load("xx");  // never registered: nothing is read
  rt.advance(0);
  // Both loads finish in the one advance, and each reports its own failure.
  EXPECT_EQ(results, (std::vector<bool>{false, false}));
  EXPECT_FALSE(st.last_error().empty());
}

// A file read ahead is what a load of its language takes; a read-ahead of
// another language, of one never registered or of a file that is not there
// changes nothing a load gives.
TEST_F(strings_fixture, ALoadTakesTheFileReadAheadForItsLanguageAndOnlyThat) {
  st.read_ahead("xx");
  st.read_ahead("ja");
  st.load("en");
  rt.advance(0);
  ASSERT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(st.get("IDS_CHOOSE_CITY"), "Choose a city");
  st.load("ja");
  rt.advance(0);
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
  // Kept because the next load may replace it.
  const std::string missing = st.last_error();
  st.load("ja");  // read from the folder this time: the same failure
  rt.advance(0);
  EXPECT_EQ(st.last_error(), missing);
  st.read_ahead("en");
  // Asking twice for one language still leads to a single completion: the load below adds just one
  // true.
  st.read_ahead("en");
  st.load("en");
  rt.advance(0);
  EXPECT_EQ(results, (std::vector<bool>{true, false, false, true}));
  EXPECT_EQ(st.get("IDS_TEXT_OK_NOT"), "The lord's & the army's choice \u00a9");
  EXPECT_EQ(st.loaded_language(), "en");
}

TEST(Xliff, ADocumentTypeIsNotReadAndExternalEntitiesAreNeverExpanded) {
  const std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE xliff [<!ENTITY ext SYSTEM \"file:///etc/passwd\">]>\n"
      "<xliff version=\"1.0\"><file><header/><body>"
      "<trans-unit id=\"001\" resname=\"IDS_A\"><source>a&ext;b</source></trans-unit>"
      "</body></file></xliff>";
  auto doc = read_xliff_text(text);
  // Either outcome passes: the reader may refuse the document or read it without the entity. The
  // size is asserted before units[0] is touched.
  if (doc.ok) {
    ASSERT_EQ(doc.units.size(), 1u);
    EXPECT_EQ(doc.units[0].source.find("root:"), std::string::npos);
  }
  // Nothing is closed here, so the text is not well-formed; the failure comes back in the result,
  // with a message.
  const auto bad = read_xliff_text("<xliff><file><body><trans-unit>");
  EXPECT_FALSE(bad.ok);
  EXPECT_FALSE(bad.error.empty());
}

TEST(Xliff, PathsOutsideTheTextsFolderAreNeverRead) {
  null_backend be;
  runtime rt{be, runtime_options{QUELLMAR_TEST_FIXTURES, "", ""}};
  // One path climbs out with "..", the other is absolute; an empty path_of means neither is kept
  // as a path to read.
  rt.strings().register_language("en", "../../etc/passwd");
  rt.strings().register_language("de", "/etc/passwd");
  EXPECT_TRUE(rt.strings().path_of("en").empty());
  EXPECT_TRUE(rt.strings().path_of("de").empty());
}
