/*
 * Builds the world's fixed data from the constant arrays in table_data: city kinds, roads, level
 * tables, race tiers, and staff and city names. What play changes goes into game_state, and what
 * stays reference data goes into static_tables_state. new_world_build runs the map steps in the
 * order they depend on each other; the race tables, hire list and staff names have builders of
 * their own. The remaining functions look things up by city, race or language and answer with 0,
 * an empty text or an empty list when the number is out of range.
 */
#include "core/static_tables.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "core/table_data.hpp"
#include "core/value_pair.hpp"

namespace {

// Both ends are inclusive, so eight cities are special; the lookups below subtract special_first
// to get a table index from 0 to 7.
constexpr int special_first = 93;  // cities 93 to 100 are the special places
constexpr int special_last = 100;
constexpr int first_special_kind = 17;
constexpr double regrowth_step = 5;
constexpr double full_development = 100;

// With empty_front the name at array index i lands at i + 1, so lists numbered from 1 can be
// indexed directly; without it the index is unchanged.
template <std::size_t N>
std::vector<std::string> text_list(const std::array<std::string_view, N>& names, bool empty_front) {
    std::vector<std::string> list;
    list.reserve(N + 1);
    if (empty_front) list.emplace_back();
    for (std::string_view n : names) list.emplace_back(n);
    return list;
}

template <std::size_t N>
std::vector<double> number_list(const std::array<int, N>& values) {
    return std::vector<double>(values.begin(), values.end());
}

// Reads one whole number at `pos` of `text`, moving `pos` past it.
int read_number(std::string_view text, std::size_t& pos) {
    // The value stays 0 if no number can be read or it does not fit an int. With no digit at
    // `pos`, `pos` does not move, so callers first make sure that a digit is there.
    int value = 0;
    auto [end, ec] = std::from_chars(text.data() + pos, text.data() + text.size(), value);
    (void)ec;
    pos = static_cast<std::size_t>(end - text.data());
    return value;
}

// Calls f(a, b) for every "a-b" of a list such as "0-48, 1-4".
template <class F>
void for_each_pair(std::string_view text, F&& f) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        // The cast matters because isdigit is undefined for negative char values. Commas and
        // spaces are skipped here one character at a time.
        if (!std::isdigit(static_cast<unsigned char>(text[pos]))) {
            ++pos;
            continue;
        }
        const int a = read_number(text, pos);
        // from_chars accepts a minus sign, so without this step "0-48" would give 0 and -48
        // instead of 0 and 48. Each pair must be written as digits, one hyphen, digits.
        ++pos;  // the hyphen
        const int b = read_number(text, pos);
        f(a, b);
    }
}

// Expands a talent list such as "41-43, 54" into 41, 42, 43, 54.
std::vector<double> talent_list_of(std::string_view text) {
    std::vector<double> list;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (!std::isdigit(static_cast<unsigned char>(text[pos]))) {
            ++pos;
            continue;
        }
        const int first = read_number(text, pos);
        // A number without a hyphen is a range of one: 54 runs from 54 to 54. A range written
        // backwards, such as "43-41", adds nothing.
        int last = first;
        if (pos < text.size() && text[pos] == '-') {
            ++pos;
            last = read_number(text, pos);
        }
        for (int n = first; n <= last; ++n) list.push_back(n);
    }
    return list;
}

bool valid_race(int r) { return r >= 1 && r <= table_data::race_count; }

// A whole index 0 <= v < n, or -1.
long index_of(double v, std::size_t n) {
    // Written as !(v >= 0) so that NaN, the empty entry, is refused along with negatives.
    // Fractions are refused too: 2.5 gives -1, not 2. The cast below then sees only whole values
    // under n.
    if (!(v >= 0) || v >= static_cast<double>(n) || v != std::floor(v)) return -1;
    return static_cast<long>(v);
}

