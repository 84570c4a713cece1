// A reading service answering from a table, for tests of the pass's logic.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/msime.h"

namespace kanasoe::testing {

class FakeReadingService : public IFELanguage {
 public:
  explicit FakeReadingService(std::map<std::u16string, std::u16string> readings)
      : readings_(std::move(readings)) {}

  HRESULT Open() override { return S_OK; }
  HRESULT Close() override { return S_OK; }
  HRESULT GetPhonetic(const std::u16string& text, int, int, std::u16string& reading) override {
    requests.push_back(text);
    auto found = readings_.find(text);
    if (found == readings_.end()) return E_FAIL;
    reading = found->second;
    return S_OK;
  }

  void ExpectText(size_t units) override {
    expected.push_back(units);
    requestsBeforeExpected = requests.size();
  }

  void NoteUserChoice(std::u16string_view base, std::u16string_view reading) override {
    userChoices.push_back(std::u16string(base) + u"=" + std::u16string(reading));
  }

  std::vector<std::u16string> requests;
  std::vector<std::u16string> userChoices;  // "base=reading", as they were handed over
  std::vector<size_t> expected;  // what each pass said it would cover
  size_t requestsBeforeExpected = 0;

 private:
  std::map<std::u16string, std::u16string> readings_;
};

}  // namespace kanasoe::testing
