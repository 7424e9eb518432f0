// What part of the scaled picture a change of the 720x400 one touches, so that a change as
// small as the cursor's blink reaches the screen as that rectangle alone.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/text_mode/screen_fit.h"

namespace numtrn::platform {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The smallest rectangle of the dots in which two 720x400 pictures differ; none when they are
// the same.
std::optional<PixelRect> changedDots(std::span<const std::uint32_t> before,
                                     std::span<const std::uint32_t> now);

// The pixels of the picture scaled to fit (in the coordinates of fit's rectangle) that show
// the dots, with the pixel around them that the smoothing mixes with their neighbours, inside
// the rectangle.
PixelRect fittedPixelsOf(const PixelRect& dots, const ScreenFit& fit);

}  // namespace numtrn::platform
