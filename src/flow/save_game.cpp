#include "flow/save_game.hpp"

#include <string>

#include "core/saved_fields.hpp"

void write_saved_state(game_state& s, platform::local_store& store) {
    // The saved lists are copied into their twins first, as every save does;
    // the document holds the same values as the lists themselves.
    copy_saved_lists_to_twins(s);
    defend_bonus_kept(s) = s.defend_bonus_num;
    // The text is written directly, in the saved order; no key is ever
    // removed: anything else the store held stays, after the saved keys.
    store.assign_members([&](std::string& text) { append_saved_members(s, text); }, is_saved_key);
}

bool save_state(game_state& s, platform::local_store& store) {
    write_saved_state(s, store);
    return store.flush();
}
