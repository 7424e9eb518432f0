// The PC's colour text screen in a window on the desktop (SDL2 video): the 80x25 cells drawn
// pixel for pixel as the text mode shows them, kept at the screen's 4:3 shape at the largest
// size that fits, with black borders; resizable, and F11 or Alt+Enter switch full screen on
// and off. The window is the console: its keys are the keyboard and its picture the screen.
//
// Video and events stay on the main thread, whose loop sleeps until there is work (an event,
// a new frame or the next blink phase), handles the events, takes the new frame and draws
// what is due; the drill runs on a thread of its own behind display() and keys().
//
//   auto window = platform::openWindow();          // main thread
//   if (!window) ...window.failure()...;           // which step failed, and why
//   (*window)->run([&] { ...the drill on display() and keys()...; return exitCode; });  // ends
//
// Closing the window ends the process at once with exit code 0: a melody stops with it, and
// nothing is asked.
#pragma once

#include <functional>
#include <memory>

#include "platform/system/startup_failure.h"
#include "ports/display.h"
#include "ports/key_source.h"

namespace numtrn::platform {

class Window {
 public:
  Window() = default;
  virtual ~Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  virtual ports::Display& display() = 0;
  virtual ports::KeySource& keys() = 0;

  // Runs program on its own thread and shows its frames until it returns, then ends the
  // process with its result: the window goes with the process.
  [[noreturn]] virtual void run(const std::function<int()>& program) = 0;
};

// The window on SDL2's video; or the step that failed, in SDL's words where it has some:
// there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set), SDL's video does not start
// on it, the window cannot be made, or SDL has no event types left for the window's loop.
StartupResult<std::unique_ptr<Window>> openWindow();

}  // namespace numtrn::platform
