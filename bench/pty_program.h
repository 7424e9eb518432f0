// A program run on a pseudo-terminal of 80x25 for the timing benchmarks: the benchmark plays
// the terminal, types keys, and notes the moment each piece of output arrived.
#pragma once

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace numtrn::bench {

using Moment = std::chrono::steady_clock::time_point;

struct OutputPiece {
  Moment moment;
  std::string bytes;
};

class PtyProgram {
 public:
  // Runs the program (found on PATH unless the name has a slash) with its arguments, itself
  // and not through a shell, with the given environment assignments ("NAME=value", or "-NAME"
  // to remove one). The clock starts just before the fork.
  PtyProgram(const std::vector<std::string>& arguments,
             const std::vector<std::string>& environment) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    winsize size{.ws_row = 25, .ws_col = 80, .ws_xpixel = 0, .ws_ypixel = 0};
    started_ = std::chrono::steady_clock::now();
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      setenv("TERM", "xterm-256color", 1);
      setenv("LANG", "C.UTF-8", 1);
      for (const std::string& assignment : environment) {
        if (assignment.starts_with('-')) {
          unsetenv(assignment.c_str() + 1);
        } else {
          putenv(const_cast<char*>(assignment.c_str()));
        }
      }
      execvp(argv[0], argv.data());
      _exit(127);
    }
  }
  ~PtyProgram() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  Moment started() const { return started_; }
  void signal(int number) const { kill(pid_, number); }
  const std::vector<OutputPiece>& pieces() const { return pieces_; }
  void type(std::string_view bytes) const {
    if (write(master_, bytes.data(), bytes.size()) < 0) return;
  }

  // Reads output until the text has arrived in all of it since `from` bytes (or the time is
  // up); returns the index of the piece that completed it, or -1.
  int readUntil(std::string_view text, std::chrono::milliseconds limit, std::size_t from = 0) {
    const Moment giveUp = std::chrono::steady_clock::now() + limit;
    while (true) {
      const std::size_t at = all_.find(text, from);
      if (at != std::string::npos) return pieceAt(at + text.size() - 1);
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          giveUp - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !readPiece(static_cast<int>(left.count()))) return -1;
    }
  }
  // Reads whatever arrives for the given time.
  void readFor(std::chrono::milliseconds span) {
    const Moment until = std::chrono::steady_clock::now() + span;
    while (true) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          until - std::chrono::steady_clock::now());
      if (left.count() <= 0) return;
      readPiece(static_cast<int>(left.count()));
    }
  }
  const std::string& all() const { return all_; }
  std::size_t pieceStart(int piece) const { return starts_[static_cast<std::size_t>(piece)]; }

 private:
  bool readPiece(int timeoutMs) {
    pollfd fd{.fd = master_, .events = POLLIN, .revents = 0};
    if (poll(&fd, 1, timeoutMs) <= 0) return false;
    char buffer[65536];
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) return false;
    starts_.push_back(all_.size());
    pieces_.push_back(
        {std::chrono::steady_clock::now(), std::string(buffer, static_cast<std::size_t>(got))});
    all_.append(buffer, static_cast<std::size_t>(got));
    return true;
  }
  int pieceAt(std::size_t offset) const {
    for (std::size_t piece = starts_.size(); piece-- > 0;) {
      if (starts_[piece] <= offset) return static_cast<int>(piece);
    }
    return -1;
  }

  Moment started_;
  pid_t pid_ = -1;
  int master_ = -1;
  std::vector<OutputPiece> pieces_;
  std::vector<std::size_t> starts_;
  std::string all_;
};

}  // namespace numtrn::bench
