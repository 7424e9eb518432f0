/*
 * Turns a picture of the program's window back into a grid of characters and colours, and also
 * compares such a picture dot by dot with what the text-mode renderer draws. The constructor
 * samples the whole picture first and only then reads the cells out of the samples. Text queries
 * work on the decoded cells, while cellsUnlike goes back to the samples, so its verdict does not
 * depend on how a cell was decoded. The glyph shapes are rendered when first needed and then
 * shared by all screens.
 */
#include "window_screen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

#include "codepage/cp866.h"
#include "platform/text_mode/screen_fit.h"
#include "platform/text_mode/text_mode_palette.h"
#include "platform/text_mode/text_mode_renderer.h"

namespace numtrn::e2e {

namespace {

using platform::kCellHeight;
using platform::kCellWidth;
using platform::kScreenHeightPx;
using platform::kScreenWidthPx;

// A 720x400 screen of 80 by 25 cells gives 9 x 16 = 144 dots, so a cell's bits fill two 64-bit
// words and 16 bits of a third.
constexpr int kCellDots = kCellWidth * kCellHeight;
// Dots of a cell allowed to differ, for the smoothing at the edges of the dots.
constexpr int kStrayDots = 4;

// The dots of one cell, one bit each, row by row.
using CellBits = std::array<std::uint64_t, (kCellDots + 63) / 64>;

// With x zero and y equal to the screen height this is the number of dots on the screen, which is
// how the pixel buffers are sized.
std::size_t dotIndex(int x, int y) {
  return static_cast<std::size_t>(y) * kScreenWidthPx + static_cast<std::size_t>(x);
}

// Sum of the squared differences of the three colour channels, the top byte being ignored. From
// 0x000000 to 0x0A0014 it is 100 + 0 + 400 = 500. The root is left out because distances are only
// compared with each other.
long distance(std::uint32_t a, std::uint32_t b) {
  long sum = 0;
  for (const int shift : {16, 8, 0}) {
    const long d = static_cast<long>((a >> shift) & 0xFF) - static_cast<long>((b >> shift) & 0xFF);
    sum += d * d;
  }
  return sum;
}

// The palette colour nearest to rgb, leaving out one colour.
int nearestColour(std::uint32_t rgb, int except = -1) {
  int best = -1;
  long bestDistance = std::numeric_limits<long>::max();
  for (int i = 0; i < 16; ++i) {
    const long d = distance(rgb, platform::kTextModePalette[static_cast<std::size_t>(i)]);
    // Strictly less, so of two equally near colours the one with the lower number wins.
    if (i != except && d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

std::uint32_t paletteColour(int colour) {
  return platform::kTextModePalette[static_cast<std::size_t>(colour)];
}

// Whether a sampled dot shows colour rather than other. The smoothing mixes a dot with its
// neighbour by less than half, so a dot stays nearer to its own colour than to the other one.
bool nearerTo(std::uint32_t sample, int colour, int other) {
  // A dot exactly halfway counts as colour, which in readCell means as foreground.
  return distance(sample, paletteColour(colour)) <= distance(sample, paletteColour(other));
}

// Whether a sampled dot is colour, mixed with less than half of other at most.
bool mixOf(std::uint32_t sample, int colour, int other) {
  // How far from a mix of the two a sample may lie, squared.
  constexpr double kMixTolerance = 3 * 24 * 24;
  // The sample is projected on the line from colour to other. With colour (0,0,0) and other
  // (200,200,200), a sample (60,60,60) has share 36000 / 120000 = 0.3 and lies on the line, so it
  // passes; (120,120,120) has share 0.6 and is refused.
  std::array<double, 3> fromColour{};
  std::array<double, 3> towardOther{};
  for (std::size_t i = 0; i < 3; ++i) {
    const int shift = 16 - 8 * static_cast<int>(i);
    const auto part = [shift](std::uint32_t rgb) {
      return static_cast<double>((rgb >> shift) & 0xFF);
    };
    fromColour[i] = part(sample) - part(paletteColour(colour));
    towardOther[i] = part(paletteColour(other)) - part(paletteColour(colour));
  }
  double along = 0;
  double length = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    along += fromColour[i] * towardOther[i];
    length += towardOther[i] * towardOther[i];
  }
  // When both colours are the same the line has no length. The share is then 0, and what remains
  // is a plain distance test against colour.
  const double share = length == 0 ? 0 : std::clamp(along / length, 0.0, 1.0);
  if (share > 0.5) return false;
  double off = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    const double d = fromColour[i] - share * towardOther[i];
    off += d * d;
  }
  return off <= kMixTolerance;
}

// isSet is asked with coordinates on the whole screen, while the bits are numbered within the
// cell. In a cell 9 dots wide, the dot at x 0, y 8 is bit 72, that is bit 8 of the second word.
template <typename Predicate>
CellBits cellBits(int row, int column, Predicate isSet) {
  CellBits bits{};
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      if (!isSet(column * kCellWidth + x, row * kCellHeight + y)) continue;
      const int bit = y * kCellWidth + x;
      bits[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
  }
  return bits;
}

int popcount(const CellBits& bits) {
  int n = 0;
  for (const std::uint64_t word : bits) n += std::popcount(word);
  return n;
}

CellBits allDots() {
  CellBits bits{};
  for (int bit = 0; bit < kCellDots; ++bit) bits[bit / 64] |= std::uint64_t{1} << (bit % 64);
  return bits;
}

// The foreground dots of every code, as the renderer draws them.
const std::array<CellBits, 256>& glyphBits() {
  // Built on the first call only, since readCell asks for the table once for each code it tries.
  static const std::array<CellBits, 256> glyphs = [] {
    ports::CellGrid cells{};
    for (int code = 0; code < 256; ++code) {
      cells[static_cast<std::size_t>(code)] = {static_cast<std::uint8_t>(code), 0x0F};
    }
    std::vector<std::uint32_t> pixels(dotIndex(0, kScreenHeightPx));
    platform::renderTextMode(cells, ports::CursorView{}, 0, pixels);
    std::array<CellBits, 256> bits{};
    for (int code = 0; code < 256; ++code) {
      // The codes were laid out in reading order, so code 200 stands in row 2, column 40. White on
      // black leaves the glyph's own dots as the ones in colour 15.
      bits[static_cast<std::size_t>(code)] = cellBits(
          code / ports::kScreenColumns, code % ports::kScreenColumns,
          [&](int x, int y) { return pixels[dotIndex(x, y)] == platform::kTextModePalette[15]; });
    }
    return bits;
  }();
  return glyphs;
}

// Which of two codes that look alike a reader takes: the printable ones first.
int preference(int code) {
  // A lower number is preferred. It decides only between codes that miss by equally many dots, so
  // it never beats a better match.
  if (code >= 32 && code < 127) return 0;
  if (code >= 128 && code < 255) return 1;
  return 2;
}

// Decodes one cell in two steps: count the nearest palette colour of each dot, then try every
// glyph with the likely colour pairs and keep the one with the fewest wrong dots.
WindowCell readCell(const std::vector<std::uint32_t>& samples, int row, int column) {
  std::array<int, 16> counts{};
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      ++counts[static_cast<std::size_t>(
          nearestColour(samples[dotIndex(column * kCellWidth + x, row * kCellHeight + y)]))];
    }
  }
  std::array<int, 16> order{};
  for (int i = 0; i < 16; ++i) order[static_cast<std::size_t>(i)] = i;
  // Stable, so colours with equal counts stay in the order of their numbers and the same picture
  // is read the same way each time.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return counts[static_cast<std::size_t>(a)] > counts[static_cast<std::size_t>(b)];
  });
  // One colour but for the smoothing's strays: a blank, or a full block of a bright colour.
  if (counts[static_cast<std::size_t>(order[0])] >= kCellDots - kStrayDots) {
    // Only colours 0 to 7 are taken as backgrounds. A full block in a dark colour therefore reads
    // as a blank on that background.
    return order[0] < 8 ? WindowCell{' ', -1, order[0]} : WindowCell{219, order[0], -1};
  }
  // The mixed dots at a glyph's edges may outnumber a thin glyph's own: the pair is looked
  // for among the three commonest colours.
  WindowCell best;
  // One more than a cell can get wrong, so the first glyph tried is always accepted and best.code
  // is meaningful in the tie-break below.
  int bestWrong = kCellDots + 1;
  const CellBits all = allDots();
  for (std::size_t f = 0; f < 3; ++f) {
    for (std::size_t b = 0; b < 3; ++b) {
      const int foreground = order[f];
      const int background = order[b];
      // Both orders of a pair are tried, because the commoner colour may be either the glyph or
      // its ground.
      if (f == b || background >= 8 || counts[static_cast<std::size_t>(foreground)] == 0 ||
          counts[static_cast<std::size_t>(background)] == 0) {
        continue;
      }
      const CellBits fore = cellBits(row, column, [&](int x, int y) {
        return nearerTo(samples[dotIndex(x, y)], foreground, background);
      });
      for (int code = 0; code < 256; ++code) {
        const CellBits& glyph = glyphBits()[static_cast<std::size_t>(code)];
        CellBits wrong{};
        for (std::size_t w = 0; w < wrong.size(); ++w) wrong[w] = (glyph[w] ^ fore[w]) & all[w];
        const int n = popcount(wrong);
        if (n < bestWrong || (n == bestWrong && preference(code) < preference(best.code))) {
          bestWrong = n;
          best = {static_cast<std::uint8_t>(code), foreground, background};
        }
      }
    }
  }
  // Still the default blank without colours if no pair qualified, as when every candidate is a
  // bright colour.
  return best;
}

}  // namespace

