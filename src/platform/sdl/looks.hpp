#pragma once
// Paints the drawn looks of the manifest ("style": panel, frame, button, icon,
// flag, cover, portrait, card, picture, map; see docs/assets.md) and the lines
// and fills of shape nodes into a canvas.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/display.hpp"
#include "platform/sdl/canvas.hpp"
#include "platform/sdl/fonts.hpp"

namespace platform::sdl {

struct look_context {
  font_library* fonts = nullptr;  // null: looks are painted without their texts
  std::string lang = "en";        // the language whose face draws labels
};

// The look of one frame (counting from 1): the base look with the frame's
// entries of "frames_<key>" lists and of "frames_look" laid over it.
nlohmann::json look_for_frame(const nlohmann::json& look, int frame);
// Whether the look has entries that change by frame.
bool look_varies_by_frame(const nlohmann::json& look);
// A cover without a fill, or the empty look of a blank: nothing to paint.
bool look_draws_nothing(const nlohmann::json& look);
// Whether painting the look depends on the language (it draws texts).
bool look_has_text(const nlohmann::json& look);

// Paints a look over the local area 0..width x 0..height (the canvas transform
// decides which part lands on the canvas and at what resolution).
void paint_look(canvas& c, const nlohmann::json& look, double width, double height, const look_context& ctx);

// Paints a shape node's commands (local coordinates).
void paint_shape(canvas& c, const std::vector<shape::command>& commands);

// Draws a line of text centred on (x, y) vertically, aligned at x by `align`
// within box_width (0: at x itself), shrunk to fit max_width when that is positive.
void paint_text(canvas& c, const look_context& ctx, const std::string& text, double x, double y, double size,
                rgba color, text_align align, bool bold = true, double box_width = 0, double max_width = 0);

}  // namespace platform::sdl
