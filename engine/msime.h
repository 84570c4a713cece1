// The reading service the annotation pass asks for readings, shaped after the
// Japanese IME's IFELanguage: create (may fail), Open, GetPhonetic, Close.
//
// Errors: HRESULT (S_OK, E_FAIL …) is used here, at the reading-service
// seam, and nowhere else; the pass turns a failed lookup into a "?" reading.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "readings/document_evidence.h"
#include "readings/reading_choice.h"

namespace kanasoe {

using HRESULT = std::int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);

class IFELanguage {
 public:
  virtual ~IFELanguage() = default;

  // Must return S_OK before any request is made.
  virtual HRESULT Open() = 0;

  // The reading of `text` in hiragana. `start` is 1-based and `length` -1
  // means "to the end"; the pass always asks for the whole text (1, -1).
  // Kana in the request come back as hiragana. Anything other than S_OK is a
  // failed request and `reading` is then unspecified.
  virtual HRESULT GetPhonetic(const std::u16string& text, int start, int length,
                              std::u16string& reading) = 0;

  // Called once at the end of the connection; the result is not examined.
  virtual HRESULT Close() = 0;

  // Optional context: the pass hands over the whole line before asking for the
  // runs in it, so that a service can read words in their sentence.
  virtual void SetContext(std::u16string_view /*line*/) {}
  // The same with the ruby the line's text gives itself (the pass keeps those
  // and does not ask for them), for a service that reads the rest of the
  // document in their light.
  virtual void SetContext(std::u16string_view line, std::span<const TextGloss> /*ruby*/) {
    SetContext(line);
  }

  // Optional foresight: a line the pass will hand to SetContext later, after
  // the lines foreseen before it, so that a service can start reading it on
  // another processor. False when the service takes no more for now (offer
  // it again later); a line foreseen wrongly only costs time.
  virtual bool Foresee(std::u16string_view /*line*/) { return false; }
  // The same with the ruby the line's text gives itself.
  virtual bool Foresee(std::u16string_view line, std::span<const TextGloss> /*ruby*/) {
    return Foresee(line);
  }
  // Foresight for the line about to be handed to SetContext in pieces (a
  // long line): its pieces go only where they will be taken next, never
  // behind lines foreseen before.
  virtual void ForeseeInHand(std::u16string_view /*line*/) {}
  // Optional notice: the pass ahead covers about `units` code units, so that
  // a service can get ready for a long one at once.
  virtual void ExpectText(std::size_t /*units*/) {}
  // Optional notice: the user chose `reading` for the kanji `base` in this
  // document, so that a service can read the base's runs after it in that light.
  virtual void NoteUserChoice(std::u16string_view /*base*/, std::u16string_view /*reading*/) {}
  // Whether Foresee can take anything at all: a caller need not gather lines
  // ahead for a service that works on one processor.
  virtual bool ReadsAhead() const { return false; }

  // Like GetPhonetic(text, 1, -1), for a request known to stand at
  // `offsetInContext` (0-based code units) of the line last given by
  // SetContext. `choice`, when given, gets how the reading of the kanji at
  // the start of the request was chosen (Offset and Length left 0), by value;
  // a service that does not say leaves it as it is. A service without
  // context support reads the text alone.
  virtual HRESULT GetPhoneticAt(const std::u16string& text, int /*offsetInContext*/,
                                std::u16string& reading, RunChoice* /*choice*/) {
    return GetPhonetic(text, 1, -1, reading);
  }
};

// Creates a service instance; null when the service is not available.
using ReadingServiceFactory = std::function<std::unique_ptr<IFELanguage>()>;

// An open connection: closed, then freed, when it goes.
struct CloseConnection {
  void operator()(IFELanguage* service) const {
    service->Close();
    delete service;
  }
};
using Connection = std::unique_ptr<IFELanguage, CloseConnection>;

// A service created and opened; null when there is none or it does not open
// (a service that never opened is not closed).
inline Connection OpenConnection(const ReadingServiceFactory& create) {
  std::unique_ptr<IFELanguage> service = create ? create() : nullptr;
  if (!service || service->Open() != S_OK) return nullptr;
  return Connection(service.release());
}

}  // namespace kanasoe
