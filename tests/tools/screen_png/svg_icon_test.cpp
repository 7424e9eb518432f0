#include "svg_icon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace numtrn::tools {
namespace {

int count(const std::string& text, const std::string& part) {
  int found = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

// Two scan lines of four dots: white white blue blue, then all black.
Picture twoLines() {
  return {4, 2, {0xFFFFFF, 0xFFFFFF, 0x0000AA, 0x0000AA, 0, 0, 0, 0}};
}

TEST(SvgIconTest, EachRunOfEqualDotsOnALineIsOneRectangleInTheDotsShape) {
  const std::string svg = svgIcon(twoLines(), 0, 0, 80, 64);
  EXPECT_EQ(count(svg, "<rect "), 3);
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"40\" height=\"27\" fill=\"#FFFFFF\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<rect x=\"40\" y=\"0\" width=\"40\" height=\"27\" fill=\"#0000AA\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"27\" width=\"80\" height=\"27\" fill=\"#000000\"/>"),
            std::string::npos)
      << svg;
}

TEST(SvgIconTest, ShowsExactlyTheSquareAtTheSizeAsked) {
  const std::string svg = svgIcon(twoLines(), 20, 10, 30, 256);
  EXPECT_NE(svg.find("width=\"256\" height=\"256\" viewBox=\"20 10 30 30\""), std::string::npos)
      << svg;
  // Dots 1 and 2 of the first line, and of the second, which the square reaches into.
  EXPECT_EQ(count(svg, "<rect "), 3);
  EXPECT_EQ(svg.find("x=\"60\""), std::string::npos) << "dot 3 lies outside";
}

}  // namespace
}  // namespace numtrn::tools
