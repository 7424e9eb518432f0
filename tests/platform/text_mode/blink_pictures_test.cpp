#include "platform/text_mode/blink_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ports/cell.h"

namespace numtrn::platform {
namespace {

// A blinking letter in one corner, the cursor in the other: every phase of both.
ports::CellGrid blinkingLetter(std::uint8_t letter) {
  ports::CellGrid cells{};
  cells.fill({' ', ports::makeAttribute(7, 1)});
  cells[ports::cellIndex(1, 1)] = {letter, ports::makeAttribute(16 + 14, 1)};
  return cells;
}

constexpr ports::CursorView kCursor{25, 80, true, 6, 7};

std::vector<std::uint32_t> rendered(const ports::CellGrid& cells, std::uint64_t frameNumber) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kScreenWidthPx) * kScreenHeightPx);
  renderTextMode(cells, kCursor, frameNumber, pixels);
  return pixels;
}

TEST(BlinkPictures, AreTheRenderersPictureInEveryFrameAndFollowANewFrame) {
  BlinkPictures pictures;
  for (const std::uint8_t letter : {'A', 'B'}) {
    const ports::CellGrid cells = blinkingLetter(letter);
    pictures.setFrame(cells, kCursor);
    // Two whole cycles, so that the second is drawn from what the first left.
    for (std::uint64_t n = 1000; n < 1000 + 4 * kBlinkPhaseFrames; ++n) {
      const std::span<const std::uint32_t> picture = pictures.at(n);
      ASSERT_TRUE(std::equal(picture.begin(), picture.end(), rendered(cells, n).begin()))
          << "letter " << letter << ", frame " << n;
    }
    EXPECT_EQ(pictures.nextChangeAfter(1000), nextChangeFrame(cells, kCursor, 1000));
  }
}

}  // namespace
}  // namespace numtrn::platform
