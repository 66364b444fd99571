/*
 * Keeps the tree of display nodes: places and nests them, binds and fires their event handlers,
 * measures and hit-tests them, and dumps them as JSON. Containers own their children through
 * shared pointers, while a child holds a plain pointer back to its parent, which is cleared
 * whenever the two separate. Points pass between stage and node by a climb through the parents,
 * applying a shift and a scale at each level. Setters that alter what is seen or where touches
 * land raise one shared generation counter. File-wide tables of bindings and of frame and
 * release-anywhere listeners are kept in step by bind, unbind and the node's destructor, so they
 * must change together.
 */
#include "platform/display.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {
// Starts at 1, so a reader that begins with a remembered 0 sees a change at its first comparison.
std::uint64_t g_generation = 1;
}

std::uint64_t display_generation() { return g_generation; }
void touch_display() { ++g_generation; }

// Moves the corner so that the same area has no negative size: x 10 with width -4 becomes x 6 with
// width 4.
rect rect::normalized() const {
  rect r = *this;
  if (r.width < 0) {
    r.x += r.width;
    r.width = -r.width;
  }
  if (r.height < 0) {
    r.y += r.height;
    r.height = -r.height;
  }
  return r;
}

// These names also go into the dump and the counted binding keys, as in "press:key", so a changed
// spelling changes both. The "?" answers for a value outside the enum.
const char* event_kind_name(event_kind k) {
  switch (k) {
    case event_kind::press: return "press";
    case event_kind::release: return "release";
    case event_kind::tap: return "tap";
    case event_kind::release_anywhere: return "release_anywhere";
    case event_kind::frame: return "frame";
    case event_kind::change: return "change";
    case event_kind::key_down: return "key_down";
  }
  return "?";
}

// ---- display_object ----

namespace {

// Live bindings of each kind, over all nodes.
std::size_t bindings_of_kind[event_kind_count] = {};

// Returns a reference, so callers both read and change the count through it. The kind's value is
// the index: each kind must lie below event_kind_count.
std::size_t& bound_count(event_kind k) { return bindings_of_kind[static_cast<std::size_t>(k)]; }

// The nodes with a handler of a kind that goes to every listener at once
// (each frame, a release anywhere), so that finding them walks no tree.
bool broadcast(event_kind k) { return k == event_kind::frame || k == event_kind::release_anywhere; }
// Holds plain pointers, so a node must be listed just while it has a handler of the kind: bind
// adds it with its first one, unbind removes it with its last, and the destructor removes it if
// any are left. A kind other than frame gets the release_anywhere list, so callers check
// broadcast() first.
std::vector<display_object*>& broadcast_listeners(event_kind k) {
  static std::vector<display_object*> frame, release_anywhere;
  return k == event_kind::frame ? frame : release_anywhere;
}
void stop_listening(display_object* node, event_kind k) { std::erase(broadcast_listeners(k), node); }

// The live bindings by kind and key, while a test counts them.
bool keys_counted = false;
std::map<std::string, std::size_t>& keys_bound() {
  static std::map<std::string, std::size_t> keys;
  return keys;
}
std::string key_name(event_kind k, const std::string& key) { return std::string(event_kind_name(k)) + ":" + key; }
void key_bound(event_kind k, const std::string& key) {
  if (keys_counted) ++keys_bound()[key_name(k, key)];
}
// A binding made before counting began may have no entry here, hence the checks before the count
// is lowered. An entry that reaches zero is erased, so the map lists just the keys still bound.
void key_unbound(event_kind k, const std::string& key) {
  if (!keys_counted) return;
  auto it = keys_bound().find(key_name(k, key));
  if (it != keys_bound().end() && it->second > 0 && --it->second == 0) keys_bound().erase(it);
}

}  // namespace

// Takes the node out of every shared table while bindings_ still exists, since has_handlers reads
// it. A listener left in its list would be a dangling pointer at the next collect_listeners.
display_object::~display_object() {
  for (event_kind k : {event_kind::frame, event_kind::release_anywhere})
    if (has_handlers(k)) stop_listening(this, k);
  for (const auto& b : bindings_) {
    --bound_count(b.kind);
    key_unbound(b.kind, b.key);
  }
  if (auto m = mask_.lock()) --m->masking_;
  if (masking_ > 0) touch_display();  // the nodes it masked show and take touches unmasked
}

