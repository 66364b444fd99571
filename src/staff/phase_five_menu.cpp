// The phase-five menu (500): the seven staff-development entries with their
// gates, the race and talent books, the request to rate the game, END, MENU,
// STAFF and the world map; the opening of each entry's list with its
// first-time hint, and CANCEL back from the lists.
#include <string>

#include "core/root_handler.hpp"
#include "core/game_root.hpp"
#include "core/value_pair.hpp"
#include "core/web_addresses.hpp"

namespace {

using platform::event_kind;

// Entry k starts at 100 + 40 * (k - 1), so the seventh runs from 340 to 380, just where the cover
// of the rating entry begins.
constexpr double menu_x = 250, menu_y = 100, entry_height = 40;
constexpr double rank_y = 385, rank_cover_y = 380;

// The digit must stay the fourth character: order_decide_dna reads the entry number back from it,
// and renew_positions_entry finds its cover by this name.
std::string entry_name(int k) { return "da0" + std::to_string(k); }

// The label of entry k (1 to 7) in the running language.
const std::string& entry_label(const game_root& r, int k) {
  // The order must match the entry numbers in entry_open and order_decide_dna_2. k is not checked
  // here, so a caller has to keep it within 1 to 7.
  const std::string* labels[] = {&r.text_dna_control,    &r.text_mob_make,     &r.text_fire,    &r.text_talent_combine,
                                 &r.text_talent_give, &r.text_talent_extract, &r.text_blessing};
  return *labels[k - 1];
}

// Whether entry k opens when chosen (entries 1 and 2 still test the staff places).
bool entry_open(const game_root& r, int k) {
  // Worked out afresh on each call, both for the look of a cover and for the touch, so a touch is
  // judged by the state at that moment. A hire raises phase_5_times[2], which closes entry 2.
  switch (k) {
    case 1: return list_at(r.phase_5_times, 1) == 0;
    case 2: return list_at(r.phase_5_times, 2) == 0;
    case 6: return r.week_num >= r.extract_week;
    case 7: return r.appoint_open_yn >= 4;
    default: return true;
  }
}

text_ptr menu_label(game_root& r, const std::string& name, const std::string& text, double y) {
  auto t = platform::text_field::create(name);
  t->set_format(r.textfo24_whi);
  t->set_alignment_override(platform::align::center);
  t->set_selectable(false);
  t->set_size(300, entry_height);
  t->set_position(menu_x, y + 6);
  t->set_text(text);
  return t;
}

// The cover of entry k, in the look of an open or a closed entry. Greyed or
// not, every cover answers: the gate is in the handler.
void add_entry_cover(game_root& r, int k) {
  auto cover = r.rt.make_clip(entry_open(r, k) ? "wood_pan_300_cover" : "wood_pan_300_cover1", entry_name(k));
  cover->set_position(menu_x, menu_y + entry_height * (k - 1));
  r.sp_a3->add_child(cover);
  cover->bind(event_kind::tap, "order_decide_dna", root_handler(r, &game_root::order_decide_dna));
}

void unbind_touches(platform::display_object& n, const std::string& key) {
  for (auto kind : {event_kind::press, event_kind::release, event_kind::tap}) n.unbind(kind, key);
}

}  // namespace

