/*
 * Checks two icon forms of a text screen, the PAM one by its pixels and the SVG one by counting
 * fill colours in its text. readPam() splits the header from the RGBA bytes so that single pixels
 * can be compared. blankScreen() gives a grid of spaces on one background, onto which the SVG test
 * writes characters.
 */
#include "icon_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <string>

namespace numtrn::tools {
namespace {

struct Image {
  int width = 0;
  int height = 0;
  std::string pixels;  // RGBA

  std::array<int, 4> at(int x, int y) const {
    const std::size_t i = static_cast<std::size_t>((y * width + x) * 4);
    // char may be signed, so each byte goes through uint8_t first: 0xAA must read as 170, not -86.
    return {static_cast<std::uint8_t>(pixels[i]), static_cast<std::uint8_t>(pixels[i + 1]),
            static_cast<std::uint8_t>(pixels[i + 2]), static_cast<std::uint8_t>(pixels[i + 3])};
  }
};

Image readPam(const std::string& pam) {
  const std::size_t end = pam.find("ENDHDR\n");
  EXPECT_NE(end, std::string::npos);
  std::istringstream header(pam.substr(0, end));
  Image image;
  std::string word;
  // Takes the number that follows WIDTH or HEIGHT; the other header words are read and passed
  // over.
  while (header >> word) {
    if (word == "WIDTH") header >> image.width;
    if (word == "HEIGHT") header >> image.height;
  }
  // Steps over the 7 characters of ENDHDR and its newline. The rest is kept whole, since pixel
  // bytes may have any value, newlines included.
  image.pixels = pam.substr(end + 7);
  return image;
}

ports::CellGrid blankScreen(int background) {
  ports::CellGrid cells;
  cells.fill({' ', ports::makeAttribute(7, background)});
  return cells;
}

// The sizes put the row edges at different fractions of a pixel.
TEST(PamIcon, ABlankScreenIsItsColourToTheEdgesWithoutSeams) {
  const ports::CellGrid cells = blankScreen(1);
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const Image image = readPam(pamIcon(cells, size));
    ASSERT_EQ(image.width, size);
    ASSERT_EQ(image.height, size);
    ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(size * size * 4));
    // The screen lies within x 12..244, y 40..214 of 256: well inside, every pixel is blue.
    for (int y = size * 42 / 256 + 1; y < size * 212 / 256 - 1; ++y) {
      // The limits are scaled down from 256 and drawn in by a pixel, to keep clear of pixels
      // blended with the frame. At size 16, x runs from 14 * 16 / 256 + 1 = 1 up to 15 - 2 = 13.
      for (int x = size * 14 / 256 + 1; x < size * 242 / 256 - 1; ++x) {
        ASSERT_EQ(image.at(x, y), (std::array<int, 4>{0x00, 0x00, 0xAA, 255}))
            << "x " << x << " y " << y;
      }
    }
  }
}

TEST(PamIcon, TheFrameIsDarkGreyAndAboveAndBelowItIsTransparent) {
  const Image image = readPam(pamIcon(blankScreen(1), 64));
  // Index 3 is alpha. Column 32 is in the middle of the width, so rows 0 and 63 there lie above
  // and below the frame.
  EXPECT_EQ(image.at(32, 0)[3], 0);
  EXPECT_EQ(image.at(32, 63)[3], 0);
  EXPECT_EQ(image.at(1, 32), (std::array<int, 4>{0x55, 0x55, 0x55, 255}));
  EXPECT_EQ(image.at(62, 32), (std::array<int, 4>{0x55, 0x55, 0x55, 255}));
}

int count(const std::string& text, const std::string& part) {
  int found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++found;
  }
  return found;
}

TEST(SvgIcon, EachRunOfCharactersInOneColourIsOneBarAndBlanksAreNone) {
  ports::CellGrid cells = blankScreen(3);
  const std::string row = "AB CD";
  for (std::size_t i = 0; i < row.size(); ++i) {
    cells[ports::cellIndex(5, 10 + static_cast<int>(i))] = {static_cast<std::uint8_t>(row[i]),
                                                            ports::makeAttribute(14, 3)};
  }
  cells[ports::cellIndex(6, 1)] = {'x', ports::makeAttribute(12, 3)};
  const std::string svg = svgIcon(cells);
  // The space has the same attribute as the letters but still splits AB from CD, which gives two
  // bars; the single x in colour 12 gives one.
  EXPECT_EQ(count(svg, "fill=\"#FFFF55\""), 2);
  EXPECT_EQ(count(svg, "fill=\"#FF5555\""), 1);
  // One background that fills the whole screen, and the frame.
  EXPECT_EQ(count(svg, "fill=\"#00AAAA\""), 1);
  EXPECT_EQ(count(svg, "fill=\"#555555\""), 1);
}

}  // namespace
}  // namespace numtrn::tools
