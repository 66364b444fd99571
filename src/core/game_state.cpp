#include "core/game_state.hpp"

#include <cstddef>
#include <utility>

#include "core/value_pair.hpp"

namespace {

std::size_t city_count(const game_state& s) { return static_cast<std::size_t>(s.po_num) + 1; }

// Every city the enemy's and unmarked, the castle the player's; no garrison
// counts yet (the per-kind values fill cities 1 to 100).
void reset_city_owners(game_state& s) {
    const std::size_t cities = city_count(s);
    s.po_staff_num.assign(cities, 0);
    s.po_stat.assign(cities, 2);
    s.po_sp_stat.assign(cities, 0);
    s.po_choose.assign(cities, 0);
    s.po_stat[0] = 1;
}

// Positions 1 to 3 belong to the leaders, 4 to 7 are empty.
void reset_positions(game_state& s) {
    s.position_who_arr = {unset_entry, 1, 2, 3, 0, 0, 0, 0};
}

void reset_story_and_hints(game_state& s) {
    s.readme.assign(20, 0);
    s.story_readme_arr.assign(static_cast<std::size_t>(s.story_readme_num) + 1, 0);
}

void reset_staff(game_state& s) {
    s.employees.assign(1, varden_monster{});  // only the blank record 0
    s.employees_num = 0;
    s.no_num = 0;
}

}  // namespace

void init_game_state_new(game_state& s) {
    s = game_state{};  // every field at its new-game value, every list empty
    s.version_num = s.giving_version;

    pair_set(s.devilpower_num_a, s.devilpower_num_b, s.giving_dp, s.giving_dp);

    // The talent stock: no copy of any talent, entry 0 empty.
    const std::size_t talents = static_cast<std::size_t>(s.talent_list_num) + 1;
    s.talent_arr_a.assign(talents, 10);
    s.talent_arr_b.assign(talents, 10);
    s.talent_arr_a[0] = unset_entry;
    s.talent_arr_b[0] = unset_entry;

    reset_staff(s);
    reset_positions(s);
    reset_story_and_hints(s);
    s.phase_5_times.assign(8, 0);

    // The city table, cities 0 to po_num. Kinds and roads start at 0 and the
    // development pairs at 0 until the per-kind values fill them; the castle's
    // development is 1 each.
    const std::size_t cities = city_count(s);
    reset_city_owners(s);
    s.po_kind.assign(cities, 0);
    s.po.assign(cities, std::vector<double>(cities, 0));
    for (auto* pair : {&s.po_domi_a, &s.po_domi_b, &s.po_busi_a, &s.po_busi_b, &s.po_mini_a,
                       &s.po_mini_b, &s.po_d_p_a, &s.po_d_p_b, &s.po_wall_a, &s.po_wall_b}) {
        pair->assign(cities, 0);
    }
    for (auto [a, b] : {std::pair{&s.po_domi_a, &s.po_domi_b}, std::pair{&s.po_busi_a, &s.po_busi_b},
                        std::pair{&s.po_mini_a, &s.po_mini_b}, std::pair{&s.po_d_p_a, &s.po_d_p_b},
                        std::pair{&s.po_wall_a, &s.po_wall_b}}) {
        pair_set((*a)[0], (*b)[0], 1, 1);
    }
    for (auto* list : {&s.po_tax, &s.po_armynum, &s.po_man, &s.po_army_num, &s.po_abi_num,
                       &s.po_battle_lv}) {
        list->assign(cities, 0);
    }
    // Next, in the game root: kind_poX_set, line_decide, then the per-kind
    // starting development, levels and garrisons.
}

void init_game_state_restart(game_state& s, const std::function<void()>& append_leaders) {
    reset_story_and_hints(s);
    s.week_num = 0;
    s.phase_num = 1;
    s.phase_num_2 = 100;
    s.enemy_atk_time = -1;  // the assault's target is left as it was
    // Week 1 opens, charges its orders and counts its defences as a new game's does.
    opened_phase(s) = 0;
    orders_charged_week(s) = 0;
    defend_bonus_kept(s) = 0;
    reset_city_owners(s);    // kinds, names and roads stay

    // DP is raised to the new-game amount when below it, and otherwise kept.
    if (pair_value(s.devilpower_num_a, s.devilpower_num_b) < s.giving_dp) {
        pair_set(s.devilpower_num_a, s.devilpower_num_b, s.giving_dp, s.giving_dp);
    }
    pair_set(s.devilcoin_num_a, s.devilcoin_num_b, 30000, 100);
    pair_set(s.enemy2_devilcoin_num_a, s.enemy2_devilcoin_num_b, 1000, 1000);
    pair_set(s.equ_tech_a, s.equ_tech_b, 1, 1);
    pair_set(s.equ_tech_enemy_a, s.equ_tech_enemy_b, 1, 1);

    reset_staff(s);
    s.po_scout.clear();  // every city never scouted
    s.battle_lv = 1;

    if (append_leaders) append_leaders();

    reset_positions(s);
    s.appoint_open_yn = 0;
    for (std::size_t n = 1; n <= 3 && n < s.employees.size(); ++n) {
        s.employees[n].now_position = static_cast<double>(n);
    }
}
