/*
 * Checks that the painter, which redraws only what has changed, leaves the canvas equal to a
 * picture drawn whole. Each test sets a fit and then a frame, paints into a Canvas that copies the
 * rectangles it is handed, and compares the bytes with scaledRgba, which renders and scales the
 * same cells independently of the painter. The canvas keeps its contents between paints, so a
 * region that was wrongly left out shows up as a difference.
 */
#include "platform/web/screen_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/text_mode/screen_scaler.h"
#include "platform/text_mode/text_mode_renderer.h"

namespace numtrn::platform {
namespace {

// A screen with plain text and one blinking cell. Rows and columns count from 1 in cellIndex, and
// 16 added to the foreground colour makes the cell blink.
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
  // The last argument is the length of an output row in pixels; here the rows follow each other
  // without a gap.
  scaler.draw(picture, fit.x, fit.y, fit.width, fit.height, out, fit.width);
  std::vector<std::uint8_t> rgba;
  for (const std::uint32_t pixel : out) {
    // A pixel holds red, green and blue from bit 16 downwards, so 0x123456 becomes the bytes 12 34
    // 56 FF in hex. The alpha byte is always opaque.
    rgba.insert(rgba.end(),
                {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                 static_cast<std::uint8_t>(pixel), 0xFF});
  }
  return rgba;
}

// The canvas the painter draws into, with the rectangles it was handed, in order.
struct Canvas {
  // The bytes start at zero, alpha included, so a pixel that is never painted differs from the
  // opaque reference even where that is black.
  explicit Canvas(const ScreenFit& fit)
      : width(fit.width), rgba(static_cast<std::size_t>(fit.width) * fit.height * 4) {}

  ScreenPainter::Draw draw() {
    // The callback keeps the address of this canvas, which must outlive the paint call. It returns
    // nothing because ASSERT_EQ needs a void function, and a failed assertion leaves only the
    // callback.
    return [this](std::span<const std::uint8_t> pixels, const PixelRect& rect) {
      ASSERT_EQ(pixels.size(), static_cast<std::size_t>(rect.width) * rect.height * 4);
      const auto rowBytes = static_cast<std::size_t>(rect.width) * 4;
      for (std::size_t y = 0; y < static_cast<std::size_t>(rect.height); ++y) {
        // Where a row of the rectangle begins in the canvas, in bytes. On a canvas 960 pixels
        // wide, the first row of a rectangle at x 10, y 2 begins at (2 * 960 + 10) * 4 = 7720.
        const std::size_t at = ((static_cast<std::size_t>(rect.y) + y) * width + rect.x) * 4;
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y * rowBytes), rowBytes,
                    rgba.begin() + static_cast<std::ptrdiff_t>(at));
      }
      rects.push_back(rect);
      // Only the address is kept, to compare buffers later; the pixels were copied above because
      // the painter may reuse their memory for the next band.
      buffers.push_back(pixels.data());
    };
  }

  std::size_t width;
  std::vector<std::uint8_t> rgba;
  std::vector<PixelRect> rects;
  std::vector<const std::uint8_t*> buffers;
};

TEST(ScreenPainter, TheCanvasHoldsWhatTheWindowsScalerDrawsAtTheFittedSize) {
  for (const auto& [width, height] : {std::pair{960, 640}, {1366, 768}, {720, 540}, {301, 999}}) {
    const ScreenFit fit = fitScreen(width, height);
    ScreenPainter painter;
    painter.setFit(fit);
    const ports::CursorView cursor{3, 12, true, 7, 7};
    painter.setFrame(sampleCells(), cursor);
    Canvas canvas(fit);
    const std::optional<PixelRect> rect = painter.paint(0, canvas.draw());
    ASSERT_TRUE(rect);
    // The first paint after a new fit has to cover the whole canvas, as nothing on it is valid
    // yet.
    EXPECT_EQ(*rect, (PixelRect{0, 0, fit.width, fit.height}));
    EXPECT_EQ(canvas.rgba, scaledRgba(fit, sampleCells(), cursor, 0)) << width << "x" << height;
  }
}

