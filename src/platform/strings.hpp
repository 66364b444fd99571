#pragma once
// The string-table loader: one XLIFF 1.0 file per language, read by key.
#include <functional>
#include <future>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

struct xliff_unit {
  std::string id, resname, source;
  int line = 0;
};

struct xliff_document {
  bool ok = false;
  std::string error;  // why it did not read, when !ok
  std::string version, lang;
  std::string datatype, original, source_language;
  bool header_empty = true;
  std::vector<xliff_unit> units;
};

// Reads an XLIFF 1.0 file: predefined and numeric entities, sources over
// several lines; no document type and no external entities are read.
xliff_document read_xliff_file(const std::string& path);
xliff_document read_xliff_text(const std::string& text);

class string_tables {
 public:
  using poster = std::function<void(std::function<void()>)>;
  string_tables(poster post, std::string base_dir);

  void set_default_language(std::string code) { default_lang_ = std::move(code); }
  const std::string& default_language() const { return default_lang_; }
  // Registers a language's file, a path relative to the texts folder.
  void register_language(const std::string& code, const std::string& path);
  const std::vector<std::pair<std::string, std::string>>& registered() const { return registered_; }
  void set_auto_substitution(bool on) { auto_substitution_ = on; }
  bool auto_substitution() const { return auto_substitution_; }
  void set_completion(std::function<void(bool)> fn) { completion_ = std::move(fn); }
  bool has_completion() const { return static_cast<bool>(completion_); }

  // Starts loading a registered language; completes in a later turn of the
  // game thread with the success flag. An unregistered code fails the same way.
  void load(const std::string& code);
  // Starts reading a registered language's file on a worker (nothing for a
  // code not registered), so that a load of it to come takes what was read.
  void read_ahead(const std::string& code);
  // The loads started, in order (for tests and the log).
  const std::vector<std::string>& load_log() const { return load_log_; }
  const std::string& loaded_language() const { return loaded_lang_; }
  const std::string& last_error() const { return last_error_; }
  // The text of a key, the empty text for a key the file lacks.
  const std::string& get(const std::string& key) const;
  bool has(const std::string& key) const { return texts_.count(key) != 0; }
  std::size_t size() const { return texts_.size(); }
  // Where a registered path lies on disk (empty for a code not registered).
  std::string path_of(const std::string& code) const;

 private:
  poster post_;
  std::string base_dir_;
  std::string default_lang_;
  std::vector<std::pair<std::string, std::string>> registered_;
  bool auto_substitution_ = true;
  std::function<void(bool)> completion_;
  std::vector<std::string> load_log_;
  std::string loaded_lang_, last_error_;
  std::unordered_map<std::string, std::string> texts_;
  std::string ahead_path_;  // the file read ahead, and what it gave
  std::future<xliff_document> ahead_;
};

}  // namespace platform
