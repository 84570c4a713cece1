// Output made before it can be written where it goes, too large to hold in
// memory: it is kept in an unnamed temporary file, which the system removes
// when it is closed (or the program ends), and copied into place at the end.
//
//   SpooledBytes body(output);
//   body.Stream() << lots;
//   WriteFileAtomically(output, [&](int fd) { return WriteAll(fd, head) && body.CopyTo(fd); });
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>

namespace kanasoe {

class CheckedFdBuffer;

class SpooledBytes {
 public:
  // Made in the temporary folder (TMPDIR, or /tmp). Throws FileWriteError
  // naming `forFile`, the file the bytes are meant for, when it cannot be.
  explicit SpooledBytes(const std::filesystem::path& forFile);
  ~SpooledBytes();
  SpooledBytes(const SpooledBytes&) = delete;
  SpooledBytes& operator=(const SpooledBytes&) = delete;

  // Goes bad at the first write that fails (a full disk): its writers stop.
  std::ostream& Stream() { return *stream_; }
  // Appends everything written so far to `fd`; false, with errno set, when a
  // write here or there has failed.
  bool CopyTo(int fd);

 private:
  int fd_;
  std::unique_ptr<CheckedFdBuffer> buffer_;
  std::unique_ptr<std::ostream> stream_;
};

}  // namespace kanasoe
