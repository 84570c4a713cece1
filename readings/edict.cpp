#include "readings/edict.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>

#include "base/file_access.h"
#include "base/kanji.h"
#include "base/utf.h"

namespace kanasoe {

namespace {

// EUC-JP to UTF-16 with ICU in one call, appended to `out` (whose storage is
// reused); false on bytes that are not EUC-JP.
bool DecodeEucJp(UConverter* converter, std::string_view in, std::u16string& out) {
  UErrorCode status = U_ZERO_ERROR;
  // EUC-JP never takes fewer bytes than UTF-16 units.
  out.resize(in.size() + 1);
  const int32_t length = ucnv_toUChars(converter, out.data(), static_cast<int32_t>(out.size()),
                                       in.data(), static_cast<int32_t>(in.size()), &status);
  if (U_FAILURE(status)) return false;
  out.resize(static_cast<size_t>(length));
  return true;
}

}  // namespace

// Builds the table from the file's bytes as they come, a piece at a time:
// of each line only the part before the glosses is kept and decoded (the
// headword and reading, then a 'P' or '-' for whether the entry is common).
class Edict::Builder {
 public:
  explicit Builder(Edict& table) : table_(table) {
    table_.Clear();
    UErrorCode status = U_ZERO_ERROR;
    converter_.reset(ucnv_open("EUC-JP", &status));
    if (U_FAILURE(status)) converter_.reset();
    else ucnv_setToUCallBack(converter_.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ok_ = converter_ != nullptr;
  }

  // Takes the next bytes of the file.
  void Feed(std::string_view bytes) {
    if (!ok_) return;
    size_t pos = 0;
    if (!partial_.empty()) {
      const size_t end = bytes.find('\n');
      if (end == std::string_view::npos) {
        partial_.append(bytes);
        return;
      }
      partial_.append(bytes.substr(0, end));
      TakeLine(partial_);
      partial_.clear();
      pos = end + 1;
    }
    while (pos < bytes.size()) {
      const size_t end = bytes.find('\n', pos);
      if (end == std::string_view::npos) {
        partial_.assign(bytes.substr(pos));
        break;
      }
      TakeLine(bytes.substr(pos, end - pos));
      pos = end + 1;
    }
    Decode();
  }

  // Ends the file: true when all of it was EUC-JP.
  bool Finish() {
    if (ok_ && !partial_.empty()) TakeLine(partial_);
    Decode();
    if (!ok_) {
      table_.Clear();
      return false;
    }
    table_.text_.shrink_to_fit();
    table_.entries_.shrink_to_fit();
    table_.SortEntries();
    table_.IndexFirstUnits();
    return true;
  }

 private:
  void TakeLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t glosses = line.find(" /");
    if (glosses == std::string_view::npos || glosses == 0) return;
    // A headword of kana alone comes without a reading in brackets: it is
    // never kept, so it is not decoded either.
    const std::string_view head = line.substr(0, glosses);
    if (head.back() != ']' || head.find(" [") == std::string_view::npos) return;
    heads_.append(head);
    heads_ += line.size() >= 5 && line.substr(line.size() - 4) == "(P)/" ? "\tP\n" : "\t-\n";
  }

  void Decode() {
    if (!ok_ || heads_.empty()) return;
    if (!DecodeEucJp(converter_.get(), heads_, decoded_)) {
      ok_ = false;
      return;
    }
    heads_.clear();
    std::u16string& text = table_.text_;
    std::u16string_view rest = decoded_;
    while (!rest.empty()) {
      size_t end = rest.find(u'\n');
      if (end == std::u16string_view::npos) end = rest.size();
      std::u16string_view line = rest.substr(0, end);
      rest.remove_prefix(std::min(rest.size(), end + 1));
      const size_t tab = line.rfind(u'\t');
      if (tab == std::u16string_view::npos) continue;
      const bool common = line.substr(tab + 1) == u"P";
      line = line.substr(0, tab);
      const size_t open = line.find(u" [");
      if (open == std::u16string_view::npos || line.back() != u']') continue;  // kana headword
      const std::u16string_view head = line.substr(0, open);
      const std::u16string_view reading = line.substr(open + 2, line.size() - open - 3);
      if (head.empty() || reading.empty() || head.size() > 255 || reading.size() > 255 ||
          !HasKanji(head))
        continue;
      table_.entries_.push_back({static_cast<uint32_t>(text.size()),
                                 static_cast<uint8_t>(head.size()),
                                 static_cast<uint8_t>(reading.size()), common});
      text.append(head);
      for (char16_t c : reading) text += KatakanaToHiragana(c);
    }
  }