// One step of regrowth of a value pair towards `target`: +5 while below it,
// then set to it (on the base 1) when above it.
void regrow_pair(std::vector<double>& a, std::vector<double>& b, std::size_t c, double target) {
    // Cities beyond either half of the pair are skipped, since both halves are needed to work out
    // the value.
    if (c >= a.size() || c >= b.size()) return;
    // The two tests run in sequence, not as alternatives, so an overshoot is cut back in the same
    // step: with target 100, 97 becomes 102 and then 100. A value that starts above the target
    // drops to it at once.
    if (pair_value(a[c], b[c]) < target) pair_gain(b[c], regrowth_step);
    if (pair_value(a[c], b[c]) > target) pair_set(a[c], b[c], target, 1);
}

}  // namespace

// --- static_tables_state -----------------------------------------------------

const std::vector<std::string>& static_tables_state::no_names() {
    // One shared empty list that lives as long as the program, so name_arr can point at it before
    // a language is chosen and readers need no null test.
    static const std::vector<std::string> none;
    return none;
}

namespace {
// The list of `to` that stands where `from`'s name_arr points.
const std::vector<std::string>* same_list(const static_tables_state& from, const static_tables_state& to) {
    // Compares addresses, not contents: the pointer tells which of the object's own three lists is
    // chosen. Anything else maps to the shared empty list.
    if (from.name_arr == &from.name_arr_en) return &to.name_arr_en;
    if (from.name_arr == &from.name_arr_zh) return &to.name_arr_zh;
    if (from.name_arr == &from.name_arr_ja) return &to.name_arr_ja;
    return &static_tables_state::no_names();
}
}  // namespace

// Copying name_arr as it is would leave the new object pointing into `o`, and dangling once `o` is
// gone. The pointer is therefore aimed at the matching list of this object.
static_tables_state::static_tables_state(const static_tables_state& o)
    : static_tables_fields(o), name_arr(same_list(o, *this)) {}

static_tables_state& static_tables_state::operator=(const static_tables_state& o) {
    if (this != &o) {
        // Assigns the base part alone, which holds the lists; name_arr is then set from the choice
        // in `o`, pointing at this object's lists.
        static_cast<static_tables_fields&>(*this) = o;
        name_arr = same_list(o, *this);
    }
    return *this;
}

// --- World map ---------------------------------------------------------------

void kind_poX_set(game_state& s, static_tables_state& t) {
    // City c takes entry c of the table, with the castle at 0. The name lists below have no empty
    // front entry for the same reason.
    for (std::size_t c = 0; c < table_data::city_kind.size(); ++c) {
        list_put(s.po_kind, c, table_data::city_kind[c]);
    }
    t.city_names_en = text_list(table_data::city_name_en, false);
    t.city_names_zh = text_list(table_data::city_name_zh, false);
    t.city_names_ja = text_list(table_data::city_name_ja, false);
}

// Stores each road once, at [lower][higher], so "4-1" and "1-4" mark the same cell. The table must
// already have its size, as pairs outside it are skipped. Cells are only set to 1 here, never
// cleared.
void line_decide(game_state& s) {
    for_each_pair(table_data::road_list, [&](int a, int b) {
        const auto lower = static_cast<std::size_t>(std::min(a, b));
        const auto higher = static_cast<std::size_t>(std::max(a, b));
        if (lower < s.po.size() && higher < s.po[lower].size()) s.po[lower][higher] = 1;
    });
}

// Tries both orders because line_decide fills just one of the two cells. Negative or too large
// city numbers count as no road.
bool road_between(const game_state& s, int a, int b) {
    auto cell = [&](int i, int j) {
        if (i < 0 || j < 0 || static_cast<std::size_t>(i) >= s.po.size()) return false;
        const auto& row = s.po[static_cast<std::size_t>(i)];
        return static_cast<std::size_t>(j) < row.size() && row[static_cast<std::size_t>(j)] == 1;
    };
    return cell(a, b) || cell(b, a);
}

// --- City kinds --------------------------------------------------------------

void level_tables_build(static_tables_state& t) {
    // All four lists are indexed by city kind and must be filled before the development, level and
    // wall functions below read them.
    t.battle_lv_city_num = number_list(table_data::level_city_num);
    t.battle_lv_staff_num = number_list(table_data::level_staff_num);
    t.battle_lv_army_num = number_list(table_data::level_army_num);
    t.battle_lv_abi_num = number_list(table_data::level_abi_num);
}

