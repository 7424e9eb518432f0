#include "platform/window/window_picture.h"

#include <SDL_surface.h>

#include <algorithm>
#include <array>
#include <cstddef>

#include "platform/text_mode/screen_fit.h"
#include "platform/window/window_size.h"

namespace numtrn::platform {

namespace {

// The scaler's own pixels, 0x00RRGGBB in 32 bits, which it can draw straight onto a surface.
constexpr Uint32 kScalerFormat = SDL_PIXELFORMAT_RGB888;

// Fills the surface around the fitted rectangle with black.
void fillBorders(SDL_Surface& surface, const ScreenFit& fit) {
  const int right = fit.x + fit.width;
  const int bottom = fit.y + fit.height;
  const std::array<SDL_Rect, 4> borders = {{
      {0, 0, surface.w, fit.y},
      {0, bottom, surface.w, surface.h - bottom},
      {0, fit.y, fit.x, fit.height},
      {right, fit.y, surface.w - right, fit.height},
  }};
  SDL_FillRects(&surface, borders.data(), static_cast<int>(borders.size()),
                SDL_MapRGB(surface.format, 0, 0, 0));
}

}  // namespace

void WindowPicture::setFrame(const ScreenFrame& frame) {
  pictures_.setFrame(frame.cells, frame.cursor);
  changed_ = true;
}

void WindowPicture::lost() {
  shown_.reset();
  changed_ = true;
}

bool WindowPicture::dueAt(std::uint64_t frameNumber) const {
  if (changed_) return true;
  const std::optional<std::uint64_t> next = nextBlinkChange();
  return next && frameNumber >= *next;
}

std::optional<std::uint64_t> WindowPicture::nextBlinkChange() const {
  return pictures_.nextChangeAfter(shownFrame_);
}

void WindowPicture::drawAt(std::uint64_t frameNumber) {
  shownFrame_ = frameNumber;
  changed_ = false;
  // Asked for every time: a resize leaves a new one behind.
  SDL_Surface* surface = SDL_GetWindowSurface(&window_);
  if (surface == nullptr) return;
  // Of the surface, only what the window really shows. Its size is asked of the server only
  // when the picture is drawn whole or the surface changed, as the window's size changes only so
  // (a resize or an uncovering loses the picture): the cursor's blink makes no round trip.
  const SDL_Point surfaceSize{surface->w, surface->h};
  if (!shown_ || !scaler_ || surfaceSize.x != surfaceSize_.x || surfaceSize.y != surfaceSize_.y) {
    const SDL_Point visible = windowSizePx(window_);
    const ScreenFit fit =
        fitScreen(std::min(surface->w, visible.x), std::min(surface->h, visible.y));
    surfaceSize_ = surfaceSize;
    if (!scaler_ || scaler_->fit() != fit) {
      scaler_.emplace(fit);
      shown_.reset();
    }
  }
  const ScreenFit& fit = scaler_->fit();
  const ScreenInFrame screen = pictures_.screenIn(frameNumber);
  const bool whole = !shown_;
  PixelRect area{fit.x, fit.y, fit.width, fit.height};
  if (!whole) {
    const std::optional<PixelRect> dots = changedCells(*shown_, screen);
    if (!dots) return;
    area = fittedPixelsOf(*dots, fit);
  }
  if (!drawOnSurface(*surface, pictures_.at(frameNumber), area, whole)) return;
  if (whole) {
    SDL_UpdateWindowSurface(&window_);
  } else {
    const SDL_Rect rect{area.x, area.y, area.width, area.height};
    SDL_UpdateWindowSurfaceRects(&window_, &rect, 1);
  }
  shown_ = screen;
}

bool WindowPicture::drawOnSurface(SDL_Surface& surface, std::span<const std::uint32_t> picture,
                                  const PixelRect& area, bool whole) {
  if (SDL_LockSurface(&surface) != 0) return false;
  if (whole) fillBorders(surface, scaler_->fit());
  if (area.width <= 0 || area.height <= 0) {
    SDL_UnlockSurface(&surface);
    return true;
  }
  auto* target = static_cast<std::uint8_t*>(surface.pixels) +
                 static_cast<std::ptrdiff_t>(area.y) * surface.pitch +
                 static_cast<std::ptrdiff_t>(area.x) * surface.format->BytesPerPixel;
  if (surface.format->format == kScalerFormat) {
    const int pitchPx = surface.pitch / static_cast<int>(sizeof(std::uint32_t));
    const std::span<std::uint32_t> out(
        reinterpret_cast<std::uint32_t*>(target),
        static_cast<std::size_t>(area.height - 1) * pitchPx + static_cast<std::size_t>(area.width));
    scaler_->draw(picture, area.x, area.y, area.width, area.height, out, pitchPx);
  } else {
    scaled_.resize(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
    scaler_->draw(picture, area.x, area.y, area.width, area.height, scaled_, area.width);
    SDL_ConvertPixels(area.width, area.height, kScalerFormat, scaled_.data(),
                      area.width * static_cast<int>(sizeof(std::uint32_t)), surface.format->format,
                      target, surface.pitch);
  }
  SDL_UnlockSurface(&surface);
  return true;
}

}  // namespace numtrn::platform
