#pragma once
// The 2D display tree the game draws into: containers, clips made from named
// assets, text fields, shapes. Positions are doubles; a later child lies above
// an earlier one. Every change bumps one counter, so a renderer knows when the
// screen is unchanged and need not be drawn.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

struct rect {
  double x = 0, y = 0, width = 0, height = 0;
  // The same area with a width and height that are not negative.
  rect normalized() const;
  bool contains(double px, double py) const {
    const double x1 = width < 0 ? x + width : x, y1 = height < 0 ? y + height : y;
    const double w = width < 0 ? -width : width, h = height < 0 ? -height : height;
    return px >= x1 && px < x1 + w && py >= y1 && py < y1 + h;
  }
};

enum class align { left, center, right };

struct text_format {
  std::string font = "Arial";
  double size = 12;
  std::uint32_t color = 0x000000;  // 0xRRGGBB
  bool bold = false;
  align alignment = align::left;
  bool operator==(const text_format&) const = default;
};

// How wide a text is drawn as one line, in units. The back end that draws
// text measures it with its fonts; without one a stable estimate serves.
using text_measure = std::function<double(const std::string& utf8, const text_format& f)>;
// Installs the back end's measure (an empty one restores the estimate); where
// touches land on fields measured by it may change, as after any change to a node.
void set_text_measure(text_measure m);
double measure_text(const std::string& utf8, const text_format& f);
// The estimate: a wide (CJK) character one size across, any other 0.55 of it.
double estimate_text_width(const std::string& utf8, const text_format& f);

// ---- A handler that throws ----
// A fault the game cannot play past (a picture its data lacks, a step that
// fails each time the game plays on from its save): no guard catches it; it
// ends the program on a screen of its own that names it.
class fatal_fault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A release build catches any other exception thrown by a handler where it
// is dispatched: it is logged with the handler's key, and the response set
// below decides what follows (the game's own plays on from the last save).
// Debug builds let it through, so that the fault is loud; so do the tests,
// unless a test sets the other mode for itself.
bool handler_failures_caught();
void set_handler_failures_caught(bool on);
// The keys of the handlers whose exception was caught, oldest first.
const std::vector<std::string>& caught_handler_failures();
void note_handler_failure(const std::string& key, const char* what);
// What follows a caught failure: called with the handler's key and what it
// threw, still inside the dispatch that failed (so it should only arrange
// what is to come). The latest response set answers; setting one returns its
// ticket, and clearing with that ticket removes that one only.
using handler_failure_response = std::function<void(const std::string& key, const std::string& what)>;
std::uint64_t set_handler_failure_response(handler_failure_response fn);
void clear_handler_failure_response(std::uint64_t ticket);
// Runs a handler under that rule.
template <class F>
void run_guarded(const std::string& key, F&& f) {
  if (!handler_failures_caught()) {
    f();
    return;
  }
  try {
    f();
  } catch (const fatal_fault&) {
    throw;
  } catch (const std::exception& e) {
    note_handler_failure(key, e.what());
  } catch (...) {
    note_handler_failure(key, "an exception of unknown type");
  }
}

enum class event_kind { press, release, tap, release_anywhere, frame, change, key_down };
// The number of event kinds (key_down is the last).
inline constexpr std::size_t event_kind_count = static_cast<std::size_t>(event_kind::key_down) + 1;
const char* event_kind_name(event_kind k);

class display_object;
class container;

struct event {
  event_kind kind;
  display_object* target = nullptr;   // the node that was hit (or the text field that changed)
  display_object* current = nullptr;  // the node whose handler runs
  double stage_x = 0, stage_y = 0;
  int key = 0;  // the key code of a key_down
};
using handler = std::function<void(const event&)>;

// The change counter that tells a renderer whether anything on screen may differ.
std::uint64_t display_generation();
void touch_display();

class display_object : public std::enable_shared_from_this<display_object> {
 public:
  virtual ~display_object();
  display_object(const display_object&) = delete;
  display_object& operator=(const display_object&) = delete;

