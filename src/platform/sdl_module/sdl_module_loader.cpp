#include "platform/sdl_module/sdl_module_loader.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <system_error>

namespace numtrn::platform {

namespace {

std::string loaderError() {
  const char* text = dlerror();
  return text != nullptr ? text : "unknown error";
}

LoadedSdlModule load() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {nullptr, "the program's own path is unknown: " + error.message()};
  const std::filesystem::path path = program.parent_path() / NUMTRN_SDL_MODULE_FROM_PROGRAM;
  // The module stays loaded to the end of the process.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return {nullptr, loaderError()};
  const auto* entries = static_cast<const SdlModule*>(dlsym(handle, kSdlModuleSymbol));
  if (entries == nullptr) return {nullptr, loaderError()};
  if (std::strcmp(entries->version, NUMTRN_VERSION) != 0) {
    return {nullptr,
            path.string() + " is of version " + entries->version + ", not " + NUMTRN_VERSION};
  }
  return {entries, {}};
}

}  // namespace

const LoadedSdlModule& loadSdlModule() {
  static const LoadedSdlModule loaded = load();
  return loaded;
}

std::unique_ptr<AudioOutput> makeModuleAudioOutput() {
  const SdlModule* module = loadSdlModule().entries;
  return module != nullptr ? module->makeAudioOutput() : nullptr;
}

}  // namespace numtrn::platform
