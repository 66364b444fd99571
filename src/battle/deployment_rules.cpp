/*
 * Ranks the enemy's staff by troops to hand out their posts, and works out the ambush figures for
 * the player's deployment. The functions hold no state of their own and return their results by
 * value.
 */
#include "battle/deployment_rules.hpp"

#include <algorithm>
#include <numeric>

#include "core/talent_codes.hpp"

namespace deployment_rules {

enemy_posts deploy_enemy(std::span<const enemy_member> side, double adjutants) {
  enemy_posts out;
  const std::size_t m = side.size();
  out.posts.assign(m, post::line);
  if (m == 0) return out;
  // Indexes are sorted instead of members, so posts stays aligned with side while next walks down
  // the troop order.
  std::vector<std::size_t> order(m);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return side[a].troops > side[b].troops; });
  const double md = static_cast<double>(m);
  // A count that is not a whole number, or more adjutants than staff, never
  // reads past the side.
  const std::size_t e = adjutants >= 0 ? std::min(static_cast<std::size_t>(adjutants), m - 1) : 0;
  std::size_t next = 0;
  out.posts[order[next]] = post::commander;
  out.commander = side[order[next]].no;
  ++next;
  for (std::size_t i = 0; i < e; ++i, ++next) {
    out.posts[order[next]] = post::adjutant;
    out.adjutants.push_back(side[order[next]].no);
  }
  const double ed = static_cast<double>(e);
  // With m = 8 and e = 2 there is a pioneer (8 - 1 - 2 = 5) but no ambushers (8 - 2 - 2 = 4); m =
  // 9 reaches 5 and adds both.
  if (md - 1 - ed >= 1 && next < m) {
    out.posts[order[next++]] = post::pioneer;
    if (md - 2 - ed >= 5)
      for (int i = 0; i < 2 && next < m; ++i) out.posts[order[next++]] = post::ambusher;
  }
  return out;
}

double ambush_bonus_of(const varden_talent& t) {
  return talent_matches(t, talent_rules::ambush_bonus) ? t.sortt_6 : 0;
}

double ambush_turn_of(const varden_talent& t) {
  return ambush_turns - (talent_matches(t, talent_rules::ambush_timing) ? t.sortt_6 : 0);
}

// For example, 10 staff with 2 adjutants, a pioneer and 1 ambusher placed leave 5.
double left_for_ambush(double n, double adjutants, bool pioneer, double ambushers_placed) {
  return n - 1 - adjutants - ambushers_placed - (pioneer ? 1 : 0);
}

}  // namespace deployment_rules
