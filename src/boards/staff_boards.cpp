// The boards of the staff-development phase: the staff boards (511, 531,
// 533, 551, 561, 580), the breeding candidates (512), the hire list (521),
// the talent lists (541, 552, 571) and the race list (591). What the player
// has not discovered shows as "?", a recipe that does not exist as "-".
#include <algorithm>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "core/root_handler.hpp"
#include "core/game_root.hpp"
#include "core/value_pair.hpp"
#include "text/number_text.hpp"

namespace {

using gt = game_texts;

// One column of a board. The title is a pointer to a text field, not the text itself, so
// make_board_data_set_dna reads the header anew at each build. The codes re04 to re11 are those
// that key_of_header in side_lists.cpp turns into sort keys, and re11 is also how talent_cover_x
// finds the talent column.
struct column {
  double width;
  std::string gt::*title;  // null: the literal header below
  const char* literal;
  const char* code;
  bool left;
};

const column name_col{180, &gt::employees_name, nullptr, "re01", true};
const column troops_col{100, &gt::employees_army_num, nullptr, "re04", false};
const column abi_1_col{65, &gt::employees_abi_1, nullptr, "re05", false};
const column abi_2_col{65, &gt::employees_abi_2, nullptr, "re06", false};
const column abi_3_col{65, &gt::employees_abi_3, nullptr, "re07", false};
const column race_col{150, &gt::employees_race, nullptr, "re10", true};
const column talent_col{150, &gt::employees_talent, nullptr, "re11", false};
const column city_col{100, &gt::employees_city, nullptr, "re09", true};
const column salary_col{100, &gt::employees_salary, nullptr, "re08", false};

// Column 1 is entry 1; entry 0 is unused.
const std::vector<column> race_first{{}, name_col, troops_col, abi_1_col, abi_2_col, abi_3_col,
                                     race_col, talent_col, city_col, salary_col};
// The same nine columns as race_first with the city moved ahead of race and talent. The by_city
// branch of make_board_data_set_dna must put its cells in this order.
const std::vector<column> city_first{{}, name_col, troops_col, abi_1_col, abi_2_col, abi_3_col,
                                     city_col, race_col, talent_col, salary_col};
const std::vector<column> candidates{{},
                                     {180, &gt::text_success_rate, nullptr, "re12", false},
                                     abi_1_col,
                                     abi_2_col,
                                     abi_3_col,
                                     {95, &gt::employees_salary, nullptr, "re08", false},
                                     // As wide as the race column of the other boards: a race name
                                     // such as "Slime Emperor" cannot be read in 75 units.
                                     race_col,
                                     talent_col};
const std::vector<column> hire_list{{},        {180, &gt::employees_race, nullptr, "re10", true},
                                    abi_1_col, abi_2_col,
                                    abi_3_col, {100, &gt::employees_salary, nullptr, "re08", false},
                                    talent_col};
// The column between T.1 and T.2 holds the "+" of the recipe. Its header is an empty literal and
// not null, because a std::string is built from it.
const std::vector<column> talent_list{{},
                                      {150, &gt::employees_name, nullptr, "ta01", false},
                                      {100, &gt::text_num, nullptr, "ta02", false},
                                      {100, &gt::text_rank, nullptr, "ta03", false},
                                      {150, nullptr, "T.1", "ta01", false},
                                      {65, nullptr, "", "xxxx", false},
                                      {150, nullptr, "T.2", "ta01", false},
                                      {800, &gt::text_dsc, nullptr, "ta07", true}};
const std::vector<column> race_list{{},
                                    {150, &gt::employees_race_dsc, nullptr, "ta01", false},
                                    {100, &gt::text_num, nullptr, "ta02", false},
                                    {100, &gt::text_rank, nullptr, "ta03", false},
                                    {150, nullptr, "R.1", "ta01", false},
                                    {65, nullptr, "", "xxxx", false},
                                    {150, nullptr, "R.2", "ta01", false}};

// The boards whose rows are the player's own staff. They share the row source board_no_arr, pages
// of seven rows and one of the two nine-column layouts.
bool staff_board(double code) {
  return code == 511 || code == 531 || code == 533 || code == 551 || code == 561 || code == 580;
}
bool talent_list_board(double code) { return code == 541 || code == 552 || code == 571; }

const std::vector<column>* layout_of(double code) {
  // Tested before staff_board, which is also true for 531 and 533 and would give them the other
  // column order.
  if (code == 531 || code == 533) return &city_first;
  if (staff_board(code)) return &race_first;
  if (code == 512) return &candidates;
  if (code == 521) return &hire_list;
  if (talent_list_board(code)) return &talent_list;
  if (code == 591) return &race_list;
  return nullptr;
}

// The x of the talent column's left edge, + 1.
double talent_cover_x(const std::vector<column>& layout) {
  // Adds up the widths of the columns before the talent column. With race_first that is 180 + 100
  // + 3 * 65 + 150 = 625, giving 626; with city_first the 100 of the city comes on top, giving
  // 726.
  double x = 0;
  for (std::size_t k = 1; k < layout.size(); ++k) {
    // One side is made a std::string so that the characters are compared and not the two pointers.
    if (layout[k].code == std::string("re11")) return x + 1;
    x += layout[k].width;
  }
  // A layout without a talent column gives -1.
  return -1;
}

// A staff number that indexes a record, or 0.
std::size_t record_of(double no, std::size_t records) {
  // Record 0 counts as unused, which leaves 0 free to mean "no record". The range is checked
  // before the cast, so NaN, fractions and numbers past the end never become an index.
  if (!std::isfinite(no) || no < 1 || no != std::floor(no) || no >= static_cast<double>(records)) return 0;
  return static_cast<std::size_t>(no);
}

// A whole number from 0 to `below` - 1, or `below` for anything else.
std::size_t index_below(double v, std::size_t below) {
  // Unlike in record_of, 0 is a valid result here, so failure is reported as the size itself.
  // Callers must compare the result with that size before they index.
  if (!std::isfinite(v) || v < 0 || v != std::floor(v) || v >= static_cast<double>(below)) return below;
  return static_cast<std::size_t>(v);
}

// Rows of a page of `per_page` rows over a list of `length` entries: the
// first entry shown and how many are shown.
struct page_rows {
  // The defaults describe an empty page, which is what a page number below 1 or a value that is
  // not finite gives.
  std::size_t first = 1, count = 0;
};
page_rows rows_of_page(double page, double per_page, double length) {
  page_rows out;
  if (!std::isfinite(page) || page < 1 || !std::isfinite(length)) return out;
  // For page 3 of 7 rows over 17 entries, first is 15 and 17 - 14 leaves 3 rows. Page 4 would
  // start at 22, and the clamp turns 17 - 21 into 0 rows.
  const double first = (page - 1) * per_page + 1;
  out.first = static_cast<std::size_t>(first);
  out.count = static_cast<std::size_t>(std::clamp(length - (first - 1), 0.0, per_page));
  return out;
}

}  // namespace

