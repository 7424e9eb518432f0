/*
 * Writes one rectangle for each run of equal dots on a line, so the drawing is in units of dots
 * and the wanted size appears only in the width and height of the svg element.
 */
#include "svg_icon.h"

#include <cstdint>

namespace numtrn::tools {

namespace {

std::string colourName(std::uint32_t rgb) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string name = "#";
  for (int shift = 20; shift >= 0; shift -= 4) name += kDigits[(rgb >> shift) & 0xFu];
  return name;
}

std::uint32_t dotAt(const Picture& picture, int x, int y) {
  return picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                        static_cast<std::size_t>(x)];
}

}  // namespace

// The viewBox takes the picture's width for both sides, so a picture that is not square would be
// cut off or leave a gap.
std::string svgIcon(const Picture& square, int sizePx) {
  const std::string size = std::to_string(sizePx);
  const std::string side = std::to_string(square.width);
  // Neighbouring rectangles share their edges; crispEdges asks the viewer not to blend them, which
  // could show as thin seams.
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size + "\" height=\"" +
                    size + "\" viewBox=\"0 0 " + side + " " + side +
                    "\" shape-rendering=\"crispEdges\">\n";
  for (int line = 0; line < square.height; ++line) {
    int dot = 0;
    while (dot < square.width) {
      // A line of 3 blue, 2 white and 11 blue dots gives rectangles at x 0, 3 and 5 with widths 3,
      // 2 and 11.
      const std::uint32_t colour = dotAt(square, dot, line);
      int end = dot + 1;
      while (end < square.width && dotAt(square, end, line) == colour) ++end;
      out += "<rect x=\"" + std::to_string(dot) + "\" y=\"" + std::to_string(line) + "\" width=\"" +
             std::to_string(end - dot) + "\" height=\"1\" fill=\"" + colourName(colour) + "\"/>\n";
      dot = end;
    }
  }
  out += "</svg>\n";
  return out;
}

}  // namespace numtrn::tools
