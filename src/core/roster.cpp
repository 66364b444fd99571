#include "core/roster.hpp"

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string>

namespace {

// A whole number from lo to hi, as an index; -1 for anything else (NaN included).
long whole_in(double v, long lo, long hi) {
    if (!(v >= static_cast<double>(lo) && v <= static_cast<double>(hi)) || v != std::floor(v)) return -1;
    return static_cast<long>(v);
}

}  // namespace

void re_no(game_state& s) {
    if (s.employees.empty()) s.employees.emplace_back();  // the blank entry 0
    const std::size_t last = s.employees.size() - 1;

    s.no_zero_arr.assign(1, unset_entry);
    s.no_one_arr.assign(1, unset_entry);
    s.no_two_arr.assign(1, unset_entry);
    s.position_who_arr = {unset_entry, 1, 2, 3, 0, 0, 0, 0};

    for (std::size_t i = 1; i <= last; ++i) {
        varden_monster& m = s.employees[i];
        m.no = static_cast<int32_t>(i);
        const double no = static_cast<double>(i);
        if (m.who == 0) s.no_zero_arr.push_back(no);
        else if (m.who == 1) s.no_one_arr.push_back(no);
        else if (m.who == 2) s.no_two_arr.push_back(no);
        // A position whose holder has gone stays 0: only a record still in the
        // list can hold one.
        const long pos = whole_in(m.now_position, 4, 7);
        if (pos > 0) s.position_who_arr[static_cast<std::size_t>(pos)] = no;
    }
    s.no_zero_num = static_cast<double>(s.no_zero_arr.size() - 1);
    s.no_one_num = static_cast<double>(s.no_one_arr.size() - 1);
    s.no_two_num = static_cast<double>(s.no_two_arr.size() - 1);

    // The count follows the list itself. For a caller that set del_num to the
    // records it removed this is employees_num - del_num; a wrong del_num can
    // then never leave employees_num pointing past the last record.
    s.employees_num = static_cast<double>(last);
    s.no_num = s.employees_num;
}

void employees_po_count(game_state& s) {
    const long cities = whole_in(s.po_num, 0, 100000);
    s.po_man.assign(static_cast<std::size_t>(cities < 0 ? 0 : cities + 1), 0);
    // Never past the end of the list, whatever employees_num says.
    const long records = static_cast<long>(s.employees.size()) - 1;
    long last = s.employees_num >= 0 ? static_cast<long>(std::floor(std::fmin(s.employees_num, 1e9))) : 0;
    if (last > records) last = records;
    for (long i = 1; i <= last; ++i) {
        const long c = whole_in(s.employees[static_cast<std::size_t>(i)].po, 0, cities);
        if (c >= 0) s.po_man[static_cast<std::size_t>(c)] += 1;
    }
}

void battle_lv_count(game_state& s) {
    const long cities = whole_in(s.po_num, 0, 100000);
    for (long c = 1; c <= cities; ++c) {
        const auto i = static_cast<std::size_t>(c);
        if (list_at(s.po_stat, i) != 1) continue;
        const double lv = list_at(s.po_battle_lv, i);
        if (lv > s.battle_lv) s.battle_lv = lv;
    }
}

varden_monster player_staff_of_race(const game_state& s, double race) {
    varden_monster m;
    m.sortt = race;
    m.who = 1;
    m.po = 0;
    m.army_num_a = 0;
    m.army_num_b = 0;
    const long r = whole_in(race, 1, static_cast<long>(s.sortt_data.size()) - 1);
    if (r < 0 || s.sortt_data[static_cast<std::size_t>(r)].size() <= 16) return m;
    const auto& row = s.sortt_data[static_cast<std::size_t>(r)];
    m.find_rate = m.org_find_rate = row[11];
    m.hide_rate = m.org_hide_rate = row[12];
    m.kill_rate = m.org_kill_rate = row[13];
    m.anti_kill_rate = m.org_anti_kill_rate = row[14];
    m.injured_rate = m.org_injured_rate = row[15];
    m.anti_injured_rate = m.org_anti_injured_rate = row[16];
    return m;
}

void join_player_staff(game_state& s, varden_monster m) {
    s.employees_num += 1;
    s.no_num += 1;
    m.no = static_cast<int32_t>(s.no_num);
    const auto index = static_cast<std::size_t>(s.employees_num);
    if (s.employees.size() <= index) s.employees.resize(index + 1);
    s.employees[index] = m;
    // A newcomer without a talent marks no talent seen (record 0 stays blank).
    const long t = whole_in(m.talent_1, 1, static_cast<long>(s.talent_list.size()) - 1);
    if (t >= 1) s.talent_list[static_cast<std::size_t>(t)].yn = 1;
    s.no_one_num += 1;
    list_put(s.no_one_arr, static_cast<std::size_t>(s.no_one_num), m.no);
    const long city = whole_in(m.po, 0, 1000);
    if (city >= 0) {
        if (s.po_man.size() <= static_cast<std::size_t>(city)) s.po_man.resize(static_cast<std::size_t>(city) + 1, 0);
        s.po_man[static_cast<std::size_t>(city)] += 1;
    }
}

namespace {

const std::string position_star = "\u2605";

// The six abilities, base and current, change by n (not below 0 when `floor`).
void change_abilities(varden_monster& m, double n, bool floor) {
    for (double* v : {&m.org_abi_1, &m.org_abi_2, &m.org_abi_3, &m.abi_1, &m.abi_2, &m.abi_3}) {
        *v += n;
        if (floor && *v < 0) *v = 0;
    }
}

// The five chances by 5 n and anti-kill by 100 n, base and current alike.
void change_chances(varden_monster& m, double n) {
    for (double* v : {&m.org_find_rate, &m.find_rate, &m.org_hide_rate, &m.hide_rate, &m.org_kill_rate, &m.kill_rate,
                      &m.org_injured_rate, &m.injured_rate, &m.org_anti_injured_rate, &m.anti_injured_rate})
        *v += 5 * n;
    m.org_anti_kill_rate += 100 * n;
    m.anti_kill_rate += 100 * n;
}

}  // namespace

void take_position(varden_monster& m, double post) {
    change_abilities(m, 20, false);
    change_chances(m, 1);
    m.now_position = post;
    m.namee = position_star + m.namee;
}

void leave_position(varden_monster& m) {
    change_abilities(m, -40, true);
    change_chances(m, -1);
    m.now_position = 0;
    if (m.namee.compare(0, position_star.size(), position_star) == 0) m.namee.erase(0, position_star.size());
}
