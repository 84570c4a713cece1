// The EDICT word list (JMdict/EDICT, EUC-JP, one entry a line:
// `漢字 [かんじ] /(n) gloss/.../(P)/`) read into a compact table of the
// headwords that hold kanji and their readings, for readings of whole runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kanasoe {

struct EdictReading {
  std::u16string_view Reading;  // hiragana
  bool Common = false;          // the entry is marked (P)
};

class Edict {
 public:
  // Reads the file at `path`; false with `error` saying why (the table is then empty).
  // The file is read `chunkBytes` at a time: its glosses are never held.
  bool Load(const std::string& path, std::string* error = nullptr, size_t chunkBytes = 1 << 20);
  // Reads EUC-JP text already in memory.
  bool Parse(std::string_view eucJp, std::string* error = nullptr);

  // The readings listed for `headword`, in the file's order; empty when none.
  std::vector<EdictReading> Lookup(std::u16string_view headword) const;

 private:
  struct Entry {
    uint32_t Head;  // offset into text_; the headword, then its reading
    uint8_t HeadLength;
    uint8_t ReadingLength;
    bool Common;
  };

 public:
  // The same readings without a copy, for a caller that asks at every run.
  class ReadingRange {
   public:
    class iterator {
     public:
      iterator(const Edict* table, std::vector<Entry>::const_iterator at) : table_(table), at_(at) {}
      EdictReading operator*() const {
        return {{table_->text_.data() + at_->Head + at_->HeadLength, at_->ReadingLength},
                at_->Common};
      }
      iterator& operator++() {
        ++at_;
        return *this;
      }
      bool operator!=(const iterator& other) const { return at_ != other.at_; }

     private:
      const Edict* table_;
      std::vector<Entry>::const_iterator at_;
    };
    iterator begin() const { return {table_, first_}; }
    iterator end() const { return {table_, last_}; }
    bool empty() const { return first_ == last_; }

   private:
    friend class Edict;
    ReadingRange(const Edict* table, std::vector<Entry>::const_iterator first,
                 std::vector<Entry>::const_iterator last)
        : table_(table), first_(first), last_(last) {}
    const Edict* table_;
    std::vector<Entry>::const_iterator first_, last_;
  };
  ReadingRange Readings(std::u16string_view headword) const;

  bool Contains(std::u16string_view headword) const;

  size_t EntryCount() const { return entries_.size(); }
  // Bytes the table holds.
  size_t MemoryBytes() const;

 private:
  class Builder;
  std::u16string_view HeadOf(const Entry& e) const { return {text_.data() + e.Head, e.HeadLength}; }
  // The first two units of a headword as one number (0 for a missing second),
  // which orders as the headwords do.
  static uint32_t KeyOf(std::u16string_view head) {
    return head.empty() ? 0 : uint32_t{head[0]} << 16 | (head.size() > 1 ? head[1] : 0);
  }
  void Clear();
  void SortEntries();  // and fills keys_
  void IndexFirstUnits();
  std::vector<Entry>::const_iterator LowerBound(std::u16string_view headword) const;
  std::u16string text_;
  std::vector<Entry> entries_;  // sorted by headword, stable in file order
  // The first entry whose headword starts with each code unit or a later one
  // (0x10001 places; empty before the table is sorted).
  std::vector<uint32_t> firstUnitAt_;
  // KeyOf each entry's headword, searched before the headwords themselves:
  // side by side in one array they cost a cache miss or two, not one a step.
  std::vector<uint32_t> keys_;
};

// The EDICT file the program reads: KANASOE_EDICT when set (empty: none),
// else Debian's /usr/share/edict/edict.
std::string ChooseEdictPath();

// Whether the file ChooseEdictPath() names is there (without reading it).
bool EdictInstalled();

// The shared table, read on first use (thread-safe); null when the file is
// missing or cannot be read.
const Edict* SharedEdict();

}  // namespace kanasoe