// masking_ on the mask counts the nodes that use it, so the old mask's count falls and the new
// one's rises; a mask shared by two nodes stays a mask until both let go. The link does not keep
// the mask alive: has_mask_ can still be true after the mask is gone, and mask_on_stage then
// reports no mask.
void display_object::set_mask(const std::shared_ptr<display_object>& m) {
  auto old = mask_.lock();
  if (old == m) return;
  if (old) --old->masking_;
  mask_ = m;
  has_mask_ = m != nullptr;
  if (m) ++m->masking_;
  touch_display();
}

// Converting two opposite corners is enough because the tree only shifts and scales. A negative
// scale in an ancestor swaps the corners, which normalized() puts right.
bool display_object::bounds_on_stage(rect& out) const {
  rect b;
  if (!bounds_in_parent(b)) return false;
  if (!parent_) {
    out = b;
    return true;
  }
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  parent_->local_to_stage(b.x, b.y, x0, y0);
  parent_->local_to_stage(b.x + b.width, b.y + b.height, x1, y1);
  out = rect{x0, y0, x1 - x0, y1 - y0}.normalized();
  return true;
}

bool display_object::mask_on_stage(rect& out) const {
  if (!has_mask_) return false;
  auto m = mask_.lock();
  if (!m) return false;
  // A live mask without bounds still counts as a mask: the result is true with an empty rect, so
  // it is not mistaken for having no mask.
  if (!m->bounds_on_stage(out)) out = rect{};
  return true;
}

bool display_object::any_bound(event_kind kind) { return bound_count(kind) > 0; }
std::size_t display_object::live_bindings(event_kind kind) { return bound_count(kind); }
// The map is emptied on switching either way, so a count covers just the bindings made from then
// on.
void display_object::count_binding_keys(bool on) {
  keys_counted = on;
  keys_bound().clear();
}
std::map<std::string, std::size_t> display_object::live_binding_keys() { return keys_bound(); }

// The comparison keeps a repeated value from raising the generation, so setting the same position
// every frame does not look like a change.
void display_object::set_x(double v) {
  if (x_ != v) { x_ = v; touch_display(); }
}
void display_object::set_y(double v) {
  if (y_ != v) { y_ = v; touch_display(); }
}
void display_object::set_position(double x, double y) {
  set_x(x);
  set_y(y);
}
void display_object::set_scale(double sx, double sy) {
  scale_x_ = sx;
  scale_y_ = sy;
  touch_display();
}
void display_object::set_mouse_enabled(bool v) {
  // No change to the picture, but to where touches land: it counts as a change.
  if (mouse_enabled_ != v) { mouse_enabled_ = v; touch_display(); }
}
void display_object::set_visible(bool v) {
  if (visible_ != v) { visible_ = v; touch_display(); }
}
void display_object::set_alpha(double a) {
  if (alpha_ != a) { alpha_ = a; touch_display(); }
}

// The parent's list may hold the last reference, so the node may be destroyed by the time this
// returns.
void display_object::remove_from_parent() {
  if (parent_) parent_->detach(this);
}

// Needs every node from this one up to and including root to be visible. A root that is not this
// node or one of its ancestors gives false.
bool display_object::shown_under(const display_object* root) const {
  const display_object* n = this;
  while (n) {
    if (!n->visible_) return false;
    if (n == root) return true;
    n = n->parent_;
  }
  return false;
}

// A kind and key pair is bound at most once per node: binding it again swaps the handler in place,
// keeping its turn in the firing order and leaving the counts alone.
void display_object::bind(event_kind kind, const std::string& key, handler h) {
  for (auto& b : bindings_) {
    if (b.kind == kind && b.key == key) {
      b.fn = std::move(h);
      return;
    }
  }
  // Must come before the push below: once the binding is in, has_handlers is true and the node
  // would not be listed.
  if (broadcast(kind) && !has_handlers(kind)) broadcast_listeners(kind).push_back(this);
  bindings_.push_back({kind, key, std::move(h)});
  ++bound_count(kind);
  key_bound(kind, key);
}

void display_object::unbind(event_kind kind, const std::string& key) {
  const auto gone = std::erase_if(bindings_, [&](const binding& b) { return b.kind == kind && b.key == key; });
  bound_count(kind) -= gone;
  // Asked after the erase, so the node leaves the list just when its last handler of the kind has
  // gone.
  if (gone > 0 && broadcast(kind) && !has_handlers(kind)) stop_listening(this, kind);
  if (gone > 0) key_unbound(kind, key);
}

