// Phase 1: the mining card draw. 35 cards are dealt face down; the player
// turns one, which pays DC (more with the mining of the player's cities) or
// 1 DP, and eight seconds later the command phase begins.
#include "economy/mining.hpp"

#include <cmath>
#include <cstddef>
#include <string>

#include "core/game_root.hpp"
#include "core/root_handler.hpp"
#include "core/talent_codes.hpp"
#include "core/value_pair.hpp"
#include "text/number_text.hpp"

namespace mining {

namespace {
// Entries 1 to n of a side list, n bounded by the list itself.
std::size_t entries(double n, const std::vector<double>& list) {
    if (!(n >= 1) || list.empty()) return 0;
    const double last = static_cast<double>(list.size() - 1);
    return static_cast<std::size_t>(std::floor(n < last ? n : last));
}
}  // namespace

bonuses staff_bonuses(const std::vector<varden_monster>& employees, const std::vector<double>& no_one_arr,
                      double no_one_num, const std::vector<varden_talent>& talent_list) {
    std::vector<double> held;
    for (std::size_t i = 1; i <= entries(no_one_num, no_one_arr); ++i) {
        const double no = no_one_arr[i];
        if (!(no >= 1) || no != std::floor(no) || no >= static_cast<double>(employees.size())) continue;
        const varden_monster& m = employees[static_cast<std::size_t>(no)];
        if (m.who == 1) held.push_back(m.talent_1);
    }
    return {summed_magnitude(talent_list, held, talent_rules::mining_dc),
            largest_magnitude(talent_list, held, talent_rules::mining_dp)};
}

double roll(double fraction, double range) {
    const double r = std::ceil(fraction * range);
    return r < 1 ? 1 : r;
}

double dp_threshold(double own_city_num, double dp_points) { return (own_city_num >= 1 ? 3 : 2) + dp_points; }

double dc_value(double n, double dc_percent) {
    const double f = (100 + dc_percent) / 100;
    return std::ceil(n * f);
}

place card_place(int k) {
    const int r = (k + 4) / 5;
    const int c = k - 5 * (r - 1);
    return {-155.0 + 160.0 * c, 50.0 + 60.0 * (r - 1)};
}

std::string card_name(int k) {
    return "pokec" + std::string(1, static_cast<char>('0' + k / 10)) + static_cast<char>('0' + k % 10);
}

int card_number(const std::string& name) {
    if (name.size() != 7 || name.compare(0, 5, "pokec") != 0) return 0;
    const char a = name[5], b = name[6];
    if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
    const int k = 10 * (a - '0') + (b - '0');
    return k >= 1 && k <= card_count ? k : 0;
}

}  // namespace mining

