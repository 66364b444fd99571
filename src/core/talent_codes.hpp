#pragma once
// What a talent's codes mean, and the shared way of applying a talent.
//
// A talent acts only through its record in the catalogue, looked up by number
// each time a rule applies: the pair of category and effect code selects the
// rule, the variant its reach where the rule reads one, the magnitude its
// amount, and the activation chance is rolled only by the per-round talents.
// The battle, the economy and breeding use the helpers below so that they all
// read the codes the same way.

#include <span>
#include <vector>

#include "core/records.hpp"
#include "platform/random.hpp"

// Talent categories (sortt_1). 0 is the blank record: no rule matches it.
namespace talent_category {
inline constexpr double none = 0;
inline constexpr double personal = 1;       // acts in the battle rounds, or on the holder's deployment or retreat
inline constexpr double army = 2;           // acts on a side: battle start, rounds, opening, formation, deployment, wall
inline constexpr double special_order = 3;  // taken as the holder's standing order
inline constexpr double passive = 4;        // the week's phases and breeding
}  // namespace talent_category

// Effect codes (sortt_3) of the personal battle talents.
namespace personal_effect {
inline constexpr double command = 1;         // current command + m
inline constexpr double attack = 4;          // atk + m percent of base fighting
inline constexpr double defence = 5;         // def + m percent of base fighting
inline constexpr double find = 6;            // find chance + m, whole side
inline constexpr double hide = 7;            // hide chance + m
inline constexpr double kill = 8;            // kill chance + m
inline constexpr double anti_kill = 9;       // anti-kill chance + m
inline constexpr double anti_injure = 10;    // anti-injure chance + m
inline constexpr double rear_guard = 11;     // rear-guard losses x (100 - m) / 100
inline constexpr double troop_recovery = 12; // troops + m percent of the starting troops
inline constexpr double ambush_timing = 14;  // ambush_turn starts at 4 - m
}  // namespace personal_effect

// Effect codes of the army battle talents.
namespace army_effect {
inline constexpr double morale = 1;          // own side raised / opposing side lowered
inline constexpr double equipment = 2;       // side's equipment technology + m percent
inline constexpr double formation_bonus = 3; // formation attack and defence percentages + m
inline constexpr double battle_length = 4;   // rounds added / removed
inline constexpr double surprise = 5;        // surprise-attack chance + m
inline constexpr double formations = 6;      // opens formations 5 to 9 by talent number
inline constexpr double morale_max = 7;      // morale maximum + m, morale set to it
inline constexpr double wall_damage = 9;     // wall-stage damage + / - m percent
inline constexpr double ambush_bonus = 10;   // formation's ambush percentage + m
}  // namespace army_effect

// Effect codes of the special orders.
namespace special_order_effect {
inline constexpr double cheaper_business = 1;     // business, cost x (100 - m) / 100
inline constexpr double cheaper_mining = 2;       // mining, cost x (100 - m) / 100
inline constexpr double cheaper_research = 3;     // equipment research, cost x (100 - m) / 100
inline constexpr double stronger_wall = 4;        // wall building, growth x (100 + m) / 100
inline constexpr double stronger_recruiting = 5;  // recruiting, candidate chance + m
inline constexpr double domination_charge = 6;    // charged as domination, changes nothing
inline constexpr double stronger_disaster_prevention = 7;
inline constexpr double cheaper_wall = 8;         // wall building, cost x (100 - m) / 100
inline constexpr double stronger_business = 10;
inline constexpr double stronger_mining = 11;
inline constexpr double stronger_domination = 12;
inline constexpr double stronger_research = 13;
inline constexpr double stronger_conscription = 14;
}  // namespace special_order_effect

// Effect codes of the passive talents.
namespace passive_effect {
inline constexpr double scouting = 1;           // scouting success 35 + m
inline constexpr double disaster_escape = 2;    // disaster strikes with 100 - m
inline constexpr double disaster_damage = 3;    // disaster damage percentage - m
inline constexpr double riot_chance = 4;        // riot chance - m points
inline constexpr double riot_loss = 5;          // riot troop loss percentage - m
inline constexpr double tax = 6;                // city tax x (100 + m) / 100
inline constexpr double no_effect = 7;          // acts nowhere
inline constexpr double breeding_success = 8;   // each candidate's success rate + m per parent
inline constexpr double mutation = 9;           // mutation rate + m per parent
inline constexpr double troop_cap = 11;         // troop cap 10,000 + m
inline constexpr double mining_dp = 14;         // chance of a DP card + m (largest)
inline constexpr double mining_dc = 15;         // DC of each card x (100 + sum of m) / 100
inline constexpr double troop_price = 16;       // troops cost m DC each
}  // namespace passive_effect

