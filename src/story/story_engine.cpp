// The story engine: each phase screen asks it once it is built; it recounts
// the player's cities, starts the first scene due as a dialogue between two
// portraits and returns at once, so that the caller's save follows. The
// dialogue's whole state is one object held by its own handlers; the last
// press closes it, marks the scene shown, applies its effect and saves.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_root.hpp"
#include "core/root_handler.hpp"
#include "core/roster.hpp"
#include "core/static_tables.hpp"
#include "core/value_pair.hpp"
#include "story/scenes.hpp"
#include "text/number_text.hpp"

namespace {

using platform::event_kind;

constexpr double head_size = 140, box_width = 500, box_height = 140;
constexpr double left_x = 50, left_y = 50, right_x = 600, right_y = 280;
// The left box stands 10 right of its portrait, the right box ends 20 left of its own; both 10 below the top.
constexpr double box1_x = left_x + head_size + 10, box1_y = left_y + 10;
constexpr double box2_x = right_x - 20 - box_width, box2_y = right_y + 10;
constexpr double mark_inset = 10;

// Columns of the race table the story writes.
constexpr std::size_t race_hireable = 0, race_seen = 9;

// The picture of a portrait code: the leaders' own, then the heroes' races.
std::string portrait_picture(int code) {
  static const int hero_races[] = {17, 30, 26, 39};
  if (code >= 1 && code <= 3) return staff_portrait(code, 0);
  if (code >= 4 && code <= story::portrait_count) return race_portrait(hero_races[code - 4]);
  return {};
}

// One dialogue: its scene, pages and texts, the page on screen and the
// overlay's nodes (held weakly: the overlay owns them, and the handlers own this).
struct dialogue {
  int scene = 0;
  std::vector<story::page> pages;
  std::vector<std::string> texts;
  int shown = 0;  // the page on screen, 0 before page 1
  std::weak_ptr<platform::container> overlay;
  std::weak_ptr<platform::clip> cover, head1, head2;
  std::weak_ptr<platform::text_field> text1, text2;
};

text_ptr story_box(const std::string& name, double x, double y, const platform::text_format& format) {
  auto t = platform::text_field::create(name);
  t->set_size(box_width, box_height);
  t->set_position(x, y);
  t->set_word_wrap(true);
  t->set_multiline(true);
  t->set_selectable(false);
  t->set_format(format);
  return t;
}

// Puts the portrait of `code` at a place, above what was there.
void place_head(game_root& r, platform::container& overlay, std::weak_ptr<platform::clip>& slot,
                const std::string& name, int code, double x, double y) {
  if (auto old = slot.lock()) old->remove_from_parent();
  auto head = r.rt.make_clip(portrait_picture(code), name);
  head->set_position(x, y);
  overlay.add_child(head);
  slot = head;
}

void talk_message_3(game_root& r, const std::shared_ptr<dialogue>& d);

// A press anywhere while page k is shown: page k + 1, or on the last page the
// overlay goes, then the flag, the effect and the save.
void talk_message_end(game_root& r, const std::shared_ptr<dialogue>& d) {
  if (auto cover = d->cover.lock()) cover->unbind(event_kind::press, "talk_message_end");
  if (d->shown < static_cast<int>(d->pages.size())) {
    talk_message_3(r, d);
    return;
  }
  if (auto o = d->overlay.lock()) {
    o->remove_all_children();
    o->remove_from_parent();
  }
  list_put(r.story_readme_arr, static_cast<std::size_t>(d->scene), 1);
  r.story_end_effect(d->scene);
  r.save_game();
}

// The next page: its portraits, the text in the speaking side's box and the
// other box emptied, the page's colour, the mark at the speaking box, the
// page's sound; then the next press is awaited.
void talk_message_3(game_root& r, const std::shared_ptr<dialogue>& d) {
  auto overlay = d->overlay.lock();
  if (!overlay) return;
  d->shown += 1;
  const story::page& p = d->pages[static_cast<std::size_t>(d->shown - 1)];
  place_head(r, *overlay, d->head1, "story_head_mc1", p.left, left_x, left_y);
  place_head(r, *overlay, d->head2, "story_head_mc2", p.right, right_x, right_y);
  auto speaking = (p.speaker == story::left_side ? d->text1 : d->text2).lock();
  auto silent = (p.speaker == story::left_side ? d->text2 : d->text1).lock();
  const platform::text_format& format = p.colour == story::red ? r.textfo24_red : r.textfo24_whi;
  if (speaking && silent) {
    speaking->set_text(d->texts[static_cast<std::size_t>(d->shown - 1)]);
    silent->set_text("");
    speaking->set_format(format);
    silent->set_format(format);
    const auto& mark = r.check_triangle_mc;
    mark->set_position(speaking->x() + box_width - mark_inset - mark->width(),
                       speaking->y() + box_height - mark_inset - mark->height());
    overlay->add_child(mark);
  }
  const bool last = d->shown == static_cast<int>(d->pages.size());
  const story::family kind = story::scene_of(d->scene).kind;
  if (last && (kind == story::family::milestone || kind == story::family::hero)) r.play_effect(r.manyhappen_sound);
  if (last && kind == story::family::gift) r.play_effect(r.happen_sound);
  if (auto cover = d->cover.lock())
    cover->bind(event_kind::press, "talk_message_end",
                root_handler(r, [d](game_root& root) { talk_message_end(root, d); }));
}

}  // namespace

