// Recruiting, the last result step of the command phase (250): each recruiter
// of the player's may find a candidate of a recruitable race; the report
// lists them with an accept and a decline button each, the player accepts as
// many as the free staff places allow, and OK brings them into the castle and
// opens phase four.
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "core/game_root.hpp"
#include "core/root_handler.hpp"
#include "core/roster.hpp"
#include "core/value_pair.hpp"
#include "economy/weekly_orders.hpp"
#include "staff/talent_draw.hpp"

namespace {

using platform::event_kind;

constexpr double recruiting_order = 3;
// Staff places on one page of the staff list; phase_two_5 multiplies it by the number of pages.
constexpr double staff_per_page = 7;
constexpr double rows_per_candidate = 99;

// Race table columns.
constexpr std::size_t race_command = 2, race_fighting = 3, race_domestic = 4, race_recruitable = 5, race_seen = 9;
// race_anti_injure is the highest column used, and race_row measures a row's length against it. A
// higher column added here needs that check moved along.
constexpr std::size_t race_find = 11, race_hide = 12, race_kill = 13, race_anti_kill = 14, race_injure = 15,
                      race_anti_injure = 16;

// A candidate's entries in no_temp_arr.
enum candidate_entry : std::size_t { c_name = 1, c_race, c_command, c_fighting, c_domestic, c_salary, c_talent,
                                     // Entry 0 stays unused because the names start at 1; c_size
                                     // is therefore 9, the length each candidate's list is created
                                     // with.
                                     c_choice, c_size };

// The columns of the candidate list: where each starts, its width and its head.
struct recruit_column {
  // The head is a pointer to a member, so this constant table can name a text that is read from
  // the game root only when the report is drawn.
  double x, width;
  const std::string game_texts::*head;  // null: no head
};
// Each column starts where the one before it ends, up to 1075. The order must match the values
// array in phase_two_5, which is read by the same index.
const recruit_column recruit_columns[] = {
    {0, 180, &game_texts::employees_name},    {180, 150, &game_texts::employees_race},
    {330, 65, &game_texts::employees_abi_1},  {395, 65, &game_texts::employees_abi_2},
    {460, 65, &game_texts::employees_abi_3},  {525, 100, &game_texts::employees_salary},
    {625, 150, &game_texts::employees_talent}, {775, 150, &game_texts::hiring},
    {925, 150, nullptr},
};
// The buttons sit 20 inside the last two columns (775 and 925), the talent cover 1 inside the
// talent column (625).
constexpr double accept_x = 795, decline_x = 945, talent_cover_x = 626;

// Used both to decide whether there is a report and to pick who rolls, so the two passes agree on
// the recruiters.
bool recruits(const game_state& s, const varden_monster& m) {
  return order_is(s, m, recruiting_order, talent_rules::stronger_recruiting);
}

// Gives 0 for an entry that is out of range or holds text, so a candidate without a readable
// choice counts as not accepted.
double number_at(const scratch_list& c, std::size_t i) {
  if (i >= c.size()) return 0;
  const double* v = std::get_if<double>(&c[i]);
  return v ? *v : 0;
}

std::string text_at(const scratch_list& c, std::size_t i) {
  if (i >= c.size()) return "";
  const std::string* v = std::get_if<std::string>(&c[i]);
  return v ? *v : "";
}

// "001" to "999".
std::string three_digits(double n) {
  // The remainder keeps the number to three digits, as candidate_of expects: 7 becomes "007".
  char buf[8];
  std::snprintf(buf, sizeof buf, "%03d", static_cast<int>(n) % 1000);
  return buf;
}

// The candidate number a button's name carries between "summok[" and "]", or
// 0 when it carries none.
std::size_t candidate_of(const std::string& name) {
  // "summok[" and "summca[" are both seven characters long, so one parser serves both buttons: the
  // digits are at 7 to 9 and the bracket at 10. "summca[012]" gives 12.
  if (name.size() < 11 || name[10] != ']') return 0;
  std::size_t n = 0;
  for (std::size_t i = 7; i < 10; ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    n = n * 10 + static_cast<std::size_t>(name[i] - '0');
  }
  return n;
}

// Gives null for race 0, a fraction, NaN, a number past the table or a row that is too short. A
// row that is returned can be indexed by the race columns without further checks. The pointer
// leads into sortt_data and lasts only as long as that table keeps its rows in place.
const std::vector<double>* race_row(const game_state& s, double race) {
  if (!(race >= 1) || race != std::floor(race) || race >= static_cast<double>(s.sortt_data.size())) return nullptr;
  const auto& row = s.sortt_data[static_cast<std::size_t>(race)];
  return row.size() > race_anti_injure ? &row : nullptr;
}

}  // namespace

