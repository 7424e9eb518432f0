#include "platform/text_mode/picture_damage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "platform/text_mode/screen_scaler.h"
#include "platform/text_mode/text_mode_renderer.h"
#include "ports/cell.h"

namespace numtrn::platform {
namespace {

constexpr std::uint32_t kBlue = 0x0000AA;
constexpr std::uint32_t kWhite = 0xFFFFFF;

std::size_t dotIndex(int x, int y) {
  return static_cast<std::size_t>(y) * kScreenWidthPx + x;
}

std::vector<std::uint32_t> blueScreen() {
  return std::vector<std::uint32_t>(dotIndex(0, kScreenHeightPx), kBlue);
}

std::vector<std::uint32_t> withWhiteDots(std::initializer_list<std::pair<int, int>> dots) {
  std::vector<std::uint32_t> picture = blueScreen();
  for (const auto& [x, y] : dots) picture[dotIndex(x, y)] = kWhite;
  return picture;
}

// Grey on blue with a blinking star at row 20, column 5, the cursor in row 12, column 40.
ScreenInFrame sampleScreen() {
  ScreenInFrame screen;
  screen.cells.fill({' ', ports::makeAttribute(7, 1)});
  screen.cells[ports::cellIndex(20, 5)] = {'*', ports::makeAttribute(16 + 14, 1)};
  screen.cursor = {12, 40, true, 6, 7};
  return screen;
}

// The dots of the cells from (top, left) to (bottom, right), rows and columns from 1.
PixelRect cellDots(int top, int left, int bottom, int right) {
  return {(left - 1) * kCellWidth, (top - 1) * kCellHeight, (right - left + 1) * kCellWidth,
          (bottom - top + 1) * kCellHeight};
}

std::vector<std::uint32_t> rendered(const ScreenInFrame& screen) {
  std::vector<std::uint32_t> pixels(dotIndex(0, kScreenHeightPx));
  renderTextMode(screen.cells, screen.cursor, screen.frame, pixels);
  return pixels;
}

struct CellChangeCase {
  const char* what = "";
  ScreenInFrame (*now)() = nullptr;
  std::optional<PixelRect> changed;
};

TEST(ChangedCells, AreTheSmallestRectangleOfCellsHoldingEveryDotThatDiffers) {
  const ScreenInFrame before = sampleScreen();
  for (const CellChangeCase& c : {
           CellChangeCase{"the same screen", [] { return sampleScreen(); }, std::nullopt},
           {"a frame later, in the same phases",
            [] {
              ScreenInFrame screen = sampleScreen();
              screen.frame = kCursorPhaseFrames - 1;
              return screen;
            },
            std::nullopt},
           {"one letter",
            [] {
              ScreenInFrame screen = sampleScreen();
              screen.cells[ports::cellIndex(3, 10)].code = 'A';
              return screen;
            },
            cellDots(3, 10, 3, 10)},
           {"a colour and a letter far apart",
            [] {
              ScreenInFrame screen = sampleScreen();
              screen.cells[ports::cellIndex(2, 70)].attribute = ports::makeAttribute(7, 4);
              screen.cells[ports::cellIndex(24, 3)].code = 'B';
              return screen;
            },
            cellDots(2, 3, 24, 70)},
           {"the cursor's phase alone",
            [] {
              ScreenInFrame screen = sampleScreen();
              screen.frame = kCursorPhaseFrames;
              return screen;
            },
            cellDots(12, 40, 12, 40)},
           {"the blink's phase with the cursor's shown again",
            [] {
              ScreenInFrame screen = sampleScreen();
              screen.frame = kBlinkPhaseFrames;
              return screen;
            },
            cellDots(20, 5, 20, 5)},
           {"the cursor moved",
            [] {
              ScreenInFrame screen = sampleScreen();
              screen.cursor.row = 14;
              screen.cursor.column = 42;
              return screen;
            },
            cellDots(12, 40, 14, 42)},
           {"the cursor's lines",
            [] {
              ScreenInFrame screen = sampleScreen();
              screen.cursor.startLine = 0;
              return screen;
            },
            cellDots(12, 40, 12, 40)},
           {"the cursor gone to the pending-wrap column 81",
            [] {
              ScreenInFrame screen = sampleScreen();
              screen.cursor = {25, 81, true, 6, 7};
              return screen;
            },
            cellDots(12, 40, 25, 80)},
       }) {
    const ScreenInFrame now = c.now();
    EXPECT_EQ(changedCells(before, now), c.changed) << c.what;
    // Every dot the renderer draws differently lies inside.
    const std::vector<std::uint32_t> was = rendered(before);
    const std::vector<std::uint32_t> is = rendered(now);
    const PixelRect inside = c.changed.value_or(PixelRect{});
    for (int y = 0; y < kScreenHeightPx; ++y) {
      for (int x = 0; x < kScreenWidthPx; ++x) {
        if (was[dotIndex(x, y)] == is[dotIndex(x, y)]) continue;
        ASSERT_TRUE(x >= inside.x && x < inside.x + inside.width && y >= inside.y &&
                    y < inside.y + inside.height)
            << c.what << ": dot " << x << "," << y;
      }
    }
  }
}

TEST(FittedPixelsOf, AreTheDotsBlocksWithOnePixelAroundInsideThePicture) {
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
  // The smallest rectangle of dots around both white ones.
  const PixelRect dots{321, 123, 2, 3};
  for (const ScreenFit& fit :
       {fitScreen(1066, 800), fitScreen(1920, 1080), fitScreen(800, 600), fitScreen(731, 411)}) {
    const PixelRect inside = fittedPixelsOf(dots, fit);
    const std::vector<std::uint32_t> was = scaledWhole(fit, before);
    const std::vector<std::uint32_t> is = scaledWhole(fit, after);
    int changed = 0;
    for (int y = 0; y < fit.height; ++y) {
      for (int x = 0; x < fit.width; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * fit.width + x;
        if (was[i] == is[i]) continue;
        ++changed;
        const int windowX = fit.x + x;
        const int windowY = fit.y + y;
        ASSERT_TRUE(windowX >= inside.x && windowX < inside.x + inside.width &&
                    windowY >= inside.y && windowY < inside.y + inside.height)
            << "pixel " << windowX << "," << windowY << " at fit " << fit.width << "x"
            << fit.height;
      }
    }
    EXPECT_GT(changed, 0) << fit.width << "x" << fit.height;
  }
}

}  // namespace
}  // namespace numtrn::platform
