// The floor under kanasoe-cli's speed: MeCab's own analysis of a text's lines
// and nothing else (no output, one feature byte read per word), on one
// thread or on two sharing one model, each with its own tagger and lattice.
//   build/bench/mecab-parse-floor DICDIR THREADS < TEXT
// prints the wall and CPU seconds of the analysis (the model loaded first).
#include <mecab.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: mecab-parse-floor DICDIR THREADS < TEXT\n";
    return 2;
  }
  std::string program = "mecab", rc = "-r", rcFile = "/dev/null", d = "-d", dicdir = argv[1];
  char* args[] = {program.data(), rc.data(), rcFile.data(), d.data(), dicdir.data()};
  std::unique_ptr<MeCab::Model> model(MeCab::createModel(5, args));
  if (!model) {
    std::cerr << "mecab-parse-floor: " << MeCab::getLastError() << "\n";
    return 1;
  }
  const int threads = std::max(1, std::atoi(argv[2]));
  std::vector<std::string> lines;
  for (std::string line; std::getline(std::cin, line);) lines.push_back(std::move(line));

  const auto start = std::chrono::steady_clock::now();
  const std::clock_t cpuStart = std::clock();
  std::vector<std::thread> workers;
  std::vector<size_t> checks(threads);
  for (int t = 0; t < threads; ++t)
    workers.emplace_back([&, t] {
      std::unique_ptr<MeCab::Tagger> tagger(model->createTagger());
      std::unique_ptr<MeCab::Lattice> lattice(model->createLattice());
      for (size_t i = t; i < lines.size(); i += threads) {  // lines dealt out in turn
        lattice->set_sentence(lines[i].c_str(), lines[i].size());
        tagger->parse(lattice.get());
        for (const MeCab::Node* node = lattice->bos_node(); node; node = node->next)
          checks[t] += static_cast<unsigned char>(node->feature[0]);
      }
    });
  for (auto& worker : workers) worker.join();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  size_t check = 0;
  for (size_t c : checks) check += c;
  std::cout << "threads " << threads << ": wall " << wall << " s, cpu " << cpu << " s (check "
            << check % 1000 << ")\n";
  return 0;
}
