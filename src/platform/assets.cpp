#include "platform/assets.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <future>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

asset_kind parse_asset_kind(const std::string& s) {
  if (s == "picture") return asset_kind::picture;
  if (s == "clip") return asset_kind::clip;
  if (s == "placeholder") return asset_kind::placeholder;
  if (s == "sound") return asset_kind::sound;
  if (s == "music") return asset_kind::music;
  throw std::runtime_error("unknown asset kind: " + s);
}

const char* asset_kind_name(asset_kind k) {
  switch (k) {
    case asset_kind::picture: return "picture";
    case asset_kind::clip: return "clip";
    case asset_kind::placeholder: return "placeholder";
    case asset_kind::sound: return "sound";
    case asset_kind::music: return "music";
  }
  return "?";
}

namespace {

// The manifest's text split at its top level without parsing it: the spans of
// the members of its "assets" object and of every other top-level value. Any
// text this scan does not expect gives false, and the whole text is then
// parsed as one document, which says what is wrong with it.
struct manifest_spans {
  std::vector<std::pair<std::string_view, std::string_view>> assets;  // key (quoted) and value
  std::vector<std::string_view> others;
};

class span_scanner {
 public:
  explicit span_scanner(std::string_view t) : t_(t) {}

  bool scan(manifest_spans& out) {
    bool assets_seen = false;
    return object([&](std::string_view key, std::size_t value_at) {
      if (key == "\"assets\"") {
        if (assets_seen) return false;
        assets_seen = true;
        return object([&](std::string_view name, std::size_t at) {
          if (!value()) return false;
          out.assets.emplace_back(name, t_.substr(at, i_ - at));
          return true;
        });
      }
      if (!value()) return false;
      out.others.push_back(t_.substr(value_at, i_ - value_at));
      return true;
    }) && (space(), i_ == t_.size()) && assets_seen;
  }

 private:
  void space() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\r' || t_[i_] == '\t')) ++i_;
  }
  bool string() {
    if (i_ >= t_.size() || t_[i_] != '"') return false;
    for (++i_; i_ < t_.size(); ++i_) {
      if (t_[i_] == '\\') ++i_;
      else if (t_[i_] == '"') return ++i_, true;
    }
    return false;
  }
  // An object whose members go to `member(quoted key, where its value starts)`,
  // which reads the value.
  template <class F>
  bool object(F&& member) {
    space();
    if (i_ >= t_.size() || t_[i_] != '{') return false;
    ++i_;
    space();
    if (i_ < t_.size() && t_[i_] == '}') return ++i_, true;
    for (;;) {
      space();
      const std::size_t k = i_;
      if (!string()) return false;
      const std::string_view key = t_.substr(k, i_ - k);
      space();
      if (i_ >= t_.size() || t_[i_] != ':') return false;
      ++i_;
      space();
      if (!member(key, i_)) return false;
      space();
      if (i_ >= t_.size()) return false;
      if (t_[i_] == '}') return ++i_, true;
      if (t_[i_++] != ',') return false;
    }
  }
  // Skips one value: brackets matched, strings whole; what lies inside is
  // left to the parse of the span.
  bool value() {
    space();
    if (i_ >= t_.size()) return false;
    const char first = t_[i_];
    if (first == '"') return string();
    if (first == '{' || first == '[') {
      int depth = 0;
      while (i_ < t_.size()) {
        const char c = t_[i_];
        if (c == '"') {
          if (!string()) return false;
          continue;
        }
        if (c == '{' || c == '[') ++depth;
        else if ((c == '}' || c == ']') && --depth == 0) return ++i_, true;
        ++i_;
      }
      return false;
    }
    // A number or a literal: up to the next delimiter.
    const std::size_t start = i_;
    while (i_ < t_.size() && std::string_view(",}] \n\r\t").find(t_[i_]) == std::string_view::npos) ++i_;
    return i_ > start;
  }

