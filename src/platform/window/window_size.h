// The size of the window on the screen, in pixels, which the picture is drawn for. SDL's own
// size is the one it last asked for: switched to full screen where no window manager makes it
// so (a bare X server, a kiosk session), it reports the screen's size while the window keeps
// its own, and goes on reporting it after switching back. Where SDL drives the window through
// X11 the size is therefore the X window's, asked of the server; elsewhere SDL's size in pixels.
#pragma once

#include <SDL_rect.h>
#include <SDL_video.h>

namespace numtrn::platform {

SDL_Point windowSizePx(SDL_Window& window);

}  // namespace numtrn::platform