// Gives every city its starting values as pairs whose value is a - b. With a = 1, an entry of -49
// for b stands for 50. Needs po_kind, po_num and the level tables to be set.
void city_development_set(game_state& s, const static_tables_state& t) {
    const auto last = static_cast<std::size_t>(s.po_num);
    for (std::size_t c = 0; c <= last; ++c) {
        double a[5] = {1, 1, 1, 1, 1};
        double b[5] = {0, 0, 0, 0, 0};  // the castle: 1 for all five
        if (c > 0) {
            const long k = index_of(list_at(s.po_kind, c), t.battle_lv_city_num.size());
            // Catches kind 0 as well as empty, fractional or too large kinds; such a city also
            // keeps its army, tax and man entries.
            if (k < 1) continue;  // not a city kind: left as it is
            const double entry = t.battle_lv_city_num[static_cast<std::size_t>(k)];
            // 1 - 100 is -99, and the pair (1, -99) reads as 1 - (-99) = 100.
            const double full_b = 1 - full_development;  // 100 on the base 1
            b[0] = full_b;                                 // domination
            b[1] = entry;                                  // business
            b[2] = entry;                                  // mining
            b[3] = full_b;                                 // disaster prevention
            b[4] = entry;                                  // wall
        }
        list_put(s.po_domi_a, c, a[0]);
        list_put(s.po_domi_b, c, b[0]);
        list_put(s.po_busi_a, c, a[1]);
        list_put(s.po_busi_b, c, b[1]);
        list_put(s.po_mini_a, c, a[2]);
        list_put(s.po_mini_b, c, b[2]);
        list_put(s.po_d_p_a, c, a[3]);
        list_put(s.po_d_p_b, c, b[3]);
        list_put(s.po_wall_a, c, a[4]);
        list_put(s.po_wall_b, c, b[4]);
        list_put(s.po_armynum, c, 0);
        list_put(s.po_tax, c, 0);
        list_put(s.po_man, c, 0);
    }
}

void city_levels_set(game_state& s, const static_tables_state& t) {
    s.po_battle_lv.clear();
    const auto last = static_cast<std::size_t>(s.po_num);
    // The shortest of the three lists sets the limit, so one check of the kind covers all three
    // lookups below.
    const std::size_t kinds = std::min({t.battle_lv_staff_num.size(), t.battle_lv_army_num.size(),
                                        t.battle_lv_abi_num.size()});
    for (std::size_t c = 1; c <= last; ++c) {
        const long k = index_of(list_at(s.po_kind, c), kinds);
        if (k < 1) continue;
        const auto kind = static_cast<std::size_t>(k);
        // Kinds 1 to 16 are their own level. From 17 on the level comes from the special table: 17
        // reads entry 0, 18 entry 1, and kinds past its end reuse the last entry.
        const double level = kind < first_special_kind
                                 ? static_cast<double>(kind)
                                 : table_data::special_place_level[std::min<std::size_t>(
                                       kind - first_special_kind, table_data::special_place_level.size() - 1)];
        list_put(s.po_battle_lv, c, level);
        list_put(s.po_staff_num, c, t.battle_lv_staff_num[kind]);
        list_put(s.po_army_num, c, t.battle_lv_army_num[kind]);
        list_put(s.po_abi_num, c, t.battle_lv_abi_num[kind]);
    }
    // The castle has no level: its entry stays empty.
    if (s.po_battle_lv.empty()) s.po_battle_lv.push_back(unset_entry);
}

double start_wall_of_kind(const static_tables_state& t, double kind) {
    const long k = index_of(kind, t.battle_lv_city_num.size());
    if (k < 0) return unset_entry;
    // The same value city_development_set gives the wall: a = 1 less the table entry as b. Both
    // must change together, or walls would regrow to a different height than they start with.
    return 1 - t.battle_lv_city_num[static_cast<std::size_t>(k)];
}

