#include "cli/convert.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <optional>

#include "base/file_access.h"
#include "base/spooled_bytes.h"
#include "base/utf.h"
#include "cli/annotate_stream.h"
#include "cli/cli_errors.h"
#include "cli/input_text.h"
#include "cli/line_writers.h"

namespace kanasoe::cli {

namespace {

// The page title: the output's or the first input's name, without folder
// and extension.
std::u16string Title(const Options& options) {
  std::filesystem::path named = options.OutputFile;
  if (named.empty() && !options.Files.empty() && options.Files.front() != "-")
    named = options.Files.front();
  const std::string stem = named.stem().string();
  if (auto title = Utf8ToUtf16(stem); title && !title->empty()) return *title;
  return u"かなそえ";
}

// The bytes a regular file on standard input still holds; none for a pipe or
// a terminal. Reading ahead of a regular file never waits; a pipe or a
// terminal may be a person typing, who must see each line as soon as it is
// done.
std::optional<std::size_t> StandardInputFileBytesLeft() {
  struct stat info {};
  if (::fstat(STDIN_FILENO, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  const off_t at = ::lseek(STDIN_FILENO, 0, SEEK_CUR);
  return at >= 0 && at < info.st_size ? static_cast<std::size_t>(info.st_size - at) : 0;
}

}  // namespace

int Convert(const Options& options, const DocumentSettings& settings, IFELanguage& service) {
  OutputKind kind;
  kind.Ruby = options.RubyOutput;
  kind.Json = options.Json;
  kind.File = !options.OutputFile.empty();
  kind.FileName = options.OutputFile;
  kind.Title = Title(options);
  // The output file's content is kept aside and written into place at the end.
  std::optional<SpooledBytes> fileBytes;
  if (kind.File) {
    try {
      fileBytes.emplace(options.OutputFile);
    } catch (const FileError& e) {
      std::cerr << "kanasoe-cli: " << FileErrorMessage(e) << "\n";
      return 1;
    }
  }
  std::ostream& out = kind.File ? fileBytes->Stream() : std::cout;
  const std::unique_ptr<DocumentWriter> writer = MakeWriter(kind, settings, out);
  const AnnotationSettings pass = settings.ForPass();

  int status = 0, failures = 0;
  bool anyInput = false;
  auto fail = [&status](const std::string& message) {
    std::cout.flush();
    std::cerr << "kanasoe-cli: " << message << "\n";
    status = 1;
  };
  std::vector<std::string> files = options.Files;
  if (files.empty()) files.push_back("-");
  for (const auto& file : files) {
    writer->StartInput();
    std::string error;
    std::optional<std::u16string> text;
    if (file == "-") {
      InputStart start = PeekInput(std::cin);
      if (!start.IsRtf) {
        ContinuedInput buffer(std::move(start.Bytes), std::cin.rdbuf());
        std::istream in(&buffer);
        writer->FromDocument = false;
        const std::optional<std::size_t> inputBytes = StandardInputFileBytesLeft();
        // Japanese takes about three bytes a code unit in UTF-8.
        std::optional<std::size_t> units;
        if (inputBytes) units = *inputBytes / 3;
        const StreamResult result = AnnotateStream(in, "standard input", pass, service, *writer,
                                                   inputBytes.has_value(), units);
        failures += result.Failures;
        if (!result.Ok) {
          fail(result.Error);
        } else {
          anyInput = true;
        }
        continue;
      }
      text = RtfInputText(std::move(start.Bytes), std::cin, error);
    } else {
      text = InputText(file, error);
    }
    if (!text) {
      fail(error);
      continue;
    }
    writer->FromDocument = true;
    DocumentTextInput input(*text);
    failures += RunPass(input, pass, service, *writer).Failures;
    anyInput = true;
  }

  if (kind.File) {
    if (status == 0) {  // an unreadable input leaves the file alone
      writer->Finish(anyInput);
      try {
        const std::string prefix = writer->Prefix();
        WriteFileAtomically(options.OutputFile,
                            [&](int fd) { return WriteAll(fd, prefix) && fileBytes->CopyTo(fd); });
      } catch (const FileError& e) {
        fail(FileErrorMessage(e));
      }
    }
  } else {
    writer->Finish(anyInput);
  }
  std::cout.flush();
  if (failures > 0) std::cerr << "kanasoe-cli: " << failures << " kanji runs got no reading\n";
  return status;
}

}  // namespace kanasoe::cli