  virtual const char* kind() const { return "object"; }

  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }

  double x() const { return x_; }
  double y() const { return y_; }
  void set_x(double v);
  void set_y(double v);
  void set_position(double x, double y);
  double scale_x() const { return scale_x_; }
  double scale_y() const { return scale_y_; }
  void set_scale(double sx, double sy);
  bool visible() const { return visible_; }
  void set_visible(bool v);
  double alpha() const { return alpha_; }
  void set_alpha(double a);
  // Whether touches can land on this node (covers that draw nothing still take them).
  bool mouse_enabled() const { return mouse_enabled_; }
  void set_mouse_enabled(bool v);

  // A masked node draws and takes touches only inside its mask's rectangle on
  // the stage (the mask node's bounds, children included, where it stands now).
  // The mask itself is not drawn and takes no touch; it may stand anywhere in
  // the tree and move freely. A mask that has gone masks nothing.
  void set_mask(const std::shared_ptr<display_object>& m);
  std::shared_ptr<display_object> mask() const { return mask_.lock(); }
  // Whether this node serves as some node's mask.
  bool is_mask() const { return masking_ > 0; }
  // The mask's rectangle in stage coordinates; false when there is no mask
  // (a mask without bounds gives an empty rectangle: nothing shows).
  bool mask_on_stage(rect& out) const;
  // Whether a mask was set (it may have gone since); a touch's search skips the rest without one.
  bool has_mask() const { return has_mask_; }
  // The node's bounds, children included, in stage coordinates.
  bool bounds_on_stage(rect& out) const;

  container* parent() const { return parent_; }
  // Takes this node off its parent, if it has one.
  void remove_from_parent();
  // True when this node and all its ancestors are visible and the outermost is `root`.
  bool shown_under(const display_object* root) const;

  // Handlers are bound under a key: binding a key again replaces it (it stays bound once).
  void bind(event_kind kind, const std::string& key, handler h);
  void unbind(event_kind kind, const std::string& key);
  bool bound(event_kind kind, const std::string& key) const;
  bool has_handlers(event_kind kind) const;
  // Whether any node at all has a handler of that kind bound (a walk for
  // listeners of a kind nobody listens to is skipped).
  static bool any_bound(event_kind kind);
  // How many handlers of that kind are bound over all live nodes, shown or
  // not (a count that grows from one week to the next is a leak).
  static std::size_t live_bindings(event_kind kind);
  // While keys are counted (off unless a test turns it on), the live
  // bindings by kind and key, as "tap:end_phase" -> count; bindings made
  // before the counting began are not in it.
  static void count_binding_keys(bool on);
  static std::map<std::string, std::size_t> live_binding_keys();
  // Calls this node's handlers of that kind (a copy of the list, so a handler may unbind).
  void fire(event e);

  // Own bounds in local coordinates (children not included); false when the node has none.
  virtual bool own_bounds(rect& out) const;
  // Whether a touch at a local point lands on the node itself (by default: within its own bounds).
  virtual bool hits(double lx, double ly) const;
  // Bounds of the node and its children in the parent's coordinates.
  bool bounds_in_parent(rect& out) const;
  // Converts between stage coordinates and this node's local coordinates.
  void stage_to_local(double sx, double sy, double& lx, double& ly) const;
  void local_to_stage(double lx, double ly, double& sx, double& sy) const;

  virtual nlohmann::ordered_json dump() const;

  // This node as a container, or null (cheaper than a cast on every node of a walk).
  virtual container* as_container() { return nullptr; }
  virtual const container* as_container() const { return nullptr; }

 protected:
  display_object() = default;

 private:
  friend class container;
  struct binding {
    event_kind kind;
    std::string key;
    handler fn;
  };
  std::string name_;
  double x_ = 0, y_ = 0, scale_x_ = 1, scale_y_ = 1, alpha_ = 1;
  bool visible_ = true;
  bool mouse_enabled_ = true;
  container* parent_ = nullptr;
  std::vector<binding> bindings_;
  std::weak_ptr<display_object> mask_;
  bool has_mask_ = false;
  int masking_ = 0;  // how many nodes use this one as their mask
};

class container : public display_object {
 public:
  static std::shared_ptr<container> create(std::string name = "");
  ~container() override;
  const char* kind() const override { return "container"; }

