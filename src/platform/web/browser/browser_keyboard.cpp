#include "platform/web/browser/browser_keyboard.h"

#include <emscripten.h>

#include <array>
#include <cstring>
#include <string_view>

#include "platform/web/browser_key_mapping.h"

namespace numtrn::platform {

namespace {

WebKeySource* attached = nullptr;

// Where page.js puts the strings of a key event: its code, its key value and typed text, each
// as NUL-terminated UTF-8.
constexpr std::size_t kCodeBytes = 64;
constexpr std::size_t kKeyBytes = 64;
constexpr std::size_t kTextBytes = 1024;
std::array<char, kCodeBytes + kKeyBytes + kTextBytes> strings{};

std::string_view stringAt(std::size_t offset, std::size_t size) {
  const char* start = strings.data() + offset;
  return {start, strnlen(start, size)};
}

// The bits page.js passes and reads.
constexpr int kShift = 1;
constexpr int kCtrl = 2;
constexpr int kAlt = 4;
constexpr int kNumLock = 8;
constexpr int kTaken = 1;
constexpr int kToggleFullScreen = 2;

}  // namespace

void attachBrowserKeyboard(WebKeySource* keys) {
  attached = keys;
}

}  // namespace numtrn::platform

extern "C" {

EMSCRIPTEN_KEEPALIVE char* numtrn_key_strings() {
  return numtrn::platform::strings.data();
}

// A key went down; returns kTaken and kToggleFullScreen bits.
EMSCRIPTEN_KEEPALIVE int numtrn_key_down(int modifiers, int repeat) {
  using namespace numtrn::platform;
  if (attached == nullptr) return 0;
  const numtrn::ports::Modifiers held{(modifiers & kShift) != 0, (modifiers & kCtrl) != 0,
                                      (modifiers & kAlt) != 0, (modifiers & kNumLock) != 0};
  const BrowserKeyPress press =
      browserKeyDown(stringAt(0, kCodeBytes), held, stringAt(kCodeBytes, kKeyBytes), repeat != 0);
  if (press.key) attached->push(*press.key);
  return (press.taken ? kTaken : 0) | (press.toggleFullScreen ? kToggleFullScreen : 0);
}

// Text was typed without a key event of its own; returns whether the drill took it.
EMSCRIPTEN_KEEPALIVE int numtrn_text_input() {
  using namespace numtrn::platform;
  if (attached == nullptr) return 0;
  for (const numtrn::ports::Key& key :
       browserTextInput(stringAt(kCodeBytes + kKeyBytes, kTextBytes)))
    attached->push(key);
  return 1;
}

}  // extern "C"
