/*
 * Keeps the recent-files list in order in memory and carries it, like the window's place, to and
 * from the config file. RecentFiles touches no file itself: a caller builds it from the names
 * read, changes it and writes Files() back.
 */
#include "shell/window_memory.h"

#include <algorithm>

#include "ini/profile_file.h"

namespace kanasoe {

namespace {

constexpr std::u16string_view kRecentFiles = u"RecentFiles";
constexpr std::u16string_view kWindow = u"Window";

// `i` counts from 0, the keys from 1: 0 gives File1, 9 gives File10.
std::u16string FileKey(std::size_t i) {
  const std::string number = std::to_string(i + 1);
  return u"File" + std::u16string(number.begin(), number.end());
}

}  // namespace

RecentFiles::RecentFiles(std::vector<std::u16string> files) : files_(std::move(files)) {
  std::erase(files_, std::u16string());
  if (files_.size() > kKept) files_.resize(kKept);
}

void RecentFiles::Add(const std::u16string& file) {
  if (file.empty()) return;
  // An earlier entry goes before the insert, so a name stands once: c added to a, b, c gives c, a,
  // b. The match is exact, so two spellings of one path make two entries.
  std::erase(files_, file);
  files_.insert(files_.begin(), file);
  if (files_.size() > kKept) files_.resize(kKept);
}

bool RecentFiles::DropMissing(const std::function<bool(const std::u16string&)>& exists) {
  const std::size_t before = files_.size();
  std::erase_if(files_, [&exists](const std::u16string& f) { return !exists(f); });
  return files_.size() != before;
}

std::vector<std::u16string> ReadRecentFiles(const std::filesystem::path& config) {
  const ProfileFile file(config);
  std::vector<std::u16string> files;
  for (std::size_t i = 0; i < RecentFiles::kKept; ++i) {
    std::u16string name = file.ReadString(kRecentFiles, FileKey(i), u"");
    // Gaps close up: with only File1 and File3 set the list holds two names, and writing it back
    // puts them in File1 and File2.
    if (!name.empty()) files.push_back(std::move(name));
  }
  return files;
}

void WriteRecentFiles(const std::filesystem::path& config, const std::vector<std::u16string>& files) {
  // Every key, the unused ones emptied, so that no older name stays behind.
  ProfileFile file(config);
  for (std::size_t i = 0; i < RecentFiles::kKept; ++i)
    file.WriteString(kRecentFiles, FileKey(i), i < files.size() ? std::u16string_view(files[i]) : u"");
}

std::optional<WindowPlace> ReadWindowPlace(const std::filesystem::path& config) {
  const ProfileFile file(config);
  WindowPlace place;
  place.Width = file.ReadInteger(kWindow, u"Width", 0);
  place.Height = file.ReadInteger(kWindow, u"Height", 0);
  // A missing size reads as 0 and means no place. Left and Top are not tested: 0 and negative
  // positions are real ones.
  if (place.Width <= 0 || place.Height <= 0) return std::nullopt;
  place.Left = file.ReadInteger(kWindow, u"Left", 0);
  place.Top = file.ReadInteger(kWindow, u"Top", 0);
  place.Maximized = file.ReadBool(kWindow, u"Maximized", false);
  return place;
}

void WriteWindowPlace(const std::filesystem::path& config, const WindowPlace& place) {
  ProfileFile file(config);
  file.WriteInteger(kWindow, u"Left", place.Left);
  file.WriteInteger(kWindow, u"Top", place.Top);
  file.WriteInteger(kWindow, u"Width", place.Width);
  file.WriteInteger(kWindow, u"Height", place.Height);
  file.WriteBool(kWindow, u"Maximized", place.Maximized);
}

}  // namespace kanasoe
