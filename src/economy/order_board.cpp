// One staff member's order board (screen code 210) over the command board:
// portrait, name, talent, abilities, race and troops, the ten order buttons
// with the standing or pending order and its price, the troop arrows, OK and
// Cancel; and the city panel, which the scout view shows too. Nothing is
// committed before OK; Cancel drops what is pending.
#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>

#include "core/root_handler.hpp"
#include "core/game_root.hpp"
#include "core/talent_codes.hpp"
#include "core/value_pair.hpp"
#include "text/number_text.hpp"
#include "economy/order_costs.hpp"

namespace {

// The board panel and where its elements stand on it: a layout of the
// panel's 790 x 260 units, from the sizes of the pictures in the manifest.
//   row 1 (y 10): portrait | name plate | three ability headings | cost heading
//   row 2 (y 50):          | talent plate | three ability values | cost plate
//   row 3 (y 90):          | race heading, race | troops heading | +100, +1000 | order heading
//   row 4 (y 130):         |                     | troop count    | -100, -1000 | order plate
//   rows 5 and 6 (y 172, 216): the ten order buttons, OK and Cancel at the row ends
// The name box stands under it, over the city panel, clear of the arrows and the talent plate.
struct order_board_layout {
  static constexpr double panel_x = 5, panel_y = 40;
  static constexpr double portrait_x = 10, portrait_y = 10;
  static constexpr double col_name = 155, col_abi = 345, abi_step = 75, col_cost = 575;
  static constexpr double col_race_name = 230, col_troops = 390, col_arrows = 495, arrow_step = 42;
  static constexpr double col_order = 580;
  static constexpr double row1 = 10, row2 = 50, row3 = 90, row4 = 130;
  static constexpr double buttons_y = 172, buttons_step_y = 44, buttons_x = 10, buttons_step_x = 120;
  static constexpr double ok_x = 612;
};
using L = order_board_layout;

// The city panel at the bottom left, over the page selector.
constexpr double city_panel_x = 0;

// The race key words of the portraits, races 1 to 41.
constexpr std::array<const char*, 42> race_words{
    "",           "devil_lord",  "humanity",    "dragon",        "slime",          "fairy",
    "magician",   "undead",      "orc",         "shadow",        "beast",          "plantman",
    "dark_elf",   "magic_beast", "giant",       "metal",         "plant",          "fallen_angel",
    "devilman",   "elf",         "angel",       "devil",         "dragonman",      "devil_dragon",
    "elf_dragon", "smagic_beast", "giant_dragon", "ssubstance",  "slime_king",     "king_beast",
    "power_orc",  "bone_dragon", "sslime_king", "giant_devil",   "sbeast_devil",   "splantman",
    "element",    "element_spirit", "element_dragon", "element_devil", "element_beast", "e_giant_devil"};


// The row digit of a cover "emp[r]" (0 when the name holds none).
int row_of(const platform::event& e) {
  const std::string& n = e.current ? e.current->name() : std::string();
  if (n.size() < 6 || n.compare(0, 4, "emp[") != 0 || n[4] < '1' || n[4] > '7') return 0;
  return n[4] - '0';
}

// The number two digits of a name carry from position `at` (-1 when they are no digits).
int two_digits(const std::string& n, std::size_t at) {
  if (n.size() < at + 2 || n[at] < '0' || n[at] > '9' || n[at + 1] < '0' || n[at + 1] > '9') return -1;
  return 10 * (n[at] - '0') + (n[at + 1] - '0');
}

// Which abilities an order's marks show: command, fighting, domestic.
struct marks {
  bool command = false, fighting = false, domestic = false;
};

marks plain_marks(double code) {
  namespace c = order_costs::codes;
  if (code == c::business) return {false, false, true};
  if (code == c::disaster_prevention || code == c::domination || code == c::conscription || code == c::wall)
    return {true, false, true};
  if (code == c::research) return {false, true, false};
  if (code == c::mining) return {false, true, true};
  return {};
}

marks special_marks(const varden_talent& t) {
  if (t.sortt_1 != talent_category::special_order) return {};
  namespace e = special_order_effect;
  namespace c = order_costs::codes;
  const double effect = t.sortt_3;
  if (effect == e::cheaper_business || effect == e::stronger_business) return plain_marks(c::business);
  if (effect == e::cheaper_mining || effect == e::stronger_mining) return plain_marks(c::mining);
  if (effect == e::cheaper_research || effect == e::stronger_research) return plain_marks(c::research);
  if (effect == e::stronger_wall || effect == e::cheaper_wall || effect == e::stronger_disaster_prevention ||
      effect == e::stronger_domination || effect == e::stronger_conscription)
    return {true, false, true};
  return {};  // recruiting and the order priced as domination mark nothing
}

}  // namespace

