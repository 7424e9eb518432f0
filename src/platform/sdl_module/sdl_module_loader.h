// Loads the SDL module on first use, once, from whichever thread asks first. It is looked for
// where it is installed beside the program (the build tree keeps the same layout), never on a
// search path.
#pragma once

#include <memory>
#include <string>

#include "platform/sdl_module/sdl_module.h"

namespace numtrn::platform {

struct LoadedSdlModule {
  // Null when the module cannot be used, and then why.
  const SdlModule* entries = nullptr;
  std::string problem;
};

const LoadedSdlModule& loadSdlModule();

// The audio output of the module, null without one: the maker the program's sound uses.
std::unique_ptr<AudioOutput> makeModuleAudioOutput();

}  // namespace numtrn::platform
