// What the page offers the drill's side: its clock, a way to sleep that any event on the page
// cuts short, the canvas and the text of the screen, and the sound's way to the audio worklet.
// The browser's glue implements it; tests put a fake in its place.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/text_mode/picture_damage.h"
#include "platform/text_mode/screen_fit.h"

namespace numtrn::platform {

struct StageSize {
  int widthPx = 0;
  int heightPx = 0;
  friend bool operator==(const StageSize&, const StageSize&) = default;
};

// A time on the page's clock as a point of the clock that the tone timeline stamps runs with.
inline std::chrono::steady_clock::time_point pageMoment(double ms) {
  return std::chrono::steady_clock::time_point(
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double, std::milli>(ms)));
}

class PageHost {
 public:
  virtual ~PageHost() = default;

  // Milliseconds on the page's monotonic clock.
  virtual double nowMs() = 0;
  // Returns after timeoutMs, or at once when something happened on the page since the last
  // call (a key, a tap, a new size, the sound turned on); without a timeout only then.
  virtual void sleep(std::optional<double> timeoutMs) = 0;

  // The room for the screen, in device pixels; none until the page has laid itself out.
  virtual std::optional<StageSize> stageSize() = 0;
  // The canvas takes the fitted rectangle of the stage, its pixels the device's.
  virtual void placeCanvas(const ScreenFit& fit) = 0;
  // Puts RGBA pixels, rows of rect.width, into the canvas at rect.
  virtual void drawPixels(std::span<const std::uint8_t> rgba, const PixelRect& rect) = 0;
  // The screen's text for screen readers, UTF-8, and one announcement of what changed.
  virtual void showText(std::string_view utf8) = 0;
  virtual void announce(std::string_view utf8) = 0;

  // Stamped tones for the audio worklet (see timeline_messages.h); whether sound can be heard.
  virtual void sendTones(std::span<const std::int32_t> words) = 0;
  virtual bool soundOn() = 0;
};

}  // namespace numtrn::platform
