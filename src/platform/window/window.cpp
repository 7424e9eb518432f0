#include "platform/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "platform/text_mode/screen_fit.h"
#include "platform/text_mode/screen_scaler.h"
#include "platform/text_mode/text_mode_renderer.h"
#include "platform/window/sdl_key_mapping.h"
#include "platform/window/window_display.h"
#include "platform/window/window_key_source.h"

namespace numtrn::platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kTitle = "NUMTRN";

// After two blink phases the blink and the cursor are where they began.
constexpr std::uint64_t kBlinkCycleFrames = 2 * kBlinkPhaseFrames;
static_assert(kBlinkCycleFrames % (2 * kCursorPhaseFrames) == 0);

// The window's first size: the 4:3 picture with each row of dots two pixels high where the
// desktop has room for it, else one and a bit.
constexpr int kLargeHeightPx = 2 * kScreenHeightPx;
constexpr int kSmallHeightPx = kScreenHeightPx * 27 / 20;

bool named(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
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

struct WindowState {
  SDL_Window* window = nullptr;
  // The window's own surface, drawn by the scaler, so that a change as small as the cursor's
  // blink reaches the screen as that rectangle alone. A new one after every change of size.
  SDL_Surface* surface = nullptr;
  std::optional<ScreenScaler> scaler;
  Uint32 newFrameEvent = 0;
  Uint32 programEndedEvent = 0;
  std::unique_ptr<WindowDisplay> display;
  WindowKeySource keys;
  SdlKeyMapping mapping;
  // The frame's picture in each phase of the blink and the cursor, drawn when first needed;
  // the picture on the window, empty until the whole window is drawn.
  std::array<std::vector<std::uint32_t>, kBlinkCycleFrames / kCursorPhaseFrames> phases;
  std::vector<std::uint32_t> shown;
  std::vector<std::uint32_t> scaled;
  ScreenFrame frame;
  Clock::time_point frameZero = Clock::now();

  ~WindowState() {
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void pushEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
  }

  std::uint64_t currentFrame() const { return frameAt(Clock::now() - frameZero); }

  // Milliseconds until the picture changes by blinking alone, -1 for never.
  int blinkWaitMs(std::uint64_t shownFrame) const {
    const std::optional<std::uint64_t> next =
        nextChangeFrame(frame.cells, frame.cursor, shownFrame);
    if (!next) return -1;
    const auto wait = frameZero + frameStart(*next) - Clock::now();
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
    return ms < 0 ? 0 : static_cast<int>(ms);
  }

  void newFrame(const ScreenFrame& next) {
    frame = next;
    for (auto& picture : phases) picture.clear();
  }

  // The picture repeats with the blink, so each phase is drawn once for a frame.
  const std::vector<std::uint32_t>& pictureAt(std::uint64_t frameNumber) {
    const std::uint64_t inCycle = frameNumber % kBlinkCycleFrames;
    std::vector<std::uint32_t>& picture = phases[inCycle / kCursorPhaseFrames];
    if (picture.empty()) {
      picture.resize(static_cast<std::size_t>(kScreenWidthPx) * kScreenHeightPx);
      renderTextMode(frame.cells, frame.cursor, inCycle, picture);
    }
    return picture;
  }

  // The dots that differ from the picture on the window; all of them when the window has none.
  std::optional<SDL_Rect> changedDots(const std::vector<std::uint32_t>& pixels) const {
    if (shown.empty()) return SDL_Rect{0, 0, kScreenWidthPx, kScreenHeightPx};
    int left = kScreenWidthPx;
    int right = -1;
    int top = kScreenHeightPx;
    int bottom = -1;
    constexpr auto kRowBytes = static_cast<std::size_t>(kScreenWidthPx) * sizeof(std::uint32_t);
    for (int y = 0; y < kScreenHeightPx; ++y) {
      const std::uint32_t* now = pixels.data() + static_cast<std::ptrdiff_t>(y) * kScreenWidthPx;
      const std::uint32_t* before = shown.data() + static_cast<std::ptrdiff_t>(y) * kScreenWidthPx;
      if (std::memcmp(now, before, kRowBytes) == 0) continue;
      int first = 0;
      while (now[first] == before[first]) ++first;
      int last = kScreenWidthPx - 1;
      while (now[last] == before[last]) --last;
      left = std::min(left, first);
      right = std::max(right, last);
      top = std::min(top, y);
      bottom = y;
    }
    if (right < 0) return std::nullopt;
    return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
  }

  // The window pixels that show the dots, with the pixel of smoothing around them.
  SDL_Rect windowPixelsOf(const SDL_Rect& dots, const ScreenFit& fit) const {
    const int left = fit.x + dots.x * fit.width / kScreenWidthPx - 1;
    const int top = fit.y + dots.y * fit.height / kScreenHeightPx - 1;
    const int right =
        fit.x + ((dots.x + dots.w) * fit.width + kScreenWidthPx - 1) / kScreenWidthPx + 1;
    const int bottom =
        fit.y + ((dots.y + dots.h) * fit.height + kScreenHeightPx - 1) / kScreenHeightPx + 1;
    const SDL_Rect around{left, top, right - left, bottom - top};
    const SDL_Rect place{fit.x, fit.y, fit.width, fit.height};
    SDL_Rect inside{};
    SDL_IntersectRect(&around, &place, &inside);
    return inside;
  }

  void draw(std::uint64_t frameNumber) {
    if (surface == nullptr) surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return;
    const ScreenFit fit = fitScreen(surface->w, surface->h);
    if (!scaler || scaler->fit() != fit) {
      scaler.emplace(fit);
      shown.clear();
    }
    const std::vector<std::uint32_t>& pixels = pictureAt(frameNumber);
    const std::optional<SDL_Rect> dots = changedDots(pixels);
    if (!dots) return;
    const bool whole = shown.empty();
    const SDL_Rect changed =
        whole ? SDL_Rect{fit.x, fit.y, fit.width, fit.height} : windowPixelsOf(*dots, fit);
    scaled.resize(static_cast<std::size_t>(changed.w) * static_cast<std::size_t>(changed.h));
    scaler->draw(pixels, changed.x, changed.y, changed.w, changed.h, scaled, changed.w);
    if (SDL_LockSurface(surface) != 0) return;
    if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    auto* target = static_cast<std::uint8_t*>(surface->pixels) +
                   static_cast<std::ptrdiff_t>(changed.y) * surface->pitch +
                   static_cast<std::ptrdiff_t>(changed.x) * surface->format->BytesPerPixel;
    SDL_ConvertPixels(changed.w, changed.h, SDL_PIXELFORMAT_RGB888, scaled.data(),
                      changed.w * static_cast<int>(sizeof(std::uint32_t)), surface->format->format,
                      target, surface->pitch);
    SDL_UnlockSurface(surface);
    if (whole) {
      SDL_UpdateWindowSurface(window);
    } else {
      SDL_UpdateWindowSurfaceRects(window, &changed, 1);
    }
    shown = pixels;
  }

  void toggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

  // Handles one event; false once the program has ended.
  bool handle(const SDL_Event& event, bool& redraw) {
    if (event.type == programEndedEvent) return false;
    switch (event.type) {
      case SDL_QUIT:
        // Nothing of the drill's needs giving back in a window, and a sounding melody must
        // stop now: the process ends where it stands.
        std::_Exit(EXIT_SUCCESS);
      case SDL_KEYDOWN: {
        const KeyPress press = mapping.keyDown(event.key.keysym, event.key.repeat != 0);
        if (press.key) keys.push(*press.key);
        if (press.toggleFullScreen) toggleFullScreen();
        break;
      }
      case SDL_KEYUP:
        mapping.keyUp();
        break;
      case SDL_TEXTINPUT:
        for (const ports::Key& key : mapping.textInput(event.text.text)) keys.push(key);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          surface = nullptr;
          shown.clear();
          redraw = true;
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
          shown.clear();
          redraw = true;
        }
        break;
      default:
        break;
    }
    return true;
  }
};

