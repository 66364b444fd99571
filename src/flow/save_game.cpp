#include "flow/save_game.hpp"

#include "core/saved_fields.hpp"

nlohmann::ordered_json saved_document(const game_state& s, const nlohmann::ordered_json& previous) {
    nlohmann::ordered_json doc = dump_saved_state(s);
    // No key is ever removed: anything else the store held stays, after the saved keys.
    if (previous.is_object()) {
        for (const auto& item : previous.items()) {
            if (!doc.contains(item.key())) doc[item.key()] = item.value();
        }
    }
    return doc;
}

bool save_state(game_state& s, platform::local_store& store) {
    // The saved lists are copied into their twins first, as every save does;
    // the document holds the same values as the lists themselves.
    copy_saved_lists_to_twins(s);
    store.assign(saved_document(s, store.data()));
    return store.flush();
}
