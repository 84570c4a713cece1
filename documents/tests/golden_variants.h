// The settings variants of the golden files (documents/tests/golden/variants),
// one table for kanasoe-cli's golden test, the window's and
// scripts/regenerate-golden.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kanasoe::test {

struct GoldenVariant {
  std::string Name, Input, Format;
  std::vector<std::string> MenuItems;  // chosen in a window with the default settings
  std::vector<std::string> Options;    // kanasoe-cli's
  // The output's name as the tests write it: an HTML page takes its title from it.
  std::string OutputName() const { return Format == "novel" ? "out.txt" : "out." + Format; }
  std::filesystem::path Expected(const std::filesystem::path& golden) const {
    return golden / (std::filesystem::path(Input).stem().string() + "." + Name + ".expected." + Format);
  }
};

inline std::vector<GoldenVariant> GoldenVariants(const std::filesystem::path& golden) {
  std::vector<GoldenVariant> variants;
  std::ifstream in(golden / "variants");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    GoldenVariant v;
    std::string items;
    words >> v.Name >> v.Input >> v.Format >> items;
    for (std::istringstream list(items); std::getline(list, items, ',');)
      if (items != "-") v.MenuItems.push_back(items);
    for (std::string option; words >> option;) v.Options.push_back(option);
    variants.push_back(std::move(v));
  }
  return variants;
}

}  // namespace kanasoe::test
