#include "cli/checked_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <iostream>
#include <system_error>

namespace kanasoe::cli {

namespace {

// Standard input gets a descriptor that cannot be read and the outputs ones
// that cannot be written: using them fails with EBADF, as it would have.
void StandInForClosedStandardDescriptors() {
  for (int fd : {0, 1, 2}) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
    if (opened >= 0 && opened != fd) ::close(opened);  // someone else took the number
  }
}

}  // namespace

CheckedStandardOutput::CheckedStandardOutput()
    : buffer_((StandInForClosedStandardDescriptors(), 1)), old_(std::cout.rdbuf(&buffer_)) {
  ::signal(SIGPIPE, SIG_IGN);
}

CheckedStandardOutput::~CheckedStandardOutput() { std::cout.rdbuf(old_); }

int CheckedStandardOutput::Finish(int status) {
  std::cout.flush();
  if (buffer_.Close()) return status;
  std::cerr << "kanasoe-cli: cannot write standard output: " << ErrorText(buffer_.Error())
            << "\n";
  return status != 0 ? status : 1;
}

std::string ErrorText(int error) { return std::generic_category().message(error); }

}  // namespace kanasoe::cli
