/*
 * Draws the cells in two passes over the screen, first the backgrounds as rectangles and then the
 * characters as text elements on top. Both passes gather neighbouring cells of one colour into
 * runs, looking the colour up from the cell's attribute byte. Positions are whole multiples of a
 * fixed cell size, so 80 by 25 cells make a picture of 800 by 500.
 */
#include "svg_picture.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "codepage/cp866.h"
#include "pc_colours.h"

namespace numtrn::tools {

namespace {

constexpr int kCellWidth = 10;
constexpr int kCellHeight = 20;
// Distance from the top of a cell down to the line the letters stand on; the 5 units below it
// leave room for descenders.
constexpr int kBaseline = 15;

// Row and column count from 0 here: row 1, column 0 is index 80 on an 80-column screen.
const ports::Cell& cellAt(const ports::CellGrid& cells, int row, int column) {
  return cells[static_cast<std::size_t>(row * ports::kScreenColumns + column)];
}

// The low four bits pick one of sixteen colours: attribute 0x1F gives 15, white.
std::string foregroundOf(std::uint8_t attribute) {
  return colourName(kPcColours[attribute & 0x0Fu]);
}

// Only three bits are used, so the top bit never changes the colour: 0x1F and 0x9F both give 1,
// blue.
std::string backgroundOf(std::uint8_t attribute) {
  return colourName(kPcColours[(attribute >> 4) & 0x07u]);
}

// These three would be read as markup inside a text element. Quotes need no escape, as the result
// never goes into an attribute.
void appendEscaped(std::string& out, std::uint8_t code) {
  switch (code) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    default:
      codepage::appendUtf8(out, codepage::glyphForCode(code));
  }
}

// Runs of one background colour as rectangles.
void appendBackgrounds(std::string& out, const ports::CellGrid& cells, int row) {
  int start = 0;
  while (start < ports::kScreenColumns) {
    const std::string colour = backgroundOf(cellAt(cells, row, start).attribute);
    int end = start + 1;
    while (end < ports::kScreenColumns && backgroundOf(cellAt(cells, row, end).attribute) == colour)
      ++end;
    out += "<rect x=\"" + std::to_string(start * kCellWidth) + "\" y=\"" +
           std::to_string(row * kCellHeight) + "\" width=\"" +
           std::to_string((end - start) * kCellWidth) + "\" height=\"" +
           std::to_string(kCellHeight) + "\" fill=\"" + colour + "\"/>\n";
    start = end;
  }
}

// Runs of one foreground colour as text stretched over exactly their cells, so the columns
// line up whatever font draws them; runs of blanks are left out.
void appendTexts(std::string& out, const ports::CellGrid& cells, int row) {
  int start = 0;
  while (start < ports::kScreenColumns) {
    const std::string colour = foregroundOf(cellAt(cells, row, start).attribute);
    int end = start + 1;
    while (end < ports::kScreenColumns && foregroundOf(cellAt(cells, row, end).attribute) == colour)
      ++end;
    std::string glyphs;
    bool blank = true;
    for (int column = start; column < end; ++column) {
      const std::uint8_t code = cellAt(cells, row, column).code;
      // One visible character keeps the whole run, blanks included, because textLength spans all
      // its cells.
      blank = blank && (code == ' ' || code == 0 || code == 255);
      appendEscaped(glyphs, code);
    }
    if (!blank) {
      // A run over columns 4 to 9 of row 2 starts at x 40 on baseline 55 and is fitted to a length
      // of 60.
      out += "<text x=\"" + std::to_string(start * kCellWidth) + "\" y=\"" +
             std::to_string(row * kCellHeight + kBaseline) + "\" textLength=\"" +
             std::to_string((end - start) * kCellWidth) +
             "\" lengthAdjust=\"spacingAndGlyphs\" fill=\"" + colour + "\">" + glyphs + "</text>\n";
    }
    start = end;
  }
}

}  // namespace

std::string svgPicture(const ports::CellGrid& cells) {
  const int width = ports::kScreenColumns * kCellWidth;
  const int height = ports::kScreenRows * kCellHeight;
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
                    "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " +
                    std::to_string(width) + " " + std::to_string(height) + "\">\n";
  // Without preserve, blanks at the start of a run or several in a row would collapse and the
  // remaining glyphs would be stretched out of their columns.
  out +=
      "<g font-family=\"DejaVu Sans Mono, Consolas, monospace\" font-size=\"16\" "
      "xml:space=\"preserve\">\n";
  // All backgrounds come before any text, or the next row's rectangle would paint over glyph parts
  // that reach below their cell.
  for (int row = 0; row < ports::kScreenRows; ++row) appendBackgrounds(out, cells, row);
  for (int row = 0; row < ports::kScreenRows; ++row) appendTexts(out, cells, row);
  out += "</g>\n</svg>\n";
  return out;
}

}  // namespace numtrn::tools
