#pragma once

#include <cstdint>

class QString;

namespace platform {

// Plain decimal text: no leading zeros, blanks or plus sign.
QString IntToStr(std::int32_t value);

// Reads an optionally signed decimal integer (ASCII digits only, nothing around it) within the
// 32-bit range; any other text raises EConvertError naming the whole text.
std::int32_t StrToInt(const QString& text);

// 32 bits of a high-resolution clock, for seeding the random generator.
std::uint32_t ClockSeed();

}  // namespace platform
