// Locales of other code sets for the tests, made with localedef in a directory of the test's
// own and found through LOCPATH (nothing is installed on the machine), and the bytes a text
// takes in such a code set.
//
//   testing::PrivateLocales locales;
//   ASSERT_TRUE(locales.makeRussian("KOI8-R"));       // the locale ru_RU.KOI8-R
//   environment.set("LOCPATH", locales.directory().c_str());
//   environment.set("LC_ALL", "ru_RU.KOI8-R");
//   EXPECT_EQ(output, testing::inCodeSet("Правильно", "KOI8-R"));
#pragma once

#include <iconv.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace numtrn::testing {

class PrivateLocales {
 public:
  PrivateLocales()
      : directory_(::testing::TempDir() + "numtrn_locales." + std::to_string(getpid())) {}
  ~PrivateLocales() {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
  PrivateLocales(const PrivateLocales&) = delete;
  PrivateLocales& operator=(const PrivateLocales&) = delete;

  // Makes ru_RU in a code set (a charmap of glibc: KOI8-R, CP1251) as the locale ru_RU.<charmap>;
  // false when localedef cannot.
  bool makeRussian(const std::string& charmap) {
    std::filesystem::create_directories(directory_);
    const std::string command = "localedef -i ru_RU -f " + charmap + " " + directory_ + "/ru_RU." +
                                charmap + " 2>/dev/null";
    return std::system(command.c_str()) == 0;
  }

  // For LOCPATH.
  const std::string& directory() const { return directory_; }

 private:
  std::string directory_;
};

// UTF-8 text in a code set; characters it lacks are left out.
inline std::string inCodeSet(const std::string& utf8, const char* codeSet) {
  const iconv_t conversion = iconv_open((std::string(codeSet) + "//IGNORE").c_str(), "UTF-8");
  // iconv_open answers (iconv_t)-1 when it cannot convert.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  if (conversion == reinterpret_cast<iconv_t>(-1)) return {};
  std::string in = utf8;
  std::string out(utf8.size() * 4, '\0');
  char* from = in.data();
  std::size_t fromLeft = in.size();
  char* to = out.data();
  std::size_t toLeft = out.size();
  iconv(conversion, &from, &fromLeft, &to, &toLeft);
  iconv_close(conversion);
  out.resize(out.size() - toLeft);
  return out;
}

}  // namespace numtrn::testing
