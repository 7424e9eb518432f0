// Every start-up message the program can be made to give, and the lines of a window lost from
// outside, in English and in Russian, as the manual page of that language lists them under
// DIAGNOSTICS: the program's line matches the page's form, whose italic words ({type}) stand
// for what the message names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "programs.h"
#include "run_command.h"
#include "shell_after_exit.h"
#include "tmux_pane.h"
#include "xvfb_window.h"

namespace numtrn::e2e {
namespace {

// What a group of messages ends with; the page says so once for the group.
struct Ending {
  const char* english;
  const char* russian;
};

constexpr Ending kNone{"", ""};
constexpr Ending kSetTerm{"; set TERM to the terminal's type, or run numtrn --window",
                          "; укажите в TERM тип терминала или запустите numtrn --window"};
constexpr Ending kSeeHelp{" (numtrn --help)", " (numtrn --help)"};

// Only Terminal gets a tmux pane. The other two run through sh with standard error captured, and
// Alone differs from Anywhere just in the path of the program.
enum class Where { Terminal, Anywhere, Alone };

struct DiagnosticCase {
  const char* name;
  Where where;  // in a terminal; anywhere; a copy of the program away from its SDL module
  std::vector<std::string> environment;  // for env(1)
  // Shell words, put on the command line unquoted, so the shell splits them.
  std::string arguments;
  const char* english;
  const char* russian;
  Ending ending;
};

void PrintTo(const DiagnosticCase& c, std::ostream* os) {
  *os << c.name;
}

// The page as man(1) shows it, on one line, every run of blanks one blank.
std::string pageText(const std::string& page) {
  // The page's path travels as $0, so it needs no quoting inside the script. The great width
  // leaves few line ends at which a word could be divided, and col -b removes the overstriking
  // used for bold and italic.
  const CommandResult shown = runCommand(
      {"sh", "-c", "LC_ALL=C.UTF-8 MANWIDTH=1000 man -l \"$0\" 2>/dev/null | col -b", page});
  return std::regex_replace(shown.output, std::regex("\\s+"), " ");
}

// The form as the page shows it: the italic words without their braces.
std::string inPage(const std::string& form) {
  // For example, "unknown option '{option}'" becomes "unknown option 'option'".
  return std::regex_replace(form, std::regex("\\{([^}]*)\\}"), "$1");
}

// The form as a pattern of the program's line: an italic word stands for any text.
std::regex lineMatching(const std::string& form, const std::string& ending) {
  // Puts a backslash before each character special to a regular expression, so that " (numtrn
  // --help)" matches its brackets literally instead of forming a group.
  const auto escaped = [](const std::string& text) {
    return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
  };
  std::string pattern;
  std::size_t at = 0;
  // Takes the form piece by piece: "unknown option '{option}'" gives the literal "unknown option
  // '", then ".+", then the literal "'". A form that ends with a brace leaves the loop by its
  // condition. Every '{' in a form must have its '}', since the next piece is found from it.
  while (at < form.size()) {
    const std::size_t open = form.find('{', at);
    // With no further brace, open is npos and the count is larger than what remains, so substr
    // takes the rest of the form.
    pattern += escaped(form.substr(at, open - at));
    if (open == std::string::npos) break;
    pattern += ".+";
    at = form.find('}', open) + 1;
  }
  // The line end is optional because a row read from a pane has none, while captured output can
  // keep it. As ".+" does not cross a line end, a second line of output fails the match.
  return std::regex("numtrn: " + pattern + escaped(ending) + "\n?");
}

// Keeps a locale together with the manual page that must list its messages, so a line is compared
// with the page of its own language.
struct Language {
  const char* name;
  std::vector<std::pair<std::string, std::string>> locale;
  std::string page;
};

const Language kEnglish{"English", {{"LC_ALL", "C.UTF-8"}}, kEnglishManualPage};
const Language kRussian{"Russian", {{"LC_ALL", ""}, {"LANG", "ru_RU.UTF-8"}}, kRussianManualPage};

// The line matches the form, and the page of the language shows the form and the ending.
void expectInManual(const std::string& line, const Language& language, const std::string& form,
                    const std::string& ending) {
  SCOPED_TRACE(language.name);
  // regex_match needs the whole line to fit. A run that timed out gives an empty line, which fails
  // here because the pattern starts with "numtrn: ".
  EXPECT_TRUE(std::regex_match(line, lineMatching(form, ending))) << line;
  const std::string page = pageText(language.page);
  // The blanks around the form make it stand as whole words on the page. They can be relied on
  // because pageText has turned line ends into blanks.
  EXPECT_NE(page.find(" " + inPage(form) + " "), std::string::npos)
      << inPage(form) << " is not in " << language.page;
  // Looked for separately from the form, because the page gives an ending once for a group of
  // messages and not after each one.
  EXPECT_NE(page.find(ending), std::string::npos) << ending;
}

class DiagnosticsInManualTest : public ::testing::TestWithParam<DiagnosticCase> {
 protected:
  // Makes the copy that the Alone cases run. The process number in the folder's name keeps test
  // processes that run at the same time out of each other's files.
  static void SetUpTestSuite() {
    folder_ = new std::filesystem::path(std::filesystem::path(::testing::TempDir()) /
                                        ("numtrn_diagnostics." + std::to_string(getpid())));
    std::filesystem::create_directories(*folder_);
    // Only the executable is copied: the absence of the SDL module beside it is what the Alone
    // cases need.
    std::filesystem::copy_file(kNumtrnProgram, *folder_ / "numtrn",
                               std::filesystem::copy_options::overwrite_existing);
  }
  static void TearDownTestSuite() {
    // The folder is removed first, as its path is gone once folder_ is deleted.
    std::filesystem::remove_all(*folder_);
    delete folder_;
  }