bool display_object::bound(event_kind kind, const std::string& key) const {
  return std::any_of(bindings_.begin(), bindings_.end(),
                     [&](const binding& b) { return b.kind == kind && b.key == key; });
}

bool display_object::has_handlers(event_kind kind) const {
  return std::any_of(bindings_.begin(), bindings_.end(), [&](const binding& b) { return b.kind == kind; });
}

// Runs copies of the handlers, because a handler may bind or unbind and so change bindings_ under
// the loop. One bound during the event waits for the next event; one replaced during it still runs
// in its old form this time. The node must be owned by a shared_ptr, or shared_from_this throws.
void display_object::fire(event e) {
  if (!has_handlers(e.kind)) return;
  auto keep = shared_from_this();  // a handler may remove this node from the tree
  std::vector<std::pair<std::string, handler>> todo;
  for (const auto& b : bindings_)
    if (b.kind == e.kind) todo.emplace_back(b.key, b.fn);
  e.current = this;
  for (auto& [key, fn] : todo) {
    if (!bound(e.kind, key)) continue;  // unbound by an earlier handler of this event
    run_guarded(key, [&] { fn(e); });
  }
}

namespace {

#ifdef QUELLMAR_CATCH_HANDLER_FAILURES
// The build flag sets just the starting value; set_handler_failures_caught changes it at run time.
bool g_catch_handler_failures = true;
#else
bool g_catch_handler_failures = false;
#endif
std::vector<std::string> g_caught_handler_failures;
// The responses set and not yet cleared, the latest last: it answers.
std::vector<std::pair<std::uint64_t, handler_failure_response>> g_failure_responses;
// Raised before use, so the first ticket is 1 and 0 stands for no response.
std::uint64_t g_last_failure_ticket = 0;

}  // namespace

bool handler_failures_caught() { return g_catch_handler_failures; }
void set_handler_failures_caught(bool on) { g_catch_handler_failures = on; }
const std::vector<std::string>& caught_handler_failures() { return g_caught_handler_failures; }

// The key is logged before the response is called, so a response that reads
// caught_handler_failures() finds this failure last in it.
void note_handler_failure(const std::string& key, const char* what) {
  std::fprintf(stderr, "quellmar: the handler %s failed (%s)\n", key.c_str(), what);
  // The log keeps the latest failures only, so that a fault that repeats every frame costs no memory.
  if (g_caught_handler_failures.size() >= 100) g_caught_handler_failures.erase(g_caught_handler_failures.begin());
  g_caught_handler_failures.push_back(key);
  if (!g_failure_responses.empty()) {
    const auto respond = g_failure_responses.back().second;  // the response may set or clear one
    respond(key, what);
  }
}

std::uint64_t set_handler_failure_response(handler_failure_response fn) {
  g_failure_responses.emplace_back(++g_last_failure_ticket, std::move(fn));
  return g_last_failure_ticket;
}

// Responses may be cleared in any order. With tickets 1, 2 and 3 set, clearing 2 leaves 3
// answering, and clearing 3 then hands the answer back to 1. A ticket already cleared does
// nothing.
void clear_handler_failure_response(std::uint64_t ticket) {
  std::erase_if(g_failure_responses, [ticket](const auto& r) { return r.first == ticket; });
}

bool display_object::own_bounds(rect&) const { return false; }

// Tests the node's own area and leaves its children out; hit_in asks them separately, before the
// node itself.
bool display_object::hits(double lx, double ly) const {
  rect own;
  return own_bounds(own) && own.contains(lx, ly);
}

// Joins the node's own box with those of its children in local units, then scales and shifts the
// result into the parent's. Own box 0,0,10,10 and a child at 20,0,5,5 join to 0,0,25,10; with the
// node at x 100, y 0 and scale 2 that gives 100,0,50,20. Hidden children count too. False means
// that nothing in the subtree has a size.
bool display_object::bounds_in_parent(rect& out) const {
  bool any = false;
  rect acc;
  auto merge = [&](const rect& r) {
    if (!any) {
      acc = r;
      any = true;
      return;
    }
    const double x1 = std::min(acc.x, r.x), y1 = std::min(acc.y, r.y);
    const double x2 = std::max(acc.x + acc.width, r.x + r.width), y2 = std::max(acc.y + acc.height, r.y + r.height);
    acc = {x1, y1, x2 - x1, y2 - y1};
  };
  rect own;
  // merge takes x + width as the right edge, so a negative width must be turned round first. The
  // children's boxes arrive already normalized.
  if (own_bounds(own)) merge(own.normalized());
  if (auto* c = dynamic_cast<const container*>(this)) {
    for (const auto& ch : c->children()) {
      rect r;
      if (ch->bounds_in_parent(r)) merge(r);
    }
  }
  if (!any) return false;
  out = {x_ + acc.x * scale_x_, y_ + acc.y * scale_y_, acc.width * scale_x_, acc.height * scale_y_};
  out = out.normalized();
  return true;
}

