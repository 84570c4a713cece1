#include "readings/edict.h"

#include <unicode/ucnv.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "base/kanji.h"
#include "base/regular_file.h"
#include "base/utf.h"

namespace kanasoe {

namespace {

// EUC-JP to UTF-16 with ICU in one call, into `out` (whose storage is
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

// What is read before the encoding is told: a few hundred lines.
constexpr size_t kSniffBytes = 64 * 1024;
// No EDICT line comes near this; a longer one is damage (or no EDICT at all),
// and is not held.
constexpr size_t kLongestLine = 1 << 20;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Whether the lines of `sample` (the file's start) that hold other than
// ASCII are mostly UTF-8: EUC-JP's kana and most kanji are no UTF-8 at all,
// so a line of EUC-JP never passes, and one damaged line does not tip it.
bool LooksLikeUtf8(std::string_view sample, bool whole) {
  if (sample.starts_with(kUtf8Mark)) return true;
  size_t utf8 = 0, other = 0;
  while (!sample.empty()) {
    const size_t end = sample.find('\n');
    if (end == std::string_view::npos && !whole) break;  // cut short by the sample
    const std::string_view line = sample.substr(0, end);
    sample.remove_prefix(end == std::string_view::npos ? sample.size() : end + 1);
    if (std::none_of(line.begin(), line.end(), [](char c) { return c & 0x80; })) continue;
    ++(IsValidUtf8(line) ? utf8 : other);
  }
  return utf8 > other;
}

}  // namespace

struct Edict::Storage {
  std::u16string Text;
  std::vector<EdictEntry> Entries;
  std::vector<uint32_t> FirstUnitAt;
  std::vector<uint64_t> Keys;
};

// Builds the table from the file's bytes as they come, a piece at a time:
// of each line only the part before the glosses is kept and decoded (the
// headword and reading, then a 'P' or '-' for whether the entry is common).
// A line that does not decode is skipped and counted.
class Edict::Builder {
 public:
  explicit Builder(Edict& table) : table_(table) {
    table_.Clear();
    table_.storage_ = std::make_unique<Storage>();
    storage_ = table_.storage_.get();
    UErrorCode status = U_ZERO_ERROR;
    converter_.reset(ucnv_open("EUC-JP", &status));
    if (U_FAILURE(status)) converter_.reset();
    else ucnv_setToUCallBack(converter_.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  }

  void Reserve(uint64_t fileBytes) {
    // Room for what the file will give, so that the table is not copied as
    // it grows: EDICT keeps about one entry of 10 units for each 90 bytes.
    storage_->Entries.reserve(fileBytes / 80);
    storage_->Text.reserve(fileBytes / 8);
  }

  // Takes the next bytes of the file.
  void Feed(std::string_view bytes) {
    if (!decided_) {
      sniffed_.append(bytes);
      if (sniffed_.size() < kSniffBytes) return;
      Decide(false);
      return;
    }
    Split(bytes);
    Decode();
  }

  // Ends the file: true when it gave an entry, else false with `error`.
  bool Finish(std::string* error) {
    if (!decided_) Decide(true);
    if (!partial_.empty() && !overlong_) TakeLine(partial_);
    if (overlong_) ++skipped_;
    Decode();
    table_.skippedLines_ = skipped_;
    if (!converter_ && !utf8_) {
      if (error) *error = "no EUC-JP converter";
      table_.Clear();
      return false;
    }
    if (storage_->Entries.empty()) {
      if (error) *error = skipped_ > 0 ? (utf8_ ? "not UTF-8 text" : "not EUC-JP text") : "no entries";
      table_.Clear();
      table_.skippedLines_ = skipped_;
      return false;
    }
    storage_->Text.shrink_to_fit();
    storage_->Entries.shrink_to_fit();
    table_.PointAtStorage();
    table_.SortEntries();
    table_.IndexFirstUnits();
    table_.PointAtStorage();
    return true;
  }

 private:
  void Decide(bool whole) {
    decided_ = true;
    utf8_ = LooksLikeUtf8(sniffed_, whole);
    std::string sniffed = std::move(sniffed_);
    std::string_view bytes = sniffed;
    if (utf8_ && bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
    Split(bytes);
    Decode();
  }

  void Split(std::string_view bytes) {
    size_t pos = 0;
    if (!partial_.empty() || overlong_) {
      const size_t end = bytes.find('\n');
      if (end == std::string_view::npos) {
        Keep(bytes);
        return;
      }
      Keep(bytes.substr(0, end));
      if (overlong_) ++skipped_;
      else TakeLine(partial_);
      partial_.clear();
      overlong_ = false;
      pos = end + 1;
    }
    while (pos < bytes.size()) {
      const size_t end = bytes.find('\n', pos);
      if (end == std::string_view::npos) {
        Keep(bytes.substr(pos));
        break;
      }
      if (end - pos > kLongestLine) ++skipped_;
      else TakeLine(bytes.substr(pos, end - pos));
      pos = end + 1;
    }
  }

  // Holds the start of a line whose end has not come yet, unless it is too long.
  void Keep(std::string_view bytes) {
    if (overlong_) return;
    if (partial_.size() + bytes.size() > kLongestLine) {
      overlong_ = true;
      std::string().swap(partial_);
      return;
    }
    partial_.append(bytes);
  }

  void TakeLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t glosses = line.find(" /");
    if (glosses == std::string_view::npos || glosses == 0) return;
    // A headword of kana alone comes without a reading in brackets: it is
    // never kept, so it is not decoded either.
    const std::string_view head = line.substr(0, glosses);
    if (head.back() != ']' || head.find(" [") == std::string_view::npos) return;
    const bool common = line.size() >= 5 && line.substr(line.size() - 4) == "(P)/";
    if (utf8_) {
      std::optional<std::u16string> decoded = Utf8ToUtf16(head);
      if (!decoded) {
        ++skipped_;
        return;
      }
      TakeDecoded(*decoded, common);
      return;
    }
    heads_.append(head);
    heads_ += common ? "\tP\n" : "\t-\n";
  }

  // Decodes the kept parts of the lines taken, all at once; when that fails,
  // line by line, skipping the lines that fail.
  void Decode() {
    if (heads_.empty() || !converter_) return;
    if (DecodeEucJp(converter_.get(), heads_, decoded_)) {
      TakeDecodedLines(decoded_);
    } else {
      std::string_view rest = heads_;
      while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(rest.size(), end + 1));
        if (DecodeEucJp(converter_.get(), line, decoded_)) TakeDecodedLines(decoded_);
        else ++skipped_;
      }
    }
    heads_.clear();
  }

