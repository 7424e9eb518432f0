/*
 * Edits one line of text in memory and keeps the screen in step with it. Typed characters gather
 * in pendingChars_ and go into the line as a group, while editing actions work on the line
 * directly. A change of the text ends in redrawFrom and a plain cursor move in moveTo; both start
 * from screenIndex_, the place where the last step left the screen cursor. With echo off the same
 * path runs, and just the echoed characters and the steps left drop out.
 */
#include "console/line_editor.h"

#include <algorithm>
#include <utility>

#include "console/tab_stops.h"
#include "ports/cell.h"

namespace numtrn::console {

namespace {

bool isWordCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool clearsInsertMode(EditAction action) {
  switch (action) {
    case EditAction::Backspace:
    case EditAction::Delete:
    case EditAction::Tab:
    // Has to be listed here: apply clears the flag before it toggles it, so otherwise this action
    // could turn insert mode on but not off.
    case EditAction::SwitchInsert:
    case EditAction::SwitchFunctionKeyLine:
    case EditAction::Bell:
      return false;
    default:
      return true;
  }
}

}  // namespace

LineEditor::LineEditor(TextScreen& screen, bool echo) : screen_(screen), echo_(echo) {}

void LineEditor::completePendingWrap() {
  if (!echo_ || screen_.cursorColumn() <= ports::kScreenColumns) return;
  // The blank forces the wrap; the step back then puts the cursor in column 1 of the new row.
  echoCharacter(' ');
  screenLeft(1);
}

void LineEditor::addCharacter(std::uint8_t code) {
  pendingChars_.push_back(static_cast<char>(code));
  if (static_cast<int>(pendingChars_.size()) == kMaxPendingChars) enterPending();
}

void LineEditor::enterPending() {
  if (pendingChars_.empty()) return;
  const std::string group = std::move(pendingChars_);
  pendingChars_.clear();
  enterCharacters(group);
}

// Leaves pendingChars_ alone: characters still waiting would land where the cursor stands after
// the action, so enterPending belongs before it.
void LineEditor::apply(EditAction action) {
  if (clearsInsertMode(action)) insertMode_ = false;
  const int length = static_cast<int>(lineText_.size());
  switch (action) {
    case EditAction::Enter:
      // The rest of the line is shown again; the cursor goes back to where Enter found it.
      for (int i = lineCursor_; i < length; ++i) echoCharacter(byteAt(i));
      screenLeft(length - lineCursor_);
      break;
    case EditAction::Left:
      if (lineCursor_ > 0) moveTo(lineCursor_ - 1);
      break;
    case EditAction::Right:
      if (lineCursor_ < length) {
        moveTo(lineCursor_ + 1);
      } else {
        enterCharacters(" ");
      }
      break;
    case EditAction::Home:
      moveTo(0);
      break;
    case EditAction::End:
      moveTo(length);
      break;
    // In "AB, CD" a cursor at 6 goes to 4, and from there past the blank, the comma and the word
    // to 0.
    case EditAction::PreviousWord: {
      int index = lineCursor_;
      while (index > 0 && !isWordCharacter(lineText_[index - 1])) --index;
      while (index > 0 && isWordCharacter(lineText_[index - 1])) --index;
      moveTo(index);
      break;
    }
    case EditAction::NextWord: {
      int index = lineCursor_;
      while (index < length && isWordCharacter(lineText_[index])) ++index;
      while (index < length && !isWordCharacter(lineText_[index])) ++index;
      moveTo(index);
      break;
    }
    case EditAction::EraseToEnd:
      lineText_.resize(lineCursor_);
      redrawFrom(lineCursor_, length);
      break;
    case EditAction::EraseLine:
      lineText_.clear();
      // Set before the redraw, which parks the screen cursor at lineCursor_; screenIndex_ still
      // holds the old place and tells how far left to go.
      lineCursor_ = 0;
      redrawFrom(0, length);
      break;
    case EditAction::Nothing:
      break;
    case EditAction::Break:
      moveToEnd();
      break;
    case EditAction::Backspace:
      if (length == 0) break;
      // At index 0 the cursor stays, and the first character is erased as Delete would do it.
      if (lineCursor_ > 0) --lineCursor_;
      lineText_.erase(lineCursor_, 1);
      redrawFrom(lineCursor_, length);
      break;
    case EditAction::Delete:
      if (lineCursor_ == length) break;
      lineText_.erase(lineCursor_, 1);
      redrawFrom(lineCursor_, length);
      break;
    case EditAction::Tab:
      enterCharacters(std::string(kTabWidth - lineCursor_ % kTabWidth, ' '));
      break;
    case EditAction::SwitchInsert:
      insertMode_ = !insertMode_;
      break;
    case EditAction::SwitchFunctionKeyLine: {
      const int row = screen_.cursorRow();
      const int column = screen_.cursorColumn();
      screen_.setFunctionKeyLine(!screen_.functionKeyLine());
      if (screen_.cursorRow() != row || screen_.cursorColumn() != column) {
        screen_.setCursor(row, column);
      }
      break;
    }
    case EditAction::Bell:
      ringBell();
      break;
  }
}

void LineEditor::ringBell() {
  screen_.ringBell();
}

void LineEditor::enterCharacters(std::string_view characters) {
  const int count = static_cast<int>(characters.size());
  const int length = static_cast<int>(lineText_.size());
  // Overwriting grows the line by just the part past its end: 5 characters at index 8 of a
  // 10-character line add 3, in insert mode 5. A group that would exceed the limit is refused
  // whole.
  const int growth = insertMode_ ? count : std::max(0, lineCursor_ + count - length);
  if (length + growth > kMaxLineLength) {
    ringBell();
    return;
  }
  const int first = lineCursor_;
  if (insertMode_) {
    lineText_.insert(first, characters);
  } else {
    lineText_.replace(first, std::min(count, length - first), characters);
  }
  lineCursor_ += count;
  redrawFrom(first, length);
}

void LineEditor::moveToEnd() {
  moveTo(static_cast<int>(lineText_.size()));
}

void LineEditor::moveTo(int index) {
  bringScreenTo(index);
  lineCursor_ = index;
  restCursor();
}

void LineEditor::bringScreenTo(int index) {
  // Moving right shows the characters passed over, which is how the screen wraps with them.
  if (index < screenIndex_) {
    screenLeft(screenIndex_ - index);
  } else {
    for (int i = screenIndex_; i < index; ++i) echoCharacter(byteAt(i));
  }
  screenIndex_ = index;
}

void LineEditor::redrawFrom(int index, int oldLength) {
  const int length = static_cast<int>(lineText_.size());
  bringScreenTo(index);
  for (int i = index; i < length; ++i) echoCharacter(byteAt(i));
  for (int i = length; i < oldLength; ++i) echoCharacter(' ');
  // Deleting one of 5 characters at index 2 echoes two characters and one blank, which leaves the
  // screen at 5, so 3 steps lead back to 2.
  screenLeft(std::max(length, oldLength) - lineCursor_);
  screenIndex_ = lineCursor_;
  restCursor();
}

void LineEditor::restCursor() {
  // A cursor just past the last column would otherwise wrap only with the next character.
  if (!echo_ || screen_.cursorColumn() <= ports::kScreenColumns) return;
  const bool atEnd = lineCursor_ == static_cast<int>(lineText_.size());
  // Reprinting the character under the cursor forces the wrap without altering the text shown.
  echoCharacter(atEnd ? ' ' : byteAt(lineCursor_));
  screenLeft(1);
}

// The echo is on the screen even while standard output is redirected.
void LineEditor::echoCharacter(std::uint8_t code) {
  if (echo_) screen_.putScreenCharacter(code);
}

void LineEditor::screenLeft(int places) {
  if (!echo_ || places <= 0) return;
  // Column 81 (a pending wrap) counts as the first place of the next row.
  const auto here = static_cast<int>(ports::cellIndex(screen_.cursorRow(), screen_.cursorColumn()));
  // Rows count as one run of cells, so steps cross row borders; the clamp stops at the first cell
  // when the line's start has scrolled off.
  const auto target = static_cast<std::size_t>(std::max(0, here - places));
  screen_.setCursor(ports::rowOfIndex(target), ports::columnOfIndex(target));
}

}  // namespace numtrn::console
