/*
 * Derives a text's key from its field name: text_story_1_2 gives IDS_TEXT_STORY_1_2.
 */
#include "text/game_texts.hpp"

#include <cctype>

std::string text_key_of(const std::string& field_name) {
  std::string key = "IDS_";
  key.reserve(4 + field_name.size());
  for (unsigned char c : field_name) key += static_cast<char>(std::toupper(c));
  return key;
}