varden_monster* game_root::order_board_staff() {
  const double i = (page_num - 1) * 7 + c_c;
  if (!(i >= 1) || i != std::floor(i) || i > no_one_num || i >= static_cast<double>(no_one_arr.size())) return nullptr;
  const double no = no_one_arr[static_cast<std::size_t>(i)];
  if (!(no >= 1) || no != std::floor(no) || no >= static_cast<double>(employees.size())) return nullptr;
  return &employees[static_cast<std::size_t>(no)];
}

void game_root::show_dc_preview() {
  devilcoin_num = pair_value(devilcoin_num_a, devilcoin_num_b) - dc_temp - dc_temp2 + dc_temp3;
  devilcoin_text0->set_text(number_text(devilcoin_num));
  devilcoin_text0->set_format(textfo30_bla);
  devilcoin_text0->set_alignment_override(platform::align::right);
}

text_ptr game_root::order_board_text(int slot, const std::string& text, const platform::text_format& format,
                                     const clip_ptr& plate, platform::align alignment) {
  if (data_board_text_arr.size() <= static_cast<std::size_t>(slot)) data_board_text_arr.resize(slot + 1);
  auto t = platform::text_field::create("data_board_text" + std::to_string(slot));
  t->set_format(format);
  t->set_alignment_override(alignment);
  t->set_selectable(false);
  t->set_cut(true);
  t->set_shrink_to_width(slot == 1 ? narrowest_name_size : narrowest_text_size);  // slot 1: the name
  t->set_text(text);
  // Centred in height on its plate, 4 units in from the sides.
  const double h = format.size + 10;
  t->set_size(plate->width() - 8, h);
  t->set_position(plate->x() + 4, plate->y() + (plate->height() - h) / 2);
  sp_a4->add_child(t);
  data_board_text_arr[static_cast<std::size_t>(slot)] = t;
  return t;
}

void game_root::bind_order_board_controls(bool on) {
  using kind = platform::event_kind;
  if (!on) {
    btn_name_cover_mc0->unbind(kind::tap, "rename");
    btn_ok_mc3->unbind(kind::tap, "data_board_ok");
    btn_cancel_mc0->unbind(kind::tap, "data_board_cancel");
    for (std::size_t c = 1; c < btn_cover_arr.size(); ++c) btn_cover_arr[c]->unbind(kind::press, "choose_act");
    return;
  }
  btn_name_cover_mc0->bind(kind::tap, "rename", root_handler(*this, &game_root::rename_act));
  btn_ok_mc3->bind(kind::tap, "data_board_ok", root_handler(*this, &game_root::data_board_ok));
  btn_cancel_mc0->bind(kind::tap, "data_board_cancel", root_handler(*this, &game_root::data_board_cancel));
  for (std::size_t c = 1; c < btn_cover_arr.size(); ++c)
    btn_cover_arr[c]->bind(kind::press, "choose_act", root_handler(*this, &game_root::choose_act));
}

