// The window's own icon, which task bars and docks show beside the window: the desktop icon's
// dots (platform/text_mode/icon_picture.h) at 64 pixels square, each dot a block of 4 by 4,
// so that it stays sharp where it is shown at 16 or 32 pixels.
#pragma once

#include <SDL_video.h>

namespace numtrn::platform {

inline constexpr int kWindowIconPx = 64;

// Gives window the icon; a window that cannot get one keeps the desktop's default.
void setWindowIcon(SDL_Window& window);

}  // namespace numtrn::platform