// Climbs to the top first, then undoes each level's shift and scale on the way back down. At x 100
// and scale 2, stage 130 becomes local 15. A zero scale has no inverse, so that coordinate becomes
// 0 instead of a division by zero.
void display_object::stage_to_local(double sx, double sy, double& lx, double& ly) const {
  double px = sx, py = sy;
  if (parent_) parent_->stage_to_local(sx, sy, px, py);
  lx = scale_x_ != 0 ? (px - x_) / scale_x_ : 0;
  ly = scale_y_ != 0 ? (py - y_) / scale_y_ : 0;
}

// The reverse of stage_to_local: scales, then shifts, from this node upwards, so local 15 at x 100
// and scale 2 is stage 130.
void display_object::local_to_stage(double lx, double ly, double& sx, double& sy) const {
  double px = x_ + lx * scale_x_, py = y_ + ly * scale_y_;
  if (parent_) {
    parent_->local_to_stage(px, py, sx, sy);
  } else {
    sx = px;
    sy = py;
  }
}

// Visibility, alpha, scale, mask and events are written just when they differ from the plain case,
// which keeps dumps short; a reader must take a missing key as the default.
nlohmann::ordered_json display_object::dump() const {
  nlohmann::ordered_json j;
  j["name"] = name_;
  j["kind"] = kind();
  j["x"] = x_;
  j["y"] = y_;
  if (!visible_) j["visible"] = false;
  if (alpha_ != 1) j["alpha"] = alpha_;
  if (scale_x_ != 1 || scale_y_ != 1) j["scale"] = {scale_x_, scale_y_};
  if (auto m = mask_.lock()) j["mask"] = m->name();
  if (masking_ > 0) j["is_mask"] = true;
  if (!bindings_.empty()) {
    auto ev = nlohmann::ordered_json::array();
    for (const auto& b : bindings_) ev.push_back(std::string(event_kind_name(b.kind)) + ":" + b.key);
    j["events"] = ev;
  }
  return j;
}

// ---- container ----

std::shared_ptr<container> container::create(std::string name) {
  auto c = std::shared_ptr<container>(new container());
  c->set_name(std::move(name));
  return c;
}

container::~container() {
  // Children held elsewhere outlive the container, and their parent_ would otherwise point at
  // freed memory.
  for (auto& ch : children_) ch->parent_ = nullptr;
}

void container::add_child(const std::shared_ptr<display_object>& child) {
  // The largest index is cut down to the list's size by add_child_at, so the child lands last, on
  // top.
  add_child_at(child, static_cast<std::size_t>(-1));
}

// Adding a child that already has a parent moves it. The index counts after the child has left its
// old place: in A, B, C, moving A to index 2 first leaves B, C and then gives B, C, A.
void container::add_child_at(const std::shared_ptr<display_object>& child, std::size_t index) {
  if (!child || child.get() == this) return;
  // A container cannot be placed inside its own subtree.
  for (const display_object* p = this; p; p = p->parent_)
    if (p == child.get()) return;
  // The old parent may hold the last reference, and `child` may itself refer to an entry in that
  // parent's list; this copy outlasts the detach below.
  auto keep = child;
  if (child->parent_) child->parent_->detach(child.get());
  // Cut down after the detach, since the list is one shorter when the child was already in this
  // container.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
  keep->parent_ = this;
  touch_display();
}

void container::detach(display_object* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return;
  (*it)->parent_ = nullptr;
  // May drop the last reference and destroy the child, so its parent_ is cleared first and it is
  // not touched afterwards.
  children_.erase(it);
  touch_display();
}

void container::remove_child(const std::shared_ptr<display_object>& child) {
  if (child) detach(child.get());
}

