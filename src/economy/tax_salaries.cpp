// Tax and salaries, the last step of the week's end: the player's cities pay
// their tax, the staff are paid from the end of the list as far as the DC
// reaches, and those who cannot be paid leave.
#include <cmath>

#include "core/game_root.hpp"
#include "core/roster.hpp"
#include "core/talent_codes.hpp"
#include "core/value_pair.hpp"
#include "economy/week_end.hpp"

namespace week_end {

namespace {

double dc(const game_state& s) { return pair_value(s.devilcoin_num_a, s.devilcoin_num_b); }

}  // namespace

double city_tax(game_state& s, std::size_t city) {
    const double business = pair_value(s.po_busi_a[city], s.po_busi_b[city]);
    const double bonus = largest_magnitude(s.talent_list, player_talents_in(s, city), talent_rules::tax);
    return std::ceil(business * s.tax_multi * (100 + bonus) / 100);
}

std::size_t tax_and_salaries_settle(game_state& s) {
    s.po_tax_total = 0;
    s.monster_salary_total = 0;
    s.report_city_num = 0;
    s.game_array1.assign(1, unset_entry);

    const std::size_t last = static_cast<std::size_t>(std::fmin(s.po_num, static_cast<double>(s.po_stat.size()) - 1));
    for (std::size_t c = 0; c <= last; ++c) {
        if (s.po_stat[c] != 1) continue;
        s.po_tax_total = std::fmin(dc_max, s.po_tax_total + city_tax(s, c));
    }

    const std::size_t records = record_count(s);
    for (std::size_t i = 1; i <= records; ++i) {
        if (s.employees[i].who == 1) s.monster_salary_total += s.employees[i].salary;
    }

    // DC carried past the cap by anything (the exchange, the defence bonus) is cut back here.
    pair_gain(s.devilcoin_num_b, s.po_tax_total);
    pair_cap(s.devilcoin_num_a, s.devilcoin_num_b, dc_max);

    // From the list's last entry to its first: one who cannot be paid does
    // not stop the others further up.
    std::vector<varden_monster*> staff = player_staff(s);
    for (auto it = staff.rbegin(); it != staff.rend(); ++it) {
        varden_monster& m = **it;
        if (m.salary > 0 && dc(s) < m.salary) {
            m.who = 0;
            s.game_array1.emplace_back(m.namee);
            s.report_city_num += 1;
        } else {
            pair_cost(s.devilcoin_num_b, m.salary);
        }
    }

    // Every record marked to leave goes, from the highest index down.
    s.del_num = 0;
    for (std::size_t i = records; i >= 1; --i) {
        if (s.employees[i].who != 0) continue;
        s.employees.erase(s.employees.begin() + static_cast<std::ptrdiff_t>(i));
        s.del_num += 1;
    }
    re_no(s);
    employees_po_count(s);
    return static_cast<std::size_t>(s.report_city_num);
}

void breeding_locks_count_down(game_state& s) {
    const std::size_t records = record_count(s);
    for (std::size_t i = 1; i <= records; ++i) {
        varden_monster& m = s.employees[i];
        if (!(m.dna_times >= 1)) continue;
        m.dna_times -= 1;
        if (m.dna_times == 0) m.dna_control = 0;
    }
}

}  // namespace week_end

void game_root::phase_six_4() {
  phase_num_2 = 640;
  sp_a3->set_position(0, 0);
  const std::size_t leavers = week_end::tax_and_salaries_settle(*this);
  // The week's breeding locks count down here, before the save of the next
  // week's phase: a game closed while this report is up has counted them once.
  week_end::breeding_locks_count_down(*this);

  const auto centre = platform::align::center;
  week_end_report_row(0, true, text_tax, centre);
  week_end_report_row(1, false, report_number(po_tax_total), centre);
  week_end_report_row(2, true, text_salary, centre);
  week_end_report_row(3, false, report_number(monster_salary_total), centre);
  if (leavers > 0) {
    week_end_report_row(4, true, text_salary_is_not_enough, centre);
    for (std::size_t i = 1; i <= leavers; ++i) {
      const std::string* name = std::get_if<std::string>(&game_array1[i]);
      week_end_report_row(static_cast<int>(4 + i), false, (name ? *name : "") + "  " + text_leave,
                          platform::align::left);
    }
  }
  report_show(report_kind::tax, "tax_salary_check_ok", [this] { tax_salary_check_ok(); });
}

void game_root::tax_salary_check_ok() {
  report_close(report_kind::tax);
  phase_num = 1;
  phase_num_2 = 100;
  sp_a3->set_position(0, 0);
  phase_ready_1();
}