// Rolls for the candidates and draws the report, then returns; the phase goes on from
// summ_check_ok when the player presses OK. Without a recruiter it moves straight to phase four.
void game_root::phase_two_5() {
  phase_num_2 = 250;
  // Entry 0 is a filler, so candidate n has index n here, in report_city and in the button lists,
  // and 0 can mean "no candidate".
  no_temp_arr.assign(1, scratch_list{});
  report_city.assign(1, unset_entry);
  report_city_num = 0;
  // Two pages with 11 staff leave 2 * 7 - 11 = 3 places. The result can be negative, which summ_ok
  // treats as full.
  recruit_free_places = pair_value(data_page_num_a, data_page_num_b) * staff_per_page - no_one_num;
  recruit_races.clear();
  for (double r = 1; r <= race_num; ++r) {
    const auto* row = race_row(*this, r);
    if (row && (*row)[race_recruitable] == 1) recruit_races.push_back(r);
  }

  const auto staff = player_staff_in_list_order(*this);
  report_yn = 0;
  for (const varden_monster* m : staff) {
    if (recruits(*this, *m)) report_yn = 1;
  }
  // This depends on recruiters, not on finds: if recruiters were sent and found nobody, the report
  // still opens and says so.
  if (report_yn == 0) {
    phase_num = 4;
    phase_num_2 = 400;
    phase_ready_1();
    return;
  }
  sp_a3->set_position(0, 0);

  // Each recruiter in list order: its roll, then on a find the race, then the talent.
  for (const varden_monster* m : staff) {
    if (!recruits(*this, *m)) continue;
    double roll = random.roll100();
    const varden_talent& t = order_talent(*this, *m);
    // The talent lowers the roll, which raises the chance: a roll of 45 with sortt_6 at 10 counts
    // as 35 and succeeds at a recruit_rate of 35.
    if (talent_matches(t, talent_rules::stronger_recruiting)) roll -= t.sortt_6;
    if (!(roll <= recruit_rate) || recruit_races.empty()) continue;
    // The draw counts from 1, hence the - 1 for the index. The empty list was ruled out above, so
    // there is always a race to draw from.
    const double race = recruit_races[static_cast<std::size_t>(random.whole(static_cast<int>(recruit_races.size()))) - 1];
    // Needs no null test, because recruit_races holds only races for which race_row gave a row.
    const auto& row = *race_row(*this, race);
    scratch_list c(c_size, 0.0);
    c[c_name] = get_sortt_text(race);
    c[c_race] = race;
    c[c_command] = row[race_command];
    c[c_fighting] = row[race_fighting];
    c[c_domestic] = row[race_domestic];
    // The mean of the three abilities, rounded up: 41, 35 and 30 add up to 106, which makes a
    // salary of 36.
    c[c_salary] = std::ceil((row[race_command] + row[race_fighting] + row[race_domestic]) / 3);
    c[c_talent] = giving_talent(*this, *this, random, race);
    c[c_choice] = 0.0;
    no_temp_arr.push_back(std::move(c));
    report_city_num += 1;
    // Keeps the recruiter's city under the candidate's number; it becomes the heading over that
    // candidate.
    list_put(report_city, static_cast<std::size_t>(report_city_num), m->po);
  }

  // Slot 0 is null in these lists as well, to keep them in step with no_temp_arr.
  summ_ok_btns.assign(1, nullptr);
  summ_cancel_btns.assign(1, nullptr);
  summ_marks.assign(1, nullptr);
  summ_talent_covers.assign(1, nullptr);
  const std::size_t found = no_temp_arr.size() - 1;
  // The candidates' cells by column, which keep one size on a page.
  std::vector<std::vector<text_ptr>> columns(std::size(recruit_columns));
  for (std::size_t n = 1; n <= found; ++n) {
    const scratch_list& c = no_temp_arr[n];
    // Candidate 1 starts at 37, candidate 2 at 136. Each block has a city row, a row of heads and
    // a row of values.
    const double top = 37 + rows_per_candidate * static_cast<double>(n - 1);
    const double heads_y = top + report_row_height, row_y = heads_y + report_row_height;

    const double city = list_at(report_city, n);
    // A negative city gets an index just past the end, so the test below leaves the heading empty
    // instead of reading outside the names.
    const std::size_t ci = city >= 0 ? static_cast<std::size_t>(city) : po_name->size();
    report_strip(true, top);
    report_cell(ci < po_name->size() ? (*po_name)[ci]->text() : "", 0, top, report_width, report_row_height,
                platform::align::center);

    report_strip(true, heads_y);
    report_strip(false, row_y);
    const double talent = number_at(c, c_talent);
    // In the order of recruit_columns. The last two are empty because the accept and decline
    // buttons are laid over those cells.
    const std::string values[] = {text_at(c, c_name),
                                  get_sortt_text(number_at(c, c_race)),
                                  report_number(number_at(c, c_command)),
                                  report_number(number_at(c, c_fighting)),
                                  report_number(number_at(c, c_domestic)),
                                  report_number(number_at(c, c_salary)),
                                  get_talent_text(talent),
                                  "",
                                  ""};
    for (std::size_t col = 0; col < std::size(recruit_columns); ++col) {
      const recruit_column& rc = recruit_columns[col];
      report_cell(rc.head ? this->*rc.head : "", rc.x, heads_y, rc.width, report_row_height, platform::align::center);
      columns[col].push_back(report_cell(values[col], rc.x, row_y, rc.width, report_row_height,
                                         col <= 1 ? platform::align::left : platform::align::center));
      report_picture("org_line_pic0", rc.x + rc.width, heads_y);
      report_separator(false, rc.x + rc.width, row_y);
    }

    const std::string digits = three_digits(static_cast<double>(n));
    clip_ptr accept = report_picture("btn_ok_pic0", accept_x, row_y);
    // The handler learns which candidate was tapped only from this name, so its form must stay the
    // one candidate_of reads.
    accept->set_name("summok[" + digits + "]");
    accept->bind(event_kind::tap, "summ_ok", root_handler(*this, &game_root::summ_ok));
    clip_ptr decline = report_picture("btn_cancel_pic0", decline_x, row_y);
    decline->set_name("summca[" + digits + "]");
    decline->bind(event_kind::tap, "summ_cancel", root_handler(*this, &game_root::summ_cancel));
    clip_ptr cover = report_picture("cover_150_talent", talent_cover_x, row_y);
    // The name is "t" and the talent's three digits, the same form show_talent_dsc uses for its
    // message code.
    cover->set_name("t" + three_digits(talent));
    cover->bind(event_kind::tap, "get_message_num", root_handler(*this, &game_root::get_message_num));
    summ_ok_btns.push_back(accept);
    summ_cancel_btns.push_back(decline);
    summ_talent_covers.push_back(cover);
    // Only reserves the slot; summ_mark makes the clip at the candidate's first choice.
    summ_marks.push_back(nullptr);
  }
  for (const auto& column : columns) keep_one_size_by_page(column);
  if (found == 0) {
    report_strip(false, 50);
    report_cell(no_staff, 0, 50, report_width, report_row_height, platform::align::center);
  }
  report_show(report_kind::recruiting, "summ_check_ok", [this] { summ_check_ok(); });
}

