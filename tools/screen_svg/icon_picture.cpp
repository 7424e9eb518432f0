/*
 * Turns the text screen into a list of coloured rectangles on a 256 by 256 canvas and draws that
 * list in one of two ways. iconRects decides the geometry and the order, back to front, and both
 * outputs rely on that order. The SVG writes the rectangles as they are; the PAM scales them and
 * blends them into pixels itself.
 */
#include "icon_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "pc_colours.h"

namespace numtrn::tools {

namespace {

// The icon is drawn on a 256 x 256 canvas: a dark grey frame around a 4:3 screen.
constexpr double kCanvas = 256;
// 28 above and 200 high leaves 28 below, so the frame is centred on the canvas.
constexpr double kFrameTop = 28;
constexpr double kFrameHeight = 200;
// 12 on the left and 232 wide leaves 12 on the right; 232 by 174 is the 4:3 shape.
constexpr double kScreenLeft = 12;
constexpr double kScreenTop = 40;
constexpr double kScreenWidth = 232;
constexpr double kScreenHeight = 174;
constexpr std::uint32_t kFrameColour = 0x555555;
// A character's bar covers the middle of its cell, where the letters' bodies are.
constexpr double kBarTop = 0.3;
constexpr double kBarHeight = 0.45;

struct Rect {
  double x;
  double y;
  double width;
  double height;
  std::uint32_t rgb;
};

// These codes count as empty, so no bar is drawn for them and they split a bar in two.
bool blank(const ports::Cell& cell) {
  return cell.code == ' ' || cell.code == 0 || cell.code == 255;
}

// Back to front: the frame, the background runs, the character runs.
std::vector<Rect> iconRects(const ports::CellGrid& cells) {
  // With 80 columns and 25 rows a cell is 2.9 wide and 6.96 high, so most edges fall between whole
  // units.
  constexpr double cellWidth = kScreenWidth / ports::kScreenColumns;
  constexpr double cellHeight = kScreenHeight / ports::kScreenRows;
  std::vector<Rect> rects{{0, kFrameTop, kCanvas, kFrameHeight, kFrameColour}};
  // Walks each row in runs of cells that agree in both colour and drawn state. Rows and columns
  // count from 1 here, as cellIndex is given them. For the characters, "AB CD" in one colour gives
  // two bars, over cells 1 to 2 and 4 to 5.
  const auto runs = [&](auto colourOf, auto drawn, double top, double height, bool joinRows) {
    for (int row = 1; row <= ports::kScreenRows; ++row) {
      int column = 1;
      while (column <= ports::kScreenColumns) {
        const ports::Cell& first = cells[ports::cellIndex(row, column)];
        int end = column + 1;
        while (end <= ports::kScreenColumns &&
               colourOf(cells[ports::cellIndex(row, end)]) == colourOf(first) &&
               drawn(cells[ports::cellIndex(row, end)]) == drawn(first)) {
          ++end;
        }
        if (drawn(first)) {
          const Rect run{kScreenLeft + (column - 1) * cellWidth,
                         kScreenTop + (row - 1 + top) * cellHeight, (end - column) * cellWidth,
                         height * cellHeight, kPcColours[colourOf(first)]};
          // A background run under the same run of the row above grows that one: edges that
          // meet inside a pixel would let the frame shine through.
          const auto above = std::find_if(rects.begin(), rects.end(), [&](const Rect& rect) {
            // x and width come from the same formula for the same columns, so they can be compared
            // exactly; the bottom edge is a sum of heights and needs the tolerance. A screen of
            // one background colour ends as a single rectangle of 232 by 174.
            return rect.x == run.x && rect.width == run.width && rect.rgb == run.rgb &&
                   std::abs(rect.y + rect.height - run.y) < 1e-9;
          });
          if (joinRows && above != rects.end()) {
            above->height += run.height;
          } else {
            rects.push_back(run);
          }
        }
        column = end;
      }
    }
  };
  runs([](const ports::Cell& cell) { return ports::backgroundOf(cell); },
       [](const ports::Cell&) { return true; }, 0, 1, true);
  // Bars are not joined across rows: each covers only 0.45 of its cell's height, so the bars of
  // two rows never touch.
  runs([](const ports::Cell& cell) { return ports::foregroundOf(cell); },
       [](const ports::Cell& cell) { return !blank(cell); }, kBarTop, kBarHeight, false);
  return rects;
}

// to_string writes six decimals: 2.9 comes as "2.900000" and is cut to "2.9". The zeros of 200
// survive, because the search from the end stops at the point of "200.", which is then dropped.
std::string number(double value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

std::string svgIcon(const ports::CellGrid& cells) {
  std::string out =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
      "viewBox=\"0 0 256 256\">\n";
  for (const Rect& rect : iconRects(cells)) {
    out += "<rect x=\"" + number(rect.x) + "\" y=\"" + number(rect.y) + "\" width=\"" +
           number(rect.width) + "\" height=\"" + number(rect.height) + "\" fill=\"" +
           colourName(rect.rgb) + "\"/>\n";
  }
  out += "</svg>\n";
  return out;
}

// Each pixel takes each rectangle by the share of its area that the rectangle covers (a box
// filter), composited back to front onto transparency.
std::string pamIcon(const ports::CellGrid& cells, int sizePx) {
  // At 16 pixels the scale is 1/16, so the frame runs from 1.75 to 14.25 and covers a quarter of
  // pixel rows 1 and 14 and all of the rows between.
  const double scale = sizePx / kCanvas;
  const std::size_t count = static_cast<std::size_t>(sizePx) * static_cast<std::size_t>(sizePx);
  std::vector<std::array<double, 4>> pixels(count, {0, 0, 0, 0});  // premultiplied RGBA
  for (const Rect& rect : iconRects(cells)) {
    const double left = rect.x * scale;
    const double top = rect.y * scale;
    const double right = (rect.x + rect.width) * scale;
    const double bottom = (rect.y + rect.height) * scale;
    const std::array<double, 3> colour = {((rect.rgb >> 16) & 0xFFu) / 255.0,
                                          ((rect.rgb >> 8) & 0xFFu) / 255.0,
                                          (rect.rgb & 0xFFu) / 255.0};
    for (int y = std::max(0, static_cast<int>(top));
         y < std::min(sizePx, static_cast<int>(bottom) + 1); ++y) {
      const double height = std::min(bottom, y + 1.0) - std::max(top, static_cast<double>(y));
      for (int x = std::max(0, static_cast<int>(left));
           x < std::min(sizePx, static_cast<int>(right) + 1); ++x) {
        const double width = std::min(right, x + 1.0) - std::max(left, static_cast<double>(x));
        // An edge on a whole pixel makes the loops visit one pixel too many, with no overlap; it
        // must not be blended.
        if (width <= 0 || height <= 0) continue;
        const double cover = width * height;
        auto& pixel = pixels[static_cast<std::size_t>(y * sizePx + x)];
        // The old content keeps the share the rectangle leaves free. The colour is stored already
        // multiplied by its alpha, which lets the same formula serve all four channels.
        for (std::size_t i = 0; i < 3; ++i) pixel[i] = colour[i] * cover + pixel[i] * (1 - cover);
        pixel[3] = cover + pixel[3] * (1 - cover);
      }
    }
  }
  std::string out = "P7\nWIDTH " + std::to_string(sizePx) + "\nHEIGHT " + std::to_string(sizePx) +
                    "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
  for (const auto& pixel : pixels) {
    const double alpha = pixel[3];
    for (std::size_t i = 0; i < 3; ++i) {
      // PAM wants colours not multiplied by alpha, so this divides it out again. Row 1 of the
      // 16-pixel frame has alpha 0.25, written as 64, yet its grey is still 85. An untouched pixel
      // has alpha 0 and must not be divided.
      const double straight = alpha > 0 ? pixel[i] / alpha : 0;
      out += static_cast<char>(static_cast<std::uint8_t>(straight * 255 + 0.5));
    }
    out += static_cast<char>(static_cast<std::uint8_t>(alpha * 255 + 0.5));
  }
  return out;
}

}  // namespace numtrn::tools
