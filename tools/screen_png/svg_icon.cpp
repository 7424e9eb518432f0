#include "svg_icon.h"

#include <algorithm>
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

std::string svgIcon(const Picture& native, int left, int top, int side, int sizePx) {
  const std::string size = std::to_string(sizePx);
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size + "\" height=\"" +
                    size + "\" viewBox=\"" + std::to_string(left) + " " + std::to_string(top) +
                    " " + std::to_string(side) + " " + std::to_string(side) +
                    "\" shape-rendering=\"crispEdges\">\n";
  // Only the dots the square touches; the picture's edge clips the rest.
  const int firstLine = std::max(0, top / kSvgLineHeight);
  const int endLine = std::min(native.height, (top + side + kSvgLineHeight - 1) / kSvgLineHeight);
  const int firstDot = std::max(0, left / kSvgDotWidth);
  const int endDot = std::min(native.width, (left + side + kSvgDotWidth - 1) / kSvgDotWidth);
  for (int line = firstLine; line < endLine; ++line) {
    int dot = firstDot;
    while (dot < endDot) {
      const std::uint32_t colour = dotAt(native, dot, line);
      int end = dot + 1;
      while (end < endDot && dotAt(native, end, line) == colour) ++end;
      out += "<rect x=\"" + std::to_string(dot * kSvgDotWidth) + "\" y=\"" +
             std::to_string(line * kSvgLineHeight) + "\" width=\"" +
             std::to_string((end - dot) * kSvgDotWidth) + "\" height=\"" +
             std::to_string(kSvgLineHeight) + "\" fill=\"" + colourName(colour) + "\"/>\n";
      dot = end;
    }
  }
  out += "</svg>\n";
  return out;
}

}  // namespace numtrn::tools
