#pragma once
// The check of a shipped text file: the structure the loader relies on, every
// localised text's key exactly once, and no empty text.
#include <string>
#include <vector>

// The problems found in the text file at `path` for language `lang`; empty when it is sound.
std::vector<std::string> check_text_file(const std::string& path, const std::string& lang);

// Every text of a file by key, in file order (for comparisons between languages).
std::vector<std::pair<std::string, std::string>> read_text_units(const std::string& path);