  // Lines of `head [reading]\tP` (or `\t-`).
  void TakeDecodedLines(std::u16string_view rest) {
    while (!rest.empty()) {
      size_t end = rest.find(u'\n');
      if (end == std::u16string_view::npos) end = rest.size();
      std::u16string_view line = rest.substr(0, end);
      rest.remove_prefix(std::min(rest.size(), end + 1));
      const size_t tab = line.rfind(u'\t');
      if (tab == std::u16string_view::npos) continue;
      TakeDecoded(line.substr(0, tab), line.substr(tab + 1) == u"P");
    }
  }

  // One `head [reading]`.
  void TakeDecoded(std::u16string_view line, bool common) {
    const size_t open = line.find(u" [");
    if (open == std::u16string_view::npos || line.empty() || line.back() != u']') return;
    const std::u16string_view head = line.substr(0, open);
    const std::u16string_view reading = line.substr(open + 2, line.size() - open - 3);
    if (head.empty() || reading.empty() || head.size() > 255 || reading.size() > 255 ||
        !HasKanji(head))
      return;
    std::u16string& text = storage_->Text;
    storage_->Entries.push_back({static_cast<uint32_t>(text.size()),
                                 static_cast<uint8_t>(head.size()),
                                 static_cast<uint8_t>(reading.size()), common ? uint8_t{1} : uint8_t{0}});
    text.append(head);
    for (char16_t c : reading) text += KatakanaToHiragana(c);
  }

