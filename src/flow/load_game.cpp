#include "flow/load_game.hpp"

#include <cmath>
#include <cstdio>
#include <cstddef>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/roster.hpp"
#include "core/saved_fields.hpp"
#include "core/value_pair.hpp"
#include "flow/save_game.hpp"
#include "platform/utf8.hpp"

namespace {

constexpr std::size_t city_entries = 101;     // cities 0 (the castle) to 100
constexpr double last_city = 100;
constexpr std::size_t talent_entries = 151;   // talent 0 (none) to 150
constexpr double last_talent = 150;
constexpr std::size_t race_entries = 42;      // row 0 empty, races 1 to 41
constexpr double last_race = 41;
constexpr std::size_t race_columns = 17;
constexpr std::size_t position_entries = 8;   // entry 0 empty, positions 1 to 7
constexpr std::size_t story_entries = 46;     // flags 0 to 45
constexpr std::size_t hint_entries = 20;      // flags 0 to 19
constexpr std::size_t phase_five_entries = 8;
constexpr std::size_t formation_entries = 19;  // formation parameters 0 to 18
// DP and DC, and each half of their value pairs, stay within the whole
// numbers a double counts exactly (2^53). DP has no cap, and the exchange and
// the defence bonus carry DC past dc_max; but no play reaches 2^53: the
// secret point's 10 DP a touch, touched every frame at 60 a second, takes
// some 475 years to it, and the exchange's 30,000 DC for 10 DP, one a frame,
// some 158 years. Past it a gain of 1 would be lost.
constexpr double most_money = 9007199254740992.0;
// A staff name: 16 characters, and a leading "★" that a position puts before it.
constexpr std::size_t longest_name = 16;
constexpr std::string_view position_mark = "\xe2\x98\x85";
// Every other saved text (the talents' names and descriptions in the saved
// catalogue, the names in the battle's and the week's lists): the longest the
// game writes is a talent description of some 110 characters.
constexpr std::size_t longest_text = 256;

// The last index of a list counted from 1 (0 for an empty list).
double last_index(const std::vector<double>& list) { return list.empty() ? 0 : static_cast<double>(list.size() - 1); }

// A count read from the state, as a bound for a walk over `list` from entry 1.
std::size_t count_within(double n, const std::vector<double>& list) {
    if (!(n >= 1)) return 0;
    const double last = last_index(list);
    return static_cast<std::size_t>(std::floor(n < last ? n : last));
}

bool is_whole(double v) { return std::isfinite(v) && v == std::floor(v); }
bool whole_in(double v, double lo, double hi) { return is_whole(v) && v >= lo && v <= hi; }

// The screen codes the game saves, by phase (610 is never saved).
bool saved_screen(double phase, double code) {
    // A null (NaN) would find the map's first entry: only whole numbers are looked up.
    if (!is_whole(phase) || !is_whole(code)) return false;
    static const std::map<double, std::set<double>> codes = {
        {1, {100}},
        {2, {200, 210, 220, 230, 240, 250}},
        {4, {400, 410, 420, 430, 440, 450, 460, 431, 432, 433, 434, 435, 436, 4370, 4371, 43721, 43722,
             4373, 439}},
        {5, {500, 511, 512, 521, 522, 531, 533, 541, 551, 552, 561, 571, 580, 591}},
        {6, {600, 620, 630, 640}},
    };
    auto it = codes.find(phase);
    return it != codes.end() && it->second.count(code) > 0;
}

// Collects the first fault found; every check names the field it looked at.
struct checker {
    std::string why;

