// The board widget: the panels, cells, header covers, column lines, row and
// talent covers of every management screen's table on sp_a3, and its tear-down.
#include <algorithm>
#include <utility>

#include "core/game_root.hpp"
#include "core/root_handler.hpp"

namespace {

// Row r starts at 37 + 33 * r: the header row at 37, row 1 at 70, row 7 at 268. A cell is 40 high
// on a 33 pitch, so its field reaches 7 into the row below.
constexpr double board_top = 37, row_height = 33, cell_height = 40;
// The column code of the staff boards' name column.
constexpr const char* name_column_code = "re01";

// Widths must stay in ascending order, because header_cover_asset takes the first entry that is
// wide enough.
constexpr std::pair<double, const char*> header_covers[] = {
    {65, "cover_65"},   {75, "cover_75"},   {95, "cover_95"},   {100, "cover_100"}, {150, "cover_150"},
    {155, "cover_155"}, {180, "cover_180"}, {400, "cover_400"}, {700, "cover_700"}, {800, "cover_800"},
};

double row_y(std::size_t r) { return board_top + row_height * static_cast<double>(r); }

}  // namespace

// Picks the narrowest cover that is at least as wide as the column: 100 gives cover_100, 120 gives
// cover_150. A column wider than 800 gets the 800 cover.
const char* game_root::header_cover_asset(double width) {
  for (const auto& [w, asset] : header_covers)
    if (width <= w) return asset;
  return header_covers[std::size(header_covers) - 1].second;
}

// Entry 0 of wood_pan_mc_arr is the header panel and entries 1 to n are the rows; with n at zero
// or below the header panel still goes up. The panels go onto sp_a3 at once, so call this before
// the cells and covers that have to lie over them.
void game_root::make_board_pan(int n) {
  const int rows = std::max(0, n);
  wood_pan_mc_arr.assign(static_cast<std::size_t>(rows) + 1, nullptr);
  auto head = rt.make_clip("wood_pan_head_pic0", "wood_pan_mc0");
  head->set_position(0, board_top);
  sp_a3->add_child(head);
  wood_pan_mc_arr[0] = head;
  for (int k = 1; k <= rows; ++k) {
    auto pan = rt.make_clip("wood_pan_pic0", "wood_pan_mc" + std::to_string(k));
    pan->set_position(0, row_y(static_cast<std::size_t>(k)));
    sp_a3->add_child(pan);
    wood_pan_mc_arr[static_cast<std::size_t>(k)] = pan;
  }
}

// The column count comes from data_num, not from the argument. Covers and code fields are only
// created here: show_board_columns names, places and adds the covers. A column whose right edge is
// absent from data_x counts as 0 wide and gets the 65 cover.
void game_root::set_board(int) {
  const auto cols = static_cast<std::size_t>(std::max(0.0, data_num));
  data_board_arr.assign(cols + 1, nullptr);
  board_cover.assign(cols + 1, nullptr);
  for (std::size_t k = 1; k <= cols; ++k) {
    data_board_arr[k] = platform::text_field::create();
    const double width = k < data_x.size() ? data_x[k] - data_x[k - 1] : 0;
    board_cover[k] = rt.make_clip(header_cover_asset(width));
  }
}

// Draws the header from row 0 of data_arr, then count rows starting at data row first_row: with
// first_row 8 and count 7, page rows 1 to 7 show data rows 8 to 14. data_num, data_x and data_arr
// must be filled beforehand. A count of 0 leaves the header alone on the board.
void game_root::show_board_cells(std::size_t first_row, std::size_t count, const std::vector<bool>& left_aligned) {
  const auto cols = std::min(static_cast<std::size_t>(std::max(0.0, data_num)), data_x.empty() ? 0 : data_x.size() - 1);
  board_cell_arr.assign(count + 1, std::vector<text_ptr>(cols + 1));
  auto cell = [&](std::size_t data_row, std::size_t page_row, std::size_t k, bool left) {
    auto t = platform::text_field::create("data[" + std::to_string(page_row) + "][" + std::to_string(k) + "]");
    t->set_format(textfo24_whi);
    t->set_alignment_override(left ? platform::align::left : platform::align::center);
    // Left-aligned cells are cut and centred ones are not.
    t->set_cut(left);
    t->set_shrink_to_width(narrowest_text_size);
    t->set_selectable(false);
    // Cells take no taps; the covers laid over them later carry the handlers.
    t->set_mouse_enabled(false);
    t->set_size(data_x[k] - data_x[k - 1], cell_height);
    t->set_position(data_x[k - 1], row_y(page_row));
    // The two branches make this a temporary, so an existing row is copied for each cell; the
    // const reference keeps the copy alive to the end of the lambda. A row or column outside the
    // data becomes an empty cell, not an error.
    const auto& row = data_row < data_arr.size() ? data_arr[data_row] : std::vector<std::string>{};
    t->set_text(k < row.size() ? row[k] : std::string{});
    sp_a3->add_child(t);
    board_cell_arr[page_row][k] = t;
  };
  for (std::size_t k = 1; k <= cols; ++k) cell(0, 0, k, false);
  for (std::size_t r = 1; r <= count; ++r)
    for (std::size_t k = 1; k <= cols; ++k) cell(first_row + r - 1, r, k, k < left_aligned.size() && left_aligned[k]);
  // Runs after the last cell has its text, since a column is evened out as a whole.
  for (std::size_t k = 1; k <= cols; ++k) keep_board_column_size(k);
}

// Starts at row 1, so the header title keeps a size of its own. Rows shorter than k are passed
// over.
void game_root::keep_board_column_size(std::size_t k) {
  std::vector<text_ptr> column;
  for (std::size_t r = 1; r < board_cell_arr.size(); ++r)
    if (k < board_cell_arr[r].size()) column.push_back(board_cell_arr[r][k]);
  platform::keep_one_size(column);
}

