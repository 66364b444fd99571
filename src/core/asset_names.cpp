// The one list of the assets the game asks for by name, and its check.
#include "core/asset_names.hpp"

#include <algorithm>

#include "core/game_resources.hpp"
#include "core/static_tables.hpp"
#include "core/table_data.hpp"

namespace {

// The names written as they stand in the code, grouped by the file that
// first asks for each (many are asked for in several).
constexpr const char* written_names[] = {
    // core/game_init.cpp
    "title_pic0_zh_tw", "start_btn_zh_tw", "r_menu_pic0_zh_tw", "l_menu_pic0_zh_tw", "race_block_zh",
    "talent_block_zh", "title_pic0_ja", "start_btn_ja", "r_menu_pic0_ja", "l_menu_pic0_ja", "race_block_ja",
    "talent_block_ja", "title_pic0_en", "start_btn_en", "r_menu_pic0_en", "l_menu_pic0_en", "race_block_en",
    "talent_block_en",
    // core/game_resources.cpp
    "sp_story_cover", "loading_pic0", "orvilogo_pic0", "check_triangle_pic0", "btn_wmap_pic0", "black_pic0",
    "small_worldmap_pic0", "btn_map_pic0", "tool_pic0", "devil_power_pic0_40", "btn_pic1", "phase_bar_pic0",
    "btn_end_pic0", "btn_menu_pic0", "btn_staff_pic0", "btn_map_return_pic0", "next_pic0", "pre_pic0",
    "move_arrow_r_pic0", "move_arrow_l_pic0", "move_arrow_u_pic0", "move_arrow_d_pic0", "wood_pan_block_pic0",
    "page_block_red_pic0", "btn_add_page_pic0", "wood_pan_red", "wood_pan_block_pic1", "btn_pic2",
    "btn_name_cover", "btn_pic11", "btn_pic9", "btn_pic10", "btn_pic4", "btn_pic3", "act_reference_pic0",
    "btn_pic5", "btn_pic6", "arrow_u_pic0", "arrow_uu_pic0", "arrow_d_pic0", "arrow_dd_pic0", "btn_pic8",
    "btn_pic7", "order_plate_pic0", "wood_name_pic0", "wood_pan_block_pic3", "wood_pan_block_pic4", "rank_board_pic0",
    "poke_cover_pic1_red", "wood_pan_block_pic5", "wood_pan_block_pic7", "dp_use_pic0",
    "wood_pan_block_pic10", "wood_board_pic0", "battle_bar_pic0", "turn_circle_pic0", "btn_battle_pic0",
    "btn_battle_cover_pic0", "wood_pan_block_pic8", "wood_pan_block_pic9", "wood_pan_block_pic11",
    "wood_pan_block_pic12", "op_mp3", "bg_mp3", "battle_mp3", "battle_2_mp3", "ok_mp3", "cancel_mp3",
    "happen_mp3", "surprise_mp3", "singled_mp3", "battle_go_on_mp3", "dead_mp3", "recover_mp3",
    "battle_enter_mp3", "battle_outcome_wav", "happy_end_sud", "manyhappen_mp3", "btn_pic7_cover",
    // core/static_tables.cpp
    "head_devilking_pic0", "head_blackvarden_pic0", "head_d_d_dragon_pic0",
    // flow/exchange.cpp
    "menu_shop_pic0", "menu_shop_ex_1_dp_pic0", "menu_shop_ex_10_dp_pic0", "invisible_cover_pic0",
    // flow/focus.cpp
    "wood_pan_block_pic2",
    // flow/system_menu.cpp
    "menu_block_shop_pic0", "menu_block_dsc_pic0", "menu_block_music_pic0", "menu_block_website_pic0",
    "menu_block_restart_pic0", "sp_menu_cover_pic0", "btn_return_pic0",
    // flow/title.cpp
    "open_pic0", "intro_pic0",
    // flow/volumes.cpp
    "arrow_l_pic4", "arrow_r_pic4",
    // flow/world_map.cpp
    "city_small_pic8", "ocean_heart_small_pic0", "sea_small_pic0", "field_small_pic0", "field_small_pic2",
    "cave_small_pic0", "tree_small_pic0", "altar_small_pic0", "city_small_pic0", "city_small_pic1",
    "city_small_pic2", "city_small_pic3", "city_small_pic4", "city_small_pic5", "city_small_pic6",
    "city_small_pic7", "devil_castle_small_pic0", "worldmapok_pic0", "me_point", "enemy_point",
    // boards/board.cpp
    "cover_65", "cover_75", "cover_95", "cover_100", "cover_150", "cover_155", "cover_180", "cover_400",
    "cover_700", "cover_800", "wood_pan_head_pic0", "wood_pan_pic0", "org_line_pic0", "green_line_33_pic0",
    "green_line_pic0", "wood_pan_cover_pic0", "cover_150_talent",
    // boards/hints.cpp
    "sp_cover_pic0", "wood_pan_block_pic6", "btn_ok_pic0",
    // boards/pages.cpp
    "transparent_pic0", "btn_cancel_pic0",
    // boards/staff_boards.cpp
    "wood_pan_cover_pic1",
    // economy/mining.cpp
    "land_pic0", "poke_cover_pic1", "poke_cover_pic0", "devilcoin_pic0_50",
    // economy/recruiting.cpp
    "btn_pic0_cover",
    // economy/report_form.cpp
    "green_line_0_pic0",
    // orders/orders_menu.cpp
    "target_city_pic0", "wood_pan_300_cover", "decide_city_pic0",
    // orders/scout_view.cpp
    "eyes_pic0",
    // battle/aftermath.cpp
    "flag_pic0",
    // battle/battle_screen.cpp
    "cover_80_talent", "wood_pan_25_pic0", "equip_pic0", "btn_wood_pan_25_pic0", "btn_wood_pan_25_pic1",
    "fire_25_pic0", "black_50_pic0", "bar_pic0", "bar_pic1", "wood_pan_25_pic1", "bar_mask_pic0",
    "format_board_pic1", "format_board_pic2", "battle_data_board_pic0", "battle_data_board_head_pic0",
    "wood_board_small_pic0", "wood_board_small_pic1", "brown_line_400_pic0", "green_line_pic1",
    "battle_row_plate_pic0",
    // battle/deployment.cpp
    "battle_cover_pic0", "battle_cover_pic1",
    // battle/formation_rules.cpp
    "format_none_pic0", "format_none_100_pic0", "format_none_100_pic1", "format_square_pic0",
    "format_square_100_pic0", "format_square_100_pic1", "format_triangle_pic0", "format_triangle_100_pic0",
    "format_triangle_100_pic1", "format_circle_pic0", "format_circle_100_pic0", "format_circle_100_pic1",
    "format_three_pic0", "format_three_100_pic0", "format_three_100_pic1", "format_goose_pic0",
    "format_goose_100_pic0", "format_goose_100_pic1", "format_snake_pic0", "format_snake_100_pic0",
    "format_snake_100_pic1", "format_turtle_pic0", "format_turtle_100_pic0", "format_turtle_100_pic1",
    "format_tiger_pic0", "format_tiger_100_pic0", "format_tiger_100_pic1", "format_dragon_pic0",
    "format_dragon_100_pic0", "format_dragon_100_pic1",
    // battle/formations.cpp
    "format_board_pic0", "format_board_cover_pic0", "format_board_dark_cover_pic0",
    // battle/sequencer.cpp
    "field_pic0", "wall_pic0", "wall_num_pic0",
    // staff/phase_five_menu.cpp
    "wood_pan_300_cover1",
    // staff/positions.cpp
    "wood_pan_block_pic12_cover0", "wood_pan_block_pic12_cover1", "sp_cover_pic1",
};

// Joins the written names with those made from a number, so that the list holds finished names and
// no patterns. The order is fixed: the table first, then the page buttons, then the race
// portraits, and check_named_assets reports the first gap in that order. A name used elsewhere but
// put neither in the table nor in one of the two loops is not covered by that check.
std::vector<std::string> build_list() {
  // Turns the table's bare character pointers into strings, the form in which the numbered names
  // are built and the manifest is asked.
  std::vector<std::string> list(std::begin(written_names), std::end(written_names));
  // Counts from 1 to page_buttons inclusive, the same range over which create_resources makes the
  // page button clips. Both take the limit from game_resources::page_buttons, so raising it asks
  // for more pictures in both places, and the manifest must then have them.
  for (int n = 1; n <= game_resources::page_buttons; ++n) list.push_back(page_button_picture(n));
  // Every race's portrait: the order board, the story's heroes.
  for (int r = 1; r <= table_data::race_count; ++r) list.push_back(race_portrait(r));
  return list;
}

}  // namespace

