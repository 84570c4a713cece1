// An input that breaks off, for the tests of reading standard input.
#pragma once

#include <ios>
#include <streambuf>
#include <string>

namespace kanasoe::cli {

// Gives `bytes`, then fails as a file buffer fails when the disk or pipe
// under it does: by throwing from underflow.
class FailingInput : public std::streambuf {
 public:
  explicit FailingInput(std::string bytes) : bytes_(std::move(bytes)) {
    setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
  }

 protected:
  int_type underflow() override { throw std::ios_base::failure("error reading the file"); }

 private:
  std::string bytes_;
};

}  // namespace kanasoe::cli
