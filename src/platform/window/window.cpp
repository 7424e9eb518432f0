#include "platform/window/window.h"

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

#include "platform/window/screen_fit.h"
#include "platform/window/sdl_key_mapping.h"
#include "platform/window/text_mode_renderer.h"
#include "platform/window/window_display.h"
#include "platform/window/window_key_source.h"

namespace numtrn::platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kTitle = "NUMTRN";

// The window's first size: the 4:3 picture with each row of dots two pixels high where the
// desktop has room for it, else one and a bit.
constexpr int kLargeHeightPx = 2 * kScreenHeightPx;
constexpr int kSmallHeightPx = kScreenHeightPx * 27 / 20;

bool displayNamed() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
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

}  // namespace

struct Window::State {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  // The 720x400 picture, the picture enlarged by whole dots, and that enlargement's factors.
  SDL_Texture* screen = nullptr;
  SDL_Texture* enlarged = nullptr;
  int enlargedScaleX = 0;
  int enlargedScaleY = 0;
  Uint32 newFrameEvent = 0;
  Uint32 programEndedEvent = 0;
  std::unique_ptr<WindowDisplay> display;
  WindowKeySource keys;
  SdlKeyMapping mapping;
  std::vector<std::uint32_t> pixels =
      std::vector<std::uint32_t>(static_cast<std::size_t>(kScreenWidthPx) * kScreenHeightPx);
  ScreenFrame frame;
  Clock::time_point frameZero = Clock::now();

  ~State() {
    if (enlarged != nullptr) SDL_DestroyTexture(enlarged);
    if (screen != nullptr) SDL_DestroyTexture(screen);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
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

  bool ensureEnlarged(const ScreenFit& fit) {
    if (enlarged != nullptr && enlargedScaleX == fit.preScaleX && enlargedScaleY == fit.preScaleY) {
      return true;
    }
    if (enlarged != nullptr) SDL_DestroyTexture(enlarged);
    enlarged = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                 kScreenWidthPx * fit.preScaleX, kScreenHeightPx * fit.preScaleY);
    if (enlarged == nullptr) return false;
    SDL_SetTextureScaleMode(enlarged, SDL_ScaleModeLinear);
    enlargedScaleX = fit.preScaleX;
    enlargedScaleY = fit.preScaleY;
    return true;
  }

  void draw(std::uint64_t frameNumber) {
    renderTextMode(frame.cells, frame.cursor, frameNumber, pixels);
    SDL_UpdateTexture(screen, nullptr, pixels.data(),
                      kScreenWidthPx * static_cast<int>(sizeof(std::uint32_t)));
    int widthPx = 0;
    int heightPx = 0;
    SDL_GetRendererOutputSize(renderer, &widthPx, &heightPx);
    const ScreenFit fit = fitScreen(widthPx, heightPx);
    SDL_Texture* shown = screen;
    if (ensureEnlarged(fit)) {
      SDL_SetRenderTarget(renderer, enlarged);
      SDL_RenderCopy(renderer, screen, nullptr, nullptr);
      SDL_SetRenderTarget(renderer, nullptr);
      shown = enlarged;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer);
    const SDL_Rect place{fit.x, fit.y, fit.width, fit.height};
    SDL_RenderCopy(renderer, shown, nullptr, &place);
    SDL_RenderPresent(renderer);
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
      case SDL_TEXTINPUT:
        for (const ports::Key& key : mapping.textInput(event.text.text)) keys.push(key);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_EXPOSED) {
          redraw = true;
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        redraw = true;
        break;
      default:
        break;
    }
    return true;
  }
};

std::unique_ptr<Window> Window::open() {
  if (!displayNamed()) return nullptr;
  // The program handles its own signals; SDL would turn SIGINT and SIGTERM into a quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  auto state = std::make_unique<State>();
  const SDL_Point size = firstSize();
  state->window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                   size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (state->window == nullptr) return nullptr;
  state->renderer = SDL_CreateRenderer(state->window, -1, SDL_RENDERER_TARGETTEXTURE);
  if (state->renderer == nullptr) state->renderer = SDL_CreateRenderer(state->window, -1, 0);
  if (state->renderer == nullptr) return nullptr;
  state->screen = SDL_CreateTexture(state->renderer, SDL_PIXELFORMAT_RGB888,
                                    SDL_TEXTUREACCESS_STREAMING, kScreenWidthPx, kScreenHeightPx);
  if (state->screen == nullptr) return nullptr;
  SDL_SetTextureScaleMode(state->screen, SDL_ScaleModeNearest);
  state->newFrameEvent = SDL_RegisterEvents(2);
  if (state->newFrameEvent == static_cast<Uint32>(-1)) return nullptr;
  state->programEndedEvent = state->newFrameEvent + 1;
  State* raw = state.get();
  state->display = std::make_unique<WindowDisplay>([raw] { raw->pushEvent(raw->newFrameEvent); });
  SDL_StartTextInput();
  return std::unique_ptr<Window>(new Window(std::move(state)));
}

Window::Window(std::unique_ptr<State> state) : state_(std::move(state)) {}

Window::~Window() = default;

ports::Display& Window::display() {
  return *state_->display;
}

ports::KeySource& Window::keys() {
  return state_->keys;
}

int Window::run(const std::function<int()>& program) {
  State& s = *state_;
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
      s.frame = *frame;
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
  return result;
}

}  // namespace numtrn::platform
