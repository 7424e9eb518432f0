// How the keyboard input sorts each key of the PC keyboard into one of five classes, and
// which editing action an editing code means.
#pragma once

#include <optional>

#include "ports/key_source.h"

namespace numtrn::console {

enum class KeyClass { Character, EditingCode, FunctionKey, RefusedKey, UnassignedKey };

// Every character code is a character except the control codes the editor acts on and the
// code 0 (Ctrl+2, refused); 253 is a character like any other.
KeyClass classifyKey(const ports::Key& key);

enum class EditAction {
  Enter,
  Left,
  Right,
  Home,
  End,
  PreviousWord,
  NextWord,
  EraseToEnd,
  EraseLine,
  Nothing,
  Break,
  Backspace,
  Delete,
  Tab,
  SwitchInsert,
  SwitchFunctionKeyLine,
  Bell,
};

// The action of a key that classifyKey sorts as an editing code; empty for any other key.
std::optional<EditAction> editingAction(const ports::Key& key);

}  // namespace numtrn::console
