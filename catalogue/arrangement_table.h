#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace catalogue {

// The highest serial number; the table holds LastSerial + 1 arrangements.
inline constexpr std::int32_t LastSerial = 5039;

using ArrangementCodes = std::array<std::int32_t, LastSerial + 1>;

// Every ordering of the faces 0 to 6 as an arrangement code, in increasing order, indexed by
// serial number. Zero until BuildArrangementTable has run.
extern ArrangementCodes ArrangementTable;

// The builder's current candidate; nothing else reads or writes it.
extern std::int32_t CandidateCode;

// Fills ArrangementTable by testing every seven-digit candidate made of the digits 0 to 6.
void BuildArrangementTable();

// The digit whose count in the candidate's text form first exceeds one, counting "0" to "6" in
// that order; none for a candidate that holds each digit at most once.
std::optional<int> RejectingDigit(std::int32_t candidate);

}  // namespace catalogue
