#pragma once
// The game's one random source. Seedable, and mapped to fractions and ranges
// with our own arithmetic so that a seed gives the same game everywhere.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>

namespace platform {

class random_source {
 public:
  explicit random_source(std::uint64_t seed = 0x5eed5eedULL) : engine_(seed) {}

  void seed(std::uint64_t s) { engine_.seed(s); }

  // Tests only: the next fractions drawn, in order, before the engine's own.
  // A rule's tests hand it the rolls they mean (roll r is the fraction
  // (r - 0.5) / 100: see given_roll).
  void give_fractions(std::initializer_list<double> fractions) {
    given_.insert(given_.end(), fractions.begin(), fractions.end());
  }
  void give_rolls(std::initializer_list<int> rolls) {
    for (int r : rolls) given_.push_back(given_roll(r));
  }
  // The fraction that roll100 turns into the roll r (1 to 100).
  static double given_roll(int r) { return (r - 0.5) / 100.0; }
  // Given fractions not drawn yet.
  std::size_t given_left() const { return given_.size(); }

  // A fraction strictly between 0 and 1.
  double fraction() {
    if (!given_.empty()) {
      const double f = given_.front();
      given_.pop_front();
      return f;
    }
    const std::uint64_t bits = engine_() >> 11;  // 53 random bits
    return (static_cast<double>(bits) + 0.5) * (1.0 / 9007199254740992.0);
  }

  // A roll of 1 to 100: the fraction times 100, rounded up.
  int roll100() {
    int r = static_cast<int>(std::ceil(fraction() * 100.0));
    return r < 1 ? 1 : (r > 100 ? 100 : r);
  }

  // A whole number from 1 to n (n below 1 gives 1).
  int whole(int n) {
    if (n <= 1) return 1;
    int r = static_cast<int>(fraction() * n) + 1;
    return r > n ? n : r;
  }

 private:
  std::mt19937_64 engine_;  // its output sequence is fixed by the standard
  std::deque<double> given_;
};

}  // namespace platform
