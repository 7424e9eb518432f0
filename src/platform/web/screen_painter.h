// The screen as the canvas shows it: the text mode's picture of a frame, enlarged by the
// window's scaler to the fitted size, as RGBA rows for the canvas. Each phase of the blink and
// the cursor is drawn once per frame, and only the pixels that differ from the picture last
// painted are handed out again, so a blinking cursor repaints its cell and no more.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/text_mode/blink_pictures.h"
#include "platform/text_mode/picture_damage.h"
#include "platform/text_mode/screen_fit.h"
#include "platform/text_mode/screen_scaler.h"
#include "platform/web/page_host.h"

namespace numtrn::platform {

class ScreenPainter {
 public:
  void setFrame(const ports::CellGrid& cells, const ports::CursorView& cursor);
  // A new size: the next paint covers the whole picture.
  void setFit(const ScreenFit& fit);
  const ScreenFit& fit() const { return fit_; }

  // Paints the picture of frame `frame`; the canvas rectangle that changed, its RGBA pixels in
  // rgba(), or none when nothing did.
  std::optional<PixelRect> paint(std::uint64_t frame);
  const std::vector<std::uint8_t>& rgba() const { return rgba_; }

 private:
  BlinkPictures pictures_;
  ScreenFit fit_{};
  std::optional<ScreenScaler> scaler_;
  std::vector<std::uint32_t> shown_;
  std::vector<std::uint32_t> scaled_;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace numtrn::platform
