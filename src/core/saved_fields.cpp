#include "core/saved_fields.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

using json = nlohmann::ordered_json;

json number(double d) { return std::isfinite(d) ? json(d) : json(nullptr); }

json to_json(double d) { return number(d); }
json to_json(int32_t n) { return json(n); }
json to_json(const std::string& t) { return json(t); }

template <class Record>
json record(const Record& r) {
    json out = json::object();
    visit_fields(r, [&](const char* name, const auto& field) { out[name] = to_json(field); });
    return out;
}

json to_json(const std::vector<double>& list) {
    json out = json::array();
    for (double d : list) out.push_back(number(d));
    return out;
}

// A table's rows; a row that holds nothing (row 0 of the race table) is null.
json to_json(const std::vector<std::vector<double>>& table) {
    json out = json::array();
    for (const auto& row : table) out.push_back(row.empty() ? json(nullptr) : to_json(row));
    return out;
}

// The staff list counts from 1: entry 0 holds nothing.
json to_json(const std::vector<varden_monster>& staff) {
    json out = json::array();
    for (std::size_t i = 0; i < staff.size(); ++i) {
        out.push_back(i == 0 ? json(nullptr) : record(staff[i]));
    }
    return out;
}

// The talent catalogue is stored whole, blank record 0 included.
json to_json(const std::vector<varden_talent>& talents) {
    json out = json::array();
    for (const auto& t : talents) out.push_back(record(t));
    return out;
}

json to_json(const scratch_list& list) {
    json out = json::array();
    for (const auto& entry : list) {
        out.push_back(std::visit([](const auto& x) { return to_json(x); }, entry));
    }
    return out;
}

}  // namespace


// --- Writing the store's text directly -----------------------------------