void game_root::employees_action_act(const platform::event& e) {
  const int row = row_of(e);
  if (row == 0 || phase_num_2 != 200) return;
  const double old_row = c_c;
  c_c = row;
  varden_monster* m = order_board_staff();
  if (m == nullptr) {
    c_c = old_row;
    return;
  }
  play_effect(ok_sound);
  // The tool buttons of 200 go while the code still says 200; then the board switches off.
  remove_tool_btn();
  dis_show_wmap_btn();
  phase_num_2 = 210;
  act_yn = 0;
  unbind_board();
  dis_page_change_act();
  // The sideways arrows stay in view above the board but take no touch while it
  // is open: they would only scroll the command board it covers, and they lie
  // over OK and, once that board has been scrolled, over the first order
  // button, which a tap anywhere on their faces must reach.
  set_move_arrows_answer(false);

  // The pending state.
  act_temp = m->action;
  army_num_temp = 0;
  dc_temp = 0;
  dc_temp2 = m->act_cost;
  dc_temp3 = m->act_cost;
  reference_type = 0;
  const varden_talent& talent = talent_of(talent_list, m->talent_1);
  if (talent.sortt_1 == talent_category::special_order) {
    sp_action = talent.no;
    sp_action_text = talent.namee;
  } else {
    sp_action = 0;
    sp_action_text = text_no_sp_action;
  }

  // The panel and the portrait.
  auto put = [this](const clip_ptr& c, double x, double y) {
    c->set_position(L::panel_x + x, L::panel_y + y);
    sp_a4->add_child(c);
  };
  put(wood_pan_block_mc1, 0, 0);
  std::string portrait;
  if (m->no == 1 && m->sortt == 1) portrait = "head_devilking_pic0";
  else if (m->no == 2 && m->sortt == 2) portrait = "head_blackvarden_pic0";
  else if (m->no == 3 && m->sortt == 3) portrait = "head_d_d_dragon_pic0";
  else if (m->sortt >= 1 && m->sortt <= 41 && m->sortt == std::floor(m->sortt))
    portrait = std::string("head_") + race_words[static_cast<std::size_t>(m->sortt)] + "_pic0";
  head_mc0 = rt.assets().has(portrait) ? rt.make_clip(portrait, "head_mc0") : platform::clip::create_empty("head_mc0");
  put(head_mc0, L::portrait_x, L::portrait_y);

  using platform::align;
  data_board_text_arr.assign(35, nullptr);
  // Name and talent, each with the touch area over it.
  put(btn_name_mc0, L::col_name, L::row1);
  order_board_text(1, m->namee, textfo24_bla, btn_name_mc0, align::left);
  put(btn_name_cover_mc0, L::col_name, L::row1);
  put(btn_talent_mc0, L::col_name, L::row2);
  order_board_text(2, get_talent_text(m->talent_1), textfo20_bla, btn_talent_mc0, align::center);
  put(btn_talent_cover, L::col_name, L::row2);
  // Abilities.
  const clip_ptr headings[] = {btn_abi_mc1, btn_abi_mc2, btn_abi_mc3};
  const clip_ptr values[] = {btn_abinum_mc1, btn_abinum_mc2, btn_abinum_mc3};
  const std::string* heading_texts[] = {&employees_abi_1, &employees_abi_2, &employees_abi_3};
  const double abilities[] = {m->abi_1, m->abi_2, m->abi_3};
  for (int k = 0; k < 3; ++k) {
    put(headings[k], L::col_abi + L::abi_step * k, L::row1);
    order_board_text(3 + k, *heading_texts[k], textfo20_whi, headings[k], align::center);
    put(values[k], L::col_abi + L::abi_step * k, L::row2);
    order_board_text(6 + k, number_text(abilities[k]), textfo24_bla, values[k], align::center);
  }
  // Cost heading and plate.
  put(btn_cost_mc1, L::col_cost, L::row1);
  order_board_text(30, employees_act_cost, textfo20_whi, btn_cost_mc1, align::center);
  put(btn_cost_mc2, L::col_cost, L::row2);
  // Race.
  put(btn_race_mc1, L::col_name, L::row3);
  order_board_text(27, employees_race, textfo20_whi, btn_race_mc1, align::center);
  put(btn_race_mc2, L::col_race_name, L::row3);
  order_board_text(28, get_sortt_text(m->sortt), textfo20_bla, btn_race_mc2, align::center);
  // Troops and the arrows.
  put(btn_army_mc0, L::col_troops, L::row3);
  order_board_text(9, employees_army_num, textfo20_whi, btn_army_mc0, align::center);
  put(btn_armynum_mc0, L::col_troops, L::row4);
  order_board_text(10, number_text(pair_value(m->army_num_a, m->army_num_b)), textfo24_bla, btn_armynum_mc0,
                   align::right);
  const clip_ptr arrows[] = {arrow_u_mc0, arrow_uu_mc0, arrow_d_mc0, arrow_dd_mc0};
  for (int k = 0; k < 4; ++k) {
    arrows[k]->set_name("arrow[" + std::to_string(k + 1) + "]");
    put(arrows[k], L::col_arrows + L::arrow_step * (k % 2), k < 2 ? L::row3 : L::row4);
    arrows[k]->bind(platform::event_kind::press, "army_change", root_handler(*this, &game_root::army_change));
  }
  // The order heading; the standing order's plate and price.
  put(btn_act_mc1, L::col_order, L::row3);
  order_board_text(29, employees_action, textfo30_whi, btn_act_mc1, align::center);
  if (m->action != 0) show_order_plate(m->action, get_act_cost(m->action, m->po));

  // The ten order buttons, OK and Cancel.
  const std::string* labels[] = {nullptr,      &action_busi, &action_d_p, &action_summ, &action_eqre, &sp_action_text,
                                 &action_mini, &action_domi, &action_cons, &action_wall, nullptr};
  const int label_slots[] = {0, 11, 12, 13, 14, 32, 15, 16, 17, 18, 33};
  for (int c = 1; c <= 10; ++c) {
    const double x = L::buttons_x + L::buttons_step_x * ((c - 1) % 5);
    const double y = L::buttons_y + (c > 5 ? L::buttons_step_y : 0);
    const clip_ptr& plate = btn_act_mc_arr[static_cast<std::size_t>(c)];
    put(plate, x, y);
    order_board_text(label_slots[c], labels[c] ? *labels[c] : std::string(), textfo20_whi, plate, align::center);
    const clip_ptr& cover = btn_cover_arr[static_cast<std::size_t>(c)];
    cover->set_name(std::string("ac") + static_cast<char>('0' + c / 10) + static_cast<char>('0' + c % 10));
    put(cover, x, y);
  }
  put(btn_ok_mc3, L::ok_x, L::buttons_y + 4);
  put(btn_cancel_mc0, L::ok_x, L::buttons_y + L::buttons_step_y + 4);
  bind_order_board_controls(true);
  btn_talent_cover->bind(platform::event_kind::tap, "show_talent_dsc", root_handler(*this, &game_root::show_talent_dsc));

  Left_menu();
}