  Edict& table_;
  Storage* storage_;
  std::unique_ptr<UConverter, decltype(&ucnv_close)> converter_{nullptr, &ucnv_close};
  bool decided_ = false, utf8_ = false;
  bool overlong_ = false;   // the line in hand is too long to be held
  size_t skipped_ = 0;
  std::string sniffed_;     // the file's start, until its encoding is told
  std::string partial_;     // the start of a line whose end has not come yet
  std::string heads_;       // the kept parts of the lines taken, EUC-JP
  std::u16string decoded_;  // the same decoded
};

Edict::Edict() = default;
Edict::~Edict() = default;
Edict::Edict(Edict&&) noexcept = default;
Edict& Edict::operator=(Edict&&) noexcept = default;

bool Edict::Load(const std::string& path, std::string* error, size_t chunkBytes) {
  const RegularFile file(path, kMaxEdictBytes);
  if (!file.IsOpen()) {
    Clear();
    if (error)
      *error = file.Status() == RegularFile::State::kMissing
                   ? "cannot open " + path + ": no such file"
                   : "cannot read " + path + ": " + file.Problem();
    return false;
  }
  if (LoadFrom(file.Fd(), file.Size(), error, chunkBytes)) return true;
  if (error) *error = path + ": " + *error;
  return false;
}

bool Edict::LoadFrom(int fd, std::uint64_t size, std::string* error, size_t chunkBytes) {
  Builder builder(*this);
  builder.Reserve(std::min(size, kMaxEdictBytes));
  std::string buffer(std::max<size_t>(chunkBytes, 1), '\0');
  std::uint64_t total = 0;
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      if (error) *error = std::error_code(errno, std::system_category()).message();
      Clear();
      return false;
    }
    if (got == 0) break;
    total += static_cast<std::uint64_t>(got);
    if (total > kMaxEdictBytes) {  // it grew as it was read
      if (error) *error = "more than " + std::to_string(kMaxEdictBytes >> 20) + " MiB";
      Clear();
      return false;
    }
    builder.Feed(std::string_view(buffer.data(), static_cast<size_t>(got)));
  }
  std::string why;
  if (builder.Finish(&why)) return true;
  if (error) *error = why;
  return false;
}

bool Edict::Parse(std::string_view bytes, std::string* error) {
  Builder builder(*this);
  builder.Feed(bytes);
  return builder.Finish(error);
}

void Edict::Adopt(const EdictSections& sections, std::shared_ptr<const void> holder,
                  std::size_t skippedLines) {
  Clear();
  holder_ = std::move(holder);
  table_ = sections;
  skippedLines_ = skippedLines;
}

std::vector<EdictReading> Edict::Lookup(std::u16string_view headword) const {
  std::vector<EdictReading> found;
  for (const EdictReading& reading : Readings(headword)) found.push_back(reading);
  return found;
}

void Edict::Clear() {
  // Let go, not cleared: an empty table gives its memory back.
  storage_.reset();
  holder_.reset();
  table_ = EdictSections{};
  skippedLines_ = 0;
}

void Edict::PointAtStorage() {
  const Storage& s = *storage_;
  table_.Text = s.Text.data();
  table_.TextUnits = s.Text.size();
  table_.Entries = s.Entries.data();
  table_.Count = s.Entries.size();
  table_.Keys = s.Keys.empty() ? nullptr : s.Keys.data();
  table_.FirstUnitAt = s.FirstUnitAt.empty() ? nullptr : s.FirstUnitAt.data();
}

void Edict::SortEntries() {
  // By headword, the entries of one headword in the file's order. Numbers
  // sort fast: each entry's key (its first four units) and place; only
  // entries whose keys are equal compare their headwords.
  std::vector<EdictEntry>& entries = storage_->Entries;
  const size_t n = entries.size();
  struct Place {
    uint64_t Key;
    uint32_t Index;
  };
  std::vector<Place> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = {KeyOf(HeadOf(entries[i])), static_cast<uint32_t>(i)};
  std::sort(order.begin(), order.end(), [](const Place& a, const Place& b) {
    return a.Key != b.Key ? a.Key < b.Key : a.Index < b.Index;
  });
  for (size_t begin = 0, end; begin < n; begin = end) {
    end = begin + 1;
    while (end < n && order[end].Key == order[begin].Key) ++end;
    if (end - begin > 1)
      std::sort(order.begin() + begin, order.begin() + end, [&](const Place& a, const Place& b) {
        const int heads = HeadOf(entries[a.Index]).compare(HeadOf(entries[b.Index]));
        return heads != 0 ? heads < 0 : a.Index < b.Index;
      });
  }
  std::vector<EdictEntry> sorted(n);
  std::vector<uint64_t>& keys = storage_->Keys;
  keys.resize(n);
  for (size_t i = 0; i < n; ++i) {
    sorted[i] = entries[order[i].Index];
    keys[i] = order[i].Key;
  }
  entries.swap(sorted);
}

