// A change of the terminal's size noticed at once, whatever the program is doing (playing a
// melody, blinking a verdict), not only when keys are next read: the SIGWINCH handler lets
// the terminal library note the change first, then makes wakeFd() readable. The thread that
// watches it (the frame painter's, platform/terminal/frame_painter.h) takes the wake-ups and
// hands the change on, taking the lock that guards every use of the terminal library
// (TerminalSession::lock()).
//
// One watcher at a time.
#pragma once

namespace numtrn::platform {

class ResizeWatcher {
 public:
  ResizeWatcher();
  // Puts the signal's previous handler back.
  ~ResizeWatcher();
  ResizeWatcher(const ResizeWatcher&) = delete;
  ResizeWatcher& operator=(const ResizeWatcher&) = delete;

  // Readable while a change of size has come that takeWakeUps() has not taken; -1 when the
  // watcher could not be set up.
  int wakeFd() const { return wakeRead_; }
  // Takes what has come; whether a change of size was among it.
  bool takeWakeUps();

 private:
  int wakeRead_ = -1;
};

}  // namespace numtrn::platform
