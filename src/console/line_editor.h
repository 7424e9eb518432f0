// The state of the answer line while it is typed, and the editing actions on it.
//
// The editor never records where on screen the line begins: it keeps the screen cursor in
// step with its own cursor in the line and moves it only by relative steps, so wrapping and
// scrolling of the screen carry the line along.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/key_classes.h"
#include "console/text.h"
#include "console/text_screen.h"

namespace numtrn::console {

inline constexpr int kMaxLineLength = 255;
inline constexpr int kMaxPendingChars = 16;

class LineEditor {
 public:
  // With echo off the line is edited without touching the screen.
  LineEditor(TextScreen& screen, bool echo);

  // Makes the line begin in column 1 of the next row when the output before filled its row
  // and left the cursor on a pending wrap.
  void completePendingWrap();

  // A typed character joins the pending ones; the sixteenth enters them all.
  void addCharacter(std::uint8_t code);
  // Enters the pending characters at the cursor as one group.
  void enterPending();

  // Carries out an editing action (Break only moves the cursor to the end of the line; the
  // caller stops the program). Enter leaves the cursor where it was, the whole line shown.
  void apply(EditAction action);

  void ringBell();

  const Text& lineText() const { return lineText_; }
  bool insertMode() const { return insertMode_; }

 private:
  void enterCharacters(std::string_view characters);
  void moveToEnd();
  void moveTo(int index);
  // Brings the screen cursor to index over a line whose characters before it are unchanged.
  void bringScreenTo(int index);
  // The screen brought up to date from index on after a change from oldLength characters.
  void redrawFrom(int index, int oldLength);
  void restCursor();

  std::uint8_t byteAt(int index) const { return static_cast<std::uint8_t>(lineText_[index]); }
  void echoCharacter(std::uint8_t code);
  void screenLeft(int places);

  TextScreen& screen_;
  bool echo_ = true;
  Text lineText_;
  int lineCursor_ = 0;
  // The index in the line at which the screen cursor stands; differs from lineCursor_ only
  // while an action is being carried out.
  int screenIndex_ = 0;
  bool insertMode_ = false;
  std::string pendingChars_;
};

}  // namespace numtrn::console