    void fail(const std::string& what) {
        if (why.empty()) why = what;
    }
    void whole(const std::string& name, double v, double lo, double hi) {
        if (!whole_in(v, lo, hi)) {
            fail(name + " is not a whole number from " + std::to_string(static_cast<long>(lo)) + " to " +
                 std::to_string(static_cast<long>(hi)));
        }
    }
    void within(const std::string& name, double v, double lo, double hi) {
        if (!(v >= lo && v <= hi)) fail(name + " is out of range");
    }
    void finite(const std::string& name, double v) {
        if (!std::isfinite(v)) fail(name + " is not a number");
    }
    // A text of at most `most` characters (counted by code points, not bytes).
    void text(const std::string& name, std::string_view v, std::size_t most) {
        if (v.size() > 4 * most || platform::utf8::code_points(v) > most) {
            fail(name + " is longer than " + std::to_string(most) + " characters");
        }
    }
    void size(const std::string& name, std::size_t n, std::size_t want) {
        if (n != want) fail(name + " holds " + std::to_string(n) + " entries, not " + std::to_string(want));
    }
    void size_at_most(const std::string& name, std::size_t n, std::size_t most) {
        if (n > most) fail(name + " holds " + std::to_string(n) + " entries, more than " + std::to_string(most));
    }
    // A staff number: a record of the staff list (or 0 where "none" is allowed).
    void staff(const std::string& name, double v, double records, bool none_allowed) {
        if (!whole_in(v, none_allowed ? 0 : 1, records)) fail(name + " is not a staff number of the list");
    }
};

std::string at(const char* list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

void check_staff(checker& c, const game_state& t) {
    if (t.employees.empty()) {
        c.fail("employees has no entry 0");
        return;
    }
    const double records = static_cast<double>(t.employees.size() - 1);
    if (t.employees_num != records) c.fail("employees_num does not match the staff list");
    if (t.no_num != t.employees_num) c.fail("no_num does not match employees_num");
    const double races = static_cast<double>(t.sortt_data.size()) - 1;
    const double talents = static_cast<double>(t.talent_list.size()) - 1;
    for (std::size_t i = 1; i < t.employees.size() && c.why.empty(); ++i) {
        const varden_monster& m = t.employees[i];
        const std::string r = at("employees", i) + ".";
        c.staff(r + "no", m.no, records, false);
        c.whole(r + "sortt", m.sortt, 1, races);
        c.whole(r + "talent_1", m.talent_1, 0, talents);
        c.whole(r + "talent_2", m.talent_2, 0, talents);
        c.whole(r + "po", m.po, 0, last_city);
        c.whole(r + "targett", m.targett, -1, last_city);
        c.whole(r + "action", m.action, 0, talents);  // 11 and above: a special-order talent
        c.whole(r + "who", m.who, 0, 2);
        c.whole(r + "now_position", m.now_position, 0, 7);
        c.whole(r + "battle_action", m.battle_action, 0, 3);
        c.whole(r + "battle_post", m.battle_post, 0, 6);
        std::string_view name = m.namee;
        if (name.starts_with(position_mark)) name.remove_prefix(position_mark.size());
        c.text(r + "namee", name, longest_name);
    }
}

void check_talents(checker& c, const game_state& t) {
    c.size("talent_list", t.talent_list.size(), talent_entries);
    for (std::size_t i = 0; i < t.talent_list.size() && c.why.empty(); ++i) {
        const varden_talent& k = t.talent_list[i];
        const std::string r = at("talent_list", i) + ".";
        // A record stands at its own number, as the talents are looked up by it.
        if (k.no != static_cast<double>(i)) c.fail(r + "no is not its place in the list");
        c.whole(r + "rank", k.rank, i == 0 ? 0 : 1, 5);
        c.whole(r + "sortt_1", k.sortt_1, 0, 4);
        c.whole(r + "t1", k.t1, 0, last_talent);
        c.whole(r + "t2", k.t2, 0, last_talent);
        c.text(r + "namee", k.namee, longest_text);
        c.text(r + "dsc", k.dsc, longest_text);
    }
    c.size("talent_arr_a", t.talent_arr_a.size(), talent_entries);
    c.size("talent_arr_b", t.talent_arr_b.size(), talent_entries);
}

void check_races(checker& c, const game_state& t) {
    c.size("sortt_data", t.sortt_data.size(), race_entries);
    for (std::size_t r = 1; r < t.sortt_data.size() && c.why.empty(); ++r) {
        const auto& row = t.sortt_data[r];
        const std::string name = at("sortt_data", r);
        c.size(name, row.size(), race_columns);
        if (!c.why.empty()) return;
        for (std::size_t col = 0; col < row.size(); ++col) c.finite(name + "[" + std::to_string(col) + "]", row[col]);
        c.whole(name + "[1]", row[1], 1, last_race);
        c.whole(name + "[6]", row[6], 0, 5);
        c.whole(name + "[7]", row[7], 0, last_race);
        c.whole(name + "[8]", row[8], 0, last_race);
    }
}

void check_cities(checker& c, const game_state& t) {
    c.size("po_stat", t.po_stat.size(), city_entries);
    for (std::size_t i = 0; i < t.po_stat.size(); ++i) c.whole(at("po_stat", i), t.po_stat[i], 1, 2);
    c.size("po_sp_stat", t.po_sp_stat.size(), city_entries);
    for (std::size_t i = 0; i < t.po_sp_stat.size(); ++i) c.whole(at("po_sp_stat", i), t.po_sp_stat[i], 0, 1);
    // A city never scouted has no count.
    c.size_at_most("po_scout", t.po_scout.size(), city_entries);
    for (std::size_t i = 0; i < t.po_scout.size(); ++i) {
        if (!is_unset(t.po_scout[i])) c.within(at("po_scout", i), t.po_scout[i], 0, 1e9);
    }
    const std::pair<const char*, const std::vector<double>*> development[] = {
        {"po_domi_a", &t.po_domi_a}, {"po_domi_b", &t.po_domi_b}, {"po_busi_a", &t.po_busi_a},
        {"po_busi_b", &t.po_busi_b}, {"po_mini_a", &t.po_mini_a}, {"po_mini_b", &t.po_mini_b},
        {"po_d_p_a", &t.po_d_p_a},   {"po_d_p_b", &t.po_d_p_b},   {"po_wall_a", &t.po_wall_a},
        {"po_wall_b", &t.po_wall_b}};
    for (const auto& [name, list] : development) c.size(name, list->size(), city_entries);
}

// Lists of flags and counters: exactly their length in a save of this
// version; an older one may have written fewer (the migrations and the
// padding after them fill the rest).
void check_flag_lists(checker& c, const game_state& t, bool older) {
    const std::pair<const char*, const std::vector<double>*> lists[] = {
        {"story_readme_arr", &t.story_readme_arr}, {"readme", &t.readme}, {"phase_5_times", &t.phase_5_times}};
    const std::size_t lengths[] = {story_entries, hint_entries, phase_five_entries};
    for (std::size_t k = 0; k < 3; ++k) {
        if (older) c.size_at_most(lists[k].first, lists[k].second->size(), lengths[k]);
        else c.size(lists[k].first, lists[k].second->size(), lengths[k]);
    }
}

void check_positions(checker& c, const game_state& t, double version) {
    if (version < 1.54) return;  // not read: the migration sets them
    c.size("position_who_arr", t.position_who_arr.size(), position_entries);
    for (std::size_t p = 1; p < t.position_who_arr.size(); ++p) {
        c.staff(at("position_who_arr", p), t.position_who_arr[p], t.employees_num, true);
    }
    const double open = t.appoint_open_yn;
    if (!(open == 0 || whole_in(open, 4, 7))) c.fail("appoint_open_yn is not 0 or a position from 4 to 7");
}

// A value pair of money: both halves and the value whole numbers within the
// exact ones, the value not below 0.
void check_money(checker& c, const char* name, const char* a_key, double a, const char* b_key, double b) {
    c.whole(a_key, a, -most_money, most_money);
    c.whole(b_key, b, -most_money, most_money);
    if (c.why.empty()) c.whole(name, pair_value(a, b), 0, most_money);
}

// The texts in the lists the battle and the week's end fill (formation and staff names).
void check_list_texts(checker& c, const char* name, const std::vector<scratch_value>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (const auto* text = std::get_if<std::string>(&list[i])) c.text(at(name, i), *text, longest_text);
    }
}

void check_progress(checker& c, const game_state& t) {
    if (!(std::isfinite(t.version_num) && t.version_num > 0)) c.fail("version_num is not a version");
    c.within("vocontrol_music", t.vocontrol_music, 0, 1);
    c.within("vocontrol_sound", t.vocontrol_sound, 0, 1);
    c.whole("game_end", t.game_end, 0, 1);
    // An assault time that holds no value is repaired by the migrations,
    // together with its target.
    if (!is_unset(t.enemy_atk_time)) {
        c.finite("enemy_atk_time", t.enemy_atk_time);
        c.whole("enemy_atk_target", t.enemy_atk_target, -1, last_city);
    }
    c.whole("week_num", t.week_num, 0, 1e9);
    if (!saved_screen(t.phase_num, t.phase_num_2)) c.fail("phase_num and phase_num_2 are not a step the game saves");
    c.whole("staff pages", t.data_page_num_a - t.data_page_num_b, 1, 15);
    if (!is_unset(migrated_version(t))) c.within("backup1", migrated_version(t), 0, 1e9);
    if (!is_unset(defend_bonus_kept(t))) c.whole("backup4", defend_bonus_kept(t), 0, 1000);
    check_money(c, "DP", "devilpower_num_a", t.devilpower_num_a, "devilpower_num_b", t.devilpower_num_b);
    check_money(c, "DC", "devilcoin_num_a", t.devilcoin_num_a, "devilcoin_num_b", t.devilcoin_num_b);
    check_list_texts(c, "game_array1", t.game_array1);
    check_list_texts(c, "game_array4", t.game_array4);
}

void check_battle(checker& c, const game_state& t) {
    c.whole("battle_now", t.battle_now, 0, 1);
    c.whole("battle_stop", t.battle_stop, 0, 4);
    if (!c.why.empty()) return;
    const double records = t.employees_num;
    // The battle list counts from the moment END of phase 4 builds it.
    const bool list_live = t.phase_num == 4 && (t.battle_now == 1 || t.phase_num_2 == 460);
    if (list_live) {
        const double n = t.battle_report_city_num;
        c.whole("battle_report_city_num", n, 0, last_index(t.battle_po));
        if (!c.why.empty()) return;
        for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) c.whole(at("battle_po", i), t.battle_po[i], 0, last_city);
        c.whole("battle_num", t.battle_num, 1, n + 1);
    }
    // The sides, commanders and formations count while a battle is under way
    // past its set-up (resume markers 2 to 4); before that the set-up makes them anew.
    if (!(list_live && t.battle_now == 1 && t.battle_stop >= 2) || !c.why.empty()) return;
    c.whole("battle_num", t.battle_num, 1, t.battle_report_city_num);
    c.whole("atk_yn", t.atk_yn, 0, 1);
    const std::pair<const char*, std::pair<const std::vector<double>*, double>> sides[] = {
        {"no_battle_army_1", {&t.no_battle_army_1, t.no_battle_army_1_num}},
        {"no_battle_army_2", {&t.no_battle_army_2, t.no_battle_army_2_num}}};
    for (const auto& [name, side] : sides) {
        const auto& [list, n] = side;
        // A side takes at most ten staff.
        c.whole(std::string(name) + "_num", n, 0, std::min<double>(last_index(*list), 10));
        if (!c.why.empty()) return;
        for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) c.staff(at(name, i), (*list)[i], records, false);
    }
    // The morale bars are drawn to the shown morale over its maximum.
    c.within("max_morale", t.max_morale, 1, 1e9);
    c.within("max_morale_enemy", t.max_morale_enemy, 1, 1e9);
    c.staff("boss", t.boss, records, true);
    c.staff("boss_enemy", t.boss_enemy, records, true);
    for (const auto& [name, list] : {std::pair{"format_man_arr", &t.format_man_arr},
                                     std::pair{"format_man_enemy_arr", &t.format_man_enemy_arr}}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (!is_unset((*list)[i])) c.staff(at(name, i), (*list)[i], records, true);
        }
    }
    // The formation numbers pick a row of the formation table.
    if (t.game_array1.size() < formation_entries) {
        c.fail("game_array1 does not hold the battle's formation parameters");
        return;
    }
    for (std::size_t i : {std::size_t{1}, std::size_t{11}}) {
        const double* f = std::get_if<double>(&t.game_array1[i]);
        if (f == nullptr) c.fail(at("game_array1", i) + " is not a formation number");
        else c.whole(at("game_array1", i), *f, 0, 9);
    }
    if (!c.why.empty()) return;
    // The rounds reckon with each side's adjutant count, rates and ambush %
    // and with the troop counters, count the rounds down and the ambushers'
    // countdowns.
    for (std::size_t base : {std::size_t{1}, std::size_t{11}}) {
        for (std::size_t i = base + 2; i <= base + 7; ++i) {
            const double* v = std::get_if<double>(&t.game_array1[i]);
            if (v == nullptr) c.fail(at("game_array1", i) + " is not a number");
            else c.finite(at("game_array1", i), *v);
        }
    }
    // Counters 3 to 10 may still be holes before their first count.
    for (std::size_t i = 1; i <= 10; ++i) {
        const double* v = i < t.game_array4.size() ? std::get_if<double>(&t.game_array4[i]) : nullptr;
        if (v == nullptr) c.fail(at("game_array4", i) + " is not a number");
        else if (i <= 2 || !is_unset(*v)) c.finite(at("game_array4", i), *v);
    }
    c.whole("turn_num_now", t.turn_num_now, -1e9, 1e9);
    for (const auto* side : {&t.no_battle_army_1, &t.no_battle_army_2}) {
        const double n = side == &t.no_battle_army_1 ? t.no_battle_army_1_num : t.no_battle_army_2_num;
        for (std::size_t i = 1; i <= static_cast<std::size_t>(n) && i < side->size(); ++i) {
            const auto r = static_cast<std::size_t>((*side)[i]);
            if (r < t.employees.size()) c.whole(at("ambush_turn of staff", r), t.employees[r].ambush_turn, -1e9, 1e9);
        }
    }
}