namespace {

// "00" to "99", two digits at a time.
constexpr std::array<char, 200> two_digits = [] {
    std::array<char, 200> d{};
    for (int i = 0; i < 100; ++i) {
        d[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        d[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return d;
}();

char* put_whole(char* p, uint64_t v) {
    if (v < 10) {
        *p = static_cast<char>('0' + v);
        return p + 1;
    }
    if (v < 100) {
        std::memcpy(p, &two_digits[2 * v], 2);
        return p + 2;
    }
    char digits[20];
    char* const end = digits + sizeof digits;
    char* q = end;
    while (v >= 100) {
        q -= 2;
        std::memcpy(q, &two_digits[2 * (v % 100)], 2);
        v /= 100;
    }
    if (v >= 10) {
        q -= 2;
        std::memcpy(q, &two_digits[2 * v], 2);
    } else {
        *--q = static_cast<char>('0' + v);
    }
    std::memcpy(p, q, static_cast<std::size_t>(end - q));
    return p + (end - q);
}

char* put_whole(char* p, int64_t n) {
    if (n < 0) {
        *p++ = '-';
        return put_whole(p, uint64_t{0} - static_cast<uint64_t>(n));
    }
    return put_whole(p, static_cast<uint64_t>(n));
}

// The most a number takes: "-1.7976931348623157e+308" is 24 bytes.
constexpr std::size_t number_room = 32;

// "0.0" to "999.0", the commonest numbers of a save, each padded to eight
// bytes so that it is copied in one step.
struct short_whole {
    char text[8] = {};
    std::size_t size = 0;
};
constexpr std::array<short_whole, 1000> short_wholes = [] {
    std::array<short_whole, 1000> t{};
    for (int n = 0; n < 1000; ++n) {
        short_whole& w = t[static_cast<std::size_t>(n)];
        if (n >= 100) w.text[w.size++] = static_cast<char>('0' + n / 100);
        if (n >= 10) w.text[w.size++] = static_cast<char>('0' + n / 10 % 10);
        w.text[w.size++] = static_cast<char>('0' + n % 10);
        w.text[w.size++] = '.';
        w.text[w.size++] = '0';
    }
    return t;
}();

// A number as the library writes it: NaN and the infinities as null, a
// whole number below 10^15 as its digits and ".0", anything else in the
// library's own shortest form.
inline char* put_number(char* p, double d) {
    if (d >= 0 && d < 1000) {  // false for NaN; true for -0, which goes on below
        const auto n = static_cast<std::size_t>(d);
        if (static_cast<double>(n) == d && (n != 0 || !std::signbit(d))) {
            std::memcpy(p, short_wholes[n].text, sizeof short_wholes[n].text);
            return p + short_wholes[n].size;
        }
    }
    if (d > -1e15 && d < 1e15) {  // false for NaN
        const auto n = static_cast<int64_t>(d);
        if (static_cast<double>(n) == d && (n != 0 || !std::signbit(d))) {
            p = put_whole(p, n);
            p[0] = '.';
            p[1] = '0';
            return p + 2;
        }
    }
    if (!std::isfinite(d)) {
        std::memcpy(p, "null", 4);
        return p + 4;
    }
    return nlohmann::detail::to_chars(p, p + number_room, d);
}

// What stands before a record's field: `{"name":` for the first, `,"name":`
// for the others; padded, so that it is copied in one step of fixed size.
struct field_lead {
    static constexpr std::size_t room = 32;
    char text[room] = {};
    std::size_t size = 0;
};

// Whether the text is well-formed UTF-8 with nothing the library would
// escape (a quote, a backslash, a control character): its bytes then stand
// in the JSON text as they are.
bool plain(std::string_view t) {
    const auto* p = reinterpret_cast<const unsigned char*>(t.data());
    const auto* const end = p + t.size();
    // Eight bytes at a time while they are all printable ASCII other than the
    // quote and the backslash; the first word that may hold anything else is
    // looked at byte by byte below.
    constexpr uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
    while (end - p >= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        const uint64_t quote = w ^ (ones * '"'), backslash = w ^ (ones * '\\');
        const uint64_t control = (w - ones * 0x20) & ~w;
        const uint64_t special = ((quote - ones) & ~quote) | ((backslash - ones) & ~backslash);
        if ((w | control | special) & highs) break;
        p += 8;
    }
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            if (c < 0x20 || c == '"' || c == '\\') return false;
            ++p;
            continue;
        }
        // The lead byte gives the length and the range of the second byte
        // (no overlong forms, no surrogates, nothing beyond U+10FFFF).
        int more = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) more = 1;
        else if (c == 0xE0) more = 2, lo = 0xA0;
        else if (c == 0xED) more = 2, hi = 0x9F;
        else if (c >= 0xE1 && c <= 0xEF) more = 2;
        else if (c == 0xF0) more = 3, lo = 0x90;
        else if (c >= 0xF1 && c <= 0xF3) more = 3;
        else if (c == 0xF4) more = 3, hi = 0x8F;
        else return false;
        if (end - p <= more) return false;
        if (p[1] < lo || p[1] > hi) return false;
        for (int k = 2; k <= more; ++k)
            if (p[k] < 0x80 || p[k] > 0xBF) return false;
        p += more + 1;
    }
    return true;
}

// Where a record's fields lie, so that two records are compared without
// walking their fields: runs of adjacent numbers compare as bytes.
// The same table, field by field in visit order, writes a record without a
// call for each field.
enum class field_kind { number, whole, text };

template <class Record>
struct record_layout {
    struct field {
        field_lead lead;
        field_kind kind = field_kind::number;
        std::size_t at = 0;  // offset in the record
    };
    std::vector<field> fields;
    std::vector<std::pair<std::size_t, std::size_t>> number_runs;  // offset and length in bytes
    std::vector<std::size_t> whole_fields, text_fields;             // offsets

