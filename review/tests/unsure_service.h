// The real MeCab service with chosen runs marked uncertain, whatever sources
// are installed: a run whose kanji start with one of the words is uncertain
// (and no other), and the word's second reading is offered (from EDICT)
// when no source did.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/mecab_service.h"
#include "engine/msime.h"

namespace kanasoe::test {

class UnsureService : public IFELanguage {
 public:
  // word → a second reading of it
  UnsureService(std::unique_ptr<IFELanguage> inner, std::map<std::u16string, std::u16string> words)
      : inner_(std::move(inner)), words_(std::move(words)) {}

  HRESULT Open() override { return inner_->Open(); }
  HRESULT Close() override { return inner_->Close(); }
  HRESULT GetPhonetic(const std::u16string& text, int start, int length,
                      std::u16string& reading) override {
    return inner_->GetPhonetic(text, start, length, reading);
  }
  void SetContext(std::u16string_view line) override { inner_->SetContext(line); }
  HRESULT GetPhoneticAt(const std::u16string& text, int offset, std::u16string& reading,
                        RunChoice* choice) override {
    RunChoice chosen;  // left as it is when the inner service does not say
    const HRESULT result = inner_->GetPhoneticAt(text, offset, reading, &chosen);
    if (result != S_OK || !choice) return result;
    if (chosen.Alternatives.empty()) chosen.Alternatives.push_back({reading, 1.0, kSourceIpadic});
    chosen.Uncertain = false;  // only the words chosen are doubtful
    for (const auto& [word, second] : words_) {
      if (text.compare(0, word.size(), word) != 0) continue;
      chosen.Uncertain = true;
      bool offered = false;
      for (const ReadingAlternative& a : chosen.Alternatives) offered |= a.Reading == second;
      if (!offered) chosen.Alternatives.push_back({second, 0.1, kSourceEdict});
    }
    *choice = std::move(chosen);
    return result;
  }

 private:
  std::unique_ptr<IFELanguage> inner_;
  std::map<std::u16string, std::u16string> words_;
};

// IPADIC alone, so that the readings are the same on every machine.
inline std::unique_ptr<IFELanguage> UnsureMeCab(std::map<std::u16string, std::u16string> words) {
  auto inner = CreateMeCabService(DefaultMeCabDictionaryDir());
  if (!inner) return nullptr;
  return std::make_unique<UnsureService>(std::move(inner), std::move(words));
}

}  // namespace kanasoe::test
