// The race a breeding recipe makes, and the OK and Cancel of the
// confirmation box that five phase-five screens show after a pick.
#include <cmath>

#include "core/game_root.hpp"
#include "core/root_handler.hpp"

namespace {

struct confirm_pair {
  double code;
  const char* ok_key;
  void (game_root::*ok)();
  const char* cancel_key;
  void (game_root::*cancel)();
};

constexpr confirm_pair confirm_pairs[] = {
    {511, "dna_control_ok", &game_root::dna_control_ok, "dna_control_cancel", &game_root::dna_control_cancel},
    {521, "hire_ok", &game_root::hire_ok, "hire_cancel", &game_root::hire_cancel},
    {531, "fire_ok", &game_root::fire_ok, "fire_cancel", &game_root::fire_cancel},
    {552, "talent_give_ok", &game_root::talent_give_ok, "talent_give_cancel", &game_root::talent_give_cancel},
    {561, "extract_ok", &game_root::extract_ok, "extract_cancel", &game_root::extract_cancel},
};

const confirm_pair* pair_of(double code) {
  for (const auto& p : confirm_pairs)
    if (p.code == code) return &p;
  return nullptr;
}

// Column 7 and 8 of a race row: the recipe's two parents.
constexpr std::size_t parent_1_col = 7, parent_2_col = 8;

}  // namespace

double game_root::dna_combine(double r1, double r2) const {
  const auto valid = [](double r) { return std::isfinite(r) && r >= 1 && r <= 41 && r == std::floor(r); };
  if (!valid(r1) || !valid(r2)) return r1;
  const auto races = std::min<std::size_t>(sortt_data.size(), static_cast<std::size_t>(std::max(0.0, race_num)) + 1);
  for (std::size_t n = 1; n < races; ++n) {
    const auto& row = sortt_data[n];
    if (row.size() <= parent_2_col) continue;
    const double p1 = row[parent_1_col], p2 = row[parent_2_col];
    if ((p1 == r1 && p2 == r2) || (p1 == r2 && p2 == r1)) return static_cast<double>(n);
  }
  return r1;
}

void game_root::ok_cancel() {
  const auto& box = *message_box_mc4;
  btn_ok_mc3->set_position(box.x() + box.width() - btn_ok_mc3->width() - 150,
                           box.y() + box.height() - btn_ok_mc3->height() - 10);
  sp_a5->add_child(btn_ok_mc3);
  btn_cancel_mc0->set_position(box.x() + box.width() - btn_cancel_mc0->width() - 20,
                               box.y() + box.height() - btn_cancel_mc0->height() - 10);
  sp_a5->add_child(btn_cancel_mc0);
  const confirm_pair* p = pair_of(phase_num_2);
  if (!p) return;
  auto ok = p->ok, cancel = p->cancel;
  btn_ok_mc3->bind(platform::event_kind::tap, p->ok_key, root_handler(*this, ok));
  btn_cancel_mc0->bind(platform::event_kind::tap, p->cancel_key, root_handler(*this, cancel));
}

void game_root::dis_ok_cancel() {
  // Every pair is unbound, whatever the code: the two buttons also serve
  // other screens, and none may keep a handler of a box that has closed.
  for (const auto& p : confirm_pairs) {
    btn_ok_mc3->unbind(platform::event_kind::tap, p.ok_key);
    btn_cancel_mc0->unbind(platform::event_kind::tap, p.cancel_key);
  }
  const double code = phase_num_2;
  if (code == 531 || code == 561) {
    sp_a5->remove_child(btn_ok_mc3);
    sp_a5->remove_child(btn_cancel_mc0);
  }
  if (code == 531) order_decide_dna_2();
  if (code == 552) {
    sp_a3->remove_all_children();
    sp_a4->remove_all_children();
    sp_a5->remove_all_children();
  }
}
