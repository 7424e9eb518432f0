/*
 * Asks the X server for the window's geometry and falls back on SDL's size when the window is not
 * X11's or the request fails.
 */
#include "platform/window/window_size.h"

#include <SDL_syswm.h>

#include <optional>

namespace numtrn::platform {

namespace {

std::optional<SDL_Point> x11SizePx(SDL_Window& window) {
  SDL_SysWMinfo info;
  // SDL checks the version in info before filling it, so it must be set first.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(&window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  ::Window root = 0;
  int x = 0;
  int y = 0;
  unsigned width = 0;
  unsigned height = 0;
  unsigned border = 0;
  unsigned depth = 0;
  // Waits for the server's reply; zero means failure, and only the width and height are used.
  if (XGetGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &width, &height,
                   &border, &depth) == 0) {
    return std::nullopt;
  }
  return SDL_Point{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

SDL_Point windowSizePx(SDL_Window& window) {
  if (const std::optional<SDL_Point> x11 = x11SizePx(window)) return *x11;
  SDL_Point size{};
  SDL_GetWindowSizeInPixels(&window, &size.x, &size.y);
  return size;
}

}  // namespace numtrn::platform
