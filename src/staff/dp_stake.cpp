// The DP stake: DP laid on the breeding candidates (512) or on a talent
// combination (541), each DP raising the success rates by 3. DP leave the pool
// as they are staked and come back as they are taken back; the stake has no
// upper bound and is never saved.
#include <cmath>
#include <string>

#include "core/root_handler.hpp"
#include "core/game_root.hpp"
#include "core/value_pair.hpp"
#include "text/number_text.hpp"

namespace {

using platform::event_kind;

struct stake_arrow {
  clip_ptr game_root::*clip;
  const char* key;
  void (game_root::*handler)();
  double dx, dy;
};

const stake_arrow stake_arrows[] = {
    {&game_root::arrow_u_mc0, "dp_add_1", &game_root::dp_add_1, 122, 0},
    {&game_root::arrow_uu_mc0, "dp_add_10", &game_root::dp_add_10, 172, 0},
    {&game_root::arrow_d_mc0, "dp_minus_1", &game_root::dp_minus_1, 122, 37},
    {&game_root::arrow_dd_mc0, "dp_minus_10", &game_root::dp_minus_10, 172, 37},
};

}  // namespace

void game_root::show_dp_stepper(const layer_ptr& layer, double x, double y, bool fresh) {
  if (fresh) pair_set(dp_used_num_a, dp_used_num_b, 0, 0);
  dp_used_num = pair_value(dp_used_num_a, dp_used_num_b);
  dp_use_mc0->set_position(x, y);
  layer->add_child(dp_use_mc0);
  dp_used_text->set_text(number_text(dp_used_num));
  dp_used_text->set_format(textfo30_bla);
  dp_used_text->set_alignment_override(platform::align::right);
  dp_used_text->set_selectable(false);
  dp_used_text->set_size(60, 35);
  dp_used_text->set_position(x + 56, y + 20);
  layer->add_child(dp_used_text);
  for (const stake_arrow& a : stake_arrows) {
    (this->*a.clip)->set_position(x + a.dx, y + a.dy);
    layer->add_child(this->*a.clip);
  }
  bind_dp_stepper();
}

void game_root::bind_dp_stepper() {
  for (const stake_arrow& a : stake_arrows) (this->*a.clip)->bind(event_kind::tap, a.key, root_handler(*this, a.handler));
}

void game_root::unbind_dp_stepper() {
  for (const stake_arrow& a : stake_arrows) (this->*a.clip)->unbind(event_kind::tap, a.key);
}

// n DP staked (n above 0) or taken back (below 0); the caller has checked both pools.
void game_root::stake_dp(double n) {
  const double code = phase_num_2;
  if (code != 512 && code != 541) return;
  pair_cost(devilpower_num_b, n);
  pair_gain(dp_used_num_b, n);
  dp_used_num = pair_value(dp_used_num_a, dp_used_num_b);
  show_devilpower();
  dp_used_text->set_text(number_text(dp_used_num));
  if (code == 512) {
    // Each DP lowers the three candidates' deductions by 3.
    scratch_list* lists[] = {&game_array5, &game_array6, &game_array7};
    const double adjust[] = {success_rate_adj_1, success_rate_adj_2, success_rate_adj_3};
    for (std::size_t k = 0; k < 3; ++k) {
      scratch_list& c = *lists[k];
      if (c.size() < 2) c.resize(2, 0.0);
      c[1] = scratch_at(c, 1) - 3 * n;
      const std::size_t row = k + 1;
      if (row < board_cell_arr.size() && board_cell_arr[row].size() > 1 && board_cell_arr[row][1])
        board_cell_arr[row][1]->set_text(number_text(adjust[k] - scratch_at(c, 1)) + "%");
    }
  } else {
    success_rate_b -= 3 * n;
    success_rate = pair_value(success_rate_a, success_rate_b);
    success_rate_text->set_text(number_text(success_rate) + "%");
  }
}

void game_root::dp_add_1() {
  if (pair_value(devilpower_num_a, devilpower_num_b) <= 0) {
    show_message("st00");
    return;
  }
  stake_dp(1);
}

void game_root::dp_add_10() {
  if (pair_value(devilpower_num_a, devilpower_num_b) < 10) {
    show_message("st03");
    return;
  }
  stake_dp(10);
}

void game_root::dp_minus_1() {
  if (!(pair_value(dp_used_num_a, dp_used_num_b) > 0)) return;
  stake_dp(-1);
}

void game_root::dp_minus_10() {
  const double stake = pair_value(dp_used_num_a, dp_used_num_b);
  if (!(stake > 0)) return;
  stake_dp(-(stake >= 10 ? 10 : stake));
}
