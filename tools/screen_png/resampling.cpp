/*
 * Resizes by treating the two axes apart: for each new column and each new row it lists the old
 * pixels underneath with their shares, and a new pixel is the sum of the old ones weighted by the
 * product of both shares. The sums are kept as doubles for each channel and rounded once, at the
 * end. Cropping copies pixels unchanged.
 */
#include "resampling.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace numtrn::tools {
namespace {

using Channels = std::array<double, 3>;

Channels channelsOf(std::uint32_t pixel) {
  return {static_cast<double>(pixel >> 16 & 0xFF), static_cast<double>(pixel >> 8 & 0xFF),
          static_cast<double>(pixel & 0xFF)};
}

std::uint32_t pixelOf(const Channels& channels) {
  std::uint32_t pixel = 0;
  for (const double channel : channels) {
    // Rounding in the weights can carry a sum slightly past the range of a byte, which would spill
    // into the neighbouring channel.
    pixel = pixel << 8 | static_cast<std::uint32_t>(std::clamp(std::lround(channel), 0L, 255L));
  }
  return pixel;
}

// The old pixels under new pixel `index` along one axis, and how much of each.
struct Coverage {
  // Index of the first old pixel touched; the weights belong to it and the ones that follow, and
  // add up to 1 but for rounding.
  int first = 0;
  std::vector<double> weights;
};

// Both sizes must be above zero. From 3 pixels to 2 the step is 1.5: new pixel 0 takes 2/3 of old
// 0 and 1/3 of old 1, new pixel 1 takes 1/3 of old 1 and 2/3 of old 2.
std::vector<Coverage> coverages(int oldSize, int newSize) {
  std::vector<Coverage> result(static_cast<std::size_t>(newSize));
  const double step = static_cast<double>(oldSize) / newSize;
  for (int index = 0; index < newSize; ++index) {
    const double start = index * step;
    const double end = start + step;
    Coverage& coverage = result[static_cast<std::size_t>(index)];
    coverage.first = static_cast<int>(start);
    // The test against oldSize matters for the last new pixel, whose end may be rounded to just
    // above oldSize.
    for (int old = coverage.first; old < oldSize && old < end; ++old) {
      const double overlap = std::min<double>(old + 1, end) - std::max<double>(old, start);
      coverage.weights.push_back(overlap / step);
    }
  }
  return result;
}

}  // namespace

Picture resampled(const Picture& picture, int width, int height) {
  const std::vector<Coverage> columns = coverages(picture.width, width);
  const std::vector<Coverage> rows = coverages(picture.height, height);
  Picture out{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
  for (int y = 0; y < height; ++y) {
    const Coverage& row = rows[static_cast<std::size_t>(y)];
    for (int x = 0; x < width; ++x) {
      const Coverage& column = columns[static_cast<std::size_t>(x)];
      Channels sum{};
      for (std::size_t dy = 0; dy < row.weights.size(); ++dy) {
        const std::size_t line = (row.first + dy) * static_cast<std::size_t>(picture.width);
        for (std::size_t dx = 0; dx < column.weights.size(); ++dx) {
          const Channels channels = channelsOf(picture.pixels[line + column.first + dx]);
          const double weight = row.weights[dy] * column.weights[dx];
          for (std::size_t c = 0; c < sum.size(); ++c) sum[c] += channels[c] * weight;
        }
      }
      out.pixels[static_cast<std::size_t>(y) * width + x] = pixelOf(sum);
    }
  }
  return out;
}

// The rectangle must lie wholly inside the picture, as the iterators are not checked against its
// edges.
Picture cropped(const Picture& picture, int x, int y, int width, int height) {
  Picture out{width, height, {}};
  out.pixels.reserve(static_cast<std::size_t>(width) * height);
  for (int row = y; row < y + height; ++row) {
    const auto start =
        picture.pixels.begin() + static_cast<std::ptrdiff_t>(row) * picture.width + x;
    out.pixels.insert(out.pixels.end(), start, start + width);
  }
  return out;
}

}  // namespace numtrn::tools
