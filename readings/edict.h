// The EDICT word list (JMdict/EDICT, EUC-JP, one entry a line:
// `漢字 [かんじ] /(n) gloss/.../(P)/`) read into a compact table of the
// headwords that hold kanji and their readings, for readings of whole runs.
// The file is never trusted: only a regular file of at most kMaxEdictBytes
// is read, a UTF-8 copy is read as UTF-8, and lines that cannot be decoded
// are skipped and counted. The table is kept between runs as a file of its
// own (engine/edict_table_file.h) that is mapped rather than read anew.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kanasoe {

inline constexpr std::uint64_t kMaxEdictBytes = 64ull << 20;

struct EdictReading {
  std::u16string_view Reading;  // hiragana
  bool Common = false;          // the entry is marked (P)
  std::u16string_view Headword;
};

// One entry of the table, laid out as the table file holds it.
struct EdictEntry {
  std::uint32_t Head;  // offset into the text; the headword, then its reading
  std::uint8_t HeadLength;
  std::uint8_t ReadingLength;
  std::uint8_t Common;  // 0 or 1
  std::uint8_t Unused = 0;
};
static_assert(sizeof(EdictEntry) == 8);

// The parts of a table, wherever they are held.
struct EdictSections {
  // The first entry whose headword starts with each code unit or a later one
  // (kFirstUnits places).
  const std::uint32_t* FirstUnitAt = nullptr;
  // The first four units of each entry's headword as one number (KeyOf).
  const std::uint64_t* Keys = nullptr;
  const EdictEntry* Entries = nullptr;  // sorted by headword, stable in file order
  std::size_t Count = 0;
  const char16_t* Text = nullptr;
  std::size_t TextUnits = 0;
  static constexpr std::size_t kFirstUnits = 0x10001;
};

class Edict {
 public:
  Edict();
  ~Edict();
  Edict(Edict&&) noexcept;
  Edict& operator=(Edict&&) noexcept;

  // Reads the file at `path`; false with `error` saying why when it gives no
  // entry (the table is then empty). The file is read `chunkBytes` at a
  // time: its glosses are never held.
  bool Load(const std::string& path, std::string* error = nullptr, size_t chunkBytes = 1 << 20);
  // The same from an open regular file.
  bool LoadFrom(int fd, std::uint64_t size, std::string* error = nullptr,
                size_t chunkBytes = 1 << 20);
  // Reads EDICT text already in memory (EUC-JP, or UTF-8).
  bool Parse(std::string_view bytes, std::string* error = nullptr);
  // Takes a table laid out elsewhere (a mapped table file), valid while
  // `holder` lives.
  void Adopt(const EdictSections& sections, std::shared_ptr<const void> holder,
             std::size_t skippedLines);

  // The readings listed for `headword`, in the file's order; empty when none.
  std::vector<EdictReading> Lookup(std::u16string_view headword) const;

  // The same readings without a copy, for a caller that asks at every run.
  class ReadingRange {
   public:
    class iterator {
     public:
      iterator(const char16_t* text, const EdictEntry* at) : text_(text), at_(at) {}
      EdictReading operator*() const {
        return {{text_ + at_->Head + at_->HeadLength, at_->ReadingLength},
                at_->Common != 0,
                {text_ + at_->Head, at_->HeadLength}};
      }
      iterator& operator++() {
        ++at_;
        return *this;
      }
      bool operator!=(const iterator& other) const { return at_ != other.at_; }

     private:
      const char16_t* text_;
      const EdictEntry* at_;
    };
    iterator begin() const { return {text_, first_}; }
    iterator end() const { return {text_, last_}; }
    bool empty() const { return first_ == last_; }

   private:
    friend class Edict;
    ReadingRange(const char16_t* text, const EdictEntry* first, const EdictEntry* last)
        : text_(text), first_(first), last_(last) {}
    const char16_t* text_;
    const EdictEntry *first_, *last_;
  };
  ReadingRange Readings(std::u16string_view headword) const;
  // The entries whose headword is `prefix` followed by a unit from `first`
  // to `last` and anything after it, in the table's order (the words of a
  // kanji written on in hiragana: 確か, 確かめる for 確 and ぁ to ゖ).
  ReadingRange Continuing(std::u16string_view prefix, char16_t first, char16_t last) const;

  bool Contains(std::u16string_view headword) const;

  size_t EntryCount() const { return table_.Count; }
  // Lines that held an entry but could not be decoded.
  size_t SkippedLines() const { return skippedLines_; }
  // Bytes the table holds (mapped or not).
  size_t MemoryBytes() const;
  const EdictSections& Sections() const { return table_; }

  // The first four units of a headword as one number (0 for each missing
  // one), which orders as the headwords do: most look-ups compare numbers
  // alone, and the text of only the few headwords that start alike.
  static uint64_t KeyOf(std::u16string_view head) {
    uint64_t key = 0;
    for (size_t i = 0; i < 4; ++i) key = key << 16 | (i < head.size() ? head[i] : 0);
    return key;
  }

 private:
  class Builder;
  struct Storage;
  std::u16string_view HeadOf(const EdictEntry& e) const {
    return {table_.Text + e.Head, e.HeadLength};
  }
  void Clear();
  void SortEntries();  // and fills the keys
  void IndexFirstUnits();
  void PointAtStorage();
  const EdictEntry* LowerBound(std::u16string_view headword) const;

  std::unique_ptr<Storage> storage_;     // a table built here
  std::shared_ptr<const void> holder_;   // or one adopted
  EdictSections table_;
  std::size_t skippedLines_ = 0;
};

// The EDICT file the program reads: KANASOE_EDICT when set (empty: none),
// else Debian's /usr/share/edict/edict.
std::string ChooseEdictPath();

// Whether the file ChooseEdictPath() names is there (without reading it).
bool EdictInstalled();

// The shared table, read on first use (thread-safe); null when the file is
// missing or gives no entry.
const Edict* SharedEdict();

// What became of the shared table's file once SharedEdict() has run: a
// problem worth a warning (empty when it was read whole, or when there is no
// file to read); never blocks to read the file.
struct EdictOutcome {
  bool Looked = false;      // SharedEdict() has run
  std::string Path;         // the file it read
  std::string Problem;      // why no table came from it ("not a regular file")
  std::size_t SkippedLines = 0;
};
EdictOutcome SharedEdictOutcome();

}  // namespace kanasoe
