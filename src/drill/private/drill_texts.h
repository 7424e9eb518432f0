// Every fixed text and melody of the drill, as the screen shows and the speaker plays them.
// Only the drill's own sources include this.
#pragma once

#include <string_view>

#include "codepage/cp866_literal.h"

namespace numtrn::drill::texts {

using codepage::cp866;

// The question line: the number stands between the first text and the second, the source
// system's name between the second and the third.
inline constexpr auto kQuestionStart = cp866("Переведите число  ( ");
inline constexpr auto kQuestionFrom = cp866(" ) из ");
inline constexpr auto kQuestionEnd = cp866(" системы счисления");

inline constexpr auto kBinaryLabel = cp866("в двоичную ");
inline constexpr auto kOctalLabel = cp866("в восьмеричную ");
inline constexpr auto kHexadecimalLabel = cp866("в шестнадцатеричную ");
inline constexpr auto kDecimalLabel = cp866("в десятичную ");

inline constexpr auto kBinaryName = cp866("двоичной");
inline constexpr auto kOctalName = cp866("восьмеричной");
inline constexpr auto kHexadecimalName = cp866("шестнадцатеричной");
inline constexpr auto kDecimalName = cp866("десятичной");

inline constexpr auto kRightVerdict = cp866("Правильно");
inline constexpr auto kErrorMark = cp866("О Ш И Б К А ");
// The blink erases exactly the cells the mark takes.
inline constexpr int kErrorMarkWidth = static_cast<int>(kErrorMark.length);
inline constexpr auto kRightAnswerIs = cp866("Правильный ответ -  ");

inline constexpr auto kPercentStart = cp866("Процент усвоенности материала = ");
inline constexpr auto kPercentSign = cp866("%");
inline constexpr auto kMarkStart = cp866("На зачёте Вы бы получили ");
inline constexpr auto kFive = cp866("П Я Т Ё Р К У");
inline constexpr auto kFour = cp866("Ч Е Т В Ё Р К У");
inline constexpr auto kThree = cp866("Т Р О Й К У");
inline constexpr auto kTwo = cp866("Д В О Й К У");
inline constexpr auto kOne = cp866("Е Д И Н И Ц У");
inline constexpr auto kRankOf = cp866("звание ");
inline constexpr auto kDunce = cp866(" Т У П И Ц А ");
inline constexpr auto kGoingOn = cp866("Продолжим тренировку.");

inline constexpr auto kPurpose =
    cp866("Эта программа предназначена для тренировки учащихся по теме :");
inline constexpr auto kTopic = cp866(" С И С Т Е М Ы   С Ч И С Л Е Н И Й ");
inline constexpr auto kAuthor = cp866("автор");
inline constexpr auto kSchool = cp866("Тральмская средняя школа № 1");

inline constexpr auto kPausePrompt = cp866("Для продолжения нажмите ПРОБЕЛ");

inline constexpr std::string_view kTitleMelody = "O4L13EFGA.GA.";
inline constexpr std::string_view kRightMelody = "O5L13EFGA.GA.";
inline constexpr std::string_view kBuzzMelody = "L15N6N3.";
inline constexpr std::string_view kRestMelody = "P10";

inline constexpr int kQuoteCode = 34;

}  // namespace numtrn::drill::texts
