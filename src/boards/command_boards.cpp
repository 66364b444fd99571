// The boards of the command and orders phases and the scout view: the
// command board (200), the move, scout and battle boards (410, 420, 430),
// the staff view of phase four (450) and the staff standing in one city.
#include <algorithm>
#include <cmath>

#include "core/game_root.hpp"
#include "core/root_handler.hpp"
#include "core/value_pair.hpp"
#include "text/number_text.hpp"

namespace {

// What a column shows of a staff member.
enum class cell_kind { name, action, act_cost, troops, abi_1, abi_2, abi_3, city, race, talent, salary, battle_action,
                       target };

// The title is a pointer to member, read from the game's texts each time the data is built. The
// code names the header cover, and it is also the hint code that describes the column.
struct column {
  double width;
  std::string game_texts::*title;
  const char* code;
  cell_kind cell;
  bool left;
};

using gt = game_texts;

const column name_col{180, &gt::employees_name, "re01", cell_kind::name, true};
const column action_col{150, &gt::employees_action, "re02", cell_kind::action, false};
const column cost_col{100, &gt::employees_act_cost, "re03", cell_kind::act_cost, false};
const column troops_col{100, &gt::employees_army_num, "re04", cell_kind::troops, false};
const column abi_1_col{65, &gt::employees_abi_1, "re05", cell_kind::abi_1, false};
const column abi_2_col{65, &gt::employees_abi_2, "re06", cell_kind::abi_2, false};
const column abi_3_col{65, &gt::employees_abi_3, "re07", cell_kind::abi_3, false};
const column city_col{100, &gt::employees_city, "re09", cell_kind::city, true};
const column race_col{100, &gt::employees_race, "re10", cell_kind::race, true};
const column talent_col{150, &gt::employees_talent, "re11", cell_kind::talent, false};
const column salary_col{100, &gt::employees_salary, "re08", cell_kind::salary, false};
// Shares title and code with action_col, so header and hint are the same; the cells show
// battle_action instead of action.
const column battle_col{150, &gt::employees_action, "re02", cell_kind::battle_action, false};
const column target_col{100, &gt::employees_target, "re13", cell_kind::target, true};

// Column 1 is entry 1; entry 0 is unused.
const std::vector<column> layout_a{{}, name_col, action_col, cost_col, troops_col, abi_1_col, abi_2_col,
                                   abi_3_col, city_col, race_col, talent_col, salary_col};
const std::vector<column> layout_b{{}, name_col, battle_col, target_col, troops_col, abi_1_col, abi_2_col,
                                   abi_3_col, city_col, race_col, talent_col, salary_col};
// The same columns as layout_b, with the talent moved ahead of city and race; the talent cover's x
// moves with it.
const std::vector<column> layout_c{{}, name_col, battle_col, target_col, troops_col, abi_1_col, abi_2_col,
                                   abi_3_col, talent_col, city_col, race_col, salary_col};
// The name is centred here, unlike in the other layouts, so it has an entry of its own instead of
// name_col.
const std::vector<column> layout_d{{},        {180, &gt::employees_name, "re01", cell_kind::name, false},
                                   troops_col, abi_1_col, abi_2_col, abi_3_col, salary_col, city_col, race_col,
                                   talent_col};

// The layout of the board shown: the scout view, or the board of the code; null for any other code.
const std::vector<column>* layout_of(double scout_mode, double code) {
  // Scout mode comes before the code: while it is 1, phase_num_2 has no say in the layout.
  if (scout_mode == 1) return &layout_d;
  if (code == 200) return &layout_a;
  if (code == 410 || code == 430 || code == 450) return &layout_b;
  if (code == 420) return &layout_c;
  return nullptr;
}

// The x of the talent column's left edge, + 1.
double talent_cover_x(const std::vector<column>& layout) {
  // Sums the widths before the talent column: layout_a gives 180 + 150 + 100 + 100 + 3 * 65 + 100
  // + 100 = 925, so 926, while layout_c gives 726. The -1 for a layout without that column is what
  // show_board_row_covers takes as no talent covers.
  double x = 0;
  for (std::size_t k = 1; k < layout.size(); ++k) {
    if (layout[k].cell == cell_kind::talent) return x + 1;
    x += layout[k].width;
  }
  return -1;
}

// A staff number that indexes a record, or 0.
std::size_t record_of(double no, std::size_t records) {
  // Record 0 is never a staff member, so 0 can mean "none". Fractions, values below 1 and numbers
  // past the last record all end there, and callers skip them.
  if (!std::isfinite(no) || no < 1 || no != std::floor(no) || no >= static_cast<double>(records)) return 0;
  return static_cast<std::size_t>(no);
}

// Entries 1 to count of a list counted from 1, within its length.
std::vector<double> entries(const std::vector<double>& list, double count) {
  // Returns a copy with a filler at entry 0, so callers can subtract 1 from its size. The shorter
  // of count and list wins: a list with 4 entries and a count of 9 gives 4, a count of 2 gives 2.
  std::vector<double> out(1, 0);
  const auto n = std::min<std::size_t>(list.empty() ? 0 : list.size() - 1,
                                       std::isfinite(count) && count > 0 ? static_cast<std::size_t>(count) : 0);
  out.insert(out.end(), list.begin() + 1, list.begin() + 1 + static_cast<std::ptrdiff_t>(n));
  return out;
}

}  // namespace

