/*
 * Checks the two steps that limit a redraw to what changed: first the rectangle of dots that
 * differ between two pictures, then the window pixels those dots can touch at a given fit. The
 * first tests use rectangles worked out by hand. The last one scales both pictures whole and
 * compares them pixel by pixel, so the rectangle is held against what the scaler really draws.
 */
#include "platform/text_mode/picture_damage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/text_mode/screen_scaler.h"
#include "platform/text_mode/text_mode_renderer.h"

namespace numtrn::platform {
namespace {

constexpr std::uint32_t kBlue = 0x0000AA;
constexpr std::uint32_t kWhite = 0xFFFFFF;

std::size_t dotIndex(int x, int y) {
  return static_cast<std::size_t>(y) * kScreenWidthPx + x;
}

std::vector<std::uint32_t> blueScreen() {
  // The index of the first dot of the row below the screen equals the number of dots on the
  // screen.
  return std::vector<std::uint32_t>(dotIndex(0, kScreenHeightPx), kBlue);
}

std::vector<std::uint32_t> withWhiteDots(std::initializer_list<std::pair<int, int>> dots) {
  std::vector<std::uint32_t> picture = blueScreen();
  for (const auto& [x, y] : dots) picture[dotIndex(x, y)] = kWhite;
  return picture;
}

struct ChangeCase {
  std::initializer_list<std::pair<int, int>> dots;
  PixelRect changed;
};

TEST(ChangedDots, AreTheSmallestRectangleAroundEveryDotThatDiffers) {
  const std::vector<std::uint32_t> before = blueScreen();
  EXPECT_EQ(changedDots(before, before), std::nullopt);
  // Width and height count both end dots: for (10,300) and (700,20) the columns 10 to 700 make 691
  // and the rows 20 to 300 make 281.
  for (const ChangeCase& c : {
           ChangeCase{{{100, 50}}, {100, 50, 1, 1}},
           ChangeCase{{{10, 300}, {700, 20}}, {10, 20, 691, 281}},
           ChangeCase{{{0, 0}, {kScreenWidthPx - 1, kScreenHeightPx - 1}},
                      {0, 0, kScreenWidthPx, kScreenHeightPx}},
       }) {
    EXPECT_EQ(changedDots(before, withWhiteDots(c.dots)), c.changed)
        << "first dot at " << c.dots.begin()->first << "," << c.dots.begin()->second;
  }
}

TEST(FittedPixelsOf, AreTheDotsBlocksWithOnePixelAroundInsideThePicture) {
  // Every dot is a 2 by 2 block here. Dot (100,50) starts at 10 + 200 = 210 and 20 + 100 = 120;
  // one pixel more on each side gives 209, 119 and a size of 4 by 4.
  const ScreenFit doubled{10, 20, 2 * kScreenWidthPx, 2 * kScreenHeightPx, 2, 2};
  EXPECT_EQ(fittedPixelsOf({100, 50, 1, 1}, doubled), (PixelRect{209, 119, 4, 4}));
  // At the picture's corner the pixel around is the border's, which never changes.
  EXPECT_EQ(fittedPixelsOf({0, 0, 1, 1}, doubled), (PixelRect{10, 20, 3, 3}));
  EXPECT_EQ(fittedPixelsOf({0, 0, kScreenWidthPx, kScreenHeightPx}, doubled),
            (PixelRect{doubled.x, doubled.y, doubled.width, doubled.height}));
}

// What the window would show of the whole picture at this fit.
std::vector<std::uint32_t> scaledWhole(const ScreenFit& fit,
                                       const std::vector<std::uint32_t>& picture) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(fit.width) * fit.height);
  ScreenScaler(fit).draw(picture, fit.x, fit.y, fit.width, fit.height, pixels, fit.width);
  return pixels;
}

TEST(FittedPixelsOf, HoldEveryPixelThatAChangeOfTheDotsChangesAtAnySize) {
  const std::vector<std::uint32_t> before = blueScreen();
  const std::vector<std::uint32_t> after = withWhiteDots({{321, 123}, {322, 125}});
  const std::optional<PixelRect> dots = changedDots(before, after);
  ASSERT_TRUE(dots.has_value());
  // Mostly sizes at which a dot does not cover a whole number of pixels; the last is even narrower
  // than the picture's own 720 dots.
  for (const ScreenFit& fit :
       {fitScreen(1066, 800), fitScreen(1920, 1080), fitScreen(800, 600), fitScreen(731, 411)}) {
    const PixelRect inside = fittedPixelsOf(*dots, fit);
    const std::vector<std::uint32_t> was = scaledWhole(fit, before);
    const std::vector<std::uint32_t> is = scaledWhole(fit, after);
    int changed = 0;
    for (int y = 0; y < fit.height; ++y) {
      for (int x = 0; x < fit.width; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * fit.width + x;
        if (was[i] == is[i]) continue;
        ++changed;
        // The scaled pixels are indexed from the picture's corner while the rectangle is in window
        // coordinates, so the border is added.
        const int windowX = fit.x + x;
        const int windowY = fit.y + y;
        ASSERT_TRUE(windowX >= inside.x && windowX < inside.x + inside.width &&
                    windowY >= inside.y && windowY < inside.y + inside.height)
            << "pixel " << windowX << "," << windowY << " at fit " << fit.width << "x"
            << fit.height;
      }
    }
    // Without a changed pixel the loop above would have checked nothing.
    EXPECT_GT(changed, 0) << fit.width << "x" << fit.height;
  }
}

}  // namespace
}  // namespace numtrn::platform
