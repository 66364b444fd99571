// Creation of the shared display, sound and timer objects at start-up.
#include "core/asset_names.hpp"
#include "core/game_root.hpp"

namespace {

using R = game_resources;

// One row of a creation table: the field to fill, the name given to the clip and the picture to
// make it from. Several rows may share a picture, as btn_ok_mc1 and btn_ok_mc3 share btn_ok_pic0,
// and still get a clip each, with its own place and handlers. A picture named in a new row also
// belongs in the list in asset_names.cpp, or the check at start-up will not cover it.
struct clip_spec {
  // A pointer to a member, not to an object: it says which field of game_resources to fill, and
  // make_clips applies it to the object it is given.
  clip_ptr R::*field;
  const char* name;
  // Six of these rows depend on the language: the title, the start button, the two menus and the
  // race and talent blocks. For them language_switch puts in a clip with the picture of the
  // language played.
  const char* asset;  // nullptr: an empty clip, replaced later by a screen
};

// The shared clips made at start-up, in the order of their creation.
const clip_spec start_clips[] = {
    {&R::sp_loading_cover_mc, "sp_loading_cover_mc", "sp_story_cover"},
    {&R::loading_mc0, "loading_mc0", "loading_pic0"},
    {&R::orvilogo_mc, "orvilogo_mc", "orvilogo_pic0"},
    {&R::check_triangle_mc, "check_triangle_mc", "check_triangle_pic0"},
    {&R::bg_mc, "bg_mc", nullptr},
    {&R::title_mc0, "title_mc0", nullptr},
    {&R::start_btn_mc0, "start_btn_mc0", nullptr},
    {&R::btn_wmap_mc0, "btn_wmap_mc0", "btn_wmap_pic0"},
    {&R::wmap_black_mc, "wmap_black_mc", "black_pic0"},
    {&R::small_worldmap_mc0, "small_worldmap_mc0", "small_worldmap_pic0"},
    {&R::btn_map_wmap_mc0, "btn_map_wmap_mc0", "btn_map_pic0"},
    // Top bar and tool buttons.
    {&R::tool_mc0, "tool_mc0", "tool_pic0"},
    {&R::devil_power_mc_40, "devil_power_mc_40", "devil_power_pic0_40"},
    {&R::btn_mc1, "btn_mc1", "btn_pic1"},
    {&R::phase_bar_mc, "phase_bar_mc", "phase_bar_pic0"},
    {&R::btn_end_mc0, "btn_end_mc0", "btn_end_pic0"},
    {&R::btn_menu_mc0, "btn_menu_mc0", "btn_menu_pic0"},
    {&R::btn_map_mc0, "btn_map_mc0", "btn_map_pic0"},
    {&R::btn_staff_mc0, "btn_staff_mc0", "btn_staff_pic0"},
    {&R::btn_map_return_mc0, "btn_map_return_mc0", "btn_map_return_pic0"},
    // Common buttons, paging and scrolling.
    {&R::btn_ok_mc1, "btn_ok_mc1", "btn_ok_pic0"},
    {&R::btn_ok_mc3, "btn_ok_mc3", "btn_ok_pic0"},
    {&R::btn_cancel_mc0, "btn_cancel_mc0", "btn_cancel_pic0"},
    {&R::btn_cancel_mc1, "btn_cancel_mc1", "btn_cancel_pic0"},
    {&R::next_page_mc0, "next_page_mc0", "next_pic0"},
    {&R::pre_page_mc0, "pre_page_mc0", "pre_pic0"},
    {&R::next_page_enemy_mc0, "next_page_enemy_mc0", "next_pic0"},
    {&R::pre_page_enemy_mc0, "pre_page_enemy_mc0", "pre_pic0"},
    {&R::move_arrow_r_mc, "move_arrow_r_mc", "move_arrow_r_pic0"},
    {&R::move_arrow_l_mc, "move_arrow_l_mc", "move_arrow_l_pic0"},
    {&R::move_arrow_u_mc, "move_arrow_u_mc", "move_arrow_u_pic0"},
    {&R::move_arrow_d_mc, "move_arrow_d_mc", "move_arrow_d_pic0"},
    {&R::wood_pan_block_mc0, "wood_pan_block_mc0", "wood_pan_block_pic0"},
    {&R::page_block_red_mc, "page_block_red_mc", "page_block_red_pic0"},
    {&R::btn_add_page_mc0, "btn_add_page_mc0", "btn_add_page_pic0"},
    // Boards and panels.
    {&R::wood_pan_red_mc0, "wood_pan_red_mc0", "wood_pan_red"},
    {&R::wood_pan_red_mc1, "wood_pan_red_mc1", "wood_pan_red"},
    {&R::r_menu_mc0, "r_menu_mc0", nullptr},
    // One staff member's order board, its city panel and the rename box.
    {&R::wood_pan_block_mc1, "wood_pan_block_mc1", "wood_pan_block_pic1"},
    {&R::head_mc0, "head_mc0", nullptr},
    {&R::btn_name_mc0, "btn_name_mc0", "btn_pic2"},
    {&R::btn_name_cover_mc0, "btn_name_cover_mc0", "btn_name_cover"},
    {&R::btn_talent_mc0, "btn_talent_mc0", "btn_pic11"},
    {&R::btn_talent_cover, "btn_talent_cover", "cover_150"},
    {&R::btn_race_mc1, "btn_race_mc1", "btn_pic9"},
    {&R::btn_race_mc2, "btn_race_mc2", "btn_pic10"},
    {&R::btn_abi_mc1, "btn_abi_mc1", "btn_pic4"},
    {&R::btn_abi_mc2, "btn_abi_mc2", "btn_pic4"},
    {&R::btn_abi_mc3, "btn_abi_mc3", "btn_pic4"},
    {&R::btn_abinum_mc1, "btn_abinum_mc1", "btn_pic3"},
    {&R::btn_abinum_mc2, "btn_abinum_mc2", "btn_pic3"},
    {&R::btn_abinum_mc3, "btn_abinum_mc3", "btn_pic3"},
    {&R::act_reference_mc1, "act_reference_mc1", "act_reference_pic0"},
    {&R::act_reference_mc2, "act_reference_mc2", "act_reference_pic0"},
    {&R::act_reference_mc3, "act_reference_mc3", "act_reference_pic0"},
    {&R::btn_army_mc0, "btn_army_mc0", "btn_pic5"},
    {&R::btn_armynum_mc0, "btn_armynum_mc0", "btn_pic6"},
    {&R::arrow_u_mc0, "arrow_u_mc0", "arrow_u_pic0"},
    {&R::arrow_uu_mc0, "arrow_uu_mc0", "arrow_uu_pic0"},
    {&R::arrow_d_mc0, "arrow_d_mc0", "arrow_d_pic0"},
    {&R::arrow_dd_mc0, "arrow_dd_mc0", "arrow_dd_pic0"},
    {&R::btn_cost_mc1, "btn_cost_mc1", "btn_pic5"},
    {&R::btn_cost_mc2, "btn_cost_mc2", "btn_pic6"},
    {&R::btn_act_mc1, "btn_act_mc1", "btn_pic8"},
    {&R::btn_act_mc2, "btn_act_mc2", "order_plate_pic0"},
    {&R::l_menu_mc0, "l_menu_mc0", nullptr},
    {&R::wood_name_mc0, "wood_name_mc0", "wood_name_pic0"},
    // Menus.
    {&R::wood_pan_block_mc3, "wood_pan_block_mc3", "wood_pan_block_pic3"},
    {&R::wood_pan_block_mc4, "wood_pan_block_mc4", "wood_pan_block_pic4"},
    {&R::race_block_mc0, "race_block_mc0", nullptr},
    {&R::talent_block_mc0, "talent_block_mc0", nullptr},
    {&R::rank_board_mc0, "rank_board_mc0", "rank_board_pic0"},
    {&R::poke_cover_mc_red, "poke_cover_mc_red", "poke_cover_pic1_red"},
    // Message boxes (made before the text fields sized from them).
    {&R::message_box_mc4, "message_box_mc4", "wood_pan_block_pic6"},
    {&R::message_box_mc3, "message_box_mc3", "wood_pan_block_pic5"},
    {&R::message_box_mc2, "message_box_mc2", "wood_pan_block_pic7"},
    {&R::message_box_mc0, "message_box_mc0", "wood_pan_block_pic6"},
    // Staff development.
    {&R::dp_use_mc0, "dp_use_mc0", "dp_use_pic0"},
    {&R::success_rate_board_mc0, "success_rate_board_mc0", "wood_pan_block_pic10"},
    // Battle.
    {&R::black_mc, "black_mc", "black_pic0"},
    {&R::bg_mc2, "bg_mc2", nullptr},
    {&R::bg_mc3, "bg_mc3", nullptr},
    {&R::wood_board_mc0, "wood_board_mc0", "wood_board_pic0"},
    {&R::battle_bar_mc0, "battle_bar_mc0", "battle_bar_pic0"},
    {&R::turn_circle_mc0, "turn_circle_mc0", "turn_circle_pic0"},
    {&R::btn_battle_mc0, "btn_battle_mc0", "btn_battle_pic0"},
    {&R::btn_battle_cover_mc0, "btn_battle_cover_mc0", "btn_battle_cover_pic0"},
    {&R::btn_battle_mc1, "btn_battle_mc1", "btn_battle_pic0"},
    {&R::btn_battle_cover_mc1, "btn_battle_cover_mc1", "btn_battle_cover_pic0"},
    {&R::talent_act_text_box, "talent_act_text_box", "wood_pan_block_pic8"},
    {&R::talent_act_text_box_2, "talent_act_text_box_2", "wood_pan_block_pic9"},
    {&R::talent_act_text_box_enemy, "talent_act_text_box_enemy", "wood_pan_block_pic8"},
    {&R::talent_act_text_box_enemy_2, "talent_act_text_box_enemy_2", "wood_pan_block_pic9"},
};

// Made by create_position_clips, later in game_init than start_clips, so these fields hold no clip
// until then. The covers exist for numbers 4 to 7 only and start empty.
const clip_spec position_clips[] = {
    {&R::position_mc1, "position_mc1", "wood_pan_block_pic11"},
    {&R::position_mc2, "position_mc2", "wood_pan_block_pic11"},
    {&R::position_mc3, "position_mc3", "wood_pan_block_pic11"},
    {&R::position_mc4, "position_mc4", "wood_pan_block_pic11"},
    {&R::position_who_mc1, "position_who_mc1", "wood_pan_block_pic12"},
    {&R::position_who_mc2, "position_who_mc2", "wood_pan_block_pic12"},
    {&R::position_who_mc3, "position_who_mc3", "wood_pan_block_pic12"},
    {&R::position_who_mc4, "position_who_mc4", "wood_pan_block_pic12"},
    {&R::position_who_mc5, "position_who_mc5", "wood_pan_block_pic12"},
    {&R::position_who_mc6, "position_who_mc6", "wood_pan_block_pic12"},
    {&R::position_who_mc7, "position_who_mc7", "wood_pan_block_pic12"},
    {&R::position_who_cover4, "position_who_cover4", nullptr},
    {&R::position_who_cover5, "position_who_cover5", nullptr},
    {&R::position_who_cover6, "position_who_cover6", nullptr},
    {&R::position_who_cover7, "position_who_cover7", nullptr},
};

// The row for a text field. It has no asset, since a text field is made from its name alone.
struct text_spec {
  text_ptr R::*field;
  const char* name;
};

// Plain text fields made with the shared resources (no settings at creation).
const text_spec start_texts[] = {
    {&R::version_text, "version_text"},
    {&R::rank_text1, "rank_text1"},
    {&R::dp_used_text, "dp_used_text"},
    {&R::message_text3, "message_text3"},
    {&R::message_text7, "message_text7"},
    {&R::message_text6, "message_text6"},
    {&R::turn_num_now_text, "turn_num_now_text"},
    {&R::turn_num_max_text, "turn_num_max_text"},
    {&R::talent_act_text, "talent_act_text"},
    {&R::talent_act_text_2, "talent_act_text_2"},
    {&R::talent_act_text_enemy, "talent_act_text_enemy"},
    {&R::talent_act_text_enemy_2, "talent_act_text_enemy_2"},
};

// Made without size, format or place. For the five figures of the summary panel, r_menu_add sets
// all of these each time it puts the panel up.
const text_spec bar_and_panel_texts[] = {
    {&R::week_text0, "week_text0"},           {&R::devilpower_text0, "devilpower_text0"},
    {&R::phase_bar_text0, "phase_bar_text0"}, {&R::devilcoin_text0, "devilcoin_text0"},
    {&R::tax_text0, "tax_text0"},             {&R::army_num_text0, "army_num_text0"},
    {&R::monster_salary_text0, "monster_salary_text0"}, {&R::equ_tech_text0, "equ_tech_text0"},
    {&R::act_temp_text, "act_temp_text"},
};

// Four texts numbered like position_mc1 to position_mc4 and seven numbered like position_who_mc1
// to position_who_mc7. A clip added to either group in position_clips needs its text here as well.
const text_spec position_texts[] = {
    {&R::position_what_text1, "position_what_text1"}, {&R::position_what_text2, "position_what_text2"},
    {&R::position_what_text3, "position_what_text3"}, {&R::position_what_text4, "position_what_text4"},
    {&R::position_who_text1, "position_who_text1"},   {&R::position_who_text2, "position_who_text2"},
    {&R::position_who_text3, "position_who_text3"},   {&R::position_who_text4, "position_who_text4"},
    {&R::position_who_text5, "position_who_text5"},   {&R::position_who_text6, "position_who_text6"},
    {&R::position_who_text7, "position_who_text7"},
};

// Fills the fields of the rows from begin up to, but not including, end. Each row gets a new clip
// and the field is overwritten, so a second run would leave handlers and settings on the old clips
// and not on those the fields then name.
void make_clips(platform::runtime& rt, R& r, const clip_spec* begin, const clip_spec* end) {
  // The row holds name before asset, while make_clip takes the asset first. A null asset must not
  // reach make_clip, so such a row gets an empty clip; the field is then usable before its picture
  // is known.
  for (auto* s = begin; s != end; ++s)
    r.*(s->field) = s->asset ? rt.make_clip(s->asset, s->name) : platform::clip::create_empty(s->name);
}

// The counterpart of make_clips for text fields, with the same half-open range and the same
// overwriting of the fields.
void make_texts(R& r, const text_spec* begin, const text_spec* end) {
  for (auto* s = begin; s != end; ++s) r.*(s->field) = platform::text_field::create(s->name);
}

// Makes a format that is complete but for its font. The font stays empty until language_switch
// sets it on each of the twelve formats it lists by name, so a new format must be added there too
// or it keeps the empty font.
platform::text_format bold_format(double size, std::uint32_t colour) {
  platform::text_format f;
  f.font.clear();  // set by the language switch
  f.size = size;
  f.color = colour;
  f.bold = true;
  return f;
}

// A text field as wide as a box less 20 and as high as it, word-wrapped.
text_ptr message_field(const char* name, double width, double height) {
  // The width is used as given: the caller has already taken off the 20, so that a box 300 wide is
  // passed as 280. For message_text2 and message_text_open the caller passes fixed sizes instead.
  auto t = platform::text_field::create(name);
  t->set_size(width, height);
  t->set_word_wrap(true);
  t->set_multiline(true);
  t->set_selectable(false);
  return t;
}

}  // namespace

