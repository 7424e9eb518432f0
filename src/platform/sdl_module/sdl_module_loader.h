// Loads the SDL module on first use, once, from whichever thread asks first. It is looked for
// where it is installed beside the program (the build tree keeps the same layout), never on a
// search path.
#pragma once

#include <memory>

#include "platform/sdl_module/sdl_module.h"
#include "platform/system/startup_failure.h"

namespace numtrn::platform {

// The module's table, or why it cannot be used: the loader's own words, with the module's path.
const StartupResult<const SdlModule*>& loadSdlModule();

// The audio output of the module, null without one: the maker the program's sound uses.
std::unique_ptr<AudioOutput> makeModuleAudioOutput();

}  // namespace numtrn::platform
