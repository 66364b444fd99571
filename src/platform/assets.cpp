#include "platform/assets.hpp"

#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

asset_kind parse_asset_kind(const std::string& s) {
  if (s == "picture") return asset_kind::picture;
  if (s == "clip") return asset_kind::clip;
  if (s == "blank") return asset_kind::blank;
  if (s == "sound") return asset_kind::sound;
  if (s == "music") return asset_kind::music;
  throw std::runtime_error("unknown asset kind: " + s);
}

const char* asset_kind_name(asset_kind k) {
  switch (k) {
    case asset_kind::picture: return "picture";
    case asset_kind::clip: return "clip";
    case asset_kind::blank: return "blank";
    case asset_kind::sound: return "sound";
    case asset_kind::music: return "music";
  }
  return "?";
}

namespace {

// The length of the one value at the start of `t` (no space before it), its
// brackets matched and its strings taken whole without looking inside; npos
// when `t` ends first. It marks out a piece for the library to parse.
std::size_t value_extent(std::string_view t) {
  std::size_t i = 0;
  auto string = [&] {
    for (++i; i < t.size(); ++i) {
      if (t[i] == '\\') ++i;
      else if (t[i] == '"') return ++i, true;
    }
    return false;
  };
  if (t.empty()) return std::string_view::npos;
  if (t[0] == '"') return string() ? i : std::string_view::npos;
  if (t[0] == '{' || t[0] == '[') {
    int depth = 0;
    while (i < t.size()) {
      const char c = t[i];
      if (c == '"') {
        if (!string()) break;
        continue;
      }
      if (c == '{' || c == '[') ++depth;
      else if ((c == '}' || c == ']') && --depth == 0) return i + 1;
      ++i;
    }
    return std::string_view::npos;
  }
  // A number or a literal: up to the next delimiter.
  while (i < t.size() && std::string_view(",}] \n\r\t").find(t[i]) == std::string_view::npos) ++i;
  return i > 0 ? i : std::string_view::npos;
}

asset_info info_of(std::string name, nlohmann::json& a) {
  asset_info info;
  info.name = std::move(name);
  info.kind = parse_asset_kind(a.value("kind", "picture"));
  info.width = a.value("width", 0.0);
  info.height = a.value("height", 0.0);
  info.frames = a.value("frames", 1);
  if (a.contains("origin") && a["origin"].is_array() && a["origin"].size() == 2 && a["origin"][0].is_number() &&
      a["origin"][1].is_number()) {
    info.origin_x = a["origin"][0].get<double>();
    info.origin_y = a["origin"][1].get<double>();
  }
  if (a.contains("look")) info.lazy_look = std::move(a["look"]);
  if (a.contains("synth")) info.lazy_look = std::move(a["synth"]);
  return info;
}

// A reader of plain JSON, several times quicker than the library's own on
// the manifest's numbers and short strings. It takes only what it is sure of
// (ASCII strings with the short escapes, numbers as the library reads them,
// nesting to a bounded depth); anything else makes it give up, and the piece
// is left to the library, which gives the same value or says what is wrong.
class quick_reader {
 public:
  explicit quick_reader(std::string_view t) : t_(t) {}

  bool read(nlohmann::json& out) {
    if (!value(out, 0)) return false;
    space();
    return i_ == t_.size();
  }

  // The manifest's assets in the file's order, with their looks left as text
  // (within `source`, which holds this reader's text) where the reader is
  // sure of them; a piece it is not sure of goes to the library. False when
  // the text is not one object with one object of assets, or when a piece does
  // not parse or make an asset: the whole text then goes to the library.
  bool read_manifest(const std::shared_ptr<const std::string>& source, std::vector<asset_info>& out) {
    bool assets_seen = false;
    space();
    if (i_ >= t_.size() || t_[i_] != '{') return false;
    const bool read = items('}', [&] {
      space();
      std::string key;
      if (!string(&key)) return false;
      space();
      if (!take(':')) return false;
      space();
      const std::size_t at = i_;
      if (key != "assets") return skip(0) || library_piece(at, nullptr);
      if (assets_seen || i_ >= t_.size() || t_[i_] != '{') return false;
      assets_seen = true;
      return items('}', [&] { return asset(source, out); });
    });
    space();
    return read && assets_seen && i_ == t_.size();
  }

