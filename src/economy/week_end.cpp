// What the four rules of the week's end share: cities and staff read safely
// from the state, and the talents of the player's staff in a city.
#include <cmath>

#include "core/game_root.hpp"
#include "economy/week_end.hpp"

namespace week_end {

std::optional<std::size_t> city_index(const game_state& s, double city) {
    // The comparison is written so that NaN fails it, and it comes before the cast, which is
    // undefined for NaN or negative numbers. Only po_num is checked, so a caller indexing a list
    // must still compare its length, as city_name does.
    if (!(city >= 0 && city <= s.po_num) || city != std::floor(city)) return std::nullopt;
    return static_cast<std::size_t>(city);
}

// The pointer leads into the employees vector, so it must not be used after records are added or
// erased.
varden_monster* staff_record(game_state& s, double no) {
    if (!(no >= 1 && no <= s.employees_num) || no != std::floor(no)) return nullptr;
    const auto i = static_cast<std::size_t>(no);
    return i < s.employees.size() ? &s.employees[i] : nullptr;
}

std::size_t record_count(const game_state& s) {
    // Entry 0 is not counted: an empty list gives -1 here and a count of 0.
    const double last = std::fmin(s.employees_num, static_cast<double>(s.employees.size()) - 1);
    return last >= 1 ? static_cast<std::size_t>(last) : 0;
}

// Numbers that name no record are dropped, but a number listed twice yields its record twice.
std::vector<varden_monster*> player_staff(game_state& s) {
    std::vector<varden_monster*> staff;
    const double n = std::fmin(s.no_one_num, static_cast<double>(s.no_one_arr.size()) - 1);
    for (std::size_t i = 1; static_cast<double>(i) <= n; ++i) {
        if (varden_monster* m = staff_record(s, s.no_one_arr[i])) staff.push_back(m);
    }
    return staff;
}

std::vector<double> player_talents_in(game_state& s, std::size_t city) {
    std::vector<double> talents;
    for (const varden_monster* m : player_staff(s)) {
        // Only talent_1 is collected; a city with none of the player's staff gives an empty list.
        if (m->po == static_cast<double>(city)) talents.push_back(m->talent_1);
    }
    return talents;
}

}  // namespace week_end

void game_root::week_end_report_row(int k, bool heading, const std::string& text, platform::align alignment) {
  const double y = report_row_y(k);
  report_strip(heading, y);
  report_cell(text, 0, y, report_width, report_row_height, alignment);
}

std::string game_root::city_name(double city) {
  const auto c = week_end::city_index(*this, city);
  // The tests run from left to right, so po_name is not read through when null, and an unknown
  // city gives an empty name.
  return c && po_name && *c < po_name->size() ? (*po_name)[*c]->text() : "";
}

void game_root::week_end_city_rows(const std::string& heading) {
  week_end_report_row(0, true, heading, platform::align::center);
  // Starts at 1 because row 0 is the heading. An entry that holds no number still gets its row,
  // left blank.
  for (std::size_t i = 1; i < game_array1.size(); ++i) {
    const double* city = std::get_if<double>(&game_array1[i]);
    week_end_report_row(static_cast<int>(i), false, city ? city_name(*city) : "", platform::align::left);
  }
}
