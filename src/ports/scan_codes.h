// The PC scan codes that keys without a character deliver (the second byte of an extended
// key): the one list that the PC keyboard table, the editor, the pause and the tests share. Where
// the PC numbers keys in runs, the runs are checked below, so a mistyped code does not compile.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace numtrn::ports::scan {

inline constexpr std::uint8_t kCtrl2 = 3;
inline constexpr std::uint8_t kShiftTab = 15;

// Alt with a letter: the row's first code plus the letter's place in its row.
inline constexpr std::uint8_t kAltQ = 16;
inline constexpr std::uint8_t kAltA = 30;
inline constexpr std::uint8_t kAltZ = 44;
inline constexpr std::uint8_t kAltX = 45;
struct AltRow {
  std::string_view letters;
  std::uint8_t firstCode = 0;
  constexpr std::uint8_t lastCode() const {
    return static_cast<std::uint8_t>(firstCode + letters.size() - 1);
  }
};
inline constexpr std::array<AltRow, 3> kAltLetterRows = {{
    {"qwertyuiop", kAltQ},
    {"asdfghjkl", kAltA},
    {"zxcvbnm", kAltZ},
}};
// Alt with the digits, - and =, in this order from kAlt1.
inline constexpr AltRow kAltDigitRow = {"1234567890-=", 120};
inline constexpr std::uint8_t kAlt1 = kAltDigitRow.firstCode;
inline constexpr std::uint8_t kAltEquals = kAltDigitRow.lastCode();

// F1 to F10 alone and with Shift, Ctrl and Alt: four runs of ten.
inline constexpr std::uint8_t kF1 = 59;
inline constexpr std::uint8_t kF10 = 68;
inline constexpr std::uint8_t kShiftF1 = 84;
inline constexpr std::uint8_t kCtrlF1 = 94;
inline constexpr std::uint8_t kAltF1 = 104;
inline constexpr std::uint8_t kAltF10 = 113;
// F11 and F12 alone, then in pairs with Shift, Ctrl and Alt.
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
inline constexpr std::uint8_t kShiftF11 = 135;
inline constexpr std::uint8_t kShiftF12 = 136;
inline constexpr std::uint8_t kCtrlF11 = 137;
inline constexpr std::uint8_t kCtrlF12 = 138;
inline constexpr std::uint8_t kAltF11 = 139;
inline constexpr std::uint8_t kAltF12 = 140;

// The cursor block and its Ctrl forms.
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPageUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
inline constexpr std::uint8_t kCtrlPrintScreen = 114;
inline constexpr std::uint8_t kCtrlLeft = 115;
inline constexpr std::uint8_t kCtrlRight = 116;
inline constexpr std::uint8_t kCtrlEnd = 117;
inline constexpr std::uint8_t kCtrlPageDown = 118;
inline constexpr std::uint8_t kCtrlHome = 119;
inline constexpr std::uint8_t kCtrlPageUp = 132;

// What a key without a PC counterpart delivers.
inline constexpr std::uint8_t kUnassigned = 255;

static_assert(kAltX == kAltZ + static_cast<int>(kAltLetterRows[2].letters.find('x')));
static_assert(kAltLetterRows[0].lastCode() < kAltA && kAltLetterRows[1].lastCode() < kAltZ);
static_assert(kF10 == kF1 + 9);
static_assert(kCtrlF1 == kShiftF1 + 10 && kAltF1 == kCtrlF1 + 10 && kAltF10 == kAltF1 + 9);
static_assert(kAltF10 + 1 == kCtrlPrintScreen && kCtrlHome == kCtrlPrintScreen + 5);
static_assert(kCtrlHome + 1 == kAlt1);
static_assert(kAltEquals + 1 == kCtrlPageUp && kCtrlPageUp + 1 == kF11);
static_assert(kF12 == kF11 + 1 && kShiftF11 == kF11 + 2 && kShiftF12 == kShiftF11 + 1);
static_assert(kCtrlF11 == kShiftF11 + 2 && kCtrlF12 == kCtrlF11 + 1);
static_assert(kAltF11 == kCtrlF11 + 2 && kAltF12 == kAltF11 + 1);

}  // namespace numtrn::ports::scan
