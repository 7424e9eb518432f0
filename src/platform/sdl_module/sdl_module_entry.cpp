// The module's one exported symbol; everything else in it is hidden.
#include "platform/sdl_module/sdl_module.h"
#include "platform/sound/sdl/sdl_audio_output.h"

extern "C" __attribute__((visibility("default")))
const numtrn::platform::SdlModule numtrn_sdl_module{NUMTRN_VERSION, &numtrn::platform::openWindow,
                                                    &numtrn::platform::makeSdlAudioOutput};
