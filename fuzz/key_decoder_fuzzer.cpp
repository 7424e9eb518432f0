// The terminal's key decoder with any characters, key codes, terminfo names and timeouts: it
// must give only keys a PC keyboard has, at most two for each thing fed, and be back at rest
// after every timeout.
//
// Input bytes, after a first byte choosing the function key numbering:
//   0xF0                  the Esc delay has passed
//   0xF1 hi lo            the terminal library's key code KEY_MIN + hi * 256 + lo
//   0xF2 n name[n]        nameKeyCode(KEY_MAX + 1 + n, name)
//   0xF3 hi lo            the character 0x400 + hi * 256 + lo (Cyrillic and beyond)
//   anything else         that character
#include <curses.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/terminal/key_decoder.h"
#include "ports/scan_codes.h"

namespace {

namespace platform = numtrn::platform;
namespace ports = numtrn::ports;
namespace scan = ports::scan;

void require(bool condition) {
  if (!condition) std::abort();
}

bool inRange(std::uint8_t code, std::uint8_t first, std::uint8_t last) {
  return code >= first && code <= last;
}

// The scan codes of the PC keys without a character, and the code of a dropped key.
bool isPcScanCode(std::uint8_t code) {
  return code == scan::kCtrl2 || code == scan::kShiftTab ||
         inRange(code, scan::kAltQ, scan::kAltQ + 9) ||
         inRange(code, scan::kAltA, scan::kAltA + 8) ||
         inRange(code, scan::kAltZ, scan::kAltZ + 6) || inRange(code, scan::kF1, scan::kF10) ||
         inRange(code, scan::kHome, scan::kDelete) ||
         inRange(code, scan::kShiftF1, scan::kAltF12) || code == scan::kUnassigned;
}

class Feeder {
 public:
  explicit Feeder(platform::KeyDecoder& decoder) : decoder_(decoder) {}

  // Takes the keys of one thing fed and checks them.
  void drain() {
    int count = 0;
    while (const auto key = decoder_.takeKey()) {
      ++count;
      if (key->kind == ports::Key::Kind::Extended) require(isPcScanCode(key->code));
    }
    require(count <= 2);
    require(!decoder_.hasKey());
  }

 private:
  platform::KeyDecoder& decoder_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto numbering = (data[0] & 1) != 0
                             ? platform::KeyDecoder::FunctionKeyNumbering::LinuxConsole
                             : platform::KeyDecoder::FunctionKeyNumbering::Xterm;
  platform::KeyDecoder decoder(numbering);
  Feeder feeder(decoder);
  std::size_t at = 1;
  const auto next = [&]() -> int { return at < size ? data[at++] : 0; };
  while (at < size) {
    const std::uint8_t byte = data[at++];
    switch (byte) {
      case 0xF0:
        decoder.timeoutPassed();
        feeder.drain();
        require(!decoder.waitingForMore());
        continue;
      case 0xF1: {
        const int high = next();
        decoder.feedKeyCode(KEY_MIN + high * 256 + next());
        break;
      }
      case 0xF2: {
        const auto length = static_cast<std::size_t>(next() & 15);
        const std::size_t available = std::min(length, size - at);
        const std::string_view name(reinterpret_cast<const char*>(data + at), available);
        at += available;
        decoder.nameKeyCode(KEY_MAX + 1 + static_cast<int>(length), name);
        break;
      }
      case 0xF3: {
        const int high = next();
        decoder.feedCharacter(static_cast<char32_t>(0x400 + high * 256 + next()));
        break;
      }
      default:
        decoder.feedCharacter(byte);
        break;
    }
    feeder.drain();
  }
  decoder.timeoutPassed();
  feeder.drain();
  require(!decoder.waitingForMore());
  return 0;
}
