// Pages of a library's mapped files brought in ahead of use. A MeCab model
// maps its dictionary (sys.dic, matrix.bin) and reads it where each word
// leads; with UniDic's 700 MB each first touch of a page is a page fault,
// and on a long text those faults cost more than asking the kernel to fill
// the mappings in one go (about 40 ms for all of UniDic).
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace kanasoe {

class MappedFolder {
 public:
  // The files of folder `dir`, as this process maps them when BringIn runs.
  explicit MappedFolder(std::string dir) : dir_(std::move(dir)) {}

  // Fills this process's mappings of the folder's files, once: later calls
  // (from any thread) return at once. Nothing happens where the kernel
  // cannot (before Linux 5.14); the pages then come in as they are touched.
  void BringIn();

  // Asks the kernel to read the folder's files into huge pages (2 MB) where
  // this process touches them from now on. Files cached so stay cached so,
  // and every later mapping of them uses those pages: a dictionary read at
  // random then misses the TLB far less (UniDic's analyses take about 30%
  // less time). Pages cached already in small pages stay as they are.
  void AskForHugePages() const;

  // The address ranges of the readable mappings of files in folder `dir`
  // (a real path), read from `maps`, the text of /proc/self/maps.
  struct Range {
    std::size_t Begin, End;
  };
  static std::vector<Range> RangesOfFolder(const std::string& maps, const std::string& dir);

 private:
  // This process's mappings of the folder's files now.
  std::vector<Range> Ranges() const;

  const std::string dir_;
  std::once_flag once_;
};

}  // namespace kanasoe