void game_root::charge_standing_orders() {
  charge_standing_orders([this](double action, double city) { return get_act_cost(action, city); });
}

void game_root::charge_standing_orders(const std::function<double(double action, double city)>& cost_of) {
  // make_board_data_set charges only while this is 0, so setting it here keeps a rebuilt board
  // from charging the same orders again.
  lock_num_3 = 1;
  for (double no : entries(no_one_arr, no_one_num)) {
    const std::size_t i = record_of(no, employees.size());
    if (i == 0) continue;
    auto& m = employees[i];
    const double cost = cost_of(m.action, m.po);
    // Orders are paid in board order, and one that costs more than what is left is dropped while
    // later, cheaper ones can still go through. With 10 coins and costs of 6, 5 and 4, the first
    // is paid, the second is cancelled and the third takes the remaining 4: a cost equal to the
    // purse is affordable.
    if (pair_value(devilcoin_num_a, devilcoin_num_b) < cost) {
      m.action = 0;
      m.act_cost = 0;
    } else {
      pair_cost(devilcoin_num_b, cost);
      m.act_cost = cost;
    }
  }
}

// Rebuilds the list from scratch in board order, with the filler at entry 0 and the count kept
// beside it.
void game_root::make_battle_candidates() {
  battle_no_one_arr.assign(1, 0);
  battle_no_one_num = 0;
  const double target = choose_battle_city_num;
  auto road = [this](double a, double b) {
    // City numbers that are negative, fractional or not a number have no road. Rows of po are
    // checked for their own length, so they may differ.
    if (!(a >= 0 && b >= 0 && a == std::floor(a) && b == std::floor(b))) return false;
    const auto i = static_cast<std::size_t>(a), j = static_cast<std::size_t>(b);
    return i < po.size() && j < po[i].size() && po[i][j] == 1;
  };
  for (double no : entries(no_one_arr, no_one_num)) {
    const std::size_t i = record_of(no, employees.size());
    if (i == 0) continue;
    const auto& m = employees[i];
    // The road is looked up in both directions, so an entry in either half of po is enough. Talent
    // 150 qualifies without a road.
    if (road(m.po, target) || road(target, m.po) || m.talent_1 == 150) {
      battle_no_one_arr.push_back(no);
      ++battle_no_one_num;
    }
  }
}

