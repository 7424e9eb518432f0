/*
 * Finds the bounding box of the dots that differ between two pictures, then maps such a box to
 * window pixels, widened for smoothing and clipped to the fitted rectangle.
 */
#include "platform/text_mode/picture_damage.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/text_mode/text_mode_renderer.h"

namespace numtrn::platform {

std::optional<PixelRect> changedDots(std::span<const std::uint32_t> before,
                                     std::span<const std::uint32_t> now) {
  int left = kScreenWidthPx;
  int right = -1;
  int top = kScreenHeightPx;
  int bottom = -1;
  constexpr auto kRowBytes = static_cast<std::size_t>(kScreenWidthPx) * sizeof(std::uint32_t);
  for (int y = 0; y < kScreenHeightPx; ++y) {
    const std::uint32_t* was = before.data() + static_cast<std::ptrdiff_t>(y) * kScreenWidthPx;
    const std::uint32_t* is = now.data() + static_cast<std::ptrdiff_t>(y) * kScreenWidthPx;
    if (std::memcmp(is, was, kRowBytes) == 0) continue;
    // The row is known to differ, so both scans stop without a bounds check.
    int first = 0;
    while (is[first] == was[first]) ++first;
    int last = kScreenWidthPx - 1;
    while (is[last] == was[last]) --last;
    left = std::min(left, first);
    right = std::max(right, last);
    top = std::min(top, y);
    bottom = y;
  }
  // No differing row leaves right at -1.
  if (right < 0) return std::nullopt;
  return PixelRect{left, top, right - left + 1, bottom - top + 1};
}

PixelRect fittedPixelsOf(const PixelRect& dots, const ScreenFit& fit) {
  // Left and top round down, right and bottom round up, and each then moves one pixel outward.
  // With a 1080x810 fit at 0,0, dots at 9,16 of size 9x16 give 12 to 28 across and 31 to 66 down,
  // right and bottom exclusive.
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