void Edict::IndexFirstUnits() {
  const std::vector<EdictEntry>& entries = storage_->Entries;
  const std::u16string& text = storage_->Text;
  auto FirstUnit = [&text](const EdictEntry& e) -> size_t {
    return e.HeadLength == 0 ? 0 : text[e.Head];
  };
  std::vector<uint32_t>& firstUnitAt = storage_->FirstUnitAt;
  firstUnitAt.assign(EdictSections::kFirstUnits, 0);
  size_t entry = 0;
  for (size_t unit = 0; unit < EdictSections::kFirstUnits; ++unit) {
    while (entry < entries.size() && FirstUnit(entries[entry]) < unit) ++entry;
    firstUnitAt[unit] = static_cast<uint32_t>(entry);
  }
}

const EdictEntry* Edict::LowerBound(std::u16string_view headword) const {
  // Only the headwords that start with the same unit are searched: a few
  // hundred at most, near one another, instead of the whole table.
  const EdictEntry* from = table_.Entries;
  const EdictEntry* to = table_.Entries + table_.Count;
  if (!headword.empty() && table_.FirstUnitAt) {
    const uint64_t* firstKey = table_.Keys + table_.FirstUnitAt[headword.front()];
    const uint64_t* lastKey = table_.Keys + table_.FirstUnitAt[headword.front() + 1];
    const uint64_t key = KeyOf(headword);
    const uint64_t* low = std::lower_bound(firstKey, lastKey, key);
    from = table_.Entries + (low - table_.Keys);
    // A headword of fewer than four units is its key: the first entry with
    // that key is the headword itself when it is there (the others with the
    // key run on past it), so no text is compared. Most runs are that short.
    if (low == lastKey || *low != key || headword.size() < 4) return from;
    to = table_.Entries + (std::upper_bound(low, lastKey, key) - table_.Keys);
  }
  return std::lower_bound(from, to, headword, [this](const EdictEntry& e, std::u16string_view h) {
    return HeadOf(e) < h;
  });
}

Edict::ReadingRange Edict::Readings(std::u16string_view headword) const {
  const EdictEntry* first = LowerBound(headword);
  const EdictEntry* last = first;
  const EdictEntry* end = table_.Entries + table_.Count;
  while (last != end && HeadOf(*last) == headword) ++last;
  return {table_.Text, first, last};
}

Edict::ReadingRange Edict::Continuing(std::u16string_view prefix, char16_t first,
                                      char16_t last) const {
  static thread_local std::u16string bound;  // reused: asked at many runs
  bound.assign(prefix).push_back(first);
  const EdictEntry* from = LowerBound(bound);
  // The range is short, and walked anyway: one search, not two.
  const EdictEntry* to = from;
  const EdictEntry* end = table_.Entries + table_.Count;
  while (to != end) {
    const std::u16string_view head = HeadOf(*to);
    if (head.size() <= prefix.size() || head[prefix.size()] > last || !head.starts_with(prefix))
      break;
    ++to;
  }
  return {table_.Text, from, to};
}

bool Edict::Contains(std::u16string_view headword) const {
  const EdictEntry* it = LowerBound(headword);
  return it != table_.Entries + table_.Count && HeadOf(*it) == headword;
}

size_t Edict::MemoryBytes() const {
  if (!table_.Entries) return 0;
  return table_.TextUnits * sizeof(char16_t) +
         table_.Count * (sizeof(EdictEntry) + sizeof(uint64_t)) +
         EdictSections::kFirstUnits * sizeof(uint32_t);
}

}  // namespace kanasoe