    static const record_layout& get() {
        static const record_layout layout = [] {
            record_layout l;
            static const Record probe{};
            const auto* const base = reinterpret_cast<const char*>(&probe);
            visit_fields(probe, [&](const char* name, const auto& field) {
                using F = std::decay_t<decltype(field)>;
                const auto at = static_cast<std::size_t>(reinterpret_cast<const char*>(&field) - base);
                const std::string lead = std::string(l.fields.empty() ? "{\"" : ",\"") + name + "\":";
                if (lead.size() > field_lead::room) throw std::length_error(std::string("field name too long: ") + name);
                struct field& f = l.fields.emplace_back();
                std::memcpy(f.lead.text, lead.data(), lead.size());
                f.lead.size = lead.size();
                f.at = at;
                f.kind = std::is_same_v<F, double> ? field_kind::number
                         : std::is_same_v<F, int32_t> ? field_kind::whole
                                                      : field_kind::text;
                if constexpr (std::is_same_v<F, double>) {
                    if (!l.number_runs.empty() && l.number_runs.back().first + l.number_runs.back().second == at) {
                        l.number_runs.back().second += sizeof(double);
                    } else {
                        l.number_runs.emplace_back(at, sizeof(double));
                    }
                } else if constexpr (std::is_same_v<F, int32_t>) {
                    l.whole_fields.push_back(at);
                } else {
                    static_assert(std::is_same_v<F, std::string>);
                    l.text_fields.push_back(at);
                }
            });
            return l;
        }();
        return layout;
    }
};

// Whether two values write the same text because they are the same to the
// bit (so that 0 and -0, which write differently, differ; two NaNs of other
// bits differ too, and are merely written again).
bool same(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}
bool same(const std::vector<std::vector<double>>& a, const std::vector<std::vector<double>>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!same(a[i], b[i])) return false;
    return true;
}
template <class Record>
bool same(const Record& a, const Record& b) {
    const record_layout<Record>& l = record_layout<Record>::get();
    const auto* const pa = reinterpret_cast<const char*>(&a);
    const auto* const pb = reinterpret_cast<const char*>(&b);
    for (const auto& [at, bytes] : l.number_runs)
        if (std::memcmp(pa + at, pb + at, bytes) != 0) return false;
    for (std::size_t at : l.whole_fields)
        if (std::memcmp(pa + at, pb + at, sizeof(int32_t)) != 0) return false;
    for (std::size_t at : l.text_fields)
        if (*reinterpret_cast<const std::string*>(pa + at) != *reinterpret_cast<const std::string*>(pb + at))
            return false;
    return true;
}

// The texts the saves of this thread wrote last, each with the value it was
// written from: a staff or talent record by its index in its list, a list or
// table of numbers by the index of its key. A value the same as the one kept
// under its index is written as the text kept; any other is written anew and
// kept in its place. The text is a function of the value alone, so a text
// kept is right for whichever game is saved.
template <class T>
struct kept_texts {
    struct entry {
        T value{};
        std::string text;
        bool valid = false;
    };
    std::vector<entry> entries;

    static kept_texts& of_this_thread() {
        thread_local kept_texts texts;
        return texts;
    }
};

// A twin takes its list's value where it differs: a list or table of
// numbers whole, records one by one.
template <class T>
void copy_where_changed(std::vector<T>& twin, const std::vector<T>& list) {
    if constexpr (std::is_same_v<T, double> || std::is_same_v<T, std::vector<double>>) {
        if (!same(twin, list)) twin = list;
    } else if constexpr (std::is_same_v<T, scratch_value>) {
        twin = list;
    } else {
        twin.resize(list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!same(twin[i], list[i])) twin[i] = list[i];
    }
}

// Writes the saved keys as JSON text, byte for byte what dumping the
// document of dump_saved_state writes, without building the document. The
// pieces gather in a buffer of the writer's own, which is appended to the
// text whenever it fills (and at the end); a long piece goes to the text
// directly.
class saved_text_writer {
public:
    explicit saved_text_writer(std::string& out) : out_(out) {}
    ~saved_text_writer() { drain(); }
    saved_text_writer(const saved_text_writer&) = delete;
    saved_text_writer& operator=(const saved_text_writer&) = delete;

    void put(char c) {
        *room(1) = c;
        ++next_;
    }
    void put(std::string_view t) {
        if (t.size() > long_piece) {
            drain();
            out_.append(t);
            return;
        }
        std::memcpy(room(t.size()), t.data(), t.size());
        next_ += t.size();
    }
    // A saved key with its quotes and colon (the saved keys and field names
    // are plain identifiers).
    void key(std::string_view k) {
        char* p = room(k.size() + 3);
        *p++ = '"';
        std::memcpy(p, k.data(), k.size());
        p += k.size();
        *p++ = '"';
        *p++ = ':';
        next_ = p;
    }

