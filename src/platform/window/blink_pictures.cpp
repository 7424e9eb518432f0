/*
 * Renders the picture of a cursor phase when it is first asked for and keeps it until setFrame()
 * brings another screen.
 */
#include "platform/window/blink_pictures.h"

namespace numtrn::platform {

void BlinkPictures::setFrame(const ScreenFrame& frame) {
  frame_ = frame;
  // An empty picture marks a phase not yet rendered for this frame, which is what at() tests;
  // stale pixels would be shown otherwise.
  for (std::vector<std::uint32_t>& picture : phases_) picture.clear();
}

std::span<const std::uint32_t> BlinkPictures::at(std::uint64_t frameNumber) {
  const std::uint64_t inCycle = frameNumber % kCycleFrames;
  std::vector<std::uint32_t>& picture = phases_[inCycle / kCursorPhaseFrames];
  if (picture.empty()) {
    picture.resize(static_cast<std::size_t>(kScreenWidthPx) * kScreenHeightPx);
    renderTextMode(frame_.cells, frame_.cursor, inCycle, picture);
  }
  return picture;
}

std::optional<std::uint64_t> BlinkPictures::nextChangeAfter(std::uint64_t frameNumber) const {
  return nextChangeFrame(frame_.cells, frame_.cursor, frameNumber);
}

}  // namespace numtrn::platform
