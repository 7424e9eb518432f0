// A frame's picture in each phase of the blink and the cursor. The picture repeats with the
// blink, so each phase is drawn by the renderer once for a frame, when it is first needed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/text_mode/text_mode_renderer.h"
#include "ports/display.h"

namespace numtrn::platform {

class BlinkPictures {
 public:
  // The frame shown from now on; until the first, a screen of black cells.
  void setFrame(const ports::CellGrid& cells, const ports::CursorView& cursor);

  // The 720x400 picture of the frame as it looks in frame number frameNumber.
  std::span<const std::uint32_t> at(std::uint64_t frameNumber);
  // The first frame number after frameNumber at which the picture changes by blinking alone;
  // none when nothing blinks.
  std::optional<std::uint64_t> nextChangeAfter(std::uint64_t frameNumber) const;

 private:
  // After two blink phases the blink and the cursor are where they began.
  static constexpr std::uint64_t kCycleFrames = 2 * kBlinkPhaseFrames;
  static_assert(kCycleFrames % (2 * kCursorPhaseFrames) == 0);

  ports::CellGrid cells_{};
  ports::CursorView cursor_{};
  // Empty until drawn.
  std::array<std::vector<std::uint32_t>, kCycleFrames / kCursorPhaseFrames> phases_;
};

}  // namespace numtrn::platform
