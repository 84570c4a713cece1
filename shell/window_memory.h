// What Config.ini keeps of the window itself, each in a section of its own:
// the files used last ("RecentFiles": File1 … File10, the newest first) and
// the window's place and size ("Window": Left, Top, Width, Height,
// Maximized). GUI-free.
//
//   RecentFiles recent;
//   recent.Add(u"/home/a/猫.txt");   // first; an earlier entry of it goes
//   WriteRecentFiles(config, recent.Files());
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kanasoe {

class RecentFiles {
 public:
  static constexpr std::size_t kKept = 10;
  explicit RecentFiles(std::vector<std::u16string> files = {});

  const std::vector<std::u16string>& Files() const { return files_; }
  // `file` first; the oldest goes beyond kKept.
  void Add(const std::u16string& file);
  // Drops the files `exists` does not find; true when any went.
  bool DropMissing(const std::function<bool(const std::u16string&)>& exists);

 private:
  std::vector<std::u16string> files_;
};

struct WindowPlace {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool Maximized = false;
  bool operator==(const WindowPlace&) const = default;
};

// Read never fails: a missing or unreadable file, or a place without a size,
// gives nothing. Writes throw FileWriteError naming the file.
std::vector<std::u16string> ReadRecentFiles(const std::filesystem::path& config);
void WriteRecentFiles(const std::filesystem::path& config, const std::vector<std::u16string>& files);
std::optional<WindowPlace> ReadWindowPlace(const std::filesystem::path& config);
void WriteWindowPlace(const std::filesystem::path& config, const WindowPlace& place);

}  // namespace kanasoe
