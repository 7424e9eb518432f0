#include "platform/text_mode/screen_scaler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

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

// The smoothing is the same across and down, so each row of dots the part needs is smoothed
// across once, into the line kept for its parity; a window row lies on one such line or mixes
// the two neighbouring lines it straddles.
void ScreenScaler::draw(std::span<const std::uint32_t> picture, int left, int top, int width,
                        int height, std::span<std::uint32_t> out, int pitchPx) const {
  const std::span<const Tap> columns = std::span(columns_).subspan(
      static_cast<std::size_t>(left - fit_.x), static_cast<std::size_t>(width));
  std::array<std::vector<std::uint32_t>, 2> lines;
  std::array<int, 2> lineDotRows = {-1, -1};
  const auto lineOf = [&](int dotRow) -> const std::uint32_t* {
    const auto parity = static_cast<std::size_t>(dotRow % 2);
    std::vector<std::uint32_t>& line = lines[parity];
    if (lineDotRows[parity] != dotRow) {
      line.resize(columns.size());
      const std::uint32_t* dots =
          picture.data() + static_cast<std::ptrdiff_t>(dotRow) * kScreenWidthPx;
      for (std::size_t x = 0; x < columns.size(); ++x) {
        const Tap& column = columns[x];
        line[x] = mix(dots[column.first], dots[column.second], column.share);
      }
      lineDotRows[parity] = dotRow;
    }
    return line.data();
  };
  for (int y = 0; y < height; ++y) {
    const Tap& row = rows_[static_cast<std::size_t>(top + y - fit_.y)];
    std::uint32_t* target =
        out.data() + static_cast<std::ptrdiff_t>(y) * static_cast<std::ptrdiff_t>(pitchPx);
    const std::uint32_t* upper = lineOf(row.first);
    if (row.share == 0 || row.second == row.first) {
      std::copy_n(upper, width, target);
      continue;
    }
    const std::uint32_t* lower = lineOf(row.second);
    for (int x = 0; x < width; ++x) target[x] = mix(upper[x], lower[x], row.share);
  }
}

}  // namespace numtrn::platform
