// Names of documents: extensions, the "_rubi" output name of a batch, and the
// files of a folder a batch takes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kanasoe {

// The part of the file name from its last "." on, dot included; empty when the
// name has no dot. Folders play no part: "a.b/c" has none.
std::string FileExtension(const std::filesystem::path& file);

// Exactly ".txt" (lower case): such files are written as UTF-16 text, all
// others as rich text.
bool IsPlainTextName(const std::filesystem::path& file);

// Where a batch writes the result for `source`: beside it, "_rubi" put in
// front of the extension (memo.txt → memo_rubi.txt).
std::filesystem::path RubiOutputName(const std::filesystem::path& source);

// Whether the name without its extension ends in "_rubi" (a batch's output).
bool IsRubiOutputName(const std::filesystem::path& file);

// Whether `file` (through links) is a folder, FIFO, device or socket: no
// document a batch may open (a FIFO would keep it waiting forever).
bool IsNoDocument(const std::filesystem::path& file);

// The files of `folder` (not its subfolders, FIFOs, devices or sockets, nor
// links to them) whose extension is `extension`
// compared without regard to case (".txt" matches A.TXT), sorted by name.
std::vector<std::filesystem::path> ListFilesWithExtension(const std::filesystem::path& folder,
                                                          const std::string& extension);

// The batch asked for on the command line: FOLDER [/R] [/N].
struct BatchCommandLine {
  std::filesystem::path Folder;
  bool RichText = false;  // "/R": *.rtf, otherwise *.txt
  bool Quiet = false;     // "/N": no questions, end when done
};

// The batch named by the program's arguments (without the program name), or
// nothing when fewer than two are given. "/R" and "/N" are compared exactly.
std::optional<BatchCommandLine> ParseBatchCommandLine(const std::vector<std::string>& args);

}  // namespace kanasoe
