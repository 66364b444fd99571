#include "e2e/known_failures.hpp"

#include <fstream>
#include <regex>

namespace e2e {

namespace {

// The field's last name with every index written "[]".
std::string field_of(const std::string& path) {
  const std::string last = path.substr(path.rfind('/') + 1);
  static const std::regex index(R"(\[[0-9]+\])");
  return std::regex_replace(last, index, "[]");
}

bool named(const std::vector<known_case>& cases, const std::string& path, const std::string& text) {
  const std::string f = field_of(path);
  for (const auto& c : cases)
    if ((c.field.ends_with('*') ? f.starts_with(c.field.substr(0, c.field.size() - 1)) : f == c.field) &&
        text.find(c.text) != std::string::npos)
      return true;
  return false;
}

// The file's lines: the check ("fit" or "contrast"), the field, a part of its
// text (may be empty), where it is being mended; apart by tabs. Lines that
// begin with '#' and empty lines are comments.
std::vector<known_case> read_cases(const std::string& check) {
  std::vector<known_case> out;
  std::ifstream in(std::string(QUELLMAR_TEST_FIXTURES) + "/../e2e/known_failures.txt");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::size_t at = 0;
    for (std::size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1) f.push_back(line.substr(at, tab - at));
    f.push_back(line.substr(at));
    if (f.size() >= 3 && f[0] == check) out.push_back({f[1], f[2], f.size() > 3 ? f[3] : ""});
  }
  return out;
}

}  // namespace

const std::vector<known_case>& known_overflows_being_mended() {
  static const std::vector<known_case> cases = read_cases("fit");
  return cases;
}

const std::vector<known_case>& known_faint_texts_being_mended() {
  static const std::vector<known_case> cases = read_cases("contrast");
  return cases;
}

std::vector<text_fit::overflow> unknown(const std::vector<text_fit::overflow>& found) {
  std::vector<text_fit::overflow> out;
  for (const auto& o : found)
    if (!named(known_overflows_being_mended(), o.path, o.text)) out.push_back(o);
  return out;
}

std::vector<contrast::faint_text> unknown(const std::vector<contrast::faint_text>& found) {
  std::vector<contrast::faint_text> out;
  for (const auto& f : found)
    if (!named(known_faint_texts_being_mended(), f.path, f.text)) out.push_back(f);
  return out;
}

}  // namespace e2e
