/*
 * Fills one table with SDL's audio functions, found by name at run time, and hands the same result
 * to whoever asks.
 */
#include "platform/sound/sdl_audio.h"

#include <dlfcn.h>

namespace numtrn::platform {

namespace {

template <typename Function>
bool find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

const SdlAudio* load() {
  static SdlAudio calls{};
  // Stays loaded to the end: SDL's threads run its code.
  void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  // The chain stops at the first name not found and leaves the later pointers null, so a table
  // filled only in part is never handed out.
  const bool all = find(library, "SDL_SetHint", calls.setHint) &&
                   find(library, "SDL_InitSubSystem", calls.initSubSystem) &&
                   find(library, "SDL_QuitSubSystem", calls.quitSubSystem) &&
                   find(library, "SDL_OpenAudioDevice", calls.openAudioDevice) &&
                   find(library, "SDL_PauseAudioDevice", calls.pauseAudioDevice) &&
                   find(library, "SDL_CloseAudioDevice", calls.closeAudioDevice) &&
                   find(library, "SDL_TLSCleanup", calls.tlsCleanup);
  return all ? &calls : nullptr;
}

}  // namespace

const SdlAudio* loadSdlAudio() {
  // Initialising a static runs load() once even if threads arrive together; a failure is kept as
  // well, so later calls return nullptr without another dlopen.
  static const SdlAudio* const calls = load();
  return calls;
}

}  // namespace numtrn::platform
