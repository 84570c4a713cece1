/*
 * Works out from names alone how a document is written, where a batch puts its result and which
 * files are such results; only the folder listing and the check for non-documents ask the file
 * system. The name rules all cut at the last dot through FileExtension, so they agree on what the
 * stem is. File system errors are not thrown by the listing or the check: they shorten the list or
 * count as "may be a document".
 */
#include "documents/file_names.h"

#include <algorithm>

namespace kanasoe {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
  return s;
}

}  // namespace

std::string FileExtension(const fs::path& file) {
  const std::string name = file.filename().string();
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

bool IsPlainTextName(const fs::path& file) { return FileExtension(file) == ".txt"; }

fs::path RubiOutputName(const fs::path& source) {
  const std::string name = source.filename().string();
  const std::string extension = FileExtension(source);
  // The extension is cut by length, so a name without a dot keeps its whole self: "memo" gives
  // "memo_rubi", and "a.b.txt" gives "a.b_rubi.txt".
  const std::string stem = name.substr(0, name.size() - extension.size());
  return source.parent_path() / (stem + "_rubi" + extension);
}

bool IsRubiOutputName(const fs::path& file) {
  const std::string name = file.filename().string();
  const std::string stem = name.substr(0, name.size() - FileExtension(file).size());
  return stem.size() >= 5 && stem.compare(stem.size() - 5, 5, "_rubi") == 0;
}

bool IsNoDocument(const fs::path& file) {
  std::error_code error;
  switch (fs::status(file, error).type()) {
    case fs::file_type::directory:
    case fs::file_type::fifo:
    case fs::file_type::socket:
    case fs::file_type::block:
    case fs::file_type::character:
      return true;
    default:
      return false;  // a file, or nothing there: reading it tells what is wrong
  }
}

std::vector<fs::path> ListFilesWithExtension(const fs::path& folder, const std::string& extension) {
  std::vector<fs::path> files;
  std::error_code ec;
  // A folder that cannot be opened gives an empty list, and an error on the way ends the list with
  // what was found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (IsNoDocument(it->path())) continue;
    if (Lower(FileExtension(it->path())) == Lower(extension)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::optional<BatchCommandLine> ParseBatchCommandLine(const std::vector<std::string>& args) {
  if (args.size() < 2) return std::nullopt;
  BatchCommandLine batch;
  batch.Folder = args[0];
  batch.RichText = args[1] == "/R";
  // The place counts: "/N" as the second argument sets neither flag.
  batch.Quiet = args.size() >= 3 && args[2] == "/N";
  return batch;
}

}  // namespace kanasoe
