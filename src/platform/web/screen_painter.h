// The screen as the canvas shows it: the text mode's picture of a frame, enlarged by the
// window's scaler to the fitted size, as RGBA rows for the canvas. Each phase of the blink and
// the cursor is drawn once per frame, and only the pixels that differ from the picture last
// painted are handed out again, so a blinking cursor repaints its cell and no more.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/text_mode/screen_fit.h"
#include "platform/text_mode/screen_scaler.h"
#include "platform/text_mode/text_mode_renderer.h"
#include "platform/web/page_host.h"

namespace numtrn::platform {

class ScreenPainter {
 public:
  // Pictures after this many frames repeat: the blink's period, a whole number of the
  // cursor's.
  static constexpr std::uint64_t kCycleFrames = 2 * kBlinkPhaseFrames;

  void setFrame(const ports::CellGrid& cells, const ports::CursorView& cursor);
  // A new size: the next paint covers the whole picture.
  void setFit(const ScreenFit& fit);
  const ScreenFit& fit() const { return fit_; }

  // Paints the picture of frame `frame`; the canvas rectangle that changed, its RGBA pixels in
  // rgba(), or none when nothing did.
  std::optional<PixelRect> paint(std::uint64_t frame);
  const std::vector<std::uint8_t>& rgba() const { return rgba_; }

 private:
  const std::vector<std::uint32_t>& pictureAt(std::uint64_t frame);
  std::optional<PixelRect> changedDots(const std::vector<std::uint32_t>& picture) const;
  PixelRect canvasPixelsOf(const PixelRect& dots) const;

  ports::CellGrid cells_{};
  ports::CursorView cursor_{};
  ScreenFit fit_{};
  std::optional<ScreenScaler> scaler_;
  std::array<std::vector<std::uint32_t>, kCycleFrames / kCursorPhaseFrames> phases_;
  std::vector<std::uint32_t> shown_;
  std::vector<std::uint32_t> scaled_;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace numtrn::platform
