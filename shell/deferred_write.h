// Settings commands finish their work before a refused settings write is
// reported, so that the editor, the fields and the check marks never
// disagree with each other because the file could not be written.
#pragma once

#include <exception>
#include <utility>

namespace kanasoe {

class DeferredWrite {
 public:
  template <class Write>
  explicit DeferredWrite(Write write) {
    try {
      write();
    } catch (...) {
      error_ = std::current_exception();
    }
  }
  // Raises the write's error, if any, at the end of the command.
  void Finish() {
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
  }

 private:
  std::exception_ptr error_;
};

}  // namespace kanasoe