    void write(double d) { next_ = put_number(room(number_room), d); }
    void write(int32_t n) { next_ = put_whole(room(number_room), static_cast<int64_t>(n)); }
    void write(const std::string& t) {
        if (!plain(t)) {
            put(json(t).dump(-1, ' ', false, json::error_handler_t::replace));  // escapes and UTF-8 as the library writes them
        } else if (t.size() > long_piece) {
            put('"');
            put(t);
            put('"');
        } else {
            char* p = room(t.size() + 2);
            *p++ = '"';
            std::memcpy(p, t.data(), t.size());
            p += t.size();
            *p++ = '"';
            next_ = p;
        }
    }
    template <class Record>
    void record(const Record& r) {
        const auto& fields = record_layout<Record>::get().fields;
        const auto* const base = reinterpret_cast<const char*>(&r);
        for (const auto& f : fields) {
            char* p = room(field_lead::room + number_room);
            std::memcpy(p, f.lead.text, field_lead::room);
            p += f.lead.size;
            if (f.kind == field_kind::number) {
                double d;
                std::memcpy(&d, base + f.at, sizeof d);
                next_ = put_number(p, d);
            } else if (f.kind == field_kind::whole) {
                int32_t n;
                std::memcpy(&n, base + f.at, sizeof n);
                next_ = put_whole(p, static_cast<int64_t>(n));
            } else {
                next_ = p;
                write(*reinterpret_cast<const std::string*>(base + f.at));
            }
        }
        put(fields.empty() ? std::string_view("{}") : std::string_view("}"));
    }
    template <class List, class Entry>
    void list(const List& items, Entry&& entry) {
        put('[');
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0) put(',');
            entry(i, items[i]);
        }
        put(']');
    }
    void write(const std::vector<double>& l) {
        put('[');
        for (std::size_t i = 0; i < l.size(); ++i) {
            char* p = room(number_room + 1);
            if (i > 0) *p++ = ',';
            next_ = put_number(p, l[i]);
        }
        put(']');
    }
    void write(const std::vector<std::vector<double>>& table) {
        list(table, [&](std::size_t, const std::vector<double>& row) {
            if (row.empty()) put("null");
            else write(row);
        });
    }
    void write(const std::vector<varden_monster>& staff) {
        list(staff, [&](std::size_t i, const varden_monster& m) {
            if (i == 0) put("null");
            else kept(kept_texts<varden_monster>::of_this_thread(), i, m, [&] { record(m); });
        });
    }
    void write(const std::vector<varden_talent>& talents) {
        list(talents, [&](std::size_t i, const varden_talent& t) {
            kept(kept_texts<varden_talent>::of_this_thread(), i, t, [&] { record(t); });
        });
    }
    // A list or table of numbers under the key of index `key`.
    template <class Numbers>
    void numbers_of_key(std::size_t key, const Numbers& numbers) {
        kept(kept_texts<Numbers>::of_this_thread(), key, numbers, [&] { write(numbers); });
    }
    void write(const scratch_list& l) {
        list(l, [&](std::size_t, const scratch_value& v) { std::visit([&](const auto& x) { write(x); }, v); });
    }

private:
    static constexpr std::size_t buffer_size = 16384;
    static constexpr std::size_t long_piece = 1024;  // longer pieces skip the buffer

    // Where the next `n` bytes go (n at most the buffer's size); the caller
    // moves next_ past what it writes.
    char* room(std::size_t n) {
        if (static_cast<std::size_t>(buffer_ + buffer_size - next_) < n) drain();
        return next_;
    }
    void drain() {
        out_.append(buffer_, static_cast<std::size_t>(next_ - buffer_));
        next_ = buffer_;
        ++drains_;
    }

    // Writes `value` as the text kept under `index` when it is the same as
    // the value kept there; otherwise writes it anew (write_anew) and keeps
    // its text, which starts the buffer and stays in it unless it outgrows it.
    template <class T, class Write>
    void kept(kept_texts<T>& texts, std::size_t index, const T& value, Write&& write_anew) {
        if (index >= texts.entries.size()) texts.entries.resize(index + 1);
        auto& e = texts.entries[index];
        if (e.valid && same(e.value, value)) {
            drain();
            out_.append(e.text);
            return;
        }
        e.valid = false;
        drain();
        const std::size_t drains = drains_;
        write_anew();
        if (drains_ != drains) return;  // written in more than one piece: not kept
        e.text.assign(buffer_, next_);
        e.value = value;
        e.valid = true;
    }

    std::string& out_;
    char buffer_[buffer_size];
    char* next_ = buffer_;
    std::size_t drains_ = 0;  // how often the buffer went to the text
};

}  // namespace