// The choice mark of candidate n laid over one of its buttons: it takes that
// button's touches, so only the other button of the row answers.
void game_root::summ_mark(std::size_t n, const clip_ptr& button) {
  // One mark serves both buttons of a row. Moving it to the button just pressed uncovers the
  // other, so the player can change the choice until OK.
  if (!summ_marks[n]) summ_marks[n] = rt.make_clip("btn_pic0_cover");
  summ_marks[n]->set_position(button->x(), button->y());
  sp_a3->add_child(summ_marks[n]);
}

void game_root::summ_ok(const platform::event& e) {
  play_effect(ok_sound);
  const std::size_t n = e.current ? candidate_of(e.current->name()) : 0;
  if (n < 1 || n >= no_temp_arr.size() || n >= summ_ok_btns.size()) return;
  // Counted afresh at each tap, so a place given back by a decline is free again at once. With 3
  // free places the fourth accept is refused.
  double accepted = 0;
  for (std::size_t i = 1; i < no_temp_arr.size(); ++i) {
    if (number_at(no_temp_arr[i], c_choice) == 1) accepted += 1;
  }
  // Refused whenever no place is free (more staff than places included).
  if (accepted >= recruit_free_places) {
    show_message("st05");
    return;
  }
  no_temp_arr[n][c_choice] = 1.0;
  summ_mark(n, summ_ok_btns[n]);
}

