#include "engine/mecab_service.h"

#include <mecab.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/kanji_scanner.h"
#include "engine/number_readings.h"
#include "engine/reading_alignment.h"
#include "base/utf.h"

namespace kanasoe {

namespace {

// IPADIC's features: part of speech (4 fields), conjugation (2), base form,
// reading (katakana), pronunciation.
constexpr int kReadingField = 7;

std::shared_ptr<MeCab::Model> LoadModel(const std::string& dir, std::string* error) {
  static std::mutex mutex;
  // Kept for the life of the program: every pass opens a connection.
  static std::map<std::string, std::shared_ptr<MeCab::Model>> models;
  std::lock_guard lock(mutex);
  if (auto found = models.find(dir); found != models.end()) return found->second;
  // No rc file: the dictionary is chosen here and nowhere else. An argument
  // vector keeps folder names with spaces whole.
  std::string program = "kanasoe", rc = "-r", rcFile = "/dev/null", d = "-d", folder = dir;
  char* argv[] = {program.data(), rc.data(), rcFile.data(), d.data(), folder.data()};
  std::shared_ptr<MeCab::Model> model(MeCab::createModel(5, argv));
  if (!model) {
    if (error) *error = MeCab::getLastError() ? MeCab::getLastError() : "cannot load";
    return nullptr;
  }
  models[dir] = model;
  return model;
}

// The n-th comma-separated field of a feature string.
std::string_view Field(const char* feature, int n) {
  std::string_view f(feature);
  for (int i = 0; i < n; ++i) {
    const size_t comma = f.find(',');
    if (comma == std::string_view::npos) return {};
    f.remove_prefix(comma + 1);
  }
  return f.substr(0, f.find(','));
}

bool HasKanji(std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (IsKanjiAt(text[i], i + 1 < text.size() ? text[i + 1] : 0)) return true;
  return false;
}

// One word of an analysed text, in code units of that text.
struct Token {
  int Begin;
  int End;
  bool HasReading;
  std::u16string Reading;  // hiragana
  Morpheme::Kind Kind = Morpheme::kOther;
};

class MeCabService final : public IFELanguage {
 public:
  explicit MeCabService(std::shared_ptr<MeCab::Model> model)
      : model_(std::move(model)),
        tagger_(model_->createTagger()),
        lattice_(model_->createLattice()) {}

  ~MeCabService() override {
    delete lattice_;
    delete tagger_;
  }

  HRESULT Open() override { return tagger_ && lattice_ ? S_OK : E_FAIL; }
  HRESULT Close() override { return S_OK; }

  HRESULT GetPhonetic(const std::u16string& text, int start, int length,
                      std::u16string& reading) override {
    if (start < 1 || static_cast<size_t>(start - 1) > text.size()) return E_FAIL;
    std::u16string_view request(text);
    request.remove_prefix(start - 1);
    if (length >= 0) request = request.substr(0, length);
    return ReadAlone(request, reading);
  }

  void SetContext(std::u16string_view line) override {
    context_.assign(line);
    contextAnalysed_ = false;
  }

  HRESULT GetPhoneticAt(const std::u16string& text, int offset, std::u16string& reading) override {
    if (offset >= 0 && static_cast<size_t>(offset) + text.size() <= context_.size() &&
        context_.compare(offset, text.size(), text) == 0) {
      if (!contextAnalysed_) AnalyseContext();
      if (ReadFromContext(offset, offset + static_cast<int>(text.size()), reading)) return S_OK;
    }
    return ReadAlone(text, reading);
  }

 private:
  // Analyses `text` into tokens; characters MeCab skips (spaces) become
  // tokens that read as themselves.
  bool Analyse(std::u16string_view text, std::vector<Token>& tokens) {
    tokens.clear();
    std::vector<int> unitAt;
    const std::string utf8 = Utf16ToUtf8(text, &unitAt);
    lattice_->set_sentence(utf8.c_str(), utf8.size());
    if (!tagger_->parse(lattice_)) return false;
    int done = 0;
    for (const MeCab::Node* node = lattice_->bos_node(); node; node = node->next) {
      if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) continue;
      const size_t byte = static_cast<size_t>(node->surface - utf8.c_str());
      const int begin = unitAt[byte];
      const int end = unitAt[byte + node->length];
      if (begin > done) AddLiteral(text, done, begin, tokens);
      Token token{begin, end, false, {}, Morpheme::kOther};
      const std::string_view field = Field(node->feature, kReadingField);
      if (!field.empty() && field != "*") {
        if (auto reading = Utf8ToUtf16(field)) {
          token.HasReading = true;
          token.Reading = KatakanaToHiragana(*reading);
        }
      }
      if (!token.HasReading) {
        // Unknown words without kanji (Latin, digits, emoji) read as themselves.
        const std::u16string_view surface = text.substr(begin, end - begin);
        if (!HasKanji(surface)) {
          token.HasReading = true;
          token.Reading = KatakanaToHiragana(surface);
        }
      }
      token.Kind = KindOf(node->feature);
      tokens.push_back(std::move(token));
      done = end;
    }
    if (done < static_cast<int>(text.size())) AddLiteral(text, done, text.size(), tokens);
    AdjustReadings(text, tokens);
    return true;
  }