// Grows a flag list that an older version wrote shorter to its full length; the new flags are 0.
bool pad_with_zeros(std::vector<double>& list, std::size_t length) {
    if (list.size() >= length) return false;
    list.resize(length, 0);
    return true;
}

void set_flags(std::vector<double>& flags, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i <= to; ++i) list_put(flags, i, 0);
}

// A staff number as an index into the list before the removal, or 0.
std::size_t staff_index(double no, std::size_t records) {
    if (!whole_in(no, 1, static_cast<double>(records))) return 0;
    return static_cast<std::size_t>(no);
}

// Migration (d): the leaders' chances from the race table, the removal of
// enemy garrisons whose scouting has run out, renumbering and recount.
// Returns the new number of every old record (index: old number; 0: removed).
std::vector<double> migrate_garrisons(game_state& s, const save_function& save) {
    for (std::size_t i = 1; i <= 3 && i < s.employees.size() && i < s.sortt_data.size(); ++i) {
        const auto& row = s.sortt_data[i];
        if (row.size() < race_columns) continue;
        varden_monster& m = s.employees[i];
        m.find_rate = m.org_find_rate = row[11];
        m.hide_rate = m.org_hide_rate = row[12];
        m.kill_rate = m.org_kill_rate = row[13];
        m.injured_rate = m.org_injured_rate = row[15];
        m.anti_injured_rate = m.org_anti_injured_rate = row[16];
    }

    const std::size_t records = s.employees.size() - 1;
    const bool in_battle = s.battle_now == 1;
    double battle_city = unset_entry;
    std::vector<bool> in_battle_lists(records + 1, false);
    if (in_battle) {
        if (whole_in(s.battle_num, 1, static_cast<double>(s.battle_po.size()) - 1)) {
            battle_city = s.battle_po[static_cast<std::size_t>(s.battle_num)];
        }
        // The staff of the battle's two sides stay as well, wherever they stand,
        // so that the resumed battle keeps its armies.
        auto mark = [&](double no) { in_battle_lists[staff_index(no, records)] = true; };
        for (std::size_t i = 1; i <= count_within(s.no_battle_army_1_num, s.no_battle_army_1); ++i) {
            mark(s.no_battle_army_1[i]);
        }
        for (std::size_t i = 1; i <= count_within(s.no_battle_army_2_num, s.no_battle_army_2); ++i) {
            mark(s.no_battle_army_2[i]);
        }
        in_battle_lists[0] = false;
    }

    // From the last record down to record 1; the old number of every record kept.
    s.del_num = 0;
    std::vector<std::size_t> kept_old;  // kept_old[k] = old index of the record now at k + 1
    std::vector<varden_monster> staff;
    staff.reserve(s.employees.size());
    staff.push_back(s.employees[0]);
    std::vector<bool> removed(records + 1, false);
    for (std::size_t i = records; i >= 1; --i) {
        const varden_monster& m = s.employees[i];
        if (m.who != 2) continue;
        if (list_at(s.po_scout, static_cast<std::size_t>(m.po)) != 0) continue;  // m.po checked 0 to 100
        if (in_battle && (m.po == battle_city || in_battle_lists[i])) continue;
        removed[i] = true;
        s.del_num += 1;
    }
    for (std::size_t i = 1; i <= records; ++i) {
        if (removed[i]) continue;
        staff.push_back(std::move(s.employees[i]));
        kept_old.push_back(i);
    }
    s.employees = std::move(staff);

    re_no(s);
    employees_po_count(s);

    // Everything that names a record names it under its new number; a
    // position, commander or formation post that named a removed record is
    // vacated. (The battle's sides keep all their staff, see above.)
    std::vector<double> renumbered(records + 1, 0);
    for (std::size_t k = 0; k < kept_old.size(); ++k) renumbered[kept_old[k]] = static_cast<double>(k + 1);
    auto renumber = [&](double& no) {
        const std::size_t old = staff_index(no, records);
        if (old != 0) no = renumbered[old];
    };
    for (auto* list : {&s.no_battle_army_1, &s.no_battle_army_2, &s.format_man_arr, &s.format_man_enemy_arr,
                       &s.position_who_arr}) {
        for (double& no : *list) renumber(no);
    }
    renumber(s.boss);
    renumber(s.boss_enemy);
    renumber(s.who_rear);

    // The repaired state is saved at once, still with the old version.
    save();
    return renumbered;
}