// The first of the creation steps in game_init. It reads the four text size fields, so they must
// hold their values by then, and it makes the message boxes whose sizes create_text_fields reads.
// It must also run before language_switch, which sets fonts on the formats and replaces some of
// the empty clips made here.
void game_root::create_resources() {
  // Volumes before the transforms made with them; four channels that have played nothing.
  vocontrol_music = 0.5;
  vocontrol_sound = 0.5;
  // The transform takes the value as it is now. A later change to vocontrol_music does not reach
  // it by itself, so the two have to be set together.
  vocontrol_music_tran.volume = vocontrol_music;
  vocontrol_sound_tran.volume = vocontrol_sound;
  // Each field gets a channel object of its own, so none of the four is null before the first
  // sound has started.
  bg_sc = std::make_shared<platform::sound_channel>();
  sound_sc_1 = std::make_shared<platform::sound_channel>();
  sp_sc = std::make_shared<platform::sound_channel>();
  sound_sc_2 = std::make_shared<platform::sound_channel>();

  // The same idea as clip_spec, but a sound gets no name of its own: make_sound takes only the
  // asset.
  struct sound_spec {
    sound_ptr R::*field;
    const char* asset;
  };
  // A new sound needs a field, a row here and its asset name in the list in asset_names.cpp.
  static const sound_spec sounds[] = {
      {&R::op_sound, "op_mp3"},
      {&R::bg_sound, "bg_mp3"},
      {&R::battle_sound, "battle_mp3"},
      {&R::battle_2_sound, "battle_2_mp3"},
      {&R::ok_sound, "ok_mp3"},
      {&R::cancel_sound, "cancel_mp3"},
      {&R::happen_sound, "happen_mp3"},
      {&R::surprise_sound, "surprise_mp3"},
      {&R::singled_sound, "singled_mp3"},
      {&R::battle_go_on_sound, "battle_go_on_mp3"},
      {&R::dead_sound, "dead_mp3"},
      {&R::recover_sound, "recover_mp3"},
      {&R::battle_enter_sound, "battle_enter_mp3"},
      {&R::battle_outcome_sound, "battle_outcome_wav"},
      {&R::happy_end_sound, "happy_end_sud"},
      {&R::manyhappen_sound, "manyhappen_mp3"},
  };
  // The row points to a member of game_resources. It can be applied to this because game_root has
  // game_resources as a base.
  for (const auto& s : sounds) this->*(s.field) = rt.make_sound(s.asset);

  // Twelve formats from the four size fields; the font comes with the language.
  textfo20_red = bold_format(text_size20, 0xFF0000);
  // Sizes 20 and 24 come in four colours, sizes 30 and 40 in white and black only, which makes the
  // twelve. Each format copies its size here, so changing a text size field later does not alter
  // it.
  textfo20_bla = bold_format(text_size20, 0x000000);
  textfo20_glay = bold_format(text_size20, 0x999999);
  textfo20_whi = bold_format(text_size20, 0xFFFFFF);
  textfo24_whi = bold_format(text_size24, 0xFFFFFF);
  textfo24_red = bold_format(text_size24, 0xFF0000);
  textfo24_glay = bold_format(text_size24, 0x999999);
  textfo24_bla = bold_format(text_size24, 0x000000);
  textfo30_whi = bold_format(text_size30, 0xFFFFFF);
  textfo30_bla = bold_format(text_size30, 0x000000);
  textfo40_whi = bold_format(text_size40, 0xFFFFFF);
  textfo40_bla = bold_format(text_size40, 0x000000);
  color = 0xFFFFFF;

  // Seven timers, none started; none of 2,500 or 5,000 ms.
  timer02 = rt.make_timer(200, "timer02");
  // The number in a timer's name is its period in tenths of a second: timer05 runs 500 ms and
  // timer15 runs 1500.
  timer05 = rt.make_timer(500, "timer05");
  timer10 = rt.make_timer(1000, "timer10");
  timer15 = rt.make_timer(1500, "timer15");
  timer20 = rt.make_timer(2000, "timer20");
  timer30 = rt.make_timer(3000, "timer30");
  timer40 = rt.make_timer(4000, "timer40");

  // Seven layers, created here and stacked by the text-load callback.
  sp_a1 = platform::container::create("sp_a1");
  sp_a2 = platform::container::create("sp_a2");
  // This is the layer the sideways arrows scroll by changing its x, while the arrows themselves go
  // on sp_a5 and so stay where they are.
  sp_a3 = platform::container::create("sp_a3");
  sp_a4 = platform::container::create("sp_a4");
  sp_a5 = platform::container::create("sp_a5");
  sp_a10 = platform::container::create("sp_a10");
  sp_wmap_1 = platform::container::create("sp_wmap_1");

  // Must come before language_switch. Run after it, the rows without an asset would put empty
  // clips over the title, the start button and the other pictures chosen for the language.
  make_clips(rt, *this, std::begin(start_clips), std::end(start_clips));
  make_texts(*this, std::begin(start_texts), std::end(start_texts));

  // Lists of clips in index order; entry 0 stays an empty clip.
  page_block_arr.assign(1, platform::clip::create_empty());
  // With entry 0 taken by the empty clip, page button n stands at index n: for 3 the picture is
  // page_block_3_pic0, the clip is named page_block_3_mc and its index is 3. The list ends up with
  // page_buttons + 1 entries.
  for (int n = 1; n <= page_buttons; ++n)
    page_block_arr.push_back(rt.make_clip(page_button_picture(n), "page_block_" + std::to_string(n) + "_mc"));
  // Using assign drops whatever the list held, so the entries pushed below start at index 1 even
  // if this runs again.
  btn_act_mc_arr.assign(1, platform::clip::create_empty());
  btn_cover_arr.assign(1, platform::clip::create_empty());
  // One loop fills both lists, so the button and the cover with the same index belong together.
  // Each list ends with 11 entries, the empty one and numbers 1 to 10.
  for (int n = 1; n <= 10; ++n) {
    btn_act_mc_arr.push_back(rt.make_clip("btn_pic7", "btn_act_mc" + std::to_string(n)));
    btn_cover_arr.push_back(rt.make_clip("btn_pic7_cover", "btn_cover" + std::to_string(n)));
  }
  // These two are left with no entries at all, not even the empty entry 0 of the lists above, so
  // index 0 may not be read until something has been added.
  data_board_arr.clear();
  data_board_text_arr.clear();
}

