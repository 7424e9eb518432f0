/*
 * Checks the drawing of a grid of character cells into pixels: glyphs, colours, cursor and
 * blinking, and the timing of frames. The fixture keeps a grid, a cursor and a pixel buffer; a
 * test changes the first two, renders a given frame number and reads single dots or whole scan
 * lines back. Everything that blinks depends on the frame number alone, so tests can jump to any
 * moment without waiting. The functions that predict the cursor and the next change are checked
 * against the same phases.
 */
#include "platform/text_mode/text_mode_renderer.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/text_mode/text_mode_palette.h"
#include "platform/text_mode/vga_font.h"

namespace numtrn::platform {
namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kBlue = 0x0000AA;
constexpr std::uint32_t kLightGrey = 0xAAAAAA;
constexpr std::uint32_t kYellow = 0xFFFF55;

// A screen of blanks, grey on blue, with the cursor hidden, drawn frame by frame.
class TextModeRendererTest : public ::testing::Test {
 protected:
  // Blanks show only their background, so any light dot in an untouched cell comes from the
  // cursor.
  TextModeRendererTest() { cells_.fill({' ', ports::makeAttribute(7, 1)}); }

  // Rows and columns count from 1. Adding 16 to the foreground makes the cell blink, as 16 + 14
  // does for yellow.
  void put(int row, int column, std::uint8_t code, int foreground, int background) {
    cells_[ports::cellIndex(row, column)] = {code, ports::makeAttribute(foreground, background)};
  }
  void render(std::uint64_t frame = 0) { renderTextMode(cells_, cursor_, frame, pixels_); }

  // Dot x 0-8, scan line y 0-15 of the cell at row, column.
  std::uint32_t dot(int row, int column, int x, int y) const {
    // Cells are 9 dots wide and 16 high: the top left dot of row 3, column 5 is at x = 4 * 9 = 36
    // and y = 2 * 16 = 32.
    const int px = (column - 1) * kCellWidth + x;
    const int py = (row - 1) * kCellHeight + y;
    return pixels_[static_cast<std::size_t>(py) * kScreenWidthPx + px];
  }
  // The scan lines 0-15 of a cell that are its foreground across all nine dots.
  std::vector<int> solidLines(int row, int column, std::uint32_t colour) const {
    std::vector<int> lines;
    for (int y = 0; y < kCellHeight; ++y) {
      bool solid = true;
      // One dot of another colour is enough to leave the line out, so a partly covered line counts
      // for neither foreground nor background.
      for (int x = 0; x < kCellWidth; ++x) solid = solid && dot(row, column, x, y) == colour;
      if (solid) lines.push_back(y);
    }
    return lines;
  }

