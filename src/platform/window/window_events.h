// The window's events, on the main thread: SDL's own (keys, the window's changes, the request
// to close it) and the two that the program's thread sends (a new frame waits, the program
// has ended). Keys go to the keyboard buffer; F11 and Alt+Enter switch full screen on and off;
// closing the window ends the process at once with exit code 0: a melody stops with it, and
// nothing is asked.
#pragma once

#include <SDL_events.h>
#include <SDL_video.h>

#include <optional>

#include "platform/system/startup_failure.h"
#include "platform/window/sdl_key_mapping.h"
#include "platform/window/window_key_source.h"

namespace numtrn::platform {

// The event types of the program's thread, registered with SDL.
struct ProgramEventTypes {
  Uint32 newFrame = 0;
  Uint32 programEnded = 0;
};

// Fails when SDL has no event types left.
StartupResult<ProgramEventTypes> registerProgramEvents();

class WindowEvents {
 public:
  // What the events handled ask of the loop.
  struct Handled {
    bool programEnded = false;
    // Uncovered or resized: the window must be drawn whole.
    bool pictureLost = false;
  };

  // Both window and keys outlive the events.
  WindowEvents(SDL_Window& window, WindowKeySource& keys, ProgramEventTypes types);

  // From the program's thread: they wake the loop.
  void sendNewFrame() const;
  void sendProgramEnded() const;

  // Sleeps until an event comes, for at most timeoutMs when it is given.
  void waitForEvent(std::optional<int> timeoutMs);
  // Handles the event waited for and every one waiting behind it, up to the end of the
  // program, after which none is handled.
  Handled handleWaiting();

 private:
  static std::optional<SDL_Event> nextWaiting();
  void handle(const SDL_Event& event, Handled& handled);
  void toggleFullScreen();
  void send(Uint32 type) const;

  SDL_Window& window_;
  WindowKeySource& keys_;
  ProgramEventTypes types_;
  SdlKeyMapping mapping_;
  // The event that ended the wait, not yet handled.
  std::optional<SDL_Event> waited_;
};

}  // namespace numtrn::platform
