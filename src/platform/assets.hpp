#pragma once
// The asset manifest: every named picture, clip and sound the game asks for,
// with its size, frames and a description of its look (or of its sound).
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/display.hpp"

namespace platform {

enum class asset_kind { picture, clip, blank, sound, music };

// A JSON value that may be held as its text, already checked to be well-formed,
// until it is first asked for: then it is parsed once, by whichever thread
// asks first, and the text is let go. Copies share the one value.
class lazy_json {
 public:
  lazy_json() = default;
  lazy_json(nlohmann::json value);  // NOLINT(google-explicit-constructor): ready-made, as a look was before
  lazy_json(nlohmann::json::initializer_list_t init) : lazy_json(nlohmann::json(init)) {}
  // From the text of a well-formed JSON value that lies within `source`: the
  // value holds on to `source` until its parse.
  static lazy_json of_text(std::shared_ptr<const std::string> source, std::string_view text);

  const nlohmann::json& get() const;
  bool parsed() const;  // whether the value is built (a ready-made one always is)

 private:
  struct cell;
  std::shared_ptr<cell> cell_;
};

struct asset_info {
  std::string name;
  asset_kind kind = asset_kind::picture;
  double width = 0, height = 0;
  int frames = 1;
  lazy_json lazy_look;  // how the renderer draws it, or how the synthesiser makes it; see look()
  // The picture's registration point: the node's position stands at this point of the picture.
  double origin_x = 0, origin_y = 0;

  // The look, parsed from the manifest's text the first time any copy of this asset asks.
  const nlohmann::json& look() const { return lazy_look.get(); }
};

// A name the manifest lacks: a fault of the game's data, which no guard catches.
class unknown_asset : public fatal_fault {
 public:
  explicit unknown_asset(const std::string& name) : fatal_fault("unknown asset: " + name), name_(name) {}
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

class asset_manifest {
 public:
  // Reads the manifest file; throws std::runtime_error naming the file when it does not read.
  void load_file(const std::string& path);
  void load_json(const nlohmann::json& doc);
  void load_json(nlohmann::json&& doc);  // the looks are moved out of `doc`
  void add(asset_info info);

  bool has(const std::string& name) const { return assets_.count(name) != 0; }
  // Throws unknown_asset for a name that the manifest lacks.
  const asset_info& get(const std::string& name) const;
  // Called with every name asked for through get() (and so every clip and
  // sound made) while set: the tests see which names the game asks for.
  void watch_names(std::function<void(const std::string&)> fn) { watch_ = std::move(fn); }
  const std::map<std::string, asset_info>& all() const { return assets_; }

  // A clip made from an asset; the node takes the asset's name unless another is given.
  std::shared_ptr<clip> make_clip(const std::string& asset, const std::string& node_name = "") const;

 private:
  std::map<std::string, asset_info> assets_;
  std::function<void(const std::string&)> watch_;
};

asset_kind parse_asset_kind(const std::string& s);
const char* asset_kind_name(asset_kind k);

}  // namespace platform
