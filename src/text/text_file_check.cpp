/*
 * Reads an XLIFF file and reports its faults as sentences, gathering them all instead of stopping
 * at the first; only a failed read returns early, with the reader's error alone. The file's own
 * fields are compared first, then the units in file order while their keys are counted, and last
 * those counts are held against the keys built in from texts.def.
 */
#include "text/text_file_check.hpp"

#include <map>
#include <string>

#include "platform/strings.hpp"
#include "text/game_texts.hpp"

namespace {

std::vector<std::string> all_keys() {
  std::vector<std::string> keys;
// Each TEXT entry of texts.def becomes one push_back, so a text added there is checked without a
// change here.
#define TEXT(name) keys.push_back(text_key_of(#name));
#include "text/texts.def"
#undef TEXT
  return keys;
}

// A unit's id: its running number in the file, with at least three digits ("001").
std::string running_id(std::size_t n) {
  std::string id = std::to_string(n);
  // 7 becomes "007" and 42 "042", while 1000 stays as it is.
  return id.size() < 3 ? std::string(3 - id.size(), '0') + id : id;
}

}  // namespace

std::vector<std::string> check_text_file(const std::string& path, const std::string& lang) {
  std::vector<std::string> problems;
  const auto doc = platform::read_xliff_file(path);
  if (!doc.ok) return {doc.error};
  auto expect = [&](const std::string& what, const std::string& got, const std::string& want) {
    if (got != want) problems.push_back(what + " is \"" + got + "\", not \"" + want + "\"");
  };
  expect("the xliff version", doc.version, "1.0");
  expect("the xliff language", doc.lang, lang);
  expect("the file's datatype", doc.datatype, "plaintext");
  expect("the file's source language", doc.source_language, "EN");
  if (doc.original.empty()) problems.push_back("the file element has no original");
  if (!doc.header_empty) problems.push_back("the header is not empty");
  std::map<std::string, int> seen;
  std::size_t n = 0;
  for (const auto& u : doc.units) {
    ++seen[u.resname];
    // The number counts units, not keys, so a unit left out shifts the wanted id of each one after
    // it.
    const std::string want = running_id(++n);
    if (u.id != want) problems.push_back("the unit " + u.resname + " has the id \"" + u.id + "\", not \"" + want + "\"");
    if (u.source.empty()) problems.push_back("the text of " + u.resname + " is empty");
  }
  for (const auto& key : all_keys()) {
    auto it = seen.find(key);
    if (it == seen.end()) problems.push_back("the key " + key + " is missing");
    else if (it->second > 1) problems.push_back("the key " + key + " stands " + std::to_string(it->second) + " times");
  }
  return problems;
}

std::vector<std::pair<std::string, std::string>> read_text_units(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> out;
  for (auto& u : platform::read_xliff_file(path).units) out.emplace_back(u.resname, u.source);
  return out;
}