// Adds to sp_a3 without clearing it, so whatever stood there must be taken down first. It is also
// the way back from the lists and the two books.
void game_root::phase_five_1() {
  page_num = 1;
  order_num = 0;
  phase_num_2 = 500;
  sp_a3->set_position(0, 0);

  race_block_mc0->set_position(640, 380);
  sp_a3->add_child(race_block_mc0);
  race_block_mc0->bind(event_kind::tap, "show_race", root_handler(*this, &game_root::show_race));
  talent_block_mc0->set_position(640, 430);
  sp_a3->add_child(talent_block_mc0);
  talent_block_mc0->bind(event_kind::tap, "show_talent", root_handler(*this, &game_root::show_talent));

  wood_pan_block_mc4->set_position(menu_x, menu_y);
  sp_a3->add_child(wood_pan_block_mc4);
  for (int k = 1; k <= 7; ++k) {
    const double y = menu_y + entry_height * (k - 1);
    // The label has a name of its own, "da_text01" for entry 1, whose fourth character is a
    // letter, so it can never pass for an entry in order_decide_dna.
    sp_a3->add_child(menu_label(*this, "da_text0" + std::to_string(k), entry_label(*this, k), y));
    add_entry_cover(*this, k);
  }

  if (rank_yn == 0) {
    rank_board_mc0->set_position(menu_x, rank_y);
    sp_a3->add_child(rank_board_mc0);
    rank_text1->set_format(textfo24_whi);
    rank_text1->set_alignment_override(platform::align::center);
    rank_text1->set_selectable(false);
    rank_text1->set_size(300, entry_height);
    rank_text1->set_position(menu_x, rank_y + 4);
    rank_text1->set_text(text_rank_game);
    sp_a3->add_child(rank_text1);
    auto cover = rt.make_clip("wood_pan_300_cover", "da08");
    cover->set_position(menu_x, rank_cover_y);
    sp_a3->add_child(cover);
    cover->bind(event_kind::tap, "rank_game_act", root_handler(*this, &game_root::rank_game_act));
  }

  add_tool_btn();
  show_wmap_btn();
  story_readme();
  // Since a cancelled list or book comes back through here, leaving one saves as well.
  save_game();
}

// Replaces the cover of entry 7 alone, for when its gate may have changed while the menu is up.
// The old cover goes first, so that only one child bears the name.
void game_root::renew_positions_entry() {
  if (phase_num_2 != 500) return;
  auto old = sp_a3->child_by_name(entry_name(7));
  if (!old) return;
  unbind_touches(*old, "order_decide_dna");
  old->remove_from_parent();
  add_entry_cover(*this, 7);
}

void game_root::order_decide_dna(const platform::event& e) {
  if (phase_num_2 != 500 || !e.target) return;
  const std::string& name = e.target->name();
  // The length test must precede the reads of name[3]. "da03" gives entry 3, while "da08", the
  // rating entry, is refused.
  if (name.size() < 4 || name[3] < '1' || name[3] > '7') return;
  const int k = name[3] - '0';
  if (!entry_open(*this, k)) {
    // A used breeding or hire ignores the touch; closed extraction and positions say why.
    if (k == 6 || k == 7) show_message("st04");
    return;
  }
  order_num = k;
  order_decide_dna_1();
}

// Split from order_decide_dna_2 so that hire_cancel can reopen the hire list, with order_num still
// 2, when there is no menu to take down.
void game_root::order_decide_dna_1() {
  take_down_menu();
  order_decide_dna_2();
}

// The book blocks, the rating board and its text are members used again by the next phase_five_1,
// so they are detached here, and the blocks lose their handlers before being bound anew. The entry
// covers are made afresh each time.
void game_root::take_down_menu() {
  unbind_touches(*race_block_mc0, "show_race");
  unbind_touches(*talent_block_mc0, "show_talent");
  race_block_mc0->remove_from_parent();
  talent_block_mc0->remove_from_parent();
  // Each child is asked to drop both keys, whichever it carries. Nothing is removed inside the
  // loop, as that would change the list being walked.
  for (const auto& c : sp_a3->children()) {
    unbind_touches(*c, "order_decide_dna");
    unbind_touches(*c, "rank_game_act");
  }
  rank_board_mc0->remove_from_parent();
  rank_text1->remove_from_parent();
  remove_tool_btn();  // while the code still names the menu
  sp_a3->remove_all_children();
  dis_show_wmap_btn();
}

// The button sits on sp_a10, so clearing sp_a3 does not remove it; remove_list_cancel has to. The
// books use the same button under other keys, so the key here must match the one unbound there.
void game_root::show_list_cancel(double x) {
  btn_cancel_mc1->set_position(x, 2);
  sp_a10->add_child(btn_cancel_mc1);
  btn_cancel_mc1->bind(event_kind::tap, "phase_dna_cancel", root_handler(*this, &game_root::phase_dna_cancel));
}

