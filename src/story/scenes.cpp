// The 45 scenes: one table of pages, the families' cities and figures, and
// the conditions in the order they are tested.
#include "story/scenes.hpp"

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "core/static_tables.hpp"
#include "orders/assault_cities.hpp"

namespace story {

namespace {

// One row of the page table: the speakers as a word of L and R, the
// portraits at the upper left and the lower right (one code for every page,
// or one code per page), and the red pages.
struct row {
  // Both ends are inclusive; a row such as 6 to 13 is copied into eight scenes that differ only in
  // number.
  int first, last;  // the scenes the row serves
  int phase;
  family kind;
  std::string_view speakers;
  std::initializer_list<int> left, right, reds;
};

// The rows cover scenes 1 to 45 once each. A portrait list with more than one code needs as many
// codes as `speakers` has letters.
const row rows[] = {
    {1, 1, 1, family::tutorial, "LRLRL", {1}, {2}, {}},
    {2, 2, 2, family::tutorial, "RLLRRL", {1}, {2}, {}},
    {3, 3, 4, family::tutorial, "RRL", {1}, {2}, {}},
    {4, 4, 5, family::tutorial, "RLLR", {1}, {2}, {}},
    {5, 5, 5, family::ending, "LRLLLL", {1}, {2}, {}},
    {6, 13, 5, family::unlock, "LRLR", {1}, {2}, {}},
    {14, 14, 5, family::milestone, "RLL", {1}, {2}, {3}},
    {15, 15, 5, family::milestone, "RLLL", {1}, {2}, {4}},
    {16, 16, 5, family::milestone, "LRLL", {1}, {2}, {4}},
    {17, 17, 5, family::milestone, "LRL", {1}, {4}, {3}},
    {18, 18, 5, family::milestone, "LRLLRLL", {1}, {5, 5, 5, 5, 2, 2, 2}, {7}},
    {19, 19, 5, family::milestone, "LLRLL", {1}, {4, 4, 4, 5, 5}, {5}},
    {20, 20, 5, family::milestone, "LLRLL", {1}, {2, 4, 4, 5, 5}, {5}},
    {21, 21, 5, family::milestone, "LRLRRLLRRRL", {1}, {6, 6, 6, 2, 5, 2, 2, 5, 4, 5, 5}, {11}},
    {22, 22, 5, family::milestone, "LRLRL", {1}, {2, 2, 2, 6, 6}, {5}},
    {23, 23, 5, family::milestone, "LRL", {1}, {2}, {3}},
    {24, 24, 5, family::milestone, "LRLL", {7, 7, 1, 1}, {6}, {4}},
    {25, 25, 2, family::gift, "LRLL", {1}, {3}, {3, 4}},
    {26, 33, 1, family::warning, "RLRRLRLR", {1}, {2}, {4, 6}},
    {34, 41, 5, family::hint, "LRLR", {1}, {2}, {}},
    {42, 42, 5, family::hero, "LRLRLLRLRRLRL", {1, 1, 4, 4, 4, 1, 1, 1, 1, 1, 1, 1, 1},
     {2, 2, 2, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4}, {}},
    {43, 43, 5, family::hero, "RLRLR", {1}, {4, 4, 5, 5, 5}, {}},
    {44, 44, 5, family::hero, "RLRLRLR", {1, 1, 1, 4, 4, 1, 1}, {2, 2, 5, 5, 6, 6, 6}, {}},
    {45, 45, 5, family::hero, "LRLRLR", {6, 6, 4, 4, 1, 1}, {5, 5, 5, 7, 7, 7}, {}},
};

int code_at(std::initializer_list<int> codes, std::size_t k) {
  // A single code serves every page. Otherwise k indexes the list unchecked, so a list shorter
  // than the page count would be read past its end.
  return codes.size() == 1 ? *codes.begin() : *(codes.begin() + k);
}

std::array<scene, scene_count + 1> build_catalogue() {
  std::array<scene, scene_count + 1> out{};
  for (const row& r : rows) {
    for (int n = r.first; n <= r.last; ++n) {
      scene& s = out[static_cast<std::size_t>(n)];
      s.number = n;
      s.phase = r.phase;
      s.kind = r.kind;
      // The engine shows the opening portraits before page 1, so scene 25 already starts with the
      // portrait its pages keep at the lower right.
      if (n == 25) s.opening_right = 3;
      for (std::size_t k = 0; k < r.speakers.size(); ++k) {
        page p;
        p.speaker = r.speakers[k] == 'L' ? left_side : right_side;
        // Red pages count from 1 but k from 0: the {3, 4} of scene 25 colours k = 2 and k = 3.
        for (int red_page : r.reds)
          if (red_page == static_cast<int>(k) + 1) p.colour = red;
        p.left = code_at(r.left, k);
        p.right = code_at(r.right, k);
        s.pages.push_back(p);
      }
    }
  }
  return out;
}

const std::array<scene, scene_count + 1>& catalogue() {
  // Built on the first call and kept for the rest of the run, so references from scene_of stay
  // valid.
  static const auto c = build_catalogue();
  return c;
}

constexpr int milestones[] = {1, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90};
// Runs parallel to hint_unlocks, both from scene 34: scene 34 pairs city 50 with unlock scene 7,
// scene 41 pairs 76 with 8.
constexpr int hint_cities[] = {50, 23, 21, 20, 31, 12, 68, 76};
constexpr int hint_unlocks[] = {7, 10, 13, 11, 12, 6, 9, 8};
constexpr int first_special_place = 93;

// In scene order from 42. The posts must stay within 4 to 7, because story_hero_joins picks the
// hero's name by post - 4.
const hero heroes[] = {
    {90, 17, {55, 45, 60}, 61, 4},
    {85, 30, {55, 65, 50}, 65, 5},
    {29, 26, {65, 80, 45}, 37, 6},
    {59, 39, {80, 70, 65}, 29, 7},
};

bool in(int n, int first, int last) { return n >= first && n <= last; }

std::string field(int n, int p) { return "text_story_" + std::to_string(n) + "_" + std::to_string(p); }

// Column 0 of the race table: 1 once the race can be hired.
constexpr std::size_t race_hireable = 0;

bool flag_shown(const game_state& s, int n) { return list_at(s.story_readme_arr, static_cast<std::size_t>(n)) == 1; }

bool race_hireable_now(const game_state& s, int race) {
  const auto r = static_cast<std::size_t>(race);
  // A race outside the table counts as not hireable; a negative one turns into a huge index and
  // fails the same test.
  return r < s.sortt_data.size() && race_hireable < s.sortt_data[r].size() && s.sortt_data[r][race_hireable] == 1;
}

bool has_free_place(const game_state& s) {
  // The comparison is strict: with a page difference of 3 the limit is 21, so 20 passes and 21
  // does not.
  return s.no_one_num < (s.data_page_num_a - s.data_page_num_b) * 7;
}

}  // namespace

const scene& scene_of(int n) { return catalogue()[static_cast<std::size_t>(in(n, 1, scene_count) ? n : 1)]; }

const std::array<int, scene_count>& test_order() {
  static const std::array<int, scene_count> order = [] {
    std::array<int, scene_count> o{};
    // 13 + 4 + 28 numbers fill the 45 slots exactly. Heroes stand before milestones, so a hero due
    // in the same call goes first.
    std::size_t i = 0;
    for (int n = 1; n <= 13; ++n) o[i++] = n;
    for (int n = 42; n <= 45; ++n) o[i++] = n;
    for (int n = 14; n <= 41; ++n) o[i++] = n;
    return o;
  }();
  return order;
}

std::vector<std::string> page_fields(int n, int p) {
  const int pages = static_cast<int>(scene_of(n).pages.size());
  // scene_of answers a bad n with scene 1, so the page count alone would not reject it; n needs
  // its own test.
  if (!in(n, 1, scene_count) || !in(p, 1, pages)) return {};
  if (in(n, 6, 13)) {
    switch (p) {
      case 1: return {"text_story_produce_new_race"};
      case 2: return {"text_story_produce_what_race"};
      case 3: return {};  // the race's name
      default: return {"text_story_produce_good_help"};
    }
  }
  // Every milestone ends on the same two fields of scene 14, between which story_page_texts sets
  // the leaders' names. Page 11 of scene 21 thus gives text_story_14_3 and text_story_14_4.
  if (in(n, 14, 24) && p == pages) return {field(14, 3), field(14, 4)};
  if (n == 25 && p == 4) return {};  // the gift in figures
  if (in(n, 26, 33)) return {field(26, p)};
  // Hints 35 to 41 have their own pages 1 and 2 and borrow pages 3 and 4 from scene 34.
  if (in(n, 35, 41) && p >= 3) return {field(34, p)};
  return {field(n, p)};
}

int milestone_cities(int n) { return in(n, 14, 24) ? milestones[n - 14] : 0; }
int warning_city(int n) { return in(n, 26, 33) ? assault_cities[static_cast<std::size_t>(n - 26)].city : 0; }
double warning_total(int n) { return in(n, 26, 33) ? assault_cities[static_cast<std::size_t>(n - 26)].total : 0; }
int hint_city(int n) { return in(n, 34, 41) ? hint_cities[n - 34] : 0; }
int hint_unlock_scene(int n) { return in(n, 34, 41) ? hint_unlocks[n - 34] : 0; }
int unlock_city(int n) { return in(n, 6, 13) ? first_special_place + (n - 6) : 0; }
const hero* hero_of(int n) { return in(n, 42, 45) ? &heroes[n - 42] : nullptr; }

bool holds(const game_state& s, int c) { return list_at(s.po_stat, static_cast<std::size_t>(c)) == 1; }

namespace {

// Whether scene n is due; the roll only for scene 25 once week and phase hold.
bool due(const game_state& s, int n, const roll_100& roll) {
  if (s.phase_num != scene_of(n).phase) return false;
  // Scene 25 ignores its shown flag and can therefore come again.
  if (n != 25 && flag_shown(s, n)) return false;
  const bool all_held = s.own_city_num == 100;
  if (in(n, 1, 4)) return true;
  if (n == 5) return all_held;
  if (in(n, 6, 13)) {
    const int c = unlock_city(n);
    // Once all 100 cities are held no unlock scene starts, even for a race still not hireable.
    return !all_held && holds(s, c) && special_place_scene(c) == n && !race_hireable_now(s, special_place_race(c));
  }
  if (in(n, 42, 45)) return holds(s, hero_of(n)->city) && has_free_place(s);
  // Relies on own_city_num, which story_readme recounts before testing. With 12 cities, scenes 14,
  // 15 and 16 qualify and come one per call, lowest first.
  if (in(n, 14, 24)) return s.week_num >= 2 && s.own_city_num >= milestone_cities(n);
  // The && keeps the roll from being drawn before week 2; a roll of 1 to 8 out of 100 starts the
  // scene.
  if (n == 25) return s.week_num >= 2 && roll() <= 8;
  // The end of a warning sets enemy_atk_time to 3, so the next warning waits until it is below 0
  // again.
  if (in(n, 26, 33)) return s.enemy_atk_time < 0 && holds(s, warning_city(n));
  // Only hints 34 to 41 get here. A hint lapses once its unlock scene has been shown.
  return !flag_shown(s, hint_unlock_scene(n)) && holds(s, hint_city(n));
}

}  // namespace

int first_due_scene(const game_state& s, const roll_100& roll) {
  // Stops at the first match; other due scenes keep their flags unset and are tested again on a
  // later call.
  for (int n : test_order())
    if (due(s, n, roll)) return n;
  return 0;
}

}  // namespace story
