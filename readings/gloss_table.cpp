/*
 * Maps a sorted table of kanji runs and their readings, and answers look-ups straight from the
 * mapped bytes without copying them. Map checks the header and the total size and sets pointers to
 * the four parts; Find narrows by first code unit, then by a 64-bit prefix, then by the whole
 * text. The entries and the views they give point into the mapping, so they must not outlive their
 * GlossTable. The table from SharedGlossTable is never freed, so its entries last as long as the
 * process.
 */
#include "readings/gloss_table.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>

#include "base/regular_file.h"

namespace kanasoe {

// The rows as scripts/build-gloss-table lays them out (little-endian, as
// the machines the program runs on).
struct GlossKeyRow {
  // An offset into the text part in code units, not bytes; FirstReading is likewise an index into
  // the reading rows.
  std::uint32_t Text;
  std::uint16_t Length, Readings;
  std::uint32_t FirstReading, Seen, Glossed;
};
struct GlossReadingRow {
  std::uint32_t Text;
  std::uint16_t Length, Unused;
  std::uint32_t Count;
};
// The rows are read in place, so padding or a changed field would shift each row after the first.
static_assert(sizeof(GlossKeyRow) == 20 && sizeof(GlossReadingRow) == 12);

namespace {

struct GlossHeader {
  char Magic[8];
  std::uint32_t Version, Keys, Readings, TextUnits, Unused[2];
};
static_assert(sizeof(GlossHeader) == 32);
constexpr char kMagic[8] = {'K', 'N', 'S', 'G', 'L', 'O', 'S', 'S'};
constexpr std::uint64_t kLargestTable = 256ull << 20;
constexpr std::size_t kUnits = 0x10000;

std::unique_ptr<GlossTable> Refuse(std::string* why, const char* reason) {
  if (why) *why = reason;
  return nullptr;
}

}  // namespace

// Does no range check: `i` must be below Size(), which rules out an entry that is not Found().
// Find has already checked the text range of these rows.
GlossReading GlossEntry::operator[](std::size_t i) const {
  const GlossReadingRow& row = readings_[i];
  return {std::u16string_view(text_ + row.Text, row.Length), row.Count};
}

std::unique_ptr<GlossTable> GlossTable::Map(const std::filesystem::path& file, std::string* why) {
  const RegularFile opened(file, kLargestTable);
  if (!opened.IsOpen()) {
    if (why) *why = opened.Problem();
    return nullptr;
  }
  GlossHeader header{};
  if (opened.Size() < sizeof header || !ReadFully(opened.Fd(), &header, sizeof header, 0))
    return Refuse(why, "shorter than its header");
  if (std::memcmp(header.Magic, kMagic, sizeof kMagic) != 0) return Refuse(why, "no gloss table");
  if (header.Version != kGlossTableVersion) return Refuse(why, "another version");
  // Summed in 64 bits, where 32-bit counts cannot overflow. Two keys, three readings and ten text
  // units need 32 + 16 + 40 + 36 + 20 = 144 bytes; a file longer or shorter than its sum is
  // refused.
  const std::uint64_t size = sizeof header + std::uint64_t{header.Keys} * 8 +
                             std::uint64_t{header.Keys} * sizeof(GlossKeyRow) +
                             std::uint64_t{header.Readings} * sizeof(GlossReadingRow) +
                             2 * std::uint64_t{header.TextUnits};
  if (size != opened.Size()) return Refuse(why, "its size does not match its counts");
  void* begin = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, opened.Fd(), 0);
  if (begin == MAP_FAILED) return Refuse(why, "cannot be mapped");
  // Owns the mapping from here on, so a refusal further down unmaps it through the destructor.
  std::unique_ptr<GlossTable> table(new GlossTable);
  table->begin_ = begin;
  table->size_ = size;
  const char* at = static_cast<const char*>(begin);
  // Read again from the mapping: the counts checked are the ones used.
  if (std::memcmp(at, &header, sizeof header) != 0) return Refuse(why, "changed while read");
  // The parts follow one another from the widest alignment to the narrowest (8, 4, 4, 2 bytes), so
  // each starts aligned with no padding between them.
  at += sizeof header;
  table->prefixes_ = reinterpret_cast<const std::uint64_t*>(at);
  at += header.Keys * std::size_t{8};
  table->keyRows_ = reinterpret_cast<const GlossKeyRow*>(at);
  at += header.Keys * sizeof(GlossKeyRow);
  table->readingRows_ = reinterpret_cast<const GlossReadingRow*>(at);
  at += header.Readings * sizeof(GlossReadingRow);
  table->text_ = reinterpret_cast<const char16_t*>(at);
  table->keys_ = header.Keys;
  table->readings_ = header.Readings;
  table->textUnits_ = header.TextUnits;
  return table;
}

