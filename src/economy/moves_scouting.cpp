// Moves and scouting, the third step of the week's end: the move and scout
// orders given in phase four are carried out, in the order of the player's
// list, after the battles, disasters and riots of the week.
#include <cmath>

#include "core/game_root.hpp"
#include "core/roster.hpp"
#include "core/talent_codes.hpp"
#include "economy/week_end.hpp"

namespace week_end {

namespace {

constexpr double order_move = 1, order_scout = 2;
constexpr double intelligence_weeks = 3;

void add_row(game_state& s, double kind, double city, double scout, double move, double no) {
    s.game_array1.emplace_back(kind);
    s.m_s_city.push_back(city);
    s.m_s_scout.push_back(scout);
    s.game_array4.emplace_back(move);
    s.m_s_staff_no.push_back(no);
    s.m_s_report_city_num += 1;
}

move_outcome move(game_state& s, varden_monster& m, std::size_t t) {
    if (s.po_stat[t] != 1) return move_not_own_city;
    if (t != 0 && list_at(s.po_man, t) >= s.max_city_man) return move_city_full;
    // Later movers meet the new counts.
    list_put(s.po_man, t, list_at(s.po_man, t) + 1);
    if (const auto from = city_index(s, m.po)) list_put(s.po_man, *from, list_at(s.po_man, *from) - 1);
    m.po = static_cast<double>(t);
    m.action = 0;
    return move_done;
}

scout_outcome scout(game_state& s, platform::random_source& random, const varden_monster& m, std::size_t t,
                    const std::function<void(double)>& garrison) {
    const varden_talent& own = talent_of(s.talent_list, m.talent_1);
    const double bonus = talent_matches(own, talent_rules::scouting) ? own.sortt_6 : 0;
    const int roll = random.roll100();  // drawn for every scout, whatever the city has become
    if (s.po_stat[t] == 1) return scout_city_own;
    if (roll > scout_base_chance + bonus) return scout_failed;
    list_put(s.po_scout, t, intelligence_weeks);
    if (list_at(s.po_man, t) == 0) {
        garrison(static_cast<double>(t));
        employees_po_count(s);
    }
    return scout_succeeded;
}

}  // namespace

std::size_t moves_and_scouts_carry_out(game_state& s, platform::random_source& random,
                                       const std::function<void(double)>& garrison) {
    for (scratch_list* list : {&s.game_array1, &s.game_array4}) {
        list->assign(1, unset_entry);
    }
    s.m_s_staff_no.assign(1, unset_entry);
    s.m_s_city.assign(1, unset_entry);
    s.m_s_scout.assign(1, unset_entry);
    s.m_s_report_city_num = 0;
    // The list as it stands now, taken by staff number: a garrison created on
    // the way adds records (which may move the others in memory) and joins
    // the enemy's list, never this one.
    std::vector<double> numbers;
    for (const varden_monster* m : player_staff(s)) numbers.push_back(static_cast<double>(m - s.employees.data()));
    for (double no : numbers) {
        varden_monster* m = staff_record(s, no);
        if (m == nullptr) continue;
        const double order = m->battle_action;
        if (order != order_move && order != order_scout) continue;
        const std::optional<std::size_t> t = city_index(s, m->targett);
        if (!t) continue;  // an order without a city to go to
        const double city = static_cast<double>(*t);
        if (order == order_move) add_row(s, order, city, 0, move(s, *m, *t), no);
        else add_row(s, order, city, scout(s, random, *m, *t, garrison), 0, no);
    }
    return static_cast<std::size_t>(s.m_s_report_city_num);
}

}  // namespace week_end

std::string game_root::move_and_scout_row_text(std::size_t row) {
  const double no = list_at(m_s_staff_no, row);
  const varden_monster* m = week_end::staff_record(*this, no);
  const std::string name = m ? m->namee : "";
  const std::string place = row < m_s_city.size() ? city_name(m_s_city[row]) : "";
  const double* kind = std::get_if<double>(&game_array1[row]);
  const double* scouted = row < m_s_scout.size() ? &m_s_scout[row] : nullptr;
  const double* moved = std::get_if<double>(&game_array4[row]);
  if (kind && *kind == 1 && moved) {
    if (*moved == static_cast<double>(week_end::move_done)) return name + " \u2192 " + place;
    if (*moved == static_cast<double>(week_end::move_city_full)) return name + " \u2192 " + place + "  " + text_too_many_staff;
    return name + " \u2192 " + place + "  " + text_not_devil_po;
  }
  if (scouted && *scouted == static_cast<double>(week_end::scout_succeeded))
    return name + "  " + place + "  " + text_scout + "  " + text_succeed;
  if (scouted && *scouted == static_cast<double>(week_end::scout_failed)) return name + "  " + place + "  " + text_scout + "  " + text_fail;
  return name + "  " + place + "  " + text_devil_po;
}

void game_root::phase_six_3() {
  phase_num_2 = 630;
  sp_a3->set_position(0, 0);
  const std::size_t rows =
      week_end::moves_and_scouts_carry_out(*this, random, [this](double city) { enemy_employees_set(city); });
  if (rows == 0) {
    phase_six_4();
    return;
  }
  week_end_report_row(0, true, text_move_and_scout, platform::align::center);
  for (std::size_t i = 1; i <= rows; ++i) {
    week_end_report_row(static_cast<int>(i), false, move_and_scout_row_text(i), platform::align::left);
  }
  report_show(report_kind::moves, "move_and_scout_check_ok", [this] { move_and_scout_check_ok(); });
}

void game_root::move_and_scout_check_ok() {
  report_close(report_kind::moves);
  phase_six_4();
}
