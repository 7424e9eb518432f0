// The audio output on SDL2's audio subsystem.
#pragma once

#include <memory>

#include "platform/sound/audio_output.h"

namespace numtrn::platform {

std::unique_ptr<AudioOutput> makeSdlAudioOutput();

}  // namespace numtrn::platform
