/*
 * Finds the module's path from the running program's own location, opens it and checks its table
 * before handing it out. Both public functions go through loadSdlModule, which keeps the first
 * outcome, success or failure, for the rest of the process.
 */
#include "platform/sdl_module/sdl_module_loader.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace numtrn::platform {

namespace {

constexpr const char* kNotLoaded = "the SDL module cannot be loaded";

std::string loaderError() {
  // dlerror clears the message as it returns it, so it is read once per failure.
  const char* text = dlerror();
  return text != nullptr ? text : "";
}

StartupResult<const SdlModule*> load() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return StartupFailure{"the program's own path is unknown", error.message()};
  const std::filesystem::path path = program.parent_path() / NUMTRN_SDL_MODULE_FROM_PROGRAM;
  // The module stays loaded to the end of the process.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return StartupFailure{kNotLoaded, loaderError()};
  const auto* entries = static_cast<const SdlModule*>(dlsym(handle, kSdlModuleSymbol));
  if (entries == nullptr) return StartupFailure{kNotLoaded, loaderError()};
  // Compared before any function pointer is used, since another build's table may be laid out
  // differently.
  if (std::strcmp(entries->version, NUMTRN_VERSION) != 0) {
    return StartupFailure{
        "the SDL module is of another build",
        path.string() + " is of version " + entries->version + ", not " + NUMTRN_VERSION};
  }
  return entries;
}

}  // namespace

const StartupResult<const SdlModule*>& loadSdlModule() {
  // Other threads arriving during the first call wait here until load returns.
  static const StartupResult<const SdlModule*> loaded = load();
  return loaded;
}

std::unique_ptr<AudioOutput> makeModuleAudioOutput() {
  const StartupResult<const SdlModule*>& module = loadSdlModule();
  return module ? (*module)->makeAudioOutput() : nullptr;
}

}  // namespace numtrn::platform