const std::string& game_root::story_text(const std::string& field) const {
  static const std::string none;
  const std::string* found = &none;
  for_each_text(static_cast<const game_texts&>(*this), [&](const char* name, const std::string& value) {
    if (field == name) found = &value;
  });
  return *found;
}

std::vector<std::string> game_root::story_page_texts(int n) {
  const story::scene& s = story::scene_of(n);
  const int pages = static_cast<int>(s.pages.size());
  std::vector<std::string> out;
  for (int p = 1; p <= pages; ++p) {
    const std::vector<std::string> fields = story::page_fields(n, p);
    std::string text;
    if (n >= 6 && n <= 13 && p == 3) {
      text = get_sortt_text(special_place_race(story::unlock_city(n)));
    } else if (n >= 14 && n <= 24 && p == pages) {
      // The reward line: the blanks before the three names are two, two and one, two before the end.
      text = story_text(fields[0]);
      const char* blanks[] = {"  ", "  ", " "};
      for (int k = 1; k <= 3; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (i < employees.size() && employees[i].who == 1) text += blanks[k - 1] + employees[i].namee;
      }
      text += "  " + story_text(fields[1]);
    } else if (n == 25 && p == 4) {
      text = "DC +" + number_text(battle_lv * 500) + " !";
    } else if (n >= 26 && n <= 33 && p == 4) {
      text = story_text(fields[0]) + " " + number_text(story::warning_total(n)) + " !";
    } else if (n >= 26 && n <= 33 && p == 6) {
      text = story_text(fields[0]) + " " + city_name(story::warning_city(n));
    } else {
      text = story_text(fields[0]);
    }
    out.push_back(text);
  }
  return out;
}

void game_root::story_readme() {
  // 1. Recount the player's cities (the castle is not one of them).
  double held = 0;
  for (int c = 1; c <= 100; ++c)
    if (story::holds(*this, c)) held += 1;
  own_city_num = held;

  // A call while a dialogue is up starts nothing: its cover keeps the screen beneath asleep.
  if (child_by_name("sp_story")) return;

  // 2. The first scene due in the test order; one call starts at most one.
  const int n = story::first_due_scene(*this, [this] { return random.roll100(); });
  if (n == 0) return;
  const story::scene& s = story::scene_of(n);

  // 4. The overlay above every layer: the cover, the opening portraits, two empty white boxes.
  auto d = std::make_shared<dialogue>();
  d->scene = n;
  d->pages = s.pages;
  story_start_effect(n);
  d->texts = story_page_texts(n);

  auto overlay = platform::container::create("sp_story");
  add_child(overlay);
  auto cover = rt.make_clip("sp_story_cover", "sp_story_cover");
  cover->set_position(0, 0);
  overlay->add_child(cover);
  d->overlay = overlay;
  d->cover = cover;
  place_head(*this, *overlay, d->head1, "story_head_mc1", s.opening_left, left_x, left_y);
  place_head(*this, *overlay, d->head2, "story_head_mc2", s.opening_right, right_x, right_y);
  auto t1 = story_box("story_text1", box1_x, box1_y, textfo24_whi);
  auto t2 = story_box("story_text2", box2_x, box2_y, textfo24_whi);
  overlay->add_child(t1);
  overlay->add_child(t2);
  d->text1 = t1;
  d->text2 = t2;

  // talk_message: the first page after the shared 200 ms timer's tick; a press before it does nothing.
  timer02->bind("talk_message_2", root_handler(*this, [d](game_root& r) {
    r.timer02->stop();
    r.timer02->unbind("talk_message_2");
    talk_message_3(r, d);
  }));
  timer02->start();
}

