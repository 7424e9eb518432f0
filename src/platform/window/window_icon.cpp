/*
 * Enlarges the icon's dots into a temporary surface by repeating each one, then hands that to SDL.
 */
#include "platform/window/window_icon.h"

#include <SDL_surface.h>

#include <cstddef>
#include <cstdint>

#include "platform/text_mode/icon_picture.h"

namespace numtrn::platform {

void setWindowIcon(SDL_Window& window) {
  static_assert(kWindowIconPx % kIconDots == 0, "each dot a block of whole pixels");
  constexpr int kDotPx = kWindowIconPx / kIconDots;
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormat(0, kWindowIconPx, kWindowIconPx, 32, SDL_PIXELFORMAT_RGB888);
  if (icon == nullptr) return;
  const IconDots dots = iconDots();
  for (int y = 0; y < kWindowIconPx; ++y) {
    // Rows are stepped by pitch, in bytes, as a surface's row may be longer than its pixels.
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(icon->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * icon->pitch);
    for (int x = 0; x < kWindowIconPx; ++x) {
      // Integer division finds the dot: with kDotPx 4, pixel x 7, y 9 takes column 1 of row 2.
      row[x] = dots[static_cast<std::size_t>(y / kDotPx) * kIconDots +
                    static_cast<std::size_t>(x / kDotPx)];
    }
  }
  SDL_SetWindowIcon(&window, icon);
  // SDL keeps its own copy of the icon.
  SDL_FreeSurface(icon);
}

}  // namespace numtrn::platform