 private:
  static constexpr int deepest = 128;

  // One member of the assets: its name and its object, whose members are all
  // read but its look, which is only checked and kept as text: the last
  // "synth" given, else the last "look", as info_of takes them.
  bool asset(const std::shared_ptr<const std::string>& source, std::vector<asset_info>& out) {
    space();
    const std::size_t name_at = i_;
    std::string name;
    if (!string(&name)) {
      nlohmann::json key;
      if (!library_piece(name_at, &key) || !key.is_string()) return false;
      name = key.get<std::string>();
    }
    space();
    if (!take(':')) return false;
    space();
    const std::size_t at = i_;
    nlohmann::json a;
    std::string_view looks[2];
    const bool quick = i_ < t_.size() && t_[i_] == '{' && object(a, 0, looks);
    if (!quick && !library_piece(at, &a)) return false;
    if (!a.is_object()) return false;
    try {
      out.push_back(info_of(std::move(name), a));
    } catch (const std::exception&) {
      return false;  // a member of the wrong type or an unknown kind: the whole parse says so
    }
    const std::string_view look = looks[1].empty() ? looks[0] : looks[1];
    if (quick && !look.empty()) out.back().lazy_look = lazy_json::of_text(source, look);
    return true;
  }

  // The value at `at`, which this reader was not sure of, marked out and
  // handed to the library: parsed into `out`, or only checked without it.
  bool library_piece(std::size_t at, nlohmann::json* out) {
    i_ = at;
    const std::size_t n = value_extent(t_.substr(i_));
    if (n == std::string_view::npos) return false;
    const std::string_view piece = t_.substr(i_, n);
    i_ += n;
    if (!out) return nlohmann::json::accept(piece);
    try {
      *out = nlohmann::json::parse(piece);
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }

  // One value of the grammar that value() reads, checked and passed over
  // without building it. It is sure of a number when the number is finite as
  // a double (the library reads a whole number too large for 64 bits as one).
  bool skip(int depth) {
    space();
    if (i_ >= t_.size() || depth > deepest) return false;
    switch (t_[i_]) {
      case '{':
        return items('}', [&] {
          space();
          if (!string(nullptr)) return false;
          space();
          return take(':') && skip(depth + 1);
        });
      case '[': return items(']', [&] { return skip(depth + 1); });
      case '"': return string(nullptr);
      case 't': return word("true");
      case 'f': return word("false");
      case 'n': return word("null");
      default: return skip_number();
    }
  }
  // The items of an object or an array up to `close`, each passed over by `item`.
  template <class F>
  bool items(char close, F&& item) {
    ++i_;
    space();
    if (take(close)) return true;
    for (;;) {
      if (!item()) return false;
      space();
      if (take(close)) return true;
      if (!take(',')) return false;
    }
  }
  bool skip_number() {
    const std::size_t start = i_;
    number_form f;
    if (!number_text(f)) return false;
    if (!f.exponent) return f.whole_digits <= 308;  // below 1e308, whatever its fraction
    double d = 0;
    const auto r = std::from_chars(t_.data() + start, t_.data() + i_, d);
    return r.ec == std::errc() && r.ptr == t_.data() + i_ && std::isfinite(d);
  }
  std::size_t digits() {
    const std::size_t from = i_;
    while (i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9') ++i_;
    return i_ - from;
  }

  // What each byte is to the reader: white space, or a byte that stands for
  // itself in a string (ASCII but the quote, the backslash and the controls).
  enum : unsigned char { blank = 1, plain = 2 };
  static constexpr std::array<unsigned char, 256> classes = [] {
    std::array<unsigned char, 256> c{};
    for (const char b : {' ', '\n', '\r', '\t'}) c[static_cast<unsigned char>(b)] = blank;
    for (int b = 0x20; b < 0x80; ++b)
      if (b != '"' && b != '\\') c[b] |= plain;
    return c;
  }();
  bool is(std::size_t at, unsigned char cls) const {
    return at < t_.size() && (classes[static_cast<unsigned char>(t_[at])] & cls);
  }

  void space() {
    while (is(i_, blank)) ++i_;
  }
  bool take(char c) {
    if (i_ < t_.size() && t_[i_] == c) return ++i_, true;
    return false;
  }
  bool word(std::string_view w) {
    if (t_.substr(i_, w.size()) != w) return false;
    i_ += w.size();
    return true;
  }

  bool value(nlohmann::json& out, int depth) {
    space();
    if (i_ >= t_.size() || depth > deepest) return false;
    switch (t_[i_]) {
      case '{': return object(out, depth);
      case '[': return array(out, depth);
      case '"': {
        std::string text;
        if (!string(&text)) return false;
        out = std::move(text);
        return true;
      }
      case 't': return word("true") && (out = true, true);
      case 'f': return word("false") && (out = false, true);
      case 'n': return word("null") && (out = nullptr, true);
      default: return number(out);
    }
  }

  // An object; given `looks`, its "look" and "synth" are only checked and
  // their texts kept in looks[0] and looks[1].
  bool object(nlohmann::json& out, int depth, std::string_view* looks = nullptr) {
    out = nlohmann::json::object();
    auto& members = out.get_ref<nlohmann::json::object_t&>();
    return items('}', [&] {
      space();
      std::string key;
      if (!string(&key)) return false;
      space();
      if (!take(':')) return false;
      if (looks && (key == "look" || key == "synth")) {
        space();
        const std::size_t from = i_;
        if (!skip(depth + 1)) return false;
        looks[key == "synth"] = t_.substr(from, i_ - from);
        return true;
      }
      nlohmann::json v;
      if (!value(v, depth + 1)) return false;
      members[std::move(key)] = std::move(v);  // a key given twice keeps its last value, as the library's does
      return true;
    });
  }

  bool array(nlohmann::json& out, int depth) {
    out = nlohmann::json::array();
    auto& items_of = out.get_ref<nlohmann::json::array_t&>();
    return items(']', [&] { return value(items_of.emplace_back(), depth + 1); });
  }

  // A string, into `out` unless that is null.
  bool string(std::string* out) {
    if (!take('"')) return false;
    for (;;) {
      const std::size_t run = i_;
      while (is(i_, plain)) ++i_;
      if (out) out->append(t_.data() + run, i_ - run);
      if (i_ >= t_.size()) return false;
      const char c = t_[i_++];
      if (c == '"') return true;
      if (c != '\\' || i_ >= t_.size()) return false;  // a control character or a byte beyond ASCII
      char e = 0;
      switch (t_[i_++]) {
        case '"': e = '"'; break;
        case '\\': e = '\\'; break;
        case '/': e = '/'; break;
        case 'b': e = '\b'; break;
        case 'f': e = '\f'; break;
        case 'n': e = '\n'; break;
        case 'r': e = '\r'; break;
        case 't': e = '\t'; break;
        default: return false;  // \u and anything else
      }
      if (out) *out += e;
    }
  }

  // The JSON number grammar, passed over.
  struct number_form {
    bool minus = false, fraction = false, exponent = false;
    std::size_t whole_digits = 0;
  };
  bool number_text(number_form& f) {
    f.minus = take('-');
    const std::size_t whole_from = i_;
    if (i_ >= t_.size()) return false;
    if (t_[i_] == '0') {
      ++i_;
    } else if (digits() == 0) {
      return false;
    }
    f.whole_digits = i_ - whole_from;
    if (take('.')) {
      f.fraction = true;
      if (digits() == 0) return false;
    }
    if (i_ < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E')) {
      ++i_;
      f.exponent = true;
      if (!take('+')) take('-');
      if (digits() == 0) return false;
    }
    return true;
  }

  // A whole number is kept as the library keeps it (unsigned without a sign,
  // signed with one), any other as a double.
  bool number(nlohmann::json& out) {
    const std::size_t start = i_;
    number_form f;
    if (!number_text(f)) return false;
    const bool whole = !f.fraction && !f.exponent, minus = f.minus;
    const char* const first = t_.data() + start;
    const char* const last = t_.data() + i_;
    if (whole && minus) {
      std::int64_t n = 0;
      const auto r = std::from_chars(first, last, n);
      if (r.ec != std::errc() || r.ptr != last) return false;
      out = n;
    } else if (whole) {
      std::uint64_t n = 0;
      const auto r = std::from_chars(first, last, n);
      if (r.ec != std::errc() || r.ptr != last) return false;
      out = n;
    } else {
      double d = 0;
      const auto r = std::from_chars(first, last, d);
      if (r.ec != std::errc() || r.ptr != last || !std::isfinite(d)) return false;
      out = d;
    }
    return true;
  }

  std::string_view t_;
  std::size_t i_ = 0;
};

// One piece of the manifest: read quickly where it can be, else by the library (which throws when it does not parse).
nlohmann::json parse_piece(std::string_view text) {
  nlohmann::json out;
  if (quick_reader(text).read(out)) return out;
  return nlohmann::json::parse(text);
}

}  // namespace

struct lazy_json::cell {
  std::once_flag once;
  std::atomic<bool> ready{false};
  std::shared_ptr<const std::string> source;  // holds `text` until the parse
  std::string_view text;
  nlohmann::json value;
};

lazy_json::lazy_json(nlohmann::json value) : cell_(std::make_shared<cell>()) {
  cell_->value = std::move(value);
  cell_->ready.store(true, std::memory_order_release);
}

lazy_json lazy_json::of_text(std::shared_ptr<const std::string> source, std::string_view text) {
  lazy_json l;
  l.cell_ = std::make_shared<cell>();
  l.cell_->source = std::move(source);
  l.cell_->text = text;
  return l;
}

const nlohmann::json& lazy_json::get() const {
  static const nlohmann::json none;
  if (!cell_) return none;
  cell& c = *cell_;
  if (c.ready.load(std::memory_order_acquire)) return c.value;
  // The text was checked at load, so this parse does not fail.
  std::call_once(c.once, [&c] {
    c.value = parse_piece(c.text);
    c.text = {};
    c.source.reset();
    c.ready.store(true, std::memory_order_release);
  });
  return c.value;
}

bool lazy_json::parsed() const { return !cell_ || cell_->ready.load(std::memory_order_acquire); }

void asset_manifest::load_file(const std::string& path) {
  // Read whole and parsed from memory (a parse through the stream is several
  // times slower). The looks the quick reader is sure of stay in this text,
  // each parsed on its first use; the text goes when the last of them has
  // been parsed (copies of each look would cost the load a third more).
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw std::runtime_error("cannot open the asset manifest " + path);
  const std::streamoff size = in.tellg();
  auto shared = std::make_shared<std::string>(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  const std::string& text = *shared;
  in.seekg(0);
  if (size > 0 && !in.read(shared->data(), size)) throw std::runtime_error("cannot read the asset manifest " + path);
  if (std::vector<asset_info> pieces; quick_reader(text).read_manifest(shared, pieces)) {
    // In the file's order, so that a name given twice keeps its last asset as the whole parse does.
    for (auto& info : pieces) add(std::move(info));
    return;
  }
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const std::exception& e) {
    throw std::runtime_error("the asset manifest " + path + " does not parse: " + e.what());
  }
  load_json(std::move(doc));
}

void asset_manifest::load_json(const nlohmann::json& doc) { load_json(nlohmann::json(doc)); }

void asset_manifest::load_json(nlohmann::json&& doc) {
  auto& list = doc.contains("assets") ? doc["assets"] : doc;
  if (!list.is_object()) throw std::runtime_error("the asset manifest holds no object of assets");
  for (auto it = list.begin(); it != list.end(); ++it) add(info_of(it.key(), it.value()));
}

void asset_manifest::add(asset_info info) {
  auto name = info.name;
  assets_[name] = std::move(info);
}

const asset_info& asset_manifest::get(const std::string& name) const {
  if (watch_) watch_(name);
  auto it = assets_.find(name);
  if (it == assets_.end()) throw unknown_asset(name);
  return it->second;
}

std::shared_ptr<clip> asset_manifest::make_clip(const std::string& asset, const std::string& node_name) const {
  const auto& a = get(asset);
  if (a.kind == asset_kind::sound || a.kind == asset_kind::music)
    throw std::runtime_error("asset " + asset + " is a sound, not a picture");
  auto c = clip::create_from(a.name, a.width, a.height, a.frames, node_name.empty() ? a.name : node_name);
  c->set_origin(a.origin_x, a.origin_y);
  return c;
}

}  // namespace platform