// Builds the cell texts of the current screen in data_arr, with the headers in row 0, and the
// column edges in data_x. It must run before make_board_showdata_dna, which takes its row counts
// from data_arr and board_no_arr. Staff boards and the hire list get all their rows here and are
// paged later; the talent and race lists get only the rows of the current page. An unknown screen
// code leaves everything as it was.
void game_root::make_board_data_set_dna() {
  const double code = phase_num_2;
  const auto* layout = layout_of(code);
  if (!layout) return;
  const auto& cols = *layout;
  data_num = static_cast<double>(cols.size() - 1);
  data_x.assign(cols.size(), 0);
  // data_x[k] is the right edge of column k and data_x[k - 1] its left edge. For race_first the
  // values run 0, 180, 280, 345 and so on.
  for (std::size_t k = 1; k < cols.size(); ++k) data_x[k] = data_x[k - 1] + cols[k].width;
  data_arr.assign(1, std::vector<std::string>(cols.size()));
  // Starts at 1 because entry 0 of a layout has neither title nor literal, and a std::string must
  // not be built from a null pointer.
  for (std::size_t k = 1; k < cols.size(); ++k)
    data_arr[0][k] = cols[k].title ? this->*cols[k].title : std::string(cols[k].literal);
  // Callers pass the cells from column 1 on; the blank put in front lines them up with the layout.
  // The resize fills up short rows, so add_row({}) makes a blank row of full width.
  auto add_row = [&](std::vector<std::string> cells) {
    cells.insert(cells.begin(), std::string{});
    cells.resize(cols.size());
    data_arr.push_back(std::move(cells));
  };

  if (staff_board(code)) {
    // Keeps the staff numbers in the order of the rows, so that make_board_showdata_dna can find
    // the record behind a row again. The order is that of no_one_arr, which employees_count sorts
    // and which must therefore be up to date.
    board_no_arr.assign(1, 0);
    // The smaller of the stored count and the real length wins, and the empty case is taken apart
    // because size() - 1 would wrap around.
    const auto n = std::min<std::size_t>(no_one_arr.empty() ? 0 : no_one_arr.size() - 1,
                                         static_cast<std::size_t>(std::max(0.0, no_one_num)));
    for (std::size_t e = 1; e <= n; ++e) board_no_arr.push_back(no_one_arr[e]);
    auto city_name = [this](double city) -> std::string {
      // Without a name table, with a number outside it or with a null entry the city cell stays
      // empty and the rest of the row is still shown.
      const std::size_t c = po_name ? index_below(city, po_name->size()) : 0;
      return po_name && c < po_name->size() && (*po_name)[c] ? (*po_name)[c]->text() : std::string{};
    };
    const bool by_city = code == 531 || code == 533;
    for (std::size_t e = 1; e < board_no_arr.size(); ++e) {
      const std::size_t i = record_of(board_no_arr[e], employees.size());
      if (i == 0) {
        // A number without a record still gets its blank row. Skipping it would shift the later
        // rows of data_arr against board_no_arr, and a tap would then pick another member than the
        // one shown.
        add_row({});
        continue;
      }
      const auto& m = employees[i];
      const std::string race = get_sortt_text(m.sortt), talent = get_talent_text(m.talent_1), city = city_name(m.po);
      std::vector<std::string> cells{m.namee, number_text(pair_value(m.army_num_a, m.army_num_b)),
                                     number_text(m.abi_1), number_text(m.abi_2), number_text(m.abi_3)};
      if (by_city) cells.insert(cells.end(), {city, race, talent});
      else cells.insert(cells.end(), {race, talent, city});
      cells.push_back(number_text(m.salary));
      add_row(std::move(cells));
    }
  } else if (code == 512) {
    // Each list holds one candidate: entry 1 is taken off the rate adjustment, 2 to 4 are the
    // abilities, 5 the salary, 6 the race and 7 the talent. An adjustment of 120 and an entry of
    // 30 show as 90%.
    const scratch_list* lists[] = {&game_array5, &game_array6, &game_array7};
    const double adjust[] = {success_rate_adj_1, success_rate_adj_2, success_rate_adj_3};
    for (int k = 0; k < 3; ++k) {
      const auto& c = *lists[k];
      // The rate as it is, above 100 too.
      const double rate = adjust[k] - scratch_at(c, 1);
      // The third candidate keeps its race and talent secret, while its rate, abilities and salary
      // are shown.
      const bool hidden = k == 2;
      add_row({number_text(rate) + "%", number_text(scratch_at(c, 2)), number_text(scratch_at(c, 3)),
               number_text(scratch_at(c, 4)), number_text(scratch_at(c, 5)),
               hidden ? "?" : get_sortt_text(scratch_at(c, 6)), hidden ? "?" : get_talent_text(scratch_at(c, 7))});
    }
  } else if (code == 521) {
    const auto n = std::min<std::size_t>(hire_sortt_data.empty() ? 0 : hire_sortt_data.size() - 1,
                                         static_cast<std::size_t>(std::max(0.0, hire_staff_num)));
    for (std::size_t e = 1; e <= n; ++e) {
      const std::size_t race = index_below(hire_sortt_data[e], sortt_data.size());
      // The conditional yields a temporary vector in both cases, and binding it to a const
      // reference keeps it alive until the end of the loop body. A race outside the table gives an
      // empty row.
      const auto& row = race < sortt_data.size() ? sortt_data[race] : std::vector<double>{};
      const double abi[] = {list_at(row, 2), list_at(row, 3), list_at(row, 4)};
      // The salary is the mean of the three abilities rounded up: 10, 11 and 13 give 34 / 3, shown
      // as 12. The talent of a hire is not disclosed.
      add_row({get_sortt_text(static_cast<double>(race)), number_text(abi[0]), number_text(abi[1]),
               number_text(abi[2]), number_text(std::ceil((abi[0] + abi[1] + abi[2]) / 3)), "?"});
    }
  } else if (talent_list_board(code)) {
    // Only the current page is built. With 23 entries, page 3 takes entries 21 to 23, and they
    // become rows 1 to 3 of data_arr.
    const auto shown = rows_of_page(talent_page_num, 10, std::min<double>(talent_list_num, talent_list_app.size() - 1));
    for (std::size_t e = shown.first; e < shown.first + shown.count; ++e) {
      const std::size_t t = index_below(talent_list_app[e].no, talent_list.size());
      if (t == talent_list.size()) {
        add_row({});
        continue;
      }
      const auto& tal = talent_list[t];
      const bool seen = tal.yn == 1;
      const bool recipe = tal.t1 > 0;
      // The order of the tests matters: a talent without a recipe shows "-" even when it has not
      // been seen, and "?" is left for a recipe that exists but is not yet known. The first part
      // alone decides whether there is a recipe.
      auto part = [&](double part_no) -> std::string {
        if (!recipe) return "-";
        if (!seen || tal.know != 1) return "?";
        return get_talent_text(part_no);
      };
      const double stock = pair_value(list_at(talent_arr_a, t), list_at(talent_arr_b, t));
      // An unseen talent shows a stock of 0 whatever the arrays hold.
      add_row({seen ? tal.namee : "?", seen ? number_text(stock) : "0", seen ? number_text(tal.rank) : "?",
               part(tal.t1), "+", part(tal.t2), seen ? tal.dsc : "?"});
    }
  } else if (code == 591) {
    // The player's staff of each race, from the player's list alone.
    std::vector<int> count(sortt_data.size(), 0);
    const auto n = std::min<std::size_t>(no_one_arr.empty() ? 0 : no_one_arr.size() - 1,
                                         static_cast<std::size_t>(std::max(0.0, no_one_num)));
    for (std::size_t e = 1; e <= n; ++e) {
      const std::size_t i = record_of(no_one_arr[e], employees.size());
      // A number without a record is given count.size(), which the next test refuses, so it adds
      // to no race.
      const std::size_t race = i ? index_below(employees[i].sortt, count.size()) : count.size();
      if (race < count.size()) ++count[race];
    }
    const auto shown = rows_of_page(race_page_num, 10, std::min<double>(race_num, sortt_data_app.size() - 1));
    for (std::size_t e = shown.first; e < shown.first + shown.count; ++e) {
      const std::size_t race = index_below(sortt_data_app[e].no, sortt_data.size());
      if (race == sortt_data.size()) {
        add_row({});
        continue;
      }
      const auto& row = sortt_data[race];
      // Of a race's row, entry 9 says whether it has been seen and 10 whether its parents are
      // known; 7 and 8 are the parents and 6 is the rank.
      const bool seen = list_at(row, 9) == 1, known = list_at(row, 10) == 1;
      const bool parents = list_at(row, 7) > 0;
      auto part = [&](double parent) -> std::string {
        if (!parents) return "-";
        if (!seen || !known) return "?";
        return get_sortt_text(parent);
      };
      add_row({seen ? get_sortt_text(static_cast<double>(race)) : "?", seen ? std::to_string(count[race]) : "0",
               seen ? number_text(list_at(row, 6)) : "?", part(list_at(row, 7)), "+", part(list_at(row, 8))});
    }
  }
}

