#include "cli/help_text.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace numtrn::cli {
namespace {

TEST(HelpText, NamesEveryOptionTheWayOutAndTheEnvironment) {
  const std::string help = helpText();
  for (const char* part : {"Использование: numtrn", "Usage: numtrn", "--terminal", "--window",
                           "-h, --help", "-V, --version", "Ctrl+C", "Ctrl+Break", "TERM", "LANG",
                           "ESCDELAY", "SDL_AUDIODRIVER", "numtrn(6)"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
}

TEST(HelpText, FitsAnEightyColumnTerminal) {
  const std::string help = helpText();
  ASSERT_EQ(help.back(), '\n');
  int line = 1;
  int characters = 0;
  for (const char c : help) {
    if (c == '\n') {
      EXPECT_LE(characters, 80) << "line " << line;
      ++line;
      characters = 0;
    } else if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) {
      ++characters;  // a UTF-8 lead byte
    }
  }
}

TEST(VersionText, IsTheProgramNameAndADottedVersion) {
  EXPECT_TRUE(std::regex_match(versionText(), std::regex("numtrn [0-9]+(\\.[0-9]+)+\n")))
      << versionText();
}

}  // namespace
}  // namespace numtrn::cli