void container::remove_all_children() {
  if (children_.empty()) return;
  for (auto& ch : children_) ch->parent_ = nullptr;
  children_.clear();
  touch_display();
}

bool container::contains_child(const display_object* child) const {
  return std::any_of(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
}

// Looks at direct children alone, from the bottom up, so of two with the same name the lower one
// is returned; hidden children are found too.
std::shared_ptr<display_object> container::child_by_name(const std::string& n) const {
  for (const auto& c : children_)
    if (c->name() == n) return c;
  return nullptr;
}

int container::child_index(const display_object* child) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return static_cast<int>(i);
  return -1;
}

nlohmann::ordered_json container::dump() const {
  auto j = display_object::dump();
  if (!children_.empty()) {
    auto arr = nlohmann::ordered_json::array();
    for (const auto& c : children_) arr.push_back(c->dump());
    j["children"] = arr;
  }
  return j;
}

// ---- clip ----

std::shared_ptr<clip> clip::create_empty(std::string name) {
  auto c = std::shared_ptr<clip>(new clip());
  c->set_name(std::move(name));
  return c;
}

std::shared_ptr<clip> clip::create_from(std::string asset, double width, double height, int frames,
                                        std::string name) {
  auto c = std::shared_ptr<clip>(new clip());
  c->asset_ = std::move(asset);
  c->width_ = width;
  c->height_ = height;
  // At least one frame, so that the range 1 to frames_ that go_to_frame clamps to is valid.
  c->frames_ = std::max(1, frames);
  c->set_name(std::move(name));
  return c;
}

void clip::go_to_frame(int frame) {
  // Frames count from 1: in a clip of 4 frames, 0 goes to 1 and 9 goes to 4.
  frame = std::clamp(frame, 1, frames_);
  if (frame != frame_) {
    frame_ = frame;
    touch_display();
  }
}

bool clip::own_bounds(rect& out) const {
  if (asset_.empty()) return false;
  // The registration point sits at local 0,0, so the picture starts at minus the origin: origin
  // 5,5 with size 20 by 10 gives -5,-5,20,10. A clip without an asset has no box of its own, just
  // those of its children.
  out = {-origin_x_, -origin_y_, width_, height_};
  return true;
}

nlohmann::ordered_json clip::dump() const {
  auto j = container::dump();
  j["asset"] = asset_;
  if (frames_ > 1) j["frame"] = frame_;
  return j;
}

// ---- text_field ----

std::shared_ptr<text_field> text_field::create(std::string name) {
  auto t = std::shared_ptr<text_field>(new text_field());
  t->set_name(std::move(name));
  return t;
}

void text_field::set_text(std::string t) {
  if (t != text_) {
    text_ = std::move(t);
    touch_display();
  }
}

void text_field::append_text(const std::string& t) {
  if (t.empty()) return;
  text_ += t;
  touch_display();
}

void text_field::set_composition(std::string c) {
  if (c == composition_) return;
  composition_ = std::move(c);
  touch_display();
}

void text_field::set_format(const text_format& f) {
  if (!(f == format_)) {
    format_ = f;
    touch_display();
  }
}

void text_field::set_size(double w, double h) {
  width_ = w;
  height_ = h;
  touch_display();
}

void text_field::set_word_wrap(bool v) {
  word_wrap_ = v;
  touch_display();
}

void text_field::set_multiline(bool v) {
  multiline_ = v;
  touch_display();
}

bool text_field::own_bounds(rect& out) const {
  // The whole box counts, even when the text is empty or shorter than it.
  out = {0, 0, width_, height_};
  return true;
}

namespace {

text_measure& installed_measure() {
  static text_measure m;
  return m;
}

// The code points of a UTF-8 text, for the estimate.
template <class F>
void each_code_point(const std::string& s, F&& f) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length of the sequence; a stray byte counts as one character, so the
    // loop moves on whatever the input. The bytes E3 81 82 give length 3 and code point 0x3042.
    // The bound in the inner loop keeps a sequence cut off at the end from reading past the text.
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (std::size_t k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    f(cp);
    i += n;
  }
}

}  // namespace

void set_text_measure(text_measure m) {
  installed_measure() = std::move(m);
  touch_display();
}