void copy_saved_lists_to_twins(game_state& s) {
    copy_where_changed(s.employees_save, s.employees);
    copy_where_changed(s.po_stat_save, s.po_stat);
    copy_where_changed(s.po_sp_stat_save, s.po_sp_stat);
    copy_where_changed(s.po_scout_save, s.po_scout);
    copy_where_changed(s.phase_5_times_save, s.phase_5_times);
    copy_where_changed(s.talent_list_save, s.talent_list);
    copy_where_changed(s.talent_arr_a_save, s.talent_arr_a);
    copy_where_changed(s.talent_arr_b_save, s.talent_arr_b);
    copy_where_changed(s.po_domi_a_save, s.po_domi_a);
    copy_where_changed(s.po_domi_b_save, s.po_domi_b);
    copy_where_changed(s.po_busi_a_save, s.po_busi_a);
    copy_where_changed(s.po_busi_b_save, s.po_busi_b);
    copy_where_changed(s.po_mini_a_save, s.po_mini_a);
    copy_where_changed(s.po_mini_b_save, s.po_mini_b);
    copy_where_changed(s.po_d_p_a_save, s.po_d_p_a);
    copy_where_changed(s.po_d_p_b_save, s.po_d_p_b);
    copy_where_changed(s.po_wall_a_save, s.po_wall_a);
    copy_where_changed(s.po_wall_b_save, s.po_wall_b);
    copy_where_changed(s.readme_save, s.readme);
    copy_where_changed(s.sortt_data_save, s.sortt_data);
    copy_where_changed(s.story_readme_arr_save, s.story_readme_arr);
    copy_where_changed(s.position_who_arr_save, s.position_who_arr);
    copy_where_changed(s.battle_po_save, s.battle_po);
    copy_where_changed(s.no_battle_army_1_save, s.no_battle_army_1);
    copy_where_changed(s.no_battle_army_2_save, s.no_battle_army_2);
    copy_where_changed(s.format_man_arr_save, s.format_man_arr);
    copy_where_changed(s.format_man_enemy_arr_save, s.format_man_enemy_arr);
    copy_where_changed(s.game_array4_save, s.game_array4);
    copy_where_changed(s.game_array1_save, s.game_array1);
}

void append_saved_members(const game_state& s, std::string& out) {
    saved_text_writer w(out);
    std::size_t index = 0;
    visit_saved_fields(s, [&](const char* key, const auto& field, double /*since*/) {
        using F = std::decay_t<decltype(field)>;
        if (index > 0) w.put(',');
        w.key(key);
        if constexpr (std::is_same_v<F, std::vector<double>> || std::is_same_v<F, std::vector<std::vector<double>>>) {
            w.numbers_of_key(index, field);
        } else {
            w.write(field);
        }
        ++index;
    });
}

bool is_saved_key(std::string_view key) {
    static const std::unordered_set<std::string_view> keys = [] {
        std::unordered_set<std::string_view> k;
        static const game_state probe{};
        visit_saved_fields(probe, [&](const char* name, const auto&, double) { k.insert(name); });
        return k;
    }();
    return keys.count(key) > 0;
}

nlohmann::ordered_json dump_saved_state(const game_state& s) {
    json out = json::object();
    visit_saved_fields(s, [&](const char* key, const auto& field, double /*since*/) {
        out[key] = to_json(field);
    });
    return out;
}

// --- Reading --------------------------------------------------------------

namespace {

// The field names of a record type, in visit order and sorted, so that a
// stored record is matched to its fields in one walk over its members: a plain
// document holds them sorted, an ordered one in the order the save wrote them.
template <class Record>
struct record_names {
    std::vector<std::string_view> in_order;
    std::vector<std::size_t> by_name;  // field indices, sorted by name

    record_names() {
        static const Record probe{};
        visit_fields(probe, [&](const char* name, const auto&) { in_order.emplace_back(name); });
        by_name.resize(in_order.size());
        for (std::size_t i = 0; i < by_name.size(); ++i) by_name[i] = i;
        std::sort(by_name.begin(), by_name.end(), [&](std::size_t a, std::size_t b) { return in_order[a] < in_order[b]; });
    }

