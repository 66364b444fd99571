/*
 * Turns XLIFF text into plain structs and keeps one language's texts for lookup by key. Both
 * readers parse with pugixml and pass the tree to read_doc, which copies what it needs, so the
 * result outlives the tree. A load resolves its path at once, but reads the document and swaps the
 * texts inside a function given to the poster. There it takes what read_ahead fetched if that was
 * for the same path.
 */
#include "platform/strings.hpp"

#include <filesystem>
#include <system_error>

#include <pugixml.hpp>

namespace platform {

namespace {

// Each early return leaves ok false with the reason in error, while fields read before it stay
// filled. Absent attributes read as empty text.
xliff_document read_doc(pugi::xml_document& doc, const pugi::xml_parse_result& res, const std::string& what) {
  xliff_document out;
  if (!res) {
    out.error = what + ": " + res.description() + " at offset " + std::to_string(res.offset);
    return out;
  }
  auto root = doc.child("xliff");
  if (!root) {
    out.error = what + ": no xliff element";
    return out;
  }
  out.version = root.attribute("version").value();
  out.lang = root.attribute("xml:lang").value();
  auto file = root.child("file");
  if (!file) {
    out.error = what + ": no file element";
    return out;
  }
  out.datatype = file.attribute("datatype").value();
  out.original = file.attribute("original").value();
  out.source_language = file.attribute("source-language").value();
  auto header = file.child("header");
  // These parse options keep neither comments nor blank text, so a header holding only those
  // counts as empty too.
  out.header_empty = !header || (!header.first_child());
  auto body = file.child("body");
  if (!body) {
    out.error = what + ": no body element";
    return out;
  }
  for (auto unit : body.children("trans-unit")) {
    xliff_unit u;
    u.id = unit.attribute("id").value();
    u.resname = unit.attribute("resname").value();
    auto src = unit.child("source");
    u.source = src.child_value();
    // A source may hold several text nodes (e.g. around a comment): join them.
    std::string all;
    for (auto n : src.children())
      if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) all += n.value();
    u.source = all;
    out.units.push_back(std::move(u));
  }
  out.ok = true;
  return out;
}

// Parsing options: entities and line endings as XML defines them; no
// document type declaration is processed, so no external entity is ever read.
constexpr unsigned parse_options = pugi::parse_default & ~pugi::parse_doctype;

}  // namespace

xliff_document read_xliff_file(const std::string& path) {
  // Only a plain file is read: a folder, a device or a pipe in its place does not read.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    xliff_document out;
    out.error = path + (std::filesystem::exists(path, ec) ? " is not a file" : " cannot be opened");
    return out;
  }
  pugi::xml_document doc;
  auto res = doc.load_file(path.c_str(), parse_options, pugi::encoding_utf8);
  return read_doc(doc, res, path);
}

xliff_document read_xliff_text(const std::string& text) {
  pugi::xml_document doc;
  auto res = doc.load_buffer(text.data(), text.size(), parse_options, pugi::encoding_utf8);
  return read_doc(doc, res, "text");
}

string_tables::string_tables(poster post, std::string base_dir)
    : post_(std::move(post)), base_dir_(std::move(base_dir)) {}

void string_tables::register_language(const std::string& code, const std::string& path) {
  // A code registered again takes the new path and keeps its place in the order.
  for (auto& [c, p] : registered_)
    if (c == code) {
      p = path;
      return;
    }
  registered_.emplace_back(code, path);
}

// A refused path gives the same empty result as an unknown code, so load reports both alike. Two
// dots count anywhere in the path: "de..old.xml" is refused as well.
std::string string_tables::path_of(const std::string& code) const {
  for (const auto& [c, p] : registered_) {
    if (c != code) continue;
    // Only plain relative paths inside the texts folder are read.
    if (p.empty() || p.front() == '/' || p.find("..") != std::string::npos || p.find('\\') != std::string::npos)
      return {};
    return base_dir_ + "/" + p;
  }
  return {};
}

void string_tables::read_ahead(const std::string& code) {
  const std::string path = path_of(code);
  if (path.empty() || (ahead_.valid() && ahead_path_ == path)) return;
  try {
    // Replacing a future made by std::async waits for its worker, so a read of another path still
    // running holds this call until it ends.
    ahead_ = std::async(std::launch::async, [path] { return read_xliff_file(path); });
    ahead_path_ = path;
  } catch (const std::system_error&) {
    ahead_path_.clear();  // no thread to spare: the load reads it
  }
}

void string_tables::load(const std::string& code) {
  load_log_.push_back(code);
  const std::string path = path_of(code);
  post_([this, code, path] {
    bool ok = false;
    if (path.empty()) {
      last_error_ = "no text file is registered for the language \"" + code + "\"";
    } else {
      const bool was_read = ahead_.valid() && ahead_path_ == path;
      // get() waits if the worker is still reading, and leaves the future invalid, so a later load
      // of this path reads the file again.
      auto doc = was_read ? ahead_.get() : read_xliff_file(path);
      if (doc.ok) {
        // Only a document that read replaces the texts; after a failure the former language stays
        // loaded. Of units sharing a resname, the last one wins.
        texts_.clear();
        for (auto& u : doc.units) texts_[u.resname] = std::move(u.source);
        loaded_lang_ = code;
        last_error_.clear();
        ok = true;
      } else {
        last_error_ = doc.error;
      }
    }
    if (completion_) completion_(ok);
  });
}

// The reference to a found text holds until the next load that succeeds, which clears the table.
const std::string& string_tables::get(const std::string& key) const {
  static const std::string empty;
  auto it = texts_.find(key);
  return it == texts_.end() ? empty : it->second;
}

}  // namespace platform