void game_root::phase_one_1() {
    using namespace mining;
    // Lays the black backdrop and a fresh land picture on the board layer.
    auto lay_backdrop = [this] {
        sp_a3->set_position(0, 0);
        auto black = rt.make_clip("black_pic0", "black_mc0");
        black->set_position(0, 0);
        sp_a3->add_child(black);
        auto land = rt.make_clip("land_pic0", "land_mc0");
        land->set_position(0, 0);
        sp_a3->add_child(land);
    };
    // A card of the grid: face down, or face up with its picture and value.
    auto lay_card = [this](int k, bool face_up) {
        auto card = rt.make_clip(face_up ? "poke_cover_pic1" : "poke_cover_pic0", card_name(k));
        const place p = card_place(k);
        card->set_position(p.x, p.y);
        sp_a3->add_child(card);
        poke_cover_mc_arr[static_cast<std::size_t>(k)] = card;
        if (face_up) {
            auto& face = poke_content_arr1[static_cast<std::size_t>(k)];
            face->set_position(5, 10);
            card->add_child(face);
            auto& value = poke_content_arr2[static_cast<std::size_t>(k)];
            value->set_position(50, 15);
            card->add_child(value);
        }
        return card;
    };
    auto lay_red_frame = [this] {
        const place p = card_place(static_cast<int>(c_c));
        poke_cover_mc_red->set_position(p.x, p.y);
        sp_a3->add_child(poke_cover_mc_red);
    };

    // The steps after the tap, each on its one-shot timer, which it stops and frees.
    auto phase_one_5 = [this] {
        timer30->stop();
        timer30->unbind("phase_one_5");
        play_effect(battle_outcome_sound);
        for (const auto& layer : {sp_a2, sp_a3, sp_a4, sp_a5, sp_a10}) layer->remove_all_children();
        phase_num = 2;
        phase_num_2 = 200;
        save_game();
        phase_ready_1();
    };
    auto phase_one_4 = [this, lay_backdrop, lay_card, lay_red_frame, phase_one_5] {
        timer40->stop();
        timer40->unbind("phase_one_4");
        sp_a3->remove_all_children();
        lay_backdrop();
        for (int k = 1; k <= card_count; ++k) lay_card(k, true);
        lay_red_frame();
        timer30->bind("phase_one_5", root_handler(*this, [phase_one_5](game_root&) { phase_one_5(); }));
        timer30->start();
    };
    auto phase_one_3 = [this, lay_card, lay_red_frame, phase_one_4] {
        timer10->stop();
        timer10->unbind("phase_one_3");
        play_effect(happy_end_sound);
        const auto k = static_cast<std::size_t>(c_c);
        if (poke_content_kind[k] == dc_card) {
            pair_gain(devilcoin_num_b, poke_content_arr3[k]);
        } else {
            pair_gain(devilpower_num_b, 1);
        }
        pair_cap(devilcoin_num_a, devilcoin_num_b, dc_max);
        // The reward is kept at once, with the step the hand-over goes on to:
        // a game closed during the next seven seconds opens the command phase
        // with it, and deals no second card.
        phase_num = 2;
        phase_num_2 = 200;
        opened_phase(*this) = 2;
        save_game();

        if (auto old = poke_cover_mc_arr[k]) old->remove_from_parent();
        lay_card(static_cast<int>(k), true);
        lay_red_frame();
        timer40->bind("phase_one_4", root_handler(*this, [phase_one_4](game_root&) { phase_one_4(); }));
        timer40->start();
    };
    auto phase_one_2 = [this, phase_one_3](const platform::event& e) {
        const int k = card_number(e.current ? e.current->name() : "");
        if (k == 0) return;
        for (int i = 1; i <= card_count; ++i) {
            if (auto& card = poke_cover_mc_arr[static_cast<std::size_t>(i)]) {
                card->unbind(platform::event_kind::tap, "phase_one_2");
            }
        }
        c_c = k;
        save_game();
        timer10->bind("phase_one_3", root_handler(*this, [phase_one_3](game_root&) { phase_one_3(); }));
        timer10->start();
    };

    // 1. The scratch lists and the bonuses start empty.
    game_array1.clear();
    poke_content_kind.assign(card_count + 1, 0);
    poke_content_arr3.assign(card_count + 1, 0);
    poke_content_arr1.assign(card_count + 1, nullptr);
    poke_content_arr2.assign(card_count + 1, nullptr);
    poke_cover_mc_arr.assign(card_count + 1, nullptr);
    lock_num_1 = 0;
    lock_num_2 = 0;
    own_city_num = 0;

    // 2. The backdrop.
    sp_a3->remove_all_children();
    lay_backdrop();

    // 3, 4. The bonuses of the player's staff.
    const bonuses b = staff_bonuses(employees, no_one_arr, no_one_num, talent_list);
    lock_num_1 = b.dc_percent;
    lock_num_2 = b.dp_points;

    // 5. The player's cities and their mining.
    double held = 0, mining_sum = 0;
    for (std::size_t c = 0; c <= static_cast<std::size_t>(po_num) && c < po_stat.size(); ++c) {
        if (po_stat[c] != 1) continue;
        held += 1;
        if (c < po_mini_a.size() && c < po_mini_b.size()) mining_sum += pair_value(po_mini_a[c], po_mini_b[c]);
    }
    own_city_num = held - 1;
    const double m = 25 * mining_sum;

    // 6. The cards.
    const double threshold = dp_threshold(own_city_num, lock_num_2);
    for (int k = 1; k <= card_count; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const double r = roll(random.fraction(), 100);
        if (r <= threshold) {
            poke_content_kind[i] = dp_card;
            poke_content_arr3[i] = 1;
        } else {
            poke_content_kind[i] = dc_card;
            const double n = roll(random.fraction(), 100 + m);
            poke_content_arr3[i] = dc_value(n, lock_num_1);
        }
        const bool dp = poke_content_kind[i] == dp_card;
        poke_content_arr1[i] = rt.make_clip(dp ? "devil_power_pic0_40" : "devilcoin_pic0_50", "poke_content_mc");
        auto value = platform::text_field::create("poke_content_text");
        value->set_text(dp ? "1" : number_text(poke_content_arr3[i]));
        value->set_format(textfo24_whi);
        value->set_size(95, 30);
        value->set_selectable(false);
        poke_content_arr2[i] = value;
        auto card = lay_card(k, false);
        card->bind(platform::event_kind::tap, "phase_one_2", phase_one_2);
    }

    // 7 to 10. The story, the announcement of an old save, the version stamp, the save.
    story_readme();
    if (week_num >= 2 && version_num < 1.39) show_ann();
    version_num = giving_version;
    save_game();
}
