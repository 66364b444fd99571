// The enemy forces: every enemy staff record is made here, when a battle or a
// successful scouting first needs the enemy in a city. Three kinds of force:
// the scripted assault's ten named humans at one of the eight assault
// cities, the generic force of a battle scaled by the battle level, and the
// garrison of a scouted city scaled by the city's own level. Shows nothing,
// recounts nothing and saves nothing.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/game_root.hpp"
#include "core/talent_codes.hpp"
#include "orders/assault_cities.hpp"

namespace {

// A draw 1 to n: a fraction times n, rounded up.
double draw(platform::random_source& random, double n) {
    const double r = std::ceil(random.fraction() * n);
    return r < 1 ? 1 : (r > n ? n : r);
}

// The spread of one ability of a generic or garrison member, by its draw 1 to 100.
double member_spread(double roll) {
    return roll <= 70 ? 5 : roll <= 80 ? 10 : roll <= 90 ? 15 : roll <= 97 ? 20 : 30;
}

// The spread of all three abilities of an assault member, by its draw 1 to 100.
double assault_spread(double roll) { return roll <= 3 ? 20 : roll <= 10 ? 10 : roll <= 60 ? 6 : 3; }

// The race of a special place's force, by the place's kind 17 to 24 (the
// world cities, kinds 1 to 16, are humans, race 2).
constexpr std::array<double, 8> special_place_races = {7, 13, 20, 8, 12, 21, 11, 19};
constexpr double human = 2;

// Talent ranks a force of a level draws from, levels 1 to 16.
struct rank_window {
    double low, high;
};
constexpr std::array<rank_window, 17> rank_windows = {{{0, -1},
                                                        {1, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 2}, {2, 3}, {3, 3}, {3, 3},
                                                        {3, 4}, {4, 4}, {4, 4}, {4, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}}};

// The assault force of each assault city, in the order of assault_cities
// (which holds its city and troop total): its level, its team of names, its
// talent column and the step that adds to the half level in its combat chances.
struct assault_force {
    double level;
    int team, column;
    double chance_step;
};
constexpr std::array<assault_force, assault_cities.size()> assault_forces = {{{2, 0, 0, 1},
                                                                             {4, 1, 0, 1},
                                                                             {6, 1, 1, 1},
                                                                             {9, 1, 1, 2},
                                                                             {12, 2, 2, 2},
                                                                             {13, 2, 2, 2},
                                                                             {14, 2, 3, 3},
                                                                             {16, 2, 3, 4}}};

// The talents of members 1 to 10 by column; given as they stand, without the
// tests of the random draw.
constexpr std::array<std::array<double, 10>, 4> assault_talents = {{{88, 72, 73, 97, 75, 89, 76, 90, 68, 74},
                                                                     {57, 42, 64, 70, 45, 65, 46, 61, 65, 44},
                                                                     {30, 22, 10, 38, 25, 31, 26, 27, 36, 24},
                                                                     {8, 2, 14, 20, 19, 15, 6, 13, 5, 4}}};

using team_name = std::string game_texts::*;
constexpr std::array<std::array<team_name, 10>, 3> team_names = {{
    {&game_texts::text_name_team_1_1, &game_texts::text_name_team_1_2, &game_texts::text_name_team_1_3,
     &game_texts::text_name_team_1_4, &game_texts::text_name_team_1_5, &game_texts::text_name_team_1_6,
     &game_texts::text_name_team_1_7, &game_texts::text_name_team_1_8, &game_texts::text_name_team_1_9,
     &game_texts::text_name_team_1_10},
    {&game_texts::text_name_team_2_1, &game_texts::text_name_team_2_2, &game_texts::text_name_team_2_3,
     &game_texts::text_name_team_2_4, &game_texts::text_name_team_2_5, &game_texts::text_name_team_2_6,
     &game_texts::text_name_team_2_7, &game_texts::text_name_team_2_8, &game_texts::text_name_team_2_9,
     &game_texts::text_name_team_2_10},
    {&game_texts::text_name_team_3_1, &game_texts::text_name_team_3_2, &game_texts::text_name_team_3_3,
     &game_texts::text_name_team_3_4, &game_texts::text_name_team_3_5, &game_texts::text_name_team_3_6,
     &game_texts::text_name_team_3_7, &game_texts::text_name_team_3_8, &game_texts::text_name_team_3_9,
     &game_texts::text_name_team_3_10},
}};

// The whole number n when v is one from low to high, else -1.
long whole_in_range(double v, double low, double high) {
    if (!(v >= low && v <= high) || v != std::floor(v)) return -1;
    return static_cast<long>(v);
}

double entry(const std::vector<double>& list, long i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : unset_entry;
}

}  // namespace

// A talent for an enemy of the level: drawn 1 to 150 until it is one the
// enemy may carry within the level's rank window; 0 when the catalogue holds
// none there (a catalogue a save brought may), so the draw always ends.
static double enemy_talent(const std::vector<varden_talent>& talents, platform::random_source& random, double level) {
    const long l = whole_in_range(level, 1, 16);
    if (l < 0) return 0;
    const rank_window w = rank_windows[static_cast<std::size_t>(l)];
    const auto acceptable = [&](double no) {
        const varden_talent& t = talent_of(talents, no);
        return talent_open_to_enemy_draw(t) && t.rank >= w.low && t.rank <= w.high;
    };
    bool any = false;
    for (int no = 1; no <= talent_numbers::last && !any; ++no) any = acceptable(no);
    if (!any) return 0;
    for (;;) {
        const double no = draw(random, talent_numbers::last);
        if (acceptable(no)) return no;
    }
}