// However many device pixels the screen has, the canvas gets them in bands of rows from one
// buffer set aside with the fit: each band once, from the top, together the whole canvas; and
// later pictures, whatever part of the canvas they change, reuse that buffer.
TEST(ScreenPainter, ALargeScreenIsHandedOutInBandsFromOneBufferOfBoundedSize) {
  for (const auto& [width, height] : {std::pair{3840, 2160}, {1600, 2200}, {2132, 1720}}) {
    const ScreenFit fit = fitScreen(width, height);
    ScreenPainter painter;
    painter.setFit(fit);
    const ports::CursorView cursor{3, 12, true, 7, 7};
    painter.setFrame(sampleCells(), cursor);
    Canvas canvas(fit);
    ASSERT_TRUE(painter.paint(0, canvas.draw()));
    int nextRow = 0;
    for (const PixelRect& band : canvas.rects) {
      EXPECT_LE(static_cast<std::size_t>(band.width) * band.height, ScreenPainter::kBandPixels);
      EXPECT_EQ(band.x, 0);
      EXPECT_EQ(band.width, fit.width);
      // Each band must start at the row where the one before it ended, which rules out both gaps
      // and overlaps.
      EXPECT_EQ(band.y, nextRow);
      nextRow = band.y + band.height;
    }
    EXPECT_EQ(nextRow, fit.height) << width << "x" << height;
    EXPECT_EQ(canvas.rgba, scaledRgba(fit, sampleCells(), cursor, 0)) << width << "x" << height;

    ports::CellGrid changed = sampleCells();
    for (int column = 0; column < ports::kScreenColumns; column += 3) {
      changed[ports::cellIndex(7 + column % 11, column)] = {'#', ports::makeAttribute(14, 2)};
    }
    painter.setFrame(changed, cursor);
    ASSERT_TRUE(painter.paint(0, canvas.draw()));
    // The first paint brings the changed cells and the second only the next blink phase, so the
    // comparison below covers two partial paints laid over the first picture.
    ASSERT_TRUE(painter.paint(kCursorPhaseFrames, canvas.draw()));
    EXPECT_EQ(canvas.rgba, scaledRgba(fit, changed, cursor, kCursorPhaseFrames));
    // The list still holds the addresses from the first picture, so a buffer allocated anew for a
    // later one would show here.
    for (const std::uint8_t* pixels : canvas.buffers) EXPECT_EQ(pixels, canvas.buffers.front());
  }
}

TEST(ScreenPainter, TheCursorsBlinkRepaintsItsCellAndTheResultMatchesTheWhole) {
  const ScreenFit fit = fitScreen(1440, 1080);
  ScreenPainter painter;
  painter.setFit(fit);
  const ports::CursorView cursor{12, 40, true, 7, 7};
  ports::CellGrid cells{};
  painter.setFrame(cells, cursor);
  Canvas canvas(fit);
  ASSERT_TRUE(painter.paint(0, canvas.draw()));
  EXPECT_FALSE(painter.paint(1, canvas.draw())) << "nothing changed within the cursor's phase";
  // Forgets the bands of the first picture, so that the list below holds the blink's rectangle
  // alone.
  canvas.rects.clear();
  const std::optional<PixelRect> rect = painter.paint(kCursorPhaseFrames, canvas.draw());
  ASSERT_TRUE(rect);
  // The limit is two cells and 4 pixels, which leaves room for scaling that spreads a cell over
  // its neighbours' pixels. For a width of 1440 and 80 columns it is 36 + 4 = 40.
  EXPECT_LT(rect->width, 2 * fit.width / ports::kScreenColumns + 4);
  EXPECT_LT(rect->height, 2 * fit.height / ports::kScreenRows + 4);
  EXPECT_EQ(canvas.rects, std::vector<PixelRect>{*rect});
  // The changed rectangle, put into the whole picture before it, gives the whole picture after.
  EXPECT_EQ(canvas.rgba, scaledRgba(fit, cells, cursor, kCursorPhaseFrames));
}

// Phase after phase, and across new frames whose blinking cells and cursor move, the canvas
// holds the whole picture of the frame painted.
TEST(ScreenPainter, EveryPhaseLeavesTheCanvasAsTheWholePictureOfItsFrame) {
  const ScreenFit fit = fitScreen(1024, 768);
  ScreenPainter painter;
  painter.setFit(fit);
  Canvas canvas(fit);
  ports::CellGrid cells = sampleCells();
  struct Screen {
    int blinkRow;
    ports::CursorView cursor;
  };
  // The blinking cell and the cursor visit the edges of the screen and its middle. One cursor
  // stands at column 81, past the last column, and one is hidden.
  const std::vector<Screen> screens = {
      {20, {3, 12, true, 7, 7}},
      {25, {1, 81, true, 0, 7}},
      {1, {25, 80, false, 7, 7}},
      {12, {12, 1, true, 6, 7}},
  };
  // The count runs on across the screens and starts away from a multiple of 8: the first screen is
  // painted at frames 3, 8, 16, 32, 40, 43 and 75.
  std::uint64_t frame = 3;
  for (const Screen& screen : screens) {
    // The cells are not reset between screens, so the blinking cells of earlier screens stay and
    // their number grows.
    cells[ports::cellIndex(screen.blinkRow, 40)] = {'*', ports::makeAttribute(12 + 16, 1)};
    painter.setFrame(cells, screen.cursor);
    // The step of 0 paints a new screen at the very frame number the last one ended with, so the
    // change of cells alone must cause the repaint.
    for (const std::uint64_t step : {0, 5, 8, 16, 8, 3, 32}) {
      frame += step;
      // The result is not checked, since a step may stay within one phase and leave nothing to
      // paint.
      painter.paint(frame, canvas.draw());
      ASSERT_EQ(canvas.rgba, scaledRgba(fit, cells, screen.cursor, frame))
          << "frame " << frame << ", blinking row " << screen.blinkRow;
    }
  }
}

}  // namespace
}  // namespace numtrn::platform