void game_root::remove_list_cancel() {
  btn_cancel_mc1->unbind(event_kind::tap, "phase_dna_cancel");
  btn_cancel_mc1->remove_from_parent();
}

void game_root::order_decide_dna_2() {
  play_effect(ok_sound);
  wood_pan_num = 7;
  const int k = static_cast<int>(order_num);
  // The hint of an entry the first time it opens in a game.
  auto hint_once = [this](std::size_t flag, const char* code) {
    // The flag is set before the message is shown, and any value other than 1 counts as not yet
    // seen.
    if (list_at(readme, flag) != 1) {
      list_put(readme, flag, 1);
      show_message(code);
    }
  };
  // Seven places to a page: with 3 pages there is room while no_one_num is 20 or less, and none at
  // 21.
  const bool room = no_one_num < pair_value(data_page_num_a, data_page_num_b) * 7;
  if ((k == 1 || k == 2) && !room) {
    show_message("st05");
    // The menu is already down by now, so it has to be built again before leaving; otherwise the
    // player would face an empty screen.
    phase_five_1();
    return;
  }
  // Each case sets the phase code before its board is built below, and those that choose staff or
  // talents also drop the choices left from an earlier visit.
  switch (k) {
    case 1:
      inchoose = 0;
      lock_num_1 = lock_num_2 = 0;
      game_array4.clear();
      phase_num_2 = 511;
      break;
    case 2:
      page_num = 1;
      phase_num_2 = 521;
      hire_list_build(*this, *this);
      break;
    case 3: phase_num_2 = 531; break;
    case 4:
      inchoose = 0;
      lock_num_1 = lock_num_2 = 0;
      phase_num_2 = 541;
      break;
    case 5:
      inchoose = 0;
      lock_num_1 = lock_num_2 = 0;
      phase_num_2 = 551;
      break;
    case 6:
      inchoose = 0;
      lock_num_1 = 0;
      phase_num_2 = 561;
      break;
    // Positions leave early: position_act takes over, with neither the shared board nor the list's
    // CANCEL, and 533 is not a code phase_dna_cancel accepts.
    case 7:
      phase_num_2 = 533;
      position_act();
      hint_once(19, "da07");
      return;
    default: return;
  }
  // Talent combination is shown on the same ten-row board as the two books, with page arrows and
  // CANCEL further right; the other lists use the staff board.
  if (k == 4) {
    make_board_pan(10);
    make_board_data_set_dna();
    make_board_showdata_dna();
    show_talent_list_arrows();
    show_move_arrow_r();
    show_list_cancel(690);
  } else {
    rebuild_staff_board();
    show_list_cancel(580);
  }
  // Entries 1 to 6 use flags 12 to 17 and the messages "da01" to "da06". Entry 7 does not follow
  // this sum: its flag is 19, set above.
  hint_once(static_cast<std::size_t>(11 + k), ("da0" + std::to_string(k)).c_str());
}

void game_root::phase_dna_cancel() {
  const double code = phase_num_2;
  // Only the list codes pass. During a reveal (512 or 522) this does nothing, as the newcomer has
  // already been made.
  if (code != 511 && code != 521 && code != 531 && code != 541 && code != 551 && code != 561) return;
  play_effect(cancel_sound);
  page_num = 1;
  remove_list_cancel();
  // The page arrows belong to the talent list alone. The board comes down while phase_num_2 still
  // names the list, because phase_five_1 sets it to 500.
  if (code == 541) remove_page_arrows();
  tear_down_board();
  phase_five_1();
}

// --- The request to rate the game -------------------------------------------

