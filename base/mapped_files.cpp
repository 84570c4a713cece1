#include "base/mapped_files.h"

#include <sys/mman.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#ifndef MADV_POPULATE_READ
#define MADV_POPULATE_READ 22  // Linux 5.14; older headers lack the name
#endif

namespace kanasoe {

std::vector<MappedFolder::Range> MappedFolder::RangesOfFolder(const std::string& maps,
                                                              const std::string& dir) {
  // Each line: "begin-end perms offset device inode   path"; the path may hold spaces.
  std::vector<Range> ranges;
  std::istringstream lines(maps);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string span, perms, offset, device, path;
    unsigned long inode = 0;
    if (!(fields >> span >> perms >> offset >> device >> inode) || inode == 0) continue;
    std::getline(fields >> std::ws, path);
    const std::size_t slash = path.rfind('/');
    if (perms.empty() || perms[0] != 'r' || slash != dir.size() || path.compare(0, slash, dir) != 0)
      continue;
    char* end = nullptr;
    const std::size_t begin = std::strtoul(span.c_str(), &end, 16);
    if (*end != '-') continue;
    const std::size_t stop = std::strtoul(end + 1, &end, 16);
    if (*end == '\0' && stop > begin) ranges.push_back({begin, stop});
  }
  return ranges;
}

std::vector<MappedFolder::Range> MappedFolder::Ranges() const {
  // The mappings name each file by its real path.
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::canonical(dir_, error);
  if (error) return {};
  std::ifstream in("/proc/self/maps");
  std::ostringstream maps;
  maps << in.rdbuf();
  return RangesOfFolder(maps.str(), folder.string());
}

void MappedFolder::BringIn() {
  std::call_once(once_, [this] {
    // A refusal (an old kernel, a mapping gone) only loses the head start.
    for (const Range& range : Ranges())
      madvise(reinterpret_cast<void*>(range.Begin), range.End - range.Begin, MADV_POPULATE_READ);
  });
}

void MappedFolder::AskForHugePages() const {
  // Only a hint: a kernel without huge pages for files ignores it.
  for (const Range& range : Ranges())
    madvise(reinterpret_cast<void*>(range.Begin), range.End - range.Begin, MADV_HUGEPAGE);
}

}  // namespace kanasoe