  ports::CellGrid cells_{};
  ports::CursorView cursor_{};
  std::vector<std::uint32_t> pixels_ =
      std::vector<std::uint32_t>(static_cast<std::size_t>(kScreenWidthPx) * kScreenHeightPx);
};

TEST_F(TextModeRendererTest, AGlyphShowsTheFontsDotsInTheCellsColours) {
  put(3, 5, 'A', 14, 1);
  render();
  const Glyph& glyph = vgaFont()['A'];
  for (int y = 0; y < kGlyphHeight; ++y) {
    for (int x = 0; x < kGlyphWidth; ++x) {
      // The highest bit of a glyph row is its leftmost dot. The loop stops at the glyph's eight
      // columns; the ninth has a test of its own.
      const bool set = (glyph[y] & (0x80 >> x)) != 0;
      EXPECT_EQ(dot(3, 5, x, y), set ? kYellow : kBlue) << "x " << x << " y " << y;
    }
  }
  // The neighbours keep their blanks.
  EXPECT_EQ(solidLines(3, 4, kBlue).size(), 16u);
  EXPECT_EQ(solidLines(3, 6, kBlue).size(), 16u);
  EXPECT_EQ(solidLines(2, 5, kBlue).size(), 16u);
  EXPECT_EQ(solidLines(4, 5, kBlue).size(), 16u);
}

TEST_F(TextModeRendererTest, TheNinthColumnRepeatsTheEighthOnlyForTheLineDrawingCodes) {
  struct Case {
    const char* what;
    std::uint8_t code;
    bool eighthHasDots;
    bool repeats;
  };
  const Case cases[] = {
      {"A", 0x41, false, false},
      {"dark shade, just below the line drawing codes", 0xB2, true, false},
      {"the first line drawing code", 0xC0, true, true},
      {"horizontal line", 0xC4, true, true},
      {"full block", 0xDB, true, true},
      {"the last line drawing code, upper half block", 0xDF, true, true},
      {"Cyrillic er, just above them", 0xE0, false, false},
  };
  for (const Case& c : cases) {
    put(1, 1, c.code, 15, 0);
    render();
    // Records whether the glyph lights its eighth column at all. Where it does not, a repeated
    // ninth column looks the same as a blank one, so the table states which cases can tell them
    // apart.
    bool eighthHasDots = false;
    for (int y = 0; y < kCellHeight; ++y) {
      const std::uint32_t eighth = dot(1, 1, 7, y);
      eighthHasDots = eighthHasDots || eighth == 0xFFFFFF;
      // Codes 0xC0 to 0xDF repeat the column, so that horizontal lines join across cells; for
      // others it stays background, here black.
      EXPECT_EQ(dot(1, 1, 8, y), c.repeats ? eighth : 0x000000) << c.what << ", line " << y;
    }
    EXPECT_EQ(eighthHasDots, c.eighthHasDots) << c.what;
  }
}

TEST(TextModePaletteTest, TheDacGivesTwoThirdsForAColourBitAndAThirdMoreForBright) {
  for (int colour = 0; colour < 16; ++colour) {
    // Bit 3 adds 0x55 to all three colours. Colour 14 has bits 3, 2 and 1, so red and green reach
    // 0xFF and blue stays at 0x55: 0xFFFF55.
    const std::uint32_t bright = (colour & 8) != 0 ? 0x55 : 0x00;
    const std::uint32_t red = ((colour & 4) != 0 ? 0xAA : 0x00) + bright;
    const std::uint32_t green = ((colour & 2) != 0 ? 0xAA : 0x00) + bright;
    const std::uint32_t blue = ((colour & 1) != 0 ? 0xAA : 0x00) + bright;
    // Brown is the one exception: dark yellow has its green halved.
    const std::uint32_t expected = colour == 6 ? 0xAA5500 : red << 16 | green << 8 | blue;
    EXPECT_EQ(kTextModePalette[colour], expected) << "colour " << colour;
  }
}

TEST_F(TextModeRendererTest, TheCursorShapesCoverTheirScanLinesInTheCellsForeground) {
  struct Case {
    const char* what;
    int startLine;
    int endLine;
    std::vector<int> scanLines;
  };
  const Case cases[] = {
      {"underline (normal)", 7, 7, {14, 15}},
      {"lower half block (insert)", 4, 7, {8, 9, 10, 11, 12, 13, 14, 15}},
      {"full block", 0, 7, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"split: start below end", 6, 1, {0, 1, 2, 3, 12, 13, 14, 15}},
  };
  for (const Case& c : cases) {
    cursor_ = {10, 40, true, c.startLine, c.endLine};
    render();
    EXPECT_EQ(solidLines(10, 40, kLightGrey), c.scanLines) << c.what;
    // All remaining lines must be plain background, which rules out a line covered only in part.
    EXPECT_EQ(solidLines(10, 40, kBlue).size(), 16 - c.scanLines.size()) << c.what;
  }
}

TEST_F(TextModeRendererTest, AHiddenCursorShowsNothingAndThePendingWrapShowsInColumn80) {
  cursor_ = {10, 40, false, 4, 7};
  render();
  EXPECT_TRUE(solidLines(10, 40, kLightGrey).empty());

  // Column 81 means that column 80 has been written and the wrap is still to come; the cursor is
  // drawn on the last cell.
  cursor_ = {10, 81, true, 7, 7};
  render();
  EXPECT_EQ(solidLines(10, 80, kLightGrey), (std::vector<int>{14, 15}));
}

TEST_F(TextModeRendererTest, BlinkingCellsShowSixteenFramesOfThirtyTwoAndTheCursorEightOfSixteen) {
  put(5, 1, 0xDB, 16 + 14, 1);  // a blinking yellow full block
  put(5, 2, 0xDB, 14, 1);       // the same, steady
  cursor_ = {5, 3, true, 7, 7};
  struct Case {
    std::uint64_t frame;
    bool cellShown;
    bool cursorShown;
  };
  // A cell shows while frame / 16 is even, the cursor while frame / 8 is even. At frame 24 these
  // are 1 and 3, so both are off; at 1040 they are 65 and 130, so only the cursor shows.
  const Case cases[] = {
      {0, true, true},   {7, true, true},    {8, true, false},    {15, true, false},
      {16, false, true}, {23, false, true},  {24, false, false},  {31, false, false},
      {32, true, true},  {1024, true, true}, {1040, false, true},
  };
  for (const Case& c : cases) {
    render(c.frame);
    EXPECT_EQ(solidLines(5, 1, kYellow).size(), c.cellShown ? 16u : 0u) << "frame " << c.frame;
    // In its off phase a blinking cell is all background, not left undrawn.
    EXPECT_EQ(solidLines(5, 1, kBlue).size(), c.cellShown ? 0u : 16u) << "frame " << c.frame;
    EXPECT_EQ(solidLines(5, 2, kYellow).size(), 16u) << "frame " << c.frame;
    EXPECT_EQ(solidLines(5, 3, kLightGrey).size(), c.cursorShown ? 2u : 0u) << "frame " << c.frame;
  }
}

TEST(CursorMarkTest, IsTheCellAndLinesTheCursorShowsInOrNoneWhenItShowsNot) {
  struct Case {
    const char* what = "";
    ports::CursorView cursor;
    std::uint64_t frame = 0;
    std::optional<CursorMark> mark;
  };
  // The mark keeps the cursor's lines as given, even when the start is below the end. Only column
  // 81 is moved to 80; positions off the screen give no mark.
  const Case cases[] = {
      {"shown", {10, 40, true, 4, 7}, 0, CursorMark{10, 40, 4, 7}},
      {"late in its shown phase", {10, 40, true, 6, 2}, 23, CursorMark{10, 40, 6, 2}},
      {"in its off phase", {10, 40, true, 4, 7}, 8, std::nullopt},
      {"hidden", {10, 40, false, 4, 7}, 0, std::nullopt},
      {"waiting to wrap", {25, 81, true, 7, 7}, 0, CursorMark{25, 80, 7, 7}},
      {"below the screen", {26, 1, true, 7, 7}, 0, std::nullopt},
      {"left of the screen", {1, 0, true, 7, 7}, 0, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(cursorMarkIn(c.cursor, c.frame), c.mark) << c.what;
  EXPECT_TRUE(blinkShownIn(15));
  EXPECT_FALSE(blinkShownIn(16));
}

TEST_F(TextModeRendererTest, ThePictureChangesNextAtTheNextPhaseOfWhatBlinks) {
  EXPECT_EQ(nextChangeFrame(cells_, cursor_, 5), std::nullopt) << "nothing blinks";

  put(1, 1, 'x', 16 + 7, 0);
  EXPECT_EQ(nextChangeFrame(cells_, cursor_, 0), 16u);
  EXPECT_EQ(nextChangeFrame(cells_, cursor_, 15), 16u);
  // The answer is always a later frame: asked at a change itself, it gives the one after.
  EXPECT_EQ(nextChangeFrame(cells_, cursor_, 16), 32u);

  cursor_.visible = true;
  // The nearest change counts. The cursor turns every 8 frames and the letter every 16, so from
  // frame 0 the cursor's comes first.
  EXPECT_EQ(nextChangeFrame(cells_, cursor_, 0), 8u);
  EXPECT_EQ(nextChangeFrame(cells_, cursor_, 8), 16u);
  EXPECT_EQ(nextChangeFrame(cells_, cursor_, 23), 24u);
}

TEST(TextModeFrameTest, FramesRunAt70Point086PerSecond) {
  EXPECT_EQ(frameAt(0ns), 0u);
  EXPECT_EQ(frameAt(1s), 70u);
  // 70086 frames last exactly 1000 seconds, so this boundary is met without rounding, and one
  // nanosecond earlier is still the frame before.
  EXPECT_EQ(frameAt(1000s), 70086u);
  EXPECT_EQ(frameAt(1000s - 1ns), 70085u);
  EXPECT_EQ(frameStart(70086), 1000s);
  // A time before the start counts as frame 0 and does not wrap round to a huge number.
  EXPECT_EQ(frameAt(-1s), 0u);
  // The last frame lies about 163 days in, where nanoseconds multiplied by 70086 no longer fit in
  // 64 bits.
  for (const std::uint64_t frame : {1u, 16u, 70u, 12345u, 987654321u}) {
    EXPECT_EQ(frameAt(frameStart(frame)), frame);
    // Together the two checks make frameStart the very first nanosecond of its frame, so waiting
    // until then can never land in the frame before.
    EXPECT_EQ(frameAt(frameStart(frame) - 1ns), frame - 1);
  }
}

}  // namespace
}  // namespace numtrn::platform
