// What part of the scaled picture a change of the screen touches, so that a change as small as
// the cursor's blink reaches the screen as the cursor's cell alone.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/text_mode/screen_fit.h"
#include "ports/display.h"

namespace numtrn::platform {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The screen as one frame of the text mode shows it.
struct ScreenInFrame {
  ports::CellGrid cells{};
  ports::CursorView cursor{};
  std::uint64_t frame = 0;
};

// The dots of the smallest rectangle of cells that holds every cell looking different in now
// from before, in the 720x400 picture; none when every cell looks the same. A cell looks
// different when its character or colours changed, when it blinks and the blink's phase
// changed, or when the cursor came to it, left it, or changed its lines.
std::optional<PixelRect> changedCells(const ScreenInFrame& before, const ScreenInFrame& now);

// The pixels of the picture scaled to fit (in the coordinates of fit's rectangle) that show
// the dots, with the pixel around them that the smoothing mixes with their neighbours, inside
// the rectangle.
PixelRect fittedPixelsOf(const PixelRect& dots, const ScreenFit& fit);

}  // namespace numtrn::platform
