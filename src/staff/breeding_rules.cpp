// The breeding candidates as rules of the two parents: see breeding_rules.hpp.
#include "staff/breeding_rules.hpp"

#include <algorithm>
#include <cmath>

#include "core/talent_codes.hpp"
#include "staff/talent_draw.hpp"

namespace {

// Written as a negated range test, so a NaN race is refused along with 0, negatives and anything
// past the table. The 0 given then, or for a row shorter than seven values, matches no step of the
// rank loop and costs nothing.
double race_rank(const game_state& s, double race) {
    if (!(race >= 1 && race < static_cast<double>(s.sortt_data.size()))) return 0;
    const auto& row = s.sortt_data[static_cast<std::size_t>(race)];
    return row.size() > 6 ? row[6] : 0;
}

// The magnitude of a parent's talent when it follows the rule, else 0.
double magnitude_if(const game_state& s, const varden_monster& m, const talent_rule& rule) {
    const varden_talent& t = talent_of(s.talent_list, m.talent_1);
    return talent_matches(t, rule) ? t.sortt_6 : 0;
}

}  // namespace

std::array<double, 3> breeding_rates(const game_state& s, const varden_monster& p1, const varden_monster& p2) {
    std::array<double, 3> rate{100, 100, 100};
    auto lower = [&](double a, double b, double c) {
        rate[0] -= a;
        rate[1] -= b;
        rate[2] -= c;
    };
    if (p1.sortt == p2.sortt) lower(10, 10, 10);
    else lower(20, 20, 10);
    const double rank1 = race_rank(s, p1.sortt), rank2 = race_rank(s, p2.sortt);
    // Each race rank of the pair counts once.
    for (double rank = 5; rank >= 2; --rank) {
        // A pair of two rank 5 races loses the 80 once, but ranks 5 and 4 both count. With
        // different races that makes 100 - 20 - 80 - 40 = -40 for candidate 1 and 100 - 10 - 70 -
        // 30 = -10 for candidate 3.
        if (rank1 != rank && rank2 != rank) continue;
        if (rank == 5) lower(80, 80, 70);
        else if (rank == 4) lower(40, 40, 30);
        else if (rank == 3) lower(20, 20, 10);
        else lower(5, 5, 5);
    }
    rate[0] -= 10 * talent_of(s.talent_list, p1.talent_1).rank;
    rate[1] -= 10 * talent_of(s.talent_list, p2.talent_1).rank;
    // The floors must come before the talent bonus: a rate of -40 becomes 3, and a bonus of 10
    // then makes it 13. A rate of 1 or 2 is above 0 and stays as it is.
    if (rate[0] <= 0) rate[0] = 3;
    if (rate[1] <= 0) rate[1] = 3;
    if (rate[2] <= 0) rate[2] = 5;
    for (const varden_monster* p : {&p1, &p2}) {
        const double bonus = magnitude_if(s, *p, talent_rules::breeding_success);
        for (double& r : rate) r += bonus;
    }
    return rate;
}

double breeding_mutation_rate(const game_state& s, const varden_monster& p1, const varden_monster& p2) {
    return 10 + magnitude_if(s, p1, talent_rules::mutation) + magnitude_if(s, p2, talent_rules::mutation);
}

std::array<breeding_candidate, 3> breeding_candidates(const game_state& s, const static_tables_state& t,
                                                      platform::random_source& random, const varden_monster& p1,
                                                      const varden_monster& p2, double recipe_race) {
    std::array<breeding_candidate, 3> c;
    // Draws 1 to 18: each candidate's three abilities, a sign and a size each.
    const std::array<double, 3> mean{(p1.abi_1 + p2.abi_1) / 2, (p1.abi_2 + p2.abi_2) / 2, (p1.abi_3 + p2.abi_3) / 2};
    for (auto& k : c) {
        for (std::size_t a = 0; a < 3; ++a) {
            // Sign and size are drawn in separate statements because C++ does not fix the order of
            // two calls inside one expression, and a swapped order would change the results.
            const int sign = random.whole(2);
            const int size = random.whole(3);
            // A mean of 40.5 with size 2 gives 43 on plus and 39 on minus, since both round up.
            const double v = std::ceil(mean[a] + (sign == 1 ? size : -size));
            k.abi[a] = std::clamp(v, 0.0, 100.0);
        }
        k.salary = std::ceil((k.abi[0] + k.abi[1] + k.abi[2]) / 3);
    }
    const auto rate = breeding_rates(s, p1, p2);
    for (std::size_t i = 0; i < 3; ++i) c[i].rate = rate[i];
    c[0].race = p1.sortt;
    c[0].talent = p1.talent_1;
    c[1].race = p2.sortt;
    c[1].talent = p2.talent_1;
    // Draw 19: candidate 3's race; then its talent's draws.
    const double m = breeding_mutation_rate(s, p1, p2);
    const int roll = random.roll100();
    // With m at 10, rolls to 40 take P1's race, 41 to 70 P2's, and the rest the recipe's. Once m
    // reaches 40, P2's share is empty and the recipe's starts at 41.
    c[2].race = roll <= 40 ? p1.sortt : roll <= 80 - m ? p2.sortt : recipe_race;
    c[2].talent = giving_talent(s, t, random, c[2].race);
    return c;
}
