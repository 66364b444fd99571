#pragma once
// The two records of the game: a staff member (either side) and a talent of
// the catalogue. Plain data: every field is public and read and written in
// place; constructing a record gives the values of a fresh one.

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>

// One staff member, the player's or the enemy's. Fields in the order the
// saved game stores them; all numbers but `no` are 64-bit reals.
struct varden_monster {
    // identity
    int32_t no = 0;             // staff number: the record's index in employees
    double sortt = 0;           // race, 1 to 41 (row of the race table)
    // troops
    double max_army_num = 10000;  // kept, no rule depends on it
    double org_army_num = 0;    // troops at battle set-up (and at creation of enemies)
    double army_num_a = 0;      // troops = army_num_a - army_num_b
    double army_num_b = 0;
    // abilities: base copies, then current values (command, fighting, domestic)
    double org_abi_1 = 0;
    double org_abi_2 = 0;
    double org_abi_3 = 0;
    double abi_1 = 0;
    double abi_2 = 0;
    double abi_3 = 0;
    double abi_4 = 0;           // enemy staff: mean of the three abilities, rounded up
    double abi_5 = 0;           // kept
    // talent
    double talent_1 = 0;        // talent number 1 to 150, 0 none
    double talent_2 = 0;        // kept
    double talent_yn = 0;       // 1 once the talent has acted in this battle
    // kept equipment fields
    double equ_1 = 0;
    double equ_2 = 0;
    double equ_3 = 0;
    double salary = 0;          // DC paid at each week end
    double po = 0;              // city where the staff member stands, 0 to 100
    // phase-four order
    double battle_action = 0;   // 0 none, 1 move, 2 scout, 3 battle
    double targett = -1;        // city of the phase-four order, -1 none
    // standing order of phase two
    double action = 0;          // order code
    double act_cost = 0;        // DC charged for it this week
    // breeding lock
    double dna_control = 0;
    double dna_times = 0;
    double who = 0;             // side: 1 player, 2 enemy, 0 leaving
    double now_position = 0;    // position held, 0 none
    // battle
    double battle_post = 0;     // 0 line, 1 commander, 2 pioneer, 3 adjutant, 4 ambusher, 5 rear guard, 6 out
    double ambush_turn = 0;
    // combat chances in percent, each with its base copy
    double org_hide_rate = 5;
    double hide_rate = 5;
    double org_find_rate = 15;
    double find_rate = 15;
    double org_kill_rate = 10;
    double kill_rate = 10;
    double org_anti_kill_rate = 0;
    double anti_kill_rate = 0;
    double org_injured_rate = 10;
    double injured_rate = 10;
    double org_anti_injured_rate = 0;
    double anti_injured_rate = 0;
    double injured_yn = 0;
    double dead_yn = 0;
    std::string namee;          // display name
    double atk = 0;             // battle attack
    double def = 0;             // battle defence
};

// Sets the six combat chances of a record and their base copies, in the race
// table's column order: find, hide, kill, anti-kill, injure, anti-injure.
inline void set_combat_chances(varden_monster& m, double find, double hide, double kill, double anti_kill,
                               double injure, double anti_injure) {
    m.org_find_rate = m.find_rate = find;
    m.org_hide_rate = m.hide_rate = hide;
    m.org_kill_rate = m.kill_rate = kill;
    m.org_anti_kill_rate = m.anti_kill_rate = anti_kill;
    m.org_injured_rate = m.injured_rate = injure;
    m.org_anti_injured_rate = m.anti_injured_rate = anti_injure;
}

// One talent of the catalogue; record 0 is the blank "no talent".
struct varden_talent {
    double no = 0;              // talent number, 1 to 150
    double rank = 0;            // 1 to 5, 5 the best
    double sortt_1 = 0;         // category 1 to 4
    double sortt_2 = 0;         // variant
    double sortt_3 = 0;         // effect code
    double sortt_4 = 0;         // activation chance, percent
    double sortt_5 = 0;         // never read
    double sortt_6 = 0;         // magnitude
    double t1 = 0;              // recipe: the two talents that combine into this one
    double t2 = 0;
    std::string dsc;            // description
    double yn = 0;              // discovered
    double know = 0;            // recipe known
    std::string namee;          // name
};

// Every field of a staff record with its name, in saved order: v(name, field).
// Works on const and non-const records alike.
template <class Record, class Visitor>
    requires std::same_as<std::remove_const_t<Record>, varden_monster>
void visit_fields(Record& m, Visitor&& v) {
    v("no", m.no);
    v("sortt", m.sortt);
    v("max_army_num", m.max_army_num);
    v("org_army_num", m.org_army_num);
    v("army_num_a", m.army_num_a);
    v("army_num_b", m.army_num_b);
    v("org_abi_1", m.org_abi_1);
    v("org_abi_2", m.org_abi_2);
    v("org_abi_3", m.org_abi_3);
    v("abi_1", m.abi_1);
    v("abi_2", m.abi_2);
    v("abi_3", m.abi_3);
    v("abi_4", m.abi_4);
    v("abi_5", m.abi_5);
    v("talent_1", m.talent_1);
    v("talent_2", m.talent_2);
    v("talent_yn", m.talent_yn);
    v("equ_1", m.equ_1);
    v("equ_2", m.equ_2);
    v("equ_3", m.equ_3);
    v("salary", m.salary);
    v("po", m.po);
    v("battle_action", m.battle_action);
    v("targett", m.targett);
    v("action", m.action);
    v("act_cost", m.act_cost);
    v("dna_control", m.dna_control);
    v("dna_times", m.dna_times);
    v("who", m.who);
    v("now_position", m.now_position);
    v("battle_post", m.battle_post);
    v("ambush_turn", m.ambush_turn);
    v("org_hide_rate", m.org_hide_rate);
    v("hide_rate", m.hide_rate);
    v("org_find_rate", m.org_find_rate);
    v("find_rate", m.find_rate);
    v("org_kill_rate", m.org_kill_rate);
    v("kill_rate", m.kill_rate);
    v("org_anti_kill_rate", m.org_anti_kill_rate);
    v("anti_kill_rate", m.anti_kill_rate);
    v("org_injured_rate", m.org_injured_rate);
    v("injured_rate", m.injured_rate);
    v("org_anti_injured_rate", m.org_anti_injured_rate);
    v("anti_injured_rate", m.anti_injured_rate);
    v("injured_yn", m.injured_yn);
    v("dead_yn", m.dead_yn);
    v("namee", m.namee);
    v("atk", m.atk);
    v("def", m.def);
}

// Every field of a talent record with its name, in saved order.
template <class Record, class Visitor>
    requires std::same_as<std::remove_const_t<Record>, varden_talent>
void visit_fields(Record& t, Visitor&& v) {
    v("no", t.no);
    v("rank", t.rank);
    v("sortt_1", t.sortt_1);
    v("sortt_2", t.sortt_2);
    v("sortt_3", t.sortt_3);
    v("sortt_4", t.sortt_4);
    v("sortt_5", t.sortt_5);
    v("sortt_6", t.sortt_6);
    v("t1", t.t1);
    v("t2", t.t2);
    v("dsc", t.dsc);
    v("yn", t.yn);
    v("know", t.know);
    v("namee", t.namee);
}
