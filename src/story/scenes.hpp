#pragma once
// The catalogue of the 45 story scenes: the phase each needs, its pages
// (speaker, colour and the two portraits of every page), the text fields its
// pages show, the cities and figures of each family, and the test of which
// scene is due. Pure data and rules over the game state: the dialogue that
// shows a scene and the effects that change the game live in the engine
// (story_engine.cpp).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/game_state.hpp"

namespace story {

inline constexpr int scene_count = 45;

// Speaking sides: 1 the upper-left portrait and its box, 2 the lower-right.
inline constexpr int left_side = 1, right_side = 2;
// Colours of a page: 1 white, 2 red (rewards, figures and city names).
inline constexpr int white = 1, red = 2;

// Portrait codes: 1 to 3 the leaders, 4 to 7 the heroes' races.
inline constexpr int portrait_count = 7;

struct page {
  int speaker = left_side;
  int colour = white;
  int left = 1;   // portrait code at the upper left
  int right = 2;  // portrait code at the lower right
};

enum class family { tutorial, ending, unlock, milestone, gift, warning, hint, hero };

struct scene {
  int number = 0;
  int phase = 0;
  family kind = family::tutorial;
  int opening_left = 1, opening_right = 2;  // portraits before page 1
  std::vector<page> pages;                  // page 1 at index 0
};

// Scene n, 1 to 45 (anything else is scene 1; callers pass catalogue numbers).
const scene& scene_of(int n);

// The scenes in the order they are tested.
const std::array<int, scene_count>& test_order();

// The text fields page p (from 1) of scene n shows, in the order they are
// composed; the figures and names a page adds are not fields.
std::vector<std::string> page_fields(int n, int p);

// The families' cities and figures.
int milestone_cities(int n);   // scenes 14 to 24: cities held, at least
int warning_city(int n);       // scenes 26 to 33: the city warned of
double warning_total(int n);   // scenes 26 to 33: the assault force's troops
int hint_city(int n);          // scenes 34 to 41: the city held
int hint_unlock_scene(int n);  // scenes 34 to 41: the linked unlock scene
int unlock_city(int n);        // scenes 6 to 13: the special place held

struct hero {
  int city = 0;
  double race = 0;
  double abilities[3] = {0, 0, 0};  // command, fighting, domestic
  double talent = 0;
  int post = 0;
};
// Scenes 42 to 45; null for any other scene.
const hero* hero_of(int n);

// What the test of one call needs besides the state: the roll of scene 25,
// 1 to 100, drawn at most once and only when week and phase hold.
using roll_100 = std::function<double()>;

// Whether the player holds city c (1 to 100).
bool holds(const game_state& s, int c);

// The first scene due in the test order, or 0 when none is; one call of the
// story starts at most this one scene.
int first_due_scene(const game_state& s, const roll_100& roll);

}  // namespace story
