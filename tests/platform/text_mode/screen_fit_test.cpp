/*
 * Checks how the picture is placed in a window: as large a 4:3 rectangle as fits, centred, with
 * whole-number scales for a first enlargement. One test compares chosen window sizes with exact
 * results, the other checks the scales over a range of heights.
 */
#include "platform/text_mode/screen_fit.h"

#include <gtest/gtest.h>

namespace numtrn::platform {
namespace {

TEST(ScreenFitTest, TheFourToThreePictureFillsTheWindowAsFarAsItCanBetweenBlackBorders) {
  struct Case {
    const char* what = "";
    int windowWidth = 0;
    int windowHeight = 0;
    ScreenFit fit;
  };
  // For 720 by 400 the height decides: 400 * 4 / 3 is 533, and half of the 187 columns left is 93.
  // The scales round down but never below 1: 1920 by 1440 gives 2 and 3.
  const Case cases[] = {
      {"exactly 4:3", 640, 480, {0, 0, 640, 480, 1, 1}},
      {"the picture's own pixels, squeezed to 4:3", 720, 400, {93, 0, 533, 400, 1, 1}},
      {"wide: borders left and right", 1920, 1080, {240, 0, 1440, 1080, 2, 2}},
      {"tall: borders above and below", 1000, 1000, {0, 125, 1000, 750, 1, 1}},
      {"high density: more lines than columns per dot", 2560, 1440, {320, 0, 1920, 1440, 2, 3}},
      {"four times the picture each way", 2880, 2160, {0, 0, 2880, 2160, 4, 5}},
      {"odd border split rounds down", 801, 600, {0, 0, 800, 600, 1, 1}},
      {"smaller than the picture", 320, 240, {0, 0, 320, 240, 1, 1}},
      {"no window", 0, 0, {0, 0, 0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fitScreen(c.windowWidth, c.windowHeight), c.fit) << c.what;
  }
}

TEST(ScreenFitTest, ThePreScaledPictureIsNeverLargerThanTheRectangleNorHalfItsSize) {
  // At 4000 wide the height is always the limit. The range starts at 540, where the picture is
  // exactly 720 wide; below that the scale of 1 would already be too large.
  for (int height = 540; height <= 2400; height += 7) {
    const ScreenFit fit = fitScreen(4000, height);
    EXPECT_LE(fit.preScaleX * 720, fit.width) << height;
    EXPECT_LE(fit.preScaleY * 400, fit.height) << height;
    EXPECT_GT((fit.preScaleX + 1) * 720, fit.width) << height;
    EXPECT_GT((fit.preScaleY + 1) * 400, fit.height) << height;
  }
}

}  // namespace
}  // namespace numtrn::platform
