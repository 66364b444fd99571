#pragma once
// A late game for the save and load benchmarks: 100 cities taken and
// developed, 300 staff records of both sides, scouting counts, positions and
// a battle in progress (a store of about 289 kB).
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/game_state.hpp"
#include "flow/save_test_support.hpp"

namespace bench_states {

inline game_state late_game() {
    game_state s = save_test::started_game();
    s.week_num = 120;
    s.phase_num = 4;
    s.phase_num_2 = 43722;
    for (int i = 1; i <= 300; ++i) {
        s.employees_num += 1;
        s.no_num += 1;
        varden_monster m;
        m.no = i;
        m.sortt = 1 + (i * 7) % 41;
        m.who = i <= 100 ? 1 : 2;
        m.po = i <= 3 ? 0 : 1 + i % 100;
        m.army_num_a = 100;
        m.army_num_b = 100 - 50.0 * (i % 97);
        m.org_abi_1 = m.abi_1 = i % 60;
        m.org_abi_2 = m.abi_2 = (i * 3) % 60;
        m.org_abi_3 = m.abi_3 = (i * 5) % 60;
        m.talent_1 = i % 151;
        m.salary = i % 30;
        m.namee = (i % 2 ? "魔王軍の兵 " : "Garrison guard ") + std::to_string(i);
        s.employees.push_back(m);
    }
    for (std::size_t c = 1; c <= 100; ++c) {
        s.po_stat[c] = c % 5 == 0 ? 2 : 1;
        s.po_busi_b[c] = -static_cast<double>(c % 100);
        list_put(s.po_scout, c, c % 4 == 0 ? unset_entry : static_cast<double>(c % 4));
    }
    s.employees[150].now_position = 4;
    s.position_who_arr[4] = 150;
    s.appoint_open_yn = 4;
    s.story_readme_arr.assign(46, 1);
    s.battle_now = 1;
    s.battle_stop = 3;
    s.battle_po = {unset_entry, 5, 10, 15};
    s.battle_report_city_num = 3;
    s.battle_num = 2;
    s.no_battle_army_1 = {unset_entry, 4, 5, 6};
    s.no_battle_army_1_num = 3;
    s.no_battle_army_2 = {unset_entry, 110, 210};
    s.no_battle_army_2_num = 2;
    s.boss = 4;
    s.boss_enemy = 110;
    s.game_array1.assign(19, 100.0);
    s.game_array1[1] = 3.0;
    s.game_array1[11] = 2.0;
    // The round's troop counters of both sides (each army's total first).
    s.game_array4.assign(11, 0.0);
    s.game_array4[1] = 55000.0;
    s.game_array4[2] = 41000.0;
    return s;
}

// A folder of the benchmark's own under the temporary folder.
inline std::string bench_dir(const char* what) {
    return (std::filesystem::temp_directory_path() /
            ("quellmar-" + std::string(what) + "-" + std::to_string(::getpid())))
        .string();
}

}  // namespace bench_states
