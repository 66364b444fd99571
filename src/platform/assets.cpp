#include "platform/assets.hpp"

#include <fstream>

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

void asset_manifest::load_file(const std::string& path) {
  // Read whole and parsed from memory (a parse through the stream is several
  // times slower); the looks are then moved, not copied, into the manifest.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw std::runtime_error("cannot open the asset manifest " + path);
  const std::streamoff size = in.tellg();
  std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  in.seekg(0);
  if (size > 0 && !in.read(text.data(), size)) throw std::runtime_error("cannot read the asset manifest " + path);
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
  for (auto it = list.begin(); it != list.end(); ++it) {
    const std::string& name = it.key();
    nlohmann::json& a = it.value();
    asset_info info;
    info.name = name;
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
    add(std::move(info));
  }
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
