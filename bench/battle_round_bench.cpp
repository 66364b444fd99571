// One battle round of ten against ten, from the round hub through one Battle
// click to the hub again: the click's save, the round talents, the duels
// (every box answered with its OK), the mass combat, the morale bars run to
// their targets and the round end with its save. The battle is opened once
// from its hub save; each run starts from the hub's state again with the
// same rolls, so every run plays the same round.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_game.hpp"
#include "core/value_pair.hpp"

namespace {

using platform::event_kind;
using json = nlohmann::ordered_json;

// The player's attack on city 1 at its hub, 15 rounds left: the three
// leaders and seven more staff against ten of the enemy's, each side with
// its commander and adjutant posted, a triangle against a triangle.
std::string ten_against_ten_hub() {
  json fx = save_test::fixture("battle_attack_hub.json");
  json& staff = fx["staff"];
  staff[2]["army_num_a"] = staff[2]["org_army_num"] = 500;  // the enemy's adjutant held 1 troop
  json fighters_1 = json::array({nullptr, 1, 2, 4}), fighters_2 = json::array({nullptr, 5, 6});
  // Fighters on no post, made from a record of their side.
  auto add_fighters = [&](json like, const std::string& name, int count, double troops, double ability) {
    for (int i = 0; i < count; ++i) {
      json m = like;
      m["namee"] = name + " " + std::to_string(i + 1);
      m["battle_post"] = 0;
      m["ambush_turn"] = 0;
      m["army_num_a"] = m["org_army_num"] = troops + 50 * i;
      m["abi_1"] = m["org_abi_1"] = ability - 5 + i;
      m["abi_2"] = m["org_abi_2"] = ability + i;
      m["atk"] = m["def"] = ability + i;
      m["find_rate"] = m["org_find_rate"] = 15;
      m["kill_rate"] = m["org_kill_rate"] = 10;
      m["injured_rate"] = m["org_injured_rate"] = 10;
      staff.push_back(m);
    }
  };
  add_fighters(staff[0], "Imp", 7, 300, 20);     // like the player's ambusher
  add_fighters(staff[2], "Ghoul", 8, 350, 18);  // like the enemy's adjutant
  // Records: leaders 1 to 3, the ambusher 4, the enemy's 5 and 6, the imps 7
  // to 13, the ghouls 14 to 21.
  for (int no = 7; no <= 13; ++no) fighters_1.push_back(no);
  for (int no = 14; no <= 21; ++no) fighters_2.push_back(no);
  json& set = fx["set"];
  set["no_battle_army_1"] = fighters_1;
  set["no_battle_army_1_num"] = 10;
  set["no_battle_army_2"] = fighters_2;
  set["no_battle_army_2_num"] = 10;
  json doc = save_test::store_from_fixture(fx);
  // The troop totals of both sides, as the opening leaves them.
  double totals[3] = {0, 0, 0};
  for (int side = 1; side <= 2; ++side) {
    for (const auto& no : (side == 1 ? fighters_1 : fighters_2)) {
      if (no.is_null()) continue;
      const json& m = doc["employees"][no.get<std::size_t>()];
      totals[side] += pair_value(m["army_num_a"].get<double>(), m["army_num_b"].get<double>());
    }
  }
  doc["game_array4"][1] = totals[1];
  doc["game_array4"][2] = totals[2];
  return doc.dump();
}

struct round_game : bench_states::bench_game {
  game_state hub;

  round_game() {
    open(ten_against_ten_hub());
    hub = static_cast<const game_state&>(*root);
  }

  bool at_hub() const { return root->btn_battle_cover_mc1->bound(event_kind::tap, "battle_go_on"); }

  void back_to_hub() {
    static_cast<game_state&>(*root) = hub;
    root->random.seed(7);
  }

  // Battle, then every box's OK and the clock by tenths of a second until the
  // hub is armed again with one round less; the boxes answered, or -1 when
  // the battle left its rounds instead.
  int one_round() {
    const double rounds = root->turn_num_now;
    int boxes = 0;
    touch("btn_battle_cover_mc1");
    for (int i = 0; i < 2000; ++i) {
      if (at_hub()) return root->turn_num_now == rounds - 1 ? boxes : -1;
      if (root->phase_num_2 == 439 || root->phase_num != 4) return -1;
      if (root->battle_box_shown()) {
        touch(root->battle_box_ok_button->name());
        ++boxes;
      } else {
        rt.advance(100);
      }
    }
    return -1;
  }
};

void BM_BattleRoundTenAgainstTen(benchmark::State& state) {
  round_game g;
  if (!g.at_hub() || g.root->no_battle_army_1_num != 10 || g.root->no_battle_army_2_num != 10) {
    state.SkipWithError("the battle did not open at its hub with ten against ten");
    return;
  }
  int boxes = 0;
  for (auto _ : state) {
    boxes = g.one_round();
    if (boxes < 0) {
      state.SkipWithError("the round did not come back to the hub");
      break;
    }
    state.PauseTiming();
    g.back_to_hub();
    state.ResumeTiming();
  }
  state.counters["boxes"] = boxes;
}

}  // namespace

BENCHMARK(BM_BattleRoundTenAgainstTen)->Unit(benchmark::kMillisecond);