template <class J>
std::string restore_from(game_state& out, const J& doc, double& version) {
    const J& saved_version = saved_value_of(out, &out.version_num, doc);
    if (!saved_version.is_number()) return "version_num is missing";
    version = saved_version.template get<double>();
    if (!(std::isfinite(version) && version > 0)) return "version_num is not a version";
    // A save that has passed the migrations of a later version carries that
    // version's keys.
    const J& marker = saved_value_of(out, &migrated_version(out), doc);
    if (marker.is_number() && marker.template get<double>() > version) version = marker.template get<double>();

    saved_read_options options;
    options.version = version;
    options.records_may_lack_fields = version < out.giving_version;
    std::string why = read_saved_fields(out, doc, options);
    if (!why.empty()) return why;
    return check_saved_state(out, version);
}

}  // namespace

bool is_saved_step(double phase, double code) { return saved_screen(phase, code); }

std::string older_version_suffix(double version) {
    char buf[32];
    std::snprintf(buf, sizeof buf, ".v%.2f", version);
    return buf;
}

bool holds_saved_game(const game_state& s, const nlohmann::json& doc) {
    return saved_value_of(s, &s.week_num, doc).is_number();
}
bool holds_saved_game(const game_state& s, const nlohmann::ordered_json& doc) {
    return saved_value_of(s, &s.week_num, doc).is_number();
}

