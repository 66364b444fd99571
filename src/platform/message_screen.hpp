#pragma once
// The one text field of a screen that only tells the player something went
// wrong: white, 24-point bold, wrapped over the whole 800 x 480 screen.
#include <memory>
#include <string>

#include "platform/display.hpp"

namespace platform {

inline std::shared_ptr<text_field> message_screen_text(std::string name) {
  auto t = text_field::create(std::move(name));
  text_format f;
  f.size = 24;
  f.color = 0xFFFFFF;
  f.bold = true;
  t->set_format(f);
  t->set_size(760, 440);
  t->set_position(20, 20);
  t->set_word_wrap(true);
  t->set_multiline(true);
  return t;
}

}  // namespace platform