  // Adds a node on top; a node that is elsewhere (or already here) moves to the top.
  void add_child(const std::shared_ptr<display_object>& child);
  void add_child_at(const std::shared_ptr<display_object>& child, std::size_t index);
  void remove_child(const std::shared_ptr<display_object>& child);
  void remove_all_children();
  bool contains_child(const display_object* child) const;
  std::size_t num_children() const { return children_.size(); }
  const std::vector<std::shared_ptr<display_object>>& children() const { return children_; }
  std::shared_ptr<display_object> child_by_name(const std::string& n) const;
  int child_index(const display_object* child) const;
  container* as_container() override { return this; }
  const container* as_container() const override { return this; }

  nlohmann::ordered_json dump() const override;

 protected:
  container() = default;

 private:
  friend class display_object;
  void detach(display_object* child);
  std::vector<std::shared_ptr<display_object>> children_;
};

// A clip made from a named asset of the manifest: a picture or a clip of frames.
// An empty clip (one a screen later replaces by a picture) has no asset and no size.
class clip : public container {
 public:
  static std::shared_ptr<clip> create_empty(std::string name = "");
  // Only the asset registry makes clips from assets (it checks the name).
  static std::shared_ptr<clip> create_from(std::string asset, double width, double height, int frames,
                                           std::string name);
  const char* kind() const override { return "clip"; }
  const std::string& asset() const { return asset_; }
  double width() const { return width_; }
  double height() const { return height_; }
  int total_frames() const { return frames_; }
  // The registration point: the clip's position stands at this point of its picture.
  double origin_x() const { return origin_x_; }
  double origin_y() const { return origin_y_; }
  void set_origin(double ox, double oy) {
    origin_x_ = ox;
    origin_y_ = oy;
    touch_display();
  }
  int current_frame() const { return frame_; }
  // Frames count from 1; out-of-range frames are clamped.
  void go_to_frame(int frame);
  bool own_bounds(rect& out) const override;
  nlohmann::ordered_json dump() const override;

 private:
  clip() = default;
  std::string asset_;
  double width_ = 0, height_ = 0, origin_x_ = 0, origin_y_ = 0;
  int frames_ = 1, frame_ = 1;
};

class text_field : public display_object {
 public:
  static std::shared_ptr<text_field> create(std::string name = "");
  const char* kind() const override { return "text"; }

  const std::string& text() const { return text_; }
  void set_text(std::string t);
  void append_text(const std::string& t);
  const text_format& format() const { return format_; }
  // The format is copied: changing the shared format later leaves this field as it is.
  void set_format(const text_format& f);
  double width() const { return width_; }
  double height() const { return height_; }
  void set_size(double w, double h);
  bool word_wrap() const { return word_wrap_; }
  void set_word_wrap(bool v);
  bool multiline() const { return multiline_; }
  void set_multiline(bool v);
  // A one-line input field takes typed text while it has the focus.
  bool input() const { return input_; }
  void set_input(bool v) { input_ = v; }
  // The text an input method is composing: drawn after the text, marked as
  // composing, and no part of the text until it is committed.
  const std::string& composition() const { return composition_; }
  void set_composition(std::string c);
  int max_chars() const { return max_chars_; }
  void set_max_chars(int n) { max_chars_ = n; }
  // A cut field is drawn only within its own box: what runs past its right
  // or lower edge is not shown (a left-aligned board cell, a long hint).
  bool cut() const { return cut_; }
  void set_cut(bool v) {
    cut_ = v;
    touch_display();
  }
  // A field that narrows its text to its width: a line wider than the box is
  // drawn at a smaller whole size that fits it, never below `min_size`, on the
  // middle of the line it would have taken (a long name in a board's column).
  // 0 (the default): the text keeps its format's size.
  double shrink_floor() const { return shrink_floor_; }
  void set_shrink_to_width(double min_size) {
    shrink_floor_ = min_size;
    touch_display();
  }
  // The largest size the text is drawn at (0, the default: its format's size);
  // a field that narrows its text narrows it from there. The cells of one
  // column share the size that fits their longest text (`keep_one_size`).
  double largest_size() const { return largest_size_; }
  void set_largest_size(double size) {
    if (largest_size_ != size) {
      largest_size_ = size;
      touch_display();
    }
  }
  // The size the text is drawn at, measured with the back end's measure.
  double drawn_size() const;
  // How far the drawn text moves down for a smaller size.
  double drawn_offset_y() const { return (format_.size - drawn_size()) / 2; }
  bool selectable() const { return selectable_; }
  void set_selectable(bool v) { selectable_ = v; }
  // A field-level alignment (a centred number) that holds whatever format is applied.
  void set_alignment_override(align a) {
    has_alignment_override_ = true;
    alignment_override_ = a;
    touch_display();
  }
  // The alignment to draw with.
  align effective_alignment() const { return has_alignment_override_ ? alignment_override_ : format_.alignment; }