std::string check_saved_state(const game_state& t, double version) {
    checker c;
    const bool older = version < t.giving_version;
    check_talents(c, t);
    check_races(c, t);
    check_staff(c, t);
    check_cities(c, t);
    check_flag_lists(c, t, older);
    check_positions(c, t, version);
    check_progress(c, t);
    check_battle(c, t);
    return c.why;
}

std::string restore_saved_state(game_state& out, const nlohmann::json& doc, double& version) {
    return restore_from(out, doc, version);
}
std::string restore_saved_state(game_state& out, const nlohmann::ordered_json& doc, double& version) {
    return restore_from(out, doc, version);
}

bool migrate_saved_state(game_state& s, double version, bool store_had_atk_time, const save_function& save) {
    bool changed = false;
    // (a) From 1.51 on, po_sp_stat, enemy_atk_time and enemy_atk_target were
    //     read with the other keys.
    // (b) A 1.51 save whose story flags end before 26.
    if (version == 1.51 && is_unset(list_at(s.story_readme_arr, 26))) {
        set_flags(s.story_readme_arr, 26, 33);
        changed = true;
    }
    // (c) No assault time: none scheduled, no city marked.
    if (!store_had_atk_time) {
        s.enemy_atk_time = -1;
        s.enemy_atk_target = -1;
        s.po_sp_stat.assign(city_entries, 0);
        set_flags(s.story_readme_arr, 26, 33);
        changed = true;
    }
    // (d) Before 1.43: the leaders' chances, and the garrisons of cities whose scouting has run out.
    std::vector<double> renumbered;
    if (version < 1.43) {
        renumbered = migrate_garrisons(s, save);
        changed = true;
    }
    // (e) Before 1.53: story flags 34 to 41.
    if (version < 1.53) {
        set_flags(s.story_readme_arr, 34, 41);
        changed = true;
    }
    // (f) From 1.54 on, position_who_arr and appoint_open_yn were read with the other keys.
    // (g) Before 1.54: the positions go back to the leaders.
    //     A leader that (d) removed leaves its position vacant; the others
    //     hold theirs under their new numbers.
    if (version < 1.54) {
        for (std::size_t i = 1; i < s.employees.size(); ++i) s.employees[i].now_position = 0;
        s.position_who_arr = {unset_entry, 0, 0, 0, 0, 0, 0, 0};
        for (std::size_t p = 1; p <= 3; ++p) {
            const double no = renumbered.empty() ? static_cast<double>(p) : list_at(renumbered, p);
            if (!whole_in(no, 1, static_cast<double>(s.employees.size()) - 1)) continue;
            s.position_who_arr[p] = no;
            s.employees[static_cast<std::size_t>(no)].now_position = static_cast<double>(p);
        }
        list_put(s.readme, 19, 0);
        set_flags(s.story_readme_arr, 15, 24);
        set_flags(s.story_readme_arr, 42, 45);
        changed = true;
    }
    // Flags that an older version did not know yet start as not shown.
    if (version < s.giving_version) {
        changed |= pad_with_zeros(s.story_readme_arr, story_entries);
        changed |= pad_with_zeros(s.readme, hint_entries);
        changed |= pad_with_zeros(s.phase_5_times, phase_five_entries);
    }
    return changed;
}