// Draws what make_board_data_set_dna prepared, then lays the row covers over it and binds the tap
// handler of the screen. The staff boards return from their own branches, so everything after them
// concerns the candidates, the hire list, and the talent and race lists.
void game_root::make_board_showdata_dna() {
  const double code = phase_num_2;
  const auto* layout = layout_of(code);
  if (!layout) return;
  const auto& cols = *layout;
  std::vector<bool> left(cols.size(), false);
  std::vector<std::string> codes(cols.size());
  for (std::size_t k = 1; k < cols.size(); ++k) {
    left[k] = cols[k].left;
    codes[k] = cols[k].code;
  }
  const bool ten_rows = talent_list_board(code) || code == 591;
  page_rows shown;
  // These two boards hold the whole list, so the page is cut out here. The others would be paged
  // twice if they took this path.
  if (staff_board(code)) shown = rows_of_page(page_num, 7, static_cast<double>(board_no_arr.size() - 1));
  else if (code == 521) shown = rows_of_page(page_num, 7, static_cast<double>(data_arr.size() - 1));
  else shown = {1, data_arr.size() - 1};  // the rows made are the rows shown
  // An empty page, such as one past the end of the list, is passed on as starting at row 1, so
  // that no row beyond data_arr is named.
  show_board_cells(shown.count ? shown.first : 1, shown.count, left);
  show_board_columns(codes, staff_board(code), ten_rows);

  const int filled = static_cast<int>(shown.count);
  auto row_cover = [this](const char* asset, const std::string& name, std::size_t r) {
    auto cover = rt.make_clip(asset, name);
    cover->set_position(0, 37 + 33 * static_cast<double>(r));
    sp_a3->add_child(cover);
    return cover;
  };
  // Binds one handler to the covers of the chosen rows; a row without a cover is skipped even if
  // it is marked true. The key goes into board_row_handler as well, so it has to match the name
  // under which the handler is bound.
  auto bind_rows = [this](const std::string& key, void (game_root::*handler)(const platform::event&),
                          const std::vector<bool>& rows) {
    board_row_handler = key;
    for (std::size_t r = 1; r < rows.size() && r < wood_pan_cover_mc_arr.size(); ++r)
      if (rows[r] && wood_pan_cover_mc_arr[r])
        wood_pan_cover_mc_arr[r]->bind(platform::event_kind::tap, key, root_handler(*this, handler));
  };
  // The staff member of row r of the page, or null.
  auto staff_of_row = [&](std::size_t r) -> const varden_monster* {
    // Turns a row of the page into a place in the whole list: on page 2, first is 8, so row 3 is
    // entry 10.
    const std::size_t e = shown.first + r - 1;
    if (r > shown.count || e >= board_no_arr.size()) return nullptr;
    const std::size_t i = record_of(board_no_arr[e], employees.size());
    return i ? &employees[i] : nullptr;
  };

  if (staff_board(code)) {
    const double talent_x = talent_cover_x(cols);
    // Indexed by row from 1 to 7. Rows beyond the filled ones stay false and get no handler.
    std::vector<bool> bound(8, false);
    if (code == 533) {
      // Covers only on filled rows; the leaders and the holders of positions 4 to 7 cannot be chosen.
      show_board_row_covers(7, filled, "", nullptr, -1, false);
      for (std::size_t r = 1; r <= shown.count; ++r) {
        const auto* m = staff_of_row(r);
        bool holder = m && m->no >= 1 && m->no <= 3;
        // The test for 0 keeps a staff number of 0 from matching a position that holds 0.
        for (std::size_t p = 4; m && p <= 7; ++p)
          holder = holder || (list_at(position_who_arr, p) == m->no && m->no != 0);
        wood_pan_cover_mc_arr[r] = row_cover(holder ? "wood_pan_cover_pic1" : "wood_pan_cover_pic0",
                                             "emp[" + std::to_string(r) + "]", r);
        // A row without a record gets the plain cover but no handler.
        bound[r] = m && !holder;
      }
      // The talent covers lie above the row covers.
      for (std::size_t r = 1; r <= shown.count; ++r) {
        auto tal = rt.make_clip("cover_150_talent", "tal" + std::to_string(r));
        tal->set_position(talent_x, 37 + 33 * static_cast<double>(r));
        sp_a3->add_child(tal);
        // Bound apart from the row handler, so the talent can also be tapped on the rows of
        // holders, who cannot be appointed.
        tal->bind(platform::event_kind::tap, "get_talent_num", root_handler(*this, &game_root::get_talent_num));
        talent_cover_arr[r] = tal;
      }
      bind_rows("employees_appoint_act", &game_root::employees_appoint_act, bound);
      return;
    }
    // This board gets covers but no row handler.
    if (code == 580) {
      show_board_row_covers(7, filled, "", nullptr, talent_x, false);
      return;
    }
    show_board_row_covers(7, filled, "", nullptr, talent_x);
    for (std::size_t r = 1; r <= shown.count; ++r) {
      const auto* m = staff_of_row(r);
      bound[r] = m != nullptr;
      // Only a member who has a talent can have one extracted.
      if (code == 561) bound[r] = m && m->talent_1 >= 1;
      if (code == 511 && m && (m->dna_control == 1 || m->now_position >= 4)) {
        // A second cover of the same name marks the row that cannot be chosen; it takes the touches.
        auto top = row_cover("wood_pan_cover_pic1", "emp[" + std::to_string(r) + "]", r);
        // row_cover has put the new cover on top of the whole layer. Here it goes directly above
        // the row's first cover, from index 5 to 6 for example, so that what lay above the first
        // one stays above both.
        sp_a3->add_child_at(top, static_cast<std::size_t>(sp_a3->child_index(wood_pan_cover_mc_arr[r].get())) + 1);
        // From now on the array names the upper cover, so bind_rows gives the handler to that one.
        // bound[r] stays true, which means that a tap on a marked row still reaches
        // dna_control_act.
        wood_pan_cover_mc_arr[r] = top;
      }
    }
    if (code == 511) bind_rows("dna_control_act", &game_root::dna_control_act, bound);
    else if (code == 531) bind_rows("employees_fire_act", &game_root::employees_fire_act, bound);
    else if (code == 551) bind_rows("talent_give_act", &game_root::talent_give_act, bound);
    else if (code == 561) bind_rows("talent_extract_act", &game_root::talent_extract_act, bound);
    return;
  }

  // Eleven entries serve rows 1 to 10. The reset drops the covers of the board before, and the
  // cleared key matters for 571 and 591, which bind no row handler of their own.
  wood_pan_cover_mc_arr.assign(11, nullptr);
  talent_cover_arr.assign(11, nullptr);
  board_row_handler.clear();
  if (code == 512) {
    for (std::size_t r = 1; r <= 3; ++r) wood_pan_cover_mc_arr[r] = row_cover("wood_pan_cover_pic0", "dna[" + std::to_string(r) + "]", r);
    bind_rows("dna_choose", &game_root::dna_choose, std::vector<bool>(4, true));
  } else if (code == 521) {
    for (std::size_t r = 1; r <= shown.count; ++r)
      wood_pan_cover_mc_arr[r] = row_cover("wood_pan_cover_pic0", "hir[" + std::to_string(r) + "]", r);
    bind_rows("hire_act_1", &game_root::hire_act_1, std::vector<bool>(shown.count + 1, true));
  } else if (talent_list_board(code)) {
    // Covers only on the rows of seen talents.
    const auto page = rows_of_page(talent_page_num, 10, std::min<double>(talent_list_num, talent_list_app.size() - 1));
    for (std::size_t r = 1; r <= page.count; ++r) {
      const std::size_t t = index_below(talent_list_app[page.first + r - 1].no, talent_list.size());
      if (t == talent_list.size() || talent_list[t].yn != 1) continue;
      // The number in the name has three digits, from tal[001] to tal[010].
      const std::string name = (r < 10 ? "tal[00" : "tal[0") + std::to_string(r) + "]";
      wood_pan_cover_mc_arr[r] = row_cover("wood_pan_cover_pic0", name, r);
    }
    // All rows may be marked true, because those of unseen talents have no cover and bind_rows
    // passes over them.
    const std::vector<bool> all(11, true);
    if (code == 541) bind_rows("combine_talent_act_2", &game_root::combine_talent_act_2, all);
    else if (code == 552) bind_rows("talent_give_act_2", &game_root::talent_give_act_2, all);
  }

  if (ten_rows) {
    const bool talents = code != 591;
    const clip_ptr& box = talents ? talent_page_num_box : race_page_num_box;
    const text_ptr& text = talents ? talent_page_num_text : race_page_num_text;
    // The box must be placed before the text, whose position is taken from it.
    box->set_position((platform::runtime::stage_width - box->width()) / 2, 420);
    sp_a3->add_child(box);
    text->set_format(textfo24_whi);
    text->set_alignment_override(platform::align::center);
    text->set_selectable(false);
    text->set_mouse_enabled(false);
    text->set_position(box->x() + 5, box->y() + 5);
    text->set_text(number_text(talents ? talent_page_num : race_page_num));
    sp_a3->add_child(text);
  }
}
