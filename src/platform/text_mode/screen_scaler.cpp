#include "platform/text_mode/screen_scaler.h"

#include <algorithm>
#include <cmath>

#include "platform/text_mode/text_mode_renderer.h"

namespace numtrn::platform {

namespace {

constexpr int kWhole = 256;

// Red and blue mixed in one multiplication, green in another.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, int share) {
  if (share == 0 || a == b) return a;
  const auto keep = static_cast<std::uint32_t>(kWhole - share);
  const auto take = static_cast<std::uint32_t>(share);
  const std::uint32_t redBlue =
      (((a & 0xFF00FF) * keep + (b & 0xFF00FF) * take + 0x800080) >> 8) & 0xFF00FF;
  const std::uint32_t green = (((a & 0xFF00) * keep + (b & 0xFF00) * take + 0x8000) >> 8) & 0xFF00;
  return redBlue | green;
}

}  // namespace

ScreenScaler::ScreenScaler(const ScreenFit& fit)
    : fit_(fit),
      columns_(taps(fit.width, kScreenWidthPx, fit.preScaleX)),
      rows_(taps(fit.height, kScreenHeightPx, fit.preScaleY)) {}

// A pixel covers less than one pixel of the enlarged picture, so it lies on one of them or
// straddles the edge between two; then each weighs as much as it covers.
std::vector<ScreenScaler::Tap> ScreenScaler::taps(int sizePx, int dots, int preScale) {
  const int enlarged = dots * preScale;
  std::vector<Tap> taps(static_cast<std::size_t>(std::max(sizePx, 0)));
  for (int i = 0; i < sizePx; ++i) {
    const double start = static_cast<double>(i) * enlarged / sizePx;
    const double end = static_cast<double>(i + 1) * enlarged / sizePx;
    const int first = std::min(static_cast<int>(start), enlarged - 1);
    const double edge = first + 1;
    Tap& tap = taps[static_cast<std::size_t>(i)];
    tap.first = first / preScale;
    tap.second = tap.first;
    if (end > edge && edge < enlarged) {
      tap.second = static_cast<int>(edge) / preScale;
      tap.share = static_cast<int>(std::lround((end - edge) / (end - start) * kWhole));
    }
  }
  return taps;
}

void ScreenScaler::draw(std::span<const std::uint32_t> picture, int left, int top, int width,
                        int height, std::span<std::uint32_t> out, int pitchPx) const {
  for (int y = 0; y < height; ++y) {
    const Tap& row = rows_[static_cast<std::size_t>(top + y - fit_.y)];
    const std::size_t upper = static_cast<std::size_t>(row.first) * kScreenWidthPx;
    const std::size_t lower = static_cast<std::size_t>(row.second) * kScreenWidthPx;
    for (int x = 0; x < width; ++x) {
      const Tap& column = columns_[static_cast<std::size_t>(left + x - fit_.x)];
      const auto dot = [&](std::size_t line, int c) {
        return picture[line + static_cast<std::size_t>(c)];
      };
      const std::uint32_t above =
          mix(dot(upper, column.first), dot(upper, column.second), column.share);
      const std::uint32_t below =
          mix(dot(lower, column.first), dot(lower, column.second), column.share);
      out[static_cast<std::size_t>(y) * static_cast<std::size_t>(pitchPx) +
          static_cast<std::size_t>(x)] = mix(above, below, row.share);
    }
  }
}

}  // namespace numtrn::platform