class SdlWindow final : public Window {
 public:
  explicit SdlWindow(std::unique_ptr<WindowState> state) : state_(std::move(state)) {}

  ports::Display& display() override { return *state_->display; }
  ports::KeySource& keys() override { return state_->keys; }
  [[noreturn]] void run(const std::function<int()>& program) override;

 private:
  std::unique_ptr<WindowState> state_;
};

void SdlWindow::run(const std::function<int()>& program) {
  WindowState& s = *state_;
  int result = EXIT_SUCCESS;
  std::thread thread([&] {
    result = program();
    s.pushEvent(s.programEndedEvent);
  });
  s.frameZero = Clock::now();
  std::uint64_t shownFrame = s.currentFrame();
  s.draw(shownFrame);
  for (bool running = true; running;) {
    const int waitMs = s.blinkWaitMs(shownFrame);
    SDL_Event event;
    bool redraw = false;
    int got = waitMs < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, waitMs);
    while (got != 0 && running) {
      running = s.handle(event, redraw);
      got = SDL_PollEvent(&event);
    }
    if (const std::optional<ScreenFrame> frame = s.display->takeFrame()) {
      s.newFrame(*frame);
      redraw = true;
    }
    const std::uint64_t now = s.currentFrame();
    const std::optional<std::uint64_t> next =
        nextChangeFrame(s.frame.cells, s.frame.cursor, shownFrame);
    if (next && now >= *next) redraw = true;
    if (redraw && running) {
      s.draw(now);
      shownFrame = now;
    }
  }
  thread.join();
  // Taking the window down first would race the X server: another thread's last wake-up of
  // the event loop, sent on SDL's second connection, can reach the server after the window is
  // destroyed, and the error it draws ends the process with status 1. Ended here, the server
  // closes the window with the connection, and nothing is left to read its reply.
  std::fflush(nullptr);
  std::_Exit(result);
}

}  // namespace

std::unique_ptr<Window> openWindow() {
  const bool wayland = named("WAYLAND_DISPLAY");
  if (!wayland && !named("DISPLAY")) return nullptr;
  // Only the drivers of the display named are tried (SDL_VIDEODRIVER still decides): the others
  // complain on standard error when they find nothing.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland ? "wayland,x11" : "x11");
  // The program handles its own signals; SDL would turn SIGINT and SIGTERM into a quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The window's surface as the display system's own memory, not a texture of a GL renderer
  // behind it, which would bring the whole window to the screen for every change.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  auto state = std::make_unique<WindowState>();
  const SDL_Point size = firstSize();
  state->window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                   size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (state->window == nullptr) return nullptr;
  state->newFrameEvent = SDL_RegisterEvents(2);
  if (state->newFrameEvent == static_cast<Uint32>(-1)) return nullptr;
  state->programEndedEvent = state->newFrameEvent + 1;
  WindowState* raw = state.get();
  state->display = std::make_unique<WindowDisplay>([raw] { raw->pushEvent(raw->newFrameEvent); });
  SDL_StartTextInput();
  return std::make_unique<SdlWindow>(std::move(state));
}

}  // namespace numtrn::platform
