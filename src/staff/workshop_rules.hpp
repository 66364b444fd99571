#pragma once
// The rate of the talent workshop: a combination of two talents and a gift
// of one to a staff member succeed by the higher of the two ranks.

// success_rate_b for the higher of two talent ranks, the ranks tested from 1
// to 5 and the last match kept: -80, -60, -40, -20 or 0 (with success_rate_a
// 10, a rate of 90, 70, 50, 30 or 10 percent). A rank of 0 (no talent) does
// not count; two of them leave 0.
inline double workshop_rate_b(double rank_a, double rank_b) {
  double b = 0;
  const double by_rank[] = {-80, -60, -40, -20, 0};
  for (int k = 1; k <= 5; ++k)
    if (rank_a == k || rank_b == k) b = by_rank[k - 1];
  return b;
}
