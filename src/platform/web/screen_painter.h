// The screen as the canvas shows it: the text mode's picture of a frame, enlarged by the
// window's scaler to the fitted size, as RGBA rows for the canvas. Each phase of the blink and
// the cursor is drawn once per frame, and only the pixels that differ from the picture last
// painted are handed out again, so a blinking cursor repaints its cell and no more; between
// two phases of one frame only the rows of the cursor and of blinking cells are compared. The
// canvas gets them in bands of rows, so the painter's memory is the same on every screen,
// however many device pixels it has.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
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
  // Rows of dots, from top to before bottom.
  struct DotRows {
    int top = 0;
    int bottom = 0;
  };
  static DotRows rowsThatBlink(const ports::CellGrid& cells, const ports::CursorView& cursor);

  const std::vector<std::uint32_t>& pictureAt(std::uint64_t frame);
  std::optional<PixelRect> changedDots(const std::vector<std::uint32_t>& picture,
                                       DotRows rows) const;
  void keepShown(const std::vector<std::uint32_t>& picture, const PixelRect& dots);
  PixelRect canvasPixelsOf(const PixelRect& dots) const;

  ports::CellGrid cells_{};
  ports::CursorView cursor_{};
  ScreenFit fit_{};
  std::optional<ScreenScaler> scaler_;
  std::array<std::vector<std::uint32_t>, kCycleFrames / kCursorPhaseFrames> phases_;
  // Where the phases of the frame differ.
  DotRows blinkRows_;
  std::vector<std::uint32_t> shown_;
  // shown_ is a phase of the frame, not of one before it.
  bool shownThisFrame_ = false;
  // One band, sized with the fit and never resized while painting, where a vector's growth
  // could double it.
  std::vector<std::uint32_t> scaled_;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace numtrn::platform
