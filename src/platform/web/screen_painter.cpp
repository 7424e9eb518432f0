#include "platform/web/screen_painter.h"

#include <algorithm>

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
  shown_.reset();
  const std::size_t bandPixels =
      std::max(kBandPixels, static_cast<std::size_t>(std::max(fit_.width, 0)));
  scaled_.resize(bandPixels);
  rgba_.resize(4 * bandPixels);
}

std::optional<PixelRect> ScreenPainter::paint(std::uint64_t frame, const Draw& draw) {
  if (!scaler_ || fit_.width <= 0 || fit_.height <= 0) return std::nullopt;
  const ScreenInFrame screen = pictures_.screenIn(frame);
  PixelRect rect{0, 0, fit_.width, fit_.height};
  if (shown_) {
    const std::optional<PixelRect> dots = changedCells(*shown_, screen);
    if (!dots) return std::nullopt;
    rect = fittedPixelsOf(*dots, fit_);
  }
  const std::span<const std::uint32_t> picture = pictures_.at(frame);
  const int bandRows =
      std::max(1, static_cast<int>(kBandPixels / static_cast<std::size_t>(rect.width)));
  for (int top = rect.y; top < rect.y + rect.height; top += bandRows) {
    const PixelRect band{rect.x, top, rect.width, std::min(bandRows, rect.y + rect.height - top)};
    const auto count = static_cast<std::size_t>(band.width) * static_cast<std::size_t>(band.height);
    scaler_->draw(picture, band.x, band.y, band.width, band.height, scaled_, band.width);
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint32_t pixel = scaled_[i];
      rgba_[4 * i] = static_cast<std::uint8_t>(pixel >> 16);
      rgba_[4 * i + 1] = static_cast<std::uint8_t>(pixel >> 8);
      rgba_[4 * i + 2] = static_cast<std::uint8_t>(pixel);
      rgba_[4 * i + 3] = 0xFF;
    }
    draw(std::span(rgba_).first(4 * count), band);
  }
  shown_ = screen;
  return rect;
}

}  // namespace numtrn::platform
