/*
 * Converts between wide characters, UTF-8 and the bytes of the user's locale. A LocaleCodeSet owns
 * a locale object, and its conversions switch the calling thread to it through InCharacterType, so
 * that the C library's multibyte functions use it while the process's locale stays as it is. In
 * UTF-8, single characters take a shorter way without the switch. CodePageOutput asks a
 * LocaleCodeSet for its table once, when it is made, and from then on just looks bytes up.
 */
#include "platform/system/locale_code_set.h"

#include <langinfo.h>

#include <climits>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <cwchar>

#include "codepage/cp866.h"

namespace numtrn::platform {
namespace {

constexpr const char* kStandIn = "C.UTF-8";

// ASCII alone: the code set of "C" and "POSIX", and of a locale that could not be set.
bool hasNoCodeSetOfItsOwn(const char* codeSet) {
  return std::strcmp(codeSet, "ANSI_X3.4-1968") == 0;
}

locale_t userCharacterType() {
  locale_t type = newlocale(LC_CTYPE_MASK, "", nullptr);
  if (type != nullptr && hasNoCodeSetOfItsOwn(nl_langinfo_l(CODESET, type))) {
    freelocale(type);
    type = nullptr;
  }
  if (type == nullptr) type = newlocale(LC_CTYPE_MASK, kStandIn, nullptr);
  return type != nullptr ? type : duplocale(LC_GLOBAL_LOCALE);
}

// This thread in a character type for as long as it lives; without one (no memory left for
// it), in the thread's own.
class InCharacterType {
 public:
  // uselocale() returns the locale the thread had, which the destructor puts back. With a null
  // type nothing is switched, previous_ stays null and nothing is restored.
  explicit InCharacterType(locale_t type)
      : previous_(type != nullptr ? uselocale(type) : nullptr) {}
  ~InCharacterType() {
    if (previous_ != nullptr) uselocale(previous_);
  }
  InCharacterType(const InCharacterType&) = delete;
  InCharacterType& operator=(const InCharacterType&) = delete;

 private:
  locale_t previous_;
};

// The bytes of a character in the thread's code set; empty when it has none.
std::string encoded(wchar_t character) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  const std::size_t length = std::wcrtomb(bytes, character, &state);
  if (length == static_cast<std::size_t>(-1)) return {};
  return {bytes, length};
}

wchar_t fallbackFor(wchar_t character) {
  switch (character) {
    case L'─':
    case L'═':
      return L'-';
    case L'│':
    case L'║':
      return L'|';
    case L'×':
      return L'x';
    default:
      break;
  }
  // Reached by corners and junctions, as the straight lines were handled above: U+250C gives "+",
  // the shade U+2592 gives "#".
  if (character >= 0x2500 && character <= 0x257F) return L'+';
  if (character >= 0x2580 && character <= 0x259F) return L'#';
  return L'?';
}

bool isUtf8(const char* codeSet) {
  return std::strcmp(codeSet, "UTF-8") == 0;
}

// A character that UTF-8 can encode: a code point that is no surrogate.
bool encodableInUtf8(wchar_t character) {
  const auto code = static_cast<char32_t>(character);
  return code < 0x110000 && (code < 0xD800 || code > 0xDFFF);
}

// In the thread's code set.
wchar_t drawableHere(wchar_t character) {
  return encoded(character).empty() ? fallbackFor(character) : character;
}

std::string bytesHere(wchar_t character) {
  return encoded(drawableHere(character));
}

}  // namespace

void useLocaleCharacterType() {
  std::setlocale(LC_CTYPE, "");
  if (hasNoCodeSetOfItsOwn(nl_langinfo(CODESET))) std::setlocale(LC_CTYPE, kStandIn);
}

// utf8_ is worked out from characterType_, so that member has to stay declared first.
LocaleCodeSet::LocaleCodeSet()
    : characterType_(userCharacterType()),
      utf8_(characterType_ != nullptr && isUtf8(nl_langinfo_l(CODESET, characterType_))) {}

LocaleCodeSet::~LocaleCodeSet() {
  if (characterType_ != nullptr) freelocale(characterType_);
}

wchar_t LocaleCodeSet::drawable(wchar_t character) const {
  // A surrogate such as 0xD800 does not pass here; it goes through the locale, where a failed
  // encoding turns it into "?".
  if (utf8_ && encodableInUtf8(character)) return character;
  const InCharacterType in(characterType_);
  return drawableHere(character);
}

std::wstring LocaleCodeSet::drawable(std::wstring_view text) const {
  // One switch serves the whole text, which is why the loop calls drawableHere() and not
  // drawable().
  const InCharacterType in(characterType_);
  std::wstring shown;
  shown.reserve(text.size());
  for (const wchar_t character : text) shown += drawableHere(character);
  return shown;
}

std::string LocaleCodeSet::bytesOf(wchar_t character) const {
  if (utf8_ && encodableInUtf8(character)) {
    std::string bytes;
    codepage::appendUtf8(bytes, static_cast<char32_t>(character));
    return bytes;
  }
  const InCharacterType in(characterType_);
  return bytesHere(character);
}

std::string LocaleCodeSet::fromUtf8(std::string_view utf8) const {
  const InCharacterType in(characterType_);
  std::string text;
  text.reserve(utf8.size());
  while (!utf8.empty()) {
    // The loop ends only because length is at least 1 for text that is not empty; a length of 0
    // would repeat forever.
    const codepage::Utf8Character read = codepage::firstUtf8Character(utf8);
    if (read.whole) {
      text += bytesHere(static_cast<wchar_t>(read.character));
    } else {
      text += utf8.substr(0, read.length);
    }
    utf8.remove_prefix(read.length);
  }
  return text;
}

std::string LocaleCodeSet::toUtf8(std::string_view text) const {
  const InCharacterType in(characterType_);
  std::string utf8;
  utf8.reserve(text.size());
  std::mbstate_t state{};
  while (!text.empty()) {
    wchar_t character = 0;
    const std::size_t length = std::mbrtowc(&character, text.data(), text.size(), &state);
    // mbrtowc() reports an invalid sequence as -1 and an incomplete one as -2; as std::size_t both
    // are huge, so one comparison catches them. In UTF-8 a lone 0xC3 at the end gives -2 and is
    // copied unchanged. The state is then reset, or the half-read character would spoil the next
    // one.
    if (length == 0 || length > text.size()) {
      // No character of the code set (a NUL is none of a text either): the byte as it is.
      utf8 += text.front();
      text.remove_prefix(1);
      state = {};
      continue;
    }
    codepage::appendUtf8(utf8, static_cast<char32_t>(character));
    text.remove_prefix(length);
  }
  return utf8;
}

CodePageOutput::CodePageOutput() {
  const LocaleCodeSet codeSet;
  for (std::size_t code = 0; code < bytes_.size(); ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    bytes_[code] = code < 32 ? std::string(1, static_cast<char>(byte))
                             : codeSet.bytesOf(static_cast<wchar_t>(codepage::glyphForCode(byte)));
  }
}

std::string CodePageOutput::convert(std::string_view cp866) const {
  std::string text;
  // A first guess, not a limit: in UTF-8 a Cyrillic letter takes two bytes, a box drawing
  // character three.
  text.reserve(cp866.size() * 2);
  // char may be signed: without the cast, byte 0x80 could index as -128, far outside the table.
  for (const char byte : cp866) text += bytes_[static_cast<std::uint8_t>(byte)];
  return text;
}

}  // namespace numtrn::platform
