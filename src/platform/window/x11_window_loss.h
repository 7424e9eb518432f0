// The window's end from outside, where SDL drives it through X11: another program destroys the
// window or closes the program's connection to the X server (xkill does), or the server goes
// away. Left to Xlib, the next request would print a report of several lines and end the
// process with status 1, or the program would go on without a window. Instead the process ends
// at once with one line on standard error (platform/system/startup_failure.h): "numtrn:
// another program closed the window" with status 0, as when the user closes it, or "numtrn:
// the display is lost: …" with status 1. Other errors of the X protocol go on to the handler
// found in place. Main thread only; one at a time.
#pragma once

#include <SDL_video.h>

namespace numtrn::platform {

class X11WindowLoss {
 public:
  // Watches window, which outlives the object; nothing is watched unless SDL drives the
  // window through X11.
  explicit X11WindowLoss(SDL_Window& window);
  // Puts back the handlers it found.
  ~X11WindowLoss();
  X11WindowLoss(const X11WindowLoss&) = delete;
  X11WindowLoss& operator=(const X11WindowLoss&) = delete;

 private:
  bool watching_ = false;
  int eventsWere_ = 0;
};

}  // namespace numtrn::platform
