/*
 * Whole-buffer conversion runs in two passes: ask the virtual count operation for the size,
 * allocate that much, then let the virtual conversion fill it and trim the result to the number
 * written. Converting between two codecs goes through a complete UTF-16 text held in memory.
 * Lengths are checked before they are narrowed to the signed 32-bit counts the virtual operations
 * take.
 */
#include "encoding/encoding.h"

#include <limits>

namespace kanasoe {
namespace {

int32_t CheckedLength(size_t length, const char* what) {
  // Compared as size_t before the cast: a length of 2,147,483,648 would otherwise narrow to a
  // negative count.
  if (length > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    throw EArgumentOutOfRangeException(std::string(what) + " is too long");
  return static_cast<int32_t>(length);
}

}  // namespace

uint32_t TEncoding::CodePage() const { return 0xFFFFFFFFu; }

std::u16string TEncoding::EncodingName() const { return {}; }

void TEncoding::CheckBuffer(const void* buffer, int32_t count, const char* what) {
  if (count < 0) throw EArgumentOutOfRangeException(std::string(what) + " count is negative");
  // A null pointer passes when the count is 0, which matters because an empty span or vector may
  // give null from data().
  if (count > 0 && buffer == nullptr)
    throw EArgumentOutOfRangeException(std::string(what) + " buffer is missing");
}

int32_t TEncoding::CheckedCount(int64_t count, const char* what) {
  if (count < 0 || count > std::numeric_limits<int32_t>::max())
    throw EArgumentOutOfRangeException(std::string(what) + " does not fit in 32 bits");
  return static_cast<int32_t>(count);
}

std::u16string TEncoding::GetString(std::span<const uint8_t> Bytes) const {
  const int32_t byteCount = CheckedLength(Bytes.size(), "byte buffer");
  const int32_t charCount = GetCharCount(Bytes.data(), byteCount);
  std::u16string text(static_cast<size_t>(charCount), u'\0');
  const int32_t written = GetChars(Bytes.data(), byteCount, text.data(), charCount);
  text.resize(static_cast<size_t>(written));
  return text;
}

std::vector<uint8_t> TEncoding::GetBytes(std::u16string_view Text) const {
  const int32_t charCount = CheckedLength(Text.size(), "text");
  const int32_t byteCount = GetByteCount(Text.data(), charCount);
  std::vector<uint8_t> bytes(static_cast<size_t>(byteCount));
  const int32_t written = GetBytes(Text.data(), charCount, bytes.data(), byteCount);
  bytes.resize(static_cast<size_t>(written));
  return bytes;
}

std::vector<uint8_t> TEncoding::Convert(const TEncoding& Source, const TEncoding& Destination,
                                        std::span<const uint8_t> Bytes) {
  return Destination.GetBytes(Source.GetString(Bytes));
}

}  // namespace kanasoe