void game_root::show_order_plate(double code, double price) {
  btn_act_mc2->set_position(btn_act_mc1->x(), btn_act_mc1->y() + btn_act_mc1->height() + 5);
  sp_a4->add_child(btn_act_mc2);
  act_temp_text->set_text(get_act_text(code));
  act_temp_text->set_format(textfo24_bla);
  act_temp_text->set_alignment_override(platform::align::center);
  act_temp_text->set_selectable(false);
  act_temp_text->set_cut(true);
  // A long special order narrows to the plate, as the board's other plates do.
  act_temp_text->set_shrink_to_width(narrowest_text_size);
  act_temp_text->set_size(btn_act_mc2->width() - 8, 34);
  act_temp_text->set_position(btn_act_mc2->x() + 4, btn_act_mc2->y() + (btn_act_mc2->height() - 34) / 2);
  sp_a4->add_child(act_temp_text);
  order_board_text(31, number_text(price), textfo24_bla, btn_cost_mc2, platform::align::center);
}

void game_root::scout_action_act(const platform::event& e) {
  const int row = row_of(e);
  if (row == 0) return;
  c_c = row;
  Left_menu();
}

void game_root::Left_menu() {
  double city = -1;
  if (scout_mode == 1) {
    city = scout_po_num;
  } else if (const varden_monster* m = order_board_staff()) {
    city = m->po;
  }
  if (!(city >= 0) || city != std::floor(city) || city > po_num) return;
  const auto p = static_cast<std::size_t>(city);

  l_menu_mc0->set_position(city_panel_x, 480 - l_menu_mc0->height());
  sp_a4->add_child(l_menu_mc0);

  // Troops by city: the player's committed troops on the order board; in the
  // scout view those of the side that holds the scouted city.
  po_armynum.assign(static_cast<std::size_t>(po_num) + 1, 0);
  const bool enemy_city = scout_mode == 1 && list_at(po_stat, p) == 2;
  const std::vector<double>& side = enemy_city ? no_two_arr : no_one_arr;
  const double side_num = enemy_city ? no_two_num : no_one_num;
  for (std::size_t i = 1; i < side.size() && static_cast<double>(i) <= side_num; ++i) {
    const double no = side[i];
    if (!(no >= 1) || no != std::floor(no) || no >= static_cast<double>(employees.size())) continue;
    const varden_monster& s = employees[static_cast<std::size_t>(no)];
    if (s.po == city) po_armynum[p] += pair_value(s.army_num_a, s.army_num_b);
  }
  auto value = [p](const std::vector<double>& a, const std::vector<double>& b) {
    return p < a.size() && p < b.size() ? pair_value(a[p], b[p]) : 0;
  };
  const double business = value(po_busi_a, po_busi_b);
  list_put(po_tax, p, business * tax_multi);

  // The figures where the panel's picture has its fields.
  const auto& look = rt.assets().get(l_menu_mc0->asset()).look();
  const std::string name = p < po_name->size() && (*po_name)[p] ? (*po_name)[p]->text() : std::string();
  struct figure {
    int slot;
    std::string text;
  };
  const figure figures[] = {{19, name},
                            {20, number_text(po_armynum[p])},
                            {21, number_text(value(po_domi_a, po_domi_b))},
                            {22, number_text(business)},
                            {23, number_text(value(po_mini_a, po_mini_b))},
                            {34, number_text(value(po_wall_a, po_wall_b))},
                            {24, number_text(value(po_d_p_a, po_d_p_b))},
                            {25, number_text(list_at(po_tax, p))},
                            {26, number_text(list_at(po_man, p))}};
  if (data_board_text_arr.size() < 35) data_board_text_arr.resize(35);
  for (std::size_t k = 0; k < std::size(figures); ++k) {
    // A panel drawn again (the scout view's every row tap) writes into the fields it made before.
    text_ptr& t = data_board_text_arr[static_cast<std::size_t>(figures[k].slot)];
    if (!t) t = platform::text_field::create("data_board_text" + std::to_string(figures[k].slot));
    t->set_format(textfo24_bla);
    t->set_alignment_override(k == 0 ? platform::align::left : platform::align::right);
    t->set_selectable(false);
    t->set_cut(true);
    t->set_text(figures[k].text);
    double fx = 150, fy = 5 + 34 * static_cast<double>(k % 5), fw = k == 0 ? 340 : 90, fh = 32;
    if (look.contains("figures") && look["figures"].is_array() && k < look["figures"].size()) {
      const auto& f = look["figures"][k];
      fx = f.value("x", fx), fy = f.value("y", fy), fw = f.value("width", fw), fh = f.value("height", fh);
    }
    t->set_size(fw, fh);
    t->set_position(l_menu_mc0->x() + fx, l_menu_mc0->y() + fy);
    sp_a4->add_child(t);
  }
}

