// The yardstick for kanasoe-cli: what `mecab -Oyomi` does (read every line
// and print its reading), through the same library and dictionary.
#include <mecab.h>

#include <iostream>
#include <memory>
#include <string>

int main(int argc, char** argv) {
  std::string dicdir = argc > 1 ? argv[1] : KANASOE_MECAB_DICDIR;
  std::string program = "mecab", rc = "-r", rcFile = "/dev/null", d = "-d", yomi = "-Oyomi";
  char* args[] = {program.data(), rc.data(), rcFile.data(), d.data(), dicdir.data(), yomi.data()};
  std::unique_ptr<MeCab::Tagger> tagger(MeCab::createTagger(6, args));
  if (!tagger) {
    std::cerr << "mecab-yomi: " << MeCab::getLastError() << "\n";
    return 1;
  }
  std::ios::sync_with_stdio(false);
  std::string line;
  while (std::getline(std::cin, line)) std::cout << tagger->parse(line.c_str(), line.size());
  return 0;
}
