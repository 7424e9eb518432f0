/*
 * Pins down scaling and cropping on small pictures whose results can be worked out by hand.
 * Scaling is tried with whole factors, a stretch of 1.35 and a halving; cropping is tried on
 * numbered pixels. blank() makes the all-zero source that the tests then fill in.
 */
#include "resampling.h"

#include <gtest/gtest.h>

#include <numeric>

namespace numtrn::tools {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

Picture blank(int width, int height) {
  return {width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
}

std::uint32_t at(const Picture& picture, int x, int y) {
  return picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
}

TEST(ResamplingTest, AWholeFactorMakesEachDotASharpBlock) {
  Picture picture = blank(2, 2);
  picture.pixels = {kWhite, 0x000000, 0x0000AA, 0xAA5500};
  // Three times as wide and twice as high, so output pixel 5, 3 must equal source dot 1, 1.
  const Picture out = resampled(picture, 6, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(at(out, x, y), at(picture, x / 3, y / 2)) << x << "," << y;
  }
}

TEST(ResamplingTest, StretchedByLessThanTwoALineOfDotsBlendsAtMostOnePixelAtEachEdge) {
  // One scan line of the 400 drawn at the 540 of a 4:3 picture.
  for (const int line : {0, 7, 14, 15, 200, 399}) {
    Picture picture = blank(1, 400);
    picture.pixels[static_cast<std::size_t>(line)] = kWhite;
    const Picture out = resampled(picture, 1, 540);
    int touched = 0;
    int full = 0;
    long sum = 0;
    for (int y = 0; y < 540; ++y) {
      const std::uint32_t blue = at(out, 0, y) & 0xFF;
      // A fully white pixel counts in both touched and full, so touched - full is the number of
      // blended ones.
      touched += blue != 0;
      full += blue == 0xFF;
      sum += blue;
    }
    EXPECT_LE(touched - full, 2) << "line " << line;
    EXPECT_LE(touched, 3) << "line " << line;
    // The stretch keeps the line's light: 540 / 400 = 1.35 and 255 * 1.35 = 344.25, with 2 allowed
    // for rounding.
    EXPECT_NEAR(static_cast<double>(sum), 255 * 1.35, 2.0) << "line " << line;
  }
}

TEST(ResamplingTest, ReducedDotsAverageOut) {
  Picture picture = blank(4, 2);
  picture.pixels = {kWhite, 0, kWhite, 0, 0, kWhite, 0, kWhite};
  const Picture out = resampled(picture, 2, 1);
  // Each 2 by 2 block has two white dots and two black: 510 / 4 = 127.5 per channel, rounded up to
  // 0x80.
  EXPECT_EQ(at(out, 0, 0), 0x808080u);
  EXPECT_EQ(at(out, 1, 0), 0x808080u);
}

TEST(ResamplingTest, ACropKeepsItsRectangle) {
  Picture picture = blank(4, 3);
  std::iota(picture.pixels.begin(), picture.pixels.end(), 0u);
  const Picture out = cropped(picture, 1, 1, 2, 2);
  EXPECT_EQ(out.width, 2);
  EXPECT_EQ(out.height, 2);
  // Pixel x, y holds y * 4 + x, so the rows of the rectangle start at 4 + 1 = 5 and 8 + 1 = 9.
  EXPECT_EQ(out.pixels, (std::vector<std::uint32_t>{5, 6, 9, 10}));
}

}  // namespace
}  // namespace numtrn::tools
