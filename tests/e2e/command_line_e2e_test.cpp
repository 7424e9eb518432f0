// The real program's command line, its messages in the user's language and code set, and one
// short lesson: by default the build's program; with NUMTRN_INSTALLED_PROGRAM set, that one (the
// packaging check points it at the package's).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "programs.h"
#include "support/private_locales.h"
#include "tmux_pane.h"

namespace numtrn::e2e {
namespace {

std::string program() {
  const char* installed = std::getenv("NUMTRN_INSTALLED_PROGRAM");
  return installed != nullptr ? installed : kNumtrnProgram;
}

struct ProgramRun {
  std::string out;
  std::string err;
  int status = -1;
};

// Runs the program with the arguments (shell words) outside any terminal, in English and UTF-8
// unless the environment (words for env(1)) sets another locale: standard input is /dev/null
// unless input names a file, so a program that started the drill would end at once without a
// report.
ProgramRun run(const std::string& arguments, const std::string& environment = "",
               const std::string& programPath = program(), const std::string& input = "/dev/null") {
  // One file per test process: the tests run in parallel.
  const std::string errFile =
      ::testing::TempDir() + "numtrn_command_line." + std::to_string(getpid()) + ".err";
  // SDL's D-Bus library keeps memory until the process ends.
  const std::string command =
      "env LC_ALL=C.UTF-8 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " + environment + " " +
      shellQuote(programPath) + " " + arguments + " <" + shellQuote(input) + " 2>" +
      shellQuote(errFile);
  ProgramRun result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer{};
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
    result.out.append(buffer.data(), n);
  }
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (FILE* err = std::fopen(errFile.c_str(), "r")) {
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), err)) > 0;) {
      result.err.append(buffer.data(), n);
    }
    std::fclose(err);
  }
  std::remove(errFile.c_str());
  return result;
}

