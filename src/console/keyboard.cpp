#include "console/keyboard.h"

#include "console/key_classes.h"
#include "console/line_editor.h"
#include "ports/scan_codes.h"

namespace numtrn::console {

namespace {

using ports::Key;

// A redirected input has bytes, not keys: the byte 0 stands for the character 254.
constexpr std::uint8_t kZeroByteCharacter = 254;

Key keyOfByte(const Key& key) {
  if (key.kind == Key::Kind::Character && key.code == 0) {
    return {Key::Kind::Character, kZeroByteCharacter};
  }
  return key;
}

// F1 to F12 without Shift, Ctrl or Alt do nothing in a line; the other function keys bell.
bool isPlainFunctionKey(std::uint8_t scanCode) {
  return (scanCode >= ports::scan::kF1 && scanCode <= ports::scan::kF10) ||
         scanCode == ports::scan::kF11 || scanCode == ports::scan::kF12;
}

Text keyText(const Key& key) {
  if (key.kind == Key::Kind::Character && key.code != 0) {
    return Text(1, static_cast<char>(key.code));
  }
  // Ctrl+2 delivers the character 0; the PC reports it with its scan code like the keys
  // without a character.
  const std::uint8_t scanCode = key.kind == Key::Kind::Character ? ports::scan::kCtrl2 : key.code;
  return Text{'\0', static_cast<char>(scanCode)};
}

}  // namespace

Keyboard::Keyboard(TextScreen& screen, ports::KeySource& keys, ports::Streams& streams)
    : screen_(screen), keys_(keys), streams_(streams) {}

void Keyboard::readLine(std::string_view prompt, Text& destination, StayOnLine stayOnLine,
                        CallSite site) {
  for (const char c : prompt) screen_.putCharacter(static_cast<std::uint8_t>(c));
  const bool fromConsole = streams_.inputIsConsole();
  LineEditor editor(screen_, fromConsole || streams_.outputIsConsole());
  editor.completePendingWrap();
  for (;;) {
    // Typed-ahead characters are drawn together; a redirected input is never waited for.
    if (fromConsole && !keys_.keyWaiting()) editor.enterPending();
    const std::optional<Key> taken = nextLineKey(editor.insertMode());
    if (!taken) {
      if (fromConsole) terminateProgram();
      editor.enterPending();
      editor.apply(EditAction::End);
      screen_.placeConsoleCursor();
      raiseRuntimeError(kInputPastEndOfFile, site);
    }
    const Key key = fromConsole ? *taken : keyOfByte(*taken);
    switch (classifyKey(key)) {
      case KeyClass::Character:
        editor.addCharacter(key.code);
        continue;
      case KeyClass::FunctionKey:
        editor.enterPending();
        if (!isPlainFunctionKey(key.code)) editor.ringBell();
        continue;
      case KeyClass::RefusedKey:
        editor.enterPending();
        editor.ringBell();
        continue;
      case KeyClass::UnassignedKey:
        continue;
      case KeyClass::EditingCode:
        break;
    }
    editor.enterPending();
    const EditAction action = *editingAction(key);
    editor.apply(action);
    if (action == EditAction::Break) {
      screen_.placeConsoleCursor();
      stopOnBreak();
    }
    if (action == EditAction::Enter) break;
  }
  endLine(editor.lineText(), stayOnLine);
  destination = editor.lineText();
}

std::optional<Key> Keyboard::nextLineKey(bool insertShape) {
  if (streams_.inputIsConsole() && !keys_.keyWaiting()) {
    screen_.showCursor(insertShape);
    keys_.waitForKey();
    screen_.hideCursor();
  }
  return keys_.nextKey();
}

void Keyboard::endLine(const Text& line, StayOnLine stayOnLine) {
  if (streams_.outputIsConsole()) {
    if (stayOnLine == StayOnLine::No) screen_.putCharacter('\r');
    return;
  }
  // The accepted line goes to the redirected output; its line end to the screen as well
  // while the keys came from the console.
  for (const char c : line) screen_.putCharacter(static_cast<std::uint8_t>(c));
  if (stayOnLine == StayOnLine::Yes) return;
  screen_.putCharacter('\r');
  if (streams_.inputIsConsole()) screen_.putScreenCharacter('\r');
}

Text Keyboard::pollKey() {
  if (!streams_.inputIsConsole()) {
    const std::optional<Key> byte = keys_.nextKey();
    if (!byte) terminateProgram();
    return Text(1, static_cast<char>(byte->code));
  }
  while (keys_.keyWaiting()) {
    const std::optional<Key> key = keys_.nextKey();
    if (!key) terminateProgram();
    if (key->kind == Key::Kind::Break) continue;
    if (classifyKey(*key) == KeyClass::UnassignedKey) return {};
    return keyText(*key);
  }
  return {};
}

void Keyboard::waitForKey() {
  keys_.waitForKey();
}

}  // namespace numtrn::console