void game_root::story_start_effect(int n) {
  if (n == 5) game_end = 1;
  if (n == 25) {
    // The gift is the roll's result: applied now, the caller's save keeps it.
    pair_gain(devilcoin_num_b, battle_lv * 500);
    pair_cap(devilcoin_num_a, devilcoin_num_b, dc_max);
    devilcoin_num = pair_value(devilcoin_num_a, devilcoin_num_b);
    devilcoin_text0->set_text(number_text(devilcoin_num));
    devilcoin_text0->set_format(textfo30_bla);
    devilcoin_text0->set_alignment_override(platform::align::right);
    devilcoin_text0->set_selectable(false);
  }
}

void game_root::story_end_effect(int n) {
  const story::scene& s = story::scene_of(n);
  switch (s.kind) {
    case story::family::unlock: {
      const auto race = static_cast<std::size_t>(special_place_race(story::unlock_city(n)));
      if (race < sortt_data.size() && race_hireable < sortt_data[race].size()) sortt_data[race][race_hireable] = 1;
      break;
    }
    case story::family::milestone: {
      pair_gain(devilpower_num_b, 1);
      show_devilpower();
      for (std::size_t i = 1; i <= 3 && i < employees.size(); ++i) {
        varden_monster& m = employees[i];
        if (m.who != 1) continue;  // a leader no longer the player's gets nothing
        for (double* v : {&m.org_abi_1, &m.org_abi_2, &m.org_abi_3, &m.abi_1, &m.abi_2, &m.abi_3})
          *v = std::min(*v + 7, 100.0);
      }
      break;
    }
    case story::family::warning: {
      const int city = story::warning_city(n);
      enemy_atk_time = 3;
      enemy_atk_target = city;
      list_put(po_sp_stat, static_cast<std::size_t>(city), 1);
      break;
    }
    case story::family::hero: story_hero_joins(*story::hero_of(n)); break;
    default: break;
  }
}

void game_root::story_hero_joins(const story::hero& h) {
  // Posts only ever open: a late hero of a lower post closes none above it.
  if (appoint_open_yn < h.post) appoint_open_yn = h.post;
  varden_monster m = player_staff_of_race(*this, h.race);
  const std::string* names[] = {&name_fear, &name_blood, &name_dragon, &name_demon};
  m.namee = *names[h.post - 4];
  m.org_abi_1 = m.abi_1 = h.abilities[0];
  m.org_abi_2 = m.abi_2 = h.abilities[1];
  m.org_abi_3 = m.abi_3 = h.abilities[2];
  m.talent_1 = h.talent;
  m.talent_2 = 0;
  m.salary = 0;
  m.now_position = h.post;
  join_player_staff(*this, m);
  // A post held by an appointee: the appointee is replaced on it, as an appointment replaces a holder.
  if (varden_monster* old = post_holder(h.post); old && old->no != static_cast<int32_t>(no_num)) leave_position(*old);
  list_put(position_who_arr, static_cast<std::size_t>(h.post), no_num);
  const auto race = static_cast<std::size_t>(h.race);
  if (race < sortt_data.size() && race_seen < sortt_data[race].size()) sortt_data[race][race_seen] = 1;
  renew_positions_entry();
}