void game_root::enemy_employees_set(double city) {
    const long c = whole_in_range(city, 0, po_num);
    if (c < 0) return;
    const auto append = [this](varden_monster m) {
        m.who = 2;
        if (employees.empty()) employees.emplace_back();  // the blank record 0
        m.no = static_cast<int32_t>(employees.size());
        employees.push_back(std::move(m));
        employees_num = no_num = static_cast<double>(employees.size() - 1);
        if (battle_now == 1) {
            no_battle_army_2_num += 1;
            list_put(no_battle_army_2, static_cast<std::size_t>(no_battle_army_2_num), employees_num);
        }
    };

    if (battle_now == 1 && enemy_atk_time == 0) {
        for (std::size_t a = 0; a < assault_forces.size(); ++a) {
            if (assault_cities[a].city != c) continue;
            const assault_force& f = assault_forces[a];
            const double troops = assault_cities[a].total / assault_members;
            const double base = entry(battle_lv_abi_num, static_cast<long>(f.level));
            const double add = std::ceil(f.level / 2) + f.chance_step;
            for (std::size_t k = 0; k < 10; ++k) {
                varden_monster m;
                m.sortt = human;
                m.army_num_a = 0;
                m.army_num_b = -troops;
                m.org_army_num = troops;
                const double spread = assault_spread(draw(random, 100));
                m.org_abi_1 = m.abi_1 = base + draw(random, spread);
                m.org_abi_2 = m.abi_2 = base + draw(random, spread);
                m.org_abi_3 = m.abi_3 = base + draw(random, spread);
                m.namee = this->*team_names[static_cast<std::size_t>(f.team)][k];
                m.talent_1 = assault_talents[static_cast<std::size_t>(f.column)][k];
                m.po = static_cast<double>(c);
                set_combat_chances(m, 15 + add, 5 + add, 10 + add, 0 + add, 10 + add, 0 + add);
                append(std::move(m));
            }
        }
        return;
    }
    if (battle_now == 1 && !(enemy_atk_time < 0)) return;  // an assault scheduled, not yet due

    // The generic force of a battle by the battle level, or the garrison by the city's own recipe.
    const long kind = whole_in_range(entry(po_kind, c), 1, 24);
    if (kind < 0) return;  // the castle has no force of its own
    double members, troop_base, ability_base, level;
    if (battle_now == 1) {
        const long l = whole_in_range(battle_lv, 1, 16);
        if (l < 0) return;
        members = entry(battle_lv_staff_num, l);
        troop_base = entry(battle_lv_army_num, l);
        ability_base = entry(battle_lv_abi_num, l);
        level = battle_lv;
    } else {
        members = entry(po_staff_num, c);
        troop_base = entry(po_army_num, c);
        ability_base = entry(po_abi_num, c);
        level = entry(po_battle_lv, c);
    }
    if (!(members >= 1)) return;
    const double race = kind <= 16 ? human : special_place_races[static_cast<std::size_t>(kind - 17)];
    const double chance_bonus = kind <= 16 ? std::ceil(entry(po_battle_lv, c) / 2) : 0;
    const std::vector<double> no_row;
    const std::vector<double>& row =
        static_cast<std::size_t>(race) < sortt_data.size() ? sortt_data[static_cast<std::size_t>(race)] : no_row;
    std::array<double, 6> chances{};
    for (std::size_t i = 0; i < 6; ++i) chances[i] = entry(row, static_cast<long>(11 + i)) + chance_bonus;

    for (double k = 1; k <= members; ++k) {
        varden_monster m;
        m.sortt = race;
        if (kind <= 16) {
            const double n = draw(random, name_num);
            m.namee = static_cast<std::size_t>(n) < name_arr->size() ? (*name_arr)[static_cast<std::size_t>(n)] : "";
        } else {
            m.namee = get_sortt_text(race);
        }
        const double troops = troop_base + draw(random, 100);
        m.army_num_a = troops;
        m.army_num_b = 0;
        m.org_army_num = troops;
        double* const abilities[] = {&m.org_abi_1, &m.org_abi_2, &m.org_abi_3};
        for (double* a : abilities) {
            const double spread = member_spread(draw(random, 100));
            *a = std::min(100.0, ability_base + draw(random, spread));
        }
        if (race == 10 || race == 11) m.org_abi_3 = 0;
        m.abi_1 = m.org_abi_1;
        m.abi_2 = m.org_abi_2;
        m.abi_3 = m.org_abi_3;
        m.talent_1 = enemy_talent(talent_list, random, level);
        m.abi_4 = m.salary = std::ceil((m.org_abi_1 + m.org_abi_2 + m.org_abi_3) / 3);
        m.talent_2 = m.abi_4 >= 70 ? 1 : 0;
        m.po = static_cast<double>(c);
        set_combat_chances(m, chances[0], chances[1], chances[2], chances[3], chances[4], chances[5]);
        append(std::move(m));
    }
}
