// Any bytes loaded as a document, annotated and saved both ways, as
// kanasoe-cli and the window do: no crash, no hang, no unbounded memory, and
// the saved text reads back as the text that was saved.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ShortReadings service;
  DocumentSettings settings;
  settings.KanjiMarkIndex = (size % 2) ? 1 : 0;  // ★ or none
  Document document(settings);
  const Lines& text = document.Annotate(SplitLines(DocumentText(DecodeDocument(bytes))), service);
  (void)document.Utf8Text();
  (void)document.FileBytes("out.rtf");

  // A plain-text save reads back as its own text (line breaks as CR LF).
  // Surrogates are left out: a lone one cannot survive UTF-16 as text. So
  // is a text that starts with U+0000: FF FE 00 00 is UTF-32's mark.
  if (!text.empty() && !text[0].empty() && text[0][0] == 0) return 0;
  for (const std::u16string& line : text)
    for (char16_t c : line)
      if (c >= 0xD800 && c <= 0xDFFF) return 0;
  const std::string saved = document.FileBytes("out.txt");
  const std::string again =
      PlainTextFileBytes(JoinLines(SplitLines(DecodeDocument(saved).Text), u"\n"));
  if (saved != again) std::abort();
  return 0;
}