  Edict& table_;
  std::unique_ptr<UConverter, decltype(&ucnv_close)> converter_{nullptr, &ucnv_close};
  bool ok_ = false;
  std::string partial_;    // the start of a line whose end has not come yet
  std::string heads_;      // the kept parts of the lines taken, EUC-JP
  std::u16string decoded_;  // the same decoded
};

bool Edict::Load(const std::string& path, std::string* error, size_t chunkBytes) {
  Builder builder(*this);
  // Room for what the file will give, so that the table is not copied as it
  // grows: EDICT keeps about one entry of 10 units for each 90 bytes.
  std::error_code ec;
  if (const auto size = std::filesystem::file_size(path, ec); !ec && size < (1u << 30)) {
    entries_.reserve(size / 80);
    text_.reserve(size / 8);
  }
  try {
    if (!ReadFileInChunks(path, chunkBytes, [&](std::string_view bytes) { builder.Feed(bytes); })) {
      if (error) *error = "cannot open " + path + ": no such file";
      builder.Finish();
      return false;
    }
  } catch (const FileError& e) {
    if (error) *error = "cannot read " + path + ": " + e.Reason().message();
    Clear();
    return false;
  }
  if (builder.Finish()) return true;
  if (error) *error = "not EUC-JP text";
  return false;
}

bool Edict::Parse(std::string_view eucJp, std::string* error) {
  Builder builder(*this);
  builder.Feed(eucJp);
  if (builder.Finish()) return true;
  if (error) *error = "not EUC-JP text";
  return false;
}

std::vector<EdictReading> Edict::Lookup(std::u16string_view headword) const {
  std::vector<EdictReading> found;
  for (const EdictReading& reading : Readings(headword)) found.push_back(reading);
  return found;
}

void Edict::Clear() {
  // Swapped out, not cleared: an empty table gives its memory back.
  std::u16string().swap(text_);
  std::vector<Entry>().swap(entries_);
  std::vector<uint32_t>().swap(firstUnitAt_);
  std::vector<uint32_t>().swap(keys_);
}

void Edict::SortEntries() {
  // By headword, the entries of one headword in the file's order. Numbers
  // sort fast: each entry's key (its first two units) and place, in one;
  // only entries whose keys are equal compare their headwords.
  const size_t n = entries_.size();
  std::vector<uint64_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = uint64_t{KeyOf(HeadOf(entries_[i]))} << 32 | i;
  std::sort(order.begin(), order.end());
  auto entryOf = [this](uint64_t o) -> const Entry& { return entries_[static_cast<uint32_t>(o)]; };
  for (size_t begin = 0, end; begin < n; begin = end) {
    end = begin + 1;
    while (end < n && order[end] >> 32 == order[begin] >> 32) ++end;
    if (end - begin > 1)
      std::sort(order.begin() + begin, order.begin() + end, [&](uint64_t a, uint64_t b) {
        const int heads = HeadOf(entryOf(a)).compare(HeadOf(entryOf(b)));
        return heads != 0 ? heads < 0 : a < b;
      });
  }
  std::vector<Entry> sorted(n);
  keys_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    sorted[i] = entryOf(order[i]);
    keys_[i] = static_cast<uint32_t>(order[i] >> 32);
  }
  entries_.swap(sorted);
}

void Edict::IndexFirstUnits() {
  auto FirstUnit = [this](const Entry& e) -> size_t {
    return e.HeadLength == 0 ? 0 : text_[e.Head];
  };
  firstUnitAt_.assign(0x10001, 0);
  size_t entry = 0;
  for (size_t unit = 0; unit <= 0x10000; ++unit) {
    while (entry < entries_.size() && FirstUnit(entries_[entry]) < unit) ++entry;
    firstUnitAt_[unit] = static_cast<uint32_t>(entry);
  }
}

std::vector<Edict::Entry>::const_iterator Edict::LowerBound(std::u16string_view headword) const {
  // Only the headwords that start with the same unit are searched: a few
  // hundred at most, near one another, instead of the whole table.
  auto from = entries_.begin(), to = entries_.end();
  if (!headword.empty() && !firstUnitAt_.empty()) {
    const auto firstKey = keys_.begin() + firstUnitAt_[headword.front()];
    const auto lastKey = keys_.begin() + firstUnitAt_[headword.front() + 1];
    const auto [low, high] = std::equal_range(firstKey, lastKey, KeyOf(headword));
    from = entries_.begin() + (low - keys_.begin());
    to = entries_.begin() + (high - keys_.begin());
    if (from == to) return from;
  }
  return std::lower_bound(from, to, headword,
                          [this](const Entry& e, std::u16string_view h) { return HeadOf(e) < h; });
}

Edict::ReadingRange Edict::Readings(std::u16string_view headword) const {
  auto first = LowerBound(headword);
  auto last = first;
  while (last != entries_.end() && HeadOf(*last) == headword) ++last;
  return {this, first, last};
}

bool Edict::Contains(std::u16string_view headword) const {
  auto it = LowerBound(headword);
  return it != entries_.end() && HeadOf(*it) == headword;
}

size_t Edict::MemoryBytes() const {
  return text_.capacity() * sizeof(char16_t) + entries_.capacity() * sizeof(Entry) +
         (firstUnitAt_.capacity() + keys_.capacity()) * sizeof(uint32_t);
}

std::string ChooseEdictPath() {
  if (const char* env = std::getenv("KANASOE_EDICT")) return env;
  return KANASOE_EDICT_PATH;
}

bool EdictInstalled() {
  const std::string path = ChooseEdictPath();
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

const Edict* SharedEdict() {
  static std::once_flag once;
  static Edict* table = nullptr;
  std::call_once(once, [] {
    const std::string path = ChooseEdictPath();
    if (path.empty()) return;
    auto loaded = std::make_unique<Edict>();
    if (loaded->Load(path)) table = loaded.release();
  });
  return table;
}

}  // namespace kanasoe