// Regrows domination, disaster prevention and wall by one step; business and mining are left
// alone. The castle, numbers above po_num and cities whose po_stat is not 2 are passed over.
void enemy_city_regrow(game_state& s, const static_tables_state& t, std::size_t c) {
    if (c < 1 || c > static_cast<std::size_t>(s.po_num)) return;
    if (list_at(s.po_stat, c) != 2) return;
    regrow_pair(s.po_domi_a, s.po_domi_b, c, full_development);
    regrow_pair(s.po_d_p_a, s.po_d_p_b, c, full_development);
    const double wall = start_wall_of_kind(t, list_at(s.po_kind, c));
    // A kind outside the table has no starting wall, so the wall is left as it is.
    if (!is_unset(wall)) regrow_pair(s.po_wall_a, s.po_wall_b, c, wall);
}

void enemy_cities_regrow(game_state& s, const static_tables_state& t) {
    for (std::size_t c = 1; c <= static_cast<std::size_t>(s.po_num); ++c) enemy_city_regrow(s, t, c);
}

// --- Races -------------------------------------------------------------------

std::vector<rank_order_entry> sortt_data_app_build(const std::vector<std::vector<double>>& sortt_data) {
    // The result is a snapshot: later changes to the ranks in sortt_data show here only after
    // another build.
    std::vector<rank_order_entry> app;
    for (std::size_t r = 1; r < sortt_data.size(); ++r) {
        const auto& row = sortt_data[r];
        if (row.size() < table_data::race_columns) continue;
        app.push_back({row[6], row[1]});
    }
    // Sorting upwards and then reversing puts the highest rank first and also turns ties round:
    // rows 1, 2, 3 with ranks 5, 7, 5 come out as 2, 3, 1. Sorting downwards directly would give
    // 2, 1, 3.
    std::stable_sort(app.begin(), app.end(),
                     [](const rank_order_entry& x, const rank_order_entry& y) { return x.rank < y.rank; });
    std::reverse(app.begin(), app.end());
    // The blank front entry makes places count from 1, so the top race stands at index 1.
    app.insert(app.begin(), rank_order_entry{0, 0});
    return app;
}

void race_tables_build(game_state& s, static_tables_state& t) {
    std::vector<std::vector<double>>* tiers[table_data::tier_count] = {
        &t.sortt_talent_L1, &t.sortt_talent_L2, &t.sortt_talent_L3, &t.sortt_talent_L4, &t.sortt_talent_L5};
    s.race_num = table_data::race_count;
    for (int k = 0; k < table_data::tier_count; ++k) {
        auto& tier = *tiers[k];
        tier.assign(1, {});  // entry 0: no race
        // The source table has no entry for "no race", so after the empty entry 0 its first
        // element becomes race 1.
        for (const auto& lists : table_data::race_tiers) {
            tier.push_back(talent_list_of(lists[static_cast<std::size_t>(k)]));
        }
    }

    // Empties the hire list; hire_list_build fills it from the race rows, so it has to run after
    // this function.
    t.hire_staff_num = 0;
    t.hire_sortt_data.assign(1, 0);

    s.sortt_data.assign(1, {});  // row 0 holds no race
    for (const auto& row : table_data::race_rows) s.sortt_data.emplace_back(row.begin(), row.end());

    t.sortt_data_app = sortt_data_app_build(s.sortt_data);
}

void hire_list_build(const game_state& s, static_tables_state& t) {
    // Rebuilt from nothing on each call, so it can be repeated whenever column 0 of the race rows
    // changes. If rows 2 and 5 hold 1 there, the list is 0, 2, 5 and the count is 2.
    t.hire_sortt_data.assign(1, 0);
    for (std::size_t r = 1; r < s.sortt_data.size(); ++r) {
        const auto& row = s.sortt_data[r];
        if (!row.empty() && row[0] == 1) t.hire_sortt_data.push_back(static_cast<int>(r));
    }
    // Entry 0 is a placeholder and is not counted; as it is always present, the subtraction cannot
    // wrap below zero.
    t.hire_staff_num = static_cast<double>(t.hire_sortt_data.size() - 1);
}

