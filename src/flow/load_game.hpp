#pragma once
// Loading the saved game: whether the store holds one, the checks of every
// stored value before any is used, the restore, and the migrations that
// bring a save of an older version up to date. No display: the game root's
// load_game calls load_state, then applies the volumes and hands over to
// game_start (a saved game) or to set_initial_employees and intro_1 (a new
// game, also after a save that could not be read).

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/game_state.hpp"
#include "platform/store.hpp"

enum class load_kind {
    new_game,            // the store holds no saved game
    loaded,              // the saved game was restored
    loaded_from_backup,  // the main file did not read; the previous save was restored
    unreadable,          // neither file read: both are kept aside, a new game begins
};

struct load_result {
    load_kind kind = load_kind::new_game;
    // Why a file did not read (for the log; the title shows its own text,
    // proposed key IDS_TEXT_SAVE_UNREADABLE, once). Empty when all read.
    std::string message;
    std::string set_aside;     // where the unreadable main file was moved, if it was
    double saved_version = 0;  // the version_num the save carried
    bool migrated = false;     // migrations changed the state on this load
    bool saved = true;         // every save made during the load worked
};

// Saves the whole state; returns whether the flush worked. load_state uses
// save_state on the store when none is given.
using save_function = std::function<bool()>;

// The version whose migrations a loaded state has already passed is kept in
// the reserved number backup1 (0: none). The save's own version_num stays
// as it was until the next mining step stamps this build's version.
inline double& migrated_version(game_state& s) { return s.backup1; }
inline double migrated_version(const game_state& s) { return s.backup1; }

// START with the store as the game opened it (it is read here if it was only
// named). With a saved game that passes every check, the state is replaced
// by the saved one (the talent catalogue by the saved copy) and migrated
// once; a main file that does not read or fails a check is moved aside and
// the previous save is tried; when neither reads the state is left as it was
// (a new game) and the result says so. A save that did not read is never
// overwritten.
load_result load_state(game_state& s, platform::local_store& store, const save_function& save = {});

// --- The steps of the load, for the game root's tests and tools ---

// Whether the phase and screen code are a step the game saves (and the load accepts).
bool is_saved_step(double phase, double code);

// The suffix of the copy of an older version's last save, kept beside the
// store before its migrations save over it: ".v1.40" for version 1.4.
std::string older_version_suffix(double version);

// Whether a document holds a saved game (week_num holds a number).
bool holds_saved_game(const game_state& s, const nlohmann::json& doc);
bool holds_saved_game(const game_state& s, const nlohmann::ordered_json& doc);

// Reads and checks a stored document into `out` (which starts as the state
// the load is given); returns why it does not read, or "" when it does.
// `version` receives the version whose keys were read (the saved version,
// or a later one whose migrations the save has passed).
std::string restore_saved_state(game_state& out, const nlohmann::json& doc, double& version);
std::string restore_saved_state(game_state& out, const nlohmann::ordered_json& doc, double& version);

// The range checks of a restored state, read with the keys of `version`.
std::string check_saved_state(const game_state& t, double version);

// The migrations (a) to (g) on a restored state whose keys are those of
// `version`; `store_had_atk_time` tells whether the store's enemy_atk_time
// held a value. Returns whether anything changed; (d) saves through `save`.
bool migrate_saved_state(game_state& s, double version, bool store_had_atk_time, const save_function& save);
