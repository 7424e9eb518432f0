/*
 * Renders each eight-frame step of the 32-frame blink cycle on first request and keeps it until
 * setFrame() empties all four.
 */
#include "platform/text_mode/blink_pictures.h"

namespace numtrn::platform {

void BlinkPictures::setFrame(const ports::CellGrid& cells, const ports::CursorView& cursor) {
  cells_ = cells;
  cursor_ = cursor;
  // Clearing marks them undrawn; spans from at() end here.
  for (std::vector<std::uint32_t>& picture : phases_) picture.clear();
}

std::span<const std::uint32_t> BlinkPictures::at(std::uint64_t frameNumber) {
  const std::uint64_t inCycle = frameNumber % kCycleFrames;
  // Frame 45 is 13 into the cycle, so it takes picture 1.
  std::vector<std::uint32_t>& picture =
      phases_[static_cast<std::size_t>(inCycle / kCursorPhaseFrames)];
  if (picture.empty()) {
    picture.resize(static_cast<std::size_t>(kScreenWidthPx) * kScreenHeightPx);
    renderTextMode(cells_, cursor_, inCycle, picture);
  }
  return picture;
}

std::optional<std::uint64_t> BlinkPictures::nextChangeAfter(std::uint64_t frameNumber) const {
  return nextChangeFrame(cells_, cursor_, frameNumber);
}

}  // namespace numtrn::platform
