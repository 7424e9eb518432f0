// The programs the end-to-end tests run, where the build put them, and the manual pages.
#pragma once

#include <string>

namespace numtrn::e2e {

inline const std::string kNumtrnProgram = NUMTRN_PROGRAM;
inline const std::string kLineFixture = NUMTRN_LINE_FIXTURE;
inline const std::string kScreenFixture = NUMTRN_SCREEN_FIXTURE;
inline const std::string kMelodyFixture = NUMTRN_MELODY_FIXTURE;

// The manual pages as the build wrote them.
inline const std::string kEnglishManualPage = NUMTRN_ENGLISH_MANUAL_PAGE;
inline const std::string kRussianManualPage = NUMTRN_RUSSIAN_MANUAL_PAGE;

}  // namespace numtrn::e2e
