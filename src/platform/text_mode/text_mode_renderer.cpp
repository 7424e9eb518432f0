/*
 * Draws the text screen into a pixel buffer and works out when blinking can next alter it.
 * renderTextMode() paints each cell from its glyph and palette colours, then lays the cursor over
 * them. The frame number sets the blink phase of both. frameAt() and frameStart() convert between
 * elapsed time and frame numbers in whole numbers, and no state is kept between calls.
 */
#include "platform/text_mode/text_mode_renderer.h"

#include <algorithm>
#include <cassert>

#include "platform/text_mode/text_mode_palette.h"
#include "platform/text_mode/vga_font.h"

namespace numtrn::platform {
namespace {

// The line drawing codes, whose ninth dot column repeats the eighth so that lines join.
constexpr std::uint8_t kFirstLineDrawingCode = 0xC0;
constexpr std::uint8_t kLastLineDrawingCode = 0xDF;

// The cursor's lines count in the 8-line cell of the colour adapter.
constexpr int kCursorCellLines = 8;
constexpr int kScanLinesPerCursorLine = kCellHeight / kCursorCellLines;

constexpr std::int64_t kNanosecondsPerKilosecond = 1'000'000'000'000;

bool inFirstHalf(std::uint64_t frame, std::uint64_t phaseFrames) {
  return frame % (2 * phaseFrames) < phaseFrames;
}

// The result is past frame even when frame is itself a multiple: with step 8, 15 gives 16 and 16
// gives 24.
std::uint64_t nextMultiple(std::uint64_t frame, std::uint64_t step) {
  return (frame / step + 1) * step;
}

// Whether the cursor covers line 0-7 of the cell: the lines from start to end, wrapping
// round the cell's foot when start is below end.
bool cursorCovers(const CursorMark& cursor, int line) {
  if (cursor.startLine <= cursor.endLine) return line >= cursor.startLine && line <= cursor.endLine;
  return line >= cursor.startLine || line <= cursor.endLine;
}

void drawCell(const ports::Cell& cell, bool blinkShown, std::uint32_t* topLeft) {
  const std::uint32_t background = kTextModePalette[ports::backgroundOf(cell)];
  // In the hidden phase a blinking cell's glyph takes the background colour, so only the
  // background remains.
  const std::uint32_t foreground =
      blinkShown || !ports::blinks(cell) ? kTextModePalette[ports::foregroundOf(cell)] : background;
  const bool ninthRepeatsEighth =
      cell.code >= kFirstLineDrawingCode && cell.code <= kLastLineDrawingCode;
  const Glyph& glyph = vgaFont()[cell.code];
  std::uint32_t* line = topLeft;
  for (const std::uint8_t dots : glyph) {
    for (int x = 0; x < kGlyphWidth; ++x) {
      line[x] = (dots & (0x80 >> x)) != 0 ? foreground : background;
    }
    // Bit 0 is the eighth dot; other codes leave the ninth column as background.
    line[kGlyphWidth] = ninthRepeatsEighth && (dots & 1) != 0 ? foreground : background;
    line += kScreenWidthPx;
  }
}

void drawCursor(const ports::CellGrid& cells, const CursorMark& cursor,
                std::span<std::uint32_t> pixels) {
  // Blinking is not checked here, so the cursor keeps the cell's foreground colour even while its
  // glyph is blanked.
  const std::uint32_t colour =
      kTextModePalette[ports::foregroundOf(cells[ports::cellIndex(cursor.row, cursor.column)])];
  const std::size_t left = static_cast<std::size_t>(cursor.column - 1) * kCellWidth;
  const std::size_t top = static_cast<std::size_t>(cursor.row - 1) * kCellHeight;
  for (int line = 0; line < kCursorCellLines; ++line) {
    if (!cursorCovers(cursor, line)) continue;
    for (int scan = 0; scan < kScanLinesPerCursorLine; ++scan) {
      const std::size_t y = top + static_cast<std::size_t>(line * kScanLinesPerCursorLine + scan);
      std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(y * kScreenWidthPx + left),
                  kCellWidth, colour);
    }
  }
}

}  // namespace