WindowScreen::WindowScreen(const XwdImage& window) : samples_(dotIndex(0, kScreenHeightPx)) {
  const platform::ScreenFit fit = platform::fitScreen(window.width, window.height);
  for (int y = 0; y < kScreenHeightPx; ++y) {
    // The centre of dot y is (y + 1/2) * height / 400, doubled above and below to stay in
    // integers. For a height of 800, dot 0 is read at 1 and dot 399 at 799, so the result stays
    // inside the fitted picture.
    const int windowY = fit.y + (2 * y + 1) * fit.height / (2 * kScreenHeightPx);
    for (int x = 0; x < kScreenWidthPx; ++x) {
      const int windowX = fit.x + (2 * x + 1) * fit.width / (2 * kScreenWidthPx);
      samples_[dotIndex(x, y)] = window.at(windowX, windowY);
    }
  }
  for (int row = 0; row < ports::kScreenRows; ++row) {
    for (int column = 0; column < ports::kScreenColumns; ++column) {
      // Appended row by row, the order at() relies on for its index.
      cells_.push_back(readCell(samples_, row, column));
    }
  }
}

const WindowCell& WindowScreen::at(int row, int column) const {
  // There is no range check: row must be below 25 and column from 0 to 79.
  return cells_[static_cast<std::size_t>(row) * ports::kScreenColumns +
                static_cast<std::size_t>(column)];
}