  static Morpheme::Kind KindOf(const char* feature) {
    const std::string_view f(feature);
    if (f.rfind("名詞,数,", 0) == 0) return Morpheme::kNumeral;
    if (f.rfind("名詞,接尾,助数詞,", 0) == 0) return Morpheme::kCounter;
    return Morpheme::kOther;
  }

  // Readings that depend on the neighbouring word (一本 いっぽん) or that the
  // dictionary gets unusually wrong.
  static void AdjustReadings(std::u16string_view text, std::vector<Token>& tokens) {
    std::vector<Morpheme> morphemes;
    morphemes.reserve(tokens.size());
    for (Token& token : tokens) {
      morphemes.push_back({text.substr(token.Begin, token.End - token.Begin),
                           std::move(token.Reading),
                           token.HasReading ? token.Kind : Morpheme::kOther});
    }
    AdjustNumberReadings(morphemes);
    for (size_t i = 0; i < tokens.size(); ++i) {
      PreferCommonReadings(morphemes[i]);
      tokens[i].Reading = std::move(morphemes[i].Reading);
    }
  }

  static void AddLiteral(std::u16string_view text, int begin, int end, std::vector<Token>& tokens) {
    tokens.push_back(
        {begin, end, true, KatakanaToHiragana(text.substr(begin, end - begin)), Morpheme::kOther});
  }

  HRESULT ReadAlone(std::u16string_view text, std::u16string& reading) {
    reading.clear();
    if (!Analyse(text, scratch_)) return E_FAIL;
    for (const Token& token : scratch_) {
      if (!token.HasReading) return E_FAIL;  // never hand back a reading with kanji in it
      reading += token.Reading;
    }
    return S_OK;
  }

  // Splits every word of the line into pieces with their readings, so that a
  // request covering part of a word gets the reading of exactly that part.
  void AnalyseContext() {
    contextAnalysed_ = true;
    pieces_.clear();
    pieceAt_.assign(context_.size() + 1, -1);
    std::vector<Token> tokens;
    if (!Analyse(context_, tokens)) return;
    for (const Token& token : tokens) {
      const std::u16string_view surface =
          std::u16string_view(context_).substr(token.Begin, token.End - token.Begin);
      if (!token.HasReading) {
        AddPiece(token.Begin, token.End, false, {});
        continue;
      }
      for (const ReadingPiece& piece : AlignReading(surface, token.Reading))
        AddPiece(token.Begin + piece.Begin, token.Begin + piece.End, true, piece.Reading);
    }
  }

  void AddPiece(int begin, int end, bool known, std::u16string reading) {
    pieceAt_[begin] = static_cast<int>(pieces_.size());
    pieces_.push_back({begin, end, known, std::move(reading), Morpheme::kOther});
  }

  // The reading of context_[begin, end) when it starts and ends on piece
  // boundaries and every piece in it has a reading.
  bool ReadFromContext(int begin, int end, std::u16string& reading) {
    if (pieceAt_.empty() || pieceAt_[begin] < 0) return false;
    reading.clear();
    for (size_t p = pieceAt_[begin]; p < pieces_.size() && pieces_[p].Begin < end; ++p) {
      if (!pieces_[p].HasReading || pieces_[p].End > end) return false;
      reading += pieces_[p].Reading;
      if (pieces_[p].End == end) return true;
    }
    return false;
  }

  std::shared_ptr<MeCab::Model> model_;
  MeCab::Tagger* tagger_;
  MeCab::Lattice* lattice_;
  std::vector<Token> scratch_;
  std::u16string context_;
  bool contextAnalysed_ = false;
  std::vector<Token> pieces_;
  std::vector<int> pieceAt_;  // index of the piece starting at each code unit
};

}  // namespace

std::string DefaultMeCabDictionaryDir() { return KANASOE_MECAB_DICDIR; }

std::string ChooseMeCabDictionaryDir(const std::string& commandLineDir) {
  if (!commandLineDir.empty()) return commandLineDir;
  if (const char* env = std::getenv("KANASOE_MECAB_DICDIR"); env && *env) return env;
  return DefaultMeCabDictionaryDir();
}

bool CheckMeCabDictionary(const std::string& dir, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::path(dir) / "sys.dic", ec)) {
    if (error) *error = "no MeCab dictionary (sys.dic) in " + dir;
    return false;
  }
  if (!LoadModel(dir, error)) return false;
  return true;
}

std::unique_ptr<IFELanguage> CreateMeCabService(const std::string& dir) {
  if (!CheckMeCabDictionary(dir)) return nullptr;
  auto model = LoadModel(dir, nullptr);
  if (!model) return nullptr;
  return std::make_unique<MeCabService>(std::move(model));
}

}  // namespace kanasoe
