/*
 * Produces the RGBA pixels that bring the canvas up to a given frame. The frame's picture is
 * compared with the one painted last, and the rectangle of differing dots is mapped to canvas
 * pixels, scaled and split into bytes. Until a fit with a positive size is set, nothing is
 * painted.
 */
#include "platform/web/screen_painter.h"

#include <span>

namespace numtrn::platform {

void ScreenPainter::setFrame(const ports::CellGrid& cells, const ports::CursorView& cursor) {
  pictures_.setFrame(cells, cursor);
}

void ScreenPainter::setFit(const ScreenFit& fit) {
  // The canvas is the fitted rectangle itself: its pixels count from the rectangle's corner.
  fit_ = fit;
  fit_.x = 0;
  fit_.y = 0;
  scaler_.emplace(fit_);
  // An empty shown_ tells paint() that there is nothing to compare with.
  shown_.clear();
}

std::optional<PixelRect> ScreenPainter::paint(std::uint64_t frame) {
  if (!scaler_ || fit_.width <= 0 || fit_.height <= 0) return std::nullopt;
  const std::span<const std::uint32_t> picture = pictures_.at(frame);
  PixelRect rect{0, 0, fit_.width, fit_.height};
  if (!shown_.empty()) {
    const std::optional<PixelRect> dots = changedDots(shown_, picture);
    if (!dots) return std::nullopt;
    rect = fittedPixelsOf(*dots, fit_);
  }
  const auto count = static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height);
  scaled_.resize(count);
  scaler_->draw(picture, rect.x, rect.y, rect.width, rect.height, scaled_, rect.width);
  rgba_.resize(count * 4);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t pixel = scaled_[i];
    // The pixel 0x00AA5500 becomes the bytes AA, 55, 00, FF: red first, and opaque.
    rgba_[4 * i] = static_cast<std::uint8_t>(pixel >> 16);
    rgba_[4 * i + 1] = static_cast<std::uint8_t>(pixel >> 8);
    rgba_[4 * i + 2] = static_cast<std::uint8_t>(pixel);
    rgba_[4 * i + 3] = 0xFF;
  }
  shown_.assign(picture.begin(), picture.end());
  return rect;
}

}  // namespace numtrn::platform
