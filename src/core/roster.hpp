#pragma once
// Roster upkeep: keeps the derived tables of the staff roster and of the
// cities true after staff records have been removed or have moved.
//
// Callers and the order they use:
//   battle aftermath, after the dead were removed   re_no, then employees_po_count
//   firing one staff member                         re_no, then employees_po_count
//   unpaid staff leaving at the week's end          re_no, then employees_po_count
//   loading an older save, after removing the
//     enemy garrisons of cities not scouted         re_no, then employees_po_count
//   a successful scout of an enemy city without
//     staff, once its garrison has been generated   employees_po_count
//   drawing the world map when a game starts or
//     is loaded                                     employees_po_count, then battle_lv_count
//   the end of the week's last battle               battle_lv_count

#include "core/game_state.hpp"

// After records were taken out of employees (the caller has set del_num):
// every record's no becomes its index; the side lists no_zero_arr,
// no_one_arr and no_two_arr (from entry 1, with their counts) are made anew
// from the records' sides in index order; position_who_arr is made anew:
// 1, 2, 3 for positions 1 to 3, and for 4 to 7 the last record in index
// order whose now_position is that position, or 0 when no record holds it;
// employees_num and no_num become the number of records. No other staff
// number is touched (the battle's sides, commanders, formation members and
// rear guard) and del_num is left as it is.
void re_no(game_state& s);

// po_man becomes a new list of zeros for cities 0 to po_num; every record
// from 1 to employees_num adds 1 to its city's entry when that city is a
// whole number from 0 to po_num. Both sides and every post are counted.
void employees_po_count(game_state& s);

// Raises battle_lv to the level of every city 1 to po_num the player owns
// (po_stat 1) whose level is higher; never lowers it. The castle is not
// looked at.
void battle_lv_count(game_state& s);

// A staff record of the player's of that race, before it joins: the race's
// six combat chances (base and current alike), side 1, the castle, no troops;
// every other field the record's default. The race must be a row of the
// race table (1 to 41); anything else gives the default chances.
varden_monster player_staff_of_race(const game_state& s, double race);

// The record joins the player as the last record: no = no_num + 1 at index
// employees_num + 1, at the end of no_one_arr whatever the board order,
// counted in po_man of its city (the castle), its talent marked seen.
void join_player_staff(game_state& s, varden_monster m);

// An appointee taking position 4 to 7: each of the six abilities rises by 20
// (no upper limit); five chances (find, hide, kill, injure, anti-injure, base
// and current) rise by 5 and anti-kill by 100; now_position becomes the post
// and "★" goes before the name.
void take_position(varden_monster& m, double post);

// A holder of position 4 to 7 replaced on it: each of the six abilities falls
// by 40, not below 0; the five chances fall by 5 and anti-kill by 100, with no
// lower limit; now_position becomes 0 and a leading "★" leaves the name.
void leave_position(varden_monster& m);
