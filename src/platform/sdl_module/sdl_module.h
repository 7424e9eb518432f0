// The parts of the program that need SDL2, the window and the audio output, built as a module
// of their own that the program loads when it first needs one of them: SDL and the libraries
// below it take longer to load than all the rest of a start in the terminal, which needs
// neither until its first melody. The module and the program are built together from one
// source tree; this table is all they share.
#pragma once

#include <memory>

#include "platform/sound/audio_output.h"
#include "platform/system/startup_failure.h"
#include "platform/window/window.h"

namespace numtrn::platform {

struct SdlModule {
  // The version of the build, so that a module left from another one is not used.
  const char* version;
  StartupResult<std::unique_ptr<Window>> (*openWindow)();
  std::unique_ptr<AudioOutput> (*makeAudioOutput)();
};

// The name of the module's table.
inline constexpr const char* kSdlModuleSymbol = "numtrn_sdl_module";

}  // namespace numtrn::platform