// Prepares what make_board_showdata draws and so has to run before it: board_no_arr (who is
// listed), data_num and data_x (the columns) and data_arr (the texts). Under a code without a
// layout nothing is touched, and the previous board's data stays.
void game_root::make_board_data_set() {
  const auto* layout = layout_of(scout_mode, phase_num_2);
  if (!layout) return;
  if (scout_mode == 1) {
    // The staff of the city's owner standing there: the player's in board
    // order, the enemy's in record order.
    board_no_arr.assign(1, 0);
    const bool mine = static_cast<std::size_t>(scout_po_num) < po_stat.size() && scout_po_num >= 0 &&
                      po_stat[static_cast<std::size_t>(scout_po_num)] == 1;
    for (double no : mine ? entries(no_one_arr, no_one_num) : entries(no_two_arr, no_two_num)) {
      const std::size_t i = record_of(no, employees.size());
      if (i != 0 && employees[i].po == scout_po_num) board_no_arr.push_back(no);
    }
    scout_num = static_cast<double>(board_no_arr.size() - 1);
  } else if (phase_num_2 == 430) {
    // Rebuilt here so that the list fits the city chosen now. get_talent_num reads
    // battle_no_one_arr under code 430, so board and list must hold the same staff in the same
    // order.
    make_battle_candidates();
    board_no_arr = entries(battle_no_one_arr, battle_no_one_num);
  } else {
    // Must come before the texts are made: charging can reset an action and its cost, and the
    // cells below read both from the records.
    if (phase_num_2 == 200 && lock_num_3 == 0) charge_standing_orders();
    board_no_arr = entries(no_one_arr, no_one_num);
  }

  const auto& cols = *layout;
  data_num = static_cast<double>(cols.size() - 1);
  data_x.assign(cols.size(), 0);
  // Running sum of the widths: data_x[k - 1] is the left edge of column k and data_x[k] its right
  // one. layout_a starts 0, 180, 330, 430, 530.
  for (std::size_t k = 1; k < cols.size(); ++k) data_x[k] = data_x[k - 1] + cols[k].width;

  // City numbers start at 0, and the name is read from the text field in po_name. A number without
  // a field gives an empty string.
  auto city_name = [this](double city) -> std::string {
    if (!(city >= 0 && city == std::floor(city)) || !po_name) return {};
    const auto c = static_cast<std::size_t>(city);
    return c < po_name->size() && (*po_name)[c] ? (*po_name)[c]->text() : std::string{};
  };
  auto text_of = [&](const varden_monster& m, cell_kind kind) -> std::string {
    switch (kind) {
      case cell_kind::name: return m.namee;
      case cell_kind::action: return get_act_text(m.action);
      case cell_kind::act_cost: return number_text(m.act_cost);
      case cell_kind::troops: return number_text(pair_value(m.army_num_a, m.army_num_b));
      case cell_kind::abi_1: return number_text(m.abi_1);
      case cell_kind::abi_2: return number_text(m.abi_2);
      case cell_kind::abi_3: return number_text(m.abi_3);
      case cell_kind::city: return city_name(m.po);
      case cell_kind::race: return get_sortt_text(m.sortt);
      case cell_kind::talent: return get_talent_text(m.talent_1);
      case cell_kind::salary: return number_text(m.salary);
      case cell_kind::battle_action: return get_battle_act_text(m.battle_action);
      case cell_kind::target: return m.targett == -1 ? std::string{} : city_name(m.targett);
    }
    return {};
  };
  // Row e belongs to board_no_arr[e], and row 0 holds the titles.
  data_arr.assign(board_no_arr.size(), std::vector<std::string>(cols.size()));
  for (std::size_t k = 1; k < cols.size(); ++k) data_arr[0][k] = this->*cols[k].title;
  for (std::size_t e = 1; e < board_no_arr.size(); ++e) {
    const std::size_t i = record_of(board_no_arr[e], employees.size());
    // A number without a record leaves its row blank instead of closing the gap, so the later rows
    // still match board_no_arr.
    if (i == 0) continue;
    for (std::size_t k = 1; k < cols.size(); ++k) data_arr[e][k] = text_of(employees[i], cols[k].cell);
  }
}

void game_root::make_board_showdata() {
  const auto* layout = layout_of(scout_mode, phase_num_2);
  if (!layout) return;
  const auto& cols = *layout;
  const double rows_per_page = 7;
  const double listed = static_cast<double>(board_no_arr.size() - 1);
  // With 16 staff listed, page 3 starts at entry 15 and shows 16 - 14 = 2 rows; page 4 would start
  // at 22, and the clamp turns 16 - 21 into 0.
  const double first = (page_num - 1) * rows_per_page + 1;
  const double shown = std::clamp(listed - (first - 1), 0.0, rows_per_page);
  const auto count = static_cast<std::size_t>(std::isfinite(shown) ? shown : 0);

  std::vector<bool> left(cols.size(), false);
  std::vector<std::string> codes(cols.size());
  for (std::size_t k = 1; k < cols.size(); ++k) {
    left[k] = cols[k].left;
    codes[k] = cols[k].code;
  }
  // On an empty page the first row is not used, so 1 stands in for it. Cells come before the
  // columns, because the columns adjust the name cells.
  show_board_cells(count ? static_cast<std::size_t>(first) : 1, count, left);
  const bool scout = scout_mode == 1;
  show_board_columns(codes, !scout, false);

  using handler_fn = void (game_root::*)(const platform::event&);
  auto bound = [this](handler_fn fn) { return root_handler(*this, fn); };
  const int filled = static_cast<int>(count);
  const double talent_x = talent_cover_x(cols);
  if (scout) {
    // No talent covers in the scout view: get_talent_num looks the row up in the player's lists,
    // not in board_no_arr, so an enemy's row would lead to the wrong staff member.
    show_board_row_covers(7, filled, "scout_action_act", bound(&game_root::scout_action_act), -1);
  } else if (phase_num_2 == 200) {
    show_board_row_covers(7, filled, "employees_action_act", bound(&game_root::employees_action_act), talent_x);
  } else if (phase_num_2 == 410 || phase_num_2 == 420) {
    show_board_row_covers(7, filled, "choose_employees", bound(&game_root::choose_employees), talent_x);
  } else if (phase_num_2 == 430) {
    show_board_row_covers(7, filled, "choose_employees_battle", bound(&game_root::choose_employees_battle), talent_x);
  } else {
    // The staff view of phase four: no row covers; the talent cells still answer.
    show_board_row_covers(7, filled, "", nullptr, talent_x, false);
  }
}
