/*
 * Checks the SVG made from a picture of four dots by searching for exact strings, so the order and
 * spacing of attributes matter as well as their values.
 */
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

// Two lines of two dots: white blue, then both black.
Picture twoLines() {
  return {2, 2, {0xFFFFFF, 0x0000AA, 0, 0}};
}

TEST(SvgIconTest, EachRunOfEqualDotsOnALineIsOneRectangleOfSquareDots) {
  const std::string svg = svgIcon(twoLines(), 64);
  // The first line has two runs; the two black dots of the second merge into one rectangle of
  // width 2.
  EXPECT_EQ(count(svg, "<rect "), 3);
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"1\" height=\"1\" fill=\"#FFFFFF\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<rect x=\"1\" y=\"0\" width=\"1\" height=\"1\" fill=\"#0000AA\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"1\" width=\"2\" height=\"1\" fill=\"#000000\"/>"),
            std::string::npos)
      << svg;
}

TEST(SvgIconTest, ShowsTheWholeSquareAtTheSizeAsked) {
  const std::string svg = svgIcon(twoLines(), 256);
  // The size asked for goes into width and height while the viewBox stays in dots, so each dot is
  // shown 256 / 2 = 128 pixels wide.
  EXPECT_NE(svg.find("width=\"256\" height=\"256\" viewBox=\"0 0 2 2\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("shape-rendering=\"crispEdges\""), std::string::npos) << svg;
}

}  // namespace
}  // namespace numtrn::tools
