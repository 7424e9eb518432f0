/*
 * Turns SIGWINCH into bytes on a non-blocking pipe, so that a thread can wait for a size change on
 * a descriptor. The constructor, the handler and the destructor share the write end and the
 * previous handler through globals.
 */
#include "platform/terminal/resize_watcher.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace numtrn::platform {
namespace {

constexpr char kResized = 'r';

// The handler's side, set while a watcher exists.
volatile int gWakeWrite = -1;
struct sigaction gPrevious {};

extern "C" void onWindowChange(int signalNumber, siginfo_t* info, void* context) {
  const int savedErrno = errno;
  // The flag tells which of the two handler fields was set; they may share storage.
  if ((gPrevious.sa_flags & SA_SIGINFO) != 0) {
    if (gPrevious.sa_sigaction != nullptr) gPrevious.sa_sigaction(signalNumber, info, context);
  } else if (gPrevious.sa_handler != SIG_DFL && gPrevious.sa_handler != SIG_IGN) {
    gPrevious.sa_handler(signalNumber);
  }
  if (gWakeWrite >= 0) {
    // A full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t written = ::write(gWakeWrite, &kResized, 1);
  }
  errno = savedErrno;
}

}  // namespace

ResizeWatcher::ResizeWatcher() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  wakeRead_ = fds[0];
  // Set before the handler is installed, so that its first signal already finds the pipe.
  gWakeWrite = fds[1];
  struct sigaction action {};
  action.sa_sigaction = onWindowChange;
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGWINCH, &action, &gPrevious);
}

ResizeWatcher::~ResizeWatcher() {
  if (wakeRead_ < 0) return;
  // The handler goes first, then the descriptor it writes to.
  sigaction(SIGWINCH, &gPrevious, nullptr);
  const int wakeWrite = gWakeWrite;
  gWakeWrite = -1;
  ::close(wakeWrite);
  ::close(wakeRead_);
}

bool ResizeWatcher::takeWakeUps() {
  bool resized = false;
  std::array<char, 64> bytes{};
  // Reads until the pipe is empty, so many signals count as one change.
  for (ssize_t got; (got = ::read(wakeRead_, bytes.data(), bytes.size())) > 0;) resized = true;
  return resized;
}

}  // namespace numtrn::platform
