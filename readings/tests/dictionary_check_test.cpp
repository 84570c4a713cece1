/*
 * Shows that the dictionary check accepts sound dictionaries and names the fault in damaged ones.
 * Each case copies one file of the installed IPADIC, changes a few bytes in memory and links the
 * rest, so the check meets a real dictionary with a single fault. The same folder then goes
 * through CheckMeCabDictionary, which must refuse it with the same message. The damage cases need
 * IPADIC at kIpadic, while the acceptance test skips folders that are absent.
 */
#include "readings/dictionary_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "readings/mecab_dictionary.h"

namespace kanasoe {
namespace {

namespace fs = std::filesystem;

const fs::path kIpadic = "/var/lib/mecab/dic/ipadic-utf8";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::uint32_t U32(const std::string& bytes, std::size_t at) {
  std::uint32_t value;
  // Copied rather than cast, since the offset need not be aligned. The caller must make sure that
  // four bytes follow `at`.
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

// A copy of IPADIC in which `file` is changed by `damage`; the other files
// are links to the real ones.
class DamagedDictionary {
 public:
  template <class Damage>
  DamagedDictionary(const std::string& file, Damage damage) {
    char pattern[] = "/tmp/kanasoe-damaged-dic-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    for (const auto& entry : fs::directory_iterator(kIpadic)) {
      const fs::path name = entry.path().filename();
      if (name == file) {
        std::string bytes = ReadAll(entry.path());
        // Works on the bytes in memory, and the result goes to a new file, so the installed
        // dictionary is never written.
        damage(bytes);
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
      } else {
        fs::create_symlink(entry.path(), dir_ / name);
      }
    }
  }
  // Removes the links themselves and not the files they point to.
  ~DamagedDictionary() { fs::remove_all(dir_); }
  std::string Dir() const { return dir_.string(); }

 private:
  fs::path dir_;
};

// Where the parts of a dictionary file start.
std::size_t TokensAt(const std::string& dic) { return 72 + U32(dic, 24); }

TEST(CheckDictionaryFiles, AcceptsTheInstalledDictionaries) {
  for (const char* dir : {"/var/lib/mecab/dic/ipadic-utf8", "/var/lib/mecab/dic/ipadic",
                          "/var/lib/mecab/dic/unidic"}) {
    if (!fs::exists(fs::path(dir) / "sys.dic")) continue;
    std::string error;
    EXPECT_TRUE(CheckDictionaryFiles(dir, &error)) << dir << ": " << error;
  }
}

TEST(CheckDictionaryFiles, FindsDamageThatWouldSendMeCabOutOfItsFiles) {
  using Damage = void (*)(std::string&);
  // The damage functions capture nothing, so they convert to plain function pointers. In the first
  // case byte 714 is in the double array, which starts at 72 in units of 8 bytes: (714 - 72) / 8
  // gives unit 80, the one the message names.
  const struct {
    const char* file;
    Damage damage;
    const char* expected;
  } kCases[] = {
      // One byte inside unk.dic's double array: a node's children far past its end.
      {"unk.dic", [](std::string& b) { b[714] = '\xab'; }, "unk.dic is damaged: unit 80 points past"},
      {"unk.dic", [](std::string& b) { b[4] = 'x'; }, "unk.dic is damaged: version"},
      {"unk.dic", [](std::string& b) { b.pop_back(); }, "unk.dic is damaged: its magic number"},
      {"unk.dic", [](std::string& b) { std::memset(b.data() + TokensAt(b) + 8, 0x7f, 4); },
       "unk.dic is damaged: token 0 names feature"},
      {"unk.dic", [](std::string& b) { std::memset(b.data() + TokensAt(b), 0xff, 2); },
       "unk.dic is damaged: token 0 has connection ids outside matrix.bin"},
      {"unk.dic",
       [](std::string& b) {
         // Walks the units between the 72-byte header and the tokens; a negative first number
         // marks a leaf.
         for (std::size_t at = 72; at < TokensAt(b); at += 8) {
           if (static_cast<std::int32_t>(U32(b, at)) < 0) {  // the first leaf
             // A leaf stores its value v as -v - 1. Here v is 0x7fff0000, whose bits above the
             // lowest eight give token 0x7fff00, far beyond the table.
             const std::int32_t base = -(0x7fff00 << 8) - 1;
             std::memcpy(b.data() + at, &base, 4);
             return;
           }
         }
       },
       "names tokens outside the table"},
      {"unk.dic", [](std::string& b) { b.back() = 'x'; }, "features do not end"},
      {"matrix.bin", [](std::string& b) { b[0] += 1; }, "matrix.bin is damaged: its size"},
      {"char.bin", [](std::string& b) { b[4 + 32 * 11 + 4 * 'A' + 3] = '\x3f'; },
       "char.bin is damaged: character 65 names a category"},
      {"char.bin", [](std::string& b) { b[0] = 12; }, "char.bin is damaged: its size"},
      {"sys.dic", [](std::string& b) { b[4] = 'x'; }, "sys.dic is damaged: version"},
  };
  for (const auto& c : kCases) {
    // Names the case in any failure below, as all cases share the same lines.
    SCOPED_TRACE(c.expected);
    const DamagedDictionary dictionary(c.file, c.damage);
    std::string error;
    EXPECT_FALSE(CheckDictionaryFiles(dictionary.Dir(), &error));
    // Searches for a part of the message, so the numbers that depend on the installed version may
    // differ.
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    // The service refuses the folder with the same words instead of crashing.
    std::string serviceError;
    EXPECT_FALSE(CheckMeCabDictionary(dictionary.Dir(), &serviceError));
    EXPECT_EQ(serviceError, error);
  }
}

}  // namespace
}  // namespace kanasoe
