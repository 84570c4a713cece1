/*
 * Spares a program the parsing of the EDICT word list by keeping the built table as a binary file
 * and mapping it on later runs. OpenEdict drives the rest: it stamps the open word list, tries to
 * map a table carrying the same stamp, and otherwise parses the list and writes a table for next
 * time. Writer and reader share one header and one offset calculation, so the two must change
 * together. A table file that cannot be used or written costs only a parse, and never makes
 * opening the list fail.
 */
#include "readings/edict_table_file.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <cstring>
#include <string_view>
#include <system_error>

#include "base/digest.h"
#include "base/file_access.h"
#include "base/regular_file.h"

namespace kanasoe {

namespace {

// Written and read back as raw bytes, so field order and widths are the file format. The two
// 4-byte fields stand together, which keeps the 8-byte ones aligned with no padding: 16 bytes,
// then ten numbers of 8, make 96.
struct EdictTableHeader {
  char Magic[8];
  std::uint32_t Version;
  std::uint32_t ByteOrder;  // kByteOrder as the writer's machine lays it out
  std::uint64_t Device, Inode, Size, ModifiedNs, ChangedNs, Sample;  // the word list
  std::uint64_t Count, TextUnits, SkippedLines;
  std::uint64_t BodyDigest;  // Digest64 of everything after the header
};
static_assert(sizeof(EdictTableHeader) == kEdictTableHeaderBytes);

constexpr char kMagic[8] = {'K', 'N', 'S', 'E', 'D', 'I', 'C', 'T'};
constexpr std::uint32_t kByteOrder = 0x01020304;
// Far beyond any word list of kMaxEdictBytes.
constexpr std::uint64_t kMostEntries = 1u << 24, kMostTextUnits = 1u << 27;
constexpr std::uint64_t kLargestTable = 512ull << 20;

// Rounds up to a multiple of 8. The index takes 4 * 65537 = 262148 bytes and is padded to 262152,
// so that the 8-byte keys after it are aligned when read in place.
constexpr std::uint64_t Padded(std::uint64_t bytes) { return (bytes + 7) / 8 * 8; }

struct Offsets {
  std::uint64_t Keys, Entries, Text, End;
};
// Lays the sections end to end: index, keys, entries, text. For 3 entries and 10 units of text the
// keys take 24 bytes, the entries 24 and the text 20. Callers check the counts against their
// limits first, which keeps these sums far from overflowing.
Offsets OffsetsFor(std::uint64_t count, std::uint64_t textUnits) {
  Offsets at{};
  at.Keys = kEdictTableHeaderBytes + Padded(4 * EdictSections::kFirstUnits);
  at.Entries = at.Keys + 8 * count;
  at.Text = at.Entries + sizeof(EdictEntry) * count;
  at.End = at.Text + 2 * textUnits;
  return at;
}

std::uint64_t Nanoseconds(const timespec& t) {
  return static_cast<std::uint64_t>(t.tv_sec) * 1000000000u + static_cast<std::uint64_t>(t.tv_nsec);
}

// A read-only mapping, unmapped with the last table that uses it.
struct Mapping {
  // MAP_FAILED rather than null marks "nothing mapped", so a failed mmap leaves the destructor
  // nothing to undo.
  void* Begin = MAP_FAILED;
  std::size_t Size = 0;
  ~Mapping() {
    if (Begin != MAP_FAILED) ::munmap(Begin, Size);
  }
};

std::unique_ptr<Edict> Refuse(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return nullptr;
}

}  // namespace

// Gives nothing when the sample cannot be read; OpenEdict then parses the list and neither maps
// nor writes a table.
std::optional<EdictSourceStamp> StampOf(const RegularFile& source) {
  const struct stat& info = source.Info();
  const std::optional<std::uint64_t> sample = SampleDigest(source.Fd(), source.Size());
  if (!sample) return std::nullopt;
  return EdictSourceStamp{static_cast<std::uint64_t>(info.st_dev),
                          static_cast<std::uint64_t>(info.st_ino),
                          source.Size(),
                          Nanoseconds(info.st_mtim),
                          Nanoseconds(info.st_ctim),
                          *sample};
}

bool WriteEdictTable(const std::filesystem::path& file, const Edict& table,
                     const EdictSourceStamp& source) {
  const EdictSections& s = table.Sections();
  if (s.Count == 0 || !s.FirstUnitAt || s.Count > kMostEntries || s.TextUnits > kMostTextUnits)
    return false;
  // Into a FIFO or a device the write would go, not beside it.
  if (struct stat info {}; ::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return false;
  const Offsets at = OffsetsFor(s.Count, s.TextUnits);
  // Zero-filled, so the padding after the index has fixed bytes and equal tables give equal
  // digests.
  std::string bytes(at.End, '\0');
  auto put = [&bytes](std::uint64_t offset, const void* from, std::size_t length) {
    if (length > 0) std::memcpy(bytes.data() + offset, from, length);
  };
  put(kEdictTableHeaderBytes, s.FirstUnitAt, 4 * EdictSections::kFirstUnits);
  put(at.Keys, s.Keys, 8 * s.Count);
  put(at.Entries, s.Entries, sizeof(EdictEntry) * s.Count);
  put(at.Text, s.Text, 2 * s.TextUnits);
  EdictTableHeader header{};
  std::memcpy(header.Magic, kMagic, sizeof kMagic);
  header.Version = kEdictTableVersion;
  header.ByteOrder = kByteOrder;
  header.Device = source.Device;
  header.Inode = source.Inode;
  header.Size = source.Size;
  header.ModifiedNs = source.ModifiedNs;
  header.ChangedNs = source.ChangedNs;
  header.Sample = source.Sample;
  header.Count = s.Count;
  header.TextUnits = s.TextUnits;
  header.SkippedLines = table.SkippedLines();
  // Taken once all sections are in place, and without the header, which holds the digest itself.
  header.BodyDigest = Digest64(std::string_view(bytes).substr(kEdictTableHeaderBytes));
  put(0, &header, sizeof header);
  try {
    WriteFileAtomically(file, bytes);
  } catch (const FileError&) {  // not kept: built again next time
    return false;
  }
  return true;
}

// Checks run from cheap to costly, and each relies on those before it: the counts are bounded
// before offsets are computed from them, and the size is matched before any section is touched. An
// early return after the mapping is made also unmaps it.
std::unique_ptr<Edict> MapEdictTable(const std::filesystem::path& file,
                                     const EdictSourceStamp& source, std::string* why) {
  const RegularFile opened(file, kLargestTable);
  if (!opened.IsOpen()) return Refuse(why, opened.Problem());
  const std::uint64_t size = opened.Size();
  if (size < kEdictTableHeaderBytes) return Refuse(why, "shorter than its header");
  EdictTableHeader header{};
  if (!ReadFully(opened.Fd(), &header, sizeof header, 0)) return Refuse(why, "cannot be read");
  if (std::memcmp(header.Magic, kMagic, sizeof kMagic) != 0) return Refuse(why, "no EDICT table");
  // Tested before the version, which would itself read wrongly with its bytes swapped: the mark
  // would come out as 0x04030201.
  if (header.ByteOrder != kByteOrder) return Refuse(why, "another byte order");
  if (header.Version != kEdictTableVersion) return Refuse(why, "another version");
  const EdictSourceStamp built{header.Device,     header.Inode,     header.Size,
                               header.ModifiedNs, header.ChangedNs, header.Sample};
  if (built != source) return Refuse(why, "built from another word list");
  if (header.Count == 0 || header.Count > kMostEntries || header.TextUnits > kMostTextUnits)
    return Refuse(why, "counts out of range");
  const Offsets at = OffsetsFor(header.Count, header.TextUnits);
  if (at.End != size) return Refuse(why, "its size does not match its counts");

  auto mapping = std::make_shared<Mapping>();
  mapping->Size = size;
  mapping->Begin = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, opened.Fd(), 0);
  if (mapping->Begin == MAP_FAILED) return Refuse(why, "cannot be mapped");
  const char* base = static_cast<const char*>(mapping->Begin);
  // Read again from the mapping: the header checked is the one used.
  if (std::memcmp(base, &header, sizeof header) != 0) return Refuse(why, "changed while read");
  if (Digest64(std::string_view(base + kEdictTableHeaderBytes, size - kEdictTableHeaderBytes)) !=
      header.BodyDigest)
    return Refuse(why, "damaged (its digest does not match)");

  EdictSections s;
  s.FirstUnitAt = reinterpret_cast<const std::uint32_t*>(base + kEdictTableHeaderBytes);
  s.Keys = reinterpret_cast<const std::uint64_t*>(base + at.Keys);
  s.Entries = reinterpret_cast<const EdictEntry*>(base + at.Entries);
  s.Count = header.Count;
  s.Text = reinterpret_cast<const char16_t*>(base + at.Text);
  s.TextUnits = header.TextUnits;
  // Every offset a look-up follows stays inside the table.
  std::uint32_t previous = 0;
  // A look-up uses two neighbouring places as a range of entries, so the places must not fall and
  // none may pass the count. The last one, for unit 0x10000, lies beyond every code unit and so
  // must equal the count.
  for (std::size_t unit = 0; unit < EdictSections::kFirstUnits; ++unit) {
    if (s.FirstUnitAt[unit] < previous || s.FirstUnitAt[unit] > s.Count)
      return Refuse(why, "its index leaves the table");
    previous = s.FirstUnitAt[unit];
  }
  if (previous != s.Count) return Refuse(why, "its index leaves entries out");
  // The sum is made in 64 bits: a head at 4294967290 with lengths 3 and 4 would wrap to 1 in 32
  // bits and pass.
  for (std::size_t i = 0; i < s.Count; ++i) {
    const EdictEntry& e = s.Entries[i];
    if (e.HeadLength == 0 || e.ReadingLength == 0 || e.Common > 1 || e.Unused != 0 ||
        std::uint64_t{e.Head} + e.HeadLength + e.ReadingLength > s.TextUnits)
      return Refuse(why, "entry " + std::to_string(i) + " leaves the text");
  }
  auto table = std::make_unique<Edict>();
  // The table now shares ownership of the mapping, which outlasts the file descriptor closed on
  // return.
  table->Adopt(s, std::move(mapping), header.SkippedLines);
  return table;
}

// An empty folder gives an empty path, which OpenEdict takes as "keep no table". The source is
// made absolute first, so one relative name used from two working directories gets two tables.
std::filesystem::path EdictTableFileFor(const std::filesystem::path& folder,
                                        const std::string& source) {
  if (folder.empty()) return {};
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(source, ec);
  char name[40];
  std::snprintf(name, sizeof name, "edict-%016llx.table",
                static_cast<unsigned long long>(Digest64((ec ? source : absolute.string()))));
  return folder / name;
}

std::unique_ptr<Edict> OpenEdict(const std::string& path, const std::filesystem::path& tableFile,
                                 EdictOutcome& outcome) {
  outcome = EdictOutcome{};
  outcome.Looked = true;
  outcome.Path = path;
  if (path.empty()) return nullptr;
  const RegularFile source(path, kMaxEdictBytes);
  if (!source.IsOpen()) {
    // No file is no EDICT, as asked (KANASOE_EDICT=/nonexistent): nothing to say.
    if (source.Status() != RegularFile::State::kMissing) outcome.Problem = source.Problem();
    return nullptr;
  }
  const std::optional<EdictSourceStamp> stamp = StampOf(source);
  if (stamp && !tableFile.empty()) {
    if (auto table = MapEdictTable(tableFile, *stamp)) {
      outcome.SkippedLines = table->SkippedLines();
      return table;
    }
  }
  auto table = std::make_unique<Edict>();
  std::string error;
  // Reads on from the descriptor's current position, so taking the stamp must leave it at the
  // start of the file.
  const bool loaded = table->LoadFrom(source.Fd(), source.Size(), &error);
  // Copied before the result is looked at: a list whose lines all failed to decode still reports
  // how many were skipped.
  outcome.SkippedLines = table->SkippedLines();
  if (!loaded) {
    outcome.Problem = error;
    return nullptr;
  }
  // Failures here are ignored, since the table in memory is complete either way.
  if (stamp && !tableFile.empty()) {
    std::error_code ignored;
    std::filesystem::create_directories(tableFile.parent_path(), ignored);
    WriteEdictTable(tableFile, *table, *stamp);
  }
  return table;
}

}  // namespace kanasoe