// Variants (sortt_2) of the six rules that read one.
namespace talent_variant {
inline constexpr double any = 0;          // the rule does not read the variant
inline constexpr double holder = 1;       // personal command, attack, troop recovery: the holder
inline constexpr double whole_side = 5;   // personal command, troop recovery: the holder's side
inline constexpr double race_4_side = 10; // personal command: race 4 on the holder's side
inline constexpr double own_side = 1;     // army morale: the holder's side, raised
inline constexpr double opposing_side = 4;// army morale: the opposing side, lowered
inline constexpr double rounds_added = 5; // battle length
inline constexpr double rounds_removed = 6;
inline constexpr double attacking = 1;    // wall damage while the holder's side attacks
inline constexpr double defending = 4;    // wall damage while the holder's side defends
}  // namespace talent_variant

// The codes that select one rule: a category, an effect code and, where the
// rule reads one, a variant (talent_variant::any when it does not).
struct talent_rule {
    double category = talent_category::none;
    double effect = 0;
    double variant = talent_variant::any;
};

// The rules of every talent the catalogue holds, by what they do.
namespace talent_rules {
// personal battle talents
inline constexpr talent_rule own_command{talent_category::personal, personal_effect::command, talent_variant::holder};
inline constexpr talent_rule side_command{talent_category::personal, personal_effect::command, talent_variant::whole_side};
inline constexpr talent_rule race_4_command{talent_category::personal, personal_effect::command, talent_variant::race_4_side};
inline constexpr talent_rule own_attack{talent_category::personal, personal_effect::attack, talent_variant::holder};
inline constexpr talent_rule own_defence{talent_category::personal, personal_effect::defence};
inline constexpr talent_rule side_find{talent_category::personal, personal_effect::find};
inline constexpr talent_rule own_hide{talent_category::personal, personal_effect::hide};
inline constexpr talent_rule own_kill{talent_category::personal, personal_effect::kill};
inline constexpr talent_rule own_anti_kill{talent_category::personal, personal_effect::anti_kill};
inline constexpr talent_rule own_anti_injure{talent_category::personal, personal_effect::anti_injure};
inline constexpr talent_rule rear_guard{talent_category::personal, personal_effect::rear_guard};
inline constexpr talent_rule own_troop_recovery{talent_category::personal, personal_effect::troop_recovery, talent_variant::holder};
inline constexpr talent_rule side_troop_recovery{talent_category::personal, personal_effect::troop_recovery, talent_variant::whole_side};
inline constexpr talent_rule ambush_timing{talent_category::personal, personal_effect::ambush_timing};
// army battle talents
inline constexpr talent_rule own_morale{talent_category::army, army_effect::morale, talent_variant::own_side};
inline constexpr talent_rule enemy_morale{talent_category::army, army_effect::morale, talent_variant::opposing_side};
inline constexpr talent_rule equipment{talent_category::army, army_effect::equipment};
inline constexpr talent_rule formation_bonus{talent_category::army, army_effect::formation_bonus};
inline constexpr talent_rule rounds_added{talent_category::army, army_effect::battle_length, talent_variant::rounds_added};
inline constexpr talent_rule rounds_removed{talent_category::army, army_effect::battle_length, talent_variant::rounds_removed};
inline constexpr talent_rule surprise{talent_category::army, army_effect::surprise};
inline constexpr talent_rule formations{talent_category::army, army_effect::formations};
inline constexpr talent_rule morale_max{talent_category::army, army_effect::morale_max};
inline constexpr talent_rule wall_attack{talent_category::army, army_effect::wall_damage, talent_variant::attacking};
inline constexpr talent_rule wall_defence{talent_category::army, army_effect::wall_damage, talent_variant::defending};
inline constexpr talent_rule ambush_bonus{talent_category::army, army_effect::ambush_bonus};
// special orders
inline constexpr talent_rule cheaper_business{talent_category::special_order, special_order_effect::cheaper_business};
inline constexpr talent_rule cheaper_mining{talent_category::special_order, special_order_effect::cheaper_mining};
inline constexpr talent_rule cheaper_research{talent_category::special_order, special_order_effect::cheaper_research};
inline constexpr talent_rule cheaper_wall{talent_category::special_order, special_order_effect::cheaper_wall};
inline constexpr talent_rule stronger_wall{talent_category::special_order, special_order_effect::stronger_wall};
inline constexpr talent_rule stronger_disaster_prevention{talent_category::special_order, special_order_effect::stronger_disaster_prevention};
inline constexpr talent_rule stronger_business{talent_category::special_order, special_order_effect::stronger_business};
inline constexpr talent_rule stronger_mining{talent_category::special_order, special_order_effect::stronger_mining};
inline constexpr talent_rule stronger_domination{talent_category::special_order, special_order_effect::stronger_domination};
inline constexpr talent_rule stronger_research{talent_category::special_order, special_order_effect::stronger_research};
inline constexpr talent_rule stronger_conscription{talent_category::special_order, special_order_effect::stronger_conscription};
inline constexpr talent_rule stronger_recruiting{talent_category::special_order, special_order_effect::stronger_recruiting};
inline constexpr talent_rule domination_charge{talent_category::special_order, special_order_effect::domination_charge};
// passive talents
inline constexpr talent_rule scouting{talent_category::passive, passive_effect::scouting};
inline constexpr talent_rule disaster_escape{talent_category::passive, passive_effect::disaster_escape};
inline constexpr talent_rule disaster_damage{talent_category::passive, passive_effect::disaster_damage};
inline constexpr talent_rule riot_chance{talent_category::passive, passive_effect::riot_chance};
inline constexpr talent_rule riot_loss{talent_category::passive, passive_effect::riot_loss};
inline constexpr talent_rule tax{talent_category::passive, passive_effect::tax};
inline constexpr talent_rule no_effect{talent_category::passive, passive_effect::no_effect};
inline constexpr talent_rule breeding_success{talent_category::passive, passive_effect::breeding_success};
inline constexpr talent_rule mutation{talent_category::passive, passive_effect::mutation};
inline constexpr talent_rule troop_cap{talent_category::passive, passive_effect::troop_cap};
inline constexpr talent_rule mining_dp{talent_category::passive, passive_effect::mining_dp};
inline constexpr talent_rule mining_dc{talent_category::passive, passive_effect::mining_dc};
inline constexpr talent_rule troop_price{talent_category::passive, passive_effect::troop_price};
}  // namespace talent_rules

