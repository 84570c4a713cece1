// The readings editors printed over kanji runs in the training texts, with
// counts, and how often each run appears there at all: a compact sorted
// table that scripts/build-gloss-table writes and the program maps
// read-only, installed beside it (share/kanasoe/glosses.kgt). It is checked
// when mapped (magic, version, sizes, every offset a look-up follows), so a
// damaged file is refused, never followed; without it the readings are
// chosen as before.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace kanasoe {

inline constexpr std::uint32_t kGlossTableVersion = 2;
inline constexpr char kGlossTableFileName[] = "glosses.kgt";

// One reading printed over a run, and how many times.
struct GlossReading {
  std::u16string_view Reading;  // hiragana
  std::uint32_t Count = 0;
};

// What the table knows of one run: its readings, most glossed first.
class GlossEntry {
 public:
  GlossEntry() = default;
  bool Found() const { return readings_ != nullptr; }
  std::uint32_t Seen() const { return seen_; }        // the run's appearances
  std::uint32_t Glossed() const { return glossed_; }  // of them with a gloss
  std::size_t Size() const { return count_; }         // readings kept, at most a few
  GlossReading operator[](std::size_t i) const;

 private:
  friend class GlossTable;
  const struct GlossReadingRow* readings_ = nullptr;
  const char16_t* text_ = nullptr;
  std::size_t count_ = 0;
  std::uint32_t seen_ = 0, glossed_ = 0;
};

class GlossTable {
 public:
  // The table in `file`, or null (with `why` saying why) when it is missing,
  // of another version or damaged.
  static std::unique_ptr<GlossTable> Map(const std::filesystem::path& file,
                                         std::string* why = nullptr);
  ~GlossTable();
  GlossTable(const GlossTable&) = delete;
  GlossTable& operator=(const GlossTable&) = delete;

  // The run `kanji`'s entry; not Found() when no text glossed it.
  GlossEntry Find(std::u16string_view kanji) const;
  std::size_t Runs() const { return keys_; }

 private:
  GlossTable() = default;
  void* begin_ = nullptr;
  std::size_t size_ = 0;
  const std::uint64_t* prefixes_ = nullptr;
  // Where the runs of each first code unit start among the prefixes, made at
  // the first look-up: a look-up then searches a handful, in a cache line or two.
  mutable std::unique_ptr<std::uint32_t[]> firstUnit_;
  mutable std::once_flag indexed_;
  const struct GlossKeyRow* keyRows_ = nullptr;
  const struct GlossReadingRow* readingRows_ = nullptr;
  const char16_t* text_ = nullptr;
  std::size_t keys_ = 0, readings_ = 0, textUnits_ = 0;
};

// The gloss table the program reads: KANASOE_GLOSSES when set (empty:
// none), else kGlossTableFileName in the data folder beside the program
// (../share/kanasoe from its bin folder, which the build tree mirrors).
std::filesystem::path ChooseGlossTablePath();

// The shared table, mapped on first use (thread-safe); null when there is none.
const GlossTable* SharedGlossTable();

}  // namespace kanasoe
