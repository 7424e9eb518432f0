// The programs the end-to-end tests run, where the build put them.
#pragma once

#include <string>

namespace numtrn::e2e {

inline const std::string kNumtrnProgram = NUMTRN_PROGRAM;
inline const std::string kLineFixture = NUMTRN_LINE_FIXTURE;
inline const std::string kScreenFixture = NUMTRN_SCREEN_FIXTURE;
inline const std::string kMelodyFixture = NUMTRN_MELODY_FIXTURE;

}  // namespace numtrn::e2e