bool blinkShownIn(std::uint64_t frame) {
  return inFirstHalf(frame, kBlinkPhaseFrames);
}

std::optional<CursorMark> cursorMarkIn(const ports::CursorView& cursor, std::uint64_t frame) {
  if (!cursor.visible || !inFirstHalf(frame, kCursorPhaseFrames)) return std::nullopt;
  // Column 81 passes this test and becomes 80 below; without that clamp drawCursor() would start
  // past the right edge.
  if (cursor.row < 1 || cursor.row > ports::kScreenRows || cursor.column < 1 ||
      cursor.column > ports::kScreenColumns + 1) {
    return std::nullopt;
  }
  return CursorMark{cursor.row, std::min(cursor.column, ports::kScreenColumns), cursor.startLine,
                    cursor.endLine};
}

void renderTextMode(const ports::CellGrid& cells, const ports::CursorView& cursor,
                    std::uint64_t frame, std::span<std::uint32_t> pixels) {
  // drawCell() and drawCursor() do no bounds checks, so the buffer must hold all 288,000 pixels.
  assert(pixels.size() == static_cast<std::size_t>(kScreenWidthPx) * kScreenHeightPx);
  const bool blinkShown = blinkShownIn(frame);
  for (int row = 1; row <= ports::kScreenRows; ++row) {
    for (int column = 1; column <= ports::kScreenColumns; ++column) {
      const std::size_t offset = static_cast<std::size_t>(row - 1) * kCellHeight * kScreenWidthPx +
                                 static_cast<std::size_t>(column - 1) * kCellWidth;
      drawCell(cells[ports::cellIndex(row, column)], blinkShown, pixels.data() + offset);
    }
  }
  // Drawn last, as it overwrites the cells' dots.
  if (const std::optional<CursorMark> mark = cursorMarkIn(cursor, frame)) {
    drawCursor(cells, *mark, pixels);
  }
}

std::optional<std::uint64_t> nextChangeFrame(const ports::CellGrid& cells,
                                             const ports::CursorView& cursor, std::uint64_t frame) {
  // The blink phase is a multiple of the cursor phase, so cursor boundaries include each blink
  // boundary and the cells need no search.
  if (cursor.visible) return nextMultiple(frame, kCursorPhaseFrames);
  const bool anyBlinks =
      std::any_of(cells.begin(), cells.end(), [](const ports::Cell& cell) { return blinks(cell); });
  if (anyBlinks) return nextMultiple(frame, kBlinkPhaseFrames);
  return std::nullopt;
}

std::uint64_t frameAt(std::chrono::nanoseconds sinceFrameZero) {
  const std::int64_t ns = std::max<std::int64_t>(sinceFrameZero.count(), 0);
  // Split into kiloseconds and a rest, as ns times 70086 would overflow 64 bits after about 36
  // hours; the rest stays below 10^12, so its product fits.
  const std::int64_t kiloseconds = ns / kNanosecondsPerKilosecond;
  const std::int64_t rest = ns % kNanosecondsPerKilosecond;
  return static_cast<std::uint64_t>(kiloseconds * kFramesPerKilosecond +
                                    rest * kFramesPerKilosecond / kNanosecondsPerKilosecond);
}

std::chrono::nanoseconds frameStart(std::uint64_t frame) {
  // Rounded up, so that the frame on the screen at its start is the frame itself.
  const auto frames = static_cast<std::int64_t>(frame);
  const std::int64_t kiloseconds = frames / kFramesPerKilosecond;
  const std::int64_t rest = frames % kFramesPerKilosecond;
  // Frame 1 begins at about 14,268,184.8 ns, given as 14,268,185; rounded down, frameAt() would
  // still return 0.
  return std::chrono::nanoseconds(kiloseconds * kNanosecondsPerKilosecond +
                                  (rest * kNanosecondsPerKilosecond + kFramesPerKilosecond - 1) /
                                      kFramesPerKilosecond);
}

}  // namespace numtrn::platform
