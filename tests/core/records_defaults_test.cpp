/*
 * Reads the staff and talent records through visit_fields and compares names, order and fresh
 * values with lists written out here. The order matters because it is the order in which the
 * records are saved. A last test goes the other way, writing through the visitor and reading the
 * members directly, to show that each name leads to a field of its own.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "core/records.hpp"

namespace {

// Reads a record through its field visitor: names in order, numbers by name.
template <class Record>
struct record_view {
    // Keeps repeats and order; the two maps below are keyed by name and would fold a repeated name
    // into one entry.
    std::vector<std::string> names;
    std::map<std::string, double> numbers;
    std::map<std::string, std::string> texts;
};

// Visits the record once and sorts its fields by type: texts to one map, everything else to the
// other as double. A new field type that does not convert to double would fail to compile here.
template <class Record>
record_view<Record> view(const Record& r) {
    record_view<Record> out;
    visit_fields(r, [&](const char* name, const auto& field) {
        out.names.emplace_back(name);
        using F = std::decay_t<decltype(field)>;
        // Has to be decided at compile time, since the visitor is built once for each field type
        // and a string has no cast to double.
        if constexpr (std::is_same_v<F, std::string>) {
            out.texts[name] = field;
        } else {
            out.numbers[name] = static_cast<double>(field);
        }
    });
    return out;
}

}  // namespace

TEST(StaffRecord, FreshRecordHasItsFortyNineFieldsInSavedOrderWithTheirFreshValues) {
    const std::vector<std::string> saved_order = {
        "no", "sortt", "max_army_num", "org_army_num", "army_num_a", "army_num_b",
        "org_abi_1", "org_abi_2", "org_abi_3", "abi_1", "abi_2", "abi_3", "abi_4", "abi_5",
        "talent_1", "talent_2", "talent_yn", "equ_1", "equ_2", "equ_3", "salary", "po",
        "battle_action", "targett", "action", "act_cost", "dna_control", "dna_times", "who",
        "now_position", "battle_post", "ambush_turn", "org_hide_rate", "hide_rate",
        "org_find_rate", "find_rate", "org_kill_rate", "kill_rate", "org_anti_kill_rate",
        "anti_kill_rate", "org_injured_rate", "injured_rate", "org_anti_injured_rate",
        "anti_injured_rate", "injured_yn", "dead_yn", "namee", "atk", "def"};
    // Guards the list above against a slip in the test itself. 49 names are 48 numbers and one
    // text, which the size checks below count apart.
    ASSERT_EQ(saved_order.size(), 49u);

    const auto r = view(varden_monster{});
    EXPECT_EQ(r.names, saved_order);

    // Every number is 0 but these; the six chances hold the same value in
    // both copies (hide, find, kill, anti-kill, injure, anti-injure).
    const std::map<std::string, double> not_zero = {
        {"targett", -1},          {"max_army_num", 10000},
        {"org_hide_rate", 5},     {"hide_rate", 5},
        {"org_find_rate", 15},    {"find_rate", 15},
        {"org_kill_rate", 10},    {"kill_rate", 10},
        {"org_anti_kill_rate", 0}, {"anti_kill_rate", 0},
        {"org_injured_rate", 10}, {"injured_rate", 10},
        {"org_anti_injured_rate", 0}, {"anti_injured_rate", 0}};
    ASSERT_EQ(r.numbers.size(), 48u);
    // A name missing from not_zero must read 0, so a field added with another fresh value fails
    // here by name.
    for (const auto& [name, value] : r.numbers) {
        const auto it = not_zero.find(name);
        EXPECT_EQ(value, it == not_zero.end() ? 0.0 : it->second) << name;
    }
    ASSERT_EQ(r.texts.size(), 1u);
    EXPECT_EQ(r.texts.at("namee"), "");

    // The view turns every number into a double, so the stored type has to be checked on the
    // member itself.
    static_assert(std::is_same_v<decltype(varden_monster::no), int32_t>);
}

TEST(TalentRecord, FreshRecordHasItsFourteenFieldsInSavedOrderAllZeroAndEmpty) {
    const std::vector<std::string> saved_order = {
        "no", "rank", "sortt_1", "sortt_2", "sortt_3", "sortt_4", "sortt_5", "sortt_6",
        "t1", "t2", "dsc", "yn", "know", "namee"};
    const auto t = view(varden_talent{});
    EXPECT_EQ(t.names, saved_order);
    // Fourteen fields less the two texts, dsc and namee.
    EXPECT_EQ(t.numbers.size(), 12u);
    for (const auto& [name, value] : t.numbers) EXPECT_EQ(value, 0.0) << name;
    EXPECT_EQ(t.texts, (std::map<std::string, std::string>{{"dsc", ""}, {"namee", ""}}));
    // Unlike the staff record, whose number is an int32_t.
    static_assert(std::is_same_v<decltype(varden_talent::no), double>);
}

TEST(StaffRecord, VisitorWritesReachTheNamedFields) {
    // Give every number field a distinct value through the visitor and read
    // them back: a name bound to the wrong field shows as a clash.
    varden_monster m;
    // Moves on only at number fields, so a field's value is its place among the numbers. def is
    // 49th in the saved order but gets 48, because the text namee before it takes no number.
    double next = 1;
    visit_fields(m, [&](const char*, auto& field) {
        using F = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<F, std::string>) field = "x"; else field = static_cast<F>(next++);
    });
    EXPECT_EQ(m.no, 1);
    EXPECT_EQ(m.targett, 24);
    EXPECT_EQ(m.org_hide_rate, 33);
    EXPECT_EQ(m.anti_injured_rate, 44);
    EXPECT_EQ(m.def, 48);
    EXPECT_EQ(m.namee, "x");
    // Keyed by value: were atk and def bound to one member, both would read back the later 48 and
    // the second emplace would be refused.
    std::map<double, std::string> seen;
    visit_fields(m, [&](const char* name, const auto& field) {
        using F = std::decay_t<decltype(field)>;
        if constexpr (!std::is_same_v<F, std::string>) {
            EXPECT_TRUE(seen.emplace(static_cast<double>(field), name).second) << name;
        }
    });
}
