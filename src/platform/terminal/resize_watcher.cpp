#include "platform/terminal/resize_watcher.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace numtrn::platform {
namespace {

constexpr char kResized = 'r';
constexpr char kStop = 's';

// The handler's side, set while a watcher exists.
volatile int gWakeWrite = -1;
struct sigaction gPrevious {};

extern "C" void onWindowChange(int signalNumber, siginfo_t* info, void* context) {
  const int savedErrno = errno;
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

ResizeWatcher::ResizeWatcher(std::function<void()> onResize) : onResize_(std::move(onResize)) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  wakeRead_ = fds[0];
  gWakeWrite = fds[1];
  struct sigaction action {};
  action.sa_sigaction = onWindowChange;
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGWINCH, &action, &gPrevious);
  thread_ = std::thread([this] { watch(); });
}

ResizeWatcher::~ResizeWatcher() {
  if (wakeRead_ < 0) return;
  sigaction(SIGWINCH, &gPrevious, nullptr);
  const int wakeWrite = gWakeWrite;
  gWakeWrite = -1;
  // The pipe may be full of wake-ups: the stop goes through once the thread has read them.
  while (::write(wakeWrite, &kStop, 1) != 1 && errno == EAGAIN) {
    pollfd room{.fd = wakeWrite, .events = POLLOUT, .revents = 0};
    ::poll(&room, 1, -1);
  }
  thread_.join();
  ::close(wakeWrite);
  ::close(wakeRead_);
}

void ResizeWatcher::watch() {
  for (;;) {
    pollfd wake{.fd = wakeRead_, .events = POLLIN, .revents = 0};
    if (::poll(&wake, 1, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    char bytes[64];
    const ssize_t got = ::read(wakeRead_, bytes, sizeof bytes);
    if (got <= 0) continue;
    bool resized = false;
    for (ssize_t i = 0; i < got; ++i) {
      if (bytes[i] == kStop) return;
      resized = true;
    }
    if (resized) onResize_();
  }
}

}  // namespace numtrn::platform
