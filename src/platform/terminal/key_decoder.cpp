#include "platform/terminal/key_decoder.h"

#include <curses.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <vector>

#include "codepage/cp866.h"
#include "ports/pc_keyboard.h"
#include "ports/scan_codes.h"

namespace numtrn::platform {
namespace {

using Kind = ports::Key::Kind;
using ports::Modifiers;
using ports::PcKey;

constexpr ports::Key character(std::uint8_t code) {
  return {Kind::Character, code};
}
constexpr ports::Key kUnassigned{Kind::Extended, ports::scan::kUnassigned};
constexpr ports::Key kCtrl2{Kind::Extended, ports::scan::kCtrl2};

constexpr Modifiers kNone{};
constexpr Modifiers kShift{.shift = true};
constexpr Modifiers kCtrl{.ctrl = true};
constexpr Modifiers kAlt{.alt = true};

constexpr PcKey keyAt(PcKey first, std::size_t offset) {
  return static_cast<PcKey>(static_cast<std::size_t>(first) + offset);
}

// A terminal has no key that gives nothing: such a press arrives unassigned.
ports::Key pcKey(PcKey key, Modifiers modifiers) {
  const ports::PcKeyCode code = ports::pcKeyOf(key, modifiers);
  return code.kind == ports::PcKeyCode::Kind::Key ? code.key : kUnassigned;
}

// xterm's modifier parameter: 1 + (1 for Shift, 2 for Alt, 4 for Ctrl), 0 or 1 for none. Only
// one modifier at a time is taken; a key with several has no PC key here.
std::optional<Modifiers> xtermModifiers(int parameter) {
  switch (parameter) {
    case 0:
    case 1:
      return kNone;
    case 2:
      return kShift;
    case 3:
      return kAlt;
    case 5:
      return kCtrl;
    default:
      return std::nullopt;
  }
}

// What a sequence stands for.
struct Meaning {
  enum class Form : std::uint8_t {
    Modified,    // key, with the modifiers the sequence carries
    Unmodified,  // key with the row's modifiers, only when the sequence carries none
    Fixed,       // key with the row's modifiers, whatever the sequence carries
    Character,   // the character, whatever the sequence carries
  };
  Form form = Form::Modified;
  PcKey key = PcKey::Other;
  Modifiers modifiers;
  std::uint8_t character = 0;
};

constexpr Meaning modified(PcKey key) {
  return {Meaning::Form::Modified, key, kNone, 0};
}
constexpr Meaning unmodified(PcKey key, Modifiers modifiers) {
  return {Meaning::Form::Unmodified, key, modifiers, 0};
}
constexpr Meaning fixed(PcKey key, Modifiers modifiers = kNone) {
  return {Meaning::Form::Fixed, key, modifiers, 0};
}
constexpr Meaning typed(char c) {
  return {Meaning::Form::Character, PcKey::Other, kNone, static_cast<std::uint8_t>(c)};
}

ports::Key keyOf(const Meaning& meaning, int modifierParameter) {
  const std::optional<Modifiers> carried = xtermModifiers(modifierParameter);
  switch (meaning.form) {
    case Meaning::Form::Modified:
      return carried ? pcKey(meaning.key, *carried) : kUnassigned;
    case Meaning::Form::Unmodified:
      return carried == kNone ? pcKey(meaning.key, meaning.modifiers) : kUnassigned;
    case Meaning::Form::Fixed:
      return pcKey(meaning.key, meaning.modifiers);
    case Meaning::Form::Character:
      return character(meaning.character);
  }
  return kUnassigned;
}

template <typename Sequence>
struct Row {
  Sequence sequence;
  Meaning meaning;
};

// The key of a sequence that ends in one of the table's, or an unassigned key.
template <typename Sequence, std::size_t size>
ports::Key keyIn(const Row<Sequence> (&table)[size], Sequence sequence, int modifierParameter) {
  for (const Row<Sequence>& row : table) {
    if (row.sequence == sequence) return keyOf(row.meaning, modifierParameter);
  }
  return kUnassigned;
}

// The finals that Esc [ and Esc O share, with a modifier after a 1 (Esc [ 1 ; 5 D) or directly
// before the final (Esc O 5 D): the cursor keys, and F1 to F4 (the VT100's PF1 to PF4).
// clang-format off
constexpr Row<char32_t> kCursorFinals[] = {
    {U'A', modified(PcKey::Up)},
    {U'B', modified(PcKey::Down)},
    {U'C', modified(PcKey::Right)},
    {U'D', modified(PcKey::Left)},
    {U'H', modified(PcKey::Home)},
    {U'F', modified(PcKey::End)},
    {U'P', modified(PcKey::F1)},
    {U'Q', modified(PcKey::F2)},
    {U'R', modified(PcKey::F3)},
    {U'S', modified(PcKey::F4)},
};
// clang-format on

// Esc [ final beyond the shared ones: xterm's.
constexpr Row<char32_t> kCsiFinals[] = {
    // xterm's keypad 5 without NumLock.
    {U'E', fixed(PcKey::Keypad5)},
    // Back tab.
    {U'Z', fixed(PcKey::Tab, kShift)},
};

// Esc O final beyond the shared ones: the keypad in application mode, whose keys send the
// character they type.
constexpr Row<char32_t> kSs3Finals[] = {
    {U'M', fixed(PcKey::KeypadEnter)},
    {U'p', typed('0')},
    {U'q', typed('1')},
    {U'r', typed('2')},
    {U's', typed('3')},
    {U't', typed('4')},
    {U'u', typed('5')},
    {U'v', typed('6')},
    {U'w', typed('7')},
    {U'x', typed('8')},
    {U'y', typed('9')},
    {U'j', typed('*')},
    {U'k', typed('+')},
    {U'm', typed('-')},
    {U'n', typed('.')},
    {U'o', typed('/')},
    {U'X', typed('=')},
};

// The key of a final character: one of the shared finals, or one of the form's own.
template <std::size_t size>
ports::Key finalKeyIn(const Row<char32_t> (&own)[size], char32_t final, int modifierParameter) {
  const bool shared = std::ranges::any_of(
      kCursorFinals, [final](const Row<char32_t>& row) { return row.sequence == final; });
  return shared ? keyIn(kCursorFinals, final, modifierParameter)
                : keyIn(own, final, modifierParameter);
}

// Esc [ n ~, or with a modifier (Esc [ n ; 5 ~): the VT220's editing and function keys, as
// xterm, rxvt and the Linux console number them.
constexpr Row<int> kCsiTildeNumbers[] = {
    {1, modified(PcKey::Home)},  // the VT220's Find
    {2, modified(PcKey::Insert)},
    {3, modified(PcKey::Delete)},
    {4, modified(PcKey::End)},  // the VT220's Select
    {5, modified(PcKey::PageUp)},
    {6, modified(PcKey::PageDown)},
    {7, modified(PcKey::Home)},  // rxvt
    {8, modified(PcKey::End)},   // rxvt
    {11, modified(PcKey::F1)},
    {12, modified(PcKey::F2)},
    {13, modified(PcKey::F3)},
    {14, modified(PcKey::F4)},
    {15, modified(PcKey::F5)},
    {17, modified(PcKey::F6)},
    {18, modified(PcKey::F7)},
    {19, modified(PcKey::F8)},
    {20, modified(PcKey::F9)},
    {21, modified(PcKey::F10)},
    {23, modified(PcKey::F11)},
    {24, modified(PcKey::F12)},
    // F13 to F20 of the Linux console and rxvt: Shift+F3 to Shift+F10.
    {25, unmodified(PcKey::F3, kShift)},
    {26, unmodified(PcKey::F4, kShift)},
    {28, unmodified(PcKey::F5, kShift)},
    {29, unmodified(PcKey::F6, kShift)},
    {31, unmodified(PcKey::F7, kShift)},
    {32, unmodified(PcKey::F8, kShift)},
    {33, unmodified(PcKey::F9, kShift)},
    {34, unmodified(PcKey::F10, kShift)},
};

// Esc [ [ A to Esc [ [ E: the Linux console's F1 to F5.
constexpr Row<char32_t> kLinuxConsoleFinals[] = {
    {U'A', fixed(PcKey::F1)}, {U'B', fixed(PcKey::F2)}, {U'C', fixed(PcKey::F3)},
    {U'D', fixed(PcKey::F4)}, {U'E', fixed(PcKey::F5)},
};

// The terminal library's codes of the keys it knows from the terminal's description.
struct KeyCodeRow {
  int keyCode = 0;
  PcKey key = PcKey::Other;
  Modifiers modifiers;
};
constexpr KeyCodeRow kKeyCodes[] = {
    {KEY_UP, PcKey::Up, kNone},
    {KEY_DOWN, PcKey::Down, kNone},
    {KEY_LEFT, PcKey::Left, kNone},
    {KEY_RIGHT, PcKey::Right, kNone},
    {KEY_HOME, PcKey::Home, kNone},
    {KEY_END, PcKey::End, kNone},
    {KEY_PPAGE, PcKey::PageUp, kNone},
    {KEY_NPAGE, PcKey::PageDown, kNone},
    {KEY_IC, PcKey::Insert, kNone},
    {KEY_DC, PcKey::Delete, kNone},
    // The keypad's corners and centre.
    {KEY_A1, PcKey::Keypad7, kNone},
    {KEY_A3, PcKey::Keypad9, kNone},
    {KEY_B2, PcKey::Keypad5, kNone},
    {KEY_C1, PcKey::Keypad1, kNone},
    {KEY_C3, PcKey::Keypad3, kNone},
    // The shifted keys; scrolling back and forward are Shift+Up and Shift+Down on xterm.
    {KEY_SR, PcKey::Up, kShift},
    {KEY_SF, PcKey::Down, kShift},
    {KEY_SLEFT, PcKey::Left, kShift},
    {KEY_SRIGHT, PcKey::Right, kShift},
    {KEY_SHOME, PcKey::Home, kShift},
    {KEY_SEND, PcKey::End, kShift},
    {KEY_SPREVIOUS, PcKey::PageUp, kShift},
    {KEY_SNEXT, PcKey::PageDown, kShift},
    {KEY_SIC, PcKey::Insert, kShift},
    {KEY_SDC, PcKey::Delete, kShift},
    {KEY_BACKSPACE, PcKey::Backspace, kNone},
    {KEY_ENTER, PcKey::KeypadEnter, kNone},
    {KEY_BTAB, PcKey::Tab, kShift},
};

// KEY_F(n) for n from first on: count function keys from key, with the modifiers.
struct FunctionKeyRun {
  int first = 1;
  int count = 0;
  PcKey key = PcKey::F1;
  Modifiers modifiers;
};
constexpr FunctionKeyRun kFunctionKeys = {1, 12, PcKey::F1, kNone};
// xterm counts F13 to F24 as Shift+F1 to F12, F25 to F36 as Ctrl, F49 to F60 as Alt.
constexpr FunctionKeyRun kXtermFunctionKeys[] = {
    kFunctionKeys,
    {13, 12, PcKey::F1, kShift},
    {25, 12, PcKey::F1, kCtrl},
    {49, 12, PcKey::F1, kAlt},
};
// The Linux console sends Shift+F1 and Shift+F2 as F11 and F12, Shift+F3 to F10 as F13 to F20.
constexpr FunctionKeyRun kLinuxConsoleFunctionKeys[] = {
    kFunctionKeys,
    {13, 8, PcKey::F3, kShift},
};
// The terminal library numbers its function keys up to 63.
constexpr int kLastFunctionKey = 63;

template <std::size_t size>
ports::Key functionKeyIn(const FunctionKeyRun (&runs)[size], int number) {
  for (const FunctionKeyRun& run : runs) {
    if (number >= run.first && number < run.first + run.count) {
      return pcKey(keyAt(run.key, static_cast<std::size_t>(number - run.first)), run.modifiers);
    }
  }
  return kUnassigned;
}

// terminfo's names of the modified cursor keys: kLFT5 is Left with xterm's modifier 5.
struct NamedKey {
  std::string_view name;
  PcKey key = PcKey::Other;
};
constexpr NamedKey kNamedKeys[] = {
    {"kUP", PcKey::Up},      {"kDN", PcKey::Down},      {"kLFT", PcKey::Left},
    {"kRIT", PcKey::Right},  {"kHOM", PcKey::Home},     {"kEND", PcKey::End},
    {"kPRV", PcKey::PageUp}, {"kNXT", PcKey::PageDown}, {"kIC", PcKey::Insert},
    {"kDC", PcKey::Delete},
};

// Alt with a character: the key that typed it, on the PC's layout or the Russian one. The
// Russian layout's letters are given by the Latin letter of their key, A to Z.
std::optional<PcKey> keyOfAltCharacter(char32_t character) {
  constexpr std::u32string_view kRussianLetters = U"фисвуапршолдьтщзйкыегмцчня";
  constexpr std::u32string_view kDigitRow = U"1234567890-=";
  char32_t lower = character;
  if (lower >= U'A' && lower <= U'Z') lower += U'a' - U'A';
  if (lower >= U'А' && lower <= U'Я') lower += U'а' - U'А';
  if (lower >= U'a' && lower <= U'z') return keyAt(PcKey::A, lower - U'a');
  if (const std::size_t at = kRussianLetters.find(lower); at != std::u32string_view::npos) {
    return keyAt(PcKey::A, at);
  }
  if (const std::size_t at = kDigitRow.find(lower); at != std::u32string_view::npos) {
    return keyAt(PcKey::Digit1, at);
  }
  return std::nullopt;
}
static_assert(keyAt(PcKey::Digit1, 11) == PcKey::Equals && keyAt(PcKey::A, 25) == PcKey::Z);

ports::Key typedCharacter(char32_t typed) {
  if (typed == 0) return kCtrl2;
  // The Backspace key sends the delete byte.
  if (typed == 127) return pcKey(PcKey::Backspace, kNone);
  if (typed < 32) return character(static_cast<std::uint8_t>(typed));
  const auto code = codepage::codeForCharacter(typed);
  return code ? character(*code) : kUnassigned;
}

// The numbers of a parameter string such as "1;5"; an empty field is 0.
std::vector<int> parameterNumbers(std::string_view parameters) {
  std::vector<int> numbers;
  std::size_t start = 0;
  while (start <= parameters.size()) {
    std::size_t end = parameters.find(';', start);
    if (end == std::string_view::npos) end = parameters.size();
    int value = 0;
    std::from_chars(parameters.data() + start, parameters.data() + end, value);
    numbers.push_back(value);
    start = end + 1;
  }
  return numbers;
}

bool isParameterByte(char32_t c) {
  return c >= 0x20 && c <= 0x3F;
}
bool isFinalByte(char32_t c) {
  return c >= 0x40 && c <= 0x7E;
}

constexpr std::size_t kMaxParameterBytes = 16;

}  // namespace

KeyDecoder::KeyDecoder(FunctionKeyNumbering numbering) : numbering_(numbering) {}

void KeyDecoder::nameKeyCode(int keyCode, std::string_view name) {
  for (const NamedKey& named : kNamedKeys) {
    if (name.size() == named.name.size() + 1 && name.starts_with(named.name)) {
      const char digit = name.back();
      if (digit < '2' || digit > '8') return;
      namedCodes_[keyCode] = keyOf(modified(named.key), digit - '0');
      return;
    }
  }
}

void KeyDecoder::feedCharacter(char32_t character) {
  switch (state_) {
    case State::Ground:
      feedGround(character);
      break;
    case State::Escape:
      feedEscaped(character);
      break;
    case State::Csi:
    case State::Ss3:
      feedSequence(character);
      break;
  }
}

void KeyDecoder::feedKeyCode(int keyCode) {
  if (state_ == State::Escape) {
    // Alt with a key that has no character.
    state_ = State::Ground;
    emitUnassigned();
    return;
  }
  if (state_ != State::Ground) {
    state_ = State::Ground;
    emitUnassigned();
  }
  if (keyCode > KEY_F0 && keyCode <= KEY_F(kLastFunctionKey)) {
    const int number = keyCode - KEY_F0;
    emit(numbering_ == FunctionKeyNumbering::LinuxConsole
             ? functionKeyIn(kLinuxConsoleFunctionKeys, number)
             : functionKeyIn(kXtermFunctionKeys, number));
    return;
  }
  for (const KeyCodeRow& row : kKeyCodes) {
    if (row.keyCode == keyCode) {
      emit(pcKey(row.key, row.modifiers));
      return;
    }
  }
  const auto named = namedCodes_.find(keyCode);
  emit(named != namedCodes_.end() ? named->second : kUnassigned);
}

void KeyDecoder::timeoutPassed() {
  switch (state_) {
    case State::Ground:
      return;
    case State::Escape:
      emit(character(27));
      break;
    case State::Ss3:
      // Esc O alone is Alt+Shift+O.
      emit(parameters_.empty() ? pcKey(PcKey::O, {.shift = true, .alt = true}) : kUnassigned);
      break;
    case State::Csi:
      emitUnassigned();
      break;
  }
  state_ = State::Ground;
  parameters_.clear();
}

std::optional<ports::Key> KeyDecoder::takeKey() {
  if (keys_.empty()) return std::nullopt;
  const ports::Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyDecoder::clear() {
  keys_.clear();
  state_ = State::Ground;
  parameters_.clear();
}

void KeyDecoder::feedGround(char32_t character) {
  if (character == 27) {
    state_ = State::Escape;
    return;
  }
  emit(typedCharacter(character));
}

void KeyDecoder::feedEscaped(char32_t character) {
  parameters_.clear();
  if (character == U'[') {
    state_ = State::Csi;
    return;
  }
  if (character == U'O') {
    state_ = State::Ss3;
    return;
  }
  state_ = State::Ground;
  const std::optional<PcKey> key = keyOfAltCharacter(character);
  emit(key ? pcKey(*key, kAlt) : kUnassigned);
}

void KeyDecoder::feedSequence(char32_t character) {
  if (state_ == State::Csi && parameters_ == "[") {
    state_ = State::Ground;
    parameters_.clear();
    emit(keyIn(kLinuxConsoleFinals, character, 0));
    return;
  }
  if (state_ == State::Csi && parameters_.empty() && character == U'[') {
    parameters_.push_back('[');
    return;
  }
  if (isParameterByte(character)) {
    if (parameters_.size() < kMaxParameterBytes) parameters_ += static_cast<char>(character);
    return;
  }
  if (isFinalByte(character)) {
    finishSequence(character);
    return;
  }
  // Anything else breaks the sequence off and counts on its own.
  state_ = State::Ground;
  parameters_.clear();
  emitUnassigned();
  feedGround(character);
}

void KeyDecoder::finishSequence(char32_t finalCharacter) {
  const bool ss3 = state_ == State::Ss3;
  const std::string parameters = std::move(parameters_);
  state_ = State::Ground;
  parameters_.clear();
  const bool privateParameters = parameters.find_first_not_of("0123456789;") != std::string::npos;
  if (privateParameters) {
    emitUnassigned();
    return;
  }
  const std::vector<int> numbers = parameterNumbers(parameters);
  if (ss3) {
    emit(finalKeyIn(kSs3Finals, finalCharacter, numbers.front()));
    return;
  }
  const int modifierParameter = numbers.size() > 1 ? numbers[1] : 0;
  emit(finalCharacter == U'~' ? keyIn(kCsiTildeNumbers, numbers.front(), modifierParameter)
                              : finalKeyIn(kCsiFinals, finalCharacter, modifierParameter));
}

void KeyDecoder::emitUnassigned() {
  emit(kUnassigned);
}

}  // namespace numtrn::platform
