// Typed text, keys and an input method's composition on the null back end.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/null/null_backend.hpp"
#include "platform/runtime.hpp"
#include "platform/script.hpp"
#include "platform/utf8.hpp"

using namespace platform;

namespace {

struct stage {
  null_backend be;
  runtime rt{be, runtime_options{}};
  std::shared_ptr<container> root = container::create("root");
  std::shared_ptr<text_field> input = text_field::create("rename_input");
  std::vector<std::string> seen;
  stage() {
    rt.set_root(root);
    input->set_input(true);
    input->set_size(180, 35);
    root->add_child(input);
    input->bind(event_kind::key_down, "field", [this](const event& e) { seen.push_back("field " + std::to_string(e.key)); });
    rt.on_key_down([this](int k) { seen.push_back("game " + std::to_string(k)); });
    rt.focus(input);
  }
};

}  // namespace

TEST(Utf8, ALineKeepsValidCharactersAndDropsControlsSeparatorsAndBadBytes) {
  struct row {
    std::string in, out;
  };
  const row rows[] = {
      {"Devil King", "Devil King"},
      {"魔王★", "魔王★"},
      {"a\nb\r\tc", "abc"},
      {std::string("a\0b", 3), "ab"},
      {"a\x7f" "b\xc2\x85" "c", "abc"},                 // DEL and the C1 next-line
      {"a\xe2\x80\xa8" "b\xe2\x80\xa9", "ab"},          // line and paragraph separators
      {"a\xff\xfe" "b", "ab"},                          // bytes that start nothing
      {"a\x80" "b", "ab"},                              // a stray continuation byte
      {"a\xc0\xaf" "b", "ab"},                          // an overlong slash
      {"a\xed\xa0\x80" "b", "ab"},                      // a surrogate
      {"a\xf4\x90\x80\x80" "b", "ab"},                  // above U+10FFFF
      {"ab\xe9\xad", "ab"},                             // a cut sequence at the end
      {"\xe9\xad" "\xe7\x8e\x8b", "王"},                // a cut sequence before a whole one
      {"😈", "😈"},
  };
  for (const auto& r : rows) EXPECT_EQ(utf8::clean_line(r.in), r.out) << r.in;
  EXPECT_EQ(utf8::code_points("魔王a😈"), 4u);
  EXPECT_EQ(utf8::first_code_points("魔王a😈", 2), "魔王");
  EXPECT_EQ(utf8::first_code_points("ab", 5), "ab");
  std::string s = "a😈";
  utf8::drop_last(s);
  EXPECT_EQ(s, "a");
}

TEST(TextInput, KeysReachTheFocusedFieldFirstAndThenTheGame) {
  stage st;
  st.rt.key_down(key_enter);
  st.rt.key_down(key_back);
  EXPECT_EQ(st.seen, (std::vector<std::string>{"field 13", "game 13", "field 16777238", "game 16777238"}));
  st.seen.clear();
  st.input->remove_from_parent();  // a field off the screen takes no keys
  st.rt.key_down(key_enter);
  EXPECT_EQ(st.seen, std::vector<std::string>{"game 13"});
}

TEST(TextInput, WhileComposingKeysBelongToTheInputMethodButBackStillReachesTheGame) {
  stage st;
  st.input->set_text("Ki");
  st.rt.text_editing("まお");
  EXPECT_EQ(st.input->composition(), "まお");
  EXPECT_EQ(st.input->text(), "Ki");
  st.rt.key_down(key_enter);
  st.rt.erase_last_character();
  EXPECT_EQ(st.input->text(), "Ki");
  st.rt.key_down(key_back);
  EXPECT_EQ(st.seen, std::vector<std::string>{"game 16777238"});
  st.rt.text_input("魔王");
  EXPECT_EQ(st.input->composition(), "");
  EXPECT_EQ(st.input->text(), "Ki魔王");
  st.rt.erase_last_character();
  EXPECT_EQ(st.input->text(), "Ki魔");
  // An empty composition ends it; the focus moving away drops it.
  st.rt.text_editing("x");
  st.rt.text_editing("");
  EXPECT_EQ(st.input->composition(), "");
  st.rt.text_editing("y");
  st.rt.focus(nullptr);
  EXPECT_EQ(st.input->composition(), "");
}

TEST(TextInput, TypedTextIsOneCleanLineCutToTheFieldsLengthInCharacters) {
  stage st;
  int changes = 0;
  st.input->bind(event_kind::change, "count", [&](const event&) { ++changes; });
  st.input->set_max_chars(4);
  st.rt.text_input("a\nb");
  st.rt.text_input("\xff");  // nothing left to add: no change
  st.rt.text_input("魔王😈x");
  EXPECT_EQ(st.input->text(), "ab魔王");
  EXPECT_EQ(changes, 2);
  // Text reaches only a shown, focused input field.
  st.input->set_text("");
  st.input->remove_from_parent();
  st.rt.text_input("z");
  st.rt.text_editing("z");
  EXPECT_EQ(st.input->text(), "");
  EXPECT_EQ(st.input->composition(), "");
}

TEST(TextInput, TheScriptComposesTypesAndPressesEnter) {
  stage st;
  script_runner runner(st.rt);
  std::istringstream in("compose まおう\ntype 魔王\ncompose さま\nkey enter\n");
  const auto r = runner.run(in);
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_EQ(st.input->text(), "魔王");
  EXPECT_EQ(st.input->composition(), "さま");
  EXPECT_TRUE(st.seen.empty());  // the Enter was the input method's
}