std::string WindowScreen::rowText(int row) const {
  return text(row, 0, ports::kScreenColumns);
}

std::string WindowScreen::text(int row, int column, int count) const {
  std::string out;
  // Stops at the right edge, so fewer than count glyphs may come back.
  for (int c = column; c < column + count && c < ports::kScreenColumns; ++c) {
    codepage::appendUtf8(out, codepage::glyphForCode(at(row, c).code));
  }
  return out;
}

std::string WindowScreen::dump() const {
  std::string out;
  for (int row = 0; row < ports::kScreenRows; ++row) {
    std::string line = rowText(row);
    // For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, which empties the
    // line.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + '\n';
  }
  return out;
}

bool WindowScreen::shows(int row, int column, std::string_view utf8) const {
  const std::string codes = codepage::inputFromUtf8(utf8);
  // Text that would run past the right edge is not shown; it is never continued on the next row.
  if (column + static_cast<int>(codes.size()) > ports::kScreenColumns) return false;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const auto& glyphs = glyphBits();
    // Shapes are compared instead of codes, so it does not matter which of two look-alikes
    // readCell chose. Colours play no part.
    if (glyphs[at(row, column + static_cast<int>(i)).code] !=
        glyphs[static_cast<std::uint8_t>(codes[i])]) {
      return false;
    }
  }
  return true;
}

bool WindowScreen::contains(std::string_view utf8) const {
  for (int row = 0; row < ports::kScreenRows; ++row) {
    for (int column = 0; column < ports::kScreenColumns; ++column) {
      if (shows(row, column, utf8)) return true;
    }
  }
  return false;
}

std::vector<std::pair<int, int>> WindowScreen::cellsUnlike(const ports::CellGrid& expected,
                                                           const ports::CursorView& cursor) const {
  // Frames 0, 8, 16 and 24: the blink's two phases, each with the cursor shown and hidden.
  std::vector<std::vector<std::uint32_t>> phases;
  for (const std::uint64_t frame : {0, 8, 16, 24}) {
    // Each phase is rendered once for the whole screen, before the cells are gone through.
    phases.emplace_back(samples_.size());
    platform::renderTextMode(expected, cursor, frame, phases.back());
  }
  std::vector<std::pair<int, int>> unlike;
  for (int row = 0; row < ports::kScreenRows; ++row) {
    for (int column = 0; column < ports::kScreenColumns; ++column) {
      // cellIndex counts rows and columns from 1, the result of this method from 0.
      const ports::Cell& cell = expected[ports::cellIndex(row + 1, column + 1)];
      const int foreground = ports::foregroundOf(cell);
      const int background = ports::backgroundOf(cell);
      int fewest = kCellDots;
      for (const auto& phase : phases) {
        const CellBits wrong = cellBits(row, column, [&](int x, int y) {
          const std::uint32_t sample = samples_[dotIndex(x, y)];
          // Maps the rendered pixel back to its palette number. The sample may then be mixed with
          // the cell's other colour, as happens at the edges of a glyph.
          const int colour = nearestColour(phase[dotIndex(x, y)]);
          return !mixOf(sample, colour, colour == foreground ? background : foreground);
        });
        // Every cell keeps its own best phase. One phase has to fit the whole cell, but different
        // cells may match different phases.
        fewest = std::min(fewest, popcount(wrong));
      }
      if (fewest > kStrayDots) unlike.emplace_back(row, column);
    }
  }
  return unlike;
}

}  // namespace numtrn::e2e
