/*
 * Drives a child process through a pseudo-terminal: the constructor opens the pair and starts the
 * child, and input, size changes and signals then go to it from the test. Both timed reads and the
 * wait for the end go through readSome, which appends to output_, so the output gathers across
 * calls and is never cleared. Output moves only inside those calls, so a test must call one of
 * them to see new text. Once waitForEnd has collected the child, ended_ keeps the destructor from
 * signalling a pid that is no longer its own.
 */
#include "pty_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>

#include "run_command.h"

namespace numtrn::e2e {

using Clock = std::chrono::steady_clock;

PtyProgram::PtyProgram(const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment, int rows, int columns) {
  winsize size{.ws_row = static_cast<unsigned short>(rows),
               .ws_col = static_cast<unsigned short>(columns),
               .ws_xpixel = 0,
               .ws_ypixel = 0};
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("no pseudo-terminal");
  }
  // The child must not inherit these two descriptors; it gets the terminal by opening its name
  // below.
  for (const int fd : {master_, slave_}) fcntl(fd, F_SETFD, FD_CLOEXEC);
  // Without O_NONBLOCK, the loop in readSome would block in read once the waiting output is used
  // up.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  // Opened by a session leader that has no controlling terminal yet, the terminal becomes its
  // controlling terminal.
  std::array<char, 64> slaveName{};
  if (ptsname_r(master_, slaveName.data(), slaveName.size()) != 0) {
    throw std::runtime_error("no name for the pseudo-terminal");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, slaveName.data(), O_RDWR, 0);
  posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDERR_FILENO);
  try {
    // The destructor does not run for a constructor that throws, so the handler closes both sides
    // itself.
    pid_ = spawnProgram(arguments, environment, actions, POSIX_SPAWN_SETSID);
  } catch (...) {
    posix_spawn_file_actions_destroy(&actions);
    close(master_);
    close(slave_);
    throw;
  }
  posix_spawn_file_actions_destroy(&actions);
}

PtyProgram::~PtyProgram() {
  if (!ended_) {
    kill(pid_, SIGKILL);
    // Collects the killed child so that no zombie stays behind; a wait interrupted by a signal is
    // repeated.
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  close(master_);
  close(slave_);
}

bool PtyProgram::readUntil(std::string_view text, std::chrono::milliseconds limit) {
  const Clock::time_point giveUp = Clock::now() + limit;
  // The search covers all output since the start, so text that came before this call succeeds at
  // once.
  while (output_.find(text) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(giveUp - Clock::now());
    if (left.count() <= 0) return false;
    readSome(left);
  }
  return true;
}

void PtyProgram::readFor(std::chrono::microseconds span) {
  const Clock::time_point until = Clock::now() + span;
  for (auto left = span; left.count() > 0;
       left = std::chrono::duration_cast<std::chrono::microseconds>(until - Clock::now())) {
    readSome(left);
  }
}

void PtyProgram::type(std::string_view bytes) const {
  if (write(master_, bytes.data(), bytes.size()) < 0) return;
}

void PtyProgram::resize(int rows, int columns) const {
  const winsize size{.ws_row = static_cast<unsigned short>(rows),
                     .ws_col = static_cast<unsigned short>(columns),
                     .ws_xpixel = 0,
                     .ws_ypixel = 0};
  ioctl(master_, TIOCSWINSZ, &size);
}

void PtyProgram::signal(int number) const {
  kill(pid_, number);
}

std::optional<int> PtyProgram::waitForEnd(std::chrono::milliseconds limit) {
  constexpr std::chrono::milliseconds kPollStep{5};
  const Clock::time_point giveUp = Clock::now() + limit;
  int status = 0;
  while (!ended_) {
    const pid_t waited = waitpid(pid_, &status, WNOHANG);
    if (waited == pid_) {
      ended_ = true;
      break;
    }
    if (Clock::now() >= giveUp) return std::nullopt;
    // Reading between the checks matters: a program blocked on a full terminal buffer could never
    // end.
    readSome(kPollStep);
  }
  // The test holds the terminal open, so what is left is read without waiting.
  readSome(std::chrono::microseconds(0));
  return status;
}

termios PtyProgram::modes() const {
  termios modes{};
  // The modes belong to the terminal, not the program, so they can still be read through slave_
  // after it has ended.
  tcgetattr(slave_, &modes);
  return modes;
}

void PtyProgram::readSome(std::chrono::microseconds timeout) {
  pollfd ready{.fd = master_, .events = POLLIN, .revents = 0};
  // Rounds up to poll's whole milliseconds: 1 µs gives 1 ms, 5000 µs gives 5, and 0 stays 0.
  // Rounding down would make the callers' loops spin through their last fraction of a millisecond.
  const int timeoutMs = static_cast<int>((timeout.count() + 999) / 1000);
  if (poll(&ready, 1, timeoutMs) <= 0) return;
  std::array<char, 65536> buffer{};
  for (ssize_t got; (got = read(master_, buffer.data(), buffer.size())) > 0;) {
    output_.append(buffer.data(), static_cast<std::size_t>(got));
  }
}

}  // namespace numtrn::e2e
