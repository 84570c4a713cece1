// kanasoe-cli run as a separate process, with its standard input from a file,
// its standard output captured (or full, closed, a broken pipe), its errors
// read back and its address space limited when asked: what the tests that
// treat the program as a user would share.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kanasoe::cli::test {

namespace fs = std::filesystem;

inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline std::string ReadFd(int fd) {
  std::string bytes;
  char buffer[4096];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, got);
  return bytes;
}

struct CliRun {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string out, err;
};

// Where the program's standard output goes.
enum class Stdout { kCaptured, kDevFull, kClosed, kBrokenPipe };

class CliProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // IPADIC alone, whatever second dictionary the machine has, no gloss
    // table and no display, but where a test asks for them (one variable per
    // test property would be lost: a test's ENVIRONMENT keeps only the first).
    ::setenv("KANASOE_MECAB_SECOND_DICDIR", "", 1);
    ::setenv("KANASOE_GLOSSES", "", 1);
    ::unsetenv("DISPLAY");
    char pattern[] = "/tmp/kanasoe-cli-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return dir_ / name;
  }

  // Runs kanasoe-cli with `args`, `input` on standard input.
  CliRun Cli(std::vector<std::string> args, const std::string& input = {},
          Stdout where = Stdout::kCaptured, rlim_t memoryLimit = RLIM_INFINITY) {
    return CliFrom(Write("stdin", input), std::move(args), where, memoryLimit);
  }

  // The same with the file (or device) `in` on standard input.
  CliRun CliFrom(const fs::path& in, std::vector<std::string> args,
                 Stdout where = Stdout::kCaptured, rlim_t memoryLimit = RLIM_INFINITY) {
    const fs::path err = dir_ / "stderr";
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
    if (where == Stdout::kBrokenPipe) ::close(pipeFds[0]);
    args.insert(args.begin(), KANASOE_CLI);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      const int inFd = ::open(in.c_str(), O_RDONLY);
      const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(inFd, 0);
      ::dup2(errFd, 2);
      if (where == Stdout::kCaptured || where == Stdout::kBrokenPipe) ::dup2(pipeFds[1], 1);
      if (where == Stdout::kDevFull) ::dup2(::open("/dev/full", O_WRONLY), 1);
      if (where == Stdout::kClosed) ::close(1);
      const rlimit limit{memoryLimit, memoryLimit};
      ::setrlimit(RLIMIT_AS, &limit);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(pipeFds[1]);
    CliRun run;
    if (where != Stdout::kBrokenPipe) {
      run.out = ReadFd(pipeFds[0]);
      ::close(pipeFds[0]);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.err = ReadAll(err);
    return run;
  }

  fs::path dir_;
};

}  // namespace kanasoe::cli::test
