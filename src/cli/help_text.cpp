#include "cli/help_text.h"

#include <string_view>

namespace numtrn::cli {

namespace {

constexpr std::string_view kHelp = R"(Использование: numtrn [ПАРАМЕТР]
Тренажёр для школьников: перевод целых чисел между двоичной, восьмеричной,
десятичной и шестнадцатеричной системами счисления.

  --terminal      в терминале
  --window        в окне
  -h, --help      показать эту справку и выйти
  -V, --version   показать версию и выйти

Без параметра: в терминале, если программа запущена из него, иначе в окне.
На титульном экране нажмите пробел. Ответ наберите за меткой системы и нажмите
Enter. Клавиши строки: Left, Right, Home, End, Ctrl+Left, Ctrl+Right,
Backspace, Del, Ctrl+End, Esc (стереть строку), Tab, Ins (вставка),
Ctrl+T (строка функциональных клавиш).
Выход: Ctrl+C (или Ctrl+Break) во время набора ответа, затем любая клавиша.

Usage: numtrn [OPTION]
A drill for school pupils in converting whole numbers between the binary, octal,
decimal and hexadecimal number systems.

  --terminal      run in the terminal
  --window        run in a window
  -h, --help      show this help and exit
  -V, --version   show the version and exit

With no option: in the terminal when started from one, else in a window.
Press the space bar on the title screen. Type each answer behind its label and
press Enter. Line keys: Left, Right, Home, End, Ctrl+Left, Ctrl+Right,
Backspace, Del, Ctrl+End, Esc (erase the line), Tab, Ins (insert),
Ctrl+T (the function-key row).
To end: Ctrl+C (or Ctrl+Break) while typing an answer, then any key.

Environment: TERM (the terminal's type), LANG and LC_ALL (the character set of
the terminal), ESCDELAY (milliseconds to tell Esc from a key sequence),
SDL_AUDIODRIVER (the sound output, e.g. pulseaudio, alsa or dummy).
See numtrn(6).
)";

}  // namespace

std::string helpText() {
  return std::string(kHelp);
}

std::string versionText() {
  return "numtrn " NUMTRN_VERSION "\n";
}

}  // namespace numtrn::cli