TEST(CommandLineEndToEnd, HelpIsPrintedAndNothingElse) {
  for (const char* option : {"--help", "-h"}) {
    const ProgramRun help = run(option);
    EXPECT_EQ(help.status, 0) << option;
    EXPECT_EQ(help.out.rfind("Usage: numtrn", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("Report bugs to: <"), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");
  }
}

TEST(CommandLineEndToEnd, VersionIsTheNameThenTheCopyrightAndTheLicence) {
  for (const char* option : {"--version", "-V"}) {
    const ProgramRun version = run(option);
    EXPECT_EQ(version.status, 0) << option;
    EXPECT_EQ(version.out.rfind("numtrn ", 0), 0u) << version.out;
    const std::size_t firstEnd = version.out.find('\n');
    EXPECT_EQ(version.out.find("Copyright (C) "), firstEnd + 1) << version.out;
    EXPECT_NE(version.out.find("\nLicense MIT <"), std::string::npos) << version.out;
    EXPECT_EQ(version.err, "");
  }
}

TEST(CommandLineEndToEnd, RefusedArgumentsGiveOneLineAndStatusTwo) {
  for (const char* arguments : {"--bogus", "-x", "lesson", "--help=all"}) {
    const ProgramRun refused = run(arguments);
    EXPECT_EQ(refused.status, 2) << arguments;
    EXPECT_EQ(refused.out, "") << arguments;
    EXPECT_EQ(refused.err.rfind("numtrn: ", 0), 0u) << refused.err;
    EXPECT_EQ(refused.err.find('\n'), refused.err.size() - 1) << refused.err;
  }
}

TEST(CommandLineEndToEnd, HelpNeedsNoTerminalAndLeavesItAlone) {
  PaneOptions english;
  english.environment = {{"LC_ALL", "C.UTF-8"}};
  TmuxPane pane(shellQuote(program()) + " --help; echo done", english);
  ASSERT_TRUE(pane.waitForText("done"));
  EXPECT_TRUE(pane.capture().contains("See numtrn(1) for the whole story."));
}

// A program copied away from its SDL module: the window is refused with the reason, and the
// drill runs in the terminal all the same, in silence.
TEST(CommandLineEndToEnd, WithoutItsModuleTheWindowIsRefusedAndTheTerminalStillServes) {
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("numtrn_alone." + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path alone = folder / "numtrn";
  std::filesystem::copy_file(program(), alone, std::filesystem::copy_options::overwrite_existing);

  const ProgramRun refused = run("--window", "", alone.string());
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err.rfind("numtrn: the window cannot be shown: ", 0), 0u) << refused.err;
  EXPECT_NE(refused.err.find("numtrn-sdl.so"), std::string::npos) << refused.err;

  {
    TmuxPane pane(shellQuote(alone.string()));
    EXPECT_TRUE(pane.waitForText("Для продолжения нажмите ПРОБЕЛ"));
  }
  std::filesystem::remove_all(folder);
}

// The messages and a redirected output in the user's locale: its language (Russian for a
// Russian locale, English for any other) and its code set (KOI8-R, CP1251, UTF-8; UTF-8 for the
// C locale, which has none of its own).
struct LocaleCase {
  const char* name;
  std::string environment;  // words for env(1); LOCPATH= is the private locales'
  const char* codeSet;
  bool russian;
};

void PrintTo(const LocaleCase& c, std::ostream* os) {
  *os << c.name;
}

class UsersLocaleTest : public ::testing::TestWithParam<LocaleCase> {
 protected:
  static void SetUpTestSuite() {
    locales_ = new testing::PrivateLocales;
    made_ = locales_->makeRussian("KOI8-R") && locales_->makeRussian("CP1251");
  }
  static void TearDownTestSuite() { delete locales_; }
  void SetUp() override { ASSERT_TRUE(made_) << "localedef cannot make the locales"; }

  ProgramRun runInLocale(const std::string& arguments, const std::string& more = "",
                         const std::string& input = "/dev/null") {
    return run(
        arguments,
        "LOCPATH=" + shellQuote(locales_->directory()) + " " + GetParam().environment + " " + more,
        program(), input);
  }
  // The UTF-8 text in the case's code set.
  std::string expected(const std::string& utf8) const {
    return testing::inCodeSet(utf8, GetParam().codeSet);
  }
  std::string expected(const std::string& english, const std::string& russian) const {
    return expected(GetParam().russian ? russian : english);
  }

  static testing::PrivateLocales* locales_;
  static bool made_;
};

testing::PrivateLocales* UsersLocaleTest::locales_ = nullptr;
bool UsersLocaleTest::made_ = false;

TEST_P(UsersLocaleTest, HelpAndVersionAreTheUtf8TextsInTheCodeSet) {
  const std::string language = GetParam().russian ? "LC_ALL= LANG=ru_RU.UTF-8" : "LC_ALL=C.UTF-8";
  for (const char* option : {"--help", "--version"}) {
    const ProgramRun utf8 = run(option, language);
    const ProgramRun shown = runInLocale(option);
    EXPECT_EQ(shown.status, 0) << option;
    EXPECT_EQ(shown.out, expected(utf8.out)) << option;
  }
  EXPECT_EQ(runInLocale("--help").out.rfind(
                expected("Usage: numtrn [OPTION]\n", "Использование: numtrn [ПАРАМЕТР]\n"), 0),
            0u);
}

TEST_P(UsersLocaleTest, AUsageErrorQuotesTheWordAsTyped) {
  const ProgramRun refused = runInLocale(shellQuote(expected("урок")));
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "numtrn: " +
                             expected("unexpected argument 'урок' (numtrn --help)",
                                      "лишний аргумент 'урок' (numtrn --help)") +
                             "\n");
}

TEST_P(UsersLocaleTest, AStartUpFailureIsOneLineInTheLanguage) {
  const ProgramRun refused = runInLocale("--window", "DISPLAY= WAYLAND_DISPLAY=");
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(
      refused.err,
      "numtrn: " + expected("no display to open the window on", "нет дисплея, чтобы открыть окно") +
          "\n");
}

// The drill's own texts are Russian whatever the locale; only their bytes follow it.
TEST_P(UsersLocaleTest, ARedirectedOutputIsInTheCodeSet) {
  const std::string input =
      ::testing::TempDir() + "numtrn_space." + std::to_string(getpid()) + ".txt";
  if (FILE* file = std::fopen(input.c_str(), "w")) {
    std::fputs(" ", file);
    std::fclose(file);
  }
  // The space bar on the title, then the input ends in the first answer.
  const ProgramRun lesson = runInLocale("--terminal", "", input);
  std::remove(input.c_str());
  EXPECT_EQ(lesson.status, 0);
  for (const char* text : {"Для продолжения нажмите ПРОБЕЛ", "Переведите число",
                           "Input past end of file in module NUMTRN"}) {
    EXPECT_NE(lesson.out.find(expected(text)), std::string::npos) << text << "\n" << lesson.out;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Locales, UsersLocaleTest,
    ::testing::Values(LocaleCase{"C", "LC_ALL=C", "UTF-8", false},
                      LocaleCase{"RussianUtf8", "LC_ALL= LANG=ru_RU.UTF-8", "UTF-8", true},
                      LocaleCase{"RussianKoi8", "LC_ALL=ru_RU.KOI8-R", "KOI8-R", true},
                      LocaleCase{"RussianCp1251", "LC_ALL=ru_RU.CP1251", "CP1251", true},
                      LocaleCase{"EnglishMessagesInKoi8",
                                 "LC_ALL= LC_CTYPE=ru_RU.KOI8-R LC_MESSAGES=C LANG=ru_RU.UTF-8",
                                 "KOI8-R", false}),
    [](const ::testing::TestParamInfo<LocaleCase>& caseInfo) {
      return std::string(caseInfo.param.name);
    });

// A terminal that cannot show the screen is refused in the user's language too.
TEST(CommandLineEndToEnd, AnUnusableTerminalIsRefusedInRussianUnderARussianLocale) {
  PaneOptions russian;
  russian.columns = 200;
  russian.environment = {{"LC_ALL", ""}, {"LANG", "ru_RU.UTF-8"}};
  TmuxPane pane(
      "env -u DISPLAY -u WAYLAND_DISPLAY TERM=nonexistent " + shellQuote(program()) + "; echo done",
      russian);
  ASSERT_TRUE(pane.waitForText("done"));
  EXPECT_TRUE(pane.capture().contains(
      "numtrn: тип терминала \"nonexistent\" неизвестен: в terminfo нет его пригодного "
      "описания; укажите в TERM тип терминала или запустите numtrn --window"))
      << pane.capture().dump();
}

// Title, the space bar, one answer judged, then Ctrl+C and a key: the drill's own end.
TEST(LessonEndToEnd, OneAnswerIsJudgedAndCtrlCEndsIt) {
  PaneOptions options;
  options.environment = {{"SDL_AUDIODRIVER", "dummy"}};
  TmuxPane pane(shellQuote(program()), options);
  ASSERT_TRUE(pane.waitForText("Для продолжения нажмите ПРОБЕЛ"));
  pane.sendKeys({"Space"});
  ASSERT_TRUE(pane.waitForText("Переведите число"));
  pane.sendText("1");
  pane.sendKeys({"Enter"});
  ASSERT_TRUE(pane.waitUntil([](const PaneGrid& grid) {
    return grid.contains("Правильно") || grid.contains("О Ш И Б К А");
  }));
  ASSERT_TRUE(pane.waitUntil(
      [](const PaneGrid& grid) { return grid.rowText(9).find("в ") != std::string::npos; }));
  pane.sendKeys({"C-c"});
  ASSERT_TRUE(pane.waitForText("Hit any key to return to system"));
  // A key typed during the short pause before the key wait is dropped: press until one counts.
  for (int attempt = 0; attempt < 40 && !pane.exited(); ++attempt) {
    pane.sendKeys({"x"});
    if (pane.waitForExit(std::chrono::milliseconds(1000))) break;
  }
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.exitStatus(), 0);
}

}  // namespace
}  // namespace numtrn::e2e