    static const record_names& get() {
        static const record_names names;
        return names;
    }

    // The index of a field by name, or in_order.size() when no field has it.
    std::size_t find(std::string_view name) const {
        auto it = std::lower_bound(by_name.begin(), by_name.end(), name,
                                   [&](std::size_t i, std::string_view n) { return in_order[i] < n; });
        return it != by_name.end() && in_order[*it] == name ? *it : in_order.size();
    }
};

// Reads one stored value into a field; false with `why` set when the value
// does not have the field's shape.
template <class J>
struct field_reader {
    bool records_may_lack_fields = false;
    std::string why;

    bool fail(std::string what) {
        why = std::move(what);
        return false;
    }

    // A plain number: null is refused, since the game never writes one there.
    bool read(const J& j, double& out) {
        if (j.is_number()) {
            const double d = j.template get<double>();
            if (!std::isfinite(d)) return fail("is not a finite number");
            out = d;
            return true;
        }
        return fail(j.is_null() ? "is null, not a number" : "is not a number");
    }

    // A list entry, or a number the game leaves unset: null reads as a hole (NaN).
    bool read_or_hole(const J& j, double& out) {
        if (j.is_null()) {
            out = std::numeric_limits<double>::quiet_NaN();
            return true;
        }
        return read(j, out);
    }

    bool read(const J& j, int32_t& out) {
        if (j.is_number_integer()) {
            const auto n = j.template get<int64_t>();
            if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max()) {
                out = static_cast<int32_t>(n);
                return true;
            }
            return fail("is not a 32-bit whole number");
        }
        if (j.is_number_float()) {
            const double d = j.template get<double>();
            if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int32_t>::min() &&
                d <= std::numeric_limits<int32_t>::max()) {
                out = static_cast<int32_t>(d);
                return true;
            }
        }
        return fail("is not a 32-bit whole number");
    }

    bool read(const J& j, std::string& out) {
        if (!j.is_string()) return fail("is not a text");
        out = j.template get_ref<const std::string&>();
        return true;
    }

    bool read(const J& j, std::vector<double>& out) {
        if (!j.is_array()) return fail("is not a list");
        std::vector<double> list(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!read_or_hole(j[i], list[i])) return fail("entry " + std::to_string(i) + " " + why);
        }
        out = std::move(list);
        return true;
    }

    // A table's rows; a row that holds nothing reads as an empty row.
    bool read(const J& j, std::vector<std::vector<double>>& out) {
        if (!j.is_array()) return fail("is not a list");
        std::vector<std::vector<double>> table(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (j[i].is_null()) continue;
            if (!read(j[i], table[i])) return fail("row " + std::to_string(i) + " " + why);
        }
        out = std::move(table);
        return true;
    }

    template <class Record>
    bool read_record(const J& j, Record& out) {
        if (!j.is_object()) return fail("is not a record");
        // Each stored member to its field: in one step when the members come in
        // the order expected (sorted in a plain document, in field order in an
        // ordered one), by name otherwise. Members of no field are left aside.
        const record_names<Record>& names = record_names<Record>::get();
        constexpr bool sorted = std::is_same_v<J, nlohmann::json>;
        const std::size_t fields = names.in_order.size();
        std::vector<const J*>& values = values_of_fields_;
        values.assign(fields, nullptr);
        std::size_t cursor = 0;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            std::size_t f = fields;
            if (cursor < fields) {
                const std::size_t expected = sorted ? names.by_name[cursor] : cursor;
                if (names.in_order[expected] == key) f = expected;
            }
            if (f == fields) f = names.find(key);
            else ++cursor;
            if (f < fields) values[f] = &it.value();
        }
        Record r{};
        bool ok = true;
        std::size_t index = 0;
        visit_fields(r, [&](const char* name, auto& field) {
            const J* value = values[index++];
            if (!ok) return;
            if (value == nullptr) {
                if (!records_may_lack_fields) ok = fail(std::string("lacks the field ") + name);
                return;  // a fresh record's value
            }
            if (!read(*value, field)) ok = fail(std::string("field ") + name + " " + why);
        });
        if (ok) out = std::move(r);
        return ok;
    }

    // The staff list counts from 1: entry 0 holds nothing and reads as a blank record.
    bool read(const J& j, std::vector<varden_monster>& out) {
        if (!j.is_array()) return fail("is not a list");
        std::vector<varden_monster> staff(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (i == 0 && j[i].is_null()) continue;
            if (!read_record(j[i], staff[i])) return fail("record " + std::to_string(i) + " " + why);
        }
        out = std::move(staff);
        return true;
    }

    bool read(const J& j, std::vector<varden_talent>& out) {
        if (!j.is_array()) return fail("is not a list");
        std::vector<varden_talent> talents(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!read_record(j[i], talents[i])) return fail("record " + std::to_string(i) + " " + why);
        }
        out = std::move(talents);
        return true;
    }

    bool read(const J& j, scratch_list& out) {
        if (!j.is_array()) return fail("is not a list");
        scratch_list list(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (j[i].is_string()) {
                list[i] = j[i].template get<std::string>();
            } else {
                double d = 0;
                if (!read_or_hole(j[i], d)) return fail("entry " + std::to_string(i) + " is neither a number nor a text");
                list[i] = d;
            }
        }
        out = std::move(list);
        return true;
    }

    std::vector<const J*> values_of_fields_;  // read_record's own, kept between records
};

