// Writes kanasoe-cli's manual page from its template, with the OPTIONS and
// ENVIRONMENT sections made from the option table that --help is made from.
//
//   kanasoe-cli-manual kanasoe-cli.1.template kanasoe-cli.1
#include <fstream>
#include <iostream>
#include <string>

#include "cli/option_table.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: kanasoe-cli-manual TEMPLATE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "kanasoe-cli-manual: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::string page;
  int tables = 0;
  for (std::string line; std::getline(in, line);) {
    if (line == ".\\\" (the option table)") {
      page += kanasoe::cli::OptionsManual();
      ++tables;
    } else if (line == ".\\\" (the environment table)") {
      page += kanasoe::cli::EnvironmentManual();
      ++tables;
    } else {
      page += line + "\n";
    }
  }
  if (tables != 2) {
    std::cerr << "kanasoe-cli-manual: " << argv[1] << " lacks the lines that stand for the tables\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << page;
  out.close();
  if (!out) {
    std::cerr << "kanasoe-cli-manual: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
