#include "platform/web/screen_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/text_mode/screen_scaler.h"
#include "platform/text_mode/text_mode_renderer.h"

namespace numtrn::platform {
namespace {

ports::CellGrid sampleCells() {
  ports::CellGrid cells{};
  const char* text = "NUMTRN 0123456789";
  for (int i = 0; text[i] != '\0'; ++i) {
    cells[ports::cellIndex(3, 10 + i)] = {static_cast<std::uint8_t>(text[i]),
                                          ports::makeAttribute(15, 1)};
  }
  cells[ports::cellIndex(20, 5)] = {0xB1, ports::makeAttribute(14 + 16, 4)};
  return cells;
}

// What the window's scaler draws for the picture, as the canvas's RGBA.
std::vector<std::uint8_t> scaledRgba(const ScreenFit& fit, const ports::CellGrid& cells,
                                     const ports::CursorView& cursor, std::uint64_t frame) {
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(kScreenWidthPx) * kScreenHeightPx);
  renderTextMode(cells, cursor, frame, picture);
  const ScreenScaler scaler(fit);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(fit.width) * fit.height);
  scaler.draw(picture, fit.x, fit.y, fit.width, fit.height, out, fit.width);
  std::vector<std::uint8_t> rgba;
  for (const std::uint32_t pixel : out) {
    rgba.insert(rgba.end(),
                {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                 static_cast<std::uint8_t>(pixel), 0xFF});
  }
  return rgba;
}

TEST(ScreenPainter, TheCanvasHoldsWhatTheWindowsScalerDrawsAtTheFittedSize) {
  for (const auto& [width, height] : {std::pair{960, 640}, {1366, 768}, {720, 540}, {301, 999}}) {
    const ScreenFit fit = fitScreen(width, height);
    ScreenPainter painter;
    painter.setFit(fit);
    const ports::CursorView cursor{3, 12, true, 7, 7};
    painter.setFrame(sampleCells(), cursor);
    const std::optional<PixelRect> rect = painter.paint(0);
    ASSERT_TRUE(rect);
    EXPECT_EQ(*rect, (PixelRect{0, 0, fit.width, fit.height}));
    EXPECT_EQ(painter.rgba(), scaledRgba(fit, sampleCells(), cursor, 0)) << width << "x" << height;
  }
}

TEST(ScreenPainter, TheCursorsBlinkRepaintsItsCellAndTheResultMatchesTheWhole) {
  const ScreenFit fit = fitScreen(1440, 1080);
  ScreenPainter painter;
  painter.setFit(fit);
  const ports::CursorView cursor{12, 40, true, 7, 7};
  ports::CellGrid cells{};
  painter.setFrame(cells, cursor);
  ASSERT_TRUE(painter.paint(0));
  EXPECT_FALSE(painter.paint(1)) << "nothing changed within the cursor's phase";
  const std::optional<PixelRect> rect = painter.paint(kCursorPhaseFrames);
  ASSERT_TRUE(rect);
  EXPECT_LT(rect->width, 2 * fit.width / ports::kScreenColumns + 4);
  EXPECT_LT(rect->height, 2 * fit.height / ports::kScreenRows + 4);
  // The changed rectangle, put into the whole picture before it, gives the whole picture after.
  std::vector<std::uint8_t> canvas = scaledRgba(fit, cells, cursor, 0);
  const std::vector<std::uint8_t> after = scaledRgba(fit, cells, cursor, kCursorPhaseFrames);
  const auto width = static_cast<std::size_t>(fit.width);
  const auto rowBytes = static_cast<std::size_t>(rect->width) * 4;
  for (std::size_t y = 0; y < static_cast<std::size_t>(rect->height); ++y) {
    const std::size_t at =
        (static_cast<std::size_t>(rect->y) + y) * width * 4 + static_cast<std::size_t>(rect->x) * 4;
    std::copy_n(painter.rgba().begin() + static_cast<std::ptrdiff_t>(y * rowBytes), rowBytes,
                canvas.begin() + static_cast<std::ptrdiff_t>(at));
  }
  EXPECT_EQ(canvas, after);
}

}  // namespace
}  // namespace numtrn::platform