GlossTable::~GlossTable() {
  if (begin_) ::munmap(begin_, size_);
}

namespace {

// The first four code units of `text`, the first in the top 16 bits, 0 past
// its end: ordered as the texts are.
std::uint64_t PrefixOf(std::u16string_view text) {
  std::uint64_t prefix = 0;
  // Two units 0x4E00 0x4E8C give 0x4E004E8C00000000, which sorts before any longer run that begins
  // with them and goes on with a non-zero unit.
  for (std::size_t i = 0; i < 4; ++i)
    prefix = (prefix << 16) | (i < text.size() ? static_cast<std::uint64_t>(text[i]) : 0);
  return prefix;
}

}  // namespace

// The prefixes are searched (numbers, in a few cache lines), and the text
// compared only among the runs that share the prefix. Each row a look-up
// follows is checked as it is met: mapping the table costs nothing, and a
// damaged one gives no entry rather than a stray read.
GlossEntry GlossTable::Find(std::u16string_view kanji) const {
  if (kanji.empty()) return {};
  // Find is const and may run on several threads, so the index is built once under the flag. For
  // first units 5, 5, 9 it holds 0 at 5, 2 at 6 to 9 and 3 from 10 on, so a unit without runs has
  // an empty range.
  std::call_once(indexed_, [this] {
    firstUnit_ = std::make_unique<std::uint32_t[]>(kUnits + 1);
    std::size_t at = 0;
    for (std::size_t unit = 0; unit <= kUnits; ++unit) {
      while (at < keys_ && (prefixes_[at] >> 48) < unit) ++at;
      firstUnit_[unit] = static_cast<std::uint32_t>(at);
    }
  });
  const std::uint64_t prefix = PrefixOf(kanji);
  const char16_t first = kanji.front();
  // A first unit of 0xFFFF reads element 0x10000, which is why the index has one element more than
  // there are units.
  const std::uint64_t* end = prefixes_ + firstUnit_[first + 1];
  std::size_t at = std::lower_bound(prefixes_ + firstUnit_[first], end, prefix) - prefixes_;
  for (; prefixes_ + at < end && prefixes_[at] == prefix; ++at) {
    const GlossKeyRow& row = keyRows_[at];
    // Widened before adding, since a 32-bit sum could wrap round and pass the check.
    if (std::uint64_t{row.Text} + row.Length > textUnits_) return {};
    // Runs longer than four units can share a prefix and differ later, so the search goes on to
    // the next row.
    if (std::u16string_view(text_ + row.Text, row.Length) != kanji) continue;
    if (row.Readings == 0 || std::uint64_t{row.FirstReading} + row.Readings > readings_) return {};
    // Checking all the readings before an entry is handed out lets operator[] follow them
    // unchecked.
    for (std::size_t i = 0; i < row.Readings; ++i) {
      const GlossReadingRow& reading = readingRows_[row.FirstReading + i];
      if (std::uint64_t{reading.Text} + reading.Length > textUnits_) return {};
    }
    GlossEntry entry;
    entry.readings_ = readingRows_ + row.FirstReading;
    entry.text_ = text_;
    entry.count_ = row.Readings;
    entry.seen_ = row.Seen;
    entry.glossed_ = row.Glossed;
    return entry;
  }
  return {};
}

std::filesystem::path ChooseGlossTablePath() {
  // A variable set to nothing still returns here, as an empty path, and SharedGlossTable then maps
  // no table.
  if (const char* env = std::getenv("KANASOE_GLOSSES")) return env;
  std::error_code failed;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) return {};
  return program.parent_path() / KANASOE_DATA_FROM_BINDIR / kGlossTableFileName;
}

const GlossTable* SharedGlossTable() {
  static std::once_flag once;
  static const GlossTable* table = nullptr;
  std::call_once(once, [] {
    const std::filesystem::path path = ChooseGlossTablePath();
    // A file that cannot be mapped leaves the pointer null, and it is not tried again in this
    // process.
    if (!path.empty()) table = GlossTable::Map(path).release();
  });
  return table;
}

}  // namespace kanasoe