  // The program's line on standard error in a locale.
  static std::string lineIn(const DiagnosticCase& c, const Language& language) {
    const std::string program =
        c.where == Where::Alone ? (*folder_ / "numtrn").string() : kNumtrnProgram;
    // Both variables are removed so that DISPLAY decides where a window could open. A Wayland
    // session inherited from the developer's desktop could otherwise show a window where a message
    // is expected. The -u options have to come before the assignments.
    std::vector<std::string> command = {"env", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER"};
    for (const auto& [name, value] : language.locale)
      command.emplace_back(name + "=").append(value);
    // After the locale, so that a case's own value wins if both set the same variable.
    command.insert(command.end(), c.environment.begin(), c.environment.end());
    // In a build with AddressSanitizer, a leak report would also go to standard error and spoil
    // the comparison.
    command.emplace_back("ASAN_OPTIONS=detect_leaks=0");
    if (c.where == Where::Terminal) {
      std::string words;
      // The pane takes one shell command, so each word is quoted for the shell.
      for (const std::string& word : command) words += shellQuote(word) + " ";
      PaneOptions wide;
      // Wide enough to keep the message on one row, since only row 0 is read back.
      wide.columns = 400;
      // The word printed after the program tells that it has ended and that its message is
      // complete.
      TmuxPane pane(words + shellQuote(program) + " " + c.arguments + "; echo done", wide);
      if (!pane.waitForText("done")) return {};
      return trimmed(pane.capture().rowText(0));
    }
    // The order of the redirections matters: standard error is first joined to the captured
    // output, and only then is standard output thrown away. The other way round, both would be
    // lost.
    command.insert(command.end(),
                   {"sh", "-c", "exec \"$0\" " + c.arguments + " 2>&1 >/dev/null", program});
    return runCommand(command).output;
  }

  static std::filesystem::path* folder_;
};

std::filesystem::path* DiagnosticsInManualTest::folder_ = nullptr;

TEST_P(DiagnosticsInManualTest, TheLineIsTheManualsInEachLanguage) {
  const DiagnosticCase& c = GetParam();
  expectInManual(lineIn(c, kEnglish), kEnglish, c.english, c.ending.english);
  expectInManual(lineIn(c, kRussian), kRussian, c.russian, c.ending.russian);
}

// NoDisplay and NoSdlModule use the same environment and argument. The copy without its module
// reports the module, so that failure comes before the one about the display.
INSTANTIATE_TEST_SUITE_P(
    Messages, DiagnosticsInManualTest,
    ::testing::Values(
        DiagnosticCase{"TermNotSet",
                       Where::Terminal,
                       {"TERM="},
                       "",
                       "TERM is not set",
                       "переменная TERM не задана",
                       kSetTerm},
        DiagnosticCase{"TermUnknown",
                       Where::Terminal,
                       {"TERM=nonexistent"},
                       "",
                       "terminal type \"{type}\" is unknown: terminfo has no usable description "
                       "of it",
                       "тип терминала \"{тип}\" неизвестен: в terminfo нет его пригодного описания",
                       kSetTerm},
        DiagnosticCase{"TermWithoutCursorAddressing",
                       Where::Terminal,
                       {"TERM=dumb"},
                       "",
                       "terminal type \"{type}\" cannot move the cursor",
                       "терминал типа \"{тип}\" не умеет перемещать курсор",
                       kSetTerm},
        DiagnosticCase{"NoDisplay",
                       Where::Anywhere,
                       {"DISPLAY="},
                       "--window",
                       "no display to open the window on",
                       "нет дисплея, чтобы открыть окно",
                       kNone},
        DiagnosticCase{"NoServerOnTheDisplay",
                       Where::Anywhere,
                       {"DISPLAY=:4095"},
                       "--window",
                       "SDL's video cannot start: {reason}",
                       "не удаётся запустить видео SDL: {причина}",
                       kNone},
        DiagnosticCase{"NoSdlModule",
                       Where::Alone,
                       {"DISPLAY="},
                       "--window",
                       "the window cannot be shown: the SDL module cannot be loaded: {reason}",
                       "не удаётся показать окно: не удаётся загрузить модуль SDL: {причина}",
                       kNone},
        DiagnosticCase{"UnknownOption",
                       Where::Anywhere,
                       {},
                       "--bogus",
                       "unknown option '{option}'",
                       "неизвестный параметр '{параметр}'",
                       kSeeHelp},
        DiagnosticCase{"ValueForAFlag",
                       Where::Anywhere,
                       {},
                       "--window=big",
                       "option '{option}' takes no value",
                       "параметр '{параметр}' не принимает значения",
                       kSeeHelp},
        DiagnosticCase{"Argument",
                       Where::Anywhere,
                       {},
                       "lesson",
                       "unexpected argument '{word}'",
                       "лишний аргумент '{слово}'",
                       kSeeHelp}),
    [](const ::testing::TestParamInfo<DiagnosticCase>& caseInfo) {
      // The name becomes part of the test's name, where GoogleTest accepts only letters, digits
      // and underscores, and it must be unique in the suite.
      return std::string(caseInfo.param.name);
    });

struct LossCase {
  const char* name;
  // Called once the title is on the screen; it has to make the program end by itself, because
  // lineIn then waits for the exit.
  std::function<void(XvfbWindow&)> takeAway;
  const char* english;
  const char* russian;
};

void PrintTo(const LossCase& c, std::ostream* os) {
  *os << c.name;
}

class WindowLossInManualTest : public ::testing::TestWithParam<LossCase> {
 protected:
  static std::string lineIn(const LossCase& c, const Language& language) {
    // Each language gets a window of its own, since the loss ends the program.
    XvfbWindow window({"--window"}, language.locale);
    // Waiting for the title puts the loss in the running drill and not in its start-up, which has
    // other messages.
    if (!window.waitForText("ПРОБЕЛ")) return {};
    c.takeAway(window);
    if (!window.waitForExit()) return {};
    // Read only after the exit, when the message is complete.
    return window.output();
  }
};

TEST_P(WindowLossInManualTest, TheLineIsTheManualsInEachLanguage) {
  const LossCase& c = GetParam();
  expectInManual(lineIn(c, kEnglish), kEnglish, c.english, "");
  expectInManual(lineIn(c, kRussian), kRussian, c.russian, "");
}

// The server's display differs between runs, so the form has {display} in its place and the
// pattern accepts any text there.
INSTANTIATE_TEST_SUITE_P(
    Ways, WindowLossInManualTest,
    ::testing::Values(LossCase{"AnotherProgramDestroysTheWindow",
                               [](XvfbWindow& w) { w.destroyWindow(); },
                               "another program closed the window",
                               "другая программа закрыла окно"},
                      LossCase{"TheServerEnds", [](XvfbWindow& w) { w.stopServer(); },
                               "the display is lost: the X server on {display} went away",
                               "дисплей потерян: X-сервер на {дисплей} пропал"}),
    [](const ::testing::TestParamInfo<LossCase>& caseInfo) {
      return std::string(caseInfo.param.name);
    });

}  // namespace
}  // namespace numtrn::e2e
