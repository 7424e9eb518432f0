// Where the 720x400 picture goes in a window: the PC screen's 4:3 shape (its pixels 20:27
// taller than wide) at the largest size that fits, centred between black borders, sharp.
#pragma once

namespace numtrn::platform {

// The picture's rectangle in the window's pixels, and the integer factors to enlarge the
// 720x400 picture by (each dot a block of pixels) before smoothing it to the rectangle, so
// that smoothing blurs at most one pixel at a dot's edge.
struct ScreenFit {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int preScaleX = 1;
  int preScaleY = 1;
  friend bool operator==(const ScreenFit&, const ScreenFit&) = default;
};

ScreenFit fitScreen(int windowWidthPx, int windowHeightPx);

}  // namespace numtrn::platform