void game_root::rank_game_act() {
  // A non-null sp_rank means the box is open, which keeps a second touch from building another one
  // over it.
  if (phase_num_2 != 500 || sp_rank) return;
  sp_rank = platform::container::create("sp_rank");
  rank_cover_mc = rt.make_clip("sp_cover_pic0", "rank_cover_mc");
  rank_cover_mc->set_position(0, 0);
  sp_rank->add_child(rank_cover_mc);
  rank_box_mc = rt.make_clip("wood_pan_block_pic2", "rank_box_mc");
  rank_box_mc->set_position((800 - rank_box_mc->width()) / 2, 50);
  sp_rank->add_child(rank_box_mc);
  rank_ok_mc = rt.make_clip("btn_ok_pic0", "rank_ok_mc");
  rank_cancel_mc = rt.make_clip("btn_cancel_pic0", "rank_cancel_mc");
  // The layout is worked out from the box's own size. With a box at 50, 300 high, and buttons 40
  // high, by is 300; the text then starts at 60 and is 230 high, ending 10 above the buttons.
  const double by = rank_box_mc->y() + rank_box_mc->height() - rank_ok_mc->height() - 10;
  rank_cancel_mc->set_position(rank_box_mc->x() + rank_box_mc->width() - rank_cancel_mc->width() - 10, by);
  rank_ok_mc->set_position(rank_cancel_mc->x() - rank_ok_mc->width() - 10, by);
  rank_content_text = platform::text_field::create("rank_content_text");
  rank_content_text->set_format(textfo24_bla);
  rank_content_text->set_word_wrap(true);
  rank_content_text->set_multiline(true);
  rank_content_text->set_selectable(false);
  rank_content_text->set_cut(true);
  rank_content_text->set_size(rank_box_mc->width() - 20, by - 10 - (rank_box_mc->y() + 10));
  rank_content_text->set_position(rank_box_mc->x() + 10, rank_box_mc->y() + 10);
  rank_content_text->set_text(text_rank_content);
  sp_rank->add_child(rank_content_text);
  sp_rank->add_child(rank_ok_mc);
  sp_rank->add_child(rank_cancel_mc);
  add_child(sp_rank);
  rank_ok_mc->bind(event_kind::tap, "rank_ok", root_handler(*this, &game_root::rank_ok));
  rank_cancel_mc->bind(event_kind::tap, "rank_cancel", root_handler(*this, &game_root::rank_cancel));
}

// rank_yn stays 0, so the entry remains in the menu, and the reset of sp_rank lets it be opened
// again.
void game_root::rank_cancel() {
  if (!sp_rank) return;
  rank_ok_mc->unbind(event_kind::tap, "rank_ok");
  rank_cancel_mc->unbind(event_kind::tap, "rank_cancel");
  sp_rank->remove_from_parent();
  sp_rank.reset();
}

void game_root::rank_ok() {
  if (!sp_rank) return;
  play_effect(ok_sound);
  rank_ok_mc->unbind(event_kind::tap, "rank_ok");
  rank_cancel_mc->unbind(event_kind::tap, "rank_cancel");
  // The cover stays and keeps the menu from touches until the save.
  for (const auto& n : {rank_box_mc, rank_ok_mc, rank_cancel_mc}) n->remove_from_parent();
  rank_content_text->remove_from_parent();
  // The loop only notes the cover, and the removal waits until the walk over the children is done.
  // The shared pointer keeps the clip alive after sp_a3 lets it go.
  std::shared_ptr<platform::display_object> entry;
  for (const auto& c : sp_a3->children())
    if (c->name() == "da08") entry = c;
  if (entry) {
    unbind_touches(*entry, "rank_game_act");
    entry->remove_from_parent();
  }
  rank_board_mc0->remove_from_parent();
  rank_text1->remove_from_parent();
  rank_yn = 1;
  // A device that cannot open the page still counts as accepted.
  rt.open_url(store_page_url);
  timer30->bind("rank_ok_2", root_handler(*this, &game_root::rank_ok_2));
  timer30->start();
}

// Stopping and unbinding first makes this run once for each acceptance. rank_yn was already set in
// rank_ok, so the save comes after the change, and dropping sp_rank uncovers the menu.
void game_root::rank_ok_2() {
  timer30->stop();
  timer30->unbind("rank_ok_2");
  if (sp_rank) {
    sp_rank->remove_all_children();
    sp_rank->remove_from_parent();
    sp_rank.reset();
  }
  save_game();
}
