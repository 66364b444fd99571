/*
 * Turns talent numbers into records and answers rule questions about them. Numbers arrive as
 * doubles, and talent_of maps one that names no record to a shared blank record, so callers need
 * no null check. The two magnitude functions send each held number through talent_of and
 * talent_matches, then fold sortt_6 of the matches into one figure. Nothing here changes the
 * talent list.
 */
#include "core/talent_codes.hpp"

#include <algorithm>
#include <cmath>

const varden_talent& blank_talent() {
    static const varden_talent blank{};
    return blank;
}

// The reference points into talent_list itself, so it must not be kept across a change that
// reallocates the list.
const varden_talent& talent_of(const std::vector<varden_talent>& talent_list, double talent_no) {
    // NaN fails both comparisons and falls through to the blank record.
    if (!(talent_no >= 0 && talent_no <= talent_numbers::last)) return blank_talent();
    // A fraction is refused, not truncated: 2.5 gives the blank record, not talent 2.
    if (talent_no != std::floor(talent_no)) return blank_talent();
    const auto index = static_cast<std::size_t>(talent_no);
    if (index >= talent_list.size()) return blank_talent();
    return talent_list[index];
}

// Category and effect must both be equal; variant any in the rule waives only the sortt_2 test.
bool talent_matches(const varden_talent& talent, const talent_rule& rule) {
    if (rule.category == talent_category::none) return false;
    if (talent.sortt_1 != rule.category || talent.sortt_3 != rule.effect) return false;
    return rule.variant == talent_variant::any || talent.sortt_2 == rule.variant;
}

bool is_per_round_talent(const varden_talent& talent) {
    if (talent.sortt_1 == talent_category::personal) {
        const double e = talent.sortt_3;
        return e == personal_effect::command || (e >= personal_effect::attack && e <= personal_effect::anti_injure) ||
               e == personal_effect::troop_recovery;
    }
    return talent.sortt_1 == talent_category::army && talent.sortt_3 == army_effect::morale;
}

bool acts_once_per_battle(const varden_talent& talent) {
    return is_per_round_talent(talent) && !talent_matches(talent, talent_rules::own_morale);
}

bool talent_open_to_enemy_draw(const varden_talent& talent) {
    const double c = talent.sortt_1;
    const double e = talent.sortt_3;
    if (c == talent_category::personal) return e != personal_effect::ambush_timing;
    if (c == talent_category::army) return e != army_effect::battle_length && e != army_effect::ambush_bonus;
    return false;  // special orders, passive talents and the blank record
}

// The bound is inclusive: a roll equal to chance succeeds.
bool talent_chance_roll(platform::random_source& random, double chance) {
    return random.roll100() <= chance;
}

namespace {

template <class Combine>
double combine_magnitudes(const std::vector<varden_talent>& talent_list, std::span<const double> holder_talents,
                          const talent_rule& rule, Combine combine) {
    double result = 0;
    bool any = false;
    for (double no : holder_talents) {
        const varden_talent& t = talent_of(talent_list, no);
        if (!talent_matches(t, rule)) continue;
        // The first match replaces the starting 0, so the largest of -5 and -3 is -3, not 0. A
        // number held twice is combined twice, and no match leaves 0.
        result = any ? combine(result, t.sortt_6) : t.sortt_6;
        any = true;
    }
    return result;
}

}  // namespace

double largest_magnitude(const std::vector<varden_talent>& talent_list, std::span<const double> holder_talents,
                         const talent_rule& rule) {
    return combine_magnitudes(talent_list, holder_talents, rule, [](double a, double b) { return std::max(a, b); });
}

double summed_magnitude(const std::vector<varden_talent>& talent_list, std::span<const double> holder_talents,
                        const talent_rule& rule) {
    return combine_magnitudes(talent_list, holder_talents, rule, [](double a, double b) { return a + b; });
}

double raised_by_percent(double value, double m) { return value * (100 + m) / 100; }

// There is no clamp: 50 lowered by 120 gives 50 * -20 / 100 = -10.
double lowered_by_percent(double value, double m) { return value * (100 - m) / 100; }