// Talent numbers that rules test directly.
namespace talent_numbers {
inline constexpr double last = 150;            // talents are numbered 1 to 150
inline constexpr double any_city_in_battle = 150;  // its holder may join a battle from any city
}  // namespace talent_numbers

// Formations 5 to 9, opened at the choice of formation to a side with at
// least `min_staff` staff when any of its staff holds one of `talents`
// (0 marks an unused place). The rule tests these numbers, not magnitudes.
struct formation_opener {
    int formation;
    double talents[3];
    int min_staff;
};
inline constexpr formation_opener formation_openers[] = {
    {5, {84, 61, 0}, 4},
    {6, {85, 61, 0}, 4},
    {7, {54, 17, 0}, 5},
    {8, {27, 13, 0}, 5},
    {9, {28, 17, 13}, 6},
};

// The record of talent number `talent_no` in the catalogue. A number that is
// not a whole number from 0 to 150, or that the catalogue does not hold, gives
// the blank record (category 0, which no rule matches); it never reads outside
// the catalogue.
const varden_talent& talent_of(const std::vector<varden_talent>& talent_list, double talent_no);

// The blank record that stands for "no talent".
const varden_talent& blank_talent();

// Whether the record's category and effect code are the rule's, and its
// variant too where the rule reads one.
bool talent_matches(const varden_talent& talent, const talent_rule& rule);

// Whether the talent is one of those whose activation chance is rolled every
// battle round (personal effect codes 1, 4 to 10 and 12; army morale).
bool is_per_round_talent(const varden_talent& talent);

// Whether a per-round talent acts at most once per battle (all but the
// own-morale talent, which may act in every round).
bool acts_once_per_battle(const varden_talent& talent);

// Whether a talent drawn at random for generated enemy staff may be kept,
// before the rank band of the force's level is tested: never a special order
// or a passive talent, never an army battle-length or ambush talent, never a
// personal ambush-timing talent.
bool talent_open_to_enemy_draw(const varden_talent& talent);

// A roll of 1 to 100 from the game's random source: the talent acts when the
// roll is at most the chance (so a chance of 0 never acts, 100 always does).
bool talent_chance_roll(platform::random_source& random, double chance);

// Magnitudes of the holders' talents that match the rule, combined.
// `holder_talents` are the talents of the staff the rule looks at; holders
// whose talent does not match count for nothing, and with no match at all the
// result is 0.
double largest_magnitude(const std::vector<varden_talent>& talent_list,
                         std::span<const double> holder_talents, const talent_rule& rule);
double summed_magnitude(const std::vector<varden_talent>& talent_list,
                        std::span<const double> holder_talents, const talent_rule& rule);

// A value raised by m percent: value x (100 + m) / 100.
double raised_by_percent(double value, double m);
// A value lowered by m percent: value x (100 - m) / 100.
double lowered_by_percent(double value, double m);
