#include "platform/web/screen_painter.h"

#include <algorithm>
#include <cstring>

namespace numtrn::platform {

static_assert(ScreenPainter::kCycleFrames % (2 * kCursorPhaseFrames) == 0);

void ScreenPainter::setFrame(const ports::CellGrid& cells, const ports::CursorView& cursor) {
  cells_ = cells;
  cursor_ = cursor;
  for (std::vector<std::uint32_t>& picture : phases_) picture.clear();
  blinkRows_ = rowsThatBlink(cells, cursor);
  shownThisFrame_ = false;
}

// The blink shows or blanks a blinking cell, the cursor's phase draws it or not: nothing else
// of the picture changes from one phase to the next.
ScreenPainter::DotRows ScreenPainter::rowsThatBlink(const ports::CellGrid& cells,
                                                    const ports::CursorView& cursor) {
  int first = ports::kScreenRows + 1;
  int last = 0;
  const auto include = [&](int row) {
    first = std::min(first, row);
    last = std::max(last, row);
  };
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (blinks(cells[i])) include(ports::rowOfIndex(i));
  }
  if (cursor.visible) include(cursor.row);
  if (last == 0) return {};
  return {(first - 1) * kCellHeight, last * kCellHeight};
}

void ScreenPainter::setFit(const ScreenFit& fit) {
  // The canvas is the fitted rectangle itself: its pixels count from the rectangle's corner.
  fit_ = fit;
  fit_.x = 0;
  fit_.y = 0;
  scaler_.emplace(fit_);
  shown_.clear();
  const std::size_t bandPixels =
      std::max(kBandPixels, static_cast<std::size_t>(std::max(fit_.width, 0)));
  scaled_.resize(bandPixels);
  rgba_.resize(4 * bandPixels);
}

const std::vector<std::uint32_t>& ScreenPainter::pictureAt(std::uint64_t frame) {
  const std::uint64_t inCycle = frame % kCycleFrames;
  std::vector<std::uint32_t>& picture =
      phases_[static_cast<std::size_t>(inCycle / kCursorPhaseFrames)];
  if (picture.empty()) {
    picture.resize(static_cast<std::size_t>(kScreenWidthPx) * kScreenHeightPx);
    renderTextMode(cells_, cursor_, inCycle, picture);
  }
  return picture;
}

std::optional<PixelRect> ScreenPainter::changedDots(const std::vector<std::uint32_t>& picture,
                                                    DotRows rows) const {
  if (shown_.empty()) return PixelRect{0, 0, kScreenWidthPx, kScreenHeightPx};
  int left = kScreenWidthPx;
  int right = -1;
  int top = kScreenHeightPx;
  int bottom = -1;
  constexpr auto kRowBytes = static_cast<std::size_t>(kScreenWidthPx) * sizeof(std::uint32_t);
  for (int y = rows.top; y < rows.bottom; ++y) {
    const std::uint32_t* now = picture.data() + static_cast<std::ptrdiff_t>(y) * kScreenWidthPx;
    const std::uint32_t* before = shown_.data() + static_cast<std::ptrdiff_t>(y) * kScreenWidthPx;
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
  return PixelRect{left, top, right - left + 1, bottom - top + 1};
}

// The canvas pixels that show the dots, with the pixel of smoothing around them.
PixelRect ScreenPainter::canvasPixelsOf(const PixelRect& dots) const {
  const int left = std::max(0, dots.x * fit_.width / kScreenWidthPx - 1);
  const int top = std::max(0, dots.y * fit_.height / kScreenHeightPx - 1);
  const int right = std::min(
      fit_.width, ((dots.x + dots.width) * fit_.width + kScreenWidthPx - 1) / kScreenWidthPx + 1);
  const int bottom =
      std::min(fit_.height,
               ((dots.y + dots.height) * fit_.height + kScreenHeightPx - 1) / kScreenHeightPx + 1);
  return {left, top, right - left, bottom - top};
}

std::optional<PixelRect> ScreenPainter::paint(std::uint64_t frame, const Draw& draw) {
  if (!scaler_ || fit_.width <= 0 || fit_.height <= 0) return std::nullopt;
  const std::vector<std::uint32_t>& picture = pictureAt(frame);
  const DotRows rows = shownThisFrame_ ? blinkRows_ : DotRows{0, kScreenHeightPx};
  const std::optional<PixelRect> dots = changedDots(picture, rows);
  shownThisFrame_ = true;
  if (!dots) return std::nullopt;
  const PixelRect rect =
      shown_.empty() ? PixelRect{0, 0, fit_.width, fit_.height} : canvasPixelsOf(*dots);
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
  keepShown(picture, *dots);
  return rect;
}

// Outside the changed dots the picture shown is the new one already.
void ScreenPainter::keepShown(const std::vector<std::uint32_t>& picture, const PixelRect& dots) {
  if (shown_.empty()) {
    shown_ = picture;
    return;
  }
  const auto from = static_cast<std::ptrdiff_t>(dots.y) * kScreenWidthPx;
  const auto to = static_cast<std::ptrdiff_t>(dots.y + dots.height) * kScreenWidthPx;
  std::copy(picture.begin() + from, picture.begin() + to, shown_.begin() + from);
}

}  // namespace numtrn::platform
