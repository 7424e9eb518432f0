// The page's side of the display port. present() only keeps the frame: the page draws it when
// the drill next waits, the first moment the browser could show it anyway. Then the canvas
// gets the changed pixels, the page the screen's text, and the blink and the cursor the next
// phase at its frame of the 70.086 Hz adapter, and at no other time.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/web/page_host.h"
#include "platform/web/screen_painter.h"
#include "platform/web/screen_text.h"
#include "ports/display.h"

namespace numtrn::platform {

class WebDisplay final : public ports::Display {
 public:
  // frameZeroMs: when the adapter's frame 0 began on the page's clock.
  WebDisplay(PageHost& host, double frameZeroMs);

  void present(const ports::CellGrid& cells, const ports::CursorView& cursor) override;
  // The page has no bell of its own: the tone generator belongs to the melodies.
  void ringBell() override {}

  // Brings the canvas and the text up to date at nowMs.
  void refresh(double nowMs);
  // When the picture next changes by blinking alone; none when nothing blinks.
  std::optional<double> nextChangeMs() const;
  // The drill turns to the pupil: what changed on the screen is announced.
  void announceChanges();

 private:
  std::uint64_t frameAt(double nowMs) const;

  PageHost& host_;
  const double frameZeroMs_;
  ports::CellGrid cells_{};
  ports::CursorView cursor_{};
  bool newFrame_ = true;
  std::optional<StageSize> stage_;
  std::optional<std::uint64_t> shownFrame_;
  ScreenPainter painter_;
  Announcer announcer_;
};

}  // namespace numtrn::platform
