// Any bytes loaded as a document, annotated and saved both ways, as
// kanasoe-cli and the window do: no crash, no hang, no unbounded memory, and
// the saved text reads back as the text that was saved.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/annotate_document.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {

  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ShortReadings service;
  AnnotationSettings settings;
  settings.KanjiMark = (size % 2) ? u"★" : u"";
  const cli::AnnotatedDocument document = cli::AnnotateDocument(bytes, settings, service);
  (void)cli::DocumentAsUtf8(document);
  (void)cli::DocumentFileBytes(document, "out.rtf", rtf::Rgb{255, 0, 0}, true);

  // A plain-text save reads back as its own text (line breaks as CR LF).
  // Surrogates are left out: a lone one cannot survive UTF-16 as text. So
  // is a text that starts with U+0000: FF FE 00 00 is UTF-32's mark.
  if (!document.Text.empty() && !document.Text[0].empty() && document.Text[0][0] == 0) return 0;
  for (const std::u16string& line : document.Text)
    for (char16_t c : line)
      if (c >= 0xD800 && c <= 0xDFFF) return 0;
  const std::string saved = cli::DocumentFileBytes(document, "out.txt", std::nullopt, false);
  const std::string again =
      cli::DocumentFileBytes(cli::AnnotatedDocument{SplitLines(DecodeDocument(saved).Text), {}},
                             "out.txt", std::nullopt, false);
  if (saved != again) std::abort();
  return 0;
}
