#include "platform/text_mode/picture_damage.h"

#include <algorithm>
#include <cstddef>

#include "platform/text_mode/text_mode_renderer.h"

namespace numtrn::platform {

namespace {

// The smallest rectangle of cells holding those it is told of.
class CellBounds {
 public:
  void add(int row, int column) {
    top_ = std::min(top_, row);
    bottom_ = std::max(bottom_, row);
    left_ = std::min(left_, column);
    right_ = std::max(right_, column);
  }
  void add(const std::optional<CursorMark>& cursor) {
    if (cursor) add(cursor->row, cursor->column);
  }
  std::optional<PixelRect> dots() const {
    if (bottom_ == 0) return std::nullopt;
    return PixelRect{(left_ - 1) * kCellWidth, (top_ - 1) * kCellHeight,
                     (right_ - left_ + 1) * kCellWidth, (bottom_ - top_ + 1) * kCellHeight};
  }

 private:
  int top_ = ports::kScreenRows + 1;
  int bottom_ = 0;
  int left_ = ports::kScreenColumns + 1;
  int right_ = 0;
};

}  // namespace

std::optional<PixelRect> changedCells(const ScreenInFrame& before, const ScreenInFrame& now) {
  const bool blinkChanged = blinkShownIn(before.frame) != blinkShownIn(now.frame);
  CellBounds changed;
  for (std::size_t index = 0; index < ports::kCellCount; ++index) {
    const ports::Cell& was = before.cells[index];
    const ports::Cell& is = now.cells[index];
    if (was == is && !(blinkChanged && ports::blinks(is))) continue;
    changed.add(ports::rowOfIndex(index), ports::columnOfIndex(index));
  }
  const std::optional<CursorMark> cursorWas = cursorMarkIn(before.cursor, before.frame);
  const std::optional<CursorMark> cursorIs = cursorMarkIn(now.cursor, now.frame);
  if (cursorWas != cursorIs) {
    changed.add(cursorWas);
    changed.add(cursorIs);
  }
  return changed.dots();
}

PixelRect fittedPixelsOf(const PixelRect& dots, const ScreenFit& fit) {
  const int left = fit.x + dots.x * fit.width / kScreenWidthPx - 1;
  const int top = fit.y + dots.y * fit.height / kScreenHeightPx - 1;
  const int right =
      fit.x + ((dots.x + dots.width) * fit.width + kScreenWidthPx - 1) / kScreenWidthPx + 1;
  const int bottom =
      fit.y + ((dots.y + dots.height) * fit.height + kScreenHeightPx - 1) / kScreenHeightPx + 1;
  const int insideLeft = std::max(left, fit.x);
  const int insideTop = std::max(top, fit.y);
  const int insideRight = std::min(right, fit.x + fit.width);
  const int insideBottom = std::min(bottom, fit.y + fit.height);
  return {insideLeft, insideTop, insideRight - insideLeft, insideBottom - insideTop};
}

}  // namespace numtrn::platform
