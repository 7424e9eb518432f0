// The PC's colour text screen in a window on the desktop (SDL2 video): the 80x25 cells drawn
// pixel for pixel as the text mode shows them, kept at the screen's 4:3 shape at the largest
// size that fits, with black borders; resizable, and F11 or Alt+Enter switch full screen on
// and off. The window is the console: its keys are the keyboard and its picture the screen.
//
// Video and events stay on the main thread, which sleeps until an event, a new frame or the
// next blink phase; the drill runs on a thread of its own behind display() and keys().
//
//   std::unique_ptr<platform::Window> window = platform::openWindow();  // main thread
//   if (!window) ...;                                  // no display to open a window on
//   window->run([&] { ...the drill on display() and keys()...; return exitCode; });  // ends
//
// Closing the window ends the process at once with exit code 0: a melody stops with it, and
// nothing is asked.
#pragma once

#include <functional>
#include <memory>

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

// The window on SDL2's video. Null when there is no display (neither DISPLAY nor
// WAYLAND_DISPLAY is set, or SDL's video does not start) or the window cannot be made.
std::unique_ptr<Window> openWindow();

}  // namespace numtrn::platform
