#pragma once
// The game root: the outermost node of the display tree, holding all game
// state as plain fields (inherited, so every field keeps its own name) and
// all operations of the game as methods, grouped by the folder that defines
// them.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_resources.hpp"
#include "core/game_state.hpp"
#include "core/static_tables.hpp"
#include "economy/report_form.hpp"
#include "platform/random.hpp"
#include "platform/runtime.hpp"
#include "platform/store.hpp"
#include "text/game_texts.hpp"
#include "text/talent_catalogue.hpp"

// How the battle message box shows its text: a line in message_text5
// (24-point white, 10 units inside the box) or a result in message_text6
// (30-point white, centred, 55 units below the box's top); `format` replaces
// the kind's own (a line in 24-point red, say); `ok_mc1` puts up btn_ok_mc1
// instead of btn_ok_mc3 (the judge's outcome box).
enum class battle_box_text { line, result };
struct battle_box_style {
  battle_box_text kind = battle_box_text::line;
  const platform::text_format* format = nullptr;
  bool ok_mc1 = false;
};

namespace story {
struct hero;
}

class game_root : public platform::container,
                  public game_state,
                  public static_tables_state,
                  public game_resources,
                  public game_texts {
 public:
  // Builds the root and arranges for game_init at the first frame.
  static std::shared_ptr<game_root> create(platform::runtime& rt, std::uint64_t seed = 0x5eed5eedULL);
  const char* kind() const override { return "game_root"; }

  platform::runtime& rt;
  platform::random_source random;
  platform::local_store savedata;  // the store object "quellmar_save"

  // The rank order of the talent catalogue (not saved).
  std::vector<rank_order_entry> talent_list_app;
  // The text-file path that did not load, when no text file could be read.
  std::string text_load_error;
  bool text_fallback_tried = false;
  bool texts_ready = false;
  // Set before game_init on a root that takes over from one whose handler
  // failed: once its texts are read it loads the last save as START does,
  // without the logo and the title.
  bool start_from_save = false;

  // ---- core: start-up and state (game_init.cpp, game_resources.cpp) ----
  void game_init();
  // The state initialiser: the new game, or the restart after the ending.
  void init_game_state(bool restart);
  void create_resources();
  void create_city_name_fields();
  void create_text_fields();
  void create_position_clips();
  void language_switch();

  // ---- text: the text load (locale_callback.cpp) ----
  void localeCallback(bool success);
  void fill_texts();
  void show_text_error();

  // ---- flow: logo, title, leaders and intro (title.cpp) ----
  void move_orvilogo_1();
  void move_orvilogo_2();
  void set_initial_employees();
  void intro_1();
  void show_loading_cover();
  // Starts a music track on bg_sc (stopping what plays) and sets the music code.
  void play_music(int code);
  // Plays a sound effect once through the effects volume: the confirm and
  // cancel sounds on sound_sc_1, the longer effects on sp_sc. Effects overlap.
  void play_effect(const sound_ptr& effect);

  // ---- flow: saving and loading (save_load.cpp) ----
  // Writes the saved state into the store and hands it to be flushed.
  void save_game();
  // A save's flush ended: the notice when it failed.
  void save_written(bool ok);
  void load_game();
  // Once a save has failed, the notice shows once until a save works again.
  bool save_failed_notice_shown = false;
  bool save_unreadable_notice_shown = false;
  void show_notice(const std::string& text);

  // ---- flow: world map, small world map and map drag (world_map.cpp) ----
  void game_start();
  void game_start_2();
  void po_set();
  void wmap_act();
  void dis_show_wmap_btn();
  void show_wmap_btn();
  void movemap();
  void stop_movemap();
  std::vector<clip_ptr> po_mc;    // city icons by city
  std::vector<clip_ptr> flag_mc;  // flags of the player's cities (empty clips elsewhere)
  clip_ptr secret_point_mc;
  layer_ptr sp_wmap_2, sp_wmap_3, sp_wmap_4;
  std::vector<clip_ptr> point_arr;
  platform::rect wmap_dragBound{0, 0, -363, 0};

  // ---- flow: the update announcement, focus and back key (focus.cpp) ----
  void show_ann();
  void handleActivate();
  void handleDeactivate();
  void handleKeys(int key);

  // ---- flow: phase driver (phase_driver.cpp) ----
  void phase_ready_1();
  void phase_ready_3();
  // The week start (phase 1 opened) and the scouting countdown (phase 5 opened).
  void week_start();
  void scout_countdown();
  // The banner text of the current phase, battle_now and screen code.
  const std::string& phase_banner_text() const;

  // ---- flow: top bar and tool buttons (tool_bar.cpp) ----
  // The five objects of the top bar: background, week number, DP icon, frame and DP value.
  void show_tool_bar();
  // Rewrites the top bar's DP from the DP pair (every change of DP calls it).
  void show_devilpower();
  void remove_tool_bar();
  void add_tool_btn();
  void remove_tool_btn();

  // ---- flow: the system menu (system_menu.cpp) ----
  // MENU (press): the overlay sp_menu with its cover over everything, the
  // tool buttons taken away and the column shown.
  void system_act();
  // The Return button at MENU's place and the column of entries under it
  // (the restart only while game_end is 1, tested at each showing).
  void add_system_menu_btn();
  // The cancel effect; Return and the entries go, the overlay and cover stay.
  void remove_menu_option_btn();
  // Return (press): the menu goes and the tool buttons of the code come back.
  void system_disact();
  layer_ptr sp_menu;
  clip_ptr sp_menu_cover_mc, btn_return_mc0;
  // The entries, in the column's order: exchange, help, volumes, website, restart.
  std::vector<clip_ptr> menu_block_arr;
  // Parts the entries' screens borrow: the two message boxes, OK and Cancel.
  clip_ptr menu_message_box_mc0, menu_message_box_mc1, menu_btn_ok_mc0, menu_btn_cancel_mc0;
  text_ptr menu_message_text;  // the text of the volumes', website's and restart's boxes
  // A box of the menu on `layer`: the box centred across the screen at y, a
  // text 10 in from its top left (as wide and high as the box less 20,
  // wrapped), Cancel at its bottom right 10 in from the edges and OK 130 to
  // its left; with no cancel_key, OK alone at the bottom right.
  void show_menu_box(const layer_ptr& layer, const clip_ptr& box, double y, const std::string& text,
                     const platform::text_format& format, const std::string& ok_key, platform::handler on_ok,
                     const std::string& cancel_key = {}, platform::handler on_cancel = {});
  // Unbinds OK and Cancel and takes the box, its text and both buttons away.
  void remove_menu_box();
  std::string menu_box_ok_key, menu_box_cancel_key;

  // ---- flow: the exchange of DP for DC (exchange.cpp) ----
  void menu_shop_act();
  void menu_shop_add_cancel();
  void remove_shop_act();
  // The offers of 1 and 10 DP: the question, its OK (the test made once,
  // then the payment and the save, or the refusal) and the dialog closed.
  void ex_dp_act(int dp);
  void ex_dp_ok(int dp);
  void ex_dp_close();
  clip_ptr menu_shop_mc0, menu_shop_dc_mc0, menu_shop_dc_frame_mc0, menu_shop_ex_1_mc0, menu_shop_ex_10_mc0;
  text_ptr menu_shop_dc_text1;
  // The question and the result of an offer: an overlay of its own over the menu's.
  layer_ptr sp_menu_dialog;
  clip_ptr menu_dialog_cover_mc;

  // ---- flow: the help pages (help_pages.cpp) ----
  void menu_dsc_act();
  void readme_arrow_next_page();
  void readme_arrow_pre_page();
  void remove_dsc_act();
  // Fills the six lines with the entries of readme_page_num, placed as page 1 or the others.
  void show_readme_page();
  std::vector<std::string> menu_dsc_arr;  // entries 1 to 30 (entry 0 empty)
  double readme_page_num = 1;
  double max_readme_page_num = 5;
  std::vector<text_ptr> readme_text_arr;  // lines 1 to 6 (entry 0 empty)
  clip_ptr readme_dp_mc0, readme_dc_mc0, readme_pre_mc0, readme_next_mc0;
  // The opaque page under the lines, so that the screen beneath the menu does not show between them.
  std::shared_ptr<platform::shape> readme_page_mc0;

  // ---- flow: the music and sound volumes (volumes.cpp) ----
  void menu_music_act();
  void music_adj_up();
  void music_adj_down();
  void sound_adj_up();
  void sound_adj_down();
  void remove_music_act();
  text_ptr music_label_text, sound_label_text, vocontrol_music_show, vocontrol_sound_show;
  clip_ptr music_arrow_l_mc, music_arrow_r_mc, sound_arrow_l_mc, sound_arrow_r_mc;

  // ---- flow: the website entry (website.cpp) ----
  void menu_website_act();
  void menu_website_link_ok();
  void menu_website_link_cancel();

  // ---- flow: the restart after the ending (restart.cpp) ----
  void menu_restart_act();
  void restart_game_yn();
  void restart_game_y();
  void remove_restart_act();
  void restart_game_n();

  // ---- flow: END of phases 2, 4 and 5 and the week's battle list (end_phase.cpp) ----
  void end_phase();
  // The screen of phase 2, 4 or 5 taken down with every handler on it (END, the restart).
  void take_down_phase_screen();
  // Builds battle_po and battle_report_city_num from the state, drawing the
  // 100 rolls of the random attacks only while no assault is scheduled.
  void make_battle_list();

  // ---- flow: command phase entry and the map switch (command_phase.cpp) ----
  void phase_two_1();
  // The command board of 200 (seven rows, fill, rows, page buttons, summary
  // panel): the one build that phase_two_1, RETURN and the scout view's OK use.
  void build_command_board();
  void map_act();
  void map_return_act();

  // ---- boards: side lists and the header sort (side_lists.cpp) ----
  void employees_count();
  // Touch on a header cover of a sortable staff board: chooses the key and
  // direction from the cover's column code, re-sorts and rebuilds the board
  // of the current screen code on the same page. Saves nothing.
  void get_sorting_num(const platform::event& e);

  // ---- boards: the board widget (board.cpp) ----
  // Lays the header panel and n row panels on sp_a3 (row k at y 37 + 33 k).
  void make_board_pan(int n);
  // Makes the empty column-code slots and the header covers, each chosen by
  // its column's width (data_num decides; the argument is not used).
  void set_board(int n);
  // The cell texts shown on the current page, by row of the page (1 to 10)
  // and column, so that a handler can rewrite a shown cell in place.
  std::vector<std::vector<text_ptr>> board_cell_arr;
  std::vector<clip_ptr> board_cover;            // header covers, from 1
  std::vector<clip_ptr> wood_pan_mc_arr;        // 0 the header panel, 1.. the row panels
  std::vector<clip_ptr> wood_pan_cover_mc_arr;  // row covers by row of the page, from 1
  std::vector<clip_ptr> talent_cover_arr;       // talent covers by row of the page, from 1
  std::vector<clip_ptr> org_line_mc_arr, green_line_mc_arr;
  // The key of the row handler bound on the row covers of the board shown
  // (empty when none is).
  std::string board_row_handler;
  // The header cover asset of a column of that width (the narrowest that
  // covers it; the widest for a column wider than all).
  static const char* header_cover_asset(double width);
  // The shared steps of the show operations, in stacking order:
  // the header cells and, at page rows 1 to count, the cells of data_arr rows
  // first_row onwards; columns marked in left_aligned (from 1) are
  // left-aligned and cut at their right edge, the others centred.
  void show_board_cells(std::size_t first_row, std::size_t count, const std::vector<bool>& left_aligned);
  // The data cells of column k on the page shown share the size that fits its longest entry.
  void keep_board_column_size(std::size_t k);
  // set_board, the column codes, the header covers (get_sorting_num bound
  // on sortable boards) and the column lines (33-unit segments on the
  // 10-row lists).
  void show_board_columns(const std::vector<std::string>& codes, bool sortable, bool ten_rows);
  // Row covers "emp[r]" for rows 1 to `rows` (none when row_covers is
  // false), the handler under `key` bound on the first `filled`; talent
  // covers "tal" + r at x talent_x on the filled rows when talent_x is not negative.
  void show_board_row_covers(int rows, int filled, const std::string& key,
                             const std::function<void(const platform::event&)>& handler, double talent_x,
                             bool row_covers = true);
  // Undoes the bindings of the board shown: header sort, row handler and
  // talent covers of the rows that hold an entry. The layers stay.
  void unbind_board();
  // The whole tear-down: the bindings, the page buttons and the sideways
  // arrows, and sp_a3 to sp_a5 emptied.
  void tear_down_board();
  // The staff numbers of the rows of the board shown, from entry 1 (the
  // list the fill used: the side list, the battle candidates or the scout rows).
  std::vector<double> board_no_arr;

  // ---- boards: boards of phases 2 and 4 and the scout view (command_boards.cpp) ----
  // The fill: data_num, data_x and data_arr from the screen code (or the scout
  // view while scout_mode is 1); board 200 charges the standing orders while
  // lock_num_3 is 0; board 430 rebuilds the battle candidates.
  void make_board_data_set();
  // The show: the current page on sp_a3 with its covers and handlers.
  void make_board_showdata();
  // The standing-order charge in board order against the DC left, each order
  // priced by `cost_of(action, city)`; the plain form prices with get_act_cost.
  void charge_standing_orders();
  void charge_standing_orders(const std::function<double(double action, double city)>& cost_of);
  // The battle candidates of board 430 for choose_battle_city_num, in board order.
  void make_battle_candidates();

  // ---- boards: text lookups (lookups.cpp) ----
  // The short name of an order code; empty for 0, 10 and any code without one.
  std::string get_act_text(double code) const;
  // A talent's name; empty for 0 and numbers outside the catalogue.
  std::string get_talent_text(double t) const;
  // A race's name; empty outside 1 to 41.
  std::string get_sortt_text(double race) const;

  // ---- boards: hint boxes (hints.cpp) ----
  // Shows the hint box of a four-character code over everything; one box at most.
  void show_message(const std::string& code);
  // The text of a hint code (empty when the code has none).
  std::string message_text_of(const std::string& code) const;
  // Touch on a clip whose name begins with a hint code.
  void get_message_num(const platform::event& e);
  // Touch on a staff board's talent cover "tal" + row.
  void get_talent_num(const platform::event& e);
  // OK of the hint box.
  void remove_message();
  layer_ptr sp_hint;
  clip_ptr hint_cover_mc, hint_box_mc, hint_ok_mc;
  text_ptr hint_text;

  // ---- boards: breeding lookup and the confirm buttons (confirm_buttons.cpp) ----
  // The race a recipe makes of two parent races, in either order; r1 when none does.
  double dna_combine(double r1, double r2) const;
  // Adds and binds btn_ok_mc3 and btn_cancel_mc0 under message_box_mc4 for the screen code.
  void ok_cancel();
  // Unbinds them for the screen code, with that code's own closing steps.
  void dis_ok_cancel();

  // ---- boards: staff pages and page buttons (pages.cpp) ----
  // The page selector under a staff board (the scout view: three fixed buttons).
  void page_change();
  // The page buttons and the add-page button stop answering; they stay shown.
  void dis_page_change_act();
  // Touch-down on a page button "page[NN]": the page from characters 5 and 6 into c_c.
  void page_change_act_m(const platform::event& e);
  // Shows page c_c of the current board, then saves.
  void page_change_act();
  // Tap on the add-page button: the box that offers one more page for 5 DP.
  void add_page_act();
  // Rebuilds the staff board of the screen code on page_num, with the page
  // buttons, the summary panel and, on 511, the first parent's row mark
  // (a page turn, a re-sort); the layers must be empty.
  void rebuild_staff_board();
  // On 511: the red mark under the first parent's row when it is on the page shown.
  void mark_first_parent();

  // ---- boards: summary panel (summary_panel.cpp) ----
  // The sideways arrows and the panel of the side's five totals.
  void r_menu_add();

  // ---- boards: the boards of the staff-development phase (staff_boards.cpp) ----
  void make_board_data_set_dna();
  void make_board_showdata_dna();

  // ---- boards: staff view and sideways scrolling (staff_view.cpp) ----
  void staff_act();
  // Puts the right arrow at (700, 130) on sp_a5, bound to arrow_r_act.
  void show_move_arrow_r();
  // Whether both arrows take touches (off, and drawn at half strength, while one staff member's
  // order board lies under them).
  void set_move_arrows_answer(bool on);
  void arrow_r_act();
  void move_sp_a3_l();
  void arrow_r_act_end();
  void arrow_l_act();
  void move_sp_a3_r();
  void arrow_l_act_end();
  // Both arrows stop answering and no scroll keeps running (page turns,
  // sorts, tear-downs); the arrows stay where they are.
  void dis_move_arrows();

  // ---- boards: list and report page arrows (page_arrows.cpp) ----
  void arrow_next_page();
  // Its twin, the previous-page arrow of the talent and race lists.
  void arrow_pre_page();
  // On the combination list, the first chosen talent on the page shown gets
  // its stock minus one and the red row mark again (both list arrows).
  void mark_first_talent();
  // The two arrows of a talent or race list in the top bar, bound; their removal.
  void show_talent_list_arrows();
  void remove_page_arrows();
  void y_arrow_next_page();
  void y_arrow_pre_page();

  // ---- economy: the mining card draw (mining.cpp) ----
  void phase_one_1();
  // The deal's cards (face down, then face up), their face pictures and value texts, 1 to 35.
  std::vector<clip_ptr> poke_cover_mc_arr, poke_content_arr1;
  std::vector<text_ptr> poke_content_arr2;

  // ---- economy: the week's end (disasters.cpp, riots.cpp, moves_scouting.cpp,
  // tax_salaries.cpp, week_end.cpp; the rules in week_end.hpp) ----
  // 600: the disaster, shown when it hit a city of the player's (620 saved).
  void phase_six_1();
  void disaster_check_ok();
  // 620: the riots, shown when a city rioted (630 saved).
  void phase_six_2();
  void riots_check_ok();
  // 630: the move and scout orders, shown when there was one (640 saved).
  void phase_six_3();
  void move_and_scout_check_ok();
  std::string move_and_scout_row_text(std::size_t row);
  // 640: tax and salaries (phase 1 and code 100 saved); OK starts the next week.
  void phase_six_4();
  void tax_salary_check_ok();
  // A one-column row k of a week's-end report: its strip and its 800-wide cell.
  void week_end_report_row(int k, bool heading, const std::string& text, platform::align alignment);
  // The heading and one row per city of game_array1 (from entry 1).
  void week_end_city_rows(const std::string& heading);
  // The name of a city in the running language; empty for a number that is no city.
  std::string city_name(double city);

  // ---- economy: order prices (order_costs.cpp) ----
  // The DC price of an order code (0 to 10, or a special-order talent number)
  // for a staff member standing in `city`; 0 for anything that has no price.
  double get_act_cost(double code, double city);

  // ---- economy: one staff member's order board and the city panel (order_board.cpp) ----
  // Tap on a command-board row cover "emp[r]": opens that staff member's order board.
  void employees_action_act(const platform::event& e);
  // Tap on a scout-view row cover "emp[r]": shows the city panel of the scouted city.
  void scout_action_act(const platform::event& e);
  // The city panel: the scouted city in the scout view, else the board's staff member's.
  void Left_menu();
  // Press on an order button "ac01" to "ac10", and on a troop arrow "arrow[1]" to "arrow[4]".
  void choose_act(const platform::event& e);
  void army_change(const platform::event& e);
  // OK (pays and keeps what is pending) and Cancel of the order board.
  void data_board_ok();
  void data_board_cancel();
  // The board's staff member: entry (page_num - 1) x 7 + c_c of no_one_arr; null when there is none.
  varden_monster* order_board_staff();
  // DC less what is pending, in the summary panel's DC figure.
  void show_dc_preview();
  // The order plate and the cost plate for an order code.
  void show_order_plate(double code, double price);
  // A text of the board in its slot of data_board_text_arr, laid on its plate.
  text_ptr order_board_text(int slot, const std::string& text, const platform::text_format& format,
                            const clip_ptr& plate, platform::align alignment);
  // The name plate, OK, Cancel and the ten order buttons (the name box rests them).
  void bind_order_board_controls(bool on);
  void close_order_board();
  // Back to the command board on the same page, the troop total written, saved.
  void rebuild_command_board();

  // ---- economy: the name box and the talent description (rename.cpp) ----
  // Opens the name box (from the order board, or after a breeding or a hire).
  void rename_act();
  void rename_ok();
  void rename_cancel();
  void show_talent_dsc();
  // The record the name box names: the board's staff member, or the newest at 512 and 522.
  varden_monster* rename_target();
  void close_rename_box();
  bool rename_open = false;

  // ---- economy: the weekly report form (report_form.cpp) ----
  // Each adds to the report layer sp_a3: a picture at (x, y); a row's strip
  // at (0, y), the heading strip or the item strip; a row's separator, thin
  // gold on heading rows and dark on item rows; a text cell in textfo24_whi
  // that cannot be selected.
  clip_ptr report_picture(const std::string& asset, double x, double y);
  clip_ptr report_strip(bool heading, double y);
  clip_ptr report_separator(bool heading, double x, double y);
  text_ptr report_cell(const std::string& text, double x, double y, double width, double height,
                       platform::align alignment);
  // Row k of a two-column report: its strip, the label at x 0, the value at
  // x 300 and the separator at x 290, each kept at entry k of its list
  // (report_city_wood_arr, report_city_text, report_city_text2,
  // report_city_green_lin_arr) until OK takes the report away.
  void report_two_column_row(int k, bool heading, const std::string& label, const std::string& value,
                             double label_width = report_width);
  // The report's controls (OK bound under ok_key to on_ok, and the arrows of
  // its row in the table), then the next step's phase and code, and a save.
  void report_show(report_kind kind, const std::string& ok_key, std::function<void()> on_ok);
  // OK's tear-down: the confirm sound once, every control of the report
  // unbound and taken away, its layers emptied. The caller then calls the
  // next step.
  void report_close(report_kind kind);
  std::string report_ok_key;  // the key OK is bound under while a report shows

  // ---- economy: equipment research, the report at 220 (research.cpp) ----
  void phase_two_2();
  // Applies the week's research and fills the report's two cells (data_arr).
  void make_board_data_report_set();
  void make_board_report_showdata();
  void equ_tech_check_ok();

  // ---- economy: city growth, the report at 230 (city_growth.cpp) ----
  void phase_two_3();
  // Each applies one kind to every reported city and notes its values before and after.
  void count_busi();
  void count_d_p();
  void count_mini();
  void count_domi();
  void count_wall();
  void count_growth_kind(int kind);
  void city_grow_check_ok();

  // ---- economy: troop growth by conscription, the report at 240 (conscription.cpp) ----
  void phase_two_4();
  void army_grow_check_ok();

  // ---- economy: recruiting, the report at 250 (recruiting.cpp) ----
  void phase_two_5();
  void summ_ok(const platform::event& e);
  void summ_cancel(const platform::event& e);
  void summ_check_ok();
  void summ_mark(std::size_t n, const clip_ptr& button);
  // The week's list (not saved): the free places taken as it starts, the
  // recruitable races in ascending order, and by candidate from 1 its accept
  // and decline buttons, its choice mark and its talent cover.
  double recruit_free_places = 0;
  std::vector<double> recruit_races;
  std::vector<clip_ptr> summ_ok_btns, summ_cancel_btns, summ_marks, summ_talent_covers;

  // ---- orders: the orders menu and the target city (orders/orders_menu.cpp) ----
  // The menu of 400: its four entries, the tool buttons, the story and a save.
  void phase_four_1();
  // Touch on an entry "ba01" to "ba04": the order and its city choice.
  void order_decide(const platform::event& e);
  // The city choice of order_num (410 to 430), or the intelligence map (440).
  void order_decide_2();
  // Touch on a marked city icon; OK and Cancel of the city choice.
  void can_atk(const platform::event& e);
  void city_ok();
  void city_cancel();
  // OK and Cancel of the question whether to attack another city.
  void choose_atk_other_city();
  void cancel_choose_atk_other_city();
  // After a load: count_num and this week's battle target from the saved orders.
  void recount_battle_orders();
  // The marks of the city choice on sp_a1 (they take no touch) and the entries' covers.
  std::vector<clip_ptr> target_city_marks;
  clip_ptr decide_city_mark;
  std::vector<clip_ptr> order_menu_covers;  // ba01 to ba04 from entry 1

  // ---- orders: the intelligence map and the scout view (orders/scout_view.cpp) ----
  // The eye marks of the cities the player holds or has scouted, and their removal.
  void scout_city();
  void dis_scout_city();
  // Whether city c has an eye: the player's, or scouted with weeks left.
  bool has_eye(double c) const;
  // Touch on an eyed city: the scout view of that city; its OK and Cancel.
  void scout_city_data(const platform::event& e);
  void scout_ok();
  void scout_cancel();
  std::vector<clip_ptr> eye_marks;  // by city, 0 to 100

  // ---- orders: the talent recipe (orders/talent_recipe.cpp) ----
  // The talent the pair makes (combine_yn 1), or a unchanged (combine_yn 0).
  double combine_talent_1(double a, double b);

  // ---- orders: enemy forces (orders/enemy_forces.cpp) ----
  // Creates enemy staff standing in the city, appended to employees: in a
  // battle (battle_now 1) the assault force of an assault city in the week
  // the assault is due, or the generic force of the battle level while no
  // assault is scheduled, each member also joining no_battle_army_2; outside
  // a battle the city's garrison. Nothing else changes.
  void enemy_employees_set(double city);

  // ---- orders: staff of the phase-four orders (orders/staff_assignment.cpp) ----
  // The text of a phase-four order: move, scout, battle; empty for 0 and anything else.
  std::string get_battle_act_text(double code) const;
  // Row touches of the move and scout boards (410, 420) and of the battle board (430).
  void choose_employees(const platform::event& e);
  void choose_employees_battle(const platform::event& e);
  // OK and Cancel of the three boards.
  void choose_ok();
  void choose_cancel();

  // ---- battle: the battle sequencer (battle/sequencer.cpp) ----
  // 431 recorded, the battle track, then the sequencer; the week's battles
  // begin at the list's first entry.
  void phase_four_battle_1();
  // The current entry of the battle list: set up afresh (resume marker 0 or
  // 1) and on to the formation choice 2 s after the battle board, or resumed
  // at the opening (2), the round hub (3) or the wall stage (4); a side
  // without staff is settled without a fight; past the list's end the week's
  // battles end.
  void phase_four_battle_2();
  // The no-staff outcome on the battle board (timer20), then 3 s later its
  // end (timer30): the layers emptied, the outcome applied, the next entry.
  void phase_four_battle_no_man();
  void battle_no_staff_end();
  // The sprung ambushes' troops and rates in their boxes (text slots 44 to 47).
  void ambush_app();
  // The battle bar on the screen's bottom edge (layer 3) and the round circle
  // centred across the screen, with the rounds left over the battle's rounds.
  void battle_bar_show();
  // The city of the current entry, or -1 past the list's end.
  double battle_city() const;
  // Both sides and the battle state of a fresh set-up at that city.
  void battle_set_up(double city);
  // The battle board with two texts centred on it (message_text3 and 7).
  void battle_board(const std::string& top, const std::string& bottom, const platform::text_format& format);
  // The whole battle screen rebuilt after a reload (markers 2 and 3).
  void battle_screen_rebuild();
  // Each morale mask moved by its width times the share of morale lost.
  void set_morale_masks();
  // The four page arrows bound to the battle's pagers.
  void bind_battle_page_arrows();
  // The wall stage rebuilt after a reload (marker 4).
  void wall_screen(double city);
  // After the last battle: the battle level raised, the defence bonus paid
  // and saved, and its box; its OK; then the map track and phase five.
  void battles_over();
  void defend_bonus_ok();
  void battles_done();

  // ---- battle: the choice of formation (battle/formations.cpp) ----
  // The timer20 tick 2 s after the battle board (bound under this key).
  void phase_four_battle_3();
  void choose_format_message();
  void phase_four_battle_3_show_format(const platform::event& e);
  // A touch on a choice board's cover "boar[k]": the pick.
  void phase_four_battle_4(const platform::event& e);
  // The player's pick of formation k (1 to 9, usable by the player): the
  // formation parameters, the troop counters and the enemy's formation.
  void pick_formation(int k);

  // ---- battle: the battle screen (battle/battle_screen.cpp) ----
  // The builders: the head, the formation boards and the ambush boxes with
  // the slots game_array2 and game_array3; the boards' labels and army 1's
  // rates; the cells of both tables, the rules and the page arrows.
  void phase_four_battle_5_1();
  void phase_four_battle_5_2();
  void phase_four_battle_6();
  // The tables (army 1's "me", army 2's "enemy"): every row's texts; the
  // header and the rows of the side's page placed and styled, with new talent
  // covers; the shown page restyled, placing nothing.
  void battle_data_me_set();
  void battle_data_enemy_set();
  void battle_data_me_show();
  void battle_data_enemy_show();
  void battle_data_me_show_2();
  void battle_data_enemy_show_2();
  // A command talent has acted: the command cell of every row of a side's
  // table (army 1 or 2, both pages) shows the member's current command in the
  // row's state colour; no other cell is touched.
  void rewrite_command_column(int army);

  // ---- battle: deployment (battle/deployment.cpp) ----
  void phase_four_battle_7();
  void choose_commander_act(const platform::event& e);
  void choose_adjutant_yn_m(const platform::event& e);
  void choose_adjutant_act_2(const platform::event& e);
  void choose_pionier_act_2(const platform::event& e);
  void no_choose_pionier_act(const platform::event& e);
  void choose_ambush_act_2(const platform::event& e);
  void no_choose_ambush_act(const platform::event& e);
  void choose_ambush_ok(const platform::event& e);
  void confirm_deployment_ok(const platform::event& e);
  void confirm_deployment_cancel(const platform::event& e);
  // A touch on a free place's cover "bat[r]": the post of the screen code in force.
  void choose_staff_end(const platform::event& e);
  // The player's page arrows while covers are laid.
  void pre_page_act(const platform::event& e);
  void next_page_act(const platform::event& e);
  // The post of the screen code (432 to 435) to the member at place s.
  void choose_staff_end_2(std::size_t s);
  void choose_adjutant_yn();
  void choose_adjutant_act_1();
  void choose_adjutant_act_3();
  void choose_pionier_yn();
  void choose_pionier_act();
  void choose_ambush_yn();
  void choose_ambush_act();
  void choose_ambush_act_3();
  void phase_four_battle_start();
  // The enemy's posts by troops, most first.
  void deploy_enemy();
  // The shared prompt box with OK alone or OK and CANCEL, each bound under its key.
  void deployment_prompt(const std::string& text, bool with_cancel, const char* ok_key,
                         void (game_root::*ok)(const platform::event&), const char* cancel_key = nullptr,
                         void (game_root::*cancel)(const platform::event&) = nullptr);
  void unhook_deployment_buttons();
  // The confirmation's box, text and buttons go, after its sound.
  void take_deployment_box(const sound_ptr& sound);
  // The covers of the shown page by the posts held, and the page-arrow hooks; and their removal.
  void lay_deployment_covers();
  void take_deployment_covers();
  void turn_deployment_page(double page);
  void take_ambush_ok();

  // ---- battle: the battle message box (battle/battle_box.cpp) ----
  // Shows the box (or, while it shows, replaces its text and buttons; the box
  // stays) with OK at its lower right and, when `on_cancel` is given, CANCEL
  // left of it. A tap on either unbinds both, then runs its step; the step
  // plays its own sound and closes the box or shows the next text.
  void show_battle_box(const std::string& text, std::function<void()> on_ok,
                       std::function<void()> on_cancel = nullptr, const battle_box_style& style = {});
  // Takes the box, its text and its buttons off the screen, unbound.
  void close_battle_box();
  bool battle_box_shown() const;
  double battle_box_x() const;
  double battle_box_y() const;
  void battle_box_pressed(bool ok);
  void unbind_battle_box_buttons();
  std::function<void()> battle_box_ok_step, battle_box_cancel_step;
  clip_ptr battle_box_ok_button;

  // ---- battle: the outcome (battle/judge.cpp, retreat.cpp, pursuit.cpp,
  // wall_stage.cpp, aftermath.cpp; the rules in battle/outcome_rules.hpp) ----
  // OK of the judge's outcome box: the pursuit at 439, else out of the battle.
  void win_lose_judge_2();
  // OK of the commander box: the wall stage.
  void wall_attack_m();
  // Takes the battle's pagers off the four page arrows (bind_battle_page_arrows puts them on).
  void unbind_battle_page_arrows();
  // The retreat question's OK and CANCEL; the rear-guard question's OK (the
  // choice) and CANCEL (no rear guard); the choice's covers over army 1's
  // shown rows, its page arrows and the pick.
  void battle_retreat_ok();
  void battle_retreat_cancel();
  void rear_ok();
  void no_rear();
  void lay_rear_covers();
  void take_rear_covers();
  void turn_rear_page(double page);
  void pre_page_rear_act();
  void next_page_rear_act();
  void choose_rear_ok(const platform::event& e);
  // The pursuit: its start (army 2's rear guard chosen, army 1's as named),
  // one round, the timer10 tick after each, the report's boxes one by one
  // and the report's last OK.
  void pursue_attack();
  void pursue_attack_2();
  void pursue_attack_4();
  void pursue_attack_3();
  void escape_battlefield();
  // Not saved: the fleeing staff injured in a pursuit without rear guard in
  // the order of injury, the pursuit's round (1 to 3, 4 the report) and the
  // report's next box.
  std::vector<double> pursuit_injured;
  double pursuit_round_num = 0;
  double pursuit_report_next = 0;

  // ---- battle: the battle's outcome (battle/judge.cpp, retreat.cpp, wall_stage.cpp, aftermath.cpp) ----
  // The outcome: the judge, the retreat question, the wall stage, the aftermath
  // and the one way out of a battle.
  void win_lose_judge();
  void battle_retreat();
  void wall_attack();
  void wall_atk_2();
  void stat_restore();
  void end_battle();

  // ---- battle: the screen's slots as the rounds reach them (battle/battle_slots.cpp) ----
  // Clip slot n and text slot n of the battle screen, or nullptr while the
  // screen has none there.
  clip_ptr battle_clip(std::size_t n) const;
  text_ptr battle_text(std::size_t n) const;
  // Writes text slot n when the screen has it.
  void set_battle_text(std::size_t n, const std::string& text);
  // Takes the header and the shown page's rows and talent covers of a side's
  // table (army 1 or 2) off the screen.
  void take_table_page_off(int army);
  // Puts a clip into clip slot n (a replaced formation picture).
  void put_battle_clip(std::size_t n, const clip_ptr& c);

  // ---- battle: the round hub and the round end (battle/round_hub.cpp) ----
  // The hub entry: resume marker 3, the sprung-ambush figures, the save, and
  // Battle and Retreat placed and armed.
  void battle_start_5();
  // Binds Battle (battle_go_on) and Retreat (battle_retreat) on their covers;
  // disarming takes both off.
  void arm_round_hub();
  void disarm_round_hub();
  // The round end: formation breaks, the round counter, the ambush countdown
  // and the morale of a sprung ambush, then the save.
  void battle_go_on_end();
  void battle_go_on_end_2_m();
  void battle_go_on_end_2();
  void battle_go_on_end_3_m();
  void battle_go_on_end_3();
  void ambush_morale();
  void ambush_morale_enemy_m();
  void ambush_morale_enemy();
  void ambush_morale_change();
  void ambush_morale_change_2();
  // A side's sprung-ambush figures in its ambush box (army 1's in the left).
  void show_ambush_figures(int army);
  // A side's board after its formation broke: the none picture, rates of 60.
  void show_broken_formation(int army);

  // ---- battle: the round's talents (battle/round_talents.cpp) ----
  // Battle clicked: screen code 43721, the save before any roll, the rolls,
  // then the slots one by one on timer30 and timer05.
  void battle_go_on();
  void battle_talent_act_1();
  void battle_talent_act_t2();
  void battle_talent_act_t3();
  std::vector<double> effect_sortt, effect_sortt_enemy;  // the kinds acting at each place this round
  double talent_slot = 0;                                // the place being shown

  // ---- battle: the duels (battle/duels.cpp) ----
  // The enemy's challenges (screen code 43722), then the player's, then the
  // mass combat.
  void battle_talent_act_end();
  void singled_enemy();
  void battle_go_on_2();
  void singled();
  std::vector<double> duel_finders, duel_exposed;  // the stage's pairs by index, from 0
  std::size_t duel_pair = 0;                       // pairs taken in the stage

  // ---- battle: mass combat and status renewal (battle/mass_combat.cpp) ----
  void battle_score_count();
  // After losses: totals and troop figures, then (outside a pursuit) the
  // staff without troops put out and reported, the tables and the bars.
  void stat_renew();
  void retreat_man_report();
  // The troop totals and figures after talents changed troops.
  void army_recover();
  // Writes the totals, the main-force troops and sprung-ambush troops.
  void show_troop_figures();
  std::vector<double> retreat_man_arr;  // staff numbers to report, army 2's first
  std::size_t retreat_man_next = 0;
  std::size_t retreat_man_enemy = 0;  // how many of them are army 2's

  // ---- battle: the morale bars, the display counting and the table pagers (battle/morale_bars.cpp) ----
  // Bounds both targets and moves the bars a point a frame towards them; when
  // they rest the battle goes on by the screen code the animation began under.
  void morale_change();
  // Each side's target to 0 at least and its maximum at most (the pair set whole).
  void bound_morale_targets();
  void move_bar();
  // The bars after a sprung ambush: the recover sound every frame, then the
  // save and the hub armed again.
  void move_bar_2();
  // Moves a side's shown morale one point towards its target, with its mask
  // and number; true when it rests.
  bool move_one_bar(int army);
  // The display counting of the troop counters 3 to 10.
  void army_num_count();
  void pre_page_act_2();
  void next_page_act_2();
  void pre_page_enemy_act_2();
  void next_page_enemy_act_2();
  // Turns a side's table to page 1 or 2.
  void turn_table_page(int army, double page);
  double move_bar_code = 0;  // the screen code the running animation began under

  // ---- battle: the opening (battle/opening.cpp, battle/surprise_and_duel.cpp;
  // the rules in battle/opening_rules.hpp) ----
  // The enemy's formation picture, rates and table revealed, and both sides'
  // troops outside ambush (slots 42 and 43 from troop counters 7 and 8).
  void show_last_data();
  void show_troops_outside_ambush();
  // Resume marker 2 and a save, code 4370, the battle pagers and the banner;
  // 2 s later the round counter and the start talents.
  void battle_start();
  void battle_start_2();
  // The start talents place by place (steps on timer30 and timer05).
  void battle_start_talent_act();
  // A start effect written on the screen, and the talent notice of its holder.
  void show_start_effect(bool player, double entry);
  void show_talent_notice(bool player, const varden_monster& holder);
  // The surprise check, the surprise attack (OK of its notice), the pioneer
  // duel, its result (OK of the duel notice) and the hand-over to the rounds
  // (OK of the result).
  void battle_start_talent_act_end();
  void surprise_attack_act();
  void pionier_battle();
  void battle_start_3();
  void battle_start_4();
  // The battle screen's clip and text slots and army 1's (player) or army 2's
  // table cells (row from 1, cell 1 to 5); null where the screen holds none.
  clip_ptr battle_clip_slot(std::size_t n) const;
  text_ptr battle_text_slot(std::size_t n) const;
  text_ptr battle_table_cell(bool player, std::size_t row, std::size_t cell) const;
  // The chain's effect lists (entries 1 to 10 by place) and its place; not saved.
  std::array<double, 11> opening_effects{}, opening_effects_enemy{};
  double opening_place = 0;

  // ---- staff: the phase-five menu (staff/phase_five_menu.cpp) ----
  // Builds the menu (500), asks the story and saves.
  void phase_five_1();
  // Touch on an entry cover "da01" to "da07": the entry is the name's 4th character.
  void order_decide_dna(const platform::event& e);
  // Takes the menu down and opens the entry of order_num.
  void order_decide_dna_1();
  // The menu's take-down (run while the code is still 500): the blocks, the
  // entries, the rating entry, END, MENU, STAFF and the world-map button.
  void take_down_menu();
  // Opens (or reopens) the list of order_num, with its first-time hint.
  void order_decide_dna_2();
  // CANCEL of the lists 511, 521, 531, 541, 551, 561: back to the menu.
  void phase_dna_cancel();
  void show_list_cancel(double x);
  void remove_list_cancel();
  // The request to rate the game: its overlay, CANCEL, OK and the save 3 s later.
  void rank_game_act();
  void rank_cancel();
  void rank_ok();
  void rank_ok_2();
  // Entry 7 (positions) renewed in place while the menu shows, after a post opened.
  void renew_positions_entry();
  layer_ptr sp_rank;
  clip_ptr rank_cover_mc, rank_box_mc, rank_ok_mc, rank_cancel_mc;
  text_ptr rank_content_text;

  // ---- staff: DNA breeding and the new staff reveal (staff/breeding.cpp,
  // staff/new_staff_reveal.cpp) ----
  void dna_control_ok();
  void dna_control_cancel();
  void dna_choose_ok();
  void dna_choose_cancel();
  void dna_combine_succeed();
  void dna_combine_fail();
  // The box of the phase-five confirmations and results on sp_a5, with its text.
  void show_dna_box(const std::string& text);
  // A red row mark on a row of the board shown, under the row's cover.
  void mark_row(const clip_ptr& mark, int row);
  void close_candidate_box();
  // The newcomer (the last record) shown and then named: at 512 after a
  // breeding, at 522 after a hire.
  void talent_race_change_1();
  void talent_race_change_2();
  void talent_race_change_3();
  // The 1.5 s pause of every phase-five reveal: timer15 started for one tick
  // of the method bound under the key, and stopped and unbound at that tick.
  void start_timer15(const char* key, void (game_root::*tick)());
  void stop_timer15(const char* key);
  std::vector<text_ptr> reveal_cells;
  // The last record (employees[employees_num]), or null when there is none.
  const varden_monster* last_staff() const;

  // The row handlers of the breeding boards (touches on their row covers).
  void dna_control_act(const platform::event& e);
  void dna_choose(const platform::event& e);

  // ---- staff: hiring and firing (staff/hiring.cpp) ----
  // A touch on a hire-list row "hir[r]"; OK and CANCEL of its box (521).
  void hire_act_1(const platform::event& e);
  void hire_ok();
  void hire_cancel();
  // A touch on a fire-list row "emp[r]"; OK and CANCEL of its box (531).
  void employees_fire_act(const platform::event& e);
  void fire_ok();
  void fire_cancel();
  // A staff board's row held: the list stops answering, the row is marked
  // and the confirmation box shows the text with OK and CANCEL.
  void hold_staff_row(int row, const std::string& box_text);

  // ---- staff: talent combination (staff/talent_combination.cpp) ----
  // A touch on a talent row "tal[NNN]" of 541: the first or second pick.
  void combine_talent_act_2(const platform::event& e);
  void combine_talent_ok();
  void combine_talent_cancel();
  void close_combination_box();
  void talent_combine_fail();
  void talent_combine_succeed();
  // The tick 1.5 s after the sum row, and the result box's OK.
  void combine_talent_change();
  void combine_talent_change_ok();
  // success_rate_a and _b for two talents (0 for none) by the higher rank.
  void set_workshop_rate(double t_a, double t_b);
  // The talent a successful combination gave back (its stock already raised).
  double combine_result = 0;
  // The workshop's row at y 200 (the combination's sum, the gift's staff
  // member and talent) and its cells.
  void show_sum_row(const std::vector<std::string>& texts, const std::vector<double>& xs,
                    const std::vector<double>& widths, bool closing = false);
  void close_sum_row();
  std::shared_ptr<platform::container> sum_row;
  std::vector<text_ptr> sum_row_cells;
  // The page arrows and CANCEL of the combination list leave the top bar.
  void remove_talent_list_controls();

  // ---- staff: talent giving and extraction (staff/talent_giving.cpp) ----
  // A touch on a give-list row "emp[r]" (551): the talent list of 552.
  void talent_give_act(const platform::event& e);
  void show_give_talents();
  void remove_give_talent_controls();
  void cancel_choose_talent();
  // A touch on a talent row "tal[NNN]" of 552; OK and CANCEL of its box.
  void talent_give_act_2(const platform::event& e);
  void talent_give_ok();
  void talent_give_cancel();
  // The tick 1.5 s after OK, and OK on the give row.
  void talent_give_change();
  void talent_give_change_ok();
  // A touch on an extraction-list row "emp[r]" (561); OK and CANCEL of its box.
  void talent_extract_act(const platform::event& e);
  void extract_ok();
  void extract_cancel();
  // The staff member of the give or extraction list chosen (page lock_num_1, row lock_num_2).
  varden_monster* workshop_staff();

  // ---- staff: positions and appointments (staff/positions.cpp) ----
  // The positions screen (533); a touch on a cover "position04" to "position07".
  void position_act();
  void position_set_act(const platform::event& e);
  void unbind_position_screen();
  void position_cancel();
  // A touch on an appointment-list row "emp[r]": the check; its OK and CANCEL.
  void employees_appoint_act(const platform::event& e);
  void appoint_ok();
  void appoint_no();
  void close_appoint_check();
  void employees_appoint_cancel();
  // The holder of post 4 to 7 when it is the player's and holds that post; null otherwise.
  varden_monster* post_holder(int post);
  std::vector<clip_ptr> position_covers;  // by post, 4 to 7
  layer_ptr sp_appoint;                   // the appointment check, above every layer

  // ---- staff: the race and talent books (staff/encyclopedias.cpp) ----
  void show_race();
  void show_talent();
  void show_race_cancel();
  void show_talent_cancel();
  void open_encyclopedia(double code, const char* cancel_key, void (game_root::*cancel)());
  void close_encyclopedia(const char* cancel_key);

  // ---- staff: the DP stake (staff/dp_stake.cpp) ----
  // Shows the stepper at (x, y) on the layer and binds its arrows; a fresh
  // stepper starts at a stake of 0, another shows the stake as it stands.
  void show_dp_stepper(const layer_ptr& layer, double x, double y, bool fresh = true);
  void bind_dp_stepper();
  void unbind_dp_stepper();
  // n DP staked (above 0) or taken back (below 0), with the rates of the screen code.
  void stake_dp(double n);
  void dp_add_1();
  void dp_add_10();
  void dp_minus_1();
  void dp_minus_10();

  // ---- story: the engine and its dialogue (story/story_engine.cpp; the
  // catalogue of scenes and their conditions in story/scenes.cpp) ----
  // Recounts own_city_num and starts the first scene due, if any and if no
  // dialogue is up, as a dialogue above every layer; returns at once, so the
  // caller's save stores the state before the scene's end effect.
  void story_readme();
  // The texts of scene n's pages in the running language, from page 1.
  std::vector<std::string> story_page_texts(int n);
  // A text field by its name (text_story_1_1); empty for a name that is none.
  const std::string& story_text(const std::string& field) const;
  // What a scene changes as it starts (the ending's game_end, the gift's DC)
  // and when its last page is dismissed (after its flag, before the save).
  void story_start_effect(int n);
  void story_end_effect(int n);
  // A hero joins the player's staff at the castle and takes its post.
  void story_hero_joins(const story::hero& h);

 protected:
  explicit game_root(platform::runtime& runtime, std::uint64_t seed);
};
