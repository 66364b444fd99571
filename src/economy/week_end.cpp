// What the four rules of the week's end share: cities and staff read safely
// from the state, and the talents of the player's staff in a city.
#include <cmath>

#include "economy/week_end.hpp"

namespace week_end {

std::optional<std::size_t> city_index(const game_state& s, double city) {
    if (!(city >= 0 && city <= s.po_num) || city != std::floor(city)) return std::nullopt;
    return static_cast<std::size_t>(city);
}

varden_monster* staff_record(game_state& s, double no) {
    if (!(no >= 1 && no <= s.employees_num) || no != std::floor(no)) return nullptr;
    const auto i = static_cast<std::size_t>(no);
    return i < s.employees.size() ? &s.employees[i] : nullptr;
}

std::size_t record_count(const game_state& s) {
    const double last = std::fmin(s.employees_num, static_cast<double>(s.employees.size()) - 1);
    return last >= 1 ? static_cast<std::size_t>(last) : 0;
}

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
        if (m->po == static_cast<double>(city)) talents.push_back(m->talent_1);
    }
    return talents;
}

}  // namespace week_end
