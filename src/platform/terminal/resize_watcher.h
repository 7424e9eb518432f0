// A change of the terminal's size handed on at once, whatever the program is doing (playing
// a melody, blinking a verdict), not only when keys are next read: the SIGWINCH handler lets
// the terminal library note the change first, then wakes a thread of the watcher's own,
// which calls onResize.
//
// One watcher at a time. onResize runs on the watcher's thread: it must take the lock that
// guards every use of the terminal library (TerminalSession::lock()).
#pragma once

#include <functional>
#include <thread>

namespace numtrn::platform {

class ResizeWatcher {
 public:
  explicit ResizeWatcher(std::function<void()> onResize);
  // Puts the signal's previous handler back and waits for the thread to end.
  ~ResizeWatcher();
  ResizeWatcher(const ResizeWatcher&) = delete;
  ResizeWatcher& operator=(const ResizeWatcher&) = delete;

 private:
  void watch();

  std::function<void()> onResize_;
  int wakeRead_ = -1;
  std::thread thread_;
};

}  // namespace numtrn::platform
