/*
 * Keeps the last presented cells and cursor, and refresh() brings the canvas and the text up to
 * them. shownFrame_, the frame last handed to the painter, is what both refresh() and
 * nextChangeMs() reckon the next blink change from.
 */
#include "platform/web/web_display.h"

#include <chrono>
#include <string>

namespace numtrn::platform {

WebDisplay::WebDisplay(PageHost& host, double frameZeroMs)
    : host_(host), frameZeroMs_(frameZeroMs) {}

void WebDisplay::present(const ports::CellGrid& cells, const ports::CursorView& cursor) {
  cells_ = cells;
  cursor_ = cursor;
  newFrame_ = true;
}

std::uint64_t WebDisplay::frameAt(double nowMs) const {
  // A time before frame zero counts as frame 0, as a frame number cannot be negative.
  const double sinceMs = nowMs > frameZeroMs_ ? nowMs - frameZeroMs_ : 0.0;
  return platform::frameAt(std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::duration<double, std::milli>(sinceMs)));
}

void WebDisplay::refresh(double nowMs) {
  const std::optional<StageSize> stage = host_.stageSize();
  // This comes before newFrame_ is cleared, so a frame presented while the stage has no size stays
  // due.
  if (!stage) return;
  if (stage != stage_) {
    stage_ = stage;
    const ScreenFit fit = fitScreen(stage->widthPx, stage->heightPx);
    host_.placeCanvas(fit);
    painter_.setFit(fit);
    // Forgetting the shown frame skips the blink test below, so the picture is painted for the new
    // fit even when no new frame has come.
    shownFrame_.reset();
  }
  const std::uint64_t frame = frameAt(nowMs);
  if (newFrame_) {
    painter_.setFrame(cells_, cursor_);
    host_.showText(screenText(cells_));
  } else if (shownFrame_) {
    // With frame 5 shown and the next change at 16, calls during frames 6 to 15 return here
    // without painting.
    const std::optional<std::uint64_t> next = nextChangeFrame(cells_, cursor_, *shownFrame_);
    if (!next || frame < *next) return;
  }
  newFrame_ = false;
  shownFrame_ = frame;
  const auto draw = [this](std::span<const std::uint8_t> rgba, const PixelRect& rect) {
    host_.drawPixels(rgba, rect);
  };
  if (painter_.paint(frame, draw)) host_.pictureDrawn();
}

std::optional<double> WebDisplay::nextChangeMs() const {
  if (!shownFrame_) return std::nullopt;
  const std::optional<std::uint64_t> next = nextChangeFrame(cells_, cursor_, *shownFrame_);
  if (!next) return std::nullopt;
  return frameZeroMs_ +
         std::chrono::duration<double, std::milli>(platform::frameStart(*next)).count();
}

void WebDisplay::announceChanges() {
  for (const std::string& text : announcer_.changes(cells_, cursor_)) host_.announce(text);
}

}  // namespace numtrn::platform
