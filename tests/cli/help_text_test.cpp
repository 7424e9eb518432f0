/*
 * Checks the help and version texts in both languages: the names they must mention, their first
 * and last lines, and the width of every line. linesOf splits a text for the checks by line, and
 * displayWidth measures columns rather than bytes, since a Cyrillic letter takes two bytes in
 * UTF-8 but one column.
 */
#include "cli/help_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace numtrn::cli {
namespace {

using platform::Language;

constexpr Language kLanguages[] = {Language::English, Language::Russian};

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  // getline drops the line end and gives no empty line after a final one, so "a\nb\n" becomes two
  // lines and back() is the last line with text.
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// The columns a line of UTF-8 takes on a terminal; -1 for a character that is not printable.
int displayWidth(const std::string& line) {
  const char* was = std::setlocale(LC_CTYPE, nullptr);
  // Copied because a later setlocale call may overwrite the string that was returned.
  const std::string previous = was != nullptr ? was : "C";
  std::setlocale(LC_CTYPE, "C.UTF-8");
  // A character takes at least one byte, so the byte count is always room enough. Unused places
  // stay zero and end the string for wcswidth.
  std::wstring wide(line.size(), L'\0');
  const std::size_t length = std::mbstowcs(wide.data(), line.c_str(), wide.size());
  int width = -1;
  // mbstowcs returns -1 for bytes it can't convert, and the width then stays -1.
  if (length != static_cast<std::size_t>(-1)) width = wcswidth(wide.c_str(), length);
  // The locale belongs to the whole process, so it is put back for the other tests.
  std::setlocale(LC_CTYPE, previous.c_str());
  return width;
}

TEST(HelpText, NamesEveryOptionTheKeysTheWayOutAndTheEnvironment) {
  for (const Language language : kLanguages) {
    const std::string help = helpText().in(language);
    for (const char* part :
         {"--terminal", "--window", "-h, --help", "-V, --version", "Ctrl+C", "Ctrl+Break", "F11",
          "Alt+Enter", "TERM", "LANG", "LC_ALL", "LC_MESSAGES", "LC_CTYPE", "ESCDELAY", "DISPLAY",
          "WAYLAND_DISPLAY", "SDL_AUDIODRIVER", "numtrn(1)"}) {
      EXPECT_NE(help.find(part), std::string::npos) << part << " in " << help;
    }
  }
  // rfind from position 0 can match only at the very start, so this tests how the text begins.
  EXPECT_EQ(helpText().english.rfind("Usage: numtrn [OPTION]\n", 0), 0u);
  EXPECT_EQ(helpText().russian.rfind("Использование: numtrn [ПАРАМЕТР]\n", 0), 0u);
}

TEST(HelpText, EndsWithWhereToReportBugsAndTheHomePage) {
  const std::vector<std::string> english = linesOf(helpText().english);
  const std::vector<std::string> russian = linesOf(helpText().russian);
  // With fewer than two lines, size() - 2 would wrap round to a huge index.
  ASSERT_GE(english.size(), 2u);
  ASSERT_GE(russian.size(), 2u);
  EXPECT_EQ(english[english.size() - 2], "Report bugs to: <" NUMTRN_BUG_REPORT_URL ">");
  EXPECT_EQ(english.back(), "numtrn home page: <" NUMTRN_HOMEPAGE_URL ">");
  EXPECT_EQ(russian[russian.size() - 2],
            "Об ошибках сообщайте по адресу: <" NUMTRN_BUG_REPORT_URL ">");
  EXPECT_EQ(russian.back(), "Домашняя страница numtrn: <" NUMTRN_HOMEPAGE_URL ">");
}

TEST(VersionText, IsTheNameAndVersionThenTheCopyrightAndTheLicence) {
  for (const Language language : kLanguages) {
    const std::vector<std::string> lines = linesOf(versionText().in(language));
    ASSERT_GE(lines.size(), 3u);
    // At least one dot is required: "numtrn 1.2" matches, "numtrn 1" does not.
    EXPECT_TRUE(std::regex_match(lines[0], std::regex("numtrn [0-9]+(\\.[0-9]+)+"))) << lines[0];
    EXPECT_EQ(lines[0], "numtrn " NUMTRN_VERSION);
    EXPECT_EQ(lines[1], "Copyright (C) " NUMTRN_COPYRIGHT);
  }
  EXPECT_EQ(linesOf(versionText().english)[2],
            "License " NUMTRN_LICENSE " <https://spdx.org/licenses/" NUMTRN_LICENSE ".html>.");
  EXPECT_EQ(linesOf(versionText().russian)[2],
            "Лицензия " NUMTRN_LICENSE " <https://spdx.org/licenses/" NUMTRN_LICENSE ".html>.");
}

// GNU's rule for --help and --version: every line shorter than 80 columns, so that none wraps
// on an 80-column terminal.
TEST(CommandLineTexts, EveryLineIsShorterThanEightyColumns) {
  for (const Language language : kLanguages) {
    for (const std::string& text : {helpText().in(language), versionText().in(language)}) {
      // linesOf would hide a missing final line end, so it is checked on the text itself.
      ASSERT_EQ(text.back(), '\n');
      for (const std::string& line : linesOf(text)) {
        const int width = displayWidth(line);
        // A width of -1 would pass the upper limit, so it has to be caught separately.
        EXPECT_GE(width, 0) << line;
        EXPECT_LT(width, 80) << line;
      }
    }
  }
}

}  // namespace
}  // namespace numtrn::cli
