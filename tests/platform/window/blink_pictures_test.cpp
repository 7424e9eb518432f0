#include "platform/window/blink_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ports/cell.h"

namespace numtrn::platform {
namespace {

// A blinking letter in one corner, the cursor in the other: every phase of both.
ScreenFrame blinkingFrame(std::uint8_t letter) {
  ScreenFrame frame;
  frame.cells.fill({' ', ports::makeAttribute(7, 1)});
  frame.cells[ports::cellIndex(1, 1)] = {letter, ports::makeAttribute(16 + 14, 1)};
  frame.cursor = {25, 80, true, 6, 7};
  return frame;
}

std::vector<std::uint32_t> rendered(const ScreenFrame& frame, std::uint64_t frameNumber) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kScreenWidthPx) * kScreenHeightPx);
  renderTextMode(frame.cells, frame.cursor, frameNumber, pixels);
  return pixels;
}

TEST(BlinkPictures, AreTheRenderersPictureInEveryFrameAndFollowANewFrame) {
  BlinkPictures pictures;
  for (const std::uint8_t letter : {'A', 'B'}) {
    const ScreenFrame frame = blinkingFrame(letter);
    pictures.setFrame(frame);
    // Two whole cycles, so that the second is drawn from what the first left.
    for (std::uint64_t n = 1000; n < 1000 + 4 * kBlinkPhaseFrames; ++n) {
      const std::span<const std::uint32_t> picture = pictures.at(n);
      ASSERT_TRUE(std::equal(picture.begin(), picture.end(), rendered(frame, n).begin()))
          << "letter " << letter << ", frame " << n;
    }
    EXPECT_EQ(pictures.nextChangeAfter(1000), nextChangeFrame(frame.cells, frame.cursor, 1000));
  }
}

}  // namespace
}  // namespace numtrn::platform
