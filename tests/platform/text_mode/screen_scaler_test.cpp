/*
 * Checks the enlargement of the dot picture to window pixels. Test pictures are built dot by dot
 * from a function, scaled whole or in part, and examined pixel by pixel. Three properties are
 * held: whole-number scales copy dots exactly, a part drawn alone matches the same part of the
 * whole, and smoothing stays within one pixel of an edge.
 */
#include "platform/text_mode/screen_scaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/text_mode/text_mode_renderer.h"

namespace numtrn::platform {
namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Takes a plain function pointer, so a lambda passed here must capture nothing. Dots are added row
// by row, the order in which the scaler reads them.
std::vector<std::uint32_t> picture(std::uint32_t (*dot)(int x, int y)) {
  std::vector<std::uint32_t> dots;
  for (int y = 0; y < kScreenHeightPx; ++y) {
    for (int x = 0; x < kScreenWidthPx; ++x) dots.push_back(dot(x, y));
  }
  return dots;
}

std::vector<std::uint32_t> whole(const ScreenScaler& scaler,
                                 const std::vector<std::uint32_t>& dots) {
  const ScreenFit& fit = scaler.fit();
  std::vector<std::uint32_t> out(static_cast<std::size_t>(fit.width) * fit.height);
  // The position is in window coordinates, border included, while the output starts at index 0.
  // The last argument is the length of an output row.
  scaler.draw(dots, fit.x, fit.y, fit.width, fit.height, out, fit.width);
  return out;
}

// A checkerboard of dots: every edge there is.
std::uint32_t checker(int x, int y) {
  return ((x + y) % 2 == 0) ? kWhite : 0x0000AA;
}

TEST(ScreenScalerTest, AtThePreScaledSizeEveryPixelIsItsDot) {
  // The rectangle is exactly the pre-scaled size, so there is nothing left to smooth.
  const ScreenScaler scaler({0, 0, 2 * kScreenWidthPx, 2 * kScreenHeightPx, 2, 2});
  const std::vector<std::uint32_t> dots = picture(checker);
  const std::vector<std::uint32_t> out = whole(scaler, dots);
  for (int y = 0; y < 2 * kScreenHeightPx; ++y) {
    for (int x = 0; x < 2 * kScreenWidthPx; ++x) {
      ASSERT_EQ(out[static_cast<std::size_t>(y) * 2 * kScreenWidthPx + x],
                dots[static_cast<std::size_t>(y / 2) * kScreenWidthPx + x / 2])
          << x << "," << y;
    }
  }
}

TEST(ScreenScalerTest, APartDrawnAloneIsThatPartOfTheWhole) {
  for (const ScreenFit& fit : {fitScreen(1066, 800), fitScreen(1920, 1080), fitScreen(800, 600)}) {
    const ScreenScaler scaler(fit);
    const std::vector<std::uint32_t> dots = picture(checker);
    const std::vector<std::uint32_t> all = whole(scaler, dots);
    // A cell's worth near the middle, off any block boundary.
    const int left = fit.x + fit.width / 3 + 1;
    const int top = fit.y + fit.height / 2 + 1;
    const int width = 17;
    const int height = 33;
    std::vector<std::uint32_t> part(static_cast<std::size_t>(width) * height);
    // A redraw of a small area relies on this: pixels at the part's rim must come out as if their
    // neighbours had been drawn too.
    scaler.draw(dots, left, top, width, height, part, width);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Pixel (0,0) of the part is pixel (top - fit.y, left - fit.x), as row and column, of the
        // whole.
        ASSERT_EQ(part[static_cast<std::size_t>(y) * width + x],
                  all[static_cast<std::size_t>(top - fit.y + y) * fit.width + (left - fit.x + x)])
            << fit.width << "x" << fit.height << " at " << x << "," << y;
      }
    }
  }
}

TEST(ScreenScalerTest, SmoothingMixesAtMostOnePixelAtAnEdge) {
  // Black on the left half, white on the right: each row crosses one edge.
  const std::vector<std::uint32_t> dots =
      picture([](int x, int) { return x < kScreenWidthPx / 2 ? kBlack : kWhite; });
  for (const ScreenFit& fit :
       {fitScreen(1066, 800), fitScreen(1920, 1080), fitScreen(3840, 2160)}) {
    const ScreenScaler scaler(fit);
    const std::vector<std::uint32_t> out = whole(scaler, dots);
    for (int y = 0; y < fit.height; ++y) {
      int mixed = 0;
      for (int x = 0; x < fit.width; ++x) {
        const std::uint32_t pixel = out[static_cast<std::size_t>(y) * fit.width + x];
        // The comparison counts as 1 for a pixel that is neither pure colour, and so a blend of
        // the two.
        mixed += pixel != kBlack && pixel != kWhite;
      }
      ASSERT_LE(mixed, 1) << fit.width << "x" << fit.height << " row " << y;
    }
  }
}

}  // namespace
}  // namespace numtrn::platform
