// The window's picture: the latest frame as the text mode shows it, blinking included, scaled
// into the window at its 4:3 shape between black borders (platform/text_mode/screen_fit.h) on
// the window's own surface. Only the cells that changed since the picture last brought to the
// window are drawn again and shown, unless the window lost its picture. Main thread only.
#pragma once

#include <SDL_rect.h>
#include <SDL_video.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/text_mode/blink_pictures.h"
#include "platform/text_mode/picture_damage.h"
#include "platform/text_mode/screen_scaler.h"
#include "platform/window/window_display.h"

namespace numtrn::platform {

class WindowPicture {
 public:
  // Draws on window, which outlives it; nothing is on the window yet.
  explicit WindowPicture(SDL_Window& window) : window_(window) {}

  // The frame to show from now on.
  void setFrame(const ScreenFrame& frame);
  // The window has lost what it showed (uncovered, or resized with a surface of a new size):
  // it is drawn whole.
  void lost();

  // Whether the picture of frame number frameNumber may differ from the window's: a new
  // frame, a lost window, or a change of the blink since the last drawing.
  bool dueAt(std::uint64_t frameNumber) const;
  // The frame number at which the picture next changes by blinking alone; none when nothing
  // blinks.
  std::optional<std::uint64_t> nextBlinkChange() const;
  // Brings the picture of frame number frameNumber to the window.
  void drawAt(std::uint64_t frameNumber);

 private:
  // Scales the area of the picture onto the surface, black borders first when it is whole;
  // false when the surface cannot be drawn on. Nothing reaches the screen yet.
  bool drawOnSurface(SDL_Surface& surface, std::span<const std::uint32_t> picture,
                     const PixelRect& area, bool whole);

  SDL_Window& window_;
  BlinkPictures pictures_;
  // Made again whenever the picture's place in the window changes.
  std::optional<ScreenScaler> scaler_;
  // The surface's size when the window's was last asked for.
  SDL_Point surfaceSize_{};
  // The screen on the window; none when the window shows none.
  std::optional<ScreenInFrame> shown_;
  // The scaled pixels on their way to a surface in another format than the scaler's.
  std::vector<std::uint32_t> scaled_;
  std::uint64_t shownFrame_ = 0;
  bool changed_ = true;
};

}  // namespace numtrn::platform
