/*
 * Sorts keys into classes and maps editing keys to actions by looking codes up in two constant
 * 256-entry tables, one for character codes and one for scan codes. Keyboard::readLine classifies
 * a key first and asks for its action only when the class is EditingCode. Both functions consult
 * the same tables, so a row added to one of them changes the class and the action together.
 */
#include "console/key_classes.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "ports/scan_codes.h"

namespace numtrn::console {

namespace {

using ports::Key;
namespace scan = ports::scan;

using ActionTable = std::array<std::optional<EditAction>, 256>;

// Codes without a row stay empty, which is what marks them as no editing code. A code listed twice
// would silently keep its last action. The index is a byte, so it cannot leave the 256 entries.
constexpr ActionTable actionTable(std::initializer_list<std::pair<std::uint8_t, EditAction>> rows) {
  ActionTable table{};
  for (const auto& [code, action] : rows) table[code] = action;
  return table;
}

// The control codes the editor acts on; every other code is a character.
constexpr ActionTable kControlActions = actionTable({
    {2, EditAction::PreviousWord},  {3, EditAction::Break},
    {5, EditAction::EraseToEnd},    {6, EditAction::NextWord},
    {7, EditAction::Bell},          {8, EditAction::Backspace},
    {9, EditAction::Tab},           {10, EditAction::Nothing},
    {11, EditAction::Home},         {12, EditAction::Bell},
    {13, EditAction::Enter},        {14, EditAction::End},
    {18, EditAction::SwitchInsert}, {20, EditAction::SwitchFunctionKeyLine},
    {21, EditAction::EraseLine},    {27, EditAction::EraseLine},
    {28, EditAction::Right},        {29, EditAction::Left},
    {30, EditAction::Bell},         {31, EditAction::Bell},
});

// The keys without a character that the editor acts on, by scan code.
constexpr ActionTable kCursorKeyActions = actionTable({
    {scan::kHome, EditAction::Home},
    {scan::kEnd, EditAction::End},
    {scan::kLeft, EditAction::Left},
    {scan::kRight, EditAction::Right},
    {scan::kUp, EditAction::Bell},
    {scan::kDown, EditAction::Bell},
    {scan::kInsert, EditAction::SwitchInsert},
    {scan::kDelete, EditAction::Delete},
    {scan::kCtrlLeft, EditAction::PreviousWord},
    {scan::kCtrlRight, EditAction::NextWord},
    {scan::kCtrlHome, EditAction::Bell},
    {scan::kCtrlEnd, EditAction::EraseToEnd},
    {scan::kCtrlPageDown, EditAction::Bell},
});

bool within(std::uint8_t code, std::uint8_t first, std::uint8_t last) {
  return code >= first && code <= last;
}

// Alt with a letter counts as a function key too, so in readLine it rings the bell like a shifted
// function key.
bool isFunctionKey(std::uint8_t scanCode) {
  if (within(scanCode, scan::kF1, scan::kF10) || within(scanCode, scan::kF11, scan::kAltF12)) {
    return true;
  }
  for (const scan::AltRow& row : scan::kAltLetterRows) {
    if (within(scanCode, row.firstCode, row.lastCode())) return true;
  }
  return false;
}

bool isRefusedKey(std::uint8_t scanCode) {
  switch (scanCode) {
    case scan::kPageUp:
    case scan::kPageDown:
    case scan::kCtrlPageUp:
    case scan::kShiftTab:
    case scan::kCtrlPrintScreen:
    case scan::kCtrl2:
      return true;
    default:
      return within(scanCode, scan::kAlt1, scan::kAltEquals) ||
             within(scanCode, scan::kShiftF1, scan::kAltF10);
  }
}

}  // namespace

KeyClass classifyKey(const Key& key) {
  switch (key.kind) {
    case Key::Kind::Break:
      return KeyClass::EditingCode;
    case Key::Kind::Character:
      // This test has to precede the table lookup: code 0 has no row and would otherwise be taken
      // for an ordinary character.
      if (key.code == 0) return KeyClass::RefusedKey;  // Ctrl+2
      // The test asks whether an entry exists, not what it holds, so code 10 with the action
      // Nothing is still an editing code and never enters the line as text.
      return kControlActions[key.code] ? KeyClass::EditingCode : KeyClass::Character;
    case Key::Kind::Extended:
      // The first match wins, so a scan code with a row in the cursor table is an editing code
      // even if a range below covers it as well.
      if (kCursorKeyActions[key.code]) return KeyClass::EditingCode;
      if (isFunctionKey(key.code)) return KeyClass::FunctionKey;
      if (isRefusedKey(key.code)) return KeyClass::RefusedKey;
      return KeyClass::UnassignedKey;
  }
  // The switch has no default, so a compiler can warn when a new kind is left out; this line
  // answers for a value that matches no case.
  return KeyClass::UnassignedKey;
}

// readLine dereferences the result without a check, so it must hold an action for each key that
// classifyKey calls an EditingCode. Character code 8, for example, is found by both and gives
// Backspace, while code 0 has no row and comes back empty, in line with its refusal above.
std::optional<EditAction> editingAction(const Key& key) {
  switch (key.kind) {
    case Key::Kind::Break:
      return EditAction::Break;
    case Key::Kind::Character:
      return kControlActions[key.code];
    case Key::Kind::Extended:
      return kCursorKeyActions[key.code];
  }
  return std::nullopt;
}

}  // namespace numtrn::console