load_result load_state(game_state& s, platform::local_store& store, const save_function& save) {
    if (!store.was_read()) store.read();
    const save_function save_now = save ? save : save_function([&] { return save_state(s, store); });

    load_result result;
    std::string why;
    // At most twice: the main file, then its backup.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const platform::store_open_result& opened = store.open_result();
        const nlohmann::json& doc = store.document();
        if (result.set_aside.empty()) result.set_aside = opened.set_aside;
        if (!holds_saved_keys(doc)) {
            // Nothing saved; or nothing left after the files that did not read were moved aside.
            if (opened.status == platform::store_status::unreadable) {
                result.kind = load_kind::unreadable;
                result.message = why.empty() ? opened.error : why;
            } else {
                result.kind = load_kind::new_game;
            }
            return result;
        }
        if (!holds_saved_game(s, doc)) {
            why = "the store holds saved keys but no week number";
        } else {
            game_state restored = s;
            double version = 0;
            why = restore_saved_state(restored, doc, version);
            if (why.empty()) {
                const bool had_atk_time = saved_value_of(s, &s.enemy_atk_time, doc).is_number();
                const bool from_backup = opened.from_backup;
                if (from_backup) result.message = opened.error;
                s = std::move(restored);
                s.defend_bonus_num = is_unset(defend_bonus_kept(s)) ? 0 : defend_bonus_kept(s);
                result.kind = from_backup ? load_kind::loaded_from_backup : load_kind::loaded;
                result.saved_version = s.version_num;
                bool saves_ok = true;
                // The migrations save at once and again after them: the last save of
                // the older version is kept beside the store, once.
                if (version < s.giving_version) store.keep_copy(older_version_suffix(s.version_num));
                const save_function counted = [&] {
                    const bool ok = save_now();
                    saves_ok = saves_ok && ok;
                    return ok;
                };
                if (migrate_saved_state(s, version, had_atk_time, counted)) {
                    result.migrated = true;
                    // Recorded at once, so that the next load does not migrate again
                    // while version_num keeps the saved version.
                    migrated_version(s) = s.giving_version;
                    counted();
                }
                result.saved = saves_ok;
                return result;
            }
        }
        // This file did not pass: it is moved aside and the previous save is tried.
        std::error_code ec;
        const bool main_on_disk = std::filesystem::exists(store.file(), ec);
        if (opened.from_backup || !main_on_disk) {
            store.reject_backup(why);
        } else {
            store.reject_main(why);
            result.set_aside = store.open_result().set_aside;
        }
    }
    result.kind = load_kind::unreadable;
    result.message = why;
    return result;
}
