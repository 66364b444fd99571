// Disasters, the first step of the week's end: one week in ten a disaster
// strikes ten neighbouring cities; each of the player's cities there may be
// hit and lose mining, business, disaster prevention and wall.
#include <cmath>

#include "core/game_root.hpp"
#include "core/talent_codes.hpp"
#include "core/value_pair.hpp"
#include "economy/week_end.hpp"

namespace week_end {

namespace {

// The span of a disaster: the ten cities from four below the centre to five
// above it, the castle and numbers past the last city left out.
constexpr int span_below = 4, span_above = 5;

// Applies the damage of a hit at the base percentage (before the talent) to
// one city.
void damage_city(game_state& s, std::size_t c, double reduction) {
    const double d = pair_value(s.po_d_p_a[c], s.po_d_p_b[c]);
    const std::optional<double> base = disaster_damage_percent(d);
    if (!base) {
        pair_cost(s.po_d_p_b[c], 1);
        return;
    }
    const double p = std::fmax(0, *base - reduction);
    // Multiplied first: 100 at 55 percent loses 55 exactly.
    auto lose = [&](const std::vector<double>& a, std::vector<double>& b) {
        pair_cost(b[c], std::ceil(pair_value(a[c], b[c]) * p / 100));
    };
    lose(s.po_mini_a, s.po_mini_b);
    lose(s.po_busi_a, s.po_busi_b);
    lose(s.po_d_p_a, s.po_d_p_b);
    lose(s.po_wall_a, s.po_wall_b);
}

}  // namespace

std::optional<double> disaster_damage_percent(double d) {
    struct band {
        double up_to, percent;
    };
    static constexpr band bands[] = {{10, 100}, {20, 85}, {30, 75}, {40, 65}, {50, 55},
                                     {60, 45},  {70, 35}, {80, 25}, {90, 15}, {99, 10}};
    for (const band& b : bands) {
        if (d <= b.up_to) return b.percent;
    }
    return std::nullopt;
}

std::size_t disasters_strike(game_state& s, platform::random_source& random) {
    s.game_array1.assign(1, unset_entry);
    if (random.roll100() > disaster_chance) return 0;
    const int centre = random.roll100();
    const int last = static_cast<int>(std::fmin(s.po_num, static_cast<double>(s.po_stat.size()) - 1));
    for (int c = std::max(1, centre - span_below); c <= std::min(last, centre + span_above); ++c) {
        const auto i = static_cast<std::size_t>(c);
        if (s.po_stat[i] != 1) continue;
        const std::vector<double> talents = player_talents_in(s, i);
        const double escape = largest_magnitude(s.talent_list, talents, talent_rules::disaster_escape);
        const double reduction = largest_magnitude(s.talent_list, talents, talent_rules::disaster_damage);
        if (random.roll100() > 100 - escape) continue;
        s.game_array1.emplace_back(static_cast<double>(c));
        damage_city(s, i, reduction);
    }
    return s.game_array1.size() - 1;
}

}  // namespace week_end

void game_root::phase_six_1() {
  phase_num_2 = 610;  // never saved: the step either hands on or saves 620
  sp_a3->set_position(0, 0);
  if (week_end::disasters_strike(*this, random) == 0) {
    phase_num_2 = 620;
    phase_six_2();
    return;
  }
  play_effect(surprise_sound);
  week_end_city_rows(text_disaster_app);
  report_show(report_kind::disasters, "disaster_check_ok", [this] { disaster_check_ok(); });
}

void game_root::disaster_check_ok() {
  report_close(report_kind::disasters);
  phase_six_2();
}