// Tier k counts from 1, while race 0 yields its empty list. The result refers into `t`, so it must
// not be held across another race_tables_build.
const std::vector<double>& race_tier(const static_tables_state& t, int k, int r) {
    static const std::vector<double> none;
    const std::vector<std::vector<double>>* tiers[table_data::tier_count] = {
        &t.sortt_talent_L1, &t.sortt_talent_L2, &t.sortt_talent_L3, &t.sortt_talent_L4, &t.sortt_talent_L5};
    if (k < 1 || k > table_data::tier_count || r < 0) return none;
    const auto& tier = *tiers[k - 1];
    return static_cast<std::size_t>(r) < tier.size() ? tier[static_cast<std::size_t>(r)] : none;
}

// Races count from 1 but the words are stored from 0, hence r - 1.
std::string_view race_word(int r) {
    return valid_race(r) ? table_data::race_word[static_cast<std::size_t>(r - 1)] : std::string_view{};
}

namespace {
std::string lower_case(std::string_view word) {
    std::string out(word);
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}
}  // namespace

std::string race_text_key(int r) {
    return valid_race(r) ? "IDS_TEXT_SORTT_" + std::string(race_word(r)) : std::string{};
}

std::string race_text_field(int r) {
    return valid_race(r) ? "text_sortt_" + lower_case(race_word(r)) : std::string{};
}

std::string race_portrait(int r) {
    return valid_race(r) ? "head_" + lower_case(race_word(r)) + "_pic0" : std::string{};
}

// Staff numbers 1 to 3 have portraits of their own, whatever their race; everyone else gets the
// race's portrait.
std::string staff_portrait(int32_t no, double race) {
    switch (no) {
        case 1: return "head_devilking_pic0";
        case 2: return "head_blackvarden_pic0";
        case 3: return "head_d_d_dragon_pic0";
        default: break;
    }
    // The limit is race_count + 1 because index_of excludes its upper bound and the last race must
    // pass. Race 0 and empty or fractional values end in an empty text.
    const long r = index_of(race, table_data::race_count + 1);
    return r < 1 ? std::string{} : race_portrait(static_cast<int>(r));
}

int special_place_race(int c) {
    if (c < special_first || c > special_last) return 0;
    return table_data::special_place_race[static_cast<std::size_t>(c - special_first)];
}

int special_place_scene(int c) {
    if (c < special_first || c > special_last) return 0;
    // The scenes run on from 6: city 93 gives 6 and city 100 gives 13.
    return c - special_first + 6;
}

// --- Staff names -------------------------------------------------------------

void staff_names_build(static_tables_state& t) {
    t.name_arr_en = text_list(table_data::staff_name_en, true);
    t.name_arr_zh = text_list(table_data::staff_name_zh, true);
    t.name_arr_ja = text_list(table_data::staff_name_ja, true);
    // Drops any earlier language choice, so name_arr_choose has to be called after this function
    // for names to appear.
    t.name_arr = &static_tables_state::no_names();
}

table_language table_language_of(std::string_view device_language) {
    // The match is exact: "zh" or "ja-JP" falls through to English.
    if (device_language == "zh-TW") return table_language::zh;
    if (device_language == "ja") return table_language::ja;
    return table_language::en;
}

void name_arr_choose(static_tables_state& t, std::string_view device_language) {
    switch (table_language_of(device_language)) {
        case table_language::zh: t.name_arr = &t.name_arr_zh; break;
        case table_language::ja: t.name_arr = &t.name_arr_ja; break;
        case table_language::en: t.name_arr = &t.name_arr_en; break;
    }
}

// Picks by the language passed in and does not look at name_arr, so it works before
// name_arr_choose has run.
const std::vector<std::string>& city_names_of(const static_tables_state& t, std::string_view device_language) {
    switch (table_language_of(device_language)) {
        case table_language::zh: return t.city_names_zh;
        case table_language::ja: return t.city_names_ja;
        case table_language::en: break;
    }
    return t.city_names_en;
}

// The order matters: development and levels read the kinds set by kind_poX_set and the lists
// filled by level_tables_build. po_num and the road table's size must be set beforehand.
void new_world_build(game_state& s, static_tables_state& t) {
    kind_poX_set(s, t);
    line_decide(s);
    if (!s.po_stat.empty()) s.po_stat[0] = 1;
    level_tables_build(t);
    city_development_set(s, t);
    city_levels_set(s, t);
}
