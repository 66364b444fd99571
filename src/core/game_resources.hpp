#pragma once
// The display, sound and timer objects that the screens share: made once at
// start-up as fields of the game root and reused for the whole run.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.hpp"
#include "platform/runtime.hpp"

using clip_ptr = std::shared_ptr<platform::clip>;
using text_ptr = std::shared_ptr<platform::text_field>;
using layer_ptr = std::shared_ptr<platform::container>;
using sound_ptr = std::shared_ptr<platform::sound>;
using channel_ptr = std::shared_ptr<platform::sound_channel>;
using timer_ptr = std::shared_ptr<platform::timer>;

struct game_resources {
  // --- Text formats: twelve, all bold; the font follows the language ---------
  double text_size20 = 20, text_size24 = 24, text_size30 = 30, text_size40 = 40;
  // The least size a name or a number narrows to in a column or on a plate too narrow for it.
  static constexpr double narrowest_text_size = 12;
  // A staff name narrows further, so that the longest the name box takes (16 of the
  // widest characters) stands whole in a board's name column, on the name plate and in the box.
  static constexpr double narrowest_name_size = 10;
  platform::text_format textfo20_red, textfo20_bla, textfo20_glay, textfo20_whi;
  platform::text_format textfo24_whi, textfo24_red, textfo24_glay, textfo24_bla;
  platform::text_format textfo30_whi, textfo30_bla, textfo40_whi, textfo40_bla;
  std::uint32_t color = 0xFFFFFF;  // the fill of the roads on the world map

  // --- Volumes: two transforms, four channels, sixteen sounds ------------------
  platform::sound_transform vocontrol_music_tran, vocontrol_sound_tran;
  channel_ptr bg_sc, sound_sc_1, sp_sc, sound_sc_2;
  sound_ptr op_sound, bg_sound, battle_sound, battle_2_sound;  // music
  sound_ptr ok_sound, cancel_sound, happen_sound, surprise_sound, singled_sound, battle_go_on_sound, dead_sound,
      recover_sound, battle_enter_sound, battle_outcome_sound, happy_end_sound, manyhappen_sound;  // effects

  // --- Timers, each used as a one-shot delay --------------------------------
  timer_ptr timer02, timer05, timer10, timer15, timer20, timer30, timer40;

  // --- Display layers, stacked once by the text-load callback -----------------
  layer_ptr sp_a1, sp_a2, sp_a3, sp_a4, sp_a5, sp_a10, sp_wmap_1;

  // --- Start-up, title and map ---------------------------------------------
  text_ptr version_text;
  clip_ptr sp_loading_cover_mc, loading_mc0, orvilogo_mc, check_triangle_mc, bg_mc;
  clip_ptr title_mc0, start_btn_mc0;  // language art
  std::shared_ptr<platform::shape> line;  // the roads
  std::vector<text_ptr> po_name_en, po_name_zh, po_name_ja;  // one name field per city and language
  const std::vector<text_ptr>* po_name = &po_name_en;         // the chosen language's list itself
  clip_ptr btn_wmap_mc0, wmap_black_mc, small_worldmap_mc0, btn_map_wmap_mc0;

  // --- Top bar and tool buttons --------------------------------------------
  clip_ptr tool_mc0, devil_power_mc_40, btn_mc1, phase_bar_mc;
  text_ptr week_text0, devilpower_text0, phase_bar_text0;
  clip_ptr btn_end_mc0, btn_menu_mc0, btn_map_mc0, btn_staff_mc0, btn_map_return_mc0;

  // --- Common buttons, paging and scrolling ----------------------------------
  clip_ptr btn_ok_mc1, btn_ok_mc3, btn_cancel_mc0, btn_cancel_mc1;
  clip_ptr next_page_mc0, pre_page_mc0, next_page_enemy_mc0, pre_page_enemy_mc0;
  clip_ptr move_arrow_r_mc, move_arrow_l_mc, move_arrow_u_mc, move_arrow_d_mc;
  clip_ptr wood_pan_block_mc0, page_block_red_mc, btn_add_page_mc0;
  static constexpr int page_buttons = 15;
  std::vector<clip_ptr> page_block_arr;  // pages 1 to page_buttons; entry 0 an empty clip
  clip_ptr talent_page_num_box, race_page_num_box;
  text_ptr talent_page_num_text, race_page_num_text;

  // --- Boards and panels ---------------------------------------------------
  clip_ptr wood_pan_red_mc0, wood_pan_red_mc1;
  clip_ptr r_menu_mc0;  // language art
  text_ptr devilcoin_text0, tax_text0, army_num_text0, monster_salary_text0, equ_tech_text0;
  std::vector<text_ptr> data_board_arr, data_board_text_arr;

  // --- One staff member's order board, city panel and rename box ---------------
  clip_ptr wood_pan_block_mc1, head_mc0, btn_name_mc0, btn_name_cover_mc0, btn_talent_mc0, btn_talent_cover;
  clip_ptr btn_race_mc1, btn_race_mc2, btn_abi_mc1, btn_abi_mc2, btn_abi_mc3;
  clip_ptr btn_abinum_mc1, btn_abinum_mc2, btn_abinum_mc3, act_reference_mc1, act_reference_mc2, act_reference_mc3;
  clip_ptr btn_army_mc0, btn_armynum_mc0, arrow_u_mc0, arrow_uu_mc0, arrow_d_mc0, arrow_dd_mc0;
  clip_ptr btn_cost_mc1, btn_cost_mc2, btn_act_mc1, btn_act_mc2;
  text_ptr act_temp_text;
  std::vector<clip_ptr> btn_act_mc_arr, btn_cover_arr;  // orders 1 to 10; entry 0 an empty clip
  clip_ptr l_menu_mc0;                                   // language art
  clip_ptr wood_name_mc0;
  text_ptr rename_input;