// Makes 101 blank fields, numbers 0 to 100, for each of the three languages. It must run before
// game_init copies the city names in, because that copy stops at the shorter of the two lists and
// would write nothing into an empty one. Running it again later would replace the named fields
// with blank ones.
void game_root::create_city_name_fields() {
  auto make = [](std::vector<text_ptr>& list, const char* lang) {
    list.clear();
    // All fields of one list carry the same object name, such as po_name_en. A city is therefore
    // told by its index in the list, not by the name of its field.
    for (int c = 0; c <= 100; ++c) list.push_back(platform::text_field::create(std::string("po_name_") + lang));
  };
  make(game_resources::po_name_en, "en");
  make(game_resources::po_name_zh, "zh");
  make(game_resources::po_name_ja, "ja");
}

// Needs the message boxes from create_resources, since two of the message fields are sized from
// them; without those clips there would be nothing to measure. It comes before language_switch in
// game_init, so that the rename input exists when the font is chosen.
void game_root::create_text_fields() {
  make_texts(*this, std::begin(bar_and_panel_texts), std::end(bar_and_panel_texts));
  // The text follows the measured box, so a picture of another size changes the wrapping without a
  // change here. Only the width is reduced by 20; the height is the full height of the box.
  message_text1 = message_field("message_text1", message_box_mc4->width() - 20, message_box_mc4->height());
  message_text5 = message_field("message_text5", message_box_mc2->width() - 20, message_box_mc2->height());
  message_text2 = message_field("message_text2", 640, 245);
  message_text_open = message_field("message_text_open", 500, 150);
  // Each page-number box just before its text, which takes its width, centred.
  auto page_number = [&](clip_ptr& box, text_ptr& text, const char* box_name, const char* text_name) {
    // The box and the text come in as references to the fields themselves. The box must be made
    // first, because its width and height are read two lines further down.
    box = rt.make_clip("btn_pic4", box_name);
    text = platform::text_field::create(text_name);
    text->set_size(box->width(), box->height());
    text->set_alignment_override(platform::align::center);
  };
  page_number(talent_page_num_box, talent_page_num_text, "talent_page_num_box", "talent_page_num_text");
  page_number(race_page_num_box, race_page_num_text, "race_page_num_box", "race_page_num_text");
  // The loop goes over the addresses of the two fields, so that the new text is stored in the
  // field itself. Comparing the address with that of success_rate_text0 then picks the name. The
  // width is set to 130, while the height is handed back as it was, since set_size takes both.
  for (auto* t : {&success_rate_text0, &success_rate_text}) {
    *t = platform::text_field::create(t == &success_rate_text0 ? "success_rate_text0" : "success_rate_text");
    (*t)->set_size(130, (*t)->height());
    (*t)->set_alignment_override(platform::align::center);
  }
  // The one-line rename input keeps textfo24_bla for whatever is typed.
  rename_input = platform::text_field::create("rename_input");
  // Turns the field into one the player can type in; the other text fields made here are for
  // display.
  rename_input->set_input(true);
  rename_input->set_size(180, 35);
  rename_input->set_shrink_to_width(narrowest_name_size);  // a long name narrows as it is typed
  // The format still has no font at this point. At its end language_switch sets textfo24_bla on
  // this field again, by then with the font of the language.
  rename_input->set_format(textfo24_bla);
}

// Called by game_init after language_switch, which it does not depend on: no picture in its table
// varies with the language. Until it has run, the position fields hold neither clips nor texts, so
// no code that uses them may run earlier.
void game_root::create_position_clips() {
  make_clips(rt, *this, std::begin(position_clips), std::end(position_clips));
  make_texts(*this, std::begin(position_texts), std::end(position_texts));
}
