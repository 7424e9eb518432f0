#include "platform/window/window_picture.h"

#include <SDL_surface.h>

#include <cstddef>

#include "platform/text_mode/screen_fit.h"

namespace numtrn::platform {

void WindowPicture::setFrame(const ScreenFrame& frame) {
  pictures_.setFrame(frame.cells, frame.cursor);
  changed_ = true;
}

void WindowPicture::lost() {
  shown_.clear();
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
  const ScreenFit fit = fitScreen(surface->w, surface->h);
  if (!scaler_ || scaler_->fit() != fit) {
    scaler_.emplace(fit);
    shown_.clear();
  }
  const std::span<const std::uint32_t> picture = pictures_.at(frameNumber);
  const bool whole = shown_.empty();
  PixelRect area{fit.x, fit.y, fit.width, fit.height};
  if (!whole) {
    const std::optional<PixelRect> dots = changedDots(shown_, picture);
    if (!dots) return;
    area = fittedPixelsOf(*dots, fit);
  }
  if (!drawOnSurface(*surface, picture, area, whole)) return;
  if (whole) {
    SDL_UpdateWindowSurface(&window_);
  } else {
    const SDL_Rect rect{area.x, area.y, area.width, area.height};
    SDL_UpdateWindowSurfaceRects(&window_, &rect, 1);
  }
  shown_.assign(picture.begin(), picture.end());
}

bool WindowPicture::drawOnSurface(SDL_Surface& surface, std::span<const std::uint32_t> picture,
                                  const PixelRect& area, bool whole) {
  scaled_.resize(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
  scaler_->draw(picture, area.x, area.y, area.width, area.height, scaled_, area.width);
  if (SDL_LockSurface(&surface) != 0) return false;
  // The borders are black.
  if (whole) SDL_FillRect(&surface, nullptr, SDL_MapRGB(surface.format, 0, 0, 0));
  auto* target = static_cast<std::uint8_t*>(surface.pixels) +
                 static_cast<std::ptrdiff_t>(area.y) * surface.pitch +
                 static_cast<std::ptrdiff_t>(area.x) * surface.format->BytesPerPixel;
  SDL_ConvertPixels(area.width, area.height, SDL_PIXELFORMAT_RGB888, scaled_.data(),
                    area.width * static_cast<int>(sizeof(std::uint32_t)), surface.format->format,
                    target, surface.pitch);
  SDL_UnlockSurface(&surface);
  return true;
}

}  // namespace numtrn::platform
