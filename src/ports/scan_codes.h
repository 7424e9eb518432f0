// The PC scan codes that keys without a character deliver (the second byte of an extended
// key): the one table that key sources, the editor, the pause and the tests share.
#pragma once

#include <cstdint>

namespace numtrn::ports::scan {

inline constexpr std::uint8_t kCtrl2 = 3;
inline constexpr std::uint8_t kShiftTab = 15;
inline constexpr std::uint8_t kAltQ = 16;  // the top letter row, Q to P: 16 to 25
inline constexpr std::uint8_t kAltA = 30;  // the middle row, A to L: 30 to 38
inline constexpr std::uint8_t kAltZ = 44;  // the bottom row, Z to M: 44 to 50
inline constexpr std::uint8_t kAltX = 45;
inline constexpr std::uint8_t kF1 = 59;  // F1 to F10: 59 to 68
inline constexpr std::uint8_t kF10 = 68;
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
inline constexpr std::uint8_t kShiftF1 = 84;  // Shift, Ctrl, Alt with F1 to F10: 84 to 113
inline constexpr std::uint8_t kAltF10 = 113;
inline constexpr std::uint8_t kCtrlPrintScreen = 114;
inline constexpr std::uint8_t kCtrlLeft = 115;
inline constexpr std::uint8_t kCtrlRight = 116;
inline constexpr std::uint8_t kCtrlEnd = 117;
inline constexpr std::uint8_t kCtrlPageDown = 118;
inline constexpr std::uint8_t kCtrlHome = 119;
inline constexpr std::uint8_t kAlt1 = 120;  // Alt with 1 to 9, 0, - and =: 120 to 131
inline constexpr std::uint8_t kAltEquals = 131;
inline constexpr std::uint8_t kCtrlPageUp = 132;
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
inline constexpr std::uint8_t kShiftF11 = 135;  // Shift, Ctrl, Alt with F11 and F12: 135 to 140
inline constexpr std::uint8_t kAltF12 = 140;
inline constexpr std::uint8_t kCtrlF1 = 94;
inline constexpr std::uint8_t kAltF1 = 104;
inline constexpr std::uint8_t kShiftF12 = 136;
inline constexpr std::uint8_t kCtrlF11 = 137;
inline constexpr std::uint8_t kCtrlF12 = 138;
inline constexpr std::uint8_t kAltF11 = 139;
// What a key without a PC counterpart delivers.
inline constexpr std::uint8_t kUnassigned = 255;

}  // namespace numtrn::ports::scan
