#include "platform/window/window.h"

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "platform/system/steady_clock.h"
#include "platform/text_mode/text_mode_renderer.h"
#include "platform/window/window_display.h"
#include "platform/window/window_events.h"
#include "platform/window/window_key_source.h"
#include "platform/window/window_picture.h"

namespace numtrn::platform {

namespace {

constexpr const char* kTitle = "NUMTRN";

// The window's first size: the 4:3 picture with each row of dots two pixels high where the
// desktop has room for it, else one and a bit.
constexpr int kLargeHeightPx = 2 * kScreenHeightPx;
constexpr int kSmallHeightPx = kScreenHeightPx * 27 / 20;

bool named(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

std::string sdlReason() {
  return SDL_GetError();
}

SDL_Point firstSize() {
  SDL_Rect usable{};
  int height = kSmallHeightPx;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h >= kLargeHeightPx * 11 / 10 &&
      usable.w >= kLargeHeightPx * 4 / 3 * 11 / 10) {
    height = kLargeHeightPx;
  }
  return {height * 4 / 3, height};
}

// SDL's video, started for as long as the object lives.
class SdlVideo {
 public:
  static StartupResult<SdlVideo> start() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      return StartupFailure{"SDL's video cannot start", sdlReason()};
    }
    return SdlVideo();
  }
  SdlVideo(SdlVideo&& other) noexcept : started_(std::exchange(other.started_, false)) {}
  SdlVideo& operator=(SdlVideo&&) = delete;
  ~SdlVideo() {
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

 private:
  SdlVideo() = default;
  bool started_ = true;
};

struct WindowDestroyer {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
using WindowHandle = std::unique_ptr<SDL_Window, WindowDestroyer>;

// The text mode's frames, counted from the start of the loop.
class FrameClock {
 public:
  void start() { zero_ = SteadyClock::now(); }
  std::uint64_t now() const { return frameAt(SteadyClock::now() - zero_); }
  // Milliseconds until the frame begins, rounded up; 0 once it has.
  int msUntil(std::uint64_t frame) const {
    const auto wait = zero_ + frameStart(frame) - SteadyClock::now();
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
    return ms < 0 ? 0 : static_cast<int>(ms);
  }

 private:
  SteadyClock::time_point zero_ = SteadyClock::now();
};

class SdlWindow final : public Window {
 public:
  SdlWindow(SdlVideo video, WindowHandle window, ProgramEventTypes types)
      : video_(std::move(video)),
        window_(std::move(window)),
        events_(*window_, keys_, types),
        display_([this] { events_.sendNewFrame(); }),
        picture_(*window_) {}

  ports::Display& display() override { return display_; }
  ports::KeySource& keys() override { return keys_; }
  [[noreturn]] void run(const std::function<int()>& program) override;

 private:
  std::thread startProgram(const std::function<int()>& program);
  void waitForWork();
  // False once the program has ended.
  bool handleEvents();
  void takeNewFrame();
  void drawWhatIsDue();
  [[noreturn]] void endProcess(std::thread& program);

  // Taken down from the last: what draws on the window and reads its events before the
  // window, the window before SDL's video.
  SdlVideo video_;
  WindowHandle window_;
  WindowKeySource keys_;
  WindowEvents events_;
  WindowDisplay display_;
  WindowPicture picture_;
  FrameClock clock_;
  // The program's result, written on its thread before it sends its end.
  int result_ = EXIT_SUCCESS;
};

void SdlWindow::run(const std::function<int()>& program) {
  std::thread programThread = startProgram(program);
  clock_.start();
  drawWhatIsDue();
  for (;;) {
    waitForWork();
    if (!handleEvents()) break;
    takeNewFrame();
    drawWhatIsDue();
  }
  endProcess(programThread);
}

std::thread SdlWindow::startProgram(const std::function<int()>& program) {
  return std::thread([this, &program] {
    result_ = program();
    events_.sendProgramEnded();
  });
}

// Until an event comes (a new frame is one too) or the blink next changes the picture.
void SdlWindow::waitForWork() {
  const std::optional<std::uint64_t> blink = picture_.nextBlinkChange();
  events_.waitForEvent(blink ? std::optional<int>(clock_.msUntil(*blink)) : std::nullopt);
}

bool SdlWindow::handleEvents() {
  const WindowEvents::Handled handled = events_.handleWaiting();
  if (handled.pictureLost) picture_.lost();
  return !handled.programEnded;
}

void SdlWindow::takeNewFrame() {
  if (const std::optional<ScreenFrame> frame = display_.takeFrame()) picture_.setFrame(*frame);
}

void SdlWindow::drawWhatIsDue() {
  const std::uint64_t now = clock_.now();
  if (picture_.dueAt(now)) picture_.drawAt(now);
}

void SdlWindow::endProcess(std::thread& program) {
  program.join();
  // Taking the window down first would race the X server: another thread's last wake-up of
  // the event loop, sent on SDL's second connection, can reach the server after the window is
  // destroyed, and the error it draws ends the process with status 1. Ended here, the server
  // closes the window with the connection, and nothing is left to read its reply.
  std::fflush(nullptr);
  std::_Exit(result_);
}

}  // namespace

StartupResult<std::unique_ptr<Window>> openWindow() {
  const bool wayland = named("WAYLAND_DISPLAY");
  if (!wayland && !named("DISPLAY")) return StartupFailure{"no display to open the window on"};
  // Only the drivers of the display named are tried (SDL_VIDEODRIVER still decides): the others
  // complain on standard error when they find nothing.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland ? "wayland,x11" : "x11");
  // The program handles its own signals; SDL would turn SIGINT and SIGTERM into a quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The window's surface as the display system's own memory, not a texture of a GL renderer
  // behind it, which would bring the whole window to the screen for every change.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  StartupResult<SdlVideo> video = SdlVideo::start();
  if (!video) return video.failure();
  const SDL_Point size = firstSize();
  WindowHandle window(SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       size.x, size.y,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window) return StartupFailure{"the window cannot be made", sdlReason()};
  const StartupResult<ProgramEventTypes> events = registerProgramEvents();
  if (!events) return events.failure();
  SDL_StartTextInput();
  return std::unique_ptr<Window>(
      std::make_unique<SdlWindow>(std::move(*video), std::move(window), *events));
}

}  // namespace numtrn::platform
