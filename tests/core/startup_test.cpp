/*
 * Starts the game in a fixture and checks what stands ready before anything is shown: the language
 * files, the save store, and the shared pictures, texts, sounds and timers. Construction only
 * registers the text files; g.start() runs the step that picks a language, loads its file and
 * points the shared names at the matching lists. The last test also checks at compile time that
 * display objects stay in the screens' lists and out of the saved fields.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/saved_fields.hpp"
#include "support/game_fixture.hpp"

using test_support::game_fixture;

TEST(StartUp, TheConstructorRegistersTheSixTextFilesAndGameInitLoadsTheChosenOne) {
  // Pictures and blocks have separate suffixes because they differ for zh-TW: title_pic0_zh_tw,
  // but race_block_zh.
  struct row { const char* device; const char* loaded; const char* art_suffix; const char* block_suffix; const char* font; };
  // de, ko and ru have a registered file and still load en. zh and fr have none and load en too:
  // the match is on the whole code, so zh does not count as zh-TW.
  const row rows[] = {
      {"ja", "ja", "_ja", "_ja", "MS PMincho"},
      {"zh-TW", "zh-TW", "_zh_tw", "_zh", "MingLiU"},
      {"en", "en", "_en", "_en", "Arial"},
      {"de", "en", "_en", "_en", "Arial"},
      {"ko", "en", "_en", "_en", "Arial"},
      {"ru", "en", "_en", "_en", "Arial"},
      {"zh", "en", "_en", "_en", "Arial"},
      {"fr", "en", "_en", "_en", "Arial"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.device);
    game_fixture g(r.device);
    auto& st = g.rt.strings();
    EXPECT_EQ(st.default_language(), "en");
    // Asserted because the loop below indexes the list up to 5.
    ASSERT_EQ(st.registered().size(), 6u);
    const char* codes[] = {"de", "en", "ja", "ko", "ru", "zh-TW"};
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(st.registered()[i].first, codes[i]);
      // For ja this gives ja/quellmar_ja.xml.
      EXPECT_EQ(st.registered()[i].second, std::string(codes[i]) + "/quellmar_" + codes[i] + ".xml");
    }
    EXPECT_FALSE(st.auto_substitution());
    EXPECT_TRUE(st.load_log().empty());  // nothing before the first frame
    g.start();
    EXPECT_TRUE(st.has_completion());
    // Compared as a whole list, so a second load, such as en before the chosen language, would
    // fail as well.
    ASSERT_EQ(st.load_log(), std::vector<std::string>{r.loaded});
    auto& root = *g.root;
    const std::string lang = r.loaded;
    // Compares addresses, not contents: name_arr has to point at the list of the chosen language
    // itself.
    EXPECT_EQ(root.name_arr, lang == "ja" ? &root.name_arr_ja : lang == "zh-TW" ? &root.name_arr_zh : &root.name_arr_en);
    // Seen as its base, so that the po_name lists meant are those declared in game_resources.
    game_resources& res = root;
    EXPECT_EQ(root.po_name, lang == "ja" ? &res.po_name_ja : lang == "zh-TW" ? &res.po_name_zh : &res.po_name_en);
    EXPECT_EQ(root.title_mc0->asset(), std::string("title_pic0") + r.art_suffix);
    EXPECT_EQ(root.start_btn_mc0->asset(), std::string("start_btn") + r.art_suffix);
    EXPECT_EQ(root.r_menu_mc0->asset(), std::string("r_menu_pic0") + r.art_suffix);
    EXPECT_EQ(root.l_menu_mc0->asset(), std::string("l_menu_pic0") + r.art_suffix);
    EXPECT_EQ(root.race_block_mc0->asset(), std::string("race_block") + r.block_suffix);
    EXPECT_EQ(root.talent_block_mc0->asset(), std::string("talent_block") + r.block_suffix);
    for (const auto* f : {&root.textfo20_red, &root.textfo24_whi, &root.textfo30_bla, &root.textfo40_bla})
      EXPECT_EQ(f->font, r.font);
    EXPECT_EQ(root.title_mc0->name(), "title_mc0");
  }
}

TEST(StartUp, AfterGameInitNothingIsShownAndTheStoreIsNamedButUntouched) {
  game_fixture g;
  g.start();
  auto& root = *g.root;
  EXPECT_EQ(root.num_children(), 0u);
  EXPECT_DOUBLE_EQ(root.version_num, 1.56);
  EXPECT_TRUE(root.savedata.is_open());
  EXPECT_FALSE(root.savedata.was_read());
  // Open, yet neither read nor flushed: the start only settles the file's name, and the file must
  // not exist on disk afterwards.
  EXPECT_EQ(root.savedata.flush_count(), 0);
  EXPECT_EQ(std::filesystem::path(root.savedata.file()).filename(), "quellmar_save.json");
  EXPECT_FALSE(std::filesystem::exists(root.savedata.file()));
  // Every localised text is the empty text until the file has loaded.
  EXPECT_EQ(root.choose_city, "");
  EXPECT_EQ(root.talent_150_dsc, "");
  // The map drag bound spans x -2843 to 4356 and y -1031 to 1790.
  const auto b = root.dragBound.normalized();
  EXPECT_DOUBLE_EQ(b.x, -2843);
  EXPECT_DOUBLE_EQ(b.x + b.width, 4356);
  EXPECT_DOUBLE_EQ(b.y, -1031);
  EXPECT_DOUBLE_EQ(b.y + b.height, 1790);
}

TEST(StartUp, TheBackKeyBeforeTheTextsHaveLoadedEndsTheGameWithoutASave) {
  game_fixture g;
  g.start();
  // Enter goes first to show that it is the back key, and not just any key, that ends the game.
  g.rt.key_down(platform::key_enter);
  EXPECT_FALSE(g.be.exited);
  g.rt.key_down(platform::key_back);
  EXPECT_TRUE(g.be.exited);
  EXPECT_FALSE(std::filesystem::exists(g.root->savedata.file()));
  // Focus changes before any music has played stop nothing audible.
  g.rt.deactivate();
  g.rt.activate();
  EXPECT_TRUE(g.be.playing().empty());
}

TEST(StartUp, TheSharedResourcesHaveTheirAssetsSizesAndSettings) {
  game_fixture g;
  g.start();
  auto& r = *g.root;
  EXPECT_EQ(r.message_box_mc4->asset(), "wood_pan_block_pic6");
  EXPECT_EQ(r.message_box_mc4->name(), "message_box_mc4");
  // The text is 20 narrower than its box; checked against the box's own width, so a new picture
  // size does not break the test.
  EXPECT_DOUBLE_EQ(r.message_text1->width(), r.message_box_mc4->width() - 20);
  EXPECT_DOUBLE_EQ(r.message_text1->height(), r.message_box_mc4->height());
  EXPECT_TRUE(r.message_text1->word_wrap());
  EXPECT_FALSE(r.message_text1->selectable());
  EXPECT_DOUBLE_EQ(r.message_text5->width(), r.message_box_mc2->width() - 20);
  EXPECT_DOUBLE_EQ(r.message_text2->width(), 640);
  EXPECT_DOUBLE_EQ(r.message_text2->height(), 245);
  EXPECT_DOUBLE_EQ(r.talent_page_num_text->width(), r.talent_page_num_box->width());
  // The effective alignment is what counts when the text is drawn, whichever setting it comes
  // from.
  EXPECT_EQ(r.talent_page_num_text->effective_alignment(), platform::align::center);
  EXPECT_TRUE(r.rename_input->input());
  EXPECT_DOUBLE_EQ(r.rename_input->width(), 180);
  EXPECT_DOUBLE_EQ(r.rename_input->height(), 35);
  EXPECT_EQ(r.rename_input->format().size, 24);
  EXPECT_EQ(r.rename_input->format().color, 0x000000u);

  // Points at the format inside the root instead of copying it, so the loop reads the live values.
  struct fmt { const platform::text_format* f; double size; std::uint32_t colour; };
  const fmt formats[] = {
      {&r.textfo20_red, 20, 0xFF0000}, {&r.textfo20_bla, 20, 0x000000}, {&r.textfo20_glay, 20, 0x999999},
      {&r.textfo20_whi, 20, 0xFFFFFF}, {&r.textfo24_whi, 24, 0xFFFFFF}, {&r.textfo24_red, 24, 0xFF0000},
      {&r.textfo24_glay, 24, 0x999999}, {&r.textfo24_bla, 24, 0x000000}, {&r.textfo30_whi, 30, 0xFFFFFF},
      {&r.textfo30_bla, 30, 0x000000}, {&r.textfo40_whi, 40, 0xFFFFFF}, {&r.textfo40_bla, 40, 0x000000},
  };
  for (const auto& f : formats) {
    EXPECT_DOUBLE_EQ(f.f->size, f.size);
    EXPECT_EQ(f.f->color, f.colour);
    EXPECT_TRUE(f.f->bold);
  }

  // Holds the address of the shared pointer, hence the double dereference in the loop.
  struct snd { const sound_ptr* s; const char* asset; };
  const snd sounds[] = {
      {&r.op_sound, "op_mp3"}, {&r.bg_sound, "bg_mp3"}, {&r.battle_sound, "battle_mp3"},
      {&r.battle_2_sound, "battle_2_mp3"}, {&r.ok_sound, "ok_mp3"}, {&r.cancel_sound, "cancel_mp3"},
      {&r.happen_sound, "happen_mp3"}, {&r.surprise_sound, "surprise_mp3"}, {&r.singled_sound, "singled_mp3"},
      {&r.battle_go_on_sound, "battle_go_on_mp3"}, {&r.dead_sound, "dead_mp3"}, {&r.recover_sound, "recover_mp3"},
      {&r.battle_enter_sound, "battle_enter_mp3"}, {&r.battle_outcome_sound, "battle_outcome_wav"},
      {&r.happy_end_sound, "happy_end_sud"}, {&r.manyhappen_sound, "manyhappen_mp3"},
  };
  for (const auto& s : sounds) EXPECT_EQ((*s.s)->asset(), s.asset);
  // All four channels must exist already at this point, since each is dereferenced, but none may
  // be playing.
  for (const auto* c : {&r.bg_sc, &r.sound_sc_1, &r.sp_sc, &r.sound_sc_2}) EXPECT_FALSE((*c)->playing());
  EXPECT_DOUBLE_EQ(r.vocontrol_music_tran.volume, 0.5);
  EXPECT_DOUBLE_EQ(r.vocontrol_sound_tran.volume, 0.5);

  // The digits in a timer's name are tenths of a second: timer02 is 200 ms, timer15 is 1500 ms.
  struct tim { const timer_ptr* t; double period; };
  const tim timers[] = {{&r.timer02, 200}, {&r.timer05, 500}, {&r.timer10, 1000}, {&r.timer15, 1500},
                        {&r.timer20, 2000}, {&r.timer30, 3000}, {&r.timer40, 4000}};
  for (const auto& t : timers) {
    EXPECT_DOUBLE_EQ((*t.t)->delay(), t.period);
    // A timer already running here would fire before any screen had asked for it.
    EXPECT_FALSE((*t.t)->running());
  }
  // The layers exist but hang on no parent until a screen stacks them.
  for (const auto& l : {r.sp_a1, r.sp_a2, r.sp_a3, r.sp_a4, r.sp_a5, r.sp_a10, r.sp_wmap_1}) {
    EXPECT_EQ(l->parent(), nullptr) << l->name();
    EXPECT_EQ(l->x(), 0);
    EXPECT_EQ(l->y(), 0);
  }
  // Entry 0 is a filler without a picture, so that page n sits at index n and the fifteen pages
  // need sixteen entries.
  ASSERT_EQ(r.page_block_arr.size(), 16u);
  EXPECT_TRUE(r.page_block_arr[0]->asset().empty());
  EXPECT_EQ(r.page_block_arr[15]->asset(), "page_block_15_pic0");
  // The lengths are asserted first, because index 10 is read just below.
  ASSERT_EQ(r.btn_act_mc_arr.size(), 11u);
  ASSERT_EQ(r.btn_cover_arr.size(), 11u);
  EXPECT_EQ(r.btn_cover_arr[10]->asset(), "btn_pic7_cover");
  // The city names are in their fields, one list per language.
  game_resources& res = r;
  // One entry for each city from 0 to 100.
  ASSERT_EQ(res.po_name_en.size(), 101u);
  // The table's class is written out to take the names from the static tables, the source the text
  // field should agree with.
  EXPECT_EQ(res.po_name_en[95]->text(), r.static_tables_state::city_names_en[95]);
  EXPECT_EQ(res.po_name_ja[0]->text(), r.static_tables_state::city_names_ja[0]);
}

namespace {

// Whether a type is, or is a list of, shared pointers to display objects. This is the answer for
// all types that neither specialisation below matches, such as numbers and strings.
template <class T>
constexpr bool holds_display_objects = false;
// Tests the pointed-to type, so a shared pointer to something else, a sound or timer for example,
// depends on that type's own base.
template <class T>
constexpr bool holds_display_objects<std::shared_ptr<T>> = std::is_base_of_v<platform::display_object, T>;
// Looks inside the list and asks again, so lists within lists are unwrapped to any depth: a vector
// of vectors of shared pointers takes two steps, then the pointer case answers.
template <class T>
constexpr bool holds_display_objects<std::vector<T>> = holds_display_objects<T>;

}  // namespace

// The screens' lists of clips and fields hold display objects; no saved field
// can hold one, so no save ever writes a picture where a number belongs.
TEST(StartUp, TheScreensListsHoldDisplayObjectsAndNoSavedFieldDoes) {
  using R = game_resources;
  // Checked by the compiler: changing one of these lists to numbers stops the build instead of
  // failing a run.
  static_assert(holds_display_objects<decltype(R::format_board_cover)>);
  static_assert(holds_display_objects<decltype(R::format_array)>);
  // A row of the formation is a struct, which the trait does not look into, so its two members are
  // checked one by one.
  static_assert(holds_display_objects<decltype(R::formation_row::picture)>);
  static_assert(holds_display_objects<decltype(R::formation_row::name)>);
  static_assert(holds_display_objects<decltype(R::battle_talent_cover_arr)>);
  static_assert(holds_display_objects<decltype(R::battle_talent_cover_arr_enemy)>);
  static_assert(holds_display_objects<decltype(R::report_city_wood_arr)>);
  static_assert(holds_display_objects<decltype(R::report_city_text)>);
  static_assert(holds_display_objects<decltype(R::report_city_text2)>);
  static_assert(holds_display_objects<decltype(R::report_city_green_lin_arr)>);
  int fields = 0;
  game_state s;
  visit_saved_fields(s, [&](const char*, auto& field, double) {
    // The decay is needed because decltype(field) is a reference. No specialisation matches a
    // reference, so without it the trait would be false for every field and the check would prove
    // nothing.
    static_assert(!holds_display_objects<std::decay_t<decltype(field)>>);
    ++fields;
  });
  // Shows that the visitor really went through the saved fields; the exact number is left open so
  // that a new field does not break the test.
  EXPECT_GT(fields, 90);
  game_fixture g;
  g.start();
  auto& r = *g.root;
  // The lists have their types from the start but no entries: start-up leaves them empty.
  EXPECT_TRUE(r.format_board_cover.empty() && r.format_array.empty() && r.format_array_detail.empty());
  EXPECT_TRUE(r.battle_talent_cover_arr.empty() && r.battle_talent_cover_arr_enemy.empty());
  EXPECT_TRUE(r.report_city_wood_arr.empty() && r.report_city_text.empty() && r.report_city_text2.empty() &&
              r.report_city_green_lin_arr.empty());
}