  // A field that takes touches only where its text is drawn (one line, as
  // aligned in its box), not over its whole box: a name laid over pictures
  // that take touches of their own.
  bool touch_where_drawn() const { return touch_where_drawn_; }
  void set_touch_where_drawn(bool v) {
    if (touch_where_drawn_ != v) {
      touch_where_drawn_ = v;
      touch_display();  // no change to the picture, but to where touches land
    }
  }
  // Where the text is drawn as one line, in local coordinates.
  rect drawn_extent() const;

  bool own_bounds(rect& out) const override;
  bool hits(double lx, double ly) const override;
  nlohmann::ordered_json dump() const override;

 private:
  text_field() = default;
  std::string text_;
  std::string composition_;
  text_format format_;
  double width_ = 100, height_ = 100;
  bool word_wrap_ = false, multiline_ = false, input_ = false, selectable_ = true, cut_ = false;
  bool has_alignment_override_ = false;
  bool touch_where_drawn_ = false;
  align alignment_override_ = align::left;
  int max_chars_ = 0;
  double shrink_floor_ = 0;
  double largest_size_ = 0;
};

// The fields draw their texts at one size: the largest at which every one of
// them fits its box (the size the longest text narrows to). Empty fields
// take no part; a field that later gets a longer text narrows it further.
void keep_one_size(const std::vector<std::shared_ptr<text_field>>& fields);

// Lines and fills drawn into a node.
class shape : public container {
 public:
  static std::shared_ptr<shape> create(std::string name = "");
  const char* kind() const override { return "shape"; }

  struct command {
    enum op_kind { line_style, move_to, line_to, begin_fill, end_fill, fill_rect } op;
    double x = 0, y = 0, w = 0, h = 0;
    std::uint32_t color = 0;
    double alpha = 1, thickness = 1;
  };
  void clear();
  void set_line_style(double thickness, std::uint32_t color, double alpha = 1);
  void move_to(double x, double y);
  void line_to(double x, double y);
  void begin_fill(std::uint32_t color, double alpha = 1);
  void end_fill();
  void draw_rect(double x, double y, double w, double h);
  const std::vector<command>& commands() const { return commands_; }
  // Number of line segments drawn.
  int segment_count() const;

  bool own_bounds(rect& out) const override;
  // Only what is drawn takes a touch: the filled areas and the lines (with a little slack).
  bool hits(double lx, double ly) const override;
  nlohmann::ordered_json dump() const override;

 private:
  shape() = default;
  std::vector<command> commands_;
  std::uint32_t fill_color_ = 0;
  double fill_alpha_ = 1;
  bool filling_ = false;
};

// The topmost visible node under a stage point that takes touches, searching from `root`.
std::shared_ptr<display_object> hit_test(const std::shared_ptr<display_object>& root, double sx, double sy);

// The topmost node of that name shown under `root` (searching from the top), or null.
std::shared_ptr<display_object> find_shown(const std::shared_ptr<display_object>& root, const std::string& name);

// Visits every node under root (root included), bottom to top; fn may change the tree.
void walk(const std::shared_ptr<display_object>& root, const std::function<void(display_object&)>& fn);

// Collects the nodes under root (root included) that have handlers of a kind, bottom to top.
void collect_listeners(display_object& root, event_kind kind, std::vector<std::shared_ptr<display_object>>& out);

}  // namespace platform