template <class J>
std::string read_fields(game_state& s, const J& doc, const saved_read_options& options) {
    if (!doc.is_object()) return "the store does not hold an object";
    field_reader<J> reader;
    reader.records_may_lack_fields = options.records_may_lack_fields;
    std::string why;
    visit_saved_fields(s, [&](const char* key, auto& field, double since) {
        if (!why.empty() || since > options.version) return;
        auto it = doc.find(key);
        if (it == doc.end()) {
            why = std::string(key) + " is missing";
            return;
        }
        bool ok = false;
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, double>) {
            // The assault time is the one plain number saved unset; its target
            // goes with it (both are repaired by the load's migrations, and a
            // target that is null beside a set time fails the load's checks).
            const void* f = &field;
            ok = f == static_cast<const void*>(&s.enemy_atk_time) || f == static_cast<const void*>(&s.enemy_atk_target)
                     ? reader.read_or_hole(*it, field)
                     : reader.read(*it, field);
        } else {
            ok = reader.read(*it, field);
        }
        if (!ok) {
            why = std::string(key) + ": " + reader.why;
        }
    });
    return why;
}

template <class J>
bool holds_keys(const J& doc) {
    if (!doc.is_object()) return false;
    static const game_state probe{};
    bool any = false;
    visit_saved_fields(probe, [&](const char* key, const auto&, double) {
        if (!any && doc.contains(key)) any = true;
    });
    return any;
}

template <class J>
const J& value_of(const game_state& s, const void* field, const J& doc) {
    static const J null_value;
    const char* key = saved_key_of(s, field);
    if (key == nullptr || !doc.is_object()) return null_value;
    auto it = doc.find(key);
    return it == doc.end() ? null_value : *it;
}

}  // namespace

std::string read_saved_fields(game_state& s, const nlohmann::json& doc, const saved_read_options& options) {
    return read_fields(s, doc, options);
}
std::string read_saved_fields(game_state& s, const nlohmann::ordered_json& doc,
                              const saved_read_options& options) {
    return read_fields(s, doc, options);
}

const char* saved_key_of(const game_state& s, const void* field) {
    const char* found = nullptr;
    visit_saved_fields(s, [&](const char* key, const auto& f, double) {
        if (static_cast<const void*>(&f) == field) found = key;
    });
    return found;
}

bool holds_saved_keys(const nlohmann::json& doc) { return holds_keys(doc); }
bool holds_saved_keys(const nlohmann::ordered_json& doc) { return holds_keys(doc); }

const nlohmann::json& saved_value_of(const game_state& s, const void* field, const nlohmann::json& doc) {
    return value_of(s, field, doc);
}
const nlohmann::ordered_json& saved_value_of(const game_state& s, const void* field,
                                             const nlohmann::ordered_json& doc) {
    return value_of(s, field, doc);
}