  // --- Menus ---------------------------------------------------------------
  clip_ptr wood_pan_block_mc3, wood_pan_block_mc4;
  clip_ptr race_block_mc0, talent_block_mc0;  // language art
  clip_ptr rank_board_mc0;
  text_ptr rank_text1;
  clip_ptr poke_cover_mc_red;

  // --- Message boxes and their texts -----------------------------------------
  clip_ptr message_box_mc4, message_box_mc3, message_box_mc2, message_box_mc0;
  text_ptr message_text1, message_text5, message_text2, message_text_open, message_text3, message_text7,
      message_text6;

  // --- Staff development ---------------------------------------------------
  clip_ptr dp_use_mc0, success_rate_board_mc0;
  text_ptr dp_used_text, success_rate_text0, success_rate_text;
  clip_ptr position_mc1, position_mc2, position_mc3, position_mc4;
  clip_ptr position_who_mc1, position_who_mc2, position_who_mc3, position_who_mc4, position_who_mc5,
      position_who_mc6, position_who_mc7;
  text_ptr position_what_text1, position_what_text2, position_what_text3, position_what_text4;
  text_ptr position_who_text1, position_who_text2, position_who_text3, position_who_text4, position_who_text5,
      position_who_text6, position_who_text7;
  clip_ptr position_who_cover4, position_who_cover5, position_who_cover6, position_who_cover7;

  // --- Battle ------------------------------------------------------------
  clip_ptr black_mc, bg_mc2, bg_mc3, wood_board_mc0, battle_bar_mc0, turn_circle_mc0;
  text_ptr turn_num_now_text, turn_num_max_text;
  clip_ptr btn_battle_mc0, btn_battle_cover_mc0, btn_battle_mc1, btn_battle_cover_mc1;
  clip_ptr talent_act_text_box, talent_act_text_box_2, talent_act_text_box_enemy, talent_act_text_box_enemy_2;
  text_ptr talent_act_text, talent_act_text_2, talent_act_text_enemy, talent_act_text_enemy_2;

  // --- Lists of display objects that the screens fill (empty until then) -------
  using node_ptr = std::shared_ptr<platform::display_object>;
  // The formation choice: the cover over each choice board, rows 1 to 9; the
  // boards with their texts, rows 0 to 9; the formation table, rows 0 to 9.
  std::vector<clip_ptr> format_board_cover;
  std::vector<std::vector<node_ptr>> format_array;  // per row: board, name, adjutants, labels and values
  struct formation_row {
    clip_ptr picture;
    text_ptr name;
    double adjutants = 0, atk_front = 0, atk_back = 0, def_front = 0, def_back = 0;
    std::vector<double> talents;  // one of them held as talent_1 opens formations 5 to 9
  };
  std::vector<formation_row> format_array_detail;
  // Whether the player and the enemy may use formations 0 to 9 (the choice
  // boards' entries 14 and 15), set when the grid shows.
  std::vector<double> format_player_flag, format_enemy_flag;
  // The battle screen's slots, from entry 1: clips 1 to 26 and texts 1 to 49
  // (entry 0 unused). Its builders fill them; the rounds, the wall stage and
  // a rebuilt screen reach its pieces through these numbers. An empty slot
  // holds nothing.
  std::vector<clip_ptr> game_array2 = std::vector<clip_ptr>(27);
  std::vector<text_ptr> game_array3 = std::vector<text_ptr>(50);
  // The talent covers of the battle's two staff tables, by row.
  std::vector<clip_ptr> battle_talent_cover_arr, battle_talent_cover_arr_enemy;
  // The plates under the shown rows of the two staff tables, by row: light
  // under a staff member on the field, dark under one injured or off the field,
  // so that each row's text colour stands out from it.
  std::vector<clip_ptr> battle_row_plate_arr, battle_row_plate_arr_enemy;
  // The battle's two staff tables: row 0 the header, row k (1 to the side's
  // count at the build) the k-th member of the side list, each row five
  // one-line cells 1 to 5 (name, command, fighting, troops, talent; entry 0
  // empty). Army 1's is game_array8; army 2's is game_array7_enemy, since
  // the game state's game_array7 holds phase five's third breeding candidate.
  using battle_table_row = std::array<text_ptr, 6>;
  std::vector<battle_table_row> game_array8, game_array7_enemy;
  // The tables' rules from entry 1: army 2's horizontal rules 1 to 11, army
  // 1's 12 to 22, army 2's vertical rules 23 to 26, army 1's 27 to 30.
  std::vector<clip_ptr> game_array9;
  // The report rows from entry 1: strip, label cell, value cell and separator.
  std::vector<clip_ptr> report_city_wood_arr, report_city_green_lin_arr;
  std::vector<text_ptr> report_city_text, report_city_text2;

  // --- Map drag bound --------------------------------------------------------
  platform::rect dragBound;
};
