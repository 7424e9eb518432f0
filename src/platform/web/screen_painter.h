// The screen as the canvas shows it: the text mode's picture of a frame, enlarged by the
// window's scaler to the fitted size, as RGBA rows for the canvas. Each phase of the blink and
// the cursor is drawn once per frame, and only the cells that look different from the screen
// last painted are handed out again, so a blinking cursor repaints its cell and no more. The
// canvas gets them in bands of rows, so the painter's memory is the same on every screen,
// however many device pixels it has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/text_mode/blink_pictures.h"
#include "platform/text_mode/picture_damage.h"
#include "platform/text_mode/screen_fit.h"
#include "platform/text_mode/screen_scaler.h"
#include "platform/web/page_host.h"

namespace numtrn::platform {

class ScreenPainter {
 public:
  // The most canvas pixels handed out at once, unless a single row has more.
  static constexpr std::size_t kBandPixels = std::size_t{1} << 18;

  // Puts RGBA pixels, rows of rect.width, into the canvas at rect.
  using Draw = std::function<void(std::span<const std::uint8_t> rgba, const PixelRect& rect)>;

  void setFrame(const ports::CellGrid& cells, const ports::CursorView& cursor);
  // A new size: the next paint covers the whole picture.
  void setFit(const ScreenFit& fit);
  const ScreenFit& fit() const { return fit_; }

  // Paints the picture of frame `frame`: hands the canvas rectangle that changed to draw, band
  // by band from the top, and returns it; none when nothing changed.
  std::optional<PixelRect> paint(std::uint64_t frame, const Draw& draw);

 private:
  BlinkPictures pictures_;
  ScreenFit fit_{};
  std::optional<ScreenScaler> scaler_;
  // The screen on the canvas; none when it shows none.
  std::optional<ScreenInFrame> shown_;
  // One band, sized with the fit and never resized while painting, where a vector's growth
  // could double it.
  std::vector<std::uint32_t> scaled_;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace numtrn::platform
