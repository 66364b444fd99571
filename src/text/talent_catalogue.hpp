#pragma once
// The talent catalogue: the 150 talents with their fixed values, the order by
// rank that every talent list pages through, and the recipe look-up.

#include <string>
#include <vector>

#include "core/records.hpp"

// One entry of a rank order: a rank and the number of the item it lists.
struct rank_order_entry {
    double rank = 0;
    double no = 0;
};

// Writes the fixed values and the texts of talents 1 to 150 into records 1 to
// 150 of `talent_list` (which must hold 151 records). names[n] and dscs[n]
// are talent n's name and description (entry 0 unused); a text that is
// missing from a short list gives the empty text. `yn` and `know` are left
// as they are.
void talent_set(std::vector<varden_talent>& talent_list, const std::vector<std::string>& names,
                const std::vector<std::string>& dscs);

// Builds the catalogue anew: 151 blank records (record 0 stays blank), then
// talent_set. Returns the catalogue.
std::vector<varden_talent> talent_list_build(const std::vector<std::string>& names,
                                             const std::vector<std::string>& dscs);

// The rank order of the catalogue's talents 1 to 150: their (rank, number)
// entries sorted by rank ascending, stably, then reversed, behind a dummy
// entry (0, 0). Talents of equal rank therefore stand in descending number.
std::vector<rank_order_entry> talent_list_app_build(const std::vector<varden_talent>& talent_list);

// The outcome of a recipe look-up.
struct talent_recipe_result {
    double talent = 0;      // the talent the pair makes, or the first talent given
    double combine_yn = 0;  // 1 when a recipe was found, else 0
};

// The recipe look-up: scans talents 1 to 150 in number order for the first
// whose recipe (t1, t2) is (a, b) or (b, a). A talent without a recipe never
// matches, not even the pair (0, 0).
talent_recipe_result combine_talent_1(const std::vector<varden_talent>& talent_list, double a, double b);
