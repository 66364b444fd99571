// Riots, the second step of the week's end: each of the player's cities
// below full domination may riot, the likelier and the heavier the lower its
// domination, and lose domination, mining, business and its staff's troops.
#include <cmath>

#include "core/game_root.hpp"
#include "core/talent_codes.hpp"
#include "core/value_pair.hpp"
#include "economy/week_end.hpp"

namespace week_end {

namespace {

// A value below 0 becomes 0 (both halves 1, as a city value is set).
void not_below_zero(std::vector<double>& a, std::vector<double>& b, std::size_t c) {
    if (pair_value(a[c], b[c]) < 0) pair_set(a[c], b[c], 0, 1);
}

// Takes the loss from the city, then from the troops standing in it. The loss is a percentage of
// what is there, rounded up: domination 42 at loss 55 gives 23.1, so 24 is taken and 18 stays.
void riot_in(game_state& s, std::size_t c, double loss, double protection) {
    // The first half of a pair is only read to work out the value; the cost is booked on the
    // second half.
    auto lose = [&](const std::vector<double>& a, std::vector<double>& b) {
        pair_cost(b[c], std::ceil(pair_value(a[c], b[c]) * loss / 100));
    };
    lose(s.po_domi_a, s.po_domi_b);
    lose(s.po_mini_a, s.po_mini_b);
    lose(s.po_busi_a, s.po_busi_b);
    // Protection is subtracted in percentage points and helps the troops only. Loss 55 with
    // protection 20 takes 35 percent, so 90 troops lose 32; protection above the loss takes
    // nothing.
    const double troop_loss = std::fmax(0, loss - protection);
    for (varden_monster* m : player_staff(s)) {
        if (m->po != static_cast<double>(c)) continue;
        pair_cost(m->army_num_b, std::ceil(pair_value(m->army_num_a, m->army_num_b) * troop_loss / 100));
    }
    // This floor runs over the player's whole staff list, not just the staff in this city.
    for (varden_monster* m : player_staff(s)) {
        if (pair_value(m->army_num_a, m->army_num_b) < 0) pair_set(m->army_num_a, m->army_num_b, 0, 100);
    }
}

}  // namespace

std::optional<riot_band> riot_band_of(double m) {
    struct band {
        double up_to;
        riot_band rates;
    };
    // Upper limits are inclusive and the first match wins, so the bands must stay in ascending
    // order: 10 gets threshold 19, while 10.5 falls into the next band with 17.
    static constexpr band bands[] = {{10, {19, 100}}, {20, {17, 85}}, {30, {15, 75}}, {40, {13, 65}},
                                     {50, {11, 55}},  {60, {9, 45}},  {70, {7, 35}},  {80, {5, 25}},
                                     {90, {3, 15}},   {99, {1, 10}}};
    if (!(m < 100)) return std::nullopt;  // full domination (and no number) is never at risk
    for (const band& b : bands) {
        if (m <= b.up_to) return b.rates;
    }
    return riot_band{1, 10};  // between 99 and 100
}

std::size_t riots_break_out(game_state& s, platform::random_source& random) {
    // Entry 0 is a placeholder, so entry i matches report row i and the count returned is the size
    // less one.
    s.game_array1.assign(1, unset_entry);
    s.riot_report_city_num = 0;
    // The limit is a signed int because an empty city table gives -1, which must end the loop
    // before it starts.
    const int last = static_cast<int>(std::fmin(s.po_num, static_cast<double>(s.po_stat.size()) - 1));
    for (int c = 1; c <= last; ++c) {
        const auto i = static_cast<std::size_t>(c);
        if (s.po_stat[i] != 1) continue;
        const std::optional<riot_band> band = riot_band_of(pair_value(s.po_domi_a[i], s.po_domi_b[i]));
        if (!band) continue;
        const std::vector<double> talents = player_talents_in(s, i);
        const double calm = largest_magnitude(s.talent_list, talents, talent_rules::riot_chance);
        const double protection = largest_magnitude(s.talent_list, talents, talent_rules::riot_loss);
        // The talent raises the roll, and a high roll keeps the city quiet. At threshold 11 a roll
        // of 8 riots, but with 5 added it becomes 13 and does not. Cities skipped above use up no
        // roll.
        const double roll = std::fmin(100, random.roll100() + calm);
        if (roll <= band->threshold) {
            s.game_array1.emplace_back(static_cast<double>(c));
            s.riot_report_city_num += 1;
            riot_in(s, i, band->loss, protection);
        }
        // These floors apply to a city at risk even when it did not riot, and they include two
        // values that riot_in leaves alone.
        not_below_zero(s.po_domi_a, s.po_domi_b, i);
        not_below_zero(s.po_mini_a, s.po_mini_b, i);
        not_below_zero(s.po_d_p_a, s.po_d_p_b, i);
        not_below_zero(s.po_busi_a, s.po_busi_b, i);
        not_below_zero(s.po_wall_a, s.po_wall_b, i);
    }
    return s.game_array1.size() - 1;
}

}  // namespace week_end

void game_root::phase_six_2() {
  phase_num_2 = 620;
  sp_a3->set_position(0, 0);
  // Without a riot the next step starts at once, with no report and no save here.
  if (week_end::riots_break_out(*this, random) == 0) {
    phase_six_3();
    return;
  }
  play_effect(surprise_sound);
  week_end_city_rows(text_riots_app);
  report_show(report_kind::riots, "riots_check_ok", [this] { riots_check_ok(); });
}

void game_root::riots_check_ok() {
  // Close first: the next step may draw its own report on the same layers, and closing afterwards
  // would wipe it.
  report_close(report_kind::riots);
  phase_six_3();
}