// Wide East Asian characters take a full size and others 0.55 of it: at size 20, one kana and one
// Latin letter come to 20 + 11 = 31.
double estimate_text_width(const std::string& utf8, const text_format& f) {
  double w = 0;
  each_code_point(utf8, [&](char32_t cp) {
    const bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
                      (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
                      (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
                      (cp >= 0xFFE0 && cp <= 0xFFE6);
    w += f.size * (wide ? 1.0 : 0.55);
  });
  return w;
}

double measure_text(const std::string& utf8, const text_format& f) {
  const text_measure& m = installed_measure();
  return m ? m(utf8, f) : estimate_text_width(utf8, f);
}

// Without a positive shrink floor the size is the format's, capped by largest_size_ if that is
// set. Otherwise the text is shrunk to fit on one line, and the floor wins even if the text then
// overflows the box.
double text_field::drawn_size() const {
  const double largest = largest_size_ > 0 ? std::min(format_.size, largest_size_) : format_.size;
  if (shrink_floor_ <= 0 || text_.empty()) return largest;
  constexpr double gutter = 2;
  // The room inside the gutters, less some for ink that overhangs the last character's advance.
  auto room = [this](double size) { return std::max(1.0, width_ - 2 * gutter - 0.15 * size); };
  text_format f = format_;
  f.size = largest;
  const double wide = measure_text(text_, f);
  if (wide <= room(f.size)) return f.size;
  // A first guess in proportion, then single steps down in case widths do not scale evenly. Box
  // 104, size 20 and text 120 wide leave a room of 97, so the guess is floor(20 * 97 / 120) = 16.
  f.size = std::floor(largest * room(largest) / wide);
  while (f.size > shrink_floor_ && measure_text(text_, f) > room(f.size)) f.size -= 1;
  return std::max(shrink_floor_, f.size);
}

// Gives all the fields the smallest size that any filled one needs: 18, 14 and 20 become 14. Each
// cap is lifted before measuring, or one from an earlier call would keep the size down after the
// texts got shorter. Empty fields have no say but take the result; if all are empty, it is 0,
// which means no cap.
void keep_one_size(const std::vector<std::shared_ptr<text_field>>& fields) {
  double size = 0;
  for (const auto& f : fields) {
    if (!f || f->text().empty()) continue;
    f->set_largest_size(0);
    const double s = f->drawn_size();
    size = size == 0 ? s : std::min(size, s);
  }
  for (const auto& f : fields)
    if (f) f->set_largest_size(size);
}

rect text_field::drawn_extent() const {
  // The text starts 2 units inside the box's edge and is aligned within what is left.
  constexpr double gutter = 2;
  const double inner = std::max(0.0, width_ - 2 * gutter);
  const double w = std::min(inner, measure_text(text_, format_));
  const align a = effective_alignment();
  // In a box 104 wide, 100 is left inside the gutters; text 40 wide then starts at 2 when left, 32
  // when centred and 62 when right aligned.
  const double x = gutter + (a == align::center ? (inner - w) / 2 : a == align::right ? inner - w : 0);
  const double h = std::min(std::max(0.0, height_ - gutter), format_.size * 1.25);
  return {x, gutter, w, h};
}

bool text_field::hits(double lx, double ly) const {
  if (!touch_where_drawn_) return display_object::hits(lx, ly);
  return !text_.empty() && drawn_extent().contains(lx, ly);
}

nlohmann::ordered_json text_field::dump() const {
  auto j = display_object::dump();
  j["text"] = text_;
  j["width"] = width_;
  j["height"] = height_;
  // The format as set: the size is the one before drawn_size shrinks it, and the alignment is not
  // the effective one.
  j["format"] = {{"font", format_.font},
                 {"size", format_.size},
                 {"color", format_.color},
                 {"bold", format_.bold},
                 {"align", format_.alignment == align::left     ? "left"
                           : format_.alignment == align::center ? "center"
                                                                : "right"}};
  if (input_) j["input"] = true;
  if (cut_) j["cut"] = true;
  if (!composition_.empty()) j["composition"] = composition_;
  return j;
}

// ---- shape ----

std::shared_ptr<shape> shape::create(std::string name) {
  auto s = std::shared_ptr<shape>(new shape());
  s->set_name(std::move(name));
  return s;
}

void shape::clear() {
  commands_.clear();
  filling_ = false;
  touch_display();
}
void shape::set_line_style(double thickness, std::uint32_t color, double alpha) {
  command c{command::line_style};
  c.thickness = thickness;
  c.color = color;
  c.alpha = alpha;
  commands_.push_back(c);
  touch_display();
}
void shape::move_to(double x, double y) {
  command c{command::move_to};
  c.x = x;
  c.y = y;
  commands_.push_back(c);
  touch_display();
}
void shape::line_to(double x, double y) {
  command c{command::line_to};
  c.x = x;
  c.y = y;
  commands_.push_back(c);
  touch_display();
}
// The colour is kept for the draw_rect calls that follow, each of which copies it into its own
// command, so a later fill leaves earlier rectangles as they were.
void shape::begin_fill(std::uint32_t color, double alpha) {
  fill_color_ = color;
  fill_alpha_ = alpha;
  filling_ = true;
  command c{command::begin_fill};
  c.color = color;
  c.alpha = alpha;
  commands_.push_back(c);
}
void shape::end_fill() {
  filling_ = false;
  commands_.push_back(command{command::end_fill});
}
void shape::draw_rect(double x, double y, double w, double h) {
  command c{command::fill_rect};
  c.x = x;
  c.y = y;
  c.w = w;
  c.h = h;
  c.color = fill_color_;
  // Outside a fill the rectangle gets alpha 0: it still widens own_bounds, but hits passes it
  // over.
  c.alpha = filling_ ? fill_alpha_ : 0;
  commands_.push_back(c);
  touch_display();
}

int shape::segment_count() const {
  return static_cast<int>(
      std::count_if(commands_.begin(), commands_.end(), [](const command& c) { return c.op == command::line_to; }));
}

// Spans the points and rectangle corners, without the thickness of the lines. A move_to counts
// even when no line follows it.
bool shape::own_bounds(rect& out) const {
  bool any = false;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  auto add = [&](double x, double y) {
    if (!any) {
      x1 = x2 = x;
      y1 = y2 = y;
      any = true;
    }
    x1 = std::min(x1, x);
    y1 = std::min(y1, y);
    x2 = std::max(x2, x);
    y2 = std::max(y2, y);
  };
  for (const auto& c : commands_) {
    if (c.op == command::move_to || c.op == command::line_to) add(c.x, c.y);
    if (c.op == command::fill_rect) {
      add(c.x, c.y);
      add(c.x + c.w, c.y + c.h);
    }
  }
  if (!any) return false;
  out = {x1, y1, x2 - x1, y2 - y1};
  return true;
}

// Replays the commands and tests the drawn lines and fills themselves, so a touch inside the box
// of a diagonal line but away from the line misses.
bool shape::hits(double lx, double ly) const {
  double px = 0, py = 0, thickness = 1;
  for (const auto& c : commands_) {
    switch (c.op) {
      case command::line_style: thickness = c.thickness; break;
      case command::move_to: px = c.x; py = c.y; break;
      case command::line_to: {
        const double dx = c.x - px, dy = c.y - py, len2 = dx * dx + dy * dy;
        // t is the nearest place on the segment, held between its ends; a line of no length uses
        // its start. For a line from 0,0 to 10,0 of thickness 4 the reach is 3: the point 12,0 is
        // 2 from the end and hits, while 14,0 is 4 away and misses.
        double t = len2 > 0 ? ((lx - px) * dx + (ly - py) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double ex = px + t * dx - lx, ey = py + t * dy - ly;
        const double reach = thickness / 2 + 1;
        if (ex * ex + ey * ey <= reach * reach) return true;
        px = c.x;
        py = c.y;
        break;
      }
      case command::fill_rect:
        if (c.alpha > 0 && rect{c.x, c.y, c.w, c.h}.contains(lx, ly)) return true;
        break;
      default: break;
    }
  }
  return false;
}

nlohmann::ordered_json shape::dump() const {
  auto j = container::dump();
  j["segments"] = segment_count();
  return j;
}

// ---- tree queries ----

namespace {

// The topmost node under a point given in the coordinates of the node's parent;
// each level converts the point once on the way down. The stage point goes
// along for masks.
display_object* hit_in(display_object& node, double px, double py, double sx, double sy) {
  // A hidden node or a mask takes its whole subtree out of the search.
  if (!node.visible() || node.is_mask()) return nullptr;
  rect m;
  if (node.has_mask() && node.mask_on_stage(m) && !m.contains(sx, sy)) return nullptr;
  const double sxl = node.scale_x(), syl = node.scale_y();
  const double lx = sxl == 1 ? px - node.x() : sxl != 0 ? (px - node.x()) / sxl : 0;
  const double ly = syl == 1 ? py - node.y() : syl != 0 ? (py - node.y()) / syl : 0;
  if (container* c = node.as_container()) {
    const auto& kids = c->children();  // no handler runs during the search: the list stays as it is
    // Later children lie on top, so they are asked first.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      if (display_object* hit = hit_in(**it, lx, ly, sx, sy)) return hit;
    }
  }
  // Checked after the children: a node with the mouse off takes no touch itself, but its children
  // still can.
  if (!node.mouse_enabled()) return nullptr;
  return node.hits(lx, ly) ? &node : nullptr;
}

// Children are searched before the node itself and the last child first, so the topmost match wins
// over its ancestors. Unlike hit_in, this ignores masks and whether the mouse is enabled.
std::shared_ptr<display_object> find_in(const std::shared_ptr<display_object>& node, const std::string& name) {
  if (!node->visible()) return nullptr;
  if (auto* c = dynamic_cast<container*>(node.get())) {
    const auto& kids = c->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if (auto f = find_in(*it, name)) return f;
  }
  return node->name() == name ? node : nullptr;
}

}  // namespace

// Looks from root downwards: whether an ancestor of root is hidden or masked has no effect on the
// answer.
std::shared_ptr<display_object> hit_test(const std::shared_ptr<display_object>& root, double sx, double sy) {
  if (!root) return nullptr;
  // The root's own point in its parent's coordinates, should it hang below another node.
  double px = sx, py = sy;
  if (container* p = root->parent()) p->stage_to_local(sx, sy, px, py);
  display_object* hit = hit_in(*root, px, py, sx, sy);
  return hit ? hit->shared_from_this() : nullptr;
}

std::shared_ptr<display_object> find_shown(const std::shared_ptr<display_object>& root, const std::string& name) {
  return root ? find_in(root, name) : nullptr;
}

namespace {

// Hidden nodes are collected too, and the shared pointers keep each listener alive while the
// caller works through the list.
void collect_by_walk(display_object& node, event_kind kind, std::vector<std::shared_ptr<display_object>>& out) {
  if (node.has_handlers(kind)) out.push_back(node.shared_from_this());
  if (container* c = node.as_container())
    for (const auto& k : c->children()) collect_by_walk(*k, kind, out);
}

// Where a node stands under `root` in the order of a walk (a parent before
// its children, children in their order): its child indices from the root
// down; false when it is not under `root`.
bool place_under(const display_object& root, const display_object* n, std::vector<std::size_t>& place) {
  // The indices are gathered from the node upwards and then reversed: the first child of root's
  // second child gets 1, 0. Root itself gets an empty place, which sorts before all others.
  place.clear();
  for (; n != &root; n = n->parent()) {
    const container* p = n->parent();
    if (!p) return false;
    const auto& kids = p->children();
    const auto it = std::find_if(kids.begin(), kids.end(), [&](const auto& k) { return k.get() == n; });
    place.push_back(static_cast<std::size_t>(it - kids.begin()));
  }
  std::reverse(place.begin(), place.end());
  return true;
}

}  // namespace

void collect_listeners(display_object& node, event_kind kind, std::vector<std::shared_ptr<display_object>>& out) {
  if (!broadcast(kind)) {
    collect_by_walk(node, kind, out);
    return;
  }
  // The few listeners of the kind, each placed by a climb to `node`, in the order a walk meets them.
  std::vector<std::pair<std::vector<std::size_t>, display_object*>> found;
  std::vector<std::size_t> place;
  for (display_object* n : broadcast_listeners(kind))
    if (place_under(node, n, place)) found.emplace_back(place, n);
  // Places compare index by index, so 1 comes before 1, 0 and that before 2, as in a walk. No two
  // nodes share a place, so the pointers do not decide the order.
  std::sort(found.begin(), found.end());
  for (const auto& f : found) out.push_back(f.second->shared_from_this());
}

// The children are copied after fn has seen their parent, so those it adds there are visited. A
// child that fn removes while its siblings are being walked is still visited, kept alive by the
// copy.
void walk(const std::shared_ptr<display_object>& root, const std::function<void(display_object&)>& fn) {
  if (!root) return;
  fn(*root);
  if (auto* c = dynamic_cast<container*>(root.get())) {
    const auto kids = c->children();  // copy: fn may change the tree
    for (const auto& k : kids) walk(k, fn);
  }
}

}  // namespace platform
