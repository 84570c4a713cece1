/*
 * Adapts the reading service interface to a ReadingStage, which does the actual reading. The
 * creators that take directories lead into the one that takes ReadingSources; it builds the stage
 * and hands it to the service as sole owner. Boolean results of the stage's readings become S_OK
 * or E_FAIL on the way back. A caller has two failures to check for: a null service from creation,
 * and an Open that does not return S_OK.
 */
#include "engine/mecab_service.h"

#include "readings/reading_stage.h"

namespace kanasoe {

namespace {

// Every call goes to the stage: the pass's SetContext is the stage's
// BeginLine, its foresight the stage's first phase.
class MeCabService final : public IFELanguage {
 public:
  explicit MeCabService(std::unique_ptr<ReadingStage> stage) : stage_(std::move(stage)) {}

  HRESULT Open() override { return stage_->Ok() ? S_OK : E_FAIL; }
  // Nothing is released here: the stage lives until the service object itself is freed.
  HRESULT Close() override { return S_OK; }

  HRESULT GetPhonetic(const std::u16string& text, int start, int length,
                      std::u16string& reading) override {
    // Testing `start` first keeps 0 and negative values from turning into huge sizes in the cast.
    // A `start` one past the last unit is accepted and gives an empty request.
    if (start < 1 || static_cast<size_t>(start - 1) > text.size()) return E_FAIL;
    std::u16string_view request(text);
    request.remove_prefix(start - 1);
    // With `start` 2 and `length` 3 on five units, units 2 to 4 remain. A length past the end is
    // cut short by substr, and a negative one keeps the rest.
    if (length >= 0) request = request.substr(0, length);
    return stage_->ReadAlone(request, reading) ? S_OK : E_FAIL;
  }

  HRESULT GetPhoneticAt(const std::u16string& text, int offset, std::u16string& reading,
                        RunChoice* choice) override {
    return stage_->ReadAt(text, offset, reading, choice) ? S_OK : E_FAIL;
  }

  void SetContext(std::u16string_view line) override { stage_->BeginLine(line); }
  void SetContext(std::u16string_view line, std::span<const TextGloss> ruby) override {
    stage_->BeginLine(line, ruby);
  }
  bool Foresee(std::u16string_view line) override { return stage_->Offer(line); }
  bool Foresee(std::u16string_view line, std::span<const TextGloss> ruby) override {
    return stage_->Offer(line, ruby);
  }
  void NoteUserChoice(std::u16string_view base, std::u16string_view reading) override {
    stage_->NoteUserChoice(base, reading);
  }
  void ForeseeInHand(std::u16string_view line) override { stage_->OfferInHand(line); }
  bool ReadsAhead() const override { return stage_->ReadsAhead(); }
  void ExpectText(size_t units) override { stage_->ExpectText(units); }

 private:
  std::unique_ptr<ReadingStage> stage_;
};

}  // namespace

std::unique_ptr<IFELanguage> CreateMeCabService(ReadingSources sources) {
  auto stage = ReadingStage::Create(std::move(sources));
  // The service's methods use the stage without testing it, so none may be built around a null
  // one.
  if (!stage) return nullptr;
  return std::make_unique<MeCabService>(std::move(stage));
}

std::unique_ptr<IFELanguage> CreateMeCabService(const std::string& dir) {
  return CreateMeCabService(dir, {});
}

std::unique_ptr<IFELanguage> CreateMeCabService(const std::string& dir,
                                                const std::string& secondDir) {
  return CreateMeCabService(dir, secondDir, {});
}

std::unique_ptr<IFELanguage> CreateMeCabService(const std::string& dir,
                                                const std::string& secondDir,
                                                RunObserver observer, bool useEdict) {
  // The shorter overloads arrive here with an empty observer and EDICT left on.
  ReadingSources sources;
  sources.Dictionary = dir;
  sources.SecondDictionary = secondDir;
  sources.UseSharedEdict = useEdict;
  sources.Observer = std::move(observer);
  return CreateMeCabService(std::move(sources));
}

}  // namespace kanasoe
