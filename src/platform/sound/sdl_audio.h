// SDL's audio calls, looked up in its shared library the first time they are wanted, on the
// device's own thread: linked in, SDL and the forty-odd libraries it needs would be loaded
// before main on every start, sound or not.
#pragma once

#include <SDL.h>

namespace numtrn::platform {

struct SdlAudio {
  decltype(&SDL_SetHint) setHint;
  decltype(&SDL_InitSubSystem) initSubSystem;
  decltype(&SDL_QuitSubSystem) quitSubSystem;
  decltype(&SDL_OpenAudioDevice) openAudioDevice;
  decltype(&SDL_PauseAudioDevice) pauseAudioDevice;
  decltype(&SDL_CloseAudioDevice) closeAudioDevice;
  decltype(&SDL_TLSCleanup) tlsCleanup;
};

// Loads the library once, from any thread; nullptr when it or one of the calls is missing.
const SdlAudio* loadSdlAudio();

}  // namespace numtrn::platform
