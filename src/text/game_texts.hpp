#pragma once
// The localised texts: one field per line of texts.def, filled from the text
// file by the key "IDS_" + the field's name in capitals.
#include <string>

struct game_texts {
#define TEXT(name) std::string name;
#include "text/texts.def"
#undef TEXT
};

// Calls fn(field_name, field) for every localised text, in the order of texts.def.
template <class Texts, class Fn>
void for_each_text(Texts& t, Fn&& fn) {
#define TEXT(name) fn(#name, t.name);
#include "text/texts.def"
#undef TEXT
}

// "IDS_" and the field's name in capitals.
std::string text_key_of(const std::string& field_name);

// The number of localised texts.
inline constexpr int text_count = 0
#define TEXT(name) +1
#include "text/texts.def"
#undef TEXT
    ;
