// How each key of the PC keyboard is sorted, and which editing action an editing code means.
#include "console/keyboard.h"
#include "console/line_editor.h"

namespace numtrn::console {

namespace {

using ports::Key;

bool within(std::uint8_t code, std::uint8_t first, std::uint8_t last) {
  return code >= first && code <= last;
}

std::optional<EditAction> controlAction(std::uint8_t code) {
  switch (code) {
    case 2:
      return EditAction::PreviousWord;
    case 3:
      return EditAction::Break;
    case 5:
      return EditAction::EraseToEnd;
    case 6:
      return EditAction::NextWord;
    case 7:
      return EditAction::Bell;
    case 8:
      return EditAction::Backspace;
    case 9:
      return EditAction::Tab;
    case 10:
      return EditAction::Nothing;
    case 11:
      return EditAction::Home;
    case 12:
      return EditAction::Bell;
    case 13:
      return EditAction::Enter;
    case 14:
      return EditAction::End;
    case 18:
      return EditAction::SwitchInsert;
    case 20:
      return EditAction::SwitchFunctionKeyLine;
    case 21:
      return EditAction::EraseLine;
    case 27:
      return EditAction::EraseLine;
    case 28:
      return EditAction::Right;
    case 29:
      return EditAction::Left;
    case 30:
      return EditAction::Bell;
    case 31:
      return EditAction::Bell;
    default:
      return std::nullopt;
  }
}

std::optional<EditAction> cursorKeyAction(std::uint8_t scanCode) {
  switch (scanCode) {
    case ports::scan::kHome:
      return EditAction::Home;
    case ports::scan::kEnd:
      return EditAction::End;
    case ports::scan::kLeft:
      return EditAction::Left;
    case ports::scan::kRight:
      return EditAction::Right;
    case ports::scan::kUp:
      return EditAction::Bell;
    case ports::scan::kDown:
      return EditAction::Bell;
    case ports::scan::kInsert:
      return EditAction::SwitchInsert;
    case ports::scan::kDelete:
      return EditAction::Delete;
    case ports::scan::kCtrlLeft:
      return EditAction::PreviousWord;
    case ports::scan::kCtrlRight:
      return EditAction::NextWord;
    case ports::scan::kCtrlHome:
      return EditAction::Bell;
    case ports::scan::kCtrlEnd:
      return EditAction::EraseToEnd;
    case ports::scan::kCtrlPageDown:
      return EditAction::Bell;
    default:
      return std::nullopt;
  }
}

bool isFunctionKey(std::uint8_t scanCode) {
  return within(scanCode, ports::scan::kF1, ports::scan::kF10) ||
         within(scanCode, ports::scan::kF11, ports::scan::kAltF12) ||
         within(scanCode, ports::scan::kAltQ, ports::scan::kAltQ + 9) ||
         within(scanCode, ports::scan::kAltA, ports::scan::kAltA + 8) ||
         within(scanCode, ports::scan::kAltZ, ports::scan::kAltZ + 6);
}

bool isRefusedKey(std::uint8_t scanCode) {
  switch (scanCode) {
    case ports::scan::kPageUp:
    case ports::scan::kPageDown:
    case ports::scan::kCtrlPageUp:
    case ports::scan::kShiftTab:
    case ports::scan::kCtrlPrintScreen:
    case ports::scan::kCtrl2:
      return true;
    default:
      return within(scanCode, ports::scan::kAlt1, ports::scan::kAltEquals) ||
             within(scanCode, ports::scan::kShiftF1, ports::scan::kAltF10);
  }
}

}  // namespace

KeyClass classifyKey(const Key& key) {
  switch (key.kind) {
    case Key::Kind::Break:
      return KeyClass::EditingCode;
    case Key::Kind::Character:
      if (key.code == 0) return KeyClass::RefusedKey;  // Ctrl+2
      return controlAction(key.code) ? KeyClass::EditingCode : KeyClass::Character;
    case Key::Kind::Extended:
      if (cursorKeyAction(key.code)) return KeyClass::EditingCode;
      if (isFunctionKey(key.code)) return KeyClass::FunctionKey;
      if (isRefusedKey(key.code)) return KeyClass::RefusedKey;
      return KeyClass::UnassignedKey;
  }
  return KeyClass::UnassignedKey;
}

std::optional<EditAction> editingAction(const Key& key) {
  switch (key.kind) {
    case Key::Kind::Break:
      return EditAction::Break;
    case Key::Kind::Character:
      return controlAction(key.code);
    case Key::Kind::Extended:
      return cursorKeyAction(key.code);
  }
  return std::nullopt;
}

}  // namespace numtrn::console
