#include "platform/system/locale_code_set.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

#include "codepage/cp866.h"
#include "support/private_locales.h"
#include "support/scoped_environment.h"

namespace numtrn::platform {
namespace {

// The user's locale set through the environment alone, as a user sets it; the process's own
// locale stays "C" all along.
class UserCodeSetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    locales_ = new testing::PrivateLocales;
    made_ = locales_->makeRussian("KOI8-R") && locales_->makeRussian("CP1251");
  }
  static void TearDownTestSuite() { delete locales_; }

  void SetUp() override {
    ASSERT_TRUE(made_) << "localedef cannot make the locales";
    environment_.set("LOCPATH", locales_->directory().c_str());
    environment_.set("LC_CTYPE", nullptr);
    environment_.set("LANG", nullptr);
  }
  void use(const char* locale) { environment_.set("LC_ALL", locale); }

  static testing::PrivateLocales* locales_;
  static bool made_;
  testing::ScopedEnvironment environment_;
};

testing::PrivateLocales* UserCodeSetTest::locales_ = nullptr;
bool UserCodeSetTest::made_ = false;

TEST_F(UserCodeSetTest, Utf8TextComesOutInTheCodeSetWithTheFallbacks) {
  struct Case {
    const char* locale;
    std::string utf8;
    std::string bytes;
  };
  const Case cases[] = {
      {"ru_RU.KOI8-R", "Жё ╔═╗ №", "\xF6\xA3 \xA5\xA0\xA8 ?"},
      {"ru_RU.CP1251", "Жё ╔═╗ №", "\xC6\xB8 +-+ \xB9"},
      {"ru_RU.KOI8-R", "80×25", "80x25"},
      // No code set of its own: UTF-8 as it is.
      {"C", "Жё ╔═╗ №", "Жё ╔═╗ №"},
      {"POSIX", "80×25", "80×25"},
      {"", "Ж", "Ж"},
      // A locale that is not there counts as none.
      {"xx_YY.KOI8-R", "Ж", "Ж"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    use(c.locale);
    EXPECT_EQ(LocaleCodeSet().fromUtf8(c.utf8), c.bytes);
  }
  EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C") << "the process's locale is left alone";
}

TEST_F(UserCodeSetTest, BytesThatAreNoUtf8CharacterAreKeptAsTheyCame) {
  for (const char* locale : {"ru_RU.KOI8-R", "C"}) {
    SCOPED_TRACE(locale);
    use(locale);
    // A KOI8-R word quoted into a message, a stray continuation byte, a sequence cut short.
    EXPECT_EQ(LocaleCodeSet().fromUtf8("'\xD5\xD2\xCF\xCB' \x96 \xD0"),
              "'\xD5\xD2\xCF\xCB' \x96 \xD0");
  }
}

TEST_F(UserCodeSetTest, TextOfTheCodeSetBecomesUtf8AndBack) {
  use("ru_RU.KOI8-R");
  const LocaleCodeSet koi8;
  EXPECT_EQ(koi8.toUtf8("\xF5\xD2\xCF\xCB \xA3"), "Урок ё");
  std::string everyByte;
  for (int byte = 1; byte < 256; ++byte) everyByte += static_cast<char>(byte);
  EXPECT_EQ(koi8.fromUtf8(koi8.toUtf8(everyByte)), everyByte);

  use("C");
  // Under UTF-8 a byte that is no character stays that byte.
  EXPECT_EQ(LocaleCodeSet().toUtf8("урок \xFF"), "урок \xFF");
}

TEST_F(UserCodeSetTest, ConvertsInTheUsersCodeSetWhateverTheProcesssLocaleIs) {
  use("ru_RU.KOI8-R");
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  EXPECT_EQ(LocaleCodeSet().fromUtf8("Ж"), "\xF6");
  EXPECT_EQ(LocaleCodeSet().drawable(L'╔'), L'╔');
  use("ru_RU.CP1251");
  EXPECT_EQ(LocaleCodeSet().drawable(L"╔Ж☺"), L"+Ж?");
  std::setlocale(LC_CTYPE, "C");
}

TEST_F(UserCodeSetTest, CodePageOutputKeepsTheControlBytesAndConvertsTheRest) {
  use("ru_RU.KOI8-R");
  // Ж, line end, tab, bell, ╔, the smiley of code 1 alone stays its byte.
  EXPECT_EQ(CodePageOutput().convert("\x86\r\n\t\x07\xC9\x01"), "\xF6\r\n\t\x07\xA5\x01");
  use("ru_RU.CP1251");
  EXPECT_EQ(CodePageOutput().convert("\x8F\xE0\xA0\xA2\xA8\xAB\xEC\xAD\xAE \xFC"),
            "\xCF\xF0\xE0\xE2\xE8\xEB\xFC\xED\xEE \xB9");  // Правильно №

  // Without a code set of its own, every code as the UTF-8 of its glyph.
  use("C");
  std::string everyCode;
  for (int code = 0; code < 256; ++code) everyCode += static_cast<char>(code);
  EXPECT_EQ(CodePageOutput().convert(everyCode), codepage::outputToUtf8(everyCode));
}

TEST_F(UserCodeSetTest, TheTerminalsCharacterTypeFollowsTheSameRule) {
  use("ru_RU.KOI8-R");
  useLocaleCharacterType();
  EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "ru_RU.KOI8-R");
  use("C");
  useLocaleCharacterType();
  EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C.UTF-8");
  std::setlocale(LC_CTYPE, "C");
}

}  // namespace
}  // namespace numtrn::platform
