// The talent draw by race: the race's rank sets the odds of its talent tiers,
// then one talent of the tier drawn is picked with equal chances. An empty
// tier falls back to the nearest other tier of the rank (the lower one first
// where two are equally near), then to the remaining one.
#include "staff/talent_draw.hpp"

#include <array>
#include <cmath>

namespace {

// The tier drawn by rank (2 to 5) and roll, then its two fallbacks (0: none).
std::array<int, 3> tiers_for(int rank, int roll) {
    const int band = roll <= 70 ? 0 : roll <= 80 ? 1 : roll <= 90 ? 2 : 3;
    switch (rank) {
        case 2: return band <= 1 ? std::array<int, 3>{1, 2, 0} : std::array<int, 3>{2, 1, 0};
        case 3: {
            static constexpr std::array<std::array<int, 3>, 4> t{{{1, 2, 3}, {2, 1, 3}, {2, 1, 3}, {3, 2, 1}}};
            return t[band];
        }
        case 4: {
            static constexpr std::array<std::array<int, 3>, 4> t{{{2, 3, 4}, {3, 2, 4}, {3, 2, 4}, {4, 3, 2}}};
            return t[band];
        }
        case 5: {
            static constexpr std::array<std::array<int, 3>, 4> t{{{3, 4, 5}, {4, 3, 5}, {4, 3, 5}, {5, 4, 3}}};
            return t[band];
        }
        default: return {0, 0, 0};
    }
}

}  // namespace

double giving_talent(const game_state& s, const static_tables_state& t, platform::random_source& random, double race) {
    if (!(race >= 1 && race <= 41) || race != std::floor(race)) return 0;
    const auto r = static_cast<std::size_t>(race);
    if (r >= s.sortt_data.size() || s.sortt_data[r].size() <= 6) return 0;
    const double rank = s.sortt_data[r][6];
    // Draw 1: the tier's roll.
    const int roll = random.roll100();
    for (int tier : tiers_for(static_cast<int>(rank), roll)) {
        const std::vector<double>& list = race_tier(t, tier, static_cast<int>(r));
        if (list.empty()) continue;
        // Draw 2: the index within the tier, equal chances.
        const int index = random.whole(static_cast<int>(list.size())) - 1;
        return list[static_cast<std::size_t>(index)];
    }
    return 0;
}
