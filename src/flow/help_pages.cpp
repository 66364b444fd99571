// The help, the second entry of the system menu: 30 entries built from the
// texts of the running language, six a page on five pages, turned by two
// arrows and closed by OK. The page is forgotten when the help closes.
#include <cstdint>
#include <string>

#include "core/root_handler.hpp"
#include "core/game_root.hpp"
#include "flow/help_pages.hpp"

namespace {

using platform::event_kind;

constexpr int lines_per_page = 6;
constexpr double line_width = 750, line_height = 65;
// Pages 2 to 5: six lines at x 20 from y 50, 65 apart. Page 1 puts its first
// two lines beside the DP and DC pictures and its other four where those of
// the other pages stand.
constexpr double line_x = 20, line_top = 50;
constexpr double page1_x = 65, page1_y[2] = {50, 105};
// The page the lines stand on: the menu cover's colour, opaque, over the whole screen.
constexpr std::uint32_t page_colour = 0x120808;

}  // namespace

std::vector<std::string> help_entries(const game_texts& t) {
  const std::string mark = "\u25cf", joint = " : ";
  std::vector<std::string> out(31);
  out[1] = "Devil Power (DP)";
  out[2] = "Devil Coin (DC)";
  const std::pair<const std::string*, const std::string*> terms[] = {
      {&t.employees_army_num, &t.employees_army_num_dsc}, {&t.employees_action, &t.employees_action_dsc},
      {&t.employees_act_cost, &t.employees_act_cost_dsc}, {&t.employees_target, &t.employees_target_dsc},
      {&t.employees_abi_1, &t.employees_abi_1_dsc},       {&t.employees_abi_2, &t.employees_abi_2_dsc},
      {&t.employees_abi_3, &t.employees_abi_3_dsc},       {&t.employees_salary, &t.employees_salary_dsc},
      {&t.employees_city, &t.employees_city_dsc},         {&t.employees_race, &t.employees_race_dsc},
      {&t.employees_talent, &t.employees_talent_dsc},
  };
  std::size_t k = 3;
  for (const auto& [term, dsc] : terms) out[k++] = mark + *term + joint + *dsc;
  const std::string* rules[] = {
      &t.text_dsc_can_rename, &t.text_dsc_sorting,      &t.text_dsc_battle_cancel, &t.text_dsc_scout_time,
      &t.text_dsc_devil_castle, &t.text_dsc_disaster,   &t.text_dsc_riot,          &t.text_dsc_force_army,
      &t.text_dsc_domination_0, &t.text_dsc_army_cost, &t.text_dsc_battle,        &t.text_dsc_injure,
      &t.text_dsc_dead,         &t.text_dsc_dna,        &t.text_dsc_high_lv,       &t.text_dsc_be_atk,
  };
  for (const std::string* rule : rules) out[k++] = mark + *rule;
  return out;  // entry 30 stays empty
}

void game_root::menu_dsc_act() {
  play_effect(ok_sound);
  remove_menu_option_btn();
  readme_page_num = 1;
  menu_dsc_arr = help_entries(*this);

  // The menu's cover lets the screen beneath show through; the help's lines stand on a page of their own.
  readme_page_mc0 = platform::shape::create("readme_page_mc0");
  readme_page_mc0->begin_fill(page_colour);
  readme_page_mc0->draw_rect(0, 0, platform::runtime::stage_width, platform::runtime::stage_height);
  readme_page_mc0->end_fill();
  sp_menu->add_child(readme_page_mc0);

  readme_dp_mc0 = rt.make_clip("devil_power_pic0_40", "readme_dp_mc0");
  readme_dc_mc0 = rt.make_clip("devilcoin_pic0_50", "readme_dc_mc0");
  readme_text_arr.assign(lines_per_page + 1, nullptr);
  for (int i = 1; i <= lines_per_page; ++i) {
    auto& line = readme_text_arr[static_cast<std::size_t>(i)];
    line = platform::text_field::create("readme_text" + std::to_string(i));
    line->set_format(textfo24_whi);
    line->set_size(line_width, line_height);
    line->set_word_wrap(true);
    line->set_multiline(true);
    line->set_selectable(false);
    sp_menu->add_child(line);
  }
  show_readme_page();

  readme_pre_mc0 = rt.make_clip("pre_pic0", "readme_pre_mc0");
  readme_pre_mc0->set_position(450, 7);
  readme_next_mc0 = rt.make_clip("next_pic0", "readme_next_mc0");
  readme_next_mc0->set_position(580, 7);
  menu_btn_ok_mc0->set_position(690, 5);
  for (const auto& n : {readme_pre_mc0, readme_next_mc0, menu_btn_ok_mc0}) sp_menu->add_child(n);
  readme_next_mc0->bind(event_kind::tap, "readme_arrow_next_page",
                        root_handler(*this, &game_root::readme_arrow_next_page));
  readme_pre_mc0->bind(event_kind::tap, "readme_arrow_pre_page", root_handler(*this, &game_root::readme_arrow_pre_page));
  menu_btn_ok_mc0->bind(event_kind::tap, "remove_dsc_act", root_handler(*this, &game_root::remove_dsc_act));
}

void game_root::show_readme_page() {
  const bool first = readme_page_num == 1;
  if (first) {
    readme_dp_mc0->set_position(25, 45);
    readme_dc_mc0->set_position(25, 105);
    sp_menu->add_child(readme_dp_mc0);
    sp_menu->add_child(readme_dc_mc0);
  } else {
    readme_dp_mc0->remove_from_parent();
    readme_dc_mc0->remove_from_parent();
  }
  const int page = static_cast<int>(readme_page_num);
  for (int i = 1; i <= lines_per_page; ++i) {
    auto& line = *readme_text_arr[static_cast<std::size_t>(i)];
    const std::size_t entry = static_cast<std::size_t>((page - 1) * lines_per_page + i);
    line.set_text(entry < menu_dsc_arr.size() ? menu_dsc_arr[entry] : std::string{});
    if (first && i <= 2) line.set_position(page1_x, page1_y[i - 1]);
    else line.set_position(line_x, line_top + line_height * (i - 1));
  }
}

void game_root::readme_arrow_next_page() {
  if (readme_page_num >= max_readme_page_num) return;
  readme_page_num += 1;
  show_readme_page();
}

void game_root::readme_arrow_pre_page() {
  if (readme_page_num <= 1) return;
  readme_page_num -= 1;
  show_readme_page();
}

void game_root::remove_dsc_act() {
  play_effect(cancel_sound);
  readme_next_mc0->unbind(event_kind::tap, "readme_arrow_next_page");
  readme_pre_mc0->unbind(event_kind::tap, "readme_arrow_pre_page");
  menu_btn_ok_mc0->unbind(event_kind::tap, "remove_dsc_act");
  for (const auto& n : {readme_pre_mc0, readme_next_mc0, menu_btn_ok_mc0, readme_dp_mc0, readme_dc_mc0})
    n->remove_from_parent();
  for (const auto& line : readme_text_arr)
    if (line) line->remove_from_parent();
  readme_text_arr.clear();
  if (readme_page_mc0) readme_page_mc0->remove_from_parent();
  readme_page_mc0.reset();
  add_system_menu_btn();
}
