/*
 * Picks the window side that limits a 4:3 picture, derives the other side from it, centres the
 * result and chooses whole enlargement factors; a negative window size counts as zero.
 */
#include "platform/text_mode/screen_fit.h"

#include <algorithm>

#include "platform/text_mode/text_mode_renderer.h"

namespace numtrn::platform {
namespace {

constexpr int kAspectWidth = 4;
constexpr int kAspectHeight = 3;

}  // namespace

ScreenFit fitScreen(int windowWidthPx, int windowHeightPx) {
  const int windowWidth = std::max(windowWidthPx, 0);
  const int windowHeight = std::max(windowHeightPx, 0);
  ScreenFit fit;
  // Rounded to the nearest pixel, never past the window.
  if (windowWidth * kAspectHeight >= windowHeight * kAspectWidth) {
    // A 1920x1080 window lands here: 1440x1080 at x 240, with both factors 2.
    fit.height = windowHeight;
    fit.width = std::min(windowWidth,
                         (windowHeight * kAspectWidth * 2 + kAspectHeight) / (kAspectHeight * 2));
  } else {
    fit.width = windowWidth;
    fit.height = std::min(windowHeight,
                          (windowWidth * kAspectHeight * 2 + kAspectWidth) / (kAspectWidth * 2));
  }
  fit.x = (windowWidth - fit.width) / 2;
  fit.y = (windowHeight - fit.height) / 2;
  // A picture shown smaller than 720x400 keeps factor 1.
  fit.preScaleX = std::max(fit.width / kScreenWidthPx, 1);
  fit.preScaleY = std::max(fit.height / kScreenHeightPx, 1);
  return fit;
}

}  // namespace numtrn::platform