void game_root::choose_act(const platform::event& e) {
  const int c = two_digits(e.current ? e.current->name() : std::string(), 2);
  if (c < 1 || c > 10 || phase_num_2 != 210) return;
  varden_monster* m = order_board_staff();
  if (m == nullptr) return;
  play_effect(ok_sound);
  for (const clip_ptr& mark : {act_reference_mc1, act_reference_mc2, act_reference_mc3}) mark->remove_from_parent();
  reference_type = 0;
  // The standing order is refunded at its price now; its plate and price go.
  dc_temp3 = m->action != 0 ? get_act_cost(m->action, m->po) : 0;
  btn_act_mc2->remove_from_parent();
  act_temp_text->remove_from_parent();
  if (data_board_text_arr.size() > 31 && data_board_text_arr[31]) data_board_text_arr[31]->remove_from_parent();
  act_temp = c;

  const marks mk = c == 5 ? (sp_action == 0 ? marks{} : special_marks(talent_of(talent_list, sp_action)))
                          : plain_marks(c);
  const std::pair<bool, std::pair<clip_ptr, clip_ptr>> shown[] = {
      {mk.command, {act_reference_mc1, btn_abi_mc1}},
      {mk.fighting, {act_reference_mc2, btn_abi_mc2}},
      {mk.domestic, {act_reference_mc3, btn_abi_mc3}}};
  double bit = 1;
  for (const auto& [on, mark_and_heading] : shown) {
    if (on) {
      const auto& [mark, heading] = mark_and_heading;
      mark->set_position(heading->x(), heading->y());
      sp_a4->add_child(mark);
      reference_type += bit;
    }
    bit *= 2;
  }

  const double price = get_act_cost(c, m->po);
  show_order_plate(c, price);
  dc_temp2 = price;
  show_dc_preview();

  // The first press of a button shows its hint; the special order's shows at every press.
  const auto flag = static_cast<std::size_t>(c + 1);
  if (c == 5) {
    show_message("ac05");
  } else if (!(list_at(readme, flag) == 1)) {
    show_message(std::string("ac") + static_cast<char>('0' + c / 10) + static_cast<char>('0' + c % 10));
    list_put(readme, flag, 1);
  }
}

