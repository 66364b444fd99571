#pragma once
// A value pair holds a counter as two numbers, a first half `_a` and a second
// half `_b`; the counter's value is a - b. Gains and costs move only the second
// half; the first half changes only when a whole value is set on a base.

// The counter's value.
constexpr double pair_value(double a, double b) { return a - b; }

// A gain of n: the second half falls by n.
constexpr void pair_gain(double& b, double n) { b -= n; }

// A cost of n: the second half rises by n.
constexpr void pair_cost(double& b, double n) { b += n; }

// Sets the value v outright on a base: a = base, b = base - v
// (60,000 on base 100 is written as 100 and -59,900).
constexpr void pair_set(double& a, double& b, double v, double base) {
    a = base;
    b = base - v;
}

// The most DC the mining card, the weekly tax and the story's reward raise DC to.
inline constexpr double dc_max = 9999999;

// Cuts a counter back to `max` when it has reached or passed it: only the
// second half moves (DC of 10,020,000 on base 100 becomes 100 and -9,999,899).
constexpr void pair_cap(double a, double& b, double max) {
    if (a - b >= max) b = a - max;
}
