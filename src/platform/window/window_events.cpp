/*
 * Carries the program's signals through SDL's event queue and empties that queue for the window's
 * loop. sendNewFrame() and sendProgramEnded() push events; waitForEvent() sleeps and keeps the
 * event that woke it; handleWaiting() deals with that one first and then polls for the rest. Keys
 * go to the key source, while a lost picture and the program's end are reported back in Handled.
 */
#include "platform/window/window_events.h"

#include <cstdlib>
#include <utility>

namespace numtrn::platform {

StartupResult<ProgramEventTypes> registerProgramEvents() {
  const Uint32 first = SDL_RegisterEvents(2);
  if (first == static_cast<Uint32>(-1)) {
    return StartupFailure{"the window's events cannot be registered",
                          "SDL has no event types left for programs"};
  }
  return ProgramEventTypes{first, first + 1};
}

WindowEvents::WindowEvents(SDL_Window& window, WindowKeySource& keys, ProgramEventTypes types)
    : window_(window), keys_(keys), types_(types) {}

void WindowEvents::sendNewFrame() const {
  send(types_.newFrame);
}

void WindowEvents::sendProgramEnded() const {
  send(types_.programEnded);
}

void WindowEvents::send(Uint32 type) const {
  SDL_Event event{};
  event.type = type;
  SDL_PushEvent(&event);
}

void WindowEvents::waitForEvent(std::optional<int> timeoutMs) {
  SDL_Event event;
  const int got = timeoutMs ? SDL_WaitEventTimeout(&event, *timeoutMs) : SDL_WaitEvent(&event);
  // The wait has already taken the event off SDL's queue, so it must be kept for handleWaiting()
  // or it would be lost. A timeout brings no event to keep.
  if (got != 0) waited_ = event;
}

WindowEvents::Handled WindowEvents::handleWaiting() {
  Handled handled;
  std::optional<SDL_Event> event = std::exchange(waited_, std::nullopt);
  while (event && !handled.programEnded) {
    handle(*event, handled);
    event = nextWaiting();
  }
  return handled;
}

std::optional<SDL_Event> WindowEvents::nextWaiting() {
  SDL_Event event;
  if (SDL_PollEvent(&event) == 0) return std::nullopt;
  return event;
}

void WindowEvents::handle(const SDL_Event& event, Handled& handled) {
  // Registered types are known only at run time, so this one cannot be a case label below.
  if (event.type == types_.programEnded) {
    handled.programEnded = true;
    return;
  }
  switch (event.type) {
    case SDL_QUIT:
      // Nothing of the drill's needs giving back in a window, and a sounding melody must stop
      // now: the process ends where it stands.
      std::_Exit(EXIT_SUCCESS);
    case SDL_KEYDOWN: {
      const KeyPress press = mapping_.keyDown(event.key.keysym, event.key.repeat != 0);
      if (press.key) keys_.push(*press.key);
      if (press.toggleFullScreen) toggleFullScreen();
      break;
    }
    case SDL_KEYUP:
      mapping_.keyUp();
      break;
    case SDL_TEXTINPUT:
      for (const ports::Key& key : mapping_.textInput(event.text.text)) keys_.push(key);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        handled.pictureLost = true;
      }
      break;
    // A newFrame event ends up here: its arrival has already done its work by ending the wait.
    default:
      break;
  }
}

void WindowEvents::toggleFullScreen() {
  // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so this test also
  // recognises the mode set below.
  const bool full = (SDL_GetWindowFlags(&window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(&window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace numtrn::platform