void game_root::army_change(const platform::event& e) {
  const std::string& n = e.current ? e.current->name() : std::string();
  if (n.size() < 8 || n.compare(0, 6, "arrow[") != 0 || n[6] < '1' || n[6] > '4' || phase_num_2 != 210) return;
  const int arrow = n[6] - '0';
  varden_monster* m = order_board_staff();
  if (m == nullptr) return;
  play_effect(ok_sound);

  const varden_talent& talent = talent_of(talent_list, m->talent_1);
  if (talent_matches(talent, talent_rules::troop_price)) {
    army_cost = talent.sortt_6;
  } else {
    const double d = list_at(po_domi_a, static_cast<std::size_t>(std::max(0.0, m->po))) -
                     list_at(po_domi_b, static_cast<std::size_t>(std::max(0.0, m->po)));
    army_cost = d >= 90 ? 1 : d >= 70 ? 1.5 : d >= 50 ? 2 : d >= 30 ? 2.5 : 3;
  }
  double cap = 10000;
  if (talent_matches(talent, talent_rules::troop_cap)) {
    cap += talent.sortt_6;
    act_yn = 1;
  }

  const double troops = pair_value(m->army_num_a, m->army_num_b);
  const double left = pair_value(devilcoin_num_a, devilcoin_num_b) - dc_temp + dc_temp3;
  double& p = army_num_temp;
  switch (arrow) {
    case 1:
      if (troops + p <= cap - 100 && left >= 100 * army_cost) p += 100;
      break;
    case 2:
      if (troops + p <= cap - 1000 && left >= 1000 * army_cost) p += 1000;
      break;
    case 3:
      if (troops + p >= 100) p -= 100;
      break;
    default:
      if (troops + p >= 1000) p -= 1000;
      break;
  }
  dc_temp = std::max(0.0, p * army_cost);
  if (data_board_text_arr.size() > 10 && data_board_text_arr[10]) data_board_text_arr[10]->set_text(number_text(troops + p));
  show_dc_preview();
}

void game_root::close_order_board() {
  reference_type = 0;
  using kind = platform::event_kind;
  bind_order_board_controls(false);
  btn_talent_cover->unbind(kind::tap, "show_talent_dsc");
  for (const clip_ptr& a : {arrow_u_mc0, arrow_uu_mc0, arrow_d_mc0, arrow_dd_mc0}) a->unbind(kind::press, "army_change");
  // The board, the city panel and the page selector go together.
  sp_a4->remove_all_children();
  set_move_arrows_answer(true);
  show_wmap_btn();
}

void game_root::rebuild_command_board() {
  sp_a3->remove_all_children();
  phase_num_2 = 200;
  add_tool_btn();
  // The standing orders were charged when the board was first built.
  lock_num_3 = 1;
  make_board_pan(static_cast<int>(wood_pan_num));
  make_board_data_set();
  make_board_showdata();
  page_change();
  army_num_total = 0;
  for (std::size_t i = 1; i < no_one_arr.size() && static_cast<double>(i) <= no_one_num; ++i) {
    const double no = no_one_arr[i];
    if (!(no >= 1) || no != std::floor(no) || no >= static_cast<double>(employees.size())) continue;
    const varden_monster& s = employees[static_cast<std::size_t>(no)];
    army_num_total += pair_value(s.army_num_a, s.army_num_b);
  }
  army_num_text0->set_text(number_text(army_num_total));
  army_num_text0->set_format(textfo30_bla);
  army_num_text0->set_alignment_override(platform::align::right);
  save_game();
}

void game_root::data_board_ok() {
  if (phase_num_2 != 210) return;
  play_effect(ok_sound);
  const double preview = pair_value(devilcoin_num_a, devilcoin_num_b) - dc_temp - dc_temp2 + dc_temp3;
  if (preview < 0) {
    show_message("st01");
    return;
  }
  varden_monster* m = order_board_staff();
  close_order_board();
  if (m != nullptr) {
    if (army_num_temp != 0) {
      pair_gain(m->army_num_b, army_num_temp);
      pair_cost(devilcoin_num_b, dc_temp);
    }
    if (act_temp != 0) pair_cost(devilcoin_num_b, dc_temp2 - dc_temp3);
    if (act_temp != 0 && act_temp != m->action) {
      m->action = act_temp == order_costs::codes::special ? sp_action : act_temp;
      m->act_cost = get_act_cost(m->action, m->po);
    }
  }
  rebuild_command_board();
}

void game_root::data_board_cancel() {
  if (phase_num_2 != 210) return;
  reference_type = 0;
  play_effect(cancel_sound);
  close_order_board();
  devilcoin_num = pair_value(devilcoin_num_a, devilcoin_num_b);
  devilcoin_text0->set_text(number_text(devilcoin_num));
  devilcoin_text0->set_format(textfo30_bla);
  devilcoin_text0->set_alignment_override(platform::align::right);
  rebuild_command_board();
}
