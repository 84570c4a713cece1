/*
 * Holds a Japanese dictionary in EUC-JP as a compact table from headwords with kanji to their
 * readings. Parse copies all headwords and readings into the single string text_, and entries_
 * keeps only offsets, lengths and the common flag, sorted by headword. Lookup and Contains search
 * that order by halving, so they depend on Parse having finished. SharedEdict loads one table for
 * the whole process from the path ChooseEdictPath gives.
 */
#include "engine/edict.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

#include "base/utf.h"
#include "engine/kanji_scanner.h"

namespace kanasoe {

namespace {

// EUC-JP to UTF-16 in one call; false on a conversion error.
bool DecodeEucJp(const std::string& in, std::u16string& out) {
  iconv_t cd = iconv_open("UTF-16LE", "EUC-JP");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out.assign(in.size() + 16, u'\0');  // EUC-JP never takes fewer bytes than UTF-16 units
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = reinterpret_cast<char*>(out.data());
  size_t dstLeft = out.size() * sizeof(char16_t);
  // One call is enough because the output has room for everything; an invalid or truncated
  // sequence fails the whole text.
  const size_t done = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (done == static_cast<size_t>(-1)) return false;
  // Cuts off the unused tail: 4 bytes of input get 20 units, and two kanji leave 36 bytes free, so
  // 20 - 18 = 2 units remain.
  out.resize(out.size() - dstLeft / sizeof(char16_t));
  return true;
}

}  // namespace

// The old table is dropped first, so after a failure it is empty, not the previous one.
bool Edict::Load(const std::string& path, std::string* error) {
  text_.clear();
  entries_.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  // One read into one buffer: the file is 19 MB.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  std::string bytes(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  if (size < 0 || !in.read(bytes.data(), size)) {
    if (error) *error = "cannot read " + path;
    return false;
  }
  return Parse(bytes, error);
}

bool Edict::Parse(std::string_view eucJp, std::string* error) {
  text_.clear();
  entries_.clear();
  // Only the part before the glosses is decoded: the headword and reading,
  // then a 'P' or '-' for whether the entry is common.
  std::string heads;
  heads.reserve(eucJp.size() / 4);
  size_t pos = 0;
  while (pos < eucJp.size()) {
    size_t end = eucJp.find('\n', pos);
    if (end == std::string_view::npos) end = eucJp.size();
    std::string_view line = eucJp.substr(pos, end - pos);
    pos = end + 1;
    // Without this a file with CRLF line ends would never match the "(P)/" test below.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t glosses = line.find(" /");
    if (glosses == std::string_view::npos || glosses == 0) continue;
    heads.append(line.substr(0, glosses));
    heads += line.size() >= 5 && line.substr(line.size() - 4) == "(P)/" ? "\tP\n" : "\t-\n";
  }
  std::u16string decoded;
  if (!DecodeEucJp(heads, decoded)) {
    if (error) *error = "not EUC-JP text";
    return false;
  }
  text_.reserve(decoded.size() / 2);
  std::u16string_view rest = decoded;
  while (!rest.empty()) {
    size_t end = rest.find(u'\n');
    if (end == std::u16string_view::npos) end = rest.size();
    std::u16string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(rest.size(), end + 1));
    // The last tab is the one added above, so a tab within the entry itself does no harm.
    const size_t tab = line.rfind(u'\t');
    if (tab == std::u16string_view::npos) continue;
    const bool common = line.substr(tab + 1) == u"P";
    line = line.substr(0, tab);
    const size_t open = line.find(u" [");
    if (open == std::u16string_view::npos || line.back() != u']') continue;  // kana headword
    const std::u16string_view head = line.substr(0, open);
    // In "漢字 [かんじ]" `open` is 2 and the size 8, so the reading is the 3 units from 4.
    const std::u16string_view reading = line.substr(open + 2, line.size() - open - 3);
    // Lengths are stored in one byte each, hence the limit of 255.
    if (head.empty() || reading.empty() || head.size() > 255 || reading.size() > 255 ||
        !HasKanji(head))
      continue;
    // No offset is stored for the reading: Lookup expects it directly behind its headword, so the
    // two appends must stay together and in this order.
    entries_.push_back({static_cast<uint32_t>(text_.size()), static_cast<uint8_t>(head.size()),
                        static_cast<uint8_t>(reading.size()), common});
    text_.append(head);
    const size_t at = text_.size();
    text_.append(reading);
    for (size_t i = at; i < text_.size(); ++i) text_[i] = KatakanaToHiragana(text_[i]);
  }
  // Stable, so readings of the same headword keep the order of the file, and Lookup returns them
  // that way.
  std::stable_sort(entries_.begin(), entries_.end(),
                   [this](const Entry& a, const Entry& b) { return HeadOf(a) < HeadOf(b); });
  entries_.shrink_to_fit();
  text_.shrink_to_fit();
  return true;
}

// The search lands on the first entry of the headword, and its other readings follow it; an
// unknown word gives an empty list.
std::vector<EdictReading> Edict::Lookup(std::u16string_view headword) const {
  std::vector<EdictReading> found;
  auto it = std::lower_bound(entries_.begin(), entries_.end(), headword,
                             [this](const Entry& e, std::u16string_view h) { return HeadOf(e) < h; });
  for (; it != entries_.end() && HeadOf(*it) == headword; ++it)
    found.push_back({{text_.data() + it->Head + it->HeadLength, it->ReadingLength}, it->Common});
  return found;
}

bool Edict::Contains(std::u16string_view headword) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), headword,
                             [this](const Entry& e, std::u16string_view h) { return HeadOf(e) < h; });
  return it != entries_.end() && HeadOf(*it) == headword;
}

size_t Edict::MemoryBytes() const {
  return text_.capacity() * sizeof(char16_t) + entries_.capacity() * sizeof(Entry);
}

// The environment variable wins even when it is set to nothing; the empty path then counts as no
// dictionary in both functions below.
std::string ChooseEdictPath() {
  if (const char* env = std::getenv("KANASOE_EDICT")) return env;
  return KANASOE_EDICT_PATH;
}

bool EdictInstalled() {
  const std::string path = ChooseEdictPath();
  // With an error code the check returns false instead of throwing when the path cannot be
  // examined.
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The first call loads the table and concurrent callers wait for it. A failed load is remembered
// too: every later call returns null without trying again. The table is never freed, so the
// pointer stays valid until the process ends.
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