  std::string_view t_;
  std::size_t i_ = 0;
};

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

 private:
  static constexpr int deepest = 128;

  void space() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\r' || t_[i_] == '\t')) ++i_;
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
        if (!string(text)) return false;
        out = std::move(text);
        return true;
      }
      case 't': return word("true") && (out = true, true);
      case 'f': return word("false") && (out = false, true);
      case 'n': return word("null") && (out = nullptr, true);
      default: return number(out);
    }
  }

  bool object(nlohmann::json& out, int depth) {
    ++i_;
    out = nlohmann::json::object();
    auto& members = out.get_ref<nlohmann::json::object_t&>();
    space();
    if (take('}')) return true;
    for (;;) {
      space();
      std::string key;
      if (!string(key)) return false;
      space();
      if (!take(':')) return false;
      nlohmann::json v;
      if (!value(v, depth + 1)) return false;
      members[std::move(key)] = std::move(v);  // a key given twice keeps its last value, as the library's does
      space();
      if (take('}')) return true;
      if (!take(',')) return false;
    }
  }

  bool array(nlohmann::json& out, int depth) {
    ++i_;
    out = nlohmann::json::array();
    auto& items = out.get_ref<nlohmann::json::array_t&>();
    space();
    if (take(']')) return true;
    for (;;) {
      items.emplace_back();
      if (!value(items.back(), depth + 1)) return false;
      space();
      if (take(']')) return true;
      if (!take(',')) return false;
    }
  }

  bool string(std::string& out) {
    if (!take('"')) return false;
    for (;;) {
      const std::size_t run = i_;
      while (i_ < t_.size()) {
        const unsigned char c = static_cast<unsigned char>(t_[i_]);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++i_;
      }
      out.append(t_.data() + run, i_ - run);
      if (i_ >= t_.size()) return false;
      const char c = t_[i_++];
      if (c == '"') return true;
      if (c != '\\' || i_ >= t_.size()) return false;  // a control character or a byte beyond ASCII
      switch (t_[i_++]) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        default: return false;  // \u and anything else
      }
    }
  }

  // The JSON number grammar; a whole number is kept as the library keeps it
  // (unsigned without a sign, signed with one), any other as a double.
  bool number(nlohmann::json& out) {
    const std::size_t start = i_;
    auto digits = [&] {
      const std::size_t from = i_;
      while (i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9') ++i_;
      return i_ - from;
    };
    const bool minus = take('-');
    if (i_ >= t_.size()) return false;
    if (t_[i_] == '0') {
      ++i_;
    } else if (digits() == 0) {
      return false;
    }
    bool whole = true;
    if (take('.')) {
      whole = false;
      if (digits() == 0) return false;
    }
    if (i_ < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E')) {
      ++i_;
      whole = false;
      if (!take('+')) take('-');
      if (digits() == 0) return false;
    }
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
  if (a.contains("look")) info.look = std::move(a["look"]);
  if (a.contains("synth")) info.look = std::move(a["synth"]);
  return info;
}

// The assets of a manifest whose text scans, parsed in a few groups side by
// side (two pictures of the world map hold most of the text); false when any
// piece does not parse or does not make an asset, with nothing taken.
bool parse_in_pieces(std::string_view text, std::vector<asset_info>& out) {
  manifest_spans spans;
  if (!span_scanner(text).scan(spans)) return false;
  constexpr std::size_t groups = 3;
  std::vector<std::size_t> order(spans.assets.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return spans.assets[a].second.size() > spans.assets[b].second.size(); });
  std::vector<std::vector<std::size_t>> group(groups);
  std::vector<std::size_t> bytes(groups, 0);
  for (std::size_t i : order) {
    const std::size_t g = static_cast<std::size_t>(std::min_element(bytes.begin(), bytes.end()) - bytes.begin());
    group[g].push_back(i);
    bytes[g] += spans.assets[i].second.size();
  }
  std::vector<asset_info> made(spans.assets.size());
  auto parse_group = [&](std::size_t g) {
    try {
      if (g == 0)
        for (std::string_view other : spans.others)
          if (!nlohmann::json::accept(other)) return false;
      for (std::size_t i : group[g]) {
        const auto& [key, value] = spans.assets[i];
        nlohmann::json a = parse_piece(value);
        if (!a.is_object()) return false;
        made[i] = info_of(nlohmann::json::parse(key).get<std::string>(), a);
      }
      return true;
    } catch (const std::exception&) {
      return false;
    }
  };
  std::vector<std::future<bool>> others;
  bool ok = true;
  for (std::size_t g = 1; g < groups; ++g) {
    try {
      others.push_back(std::async(std::launch::async, parse_group, g));
    } catch (const std::system_error&) {
      ok = parse_group(g) && ok;  // no thread to spare: parsed here
    }
  }
  ok = parse_group(0) && ok;
  for (auto& f : others) ok = f.get() && ok;
  if (!ok) return false;
  out = std::move(made);
  return true;
}

}  // namespace

void asset_manifest::load_file(const std::string& path) {
  // Read whole and parsed from memory (a parse through the stream is several
  // times slower); the looks are then moved, not copied, into the manifest.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw std::runtime_error("cannot open the asset manifest " + path);
  const std::streamoff size = in.tellg();
  std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  in.seekg(0);
  if (size > 0 && !in.read(text.data(), size)) throw std::runtime_error("cannot read the asset manifest " + path);
  if (std::vector<asset_info> pieces; parse_in_pieces(text, pieces)) {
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
