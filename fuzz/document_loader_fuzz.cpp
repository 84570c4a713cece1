// Any bytes loaded as a document, annotated and saved both ways, as the
// window and kanasoe-cli do: no crash, no hang, no unbounded memory; the
// saved text reads back as the text that was saved; and kanasoe-cli, which
// writes line by line, writes the same bytes as the window's whole-document
// save.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "cli/annotate_stream.h"
#include "cli/line_writers.h"
#include "documents/document.h"
#include "documents/document_bytes.h"
#include "engine/msime.h"

namespace {

using namespace kanasoe;

// Reads every character as one kana (a kana as itself), fails on "X" so
// that failed requests are taken too.
class ShortReadings : public IFELanguage {
 public:
  HRESULT Open() override { return S_OK; }
  HRESULT Close() override { return S_OK; }
  HRESULT GetPhonetic(const std::u16string& text, int, int, std::u16string& reading) override {
    if (text.find(u'X') != std::u16string::npos) return E_FAIL;
    reading.clear();
    for (char16_t c : text) reading += (c >= u'\u3041' && c <= u'\u30FF') ? c : u'か';
    return S_OK;
  }
};

// What kanasoe-cli writes for `text` to a file named `name`.
std::string CliBytes(const std::u16string& text, const DocumentSettings& settings,
                     IFELanguage& service, const std::string& name) {
  std::ostringstream out;
  cli::OutputKind kind;
  kind.File = !name.empty();
  kind.FileName = name;
  auto writer = cli::MakeWriter(kind, settings, out);
  writer->FromDocument = true;
  DocumentTextInput input(text);
  RunPass(input, settings.ForPass(), service, *writer);
  writer->Finish(true);
  return writer->Prefix() + std::move(out).str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ShortReadings service;
  DocumentSettings settings;
  settings.KanjiMarkIndex = static_cast<int>(size % 2);  // none or ★
  Document document(settings);
  const std::u16string text = DocumentText(DecodeDocument(bytes));
  const Lines& annotated = document.Annotate(SplitLines(text), service);
  const std::string utf8 = document.Utf8Text();
  const std::string rtf = document.FileBytes("out.rtf");
  const std::string saved = document.FileBytes("out.txt");

  if (CliBytes(text, settings, service, "") != utf8) std::abort();
  if (CliBytes(text, settings, service, "out.rtf") != rtf) std::abort();
  if (CliBytes(text, settings, service, "out.txt") != saved) std::abort();

  // A plain-text save reads back as its own text (line breaks as CR LF).
  // Surrogates are left out: a lone one cannot survive UTF-16 as text. So
  // is a text that starts with U+0000: FF FE 00 00 is UTF-32's mark.
  if (!annotated.empty() && !annotated[0].empty() && annotated[0][0] == 0) return 0;
  for (const std::u16string& line : annotated)
    for (char16_t c : line)
      if (c >= 0xD800 && c <= 0xDFFF) return 0;
  const std::string again =
      PlainTextFileBytes(JoinLines(SplitLines(DecodeDocument(saved).Text), u"\n"));
  if (saved != again) std::abort();
  return 0;
}
