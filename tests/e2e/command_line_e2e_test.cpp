// The real program's command line, and one short lesson: by default the build's program; with
// NUMTRN_INSTALLED_PROGRAM set, that one (the packaging check points it at the package's).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "programs.h"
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

// Runs the program with the arguments (shell words) outside any terminal: standard input is
// /dev/null, so a program that started the drill would end at once without a report.
ProgramRun run(const std::string& arguments, const std::string& programPath = program()) {
  // One file per test process: the tests run in parallel.
  const std::string errFile =
      ::testing::TempDir() + "numtrn_command_line." + std::to_string(getpid()) + ".err";
  const std::string command =
      shellQuote(programPath) + " " + arguments + " </dev/null 2>" + shellQuote(errFile);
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
    EXPECT_EQ(help.out.rfind("Использование: numtrn", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("Usage: numtrn"), std::string::npos);
    EXPECT_EQ(help.err, "");
  }
}

TEST(CommandLineEndToEnd, VersionIsOneLine) {
  for (const char* option : {"--version", "-V"}) {
    const ProgramRun version = run(option);
    EXPECT_EQ(version.status, 0) << option;
    EXPECT_EQ(version.out.rfind("numtrn ", 0), 0u) << version.out;
    EXPECT_EQ(version.out.find('\n'), version.out.size() - 1) << version.out;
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
  TmuxPane pane(shellQuote(program()) + " --help; echo done");
  ASSERT_TRUE(pane.waitForText("done"));
  EXPECT_TRUE(pane.capture().contains("See numtrn(6)."));
}

// A program copied away from its SDL module: the window is refused with the reason, and the
// drill runs in the terminal all the same, in silence.
TEST(CommandLineEndToEnd, WithoutItsModuleTheWindowIsRefusedAndTheTerminalStillServes) {
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("numtrn_alone." + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path alone = folder / "numtrn";
  std::filesystem::copy_file(program(), alone, std::filesystem::copy_options::overwrite_existing);

  const ProgramRun refused = run("--window", alone.string());
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err.rfind("numtrn: the window cannot be shown: ", 0), 0u) << refused.err;
  EXPECT_NE(refused.err.find("numtrn-sdl.so"), std::string::npos) << refused.err;

  {
    TmuxPane pane(shellQuote(alone.string()));
    EXPECT_TRUE(pane.waitForText("Для продолжения нажмите ПРОБЕЛ"));
  }
  std::filesystem::remove_all(folder);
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
