// The 720x400 picture enlarged to its rectangle in the window (platform/text_mode/screen_fit.h) as
// the window shows it: each dot first a block of preScaleX by preScaleY pixels, then smoothed to
// the rectangle's size, so that only the one pixel that straddles a block's edge mixes the two
// colours, each by how much of the pixel it covers. Any part of
// the window can be drawn on its own and comes out as the same part of the whole, which lets
// a change as small as the cursor's blink be drawn and shown alone.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/text_mode/screen_fit.h"

namespace numtrn::platform {

class ScreenScaler {
 public:
  explicit ScreenScaler(const ScreenFit& fit);

  const ScreenFit& fit() const { return fit_; }

  // Draws the window's pixels from (left, top), width by height of them inside the fitted
  // rectangle, as 0x00RRGGBB rows of pitchPx pixels into out.
  void draw(std::span<const std::uint32_t> picture, int left, int top, int width, int height,
            std::span<std::uint32_t> out, int pitchPx) const;

 private:
  // One window column or row: the two dots it mixes, and the second one's share of 256.
  struct Tap {
    int first = 0;
    int second = 0;
    int share = 0;
  };
  static std::vector<Tap> taps(int sizePx, int dots, int preScale);

  ScreenFit fit_;
  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
};

}  // namespace numtrn::platform