void game_root::summ_cancel(const platform::event& e) {
  play_effect(cancel_sound);
  const std::size_t n = e.current ? candidate_of(e.current->name()) : 0;
  if (n < 1 || n >= no_temp_arr.size() || n >= summ_cancel_btns.size()) return;
  no_temp_arr[n][c_choice] = 0.0;
  summ_mark(n, summ_cancel_btns[n]);
}

// Closes the report and drops its buttons first, then turns the accepted candidates into staff.
// Candidates that were declined or never decided on are dropped.
void game_root::summ_check_ok() {
  report_close(report_kind::recruiting);
  for (auto& b : summ_ok_btns) {
    if (b) b->unbind(event_kind::tap, "summ_ok");
  }
  for (auto& b : summ_cancel_btns) {
    if (b) b->unbind(event_kind::tap, "summ_cancel");
  }
  for (auto& c : summ_talent_covers) {
    if (c) c->unbind(event_kind::tap, "get_message_num");
  }
  summ_ok_btns.clear();
  summ_cancel_btns.clear();
  summ_marks.clear();
  summ_talent_covers.clear();

  for (std::size_t n = 1; n < no_temp_arr.size(); ++n) {
    const scratch_list& c = no_temp_arr[n];
    if (number_at(c, c_choice) != 1) continue;
    const double race = number_at(c, c_race);
    const auto* row = race_row(*this, race);
    if (!row) continue;
    // Starts from the record made for the race; the lines below overwrite the name, abilities,
    // talent and salary with what the report showed.
    varden_monster m = player_staff_of_race(*this, race);
    m.namee = text_at(c, c_name);
    m.org_abi_1 = m.abi_1 = number_at(c, c_command);
    m.org_abi_2 = m.abi_2 = number_at(c, c_fighting);
    m.org_abi_3 = m.abi_3 = number_at(c, c_domestic);
    m.talent_1 = number_at(c, c_talent);
    m.salary = number_at(c, c_salary);
    join_player_staff(*this, m);
    // Written through the table because row is read-only here; race_row has already vouched for
    // the index.
    sortt_data[static_cast<std::size_t>(race)][race_seen] = 1;
  }
  // Has to wait until the loop is done, since c refers to entries of this list.
  no_temp_arr.assign(1, scratch_list{});

  // The new staff have joined and the phase numbers have moved on before save_game runs;
  // phase_ready_1 comes last.
  phase_num = 4;
  phase_num_2 = 400;
  save_game();
  phase_ready_1();
}
