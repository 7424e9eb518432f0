#include "platform/window/x11_window_loss.h"

#include <SDL_events.h>
#include <SDL_syswm.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/system/startup_failure.h"

namespace numtrn::platform {

namespace {

// Xlib's handlers are the process's own, so the window they watch is too.
::Window watchedWindow = 0;
XErrorHandler errorHandlerFound = nullptr;
XIOErrorHandler ioErrorHandlerFound = nullptr;

std::atomic_flag ending = ATOMIC_FLAG_INIT;

// Both of SDL's connections to the server can break at once, on two threads: the first to
// get here ends the process, any other waits for that.
[[noreturn]] void endWith(const StartupFailure& why, int status) {
  if (!ending.test_and_set()) {
    reportFailure(why);
    std::fflush(nullptr);
    std::_Exit(status);
  }
  for (;;) pause();
}

[[noreturn]] void endClosedByAnother() {
  endWith(StartupFailure{"another program closed the window"}, EXIT_SUCCESS);
}

int onProtocolError(::Display* display, XErrorEvent* error) {
  // A request on the window after another program destroyed it.
  if (error->resourceid == watchedWindow &&
      (error->error_code == BadWindow || error->error_code == BadDrawable)) {
    endClosedByAnother();
  }
  return errorHandlerFound != nullptr ? errorHandlerFound(display, error) : 0;
}

// Xlib ends the process when this returns: it never does.
int onConnectionLost(::Display* display) {
  const std::string name = DisplayString(display);
  // A server that still takes connections closed only this one, at another program's request.
  if (XOpenDisplay(name.c_str()) != nullptr) endClosedByAnother();
  endWith(StartupFailure{"the display is lost", "the X server on " + name + " went away"},
          EXIT_FAILURE);
}

int onEvent(void* /*unused*/, SDL_Event* event) {
  if (event->type != SDL_SYSWMEVENT || event->syswm.msg->subsystem != SDL_SYSWM_X11) return 0;
  const XEvent& x = event->syswm.msg->msg.x11.event;
  if (x.type == DestroyNotify && x.xdestroywindow.window == watchedWindow) endClosedByAnother();
  return 0;
}

}  // namespace

X11WindowLoss::X11WindowLoss(SDL_Window& window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(&window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  watching_ = true;
  watchedWindow = info.info.x11.window;
  errorHandlerFound = XSetErrorHandler(onProtocolError);
  ioErrorHandlerFound = XSetIOErrorHandler(onConnectionLost);
  // The window's destruction comes only as an X event, which SDL passes on as a system event.
  eventsWere_ = SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  SDL_AddEventWatch(onEvent, nullptr);
}

X11WindowLoss::~X11WindowLoss() {
  if (!watching_) return;
  SDL_DelEventWatch(onEvent, nullptr);
  SDL_EventState(SDL_SYSWMEVENT, eventsWere_);
  XSetIOErrorHandler(ioErrorHandlerFound);
  XSetErrorHandler(errorHandlerFound);
  watchedWindow = 0;
}

}  // namespace numtrn::platform