// Puts the number between the two fixed parts without padding, so 7 gives page_block_7_pic0 and 12
// gives page_block_12_pic0. The range is not checked here and is up to the caller. The list and
// create_resources both build the name through this function, so the name checked and the name
// loaded cannot drift apart.
std::string page_button_picture(int n) { return "page_block_" + std::to_string(n) + "_pic0"; }

// Hands out a reference to one list kept for the whole run, so a caller may hold on to it but
// cannot change it.
const std::vector<std::string>& named_assets() {
  // Built on the first call and kept, so later calls skip build_list. If several threads make the
  // first call at once, the language lets one build the list while the others wait.
  static const std::vector<std::string> list = build_list();
  return list;
}

// Looks the name up by halving a sorted copy instead of walking the whole list. The match is exact
// and case counts, so OK_mp3 does not match the entry ok_mp3.
bool is_named_asset(const std::string& name) {
  static const std::vector<std::string> sorted = [] {
    // Plain auto drops the reference, so this is a copy. Sorting it leaves the list behind
    // named_assets in its own order, which check_named_assets walks.
    auto s = named_assets();
    std::sort(s.begin(), s.end());
    return s;
  }();
  // The halving works only on a range sorted by the same comparison. Both this call and the sort
  // use the plain string order, so a change to one needs the same change to the other.
  return std::binary_search(sorted.begin(), sorted.end(), name);
}

// Throws at the first gap, so a second missing name shows only once the first has been supplied.
// With a full manifest it returns and changes nothing. It makes no clip or sound itself.
void check_named_assets(const platform::asset_manifest& manifest) {
  for (const auto& name : named_assets())
    if (!manifest.has(name)) throw platform::unknown_asset(name);
}
