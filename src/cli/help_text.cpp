#include "cli/help_text.h"

#include <string>

namespace numtrn::cli {

namespace {

// Each raw literal is closed before a macro and reopened after it, because macros are not expanded
// inside a literal; the macros must therefore be string literals themselves. Line breaks and
// leading spaces are printed exactly as they stand here, so indenting these lines would change the
// output. Cyrillic letters take two bytes each in UTF-8, so measure line width in characters, not
// bytes.
constexpr const char* kHelpRussian = R"(Использование: numtrn [ПАРАМЕТР]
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
В окне F11 или Alt+Enter переключают окно и полный экран.
Выход: Ctrl+C (или Ctrl+Break) во время набора ответа, затем любая клавиша.

Окружение: TERM (тип терминала), LANG, LC_ALL, LC_MESSAGES и LC_CTYPE (язык
сообщений и кодировка), ESCDELAY (сколько миллисекунд ждать после Esc
продолжения последовательности клавиши), DISPLAY и WAYLAND_DISPLAY (дисплей
для окна), SDL_AUDIODRIVER (вывод звука, например pulseaudio, alsa или dummy).

Подробно: numtrn(1).
Об ошибках сообщайте по адресу: <)" NUMTRN_BUG_REPORT_URL R"(>
Домашняя страница numtrn: <)" NUMTRN_HOMEPAGE_URL R"(>
)";

// The option rows repeat those of the Russian text and the names parseCommandLine accepts; nothing
// ties the three together, so a new option has to be added in each place.
constexpr const char* kHelpEnglish = R"(Usage: numtrn [OPTION]
A drill for school pupils in converting whole numbers between the binary,
octal, decimal and hexadecimal number systems.

  --terminal      run in the terminal
  --window        run in a window
  -h, --help      show this help and exit
  -V, --version   show the version and exit

With no option: in the terminal when started from one, else in a window.
Press the space bar on the title screen. Type each answer behind its label and
press Enter. Line keys: Left, Right, Home, End, Ctrl+Left, Ctrl+Right,
Backspace, Del, Ctrl+End, Esc (erase the line), Tab, Ins (insert),
Ctrl+T (the function-key row).
In the window F11 or Alt+Enter switch between the window and the full screen.
To end: Ctrl+C (or Ctrl+Break) while typing an answer, then any key.

Environment: TERM (the terminal's type), LANG, LC_ALL, LC_MESSAGES and
LC_CTYPE (the language of the messages and the character set), ESCDELAY
(milliseconds to tell Esc from a key sequence), DISPLAY and WAYLAND_DISPLAY
(the display for the window), SDL_AUDIODRIVER (the sound output, e.g.
pulseaudio, alsa or dummy).

See numtrn(1) for the whole story.
Report bugs to: <)" NUMTRN_BUG_REPORT_URL R"(>
numtrn home page: <)" NUMTRN_HOMEPAGE_URL R"(>
)";

// Both languages start with these lines. Adjacent literals join without any separator, which is
// why the space after the name and the line ends are spelled out.
constexpr const char* kVersionFirstLines = "numtrn " NUMTRN_VERSION
                                           "\n"
                                           "Copyright (C) " NUMTRN_COPYRIGHT "\n";

}  // namespace

// English comes first, as in the parser's messages; both are plain strings, so a swapped pair
// would still compile.
platform::Wording helpText() {
  return {kHelpEnglish, kHelpRussian};
}

// The shared lines are a pointer, not a literal, so they cannot merge with the text that follows;
// converting them to std::string makes the + possible. The licence macro serves both as the name
// shown and as the page name in the link, so it has to be an identifier that is valid in both
// places.
platform::Wording versionText() {
  return {std::string(kVersionFirstLines) +
              "License " NUMTRN_LICENSE " <https://spdx.org/licenses/" NUMTRN_LICENSE
              ".html>.\n"
              "This is free software: you are free to change and redistribute it.\n"
              "There is NO WARRANTY, to the extent permitted by law.\n",
          std::string(kVersionFirstLines) +
              "Лицензия " NUMTRN_LICENSE " <https://spdx.org/licenses/" NUMTRN_LICENSE
              ".html>.\n"
              "Это свободная программа: её можно изменять и распространять.\n"
              "НИКАКИХ ГАРАНТИЙ не даётся, насколько это допускает закон.\n"};
}

}  // namespace numtrn::cli
