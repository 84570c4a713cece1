// The EDICT table kept as a file of its own, so that a run maps it in a
// fraction of a millisecond instead of decoding the 19 MB word list again.
// The file is a cache: it names the word list it was built from (identity,
// size, times and a digest of a sample of its bytes), and it is checked
// whole when mapped (its size, magic, version and byte order, a digest of
// everything after the header, and every offset a look-up follows), so a
// stale, damaged or forged table is built again, never used.
//
// Layout (little-endian; every part starts 8-aligned):
//   header        kEdictTableHeaderBytes, struct EdictTableHeader
//   first units   EdictSections::kFirstUnits × u32, padded to 8
//   keys          Count × u64
//   entries       Count × EdictEntry (8 bytes)
//   text          TextUnits × UTF-16 code units
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "readings/edict.h"

namespace kanasoe {

class RegularFile;

// What the word list is now: a table built from it is current while these match.
struct EdictSourceStamp {
  std::uint64_t Device = 0, Inode = 0, Size = 0, ModifiedNs = 0, ChangedNs = 0, Sample = 0;
  bool operator==(const EdictSourceStamp&) const = default;
};
// Nothing when the file cannot be read.
std::optional<EdictSourceStamp> StampOf(const RegularFile& source);

inline constexpr std::uint32_t kEdictTableVersion = 2;
inline constexpr std::size_t kEdictTableHeaderBytes = 96;

// Writes `table` built from the word list `source` to `file`, atomically;
// false (and nothing written) when it cannot, or when `file` is something
// other than a regular file.
bool WriteEdictTable(const std::filesystem::path& file, const Edict& table,
                     const EdictSourceStamp& source);

// The table in `file` when it is a table of version kEdictTableVersion
// built from `source` and whole; else nothing, with `why` saying why.
std::unique_ptr<Edict> MapEdictTable(const std::filesystem::path& file,
                                     const EdictSourceStamp& source, std::string* why = nullptr);

// The table file kept for the word list at `source` in the cache `folder`
// (one per word list, named after its path).
std::filesystem::path EdictTableFileFor(const std::filesystem::path& folder,
                                        const std::string& source);

// The table of the word list at `path`: mapped from `tableFile` when that
// holds a current one, else read from the word list and written there for
// the next run (no table file when `tableFile` is empty). Null when the
// word list gives no entry; `outcome` says what happened.
std::unique_ptr<Edict> OpenEdict(const std::string& path, const std::filesystem::path& tableFile,
                                 EdictOutcome& outcome);

}  // namespace kanasoe