// Call it after show_board_cells: the name column's cells are looked up in board_cell_arr, and the
// header covers must be added after the cells to lie above them. Unlike set_board, it reads data_x
// unchecked, so data_x needs data_num + 1 edges. A column without an entry in codes gets an empty
// code.
void game_root::show_board_columns(const std::vector<std::string>& codes, bool sortable, bool ten_rows) {
  set_board(static_cast<int>(data_num));
  const std::size_t cols = board_cover.size() - 1;
  org_line_mc_arr.assign(cols + 1, nullptr);
  green_line_mc_arr.assign(cols + 1, nullptr);
  for (std::size_t k = 1; k <= cols; ++k) {
    const std::string code = k < codes.size() ? codes[k] : std::string{};
    data_board_arr[k]->set_text(code);
    if (code == name_column_code) {
      // Staff names narrow further than other cells: the longest a name can be stands whole.
      for (std::size_t r = 1; r < board_cell_arr.size(); ++r)
        if (k < board_cell_arr[r].size() && board_cell_arr[r][k])
          board_cell_arr[r][k]->set_shrink_to_width(narrowest_name_size);
      // The new lower limit can change the sizes in this column, so it is evened out a second
      // time.
      keep_board_column_size(k);
    }
    const double left = data_x[k - 1], right = data_x[k];
    auto& cover = board_cover[k];
    cover->set_name(code);
    cover->set_position(left, board_top);
    sp_a3->add_child(cover);
    if (sortable)
      cover->bind(platform::event_kind::tap, "get_sorting_num", root_handler(*this, &game_root::get_sorting_num));
    auto head_line = rt.make_clip("org_line_pic0", "org_line_mc" + std::to_string(k));
    head_line->set_position(right, board_top);
    sp_a3->add_child(head_line);
    org_line_mc_arr[k] = head_line;
    if (ten_rows) {
      // Ten pieces, one per row pitch of 33, stand in for the single long line. Just the first
      // piece is kept in green_line_mc_arr; the others are reachable through sp_a3 alone.
      for (std::size_t r = 1; r <= 10; ++r) {
        auto seg = rt.make_clip("green_line_33_pic0", "green_line_mc" + std::to_string(k));
        seg->set_position(right, row_y(r));
        sp_a3->add_child(seg);
        if (r == 1) green_line_mc_arr[k] = seg;
      }
    } else {
      auto body_line = rt.make_clip("green_line_pic0", "green_line_mc" + std::to_string(k));
      body_line->set_position(right, row_y(1));
      sp_a3->add_child(body_line);
      green_line_mc_arr[k] = body_line;
    }
  }
}

// Covers are laid on all rows, but those past filled get no handler, so an empty row does not
// answer a tap. A negative talent_x means no talent covers, and row_covers false leaves the rows
// bare.
void game_root::show_board_row_covers(int rows, int filled, const std::string& key,
                                      const std::function<void(const platform::event&)>& handler,
                                      double talent_x, bool row_covers) {
  const auto n = static_cast<std::size_t>(std::max(0, rows));
  wood_pan_cover_mc_arr.assign(n + 1, nullptr);
  talent_cover_arr.assign(n + 1, nullptr);
  // unbind_board needs the same key to release the rows, so it is remembered here.
  board_row_handler = key;
  for (std::size_t r = 1; r <= n; ++r) {
    const bool holds = static_cast<int>(r) <= filled;
    if (row_covers) {
      auto cover = rt.make_clip("wood_pan_cover_pic0", "emp[" + std::to_string(r) + "]");
      cover->set_position(0, row_y(r));
      sp_a3->add_child(cover);
      wood_pan_cover_mc_arr[r] = cover;
      if (holds && !key.empty() && handler) cover->bind(platform::event_kind::tap, key, handler);
    }
    if (holds && talent_x >= 0) {
      // get_talent_num reads the row from the fourth character of this name, which tells rows 1 to
      // 9 apart. The cover is added after the row cover and so lies on top of it.
      auto tal = rt.make_clip("cover_150_talent", "tal" + std::to_string(r));
      tal->set_position(talent_x, row_y(r));
      sp_a3->add_child(tal);
      tal->bind(platform::event_kind::tap, "get_talent_num", root_handler(*this, &game_root::get_talent_num));
      talent_cover_arr[r] = tal;
    }
  }
}

void game_root::unbind_board() {
  for (const auto& c : board_cover)
    if (c) c->unbind(platform::event_kind::tap, "get_sorting_num");
  for (const auto& c : wood_pan_cover_mc_arr)
    if (c && !board_row_handler.empty()) c->unbind(platform::event_kind::tap, board_row_handler);
  for (const auto& c : talent_cover_arr)
    if (c) c->unbind(platform::event_kind::tap, "get_talent_num");
  // With the key gone, a second call leaves the row covers alone.
  board_row_handler.clear();
}

// Handlers are released first, because unbind_board finds the covers through the arrays that are
// cleared at the end. The data behind the board (data_arr, data_x, board_no_arr) is kept, so the
// board can be drawn again from it.
void game_root::tear_down_board() {
  unbind_board();
  dis_page_change_act();
  dis_move_arrows();
  sp_a3->remove_all_children();
  sp_a4->remove_all_children();
  sp_a5->remove_all_children();
  board_cell_arr.clear();
  board_cover.clear();
  wood_pan_mc_arr.clear();
  wood_pan_cover_mc_arr.clear();
  talent_cover_arr.clear();
  org_line_mc_arr.clear();
  green_line_mc_arr.clear();
}
