/*
 * Checks the choice between Russian and English, first through languageFor() with the three
 * settings passed in, then through userLanguage() with the same settings in the environment.
 * LC_ALL outranks LC_MESSAGES, which outranks LANG.
 */
#include "platform/system/user_language.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scoped_environment.h"

namespace numtrn::platform {
namespace {

// A null setting stands for a variable that is not set.
struct LanguageCase {
  const char* name;
  const char* lcAll;
  const char* lcMessages;
  const char* lang;
  Language language;
};

class LanguageForTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageForTest, IsRussianForARussianLocaleAndEnglishForAnyOther) {
  const LanguageCase& c = GetParam();
  EXPECT_EQ(languageFor(c.lcAll, c.lcMessages, c.lang), c.language);
}

constexpr Language kRussian = Language::Russian;
constexpr Language kEnglish = Language::English;

// The first setting that is neither null nor empty decides alone: LC_MESSAGES "C" gives English
// although LANG is Russian, while "" in both upper settings lets LANG through. The whole language
// part has to be "ru", whatever territory, code set or modifier follows, so "rue_UA" is English.
INSTANTIATE_TEST_SUITE_P(
    Settings, LanguageForTest,
    ::testing::Values(
        LanguageCase{"NoneSet", nullptr, nullptr, nullptr, kEnglish},
        LanguageCase{"LangRussian", nullptr, nullptr, "ru_RU.UTF-8", kRussian},
        LanguageCase{"LangRussianKoi8", nullptr, nullptr, "ru_RU.KOI8-R", kRussian},
        LanguageCase{"LangLanguageAlone", nullptr, nullptr, "ru", kRussian},
        LanguageCase{"LangOfUkraine", nullptr, nullptr, "ru_UA.UTF-8", kRussian},
        LanguageCase{"LangWithModifier", nullptr, nullptr, "ru@latin", kRussian},
        LanguageCase{"LangGerman", nullptr, nullptr, "de_DE.UTF-8", kEnglish},
        LanguageCase{"LangC", nullptr, nullptr, "C.UTF-8", kEnglish},
        LanguageCase{"OnlyLanguageStartsWithRu", nullptr, nullptr, "rue_UA", kEnglish},
        LanguageCase{"MessagesOverLang", nullptr, "ru_RU.UTF-8", "en_GB.UTF-8", kRussian},
        LanguageCase{"EnglishMessagesOverLang", nullptr, "C", "ru_RU.UTF-8", kEnglish},
        LanguageCase{"AllOverTheRest", "C", "ru_RU.UTF-8", "ru_RU.UTF-8", kEnglish},
        LanguageCase{"RussianAllOverTheRest", "ru_RU.CP1251", "C", "C", kRussian},
        LanguageCase{"EmptyCountsAsUnset", "", "", "ru_RU.UTF-8", kRussian}),
    [](const ::testing::TestParamInfo<LanguageCase>& caseInfo) {
      return std::string(caseInfo.param.name);
    });

// LC_ALL and LC_MESSAGES are unset first, since values from the shell that runs the tests would
// outrank the LANG set here.
TEST(UserLanguage, ComesFromTheEnvironment) {
  testing::ScopedEnvironment environment;
  environment.set("LC_ALL", nullptr);
  environment.set("LC_MESSAGES", nullptr);
  environment.set("LANG", "ru_RU.UTF-8");
  EXPECT_EQ(userLanguage(), Language::Russian);
  environment.set("LC_ALL", "C");
  EXPECT_EQ(userLanguage(), Language::English);
}

}  // namespace
}  // namespace numtrn::platform
