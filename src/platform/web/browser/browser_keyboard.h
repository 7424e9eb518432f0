// The page's key handlers' way in: page.js calls the exported functions of browser_keyboard.cpp
// synchronously from its keydown, input and keypad handlers, so that it knows at once whether
// to stop the browser acting on the key. While a key source is attached the keys go to it.
#pragma once

#include "platform/web/web_key_source.h"

namespace numtrn::platform {

// Keys go to keys from now on; with nullptr they are left to the browser (the drill has ended).
void attachBrowserKeyboard(WebKeySource* keys);

}  // namespace numtrn::platform
